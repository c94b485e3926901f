/*
 * Forwards callbacks and waiting to the store that made the operation, holding that store alive
 * during the call. Once the store has gone, a callback is dropped without being run and a wait
 * returns at once.
 */
#include "engine/assets/AssetOperation.h"

#include "engine/assets/AssetStore.h"

namespace engine {

AssetOperation::AssetOperation(Kind kind, AssetKind assetKind, std::string key,
                               std::weak_ptr<AssetStore> store)
    : kind_(kind), assetKind_(assetKind), key_(std::move(key)), store_(std::move(store)) {}

AssetOperation::~AssetOperation() = default;

void AssetOperation::AddCompletedCallback(std::function<void()> callback) {
  // shared_from_this needs the operation to be owned by a shared_ptr already.
  if (auto store = store_.lock())
    store->AddCompletedCallback(std::static_pointer_cast<AssetOperation>(shared_from_this()),
                                std::move(callback));
}

void AssetOperation::WaitForCompletion() {
  if (auto store = store_.lock())
    store->CompleteNow(std::static_pointer_cast<AssetOperation>(shared_from_this()));
}

}  // namespace engine

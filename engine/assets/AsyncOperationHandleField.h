#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// Lets a component keep a load handle in a registered field, so that Instantiate copies it onto the
// clone (the clone shares the operation). Scene data cannot set one: handles exist only at run time.
template <class T>
struct FieldCodec<AsyncOperationHandle<T>> {
  static void Read(const nlohmann::json&, AsyncOperationHandle<T>&, FieldReadContext&) {
    throw FieldError("a load handle is made while the game runs and cannot be set from scene data");
  }
  static void Remap(AsyncOperationHandle<T>&, const CloneMap&) {}
};

}  // namespace engine

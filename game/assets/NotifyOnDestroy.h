#pragma once

#include <optional>
#include <string>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Put by the asset spawner on the copies it does not pool, so that each gives its template
// reference back when it is destroyed: through its listeners when it knows its template's name,
// otherwise by giving back its load handle itself.
class NotifyOnDestroy : public engine::Component {
 public:
  // (template name, this component).
  engine::Event<std::string, NotifyOnDestroy*> Destroyed{"NotifyOnDestroy.Destroyed"};
  engine::AsyncOperationHandle<engine::GameObject> asyncAdressable;

  // The template name; unset unless the spawner sets it.
  const std::optional<std::string>& AssetReference() const { return assetReference_; }
  void SetAssetReference(std::string name) { assetReference_ = std::move(name); }

  void OnDestroy() override;

 private:
  std::optional<std::string> assetReference_;
};

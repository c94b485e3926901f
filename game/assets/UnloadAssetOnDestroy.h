#pragma once

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Component.h"

// Put by the placement flow on a building preview's template, so the template's load is given back
// when the preview goes; copies made from that template carry it too.
class UnloadAssetOnDestroy : public engine::Component {
 public:
  engine::AsyncOperationHandle<engine::GameObject> assetReferenceAsyncHandle;

  void OnDestroy() override;
};

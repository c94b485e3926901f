#include "game/assets/NotifyOnDestroy.h"

#include "engine/assets/Addressables.h"
#include "engine/core/ComponentRegistry.h"

// No fields: a clone of a copy takes no reference on the template, so it carries no handle to give
// back either.
THORNVALE_COMPONENT(NotifyOnDestroy);

void NotifyOnDestroy::OnDestroy() {
  if (assetReference_) {
    Destroyed.Invoke(*assetReference_, this);
    return;
  }
  engine::Addressables::Release(asyncAdressable);
}

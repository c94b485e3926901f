/*
 * Defines the one shared instance of each placement event: the placement machine raises the mode
 * and preview events, the manager those for placed and destroyed buildings.
 */
#include "game/kingdom/PlinthEvents.h"

engine::Event<PlinthModeEnum> PlinthEvents::OnChangedMode{"placement mode changed"};
engine::Event<> PlinthEvents::OnPreviewCreated{"placement preview created"};
engine::Event<> PlinthEvents::OnPreviewCanceled{"placement preview cancelled"};
engine::Event<PlinthPrefab*, PlinthPrefab*> PlinthEvents::OnBuildPrefabPlaced{"building placed"};
engine::Event<PlinthPrefab*> PlinthEvents::OnBuildPrefabDestroyed{"placed object destroyed"};
engine::Event<PlinthPrefab*, PlinthAttachment*> PlinthEvents::OnBuildPrefabPlacedOnAttachment{
    "building placed on an attachment"};

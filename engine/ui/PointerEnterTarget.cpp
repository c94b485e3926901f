/*
 * Keeps one count, shared by all targets, of those enabled.
 */
#include "engine/ui/PointerEnterTarget.h"

namespace engine {

namespace {
int enabledTargets = 0;
}  // namespace

// A subclass overriding either method must call this one too, or the count drifts.
void PointerEnterTarget::OnEnable() { ++enabledTargets; }
void PointerEnterTarget::OnDisable() { --enabledTargets; }
int PointerEnterTarget::enabledCount() { return enabledTargets; }

}  // namespace engine

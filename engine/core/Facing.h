#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

// The rotation whose forward (+z) points along `forward`, kept upright (no roll); identity for a zero
// vector.
Quaternion LookRotation(const Vector3& forward);
// Turns the transform's forward axis toward the world point, kept upright.
void LookAt(Transform& transform, const Vector3& worldPoint);

}  // namespace engine

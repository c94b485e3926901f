#pragma once

#include "engine/behaviour/Task.h"

namespace engine {

// A leaf that acts on the unit: Success, Failure, or Running while it is not done yet.
class Action : public Task {};

}  // namespace engine

#pragma once

#include "engine/behaviour/Task.h"

namespace engine {

// A leaf that answers a question about the unit: Success for yes, Failure for no.
class Conditional : public Task {};

}  // namespace engine

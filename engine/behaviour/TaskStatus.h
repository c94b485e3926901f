#pragma once

#include <cstdint>

namespace engine {

// What one evaluation of a behaviour-tree node gives: done well, done badly, or not done yet (the
// tree resumes at that node on its next tick).
enum class TaskStatus : std::uint8_t { Success, Failure, Running };

}  // namespace engine

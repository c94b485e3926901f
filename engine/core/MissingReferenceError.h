#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code reaches through an empty or destroyed handle. The engine's callback guard
// logs it like any other error, so the one callback or routine ends and the frame goes on.
class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

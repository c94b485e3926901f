/*
 * Writes the log line for exceptions that Run and RunDescribed catch.
 */
#include "engine/core/CallbackGuard.h"

#include "engine/core/Log.h"

namespace engine {

void CallbackGuard::Report(std::string_view what, std::string_view error) {
  Log::Error("Exception in {}: {}", what, error);
}

}  // namespace engine

/*
 * Turns each touch phase into a fixed lowercase word; a value outside the enum gives "?", so the
 * result is never null.
 */
#include "engine/input/Touch.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "?";
}

}  // namespace engine

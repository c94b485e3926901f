/*
 * Current() asks the installed source afresh on each call; an empty source gives the default
 * State, with no battery present.
 */
#include "engine/platform/Battery.h"

#include <utility>

namespace engine {

namespace {
Battery::Source& TheSource() {
  static Battery::Source source;
  return source;
}
}  // namespace

Battery::State Battery::Current() {
  const Source& source = TheSource();
  return source ? source() : State{};
}

void Battery::SetSource(Source source) { TheSource() = std::move(source); }

}  // namespace engine

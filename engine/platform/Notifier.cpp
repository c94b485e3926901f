/*
 * Keeps one replaceable notifier pointer, null at first; while it is null, callers get a desktop
 * notifier built on first use.
 */
#include "engine/platform/Notifier.h"

#include "engine/platform/LocalNotifier.h"

namespace engine {

namespace {
Notifier*& Override() {
  static Notifier* notifier = nullptr;
  return notifier;
}
}  // namespace

Notifier& Notifier::Current() {
  static LocalNotifier desktop;
  return Override() ? *Override() : desktop;
}

void Notifier::SetCurrent(Notifier* notifier) { Override() = notifier; }

}  // namespace engine

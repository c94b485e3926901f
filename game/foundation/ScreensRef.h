#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Ref.h"
#include "game/foundation/Screens.h"

// The simulation's handle to a screen: like engine::Ref, it reads empty once the screen's component is
// destroyed, and reaching through an empty one throws instead of touching freed memory. A screen that is
// no component (a RecordingScreens of a test) is held as it is; its owner keeps it alive.
class ScreensRef {
 public:
  ScreensRef() = default;
  template <class C>
    requires std::is_base_of_v<engine::Component, C> && std::is_base_of_v<Screens, C>
  ScreensRef(C* screen) : owner(screen), screen(screen), owned(true) {}
  static ScreensRef Unowned(Screens* screen) {
    ScreensRef ref;
    ref.screen = screen;
    return ref;
  }

  Screens* get() const { return owned && !owner ? nullptr : screen; }
  explicit operator bool() const { return get() != nullptr; }
  Screens* operator->() const {
    Screens* s = get();
    if (!s) throw engine::MissingReferenceError("The screen behind this reference has been destroyed or was never set.");
    return s;
  }
  void reset() { *this = ScreensRef(); }

 private:
  engine::Ref<engine::Component> owner;
  Screens* screen = nullptr;
  bool owned = false;
};

#include "engine/ui/ClickEvent.h"

#include "engine/core/CallbackGuard.h"

namespace engine {

void ClickEvent::Invoke() {
  // A copy: a call may change the list (a menu rebinding its buttons).
  const std::vector<ComponentCall> bound = calls;
  for (const ComponentCall& call : bound)
    CallbackGuard::RunDescribed([&] { return "Button.onClick " + call.call; }, [&] { call.Invoke(); });
  if (listeners_.subscriberCount() > 0) listeners_.Invoke();
}

}  // namespace engine

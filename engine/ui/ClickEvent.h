#pragma once

#include <functional>
#include <vector>

#include "engine/core/ComponentCall.h"
#include "engine/core/Event.h"

namespace engine {

// What a click runs: the operations bound in scene data, in their order, then the listeners code
// added. Scene data writes it as a list of bound calls.
class ClickEvent {
 public:
  std::vector<ComponentCall> calls;

  EventToken AddListener(std::function<void()> listener) { return listeners_.Subscribe(std::move(listener)); }
  void RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }
  // Removes the listeners code added; the bound calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  int listenerCount() const { return listeners_.subscriberCount(); }
  void Invoke();

 private:
  Event<> listeners_{"Button.onClick"};
};

template <>
struct FieldCodec<ClickEvent> {
  static void Read(const nlohmann::json& v, ClickEvent& out, FieldReadContext& context) {
    FieldCodec<std::vector<ComponentCall>>::Read(v, out.calls, context);
  }
  static void Remap(ClickEvent& value, const CloneMap& map) {
    FieldCodec<std::vector<ComponentCall>>::Remap(value.calls, map);
  }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CallbackGuard.h"

namespace engine {

// Identifies one subscription, to unsubscribe it later. 0 is "no subscription".
using EventToken = std::uint64_t;

// An engine notification (the active scene changed, a scene was loaded, ...). Subscribers run in
// the order they subscribed, each inside the callback guard; a subscription made or removed while
// the notification runs takes effect from the next one.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  explicit Event(std::string name = "event") : name_(std::move(name)) {}

  EventToken Subscribe(Callback callback) {
    EventToken token = ++lastToken_;
    subscribers_.push_back({token, std::make_shared<Callback>(std::move(callback))});
    return token;
  }
  // Unknown or already removed tokens change nothing.
  void Unsubscribe(EventToken token) {
    for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it)
      if (it->token == token) {
        subscribers_.erase(it);
        return;
      }
  }
  void Invoke(Args... args) {
    auto snapshot = subscribers_;
    for (const auto& s : snapshot) {
      CallbackGuard::Run(name_, [&] { (*s.callback)(args...); });
    }
  }
  int subscriberCount() const { return static_cast<int>(subscribers_.size()); }
  void Clear() { subscribers_.clear(); }

 private:
  struct Subscriber {
    EventToken token;
    std::shared_ptr<Callback> callback;
  };
  std::string name_;
  EventToken lastToken_ = 0;
  std::vector<Subscriber> subscribers_;
};

}  // namespace engine

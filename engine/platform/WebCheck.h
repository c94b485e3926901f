#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// One HTTP GET of an address, on a thread of its own: http(s) only (no other protocol, no redirect to
// another), certificates checked, 10 s at most. The game polls `done()` each frame and then reads `ok()`.
class WebCheck {
 public:
  static constexpr long TimeoutSeconds = 10;

  // Starts the request; an address that is not absolute http(s) fails at once, sending nothing.
  explicit WebCheck(std::string address);
  ~WebCheck();
  WebCheck(const WebCheck&) = delete;
  WebCheck& operator=(const WebCheck&) = delete;

  bool done() const;
  // Whether an answer came (any status: the network is there).
  bool ok() const;
  // What failed, empty when it did not.
  std::string error() const;

  // What the request's thread and the game share.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine

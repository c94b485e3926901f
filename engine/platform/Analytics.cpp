/*
 * Each kind of event goes through one Send, which logs it and appends it to a single process-wide
 * list that events() exposes and Clear() empties.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
RecentList<Analytics::Sent>& Store() {
  static RecentList<Analytics::Sent> sent;
  return sent;
}
void Send(Analytics::Kind kind, std::string name, std::string detail) {
  // Logged first, because the next line moves the strings away.
  Log::Debug("analytics: {} {}", name, detail);
  Store().push_back({kind, std::move(name), std::move(detail)});
}
}  // namespace

void Analytics::DesignEvent(const std::string& name) { Send(Kind::Design, name, ""); }
void Analytics::ProgressionEvent(const std::string& status, const std::string& name) {
  // The status travels as the detail here, while AdEvent puts its action in the name.
  Send(Kind::Progression, name, status);
}
void Analytics::AdEvent(const std::string& action, const std::string& placement) {
  Send(Kind::Ad, action, placement);
}
void Analytics::GameEnd() { Send(Kind::GameEnd, "GameEnd", ""); }
const RecentList<Analytics::Sent>& Analytics::events() { return Store(); }
void Analytics::Clear() { Store().clear(); }

}  // namespace engine

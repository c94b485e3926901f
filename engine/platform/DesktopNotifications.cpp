/*
 * Sends one notification over the session bus as a chain of sd-bus steps. The first negative
 * result in r skips the later steps, and every path with an open bus ends in the same cleanup.
 */
#include "engine/platform/DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace engine {

bool DesktopNotifications::Show(const std::string& title, const std::string& text, const std::string& icon,
                                std::string& why) {
  sd_bus* bus = nullptr;
  int r = sd_bus_open_user(&bus);
  if (r < 0) {
    why = std::string("no session bus: ") + std::strerror(-r);
    return false;
  }
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", "Notify");
  // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the server's own).
  if (r >= 0) r = sd_bus_message_append(call, "susss", "Thornvale", 0u, icon.c_str(), title.c_str(), text.c_str());
  // Empty arrays still have to be appended: the message must carry Notify's full signature,
  // susssasa{sv}i.
  if (r >= 0) r = sd_bus_message_append(call, "as", 0);
  if (r >= 0) r = sd_bus_message_append(call, "a{sv}", 0);
  if (r >= 0) r = sd_bus_message_append(call, "i", -1);
  if (r >= 0) r = sd_bus_call(bus, call, TimeoutMicroseconds, &error, &reply);
  bool shown = r >= 0;
  // A failure before the call leaves error.message null, so the errno text stands in. The text is
  // copied here, before the error is freed.
  if (!shown) why = error.message ? error.message : std::strerror(-r);
  sd_bus_error_free(&error);
  // Unref accepts null, so this also holds when no reply came.
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return shown;
}

}  // namespace engine

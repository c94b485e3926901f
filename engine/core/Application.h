#pragma once

#include <string>
#include <string_view>

#include "engine/core/SystemLanguage.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The application's services: quitting, pausing, its folders, the system language.
class Application {
 public:
  // Sends OnApplicationQuit to every component, then tears the scenes down; the run loop ends.
  // Asked during a frame, this happens at the end of that frame; between frames, at once.
  static void Quit();
  // OnApplicationPause(paused) to every component (losing focus / coming back).
  static void SetPause(bool paused);
  static bool isPaused();
  static bool isPlaying();
  static bool isQuitting();

  // Where saves and preferences live: $XDG_DATA_HOME/thornvale (default ~/.local/share/thornvale).
  // Created when first asked for.
  static std::string persistentDataPath();
  // $XDG_CACHE_HOME/thornvale (default ~/.cache/thornvale).
  static std::string temporaryCachePath();
  static void SetPersistentDataPath(std::string path);
  static void SetTemporaryCachePath(std::string path);
  // The --data-dir option: persistent data in DIR, the cache in DIR/cache.
  static void SetDataDirectory(const std::string& directory);

  static SystemLanguage systemLanguage();
  // Overrides what the locale says (tests, the --language option).
  static void SetSystemLanguage(SystemLanguage language);
  static void ClearSystemLanguageOverride();

  // Until game time reaches `gameTime`, frames run at the fixed frame step as fast as they can and
  // nothing is drawn (a script's fast-forward, in a window too).
  static void FastForwardUntil(double gameTime);
  static bool fastForwarding();

  // Stored; windowed runs cap their frames with it, headless runs ignore it. -1: no cap.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Whether the machine has a way out: a default route (IPv4 or IPv6) in the kernel's routing tables,
  // else NotReachable; what SetInternetReachability set instead, while set.
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  static void ClearInternetReachabilityOverride();
  // The answer for the contents of /proc/net/route and /proc/net/ipv6_route.
  static NetworkReachability ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);
};

}  // namespace engine

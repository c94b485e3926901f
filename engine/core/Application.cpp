/*
 * Answers application-wide questions from the ApplicationState of the current Engine, so apart
 * from isPlaying() these calls rely on an engine being current. Folders, language and reachability
 * are optional values there: a set one wins, otherwise the environment or the kernel's routing
 * tables decide. A folder path worked out that way is stored for later calls, while language and
 * reachability are worked out again each time. Quitting and pausing change flags first and then
 * hand over to the engine or its world.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/ApplicationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

ApplicationState& State() { return Engine::Current().application(); }

// A variable that is set but empty counts as unset, so the fallback applies to both.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string Home() { return EnvOr("HOME", "."); }

// Made the first time a folder is handed out, so callers can write into it straight away.
const std::string& Ensure(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // A failure is only logged and the path is still returned, so callers can receive a folder that
  // doesn't exist.
  if (error) Log::Warning("Could not create the folder '{}': {}", path, error.message());
  return path;
}

}  // namespace

void Application::Quit() {
  Engine& engine = Engine::Current();
  ApplicationState& app = engine.application();
  // Repeated requests do nothing, so a Quit() called while quitting is under way cannot start it
  // again.
  if (app.quitDone || app.quitRequested) return;
  app.quitRequested = true;
  app.quitting = true;
  // Inside a frame only the flags change here, so isQuitting() is already true for the rest of
  // that frame.
  if (!engine.inFrame()) engine.FinishQuit();
}

void Application::SetPause(bool paused) {
  Engine& engine = Engine::Current();
  // Set before the broadcast, so a component that asks isPaused() in its handler sees the new
  // state. The broadcast goes out even when the value is unchanged.
  engine.application().paused = paused;
  engine.world().BroadcastPause(paused);
}

bool Application::isPaused() { return State().paused; }

bool Application::isPlaying() {
  Engine* engine = Engine::CurrentOrNull();
  return engine && engine->application().playing;
}

bool Application::isQuitting() { return State().quitting; }

std::string Application::persistentDataPath() {
  // With XDG_DATA_HOME unset and HOME=/home/u this gives /home/u/.local/share/thornvale. Later
  // changes to the environment have no effect once the path is stored, but the folder is created
  // again if it has been removed.
  ApplicationState& app = State();
  if (!app.persistentDataPath)
    app.persistentDataPath = EnvOr("XDG_DATA_HOME", Home() + "/.local/share") + "/thornvale";
  return Ensure(*app.persistentDataPath);
}

std::string Application::temporaryCachePath() {
  ApplicationState& app = State();
  if (!app.temporaryCachePath)
    app.temporaryCachePath = EnvOr("XDG_CACHE_HOME", Home() + "/.cache") + "/thornvale";
  return Ensure(*app.temporaryCachePath);
}

void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }

void Application::SetTemporaryCachePath(std::string path) { State().temporaryCachePath = std::move(path); }

void Application::SetDataDirectory(const std::string& directory) {
  SetPersistentDataPath(directory);
  SetTemporaryCachePath(directory + "/cache");
}

SystemLanguage Application::systemLanguage() {
  ApplicationState& app = State();
  if (app.language) return *app.language;
  // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable settles the answer, even if its locale yields no known
    // language; the later ones are not tried.
    if (value && *value) return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

void Application::ClearSystemLanguageOverride() { State().language.reset(); }

int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::FastForwardUntil(double gameTime) { State().fastForwardUntil = gameTime; }

bool Application::fastForwarding() { return Time::timeAsDouble() < State().fastForwardUntil - 1e-9; }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

NetworkReachability Application::internetReachability() {
  if (const auto& set = State().reachability) return *set;
  // A file that cannot be opened reads as empty text, which holds no routes, so a machine without
  // IPv6 needs no special case.
  const auto read = [](const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  return ReachabilityFromRoutes(read("/proc/net/route"), read("/proc/net/ipv6_route"));
}

void Application::SetInternetReachability(NetworkReachability reachability) {
  State().reachability = reachability;
}

void Application::ClearInternetReachabilityOverride() { State().reachability.reset(); }

NetworkReachability Application::ReachabilityFromRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
  // IPv4: "Iface Destination Gateway Flags ..." in hex, a header line first; the default route has
  // destination and mask 0 and is up (flag 1).
  std::istringstream v4{std::string(ipv4Routes)};
  std::string line;
  std::getline(v4, line);
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refs, use, metric, mask;
    // Lines with too few columns are skipped, since the mask is the eighth.
    if (!(fields >> iface >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
    const unsigned long up = std::strtoul(flags.c_str(), nullptr, 16) & 1UL;
    if (destination == "00000000" && mask == "00000000" && up && iface != "lo")
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // IPv6: "destination prefix-length source source-length next-hop metric refs use flags iface"; the
  // default route is ::/0 on an interface other than the loopback, and up (flag 1).
  std::istringstream v6{std::string(ipv6Routes)};
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string destination, length, source, sourceLength, hop, metric, refs, use, flags, iface;
    if (!(fields >> destination >> length >> source >> sourceLength >> hop >> metric >> refs >> use >> flags >> iface))
      continue;
    const unsigned long up = std::strtoul(flags.c_str(), nullptr, 16) & 1UL;
    if (destination == std::string(32, '0') && length == "00" && up && iface != "lo")
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // Routes don't tell a carrier network from a local one, so ReachableViaCarrierDataNetwork comes
  // only from the override.
  return NetworkReachability::NotReachable;
}

}  // namespace engine

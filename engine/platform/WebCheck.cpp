/*
 * Runs one web request on a detached thread and leaves its outcome in a state block shared with
 * the object that asked. The constructor either fails at once, filling in the error and marking it
 * done, or starts the thread, which does the same at its end.
 */
#include "engine/platform/WebCheck.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace engine {

// Held by shared pointer from both sides, so a check can be destroyed in mid-request and the
// thread still has somewhere to write.
struct WebCheck::State {
  std::atomic<bool> done{false};
  bool ok = false;
  std::string error;
  std::mutex lock;
};

namespace {

// curl takes any count other than the full size as a write error and would fail the request.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

bool HttpAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void Run(const std::string& address, WebCheck::State& state);

}  // namespace

WebCheck::WebCheck(std::string address) : state_(std::make_shared<State>()) {
  if (!HttpAddress(address)) {
    state_->error = "only an http(s) address is asked";
    state_->done = true;
    return;
  }
  // A function-local static runs curl's global setup once, before the first request thread starts.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) {
    state_->error = "the web client could not start";
    state_->done = true;
    return;
  }
  std::thread([state = state_, address = std::move(address)] { Run(address, *state); }).detach();
}

WebCheck::~WebCheck() = default;

bool WebCheck::done() const { return state_->done; }

bool WebCheck::ok() const {
  std::lock_guard guard(state_->lock);
  // False while the request is still running, so it means failure only once done.
  return state_->done && state_->ok;
}

std::string WebCheck::error() const {
  std::lock_guard guard(state_->lock);
  return state_->error;
}

namespace {

void Run(const std::string& address, WebCheck::State& state) {
  CURL* curl = curl_easy_init();
  // Stays in place when no handle can be made, so that case is reported as a failure like the
  // others.
  CURLcode result = CURLE_FAILED_INIT;
  if (curl) {
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; the redirect reply itself counts as an answer.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, WebCheck::TimeoutSeconds);
    // Keeps curl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
  }
  {
    std::lock_guard guard(state.lock);
    state.ok = result == CURLE_OK;
    if (result != CURLE_OK) state.error = curl_easy_strerror(result);
  }
  // Set last, so a poll that sees it true finds the result and error already written.
  state.done = true;
}

}  // namespace

}  // namespace engine

// The internet check on the shipped first map against a web server of the test's own on the loopback,
// and the privacy page handed to a stand-in xdg-open that writes down what it was given.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "game/services/Conections.h"
#include "game/services/ConectionsManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

// Answers every GET on a loopback port with 200 and counts them, until it is destroyed.
class LoopbackServer {
 public:
  // The address is zeroed, so bind asks for port 0 and the kernel picks a free one, which
  // getsockname reads back. The socket is listening before the thread starts, so a request made
  // right after construction waits in the backlog instead of being refused.
  LoopbackServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::listen(listener, 4);
    serving = std::thread([this] {
      for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        // The flag is looked at after accept returns, because the destructor wakes a blocked
        // accept. A client that connected at that very moment is closed without an answer.
        if (client < 0 || stopping) {
          if (client >= 0) ::close(client);
          return;
        }
        char request[2048];
        const ssize_t got = ::recv(client, request, sizeof request, 0);
        // At least four bytes must have arrived before four are read from the uninitialised
        // buffer. The count goes up before the answer is sent, so a caller that has its answer
        // already finds its request counted.
        if (got > 3 && std::string(request, 4) == "GET ") ++gets;
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
      }
    });
  }
  // The flag is set before shutdown wakes the accept, so the thread finds it set and returns. The
  // join comes last and keeps the members alive until the thread is done with them.
  ~LoopbackServer() {
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    serving.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

  // Atomic because the serving thread increments it while the test thread reads it.
  std::atomic<int> gets{0};
  int port = 0;

 private:
  int listener = -1;
  std::atomic<bool> stopping{false};
  std::thread serving;
};

// A loopback port nobody listens on.
int ClosedPort() {
  // Binds to port 0 to be given a number, reads it back and closes the socket without ever calling
  // listen, so a connection to that number is refused.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

class ConnectivityTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this test the
    // lines below would go on with a hub that may not be there.
    if (HasFatalFailure()) return;
    check = hub->conectionsManager.get();
    ASSERT_NE(check, nullptr);
  }
  void TearDown() override {
    // The reachability set by a test belongs to the application, not to the fixture, and would
    // carry over into the next test.
    engine::Application::ClearInternetReachabilityOverride();
    FirstMapScene::TearDown();
  }
  // Asks, then runs frames until the answer (at most 15 s of real time).
  struct Asked {
    // What InternetAvailable returned: whether a check was begun at all.
    bool started;
    // Empty when the callback never ran, which is a different result from an answer of false.
    std::optional<bool> answer;
  };
  Asked Ask() {
    // The callback shares ownership of the result, so one that arrives after the wait has run out
    // still writes to live memory.
    auto answer = std::make_shared<std::optional<bool>>();
    const bool started = check->InternetAvailable([answer](bool reachable) { *answer = reachable; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // A refused check skips the loop, as no answer will come. Frames are ticked by hand, with a
    // short sleep between them, because the request runs over real sockets and takes real time.
    while (started && !*answer && std::chrono::steady_clock::now() < until) {
      engine->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {started, *answer};
  }
  // Searches everything recorded so far, so a test with several cases has to clear hudCalls before
  // each one.
  bool Advised() const {
    for (const std::string& call : hub->uIC->hudCalls)
      if (call == "AdviseToUserButtonFunction(CONECTION_ERROR)") return true;
    return false;
  }

  ConectionsManager* check = nullptr;
};

TEST_F(ConnectivityTest, AnAnswerCallsBackTrueAFailureAdvisesAndCallsBackFalse) {
  LoopbackServer server;
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  check->checkAddress = server.Address();
  Asked asked = Ask();
  EXPECT_TRUE(asked.started);
  EXPECT_EQ(asked.answer, std::optional<bool>(true));
  EXPECT_EQ(server.gets, 1) << "one request";
  EXPECT_FALSE(Advised());

  // The ftp address uses the running server's own port, so a GET sent in spite of the scheme would
  // be counted there.
  struct Case {
    const char* what;
    std::string address;
  } failures[] = {
      {"nobody listens", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"},
      {"not http(s): nothing is sent", "ftp://127.0.0.1:" + std::to_string(server.port) + "/"},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.what);
    hub->uIC->hudCalls.clear();
    check->checkAddress = c.address;
    asked = Ask();
    EXPECT_TRUE(asked.started) << "the check ran, and the caller was told it would";
    EXPECT_EQ(asked.answer, std::optional<bool>(false));
    EXPECT_TRUE(Advised());
  }
  // Still the one request from the successful check: neither failure reached the server.
  EXPECT_EQ(server.gets, 1);
}

TEST_F(ConnectivityTest, WithoutARouteOrWithoutAnAddressNothingIsAsked) {
  LoopbackServer server;
  // Each case breaks one condition only: the first has a working address but no route, the second
  // a route but no address.
  struct Case {
    const char* what;
    engine::NetworkReachability route;
    std::string address;
  } cases[] = {
      {"no default route", engine::NetworkReachability::NotReachable, server.Address()},
      {"no address set: offline", engine::NetworkReachability::ReachableViaLocalAreaNetwork, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Application::SetInternetReachability(c.route);
    check->checkAddress = c.address;
    // Compared as a difference, so requests made earlier do not matter.
    const int before = check->requests;
    bool called = false;
    EXPECT_FALSE(check->InternetAvailable([&called](bool) { called = true; }));
    // Half a second of frames gives a late callback the chance to show itself. The callback refers
    // to a local variable of this loop pass, which is still alive here.
    engine->RunSeconds(0.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(check->requests, before);
  }
  EXPECT_EQ(server.gets, 0);
}

// The privacy page goes to xdg-open as its one argument, exactly as set, with no shell between.
TEST(PrivacyPolicy, XdgOpenGetsTheAddressAsItsOneArgumentVerbatim) {
  datafixture::TempFolder bin;
  const std::filesystem::path said = bin.Path() / "said.txt";
  const std::filesystem::path fake = bin.Path() / "xdg-open";
  // The script writes the argument count on one line, then the first argument with no newline
  // after it. It fills a .part file and renames it, so once said.txt exists its content is
  // complete.
  std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"" << said.string() << ".part\"\nprintf '%s' \"$1\" >> \""
                      << said.string() << ".part\"\nmv \"" << said.string() << ".part\" \"" << said.string() << "\"\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const char* old = std::getenv("PATH");
  const std::string keep = old ? old : "";
  ::setenv("PATH", (bin.Path().string() + ":" + keep).c_str(), 1);

  engine::Engine engine;
  Conections* link = engine::GameObject::Create("Links")->AddComponent<Conections>();
  // A shell given the first address would end the command at the semicolon and run touch, leaving
  // a file named owned in the temporary folder.
  struct Case {
    const char* what;
    std::string setting;
    bool opens;
  } cases[] = {
      {"an address with a semicolon, a command and spaces",
       "https://example.org/privacy?a=1;touch " + (bin.Path() / "owned").string() + "&b=$(id) c d", true},
      {"not http(s)", "javascript:alert(1)", false},
      {"a page on the disk", "file:///etc/hostname", false},
      {"a relative address", "privacy.html", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's answer, so that the file's existence speaks for this case alone.
    std::filesystem::remove(said);
    link->PrivacyPolicyURL = c.setting;
    link->OpenPrivacyPolicyURL();
    // The opener runs on its own, so the file is polled for. A case that must not open uses up its
    // whole second, since the wait ends early only when the file appears.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(c.opens ? 5 : 1);
    while (!std::filesystem::exists(said) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(std::filesystem::exists(said), c.opens);
    if (!c.opens) continue;
    std::stringstream text;
    text << std::ifstream(said).rdbuf();
    // The 1 is the argument count: an address split at its spaces would give a higher number and a
    // shorter first argument.
    EXPECT_EQ(text.str(), "1\n" + c.setting);
  }
  EXPECT_FALSE(std::filesystem::exists(bin.Path() / "owned")) << "no shell ran the address";
  // Unset, the page that ships with the game opens.
  engine::AssetStore::SetShareDirectory(GameSetup::DefaultShareDirectory());
  std::filesystem::remove(said);
  link->PrivacyPolicyURL.clear();
  link->OpenPrivacyPolicyURL();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(said) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::stringstream text;
  text << std::ifstream(said).rdbuf();
  const std::filesystem::path page = std::filesystem::absolute(GameSetup::DefaultShareDirectory() + "/pages/privacy.html");
  EXPECT_TRUE(std::filesystem::is_regular_file(page));
  EXPECT_EQ(text.str(), "1\nfile://" + page.lexically_normal().string());
  ::setenv("PATH", keep.c_str(), 1);
}

}  // namespace

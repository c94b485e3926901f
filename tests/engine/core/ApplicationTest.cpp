/*
 * Tests the engine's services: stored preferences, data folders, language, reachability, random
 * numbers, the wall clock, the log and the lifetime of the engine itself. Most tests share a
 * fixture that gives each one a new engine and an empty data folder of its own. A further run of
 * the game is played by destroying the engine, making another and pointing it at the same folder,
 * in that order. Tests that change the process environment put it back before they end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SaveFailures.h"

using namespace engine;
using engine_test::EngineTest;

namespace {

// Adds a private data folder to the engine fixture. The folder is not created here, so a test that
// plants a file in it has to create it first.
class Services : public EngineTest {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    // The base class makes the engine, which has to exist before the data directory is set on it.
    EngineTest::SetUp();
    // The test name and process id keep tests that run at the same time in separate processes out
    // of each other's folders.
    folder =
        std::filesystem::temp_directory_path() /
        ("thornvale-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would bring its old preferences
    // along.
    std::filesystem::remove_all(folder);
    Application::SetDataDirectory(folder.string());
  }
  void TearDown() override {
    // The engine goes first, so that nothing it does while shutting down can touch the folder
    // after its removal.
    EngineTest::TearDown();
    std::filesystem::remove_all(folder);
  }
};

TEST_F(Services, PreferencesAreTypedAndAWriteReplacesWhateverWasThere) {
  EXPECT_EQ(PlayerPrefs::GetInt("Map"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Map", 1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("Map"));

  PlayerPrefs::SetInt("Map", 3);
  PlayerPrefs::SetFloat("Volume", 0.75f);
  PlayerPrefs::SetString("Name", "Thornvale");
  EXPECT_EQ(PlayerPrefs::GetInt("Map"), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Thornvale");
  // The default of -1 tells a refused read apart from a converted one, which would give 3.
  EXPECT_EQ(PlayerPrefs::GetFloat("Map", -1.0f), -1.0f) << "reading as another type gives the default";
  EXPECT_EQ(PlayerPrefs::GetString("Map", "none"), "none");

  // A key holds one value of one type: once the text is stored, the whole number 3 is gone and
  // GetInt falls back to 0.
  PlayerPrefs::SetString("Map", "three");
  EXPECT_EQ(PlayerPrefs::GetInt("Map"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Map"), "three");

  PlayerPrefs::DeleteKey("Map");
  EXPECT_FALSE(PlayerPrefs::HasKey("Map"));
  // Map is already deleted, so Name is the key that shows DeleteAll at work.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
}

TEST_F(Services, PreferencesSaveAtomicallyAndComeBackInTheNextRun) {
  PlayerPrefs::SetInt("CurrentSavedPlay", 2);
  PlayerPrefs::SetFloat("Music", 0.5f);
  PlayerPrefs::SetString("Language", "Spanish");
  PlayerPrefs::Save();
  const auto file = folder / "prefs.json";
  EXPECT_EQ(PlayerPrefs::filePath(), file.string());
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"))
      << "the temporary file was renamed into place";
  const auto document = nlohmann::json::parse(std::ifstream(file));
  // The file groups the values by type, with the keys inside each group.
  EXPECT_EQ(document["int"]["CurrentSavedPlay"], 2);

  // Set after the save and never saved, so it must be missing in the next run: destroying the
  // engine does not write the preferences.
  PlayerPrefs::SetInt("Unsaved", 1);
  // The old engine must be gone before the next is made, since constructing a second one while the
  // first lives throws. Assigning the new one directly would construct it first.
  engine.reset();
  engine = std::make_unique<Engine>();
  Application::SetDataDirectory(folder.string());
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentSavedPlay"), 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "Spanish");
  EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved")) << "only Save writes";
}

TEST_F(Services, ADamagedPreferencesFileStartsEmptyAndSaysSo) {
  std::filesystem::create_directories(folder);
  // The directory was already set in SetUp, so this works only because the preferences are loaded
  // on first use. The capture has to be in place before that first read, or the error line would
  // be missed.
  std::ofstream(folder / "prefs.json") << "{ not json";
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("Map", 4), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read")) << log.Text();
}

TEST_F(Services, ADamagedPreferencesFileIsKeptAsideAndAWrongValueCostsOnlyItsKey) {
  struct Case {
    const char* what;
    const char* text;
    // True when the file as a whole is unusable, being no JSON or no object; false when only
    // single values or sections are wrong and the rest is still read.
    bool keptAside;
    std::vector<const char*> kept;
    std::vector<const char*> dropped;
  };
  // A number with a fraction is not taken as a whole number: Half, at 2.5, is dropped rather than
  // rounded, while Gold beside it stays.
  const Case cases[] = {
      {"not json", "{ \"int\": { \"Map\": 3", true, {}, {"Map"}},
      {"no object", "[1, 2, 3]", true, {}, {"Map"}},
      {"wrong types",
       R"({"int": {"Map": "three", "Gold": 5, "Half": 2.5}, "float": {"Music": 0.5, "Sound": "loud"},
           "string": {"Language": "French", "Name": 7}})",
       false,
       {"Gold", "Music", "Language"},
       {"Map", "Half", "Sound", "Name"}},
      {"a section that is no object",
       R"({"int": 4, "string": {"Language": "French"}})",
       false,
       {"Language"},
       {"Map"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine forgets what the previous case loaded, and an emptied folder keeps that case's
    // damaged copy from being mistaken for this one's.
    engine.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << c.text;
    engine = std::make_unique<Engine>();
    Application::SetDataDirectory(folder.string());
    LogCapture log;

    // The first HasKey makes the engine load the file, so the capture above sees the errors.
    for (const char* key : c.kept) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    for (const char* key : c.dropped) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json")) << log.Text();
    if (!c.kept.empty()) {
      // Gold is asked for with its stored value as the default, so this also holds in the last
      // case, whose int section is unusable.
      EXPECT_EQ(PlayerPrefs::GetInt("Gold", 5), 5);
      EXPECT_EQ(PlayerPrefs::GetString("Language"), "French");
    }
    // The damaged file is kept byte for byte beside the new one the defaults are written to.
    EXPECT_EQ(std::filesystem::exists(folder / "prefs.json.damaged"), c.keptAside);
    if (c.keptAside) {
      std::ifstream kept(folder / "prefs.json.damaged");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
    }
    // After any kind of damage saving must work again. In the last case this also replaces the int
    // section, which was the number 4, by a proper object.
    PlayerPrefs::SetInt("AutoResGather", 0);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(folder / "prefs.json"))["int"]["AutoResGather"], 0);
  }
  // A second damaged file does not replace the first one kept.
  engine.reset();
  // The last case left no damaged copy, so one is planted here to occupy the first name.
  std::ofstream(folder / "prefs.json.damaged") << "first";
  std::ofstream(folder / "prefs.json") << "second {";
  engine = std::make_unique<Engine>();
  Application::SetDataDirectory(folder.string());
  // This read triggers the load that moves the file aside, so it has to come before the check for
  // damaged2. The key was saved by the last case, but that file has just been overwritten.
  EXPECT_FALSE(PlayerPrefs::HasKey("AutoResGather"));
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.damaged2"));
}

TEST_F(Services, APreferencesSaveThatCannotLandIsReportedAndTheGameGoesOn) {
  // A data folder that cannot hold files: its path runs through a plain file.
  std::filesystem::create_directories(folder);
  // No directory can be made below a plain file, so the save fails with the system's "Not a
  // directory" whatever rights the user running the test has.
  std::ofstream(folder / "file") << "x";
  Application::SetDataDirectory((folder / "file" / "data").string());
  // The failure count outlives a single save, so it is cleared here to start from 0 and again at
  // the end to leave nothing for later tests.
  SaveFailures::Clear();
  LogCapture log;
  PlayerPrefs::SetInt("Map", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  // The failed save loses nothing in memory.
  EXPECT_EQ(PlayerPrefs::GetInt("Map"), 2);
  EXPECT_EQ(SaveFailures::Count(), 1);
  EXPECT_THAT(SaveFailures::First(), ::testing::HasSubstr("prefs.json"));
  EXPECT_THAT(SaveFailures::First(), ::testing::HasSubstr("Not a directory"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save " + (folder / "file" / "data").string()))
      << log.Text();
  // Repeats of the same file stay out of the error lines.
  EXPECT_FALSE(PlayerPrefs::Save());
  // The second failure is counted but not logged as an error again: two failures, one error line.
  EXPECT_EQ(SaveFailures::Count(), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
  SaveFailures::Clear();
}

TEST_F(Services, QuittingSavesThePreferences) {
  PlayerPrefs::SetInt("Map", 2);
  Application::Quit();
  // SetUp removed the folder and nothing here calls Save, so the file can only come from Quit.
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
}

TEST_F(Services, DataFoldersFollowTheEnvironmentUnlessOverridden) {
  EXPECT_EQ(Application::persistentDataPath(), folder.string());
  EXPECT_EQ(Application::temporaryCachePath(), (folder / "cache").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when first asked for";

  // The new engine is deliberately not given a data directory, so the override from SetUp no
  // longer applies and the environment decides.
  engine.reset();
  engine = std::make_unique<Engine>();
  // Copied into strings before the variables change, because setenv may invalidate the text getenv
  // returned.
  const std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string savedCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (folder / "cachehome").c_str(), 1);
  // Below the environment's folders the game adds a subfolder of its own. An overridden directory
  // is used as it is, with the cache inside it.
  EXPECT_EQ(Application::persistentDataPath(), (folder / "data" / "thornvale").string());
  EXPECT_EQ(Application::temporaryCachePath(), (folder / "cachehome" / "thornvale").string());
  if (saved.empty())
    ::unsetenv("XDG_DATA_HOME");
  else
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  if (savedCache.empty())
    ::unsetenv("XDG_CACHE_HOME");
  else
    ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
}

TEST(SystemLanguages, LocaleTextsMapToLanguages) {
  // The language code before the underscore decides, with or without a territory, encoding or
  // modifier after it. Chinese is the exception, where the territory picks the script: TW is
  // traditional, CN simplified. C and POSIX name no language and give Unknown, as do unrecognised
  // codes.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"es_ES.UTF-8", SystemLanguage::Spanish},
      {"pt_BR", SystemLanguage::Portuguese},
      {"fr", SystemLanguage::French},
      {"it_IT@euro", SystemLanguage::Italian},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"nb_NO", SystemLanguage::Norwegian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Portuguese), "Portuguese");
}

TEST_F(Services, TheSystemLanguageComesFromTheLocaleOrTheOverride) {
  const char* saved = std::getenv("LC_ALL");
  // Only whether the variable was set is read from the pointer later; its text comes from this
  // copy, which setenv cannot invalidate.
  const std::string keep = saved ? saved : "";
  ::setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
  Application::SetSystemLanguage(SystemLanguage::French);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
  // Dropping the override uncovers the locale again, so the override must not have replaced it.
  Application::ClearSystemLanguageOverride();
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
  if (saved)
    ::setenv("LC_ALL", keep.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(Services, StoredSettings) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  // From here the answer comes from the machine's own routes and differs between machines, so it
  // is not checked.
  Application::ClearInternetReachabilityOverride();
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::isQuitting());
}

TEST_F(Services, RandomRangesIncludeTheirEndsAsDocumented) {
  // A fixed seed makes the draws below the same in each run, so the test cannot fail by bad luck.
  Random::InitState(42);
  bool sawMin = false, sawLast = false;
  for (int i = 0; i < 2000; ++i) {
    const int r = Random::Range(3, 7);
    ASSERT_GE(r, 3);
    ASSERT_LT(r, 7) << "the whole-number maximum is excluded";
    sawMin |= r == 3;
    sawLast |= r == 6;
  }
  EXPECT_TRUE(sawMin && sawLast);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
  // With the ends reversed the first argument is still the result. In the next line -1 is
  // excluded, which leaves -2 as the only choice.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-2, -1), -2);
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

  // Both ends of the real-number range are reachable: draw until each has come up.
  bool sawZero = false, sawOne = false;
  // Exactly 0 and exactly 1 are rare draws. The loop stops as soon as both have come up, and the
  // limit only ends a run in which one never does.
  for (long i = 0; i < 200'000'000L && !(sawZero && sawOne); ++i) {
    const float v = Random::value();
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero && sawOne);

  Random::InitState(7);
  const int a = Random::Range(0, 1000000);
  const float b = Random::value();
  // Both kinds of draw are repeated in the same order after reseeding, since an earlier draw can
  // change what the later one gives.
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "a seed gives the same run";
  EXPECT_EQ(Random::value(), b);
}

TEST_F(Services, TheWallClockCanBeSetAndAdvanced) {
  using namespace std::chrono;
  const auto before = system_clock::now();
  EXPECT_GE(SystemClock::Now(), before);
  EXPECT_FALSE(SystemClock::isSet());
  // 14 March 2026, 09:00 UTC; the five hours added below make it 14:00.
  const system_clock::time_point fixed = sys_days{year{2026} / 3 / 14} + hours{9};
  SystemClock::Set(fixed);
  // Frames move game time but must leave a set clock alone.
  engine->RunFrames(30);
  EXPECT_EQ(SystemClock::Now(), fixed) << "a set clock stands still";
  SystemClock::Advance(hours{5});
  EXPECT_EQ(SystemClock::Now(), fixed + hours{5});
  SystemClock::UseSystemTime();
  EXPECT_GE(SystemClock::Now(), before);
}

TEST_F(Services, AClockFollowingTheFramesStartsNowAndMovesByEachStep) {
  using namespace std::chrono;
  const auto before = system_clock::now();
  SystemClock::FollowFrames();
  const auto start = SystemClock::Now();
  EXPECT_GE(start, before);
  // The minute leaves room for a slow machine while still showing that the clock starts at the
  // present.
  EXPECT_LT(start - before, minutes{1});
  engine->SetFrameStep(0.5);
  // 240 frames of 0.5 s make 120 s, however little real time they take.
  engine->RunFrames(240);
  EXPECT_EQ(duration_cast<milliseconds>(SystemClock::Now() - start), minutes{2}) << "two minutes of frames";
  SystemClock::UseSystemTime();
  engine->RunFrames(2);
  // A clock still following the frames would be at least two minutes past before, so the limit of
  // one minute tells the two apart.
  EXPECT_LT(SystemClock::Now() - before, minutes{1}) << "the system clock again, not moved by frames";
}

TEST(EngineLog, ACaptureCollectsLinesWithTheirLevels) {
  LogCapture outer;
  {
    LogCapture inner;
    // Keeps the expected warnings and errors out of the test output; the captures receive them all
    // the same.
    Log::SetStandardError(false);
    Log::Info("loaded {} slots", 4);
    Log::Warning("slot {} is old", 2);
    Log::Error("slot {} is damaged", 3);
    Log::Debug("detail");
    Log::SetStandardError(true);
    EXPECT_TRUE(inner.Contains("loaded 4 slots"));
    EXPECT_TRUE(inner.Contains(LogLevel::Error, "slot 3 is damaged"));
    // The text was logged, but as a warning, so asking for it at error level must not find it.
    EXPECT_FALSE(inner.Contains(LogLevel::Error, "slot 2"));
    EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
    EXPECT_EQ(inner.lines().size(), 4u);
  }
  Log::Info("after");
  // Captures nest without taking lines from each other: the outer one has the four lines of the
  // inner block and this one.
  EXPECT_EQ(outer.lines().size(), 5u) << outer.Text();

  // The trace switch prints every line to standard output.
  ::testing::internal::CaptureStdout();
  // The switch goes on after the output capture begins and off before the second line, so exactly
  // one of the two lines may be printed.
  Log::SetTrace(true);
  Log::Debug("traced {}", "detail");
  Log::SetTrace(false);
  Log::Info("not traced");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("traced detail"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("not traced"), std::string::npos) << printed;
}

// Uses no fixture, because the fixture's own engine would already be the current one.
TEST(EngineLifetime, OneEngineAtATime) {
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  EXPECT_THROW(Engine::Current(), std::logic_error);
  {
    Engine first;
    EXPECT_EQ(&Engine::Current(), &first);
    // The refusal comes from the constructor, so no second engine ever exists. Leaving the block
    // destroys the first and frees the place again.
    EXPECT_THROW(Engine second, std::logic_error);
  }
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

}  // namespace

// Without a setting the machine's routes tell: a default route that is up, on an interface other than
// the loopback, IPv4 or IPv6.
TEST(Reachability, ADefaultRouteThatIsUpMakesTheInternetReachable) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string v6Local = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00000100 00000001 00000000 00000001 eth0\n";
  // This row has the all-zero destination of a default route, but it belongs to the loopback and
  // must not count.
  const std::string v6Reject = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                               "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
  const std::string v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
  // The two route tables as text, in the form Linux lists them. Two of the IPv4 rows differ only
  // in their flags, 0003 against 0002: the lowest bit says that the route is up.
  struct Case {
    const char* what;
    std::string v4, v6;
    NetworkReachability expected;
  } cases[] = {
      {"an IPv4 default route", header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"only the local network", header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
       v6Local + v6Reject, NetworkReachability::NotReachable},
      {"a default route that is down", header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
       "", NetworkReachability::NotReachable},
      {"an IPv6 default route", header, v6Local + v6Default, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"nothing readable", "", "", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables are passed in, so the machine's own routes play no part. Empty texts count as
    // having no route, and a route through wlan0 gives the same answer as one through eth0.
    EXPECT_EQ(Application::ReachabilityFromRoutes(c.v4, c.v6), c.expected);
  }
}

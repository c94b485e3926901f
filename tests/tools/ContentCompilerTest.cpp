/*
 * Compiles small content folders with the real content program and checks the databases, messages
 * and exit codes that come out. Each test starts from a set of good files held in memory, changes
 * some of them, and lets the fixture write them to a temporary folder and run the program there.
 * Good content is then read back through the engine's database, while broken content must fail
 * with messages naming the table, the row and the line. Files already on disk stay between runs
 * within a test, so a test that adds one must also remove it.
 */
#include "engine/data/Database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SourceContent = fs::path(THORNVALE_SOURCE_DIR) / "content";

// Ends each entry with a newline, so the entry at index n is line n + 1 of the file. The line
// numbers in the expected messages rest on this.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line + "\n";
  }
  return out;
}

// A file that cannot be opened reads as empty, and two missing files would compare as equal. The
// tests therefore compare only after a run whose exit code 0 they have asserted.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An exit code of -1 means that the program could not be started or was ended by a signal.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

// A small content folder with the real schemas and slot template, and a few rows of game data that pass:
// the test breaks one file at a time.
class ContentCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place and creates the folder, so it needs a writable string.
    // Each test gets a folder of its own and cannot disturb another that runs beside it.
    std::string pattern = (fs::temp_directory_path() / "thornvale-content-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    content = root / "content";
    out = root / "share";
    fs::create_directories(content / "gamedata");
    fs::create_directories(content / "saves");
    fs::create_directories(content / "text_keys");
    // The schemas and the slot template are copied once here and are not part of the files map, so
    // Compile does not write them again.
    fs::copy_file(SourceContent / "gamedata" / "schema.sql", content / "gamedata" / "schema.sql");
    fs::copy_file(SourceContent / "saves" / "schema.sql", content / "saves" / "schema.sql");
    fs::copy_file(SourceContent / "saves" / "template.sql", content / "saves" / "template.sql");

    files["text_keys/Text_Enums.txt"] = Lines({"YES", "NO"});
    // A comment, an empty line and a key that the first list already has: all three are allowed in
    // good content.
    files["text_keys/TextEnums2.txt"] = Lines({"# the second list", "GEAR", "", "YES"});
    // An Id must equal its row's position counted from 0, so the two kinds that are not buildings
    // still need their rows. Without them the house, Id 2, would stand at position 0 and be
    // refused.
    files["gamedata/Buildings.tsv"] = Lines({
        "# kinds 0 and 1 are not buildings",
        "Id\tName\tConstructionTime\tWoodRequired",
        "0\tBUILDING_CASTLE\t\t0",
        "1\tBUILDING_NONE\t\t0",
        "2\tBUILDING_HOUSE\t30\t10",
    });
    files["gamedata/Items.tsv"] = Lines({"Id\tRank\tKind", "1\t1\t0", "2\t4\t3"});
    files["gamedata/Skills.tsv"] = Lines({"Id\tName\tPasive\tCooldown\tLevelUnlock", "1\tCharge\t0\t2.5\t3"});
    std::vector<std::string> language{"Id\tEnglish\tSpanish\tPortuguese\tFrench\tItalian",
                                      "YES\tYes\tSí\tSim\tOui\tSì", "NO\tNo\tNo\tNão\tNon\tNo",
                                      "GEAR\tGear\tEquipo\tEquipamento\tÉquipement\tEquipaggiamento",
                                      "BUILDING_HOUSE\tHouse$Home\tCasa\tCasa\tMaison\tCasa"};
    for (int i = 1; i <= 20; ++i) {
      const auto key = "OBJ_DES_" + std::to_string(i);
      language.push_back(key + "\tBuild " + key + "\tb\tc\td\te");
    }
    files["gamedata/Language.tsv"] = Lines(language);
    // 41 is the number of spells the compiler insists on; 40 and 42 both appear among the broken
    // cases.
    files["gamedata/Spells.tsv"] = SpellRows(41);
  }

  void TearDown() override { fs::remove_all(root); }

  static std::string SpellRows(int count) {
    std::vector<std::string> lines{"Id\tName\tType\tDuration"};
    for (int i = 1; i <= count; ++i) {
      lines.push_back(std::to_string(i) + "\tSpell" + std::to_string(i) + "\t1\t0.5");
    }
    return Lines(lines);
  }

  // Writes every staged file, runs the program and returns its exit code with both output streams
  // in one text. It only adds and overwrites: a file taken out of the map after an earlier run is
  // still on disk for the next one.
  RunResult Compile(const std::string& flags = {}) {
    for (const auto& [name, text] : files) {
      // Some cases bring files in folders that SetUp does not make, such as buildings, behaviour
      // and animation.
      fs::create_directories((content / name).parent_path());
      // The stream is a temporary that closes when the statement ends, so the text is on disk
      // before the program starts.
      std::ofstream(content / name, std::ios::binary) << text;
    }
    const std::string command = std::string(THORNVALE_CONTENT_EXE) + " --content '" + content.string() +
                                "' --out '" + out.string() + "' " + flags + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      return result;
    }
    std::array<char, 4096> buffer;
    // The output is read to its end before pclose waits for the child. Waiting first could hang,
    // as a long list of errors would fill the pipe and the child would never finish.
    while (const auto got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
      result.output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    // The status from pclose packs the exit code with the way the child ended, so it has to be
    // taken apart first.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  fs::path Database(const std::string& name) const { return out / "databases" / name; }

  fs::path root;
  fs::path content;
  fs::path out;
  std::map<std::string, std::string> files;  // relative to content/
};

TEST_F(ContentCompilerTest, GoodContentBecomesTheFiveTemplates) {
  // A table given as a folder: its files are read in name order.
  files.erase("gamedata/Items.tsv");
  // Staged before a_common on purpose. The Ids run 1, 2 only if the files are read by name, and
  // each file has its own header: here Rank follows Id, in the other it comes first, and both
  // leave out Kind.
  files["gamedata/Items/b_rare.tsv"] = Lines({"Id\tRank", "2\t4"});
  files["gamedata/Items/a_common.tsv"] = Lines({"# regular items", "Rank\tId", "1\t1"});

  const auto result = Compile("--require-all-keys");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // A table without rows is only worth a warning, even when all text keys are required; the exit
  // code above is still 0.
  EXPECT_NE(result.output.find("content: warning: Citizens has no rows yet"), std::string::npos)
      << result.output;
  // Equal to the last byte, so nothing that depends on the slot's number or the moment of writing
  // may get into a slot template.
  EXPECT_EQ(Bytes(Database("SaveSlot1.sqlite")), Bytes(Database("SaveSlot4.sqlite")));
  for (const auto& entry : fs::directory_iterator(out / "databases")) {
    EXPECT_EQ(entry.path().extension(), ".sqlite") << entry.path();  // no temporary file left behind
  }

  engine::Database db;
  ASSERT_TRUE(db.OpenFile(Database("GameData.sqlite"), true)) << db.LastError();
  // An empty cell takes the column's default; texts are kept as written, "$" included.
  EXPECT_EQ(db.QueryValue<int>("SELECT ConstructionTime FROM Buildings WHERE Id = 0"), 60);
  EXPECT_EQ(db.QueryValue<int>("SELECT ConstructionTime FROM Buildings WHERE Id = 2"), 30);
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Buildings WHERE Id = 0"), "BUILDING_CASTLE");
  EXPECT_EQ(db.QueryValue<std::string>("SELECT English FROM Language WHERE Id = ?", "BUILDING_HOUSE"),
            "House$Home");
  EXPECT_EQ(db.QueryValue<std::string>("SELECT French FROM Language WHERE Id = ?", "GEAR"), "Équipement");
  EXPECT_EQ(db.QueryValue<double>("SELECT Cooldown FROM Skills WHERE Id = 1"), 2.5);
  EXPECT_EQ(db.QueryValue<int>("SELECT Rank FROM Items WHERE Id = 2"), 4);
  // Texts are stored in the order they were written ("SELECT *" reads them in that order).
  EXPECT_EQ(db.QueryValue<std::string>(
                "SELECT group_concat(Id, ',') FROM (SELECT Id FROM Language ORDER BY rowid LIMIT 3)"),
            "YES,NO,GEAR");
  EXPECT_EQ(db.QueryValue<int>("SELECT count(*) FROM Spells"), 41);
}

// Each case spoils the good content in one respect and lists the fragments the output must
// contain. Several expect messages about more than one row, so the compiler has to go on after the
// first error and report the others in the same run.
TEST_F(ContentCompilerTest, BrokenContentFailsTheBuildNamingTableAndRow) {
  struct Case {
    const char* what;
    // Laid over the good files: a name that is already staged is replaced, a new name is added for
    // this case only.
    std::map<std::string, std::string> files;
    std::vector<std::string> expected;  // each must appear in the output
  };
  const std::vector<Case> cases = {
      {"duplicate key",
       {{"gamedata/Items.tsv", Lines({"Id\tRank", "1\t1", "1\t2"})}},
       {"content: Items row 2: duplicate key", "UNIQUE constraint failed: Items.Id",
        "content/gamedata/Items.tsv:3"}},
      {"unknown column",
       {{"gamedata/Items.tsv", Lines({"Id\tColour", "1\tred"})}},
       {"content: Items header: unknown column \"Colour\" (content/gamedata/Items.tsv:1)"}},
      {"wrong number of cells",
       {{"gamedata/Items.tsv", Lines({"Id\tRank\tKind", "1\t1\t0", "2\t1"})}},
       {"content: Items row 2: 2 cells where the header names 3 columns (content/gamedata/Items.tsv:3)"}},
      {"not-null column without default left empty",
       {{"gamedata/Skills.tsv", Lines({"Id\tName\tPasive\tLevelUnlock", "1\t\t0\t3"})}},
       {"content: Skills row 1: column Name is empty", "content/gamedata/Skills.tsv:2"}},
      {"not-null column without default left out of the header",
       {{"gamedata/Skills.tsv", Lines({"Id\tName\tPasive", "1\tCharge\t0"})}},
       {"content: Skills row 1: column LevelUnlock is empty"}},
      {"empty key",
       {{"gamedata/Items.tsv", Lines({"Id\tRank", "\t1"})}},
       {"content: Items row 1: the key column Id is empty"}},
      {"not a whole number",
       {{"gamedata/Items.tsv", Lines({"Id\tRank", "1\ttwo"})}},
       {"content: Items row 1: column Rank: \"two\" is not a whole number"}},
      {"bool neither 0 nor 1",
       {{"gamedata/Skills.tsv", Lines({"Id\tName\tPasive\tLevelUnlock", "1\tCharge\tyes\t3"})}},
       {"content: Skills row 1: column Pasive: \"yes\" is not 0 or 1"}},
      {"not a number",
       {{"gamedata/Skills.tsv", Lines({"Id\tName\tPasive\tCooldown\tLevelUnlock", "1\tCharge\t0\tfast\t3"})}},
       {"content: Skills row 1: column Cooldown: \"fast\" is not a number"}},
      {"building kind away from its position",
       {{"gamedata/Buildings.tsv", Lines({"Id\tName", "0\tA", "1\tB", "3\tC"})}},
       {"content: Buildings row 3: Id 3 at position 2", "content/gamedata/Buildings.tsv:4"}},
      {"two building kinds with one name",
       {{"gamedata/Buildings.tsv", Lines({"Id\tName", "0\tA", "1\tA"})}},
       {"content: Buildings row 2: Name A is taken by row 1"}},
      {"a negative rate of anything but gold",
       {{"gamedata/Buildings.tsv",
         Lines({"Id\tName\tFood\tGold\tFaith", "0\tA\t0\t0\t0", "1\tB\t0\t0\t0", "2\tBUILDING_BARRACKS\t0\t-11\t0",
                "3\tBUILDING_FARM\t-2\t0\t0", "4\tBUILDING_CHURCH\t0\t0\t-1"})}},
       {"content: Buildings row 4: Food -2: only gold may be negative (an upkeep); a negative Food rate would be "
        "turned into a gain (content/gamedata/Buildings.tsv:5)",
        "content: Buildings row 5: Faith -1: only gold may be negative", "(content/gamedata/Buildings.tsv:6)"}},
      {"a broken building-template table",
       {{"buildings/BuildingTemplates.tsv",
         Lines({"# the door is at the front", "Type\tWidth\tDepth\tEntranceX\tEntranceZ\tDecoration",
                "House\t4\t4\t0\t-3\t0", "House\t4\t4\t0\t-3\t0", "Cathedral\t9\t9\t0\t-6\t0",
                "Farm\t8\t8\t0\t-1\t0", "Mill\t7\t5\t0\t-9\t0", "Fence\t4\t0.5\t0\t-1\t1",
                "Dock\t0\t10\t0\t-6\t0", "Mine\t6\t6\t\t\t0", "Well\t2\t2\t\t\tyes"})}},
       {"content: BuildingTemplates row 2: House is already made by line 3; one row per type "
        "(content/buildings/BuildingTemplates.tsv:4)",
        "content: BuildingTemplates row 3: \"Cathedral\" is no building type (content/buildings/BuildingTemplates.tsv:5)",
        "content: BuildingTemplates row 4: the entrance lies inside the footprint, where nobody can reach it "
        "(content/buildings/BuildingTemplates.tsv:6)",
        "content: BuildingTemplates row 5: the entrance lies more than 3 m from the footprint "
        "(content/buildings/BuildingTemplates.tsv:7)",
        "content: BuildingTemplates row 6: a decoration has no entrance: leave EntranceX and EntranceZ empty "
        "(content/buildings/BuildingTemplates.tsv:8)",
        "content: BuildingTemplates row 7: the footprint 0 x 10 needs two numbers above 0 "
        "(content/buildings/BuildingTemplates.tsv:9)",
        "content: BuildingTemplates row 8: a building that is no decoration needs an entrance: EntranceX and "
        "EntranceZ as numbers (content/buildings/BuildingTemplates.tsv:10)",
        "content: BuildingTemplates row 9: Decoration \"yes\" is not 0 or 1 (content/buildings/BuildingTemplates.tsv:11)",
        "content: BuildingTemplates: no row for the types Castle, Wall, Sawmill,",
        "(144 of 151): every building type needs its template (content/buildings/BuildingTemplates.tsv)"}},
      {"a building-template table at odds with the game data",
       {{"buildings/BuildingTemplates.tsv",
         Lines({"Type\tWidth\tDepth\tEntranceX\tEntranceZ\tDecoration", "Farm\t8\t8\t\t\t1"})},
        {"gamedata/Buildings.tsv",
         Lines({"Id\tName\tUsers\tFood", "0\tA\t0\t0", "1\tB\t0\t0", "2\tBUILDING_FARM\t3\t12"})}},
       {"content: BuildingTemplates row 1: Farm is a decoration, but its game data gives it Users 3: nobody can "
        "work or live in a building without an entrance (content/buildings/BuildingTemplates.tsv:2)",
        "content: BuildingTemplates row 1: Farm has no English display name"}},
      {"a spell missing",
       {{"gamedata/Spells.tsv", SpellRows(40)}},
       {"content: Spells row 40: the table has 40 rows", "content/gamedata/Spells.tsv:41"}},
      {"a spell too many",
       {{"gamedata/Spells.tsv", SpellRows(42)}},
       {"content: Spells row 42: the table has 42 rows", "content/gamedata/Spells.tsv:43"}},
      {"a text missing a language",
       {{"gamedata/Language.tsv", Lines({"Id\tEnglish\tSpanish\tPortuguese\tFrench\tItalian",
                                         "YES\tYes\tSí\tSim\tOui\tSì", "NO\tNo\tNo\tNão\t\tNo"})}},
       {"content: Language row 2: empty French text", "content/gamedata/Language.tsv:3"}},
      {"an item text missing a language",
       {{"gamedata/ItemText.tsv",
         Lines({"Id\tEnglish\tSpanish\tPortuguese\tFrench", "12\tSword\t\tEspada\tÉpée"})}},
       {"content: ItemText row 1: empty Spanish text"}},
      {"a catalogue without the items the game names, or with two items of one name",
       {{"gamedata/Items.tsv", Lines({"Id\tRank\tKind\tId_Name", "1\t1\t0\t10001", "2\t2\t3\t10002", "3\t2\t1\t10003"})},
        {"gamedata/ItemText.tsv", Lines({"Id\tEnglish\tSpanish\tPortuguese\tFrench", "10001\tHoe\ta\tb\tc",
                                        "10002\tRing\ta\tb\tc", "10003\tHoe\ta\tb\tc"})}},
       {"content: Items has no item 19, the item the first wave always drops",
        "content: Items has no item 167, which shop slot 40 sells", "content: Items has no item of rank 3",
        "content: Items row 3: item 3 is named \"Hoe\" like item 1", "content/gamedata/Items.tsv:4"}},
      {"rows out of key order",
       {{"gamedata/Citizens.tsv", Lines({"Id\tName", "3\tOrc", "2\tGoblin"})}},
       {"content: Citizens row 2: Id 2 comes after 3"}},
      {"a file for no table",
       {{"gamedata/Weapons.tsv", Lines({"Id", "1"})}},
       {"content: Weapons: no such table in the game-data schema (content/gamedata/Weapons.tsv)"}},
      {"not UTF-8",
       {{"gamedata/Items.tsv", "Id\tRank\n1\t\xff\xfe\n"}},
       {"not valid UTF-8 (content/gamedata/Items.tsv:2)"}},
      {"a broken slot template row",
       {{"saves/template.sql",
         "INSERT INTO Objectives (Id, Name) VALUES (1, 'House');\n\n"
         "INSERT INTO Objectives (Id, Name) VALUES (2, 'Farm'), (1, 'Again');\n"}},
       {"content: Objectives row 2: UNIQUE constraint failed: Objectives.Id",
        "content/saves/template.sql:3"}},
      {"a slot template without its fixed rows",
       {{"saves/template.sql", "-- nothing yet\n"}},
       {"content: Kingdom: a fresh slot needs exactly one row, Id 1",
        "content: SpecialOffers: a fresh slot needs exactly the rows SlimeOffer, MatsOffer"}},
      {"a behaviour tree naming a task nobody declared, and a field of the wrong type",
       {{"behaviour/Work.json",
         Lines({"{\"variables\": [{\"name\": \"who\", \"type\": \"int\"}],",
                " \"root\": {\"kind\": \"Sequence\", \"children\": [",
                "   {\"kind\": \"Action\", \"task\": \"Sleep\"},",
                "   {\"kind\": \"Action\", \"task\": \"Fight\",",
                "    \"fields\": {\"behave_citizen\": {\"variable\": \"who\"}}}]}}"})}},
       {"content: behaviour tree Sequence/0:Sleep: unknown task \"Sleep\" (content/behaviour/Work.json:3)",
        "content: behaviour tree Sequence/1:Fight: the field behave_citizen is object but the variable who "
        "is "
        "int (content/behaviour/Work.json:5)"}},
      {"an animation event calling a hook the units do not have",
       {{"animation/Unit.json",
         Lines({"{\"parameters\": [{\"name\": \"Attack\", \"type\": \"trigger\"}],",
                " \"clips\": [{\"name\": \"Attack\", \"length\": 0.8, \"trigger\": \"Attack\",",
                "   \"events\": [{\"time\": 0.4, \"hook\": \"AttackResults\"}]}]}"})}},
       {"content: animator controller clip Attack: the event calls the unknown hook AttackResults "
        "(content/animation/Unit.json:3)"}},
      {"a guide title whose body is not in its key list",
       {{"text_keys/TextEnums2.txt", Lines({"GG_GEAR_SETS_TITLE", "GG_GEAR_RANKS_INFO_1", "GG_GEAR_RANKS_TITLE"})}},
       {"content: the game guide's title key \"GG_GEAR_SETS_TITLE\" has no body key \"GG_GEAR_SETS_INFO_1\" in "
        "its list (content/text_keys/TextEnums2.txt:1)"}},
      {"a behaviour file that is not JSON",
       {{"behaviour/Spare.json", Lines({"{\"root\":", "  {\"kind\": \"Selector\",,}}"})}},
       {"content: behaviour tree (file): not valid JSON", "(content/behaviour/Spare.json:2)"}},
  };
  // Kept aside because every case overwrites the map and the next one has to start from good files
  // again.
  const auto defaults = files;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files = defaults;
    for (const auto& [name, text] : c.files) {
      files[name] = text;
    }
    fs::remove_all(content / "gamedata" / "Items");
    const auto result = Compile();
    // Any code but 0 will do, as a failing program is enough to stop a build; the messages carry
    // the detail.
    EXPECT_NE(result.exitCode, 0) << result.output;
    for (const auto& expected : c.expected) {
      // A plain search for a fragment, so a case can leave out the parts of a message it does not
      // care about, and the order of the messages is free.
      EXPECT_NE(result.output.find(expected), std::string::npos) << "wanted: " << expected << "\n"
                                                                 << result.output;
    }
    // The output folder is new for this test and no case may succeed, so the database must not
    // exist at all: content that fails is never partly written out.
    EXPECT_FALSE(fs::exists(Database("GameData.sqlite")));
    // Compile deletes nothing, so an extra file such as gamedata/Weapons.tsv would stay behind and
    // add its error to all later cases. Staged files that are removed here are written again by
    // the next run.
    for (const auto& name : c.files) {
      fs::remove(content / name.first);
    }
  }
}

// Runs the same content twice, first without and then with the flag, so the flag alone turns the
// missing texts from a warning into an error.
TEST_F(ContentCompilerTest, MissingTextKeysWarnUntilTheyAreRequired) {
  files["text_keys/Text_Enums.txt"] = Lines({"YES", "NO", "MAYBE"});
  // The mill has no row in Language, and neither has MAYBE, which makes the two missing keys of
  // the warning. The names of kinds 0 and 1 have no text either but are not counted, since those
  // kinds are not buildings.
  files["gamedata/Buildings.tsv"] =
      Lines({"Id\tName", "0\tBUILDING_CASTLE", "1\tBUILDING_NONE", "2\tBUILDING_MILL"});

  auto result = Compile();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("content: warning: 2 of"), std::string::npos) << result.output;

  // Taken after the successful run, so there is a real database that the failing run below could
  // damage.
  const auto before = Bytes(Database("GameData.sqlite"));
  result = Compile("--require-all-keys");
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find("content: Language: no row for text key \"MAYBE\" "
                               "(content/text_keys/Text_Enums.txt:3)"),
            std::string::npos)
      << result.output;
  // A key can also be asked for by a table; the message then names the table, the Id and the
  // column that hold it.
  EXPECT_NE(result.output.find("\"BUILDING_MILL\", which Buildings Id 2 (Name) names"), std::string::npos)
      << result.output;
  // The failed run left the previous templates as they were.
  EXPECT_EQ(Bytes(Database("GameData.sqlite")), before);
}

}  // namespace

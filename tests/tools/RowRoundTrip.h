#pragma once

// A round trip of a row type through a working copy of its shipped template. The suite is instantiated
// in two files (game-data rows, save-slot rows) so the two halves compile side by side.

#include "TableList.h"

#include "engine/data/Database.h"
#include "engine/data/RecordMapper.h"

#include <gtest/gtest.h>

#include <boost/mp11/algorithm.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace rowtest {

namespace fs = std::filesystem;

// Members are walked through the mapper's run-time member table: unrolling fifty members of twenty-two
// types at compile time would make this file take minutes to build under the sanitizers.
template <class Row>
using Mapper = engine::RecordMapper<Row>;

// A distinct value for every member, different for each seed, and a key no template row uses.
template <class Row>
Row Filled(int seed) {
  using Kind = typename Mapper<Row>::Kind;
  Row row{};
  int n = seed * 100;
  for (const auto& member : Mapper<Row>::MemberTable()) {
    const auto& p = member.pointer;
    ++n;
    switch (member.kind) {
      case Kind::Int32:
        row.*p.int32 = -n;
        break;
      case Kind::Int64:
        row.*p.int64 = -5'000'000'000LL - n;
        break;
      case Kind::Float:
        row.*p.real32 = static_cast<float>(n) + 0.1f;
        break;
      case Kind::Double:
        row.*p.real64 = n + 0.1;
        break;
      case Kind::Bool:
        row.*p.flag = (n % 2) == 1;
        break;
      case Kind::Text:
        row.*p.text = "value " + std::to_string(n) + " ñ'\"";
        break;
      case Kind::Date:
        row.*p.date = engine::DateTime::FromLocal(2020 + seed, 1 + n % 12, 1 + n % 28, n % 24, n % 60, seed);
        break;
    }
  }
  auto& key = row.*(engine::TableOf<Row>().keyMember);
  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>) {
    key = "ROUND_TRIP_KEY";
  } else {
    key = 900'001;
  }
  return row;
}

// Every member as "name=value", exactly (floats with all their digits), for one comparison with a readable
// difference.
template <class Row>
std::vector<std::string> Values(const Row& row) {
  using Kind = typename Mapper<Row>::Kind;
  std::vector<std::string> out;
  for (const auto& member : Mapper<Row>::MemberTable()) {
    const auto& p = member.pointer;
    std::string value;
    char number[64];
    switch (member.kind) {
      case Kind::Int32:
        value = std::to_string(row.*p.int32);
        break;
      case Kind::Int64:
        value = std::to_string(row.*p.int64);
        break;
      case Kind::Float:
        std::snprintf(number, sizeof number, "%.9g", row.*p.real32);
        value = number;
        break;
      case Kind::Double:
        std::snprintf(number, sizeof number, "%.17g", row.*p.real64);
        value = number;
        break;
      case Kind::Bool:
        value = row.*p.flag ? "true" : "false";
        break;
      case Kind::Text:
        value = row.*p.text;
        break;
      case Kind::Date:
        value = (row.*p.date).ToText();
        break;
    }
    out.push_back(std::string(member.name) + "=" + value);
  }
  return out;
}

template <class Row>
class RowTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "thornvale-rows-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    const char* templateName = boost::mp11::mp_contains<tabletest::GameDataRows, Row>::value
                                   ? "GameData.sqlite"
                                   : "SaveSlot1.sqlite";
    ASSERT_TRUE(db.Open(fs::path(THORNVALE_SHARE_DIR) / "databases" / templateName, folder))
        << db.LastError();
  }
  void TearDown() override {
    db.Release();
    fs::remove_all(folder);
  }

  fs::path folder;
  engine::Database db;
};

TYPED_TEST_SUITE_P(RowTypeTest);

TYPED_TEST_P(RowTypeTest, RoundTripsThroughInsertSelectUpdateAndDelete) {
  using Row = TypeParam;
  const auto info = engine::TableOf<Row>();
  const std::string select =
      "SELECT * FROM \"" + std::string(info.table) + "\" WHERE \"" + std::string(info.key) + "\" = ?";
  const Row first = Filled<Row>(1);
  const auto& key = first.*(info.keyMember);

  ASSERT_EQ(this->db.Insert(first), 1);
  auto rows = this->db.template Query<Row>(select, key);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Values(rows[0]), Values(first));

  const Row second = Filled<Row>(2);
  EXPECT_EQ(this->db.Update(second), 1);
  rows = this->db.template Query<Row>(select, key);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Values(rows[0]), Values(second));

  EXPECT_EQ(this->db.Delete(second), 1);
  EXPECT_TRUE(this->db.template Query<Row>(select, key).empty());
}

REGISTER_TYPED_TEST_SUITE_P(RowTypeTest, RoundTripsThroughInsertSelectUpdateAndDelete);

}  // namespace rowtest

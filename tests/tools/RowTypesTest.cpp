/*
 * Inserts, reads back, updates and deletes one row of each listed table type in a working copy of
 * a shipped database template. Filled builds the rows from a seed, and ExpectSame compares them
 * through the Boost.Describe member lists, so a new row type needs only its place in the table
 * list. Each type's test opens its own copy in a fresh temporary folder.
 */
#include "TableList.h"

#include "engine/data/Database.h"
#include "engine/data/RecordMapper.h"

#include <gtest/gtest.h>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

// A distinct value for every member, different for each seed, and a key no template row uses.
template <class Row>
Row Filled(int seed)
{
    Row row{};
    int index = 0;
    boost::mp11::mp_for_each<boost::describe::describe_members<Row, boost::describe::mod_public>>([&](auto member) {
        auto& value = row.*member.pointer;
        using V = std::remove_cvref_t<decltype(value)>;
        // Numbers run on from seed * 100: the first member gets 100 for seed 1 and 200 for seed 2.
        const int n = seed * 100 + index++;
        // bool must be tested first, because is_integral_v is true for it as well.
        if constexpr (std::is_same_v<V, bool>) {
            value = (n % 2) == 1;
        } else if constexpr (std::is_integral_v<V>) {
            value = static_cast<V>(-n);
        } else if constexpr (std::is_floating_point_v<V>) {
            value = static_cast<V>(n) + static_cast<V>(0.1);
        } else if constexpr (std::is_same_v<V, std::string>) {
            // The non-ASCII letter and both kinds of quote must come back unchanged.
            value = "value " + std::to_string(n) + " ñ'\"";
        } else if constexpr (std::is_same_v<V, engine::DateTime>) {
            // Day stays within 1 to 28, valid in every month; n = 100 with seed 1 gives 2021-05-17
            // 04:40:01.
            value = engine::DateTime::FromLocal(2020 + seed, 1 + n % 12, 1 + n % 28, n % 24, n % 60, seed);
        }
    });
    // Set after the loop, which also wrote the key member. Both seeds share this key, so the
    // second row updates the first.
    auto& key = row.*(engine::TableOf<Row>().keyMember);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>) {
        key = "ROUND_TRIP_KEY";
    } else {
        key = 900'001;
    }
    return row;
}

template <class Row>
void ExpectSame(const Row& read, const Row& written)
{
    // Compares with exact equality, floats included, and names the member that differs.
    boost::mp11::mp_for_each<boost::describe::describe_members<Row, boost::describe::mod_public>>([&](auto member) {
        EXPECT_TRUE(read.*member.pointer == written.*member.pointer) << member.name;
    });
}

template <class Row>
class RowTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "thornvale-rows-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer.
        folder = ::mkdtemp(pattern.data());
        const char* templateName =
            boost::mp11::mp_contains<tabletest::GameDataRows, Row>::value ? "GameData.sqlite" : "SaveSlot1.sqlite";
        ASSERT_TRUE(db.Open(fs::path(THORNVALE_SHARE_DIR) / "databases" / templateName, folder)) << db.LastError();
    }
    void TearDown() override
    {
        // Release the database before its folder is deleted.
        db.Release();
        fs::remove_all(folder);
    }

    fs::path folder;
    engine::Database db;
};

using AllRows = boost::mp11::mp_rename<boost::mp11::mp_append<tabletest::GameDataRows, tabletest::SaveSlotRows>,
                                       ::testing::Types>;
TYPED_TEST_SUITE(RowTypeTest, AllRows);

TYPED_TEST(RowTypeTest, RoundTripsThroughInsertSelectUpdateAndDelete)
{
    using Row = TypeParam;
    const auto info = engine::TableOf<Row>();
    const std::string select =
        "SELECT * FROM \"" + std::string(info.table) + "\" WHERE \"" + std::string(info.key) + "\" = ?";
    const Row first = Filled<Row>(1);
    const auto& key = first.*(info.keyMember);

    ASSERT_EQ(this->db.Insert(first), 1);
    auto rows = this->db.template Query<Row>(select, key);
    // Fatal on failure, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    ExpectSame(rows[0], first);

    const Row second = Filled<Row>(2);
    EXPECT_EQ(this->db.Update(second), 1);
    rows = this->db.template Query<Row>(select, key);
    ASSERT_EQ(rows.size(), 1u);
    ExpectSame(rows[0], second);

    EXPECT_EQ(this->db.Delete(second), 1);
    EXPECT_TRUE(this->db.template Query<Row>(select, key).empty());
}

} // namespace

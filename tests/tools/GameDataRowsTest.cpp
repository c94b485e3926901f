/*
 * Runs the shared round-trip suite once for each game-data row type.
 */
#include "RowRoundTrip.h"

namespace rowtest {
using GameDataRowTypes = boost::mp11::mp_rename<tabletest::GameDataRows, ::testing::Types>;
INSTANTIATE_TYPED_TEST_SUITE_P(GameData, RowTypeTest, GameDataRowTypes);
}  // namespace rowtest

/*
 * Runs the shared round-trip suite once for each save-slot row type.
 */
#include "RowRoundTrip.h"

namespace rowtest {
using SaveSlotRowTypes = boost::mp11::mp_rename<tabletest::SaveSlotRows, ::testing::Types>;
INSTANTIATE_TYPED_TEST_SUITE_P(SaveSlot, RowTypeTest, SaveSlotRowTypes);
}  // namespace rowtest

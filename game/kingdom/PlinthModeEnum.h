#pragma once

#include <cstdint>

#include <boost/describe.hpp>

// How the placement component is used: placing, destroying, or neither.
enum class PlinthModeEnum : std::int32_t { None = 0, Placement = 1, Destruction = 2 };
BOOST_DESCRIBE_ENUM(PlinthModeEnum, None, Placement, Destruction)

#pragma once

#include <cstdint>

#include <boost/describe.hpp>

// How the preview follows the placement ray.
enum class PlinthMovementEnum : std::int32_t { Normal = 0, Smooth = 1, Grid = 2 };
BOOST_DESCRIBE_ENUM(PlinthMovementEnum, Normal, Smooth, Grid)

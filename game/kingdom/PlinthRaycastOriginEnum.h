#pragma once

#include <cstdint>

#include <boost/describe.hpp>

// Where the placement ray starts.
enum class PlinthRaycastOriginEnum : std::int32_t { Camera = 0, Cursor = 1, Transform = 2 };
BOOST_DESCRIBE_ENUM(PlinthRaycastOriginEnum, Camera, Cursor, Transform)

/*
 * Defines the placement switches and describes them so that condition files can give them by name.
 */
#pragma once

#include <cstdint>

#include <boost/describe.hpp>

// The switches a placement condition may carry.
enum class PlinthCustomConditionEnum : std::int32_t { CantDestroy = 0, FreePlacement = 1, PlaceableOnlyWithDetection = 2, PlaceableOnlyOnAttachments = 3, IgnoreAreas = 4, IgnoreAttachments = 5, IgnoreAttachmentRotation = 6 };
// An enumerator missing from this list could not be read from a file.
BOOST_DESCRIBE_ENUM(PlinthCustomConditionEnum, CantDestroy, FreePlacement, PlaceableOnlyWithDetection, PlaceableOnlyOnAttachments, IgnoreAreas, IgnoreAttachments, IgnoreAttachmentRotation)

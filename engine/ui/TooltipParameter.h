#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace engine {

// One text parameter of a tooltip trigger: where `placeholder` stands in the tooltip's texts, `value`
// is shown instead.
struct TooltipParameter {
  std::string placeholder;
  std::string value;
};

BOOST_DESCRIBE_STRUCT(TooltipParameter, (), (placeholder, value))

}  // namespace engine

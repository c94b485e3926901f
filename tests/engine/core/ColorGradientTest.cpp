// A colour gradient: linear between its keys, held at the ends, read from scene data in any key order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ColorGradient.h"
#include "engine/core/FieldCodec.h"

namespace {

using engine::Color;
using engine::ColorGradient;

TEST(ColorGradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
  // The keys are out of order on purpose: Evaluate has to find the neighbours by time, not by
  // position in the list.
  const ColorGradient gradient{{{0.25f, Color(1.0f, 0.0f, 0.0f)}, {0.0f, Color(0.0f, 0.0f, 1.0f)},
                                {1.0f, Color(1.0f, 1.0f, 1.0f)}}};
  struct Case {
    float time;
    Color expected;
  };
  // 0.125 is halfway from blue at 0 to red at 0.25, giving (0.5, 0, 0.5). 0.625 is halfway from
  // red at 0.25 to white at 1, giving (1, 0.5, 0.5). Times outside 0 to 1 take the nearest end.
  const Case cases[] = {
      {-1.0f, Color(0.0f, 0.0f, 1.0f)},  {0.0f, Color(0.0f, 0.0f, 1.0f)},    {0.125f, Color(0.5f, 0.0f, 0.5f)},
      {0.25f, Color(1.0f, 0.0f, 0.0f)},  {0.625f, Color(1.0f, 0.5f, 0.5f)}, {1.0f, Color(1.0f, 1.0f, 1.0f)},
      {2.0f, Color(1.0f, 1.0f, 1.0f)},
  };
  for (const Case& c : cases) EXPECT_EQ(gradient.Evaluate(c.time), c.expected) << c.time;
  EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), Color::white()) << "no keys";
  const ColorGradient one{{{0.6f, Color(0.2f, 0.4f, 0.6f)}}};
  EXPECT_EQ(one.Evaluate(0.0f), Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(one.Evaluate(1.0f), Color(0.2f, 0.4f, 0.6f));
}

TEST(ColorGradientTest, SceneDataWritesKeysWithHexColours) {
  ColorGradient gradient;
  engine::FieldReadContext context;
  engine::FieldCodec<ColorGradient>::Read(
      nlohmann::json::parse(R"({"keys": [{"time": 1, "color": "#ffffff"}, {"time": 0, "color": "#000000"}]})"),
      gradient, context);
  ASSERT_EQ(gradient.keys.size(), 2u);
  // White at 1 is listed before black at 0, and halfway between them is still mid grey.
  EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f));
}

}  // namespace

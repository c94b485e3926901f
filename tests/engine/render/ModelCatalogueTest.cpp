/*
 * Checks how JSON descriptions become triangle models, and how a folder of them is loaded and held
 * against the game's type names. ModelBuilder::Build turns the parts of one model into vertices,
 * colour slots, a bounding box and a chain of simpler far versions. ModelCatalogue reads a folder
 * of such files, and its Check then matches buildings and units with their models and palettes.
 * Both add their complaints to a vector of strings that the caller passes in, and the tests read
 * the messages there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelCatalogue.h"

namespace {

using engine::Model;
using engine::ModelBuilder;
using engine::ModelCatalogue;
using nlohmann::json;
using ::testing::HasSubstr;

// Wraps one part as a model named "m". json::array is spelled out so that the single element stays
// a list, and the third argument is the prefix that error messages begin with.
Model BuildOne(const json& part, std::vector<std::string>& errors) {
  return ModelBuilder::Build("m", json{{"parts", json::array({part})}}, "f.json: model 'm'", errors);
}

TEST(ModelBuilderTest, EachPrimitiveFillsItsBoxWithOutwardFacesWithinItsTriangleCount) {
  struct Case {
    const char* shape;
    int sides;
    int triangles;
  };
  // The triangle counts follow from the sides. A cylinder of 8 has 8 * 2 around and two caps of 8
  // - 2, so 16 + 12 = 28; a cone of 6 has 6 around and 4 below, so 10.
  const Case cases[] = {{"box", 8, 12},    {"wedge", 8, 8},    {"cylinder", 8, 28}, {"cone", 6, 10},
                        {"sphere", 6, 24}, {"capsule", 6, 24}, {"capsule", 8, 64},
                        {"ring", 8, 48}};
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const Model model = BuildOne(json{{"shape", c.shape},
                                      {"place", {1, 2, 3}},
                                      {"size", {2, 4, 2}},
                                      {"colour", "wall"},
                                      {"sides", c.sides}},
                                 errors);
    // ASSERT leaves the test on failure, and the streamed errors.front() is evaluated only then,
    // so an empty vector is not read.
    ASSERT_TRUE(errors.empty()) << c.shape << ": " << errors.front();
    EXPECT_EQ(model.triangleCount(), c.triangles) << c.shape << " " << c.sides;
    EXPECT_EQ(model.slots, std::vector<std::string>{"wall"});
    // The box it fills: centred on the place, as high as the size, as wide (round shapes nearly).
    EXPECT_NEAR(model.boundsMin.y, 0.0f, 1e-4f) << c.shape;
    // The place is the middle of the box: y = 2 with height 4 spans 0 to 4, and x = 1 with width 2
    // spans 0 to 2.
    EXPECT_NEAR(model.boundsMax.y, 4.0f, 1e-4f) << c.shape;
    EXPECT_LE(model.boundsMax.x, 2.0f + 1e-4f) << c.shape;
    // A polygon with few sides need not touch the box along x, hence 1.8 here rather than 2.
    EXPECT_GT(model.boundsMax.x, 1.8f) << c.shape;
    EXPECT_GE(model.boundsMin.x, -1e-4f) << c.shape;
    // Every face looks away from the centre, so the sun lights the outside.
    for (std::size_t v = 0; v < model.vertices.size(); v += 3) {
      // Corners are not shared: each three vertices in a row are one triangle, and their mean is
      // its middle.
      glm::vec3 centroid(0.0f);
      for (std::size_t k = 0; k < 3; ++k)
        centroid += glm::vec3(model.vertices[v + k].position[0], model.vertices[v + k].position[1],
                              model.vertices[v + k].position[2]);
      centroid /= 3.0f;
      // The first corner's normal stands for the whole face. A dot product of zero or more with
      // the direction from the part's centre to the face means that it looks outward. A ring
      // passes only without a wall inside its hole, since such faces would look towards the
      // centre.
      const auto& n = model.vertices[v].normal;
      EXPECT_GE(glm::dot(glm::vec3(n[0], n[1], n[2]), centroid - glm::vec3(1, 2, 3)), 0.0f) << c.shape;
    }
  }
}

TEST(ModelBuilderTest, ARingLeavesItsHoleOpen) {
  // An area marker of radius 5 with a hole of 80 %: nothing drawn nearer the middle than 4 metres.
  for (const float inner : {0.8f, 0.3f}) {
    std::vector<std::string> errors;
    const Model ring = BuildOne(json{{"shape", "ring"},
                                     {"place", {0, 0.03, 0}},
                                     {"size", {10, 0.06, 10}},
                                     {"colour", "halo"},
                                     {"sides", 24},
                                     {"inner", inner}},
                                errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The ring lies flat around the y axis, so the distance is taken in x and z only. A width of
    // 10 is a radius of 5, and the nearest corners are then at 5 * 0.8 = 4 and 5 * 0.3 = 1.5.
    float nearest = 1e9f;
    for (const auto& v : ring.vertices) nearest = std::min(nearest, std::hypot(v.position[0], v.position[2]));
    EXPECT_NEAR(nearest, 5.0f * inner, 1e-3f) << inner;
    EXPECT_NEAR(ring.boundsMax.x, 5.0f, 1e-3f);
  }
}

TEST(ModelBuilderTest, TheFarVersionKeepsSlotsAndBoxWithFewerCornersAndNoTinyParts) {
  std::vector<std::string> errors;
  // A round body, a head, and a badge far under 2 % of the box.
  const json figure = {
      {"parts",
       {{{"shape", "capsule"},
         {"place", {0, 0.75, 0}},
         {"size", {0.6, 1.5, 0.45}},
         {"colour", "body"},
         {"sides", 8}},
        {{"shape", "sphere"}, {"place", {0, 1.7, 0}}, {"size", {0.4, 0.4, 0.4}}, {"colour", "skin"}},
        {{"shape", "box"}, {"place", {0, 1.2, -0.22}}, {"size", {0.3, 0.2, 0.05}}, {"colour", "mark"}}}}};
  const Model model = ModelBuilder::Build("figure", figure, "f.json: model 'figure'", errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_NE(model.far, nullptr);
  const Model& far = *model.far;
  // The slot list keeps "mark" although no far vertex uses it, so a slot number means the same
  // colour in each version and one palette fits them all.
  EXPECT_EQ(far.slots, model.slots);
  EXPECT_EQ(far.boundsMin, model.boundsMin);
  EXPECT_EQ(far.boundsMax, model.boundsMax);
  EXPECT_LT(far.vertices.size() * 2, model.vertices.size());
  bool badge = false;
  // Slots are numbered in the order the parts name them: body 0, skin 1, mark 2. Looking for slot
  // 2 is therefore looking for the badge.
  for (const engine::ModelVertex& v : far.vertices) badge = badge || v.slot == 2.0f;
  EXPECT_FALSE(badge) << "the badge is left out far away";
  // A few pixels high: a prism for the body and a double pyramid for the head, the same slots and box.
  ASSERT_NE(far.far, nullptr);
  const Model& tiny = *far.far;
  EXPECT_EQ(tiny.name, "figure (tiny)");
  EXPECT_EQ(tiny.slots, model.slots);
  EXPECT_EQ(tiny.boundsMin, model.boundsMin);
  EXPECT_EQ(tiny.boundsMax, model.boundsMax);
  // A three-sided prism has 3 * 2 + 2 = 8 triangles, and a double pyramid over a triangle has 2 *
  // 3 = 6.
  EXPECT_EQ(tiny.triangleCount(), 8 + 6);
  // The chain ends here with null. Code that follows far from version to version has to stop at
  // it.
  EXPECT_EQ(tiny.far, nullptr);
  // Boxes only, none of them tiny: nothing to save, no far version.
  const Model blocks =
      BuildOne(json{{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}}, errors);
  // A model may lack even its first far version, so far has to be tested before it is used.
  EXPECT_EQ(blocks.far, nullptr);
}

TEST(ModelBuilderTest, BrokenPartsAreNamedByFileModelAndPart) {
  struct Case {
    json part;
    const char* error;
  };
  // Each row breaks one rule in an otherwise complete part. Zero and a number written as a string
  // are both a bad size. An inner of 1 would leave nothing of the ring, and a box may not have an
  // inner at all.
  const Case cases[] = {
      {{{"shape", "pyramid"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}},
       "f.json: model 'm': part 1: unknown primitive 'pyramid'"},
      {{{"shape", "box"}, {"place", {0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}},
       "f.json: model 'm': part 1: \"place\" must be [x, y, z]"},
      {{{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, 0, 1}}, {"colour", "wall"}},
       "f.json: model 'm': part 1: bad size"},
      {{{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, "2", 1}}, {"colour", "wall"}},
       "f.json: model 'm': part 1: bad size"},
      {{{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", 3}},
       "f.json: model 'm': part 1: bad colour"},
      {{{"shape", "cone"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}, {"sides", 2}},
       "f.json: model 'm': part 1: \"sides\" must be a whole number from 3 to 32"},
      {{{"shape", "ring"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}, {"inner", 1}},
       "f.json: model 'm': part 1: \"inner\" is a ring's hole"},
      {{{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}, {"inner", 0.5}},
       "f.json: model 'm': part 1: \"inner\" is a ring's hole"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const Model model = BuildOne(c.part, errors);
    // One broken part gives exactly one message. This is an ASSERT because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.part.dump();
    EXPECT_THAT(errors[0], HasSubstr(c.error));
    EXPECT_TRUE(model.vertices.empty()) << "a broken model draws nothing";
  }
  std::vector<std::string> errors;
  // An empty list is a fault of the model itself, so the message names no part.
  ModelBuilder::Build("m", json{{"parts", json::array()}}, "f.json: model 'm'", errors);
  EXPECT_THAT(errors,
              ::testing::ElementsAre(HasSubstr("f.json: model 'm': a model needs a non-empty \"parts\"")));
}

class ModelCatalogueTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep the folder apart from those of tests running at the
  // same time, which TearDown would otherwise delete with its own.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("thornvale-models-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before LoadFolder reads it.
  void Write(const std::string& name, const json& document) {
    std::ofstream(folder / name) << document.dump();
  }
};

TEST_F(ModelCatalogueTest, EveryTypeAndKindNeedsAModelAPaletteThatPaintsItAndTheBudget) {
  const json box = {{"shape", "box"}, {"place", {0, 0, 0}}, {"size", {1, 1, 1}}, {"colour", "wall"}};
  // With 16 sides the cone has 16 + 14 = 30 triangles and the box has 12. So "hut" has 42, and
  // "big" has 12 + 30 + 30 = 72, more than the 64 allowed to a unit.
  const json roof = {
      {"shape", "cone"}, {"place", {0, 1, 0}}, {"size", {1, 1, 1}}, {"colour", "roof"}, {"sides", 16}};
  Write("a.json", {{"models", {{"hut", {{"parts", {box, roof}}}}, {"big", {{"parts", {box, roof, roof}}}}}}});
  Write("kinds.json", {{"palettes",
                        {{"plain", {{"wall", "#808080"}, {"roof", "#aa0000"}}},
                         {"bare", {{"wall", "#808080"}}},
                         {"broken", {{"wall", "grey"}}}}},
                       {"buildings",
                        {{"House", {{"model", "hut"}, {"palette", "plain"}}},
                         {"Shed", {{"model", "hut"}, {"palette", "plain"}}},
                         {"Mill", {{"model", "hut"}, {"palette", "bare"}}},
                         {"Farm", {{"model", "barn"}, {"palette", "plain"}}}}},
                       {"units",
                        {{"Farmer", {{"model", "big"}, {"palette", "plain"}}},
                         {"King", {{"model", "hut"}, {"palette", "gold"}}}}}});
  ModelCatalogue catalogue;
  std::vector<std::string> errors;
  catalogue.LoadFolder(folder.string(), errors);
  // The two lists are the type names that must have a look. House is the one that matches
  // throughout. Castle and Knight have no entry in the file, while Shed has an entry but is no
  // type in the list, so the check goes both ways.
  catalogue.Check({"House", "Mill", "Farm", "Castle"}, {"Farmer", "King", "Knight"}, errors);
  const std::string kinds = (folder / "kinds.json").string();
  // The order of the messages is left open, but exactly these eight must come, so a second
  // complaint about the same entry would fail.
  EXPECT_THAT(
      errors,
      ::testing::UnorderedElementsAre(
          kinds + ": palette 'broken' slot 'wall': bad colour \"grey\" (\"#rrggbb\" or \"#rrggbbaa\")",
          kinds + ": buildings 'Castle': no model given",
          kinds + ": buildings 'Shed': no building type of that name",
          kinds + ": buildings 'Mill': palette 'bare' has no colour for slot 'roof' of model 'hut'",
          kinds + ": buildings 'Farm': no model named 'barn'", kinds + ": units 'Knight': no model given",
          kinds + ": units 'Farmer': model 'big' has 72 triangles; at most 64",
          kinds + ": units 'King': no palette named 'gold'"));

  const Model* hut = catalogue.FindModel("hut");
  ASSERT_NE(hut, nullptr);
  // The colours come in the order of the model's slots, wall then roof. The JSON object sorts its
  // keys and would put roof first.
  const auto* palette = catalogue.PaletteFor(*hut, "plain");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(*palette, (std::vector<engine::Color>{*engine::Color::FromHex("#808080"),
                                                  *engine::Color::FromHex("#aa0000")}));
  EXPECT_EQ(catalogue.PaletteFor(*hut, "gold"), nullptr);
  EXPECT_EQ(catalogue.BuildingLook("House")->model, "hut");
}

TEST(ShippedModelsTest, TheShippedModelsAndLooksPassTheChecks) {
  ModelCatalogue catalogue;
  std::vector<std::string> errors;
  // Only the errors of loading count here. Check would also need the game's type names, which this
  // test does not pass.
  catalogue.LoadFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/models", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const char* model : {"castle", "house", "inn", "figure", "tree", "rock", "water"})
    EXPECT_NE(catalogue.FindModel(model), nullptr) << model;
}

}  // namespace

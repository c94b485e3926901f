#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/ImageStyle.h"

namespace engine {

// How the sprites the UI names look until art exists: flat colours and shapes, described in the
// shipped sprites folder (sprites/*.json):
//
//   {"sprites": [{"name": "UI/Story/Game_Story_1", "color": "#2f4b6e", "shape": "RoundedRectangle",
//                 "cornerRadius": 12}]}
//
// A sprite with no description is drawn as a plain white rectangle (the image's colour alone). A
// file that cannot be read is logged with its reason and the rest still count.
class SpriteLooks {
 public:
  struct Look {
    Color color = Color::white();
    SpriteShape shape = SpriteShape::Rectangle;
    // Reference pixels, for rounded rectangles.
    float cornerRadius = 0.0f;
  };

  // The look of `sprite`, from the folder read the first time it is asked for.
  static Look Find(std::string_view sprite);
  // Reads the descriptions of `folder` in place of those read so far (tests; an empty folder name
  // goes back to the shipped folder on the next look-up).
  static void Load(const std::string& folder);
  static void Add(std::string name, Look look);

 private:
  static std::map<std::string, Look, std::less<>>& Table();
  static bool& Loaded();
};

}  // namespace engine

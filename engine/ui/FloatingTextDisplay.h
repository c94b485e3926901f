#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class Text;

// One look of the floating texts: the label's colour and size, how high over its point it starts (m),
// how fast it rises (m/s) and how long it shows (s); it fades over the last third.
struct FloatingTextStyle {
  std::string name;
  Color color = Color::white();
  float fontSize = 22.0f;
  bool bold = true;
  float startHeight = 2.2f;
  float riseSpeed = 1.2f;
  float lifetime = 1.0f;
};
BOOST_DESCRIBE_STRUCT(FloatingTextStyle, (), (name, color, fontSize, bold, startHeight, riseSpeed, lifetime))

// Texts that rise over points of the world and fade (damage numbers, misses, heals), as labels under its
// own node, which sits in a canvas: drawn with the canvas and in the UI dump while they show. The labels
// are pooled: a text takes a hidden one, one is made only when every label is showing, and each goes back
// hidden when its time is over. A text in a style the display does not have shows in its first.
class FloatingTextDisplay : public Component {
 public:
  std::vector<FloatingTextStyle> styles;
  // Labels made when the display wakes.
  int poolAmount = 32;

  // The display texts go to: the first awake one of the scene, or none.
  static FloatingTextDisplay* Main();

  void Show(std::string_view text, const Vector3& worldPoint, std::string_view style);
  // Labels showing now, labels made in all, and those made since it woke (beyond `poolAmount`).
  int shownCount() const { return static_cast<int>(live_.size()); }
  int poolSize() const { return made_; }
  int poolGrowth() const { return made_ - initial_; }
  // The texts showing, each with its style's name, oldest first.
  std::vector<std::pair<std::string, std::string>> Showing() const;
  // Every text back in the pool at once.
  void Clear();

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Live {
    Ref<GameObject> label;
    Text* text = nullptr;
    RectTransform* rect = nullptr;
    Vector3 point;
    float age = 0.0f;
    std::size_t style = 0;
  };
  struct Label {
    Ref<GameObject> object;
    Text* text = nullptr;
    RectTransform* rect = nullptr;
  };
  Label MakeLabel();
  std::size_t StyleIndex(std::string_view name) const;
  // Hidden, its text emptied, and back in the pool.
  void Release(const Live& live);
  // What placing takes from the frame: the camera, the labels' origin on screen and the UI's scale,
  // looked up once a frame.
  struct View {
    const Camera* camera = nullptr;
    float originX = 0.0f, originY = 0.0f, scale = 1.0f;
  };
  const View& ViewOfFrame();
  // Puts a live text where its point is seen now, faded by its age.
  void Place(Live& live, const View& view) const;

  std::vector<Live> live_;
  std::vector<Label> free_;
  int made_ = 0;
  int initial_ = 0;
  View view_;
  int viewFrame_ = -1;
};

}  // namespace engine

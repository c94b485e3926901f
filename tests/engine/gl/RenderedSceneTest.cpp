#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "engine/core/Application.h"
#include "game/services/ShareGameTrigger.h"
#include "tests/engine/data/DataFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/render/WorldFrame.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

struct Pixel {
  int r, g, b;
};

// A window on the test's display with the real back end drawing one frame of a small scene: a red box
// in front of the camera, lit from behind it, and a label on a white panel.
class RenderedSceneTest : public ::testing::Test {
 protected:
  // One window for the whole run: SDL's video and the GL driver are set up once per process.
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    VirtualDisplay& display = VirtualDisplay::Shared();
    if (!display.available()) GTEST_SKIP() << "no display for the windowed tests: " << display.reason();
    if (!window_) {
      std::string error;
      window_ = engine::gl::GlWindow::Open("Thornvale test", 640, 360, error);
      ASSERT_TRUE(window_) << "cannot open a window: " << error;
    }
    engine::ModelCatalogue::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/models");
    engine_ = std::make_unique<engine::Engine>();
    engine::Screen::SetResolution(window_->width(), window_->height());
    renderer_ = std::make_unique<engine::gl::GlRenderer>();
    frames_ = std::make_unique<engine::FrameRenderer>(*engine_, *renderer_);

    GameObject* camera = GameObject::Create("Main");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 6, -12});
    camera->transform()->SetRotation(Quaternion::Euler(26.565f, 0, 0));
    camera_ = camera->AddComponent<engine::Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::None;

    box_ = GameObject::Create("Box");
    box_->transform()->SetLocalScale({3, 3, 3});
    auto* mesh = box_->AddComponent<engine::MeshRenderer>();
    mesh->model = "marker";
    mesh->palette = "marker_red";
    auto* collider = box_->AddComponent<engine::BoxCollider>();
    collider->center = {0, 0.5f, 0};

    frames_->AddOverlay([](engine::Renderer& r) {
      r.DrawQuad(engine::Rect{20, 280, 220, 60}, Color::white());
      r.DrawText({30, 335}, "Thornvale", engine::TextStyle{40, true, Color::black()});
    });
  }
  void TearDown() override {
    frames_.reset();
    engine_.reset();
    renderer_.reset();
  }

  // The frame's pixel at (x, y) from the bottom-left.
  Pixel At(const std::vector<unsigned char>& rgb, int x, int y) const {
    const int row = window_->height() - 1 - y;
    const std::size_t i = (static_cast<std::size_t>(row) * window_->width() + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  static inline std::unique_ptr<engine::gl::GlWindow> window_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  std::unique_ptr<engine::FrameRenderer> frames_;
  engine::Camera* camera_ = nullptr;
  GameObject* box_ = nullptr;
};

TEST_F(RenderedSceneTest, TheBoxAndTheLabelStandWhereTheCameraAndTheCanvasPutThem) {
  engine_->RunFrames(2);
  const std::vector<unsigned char> rgb = renderer_->ReadPixels();

  const Vector3 centre = camera_->WorldToScreenPoint({0, 1.5f, 0});
  const Pixel box = At(rgb, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(box.r, 120) << "the box's face, lit by the sun behind the camera";
  EXPECT_LT(box.g, box.r / 2);
  EXPECT_LT(box.b, box.r / 2);

  const Pixel sky = At(rgb, 600, 20);
  EXPECT_GT(sky.b, sky.r) << "the camera's background where nothing stands";

  const Pixel panel = At(rgb, 230, 285);
  EXPECT_GT(panel.r, 240);
  EXPECT_GT(panel.g, 240);
  EXPECT_GT(panel.b, 240);
  int ink = 0;
  for (int y = 285; y < 335; ++y)
    for (int x = 30; x < 230; ++x) {
      const Pixel p = At(rgb, x, y);
      if (p.r < 60 && p.g < 60 && p.b < 60) ++ink;
    }
  EXPECT_GT(ink, 200) << "the label's letters are drawn in black on the panel";
  EXPECT_TRUE(box_->GetComponent<engine::MeshRenderer>()->isVisible());
}

TEST_F(RenderedSceneTest, AClickRayThroughTheBoxsPixelHitsTheBox) {
  engine_->RunFrames(2);
  const std::vector<unsigned char> rgb = renderer_->ReadPixels();
  // The box's pixels are where the picture is red; a ray through one of them hits its collider.
  int hits = 0;
  int checked = 0;
  for (int y = 0; y < window_->height(); y += 23)
    for (int x = 0; x < window_->width(); x += 23) {
      const Pixel p = At(rgb, x, y);
      const bool red = p.r > 100 && p.g < p.r / 2 && p.b < p.r / 2;
      engine::RaycastHit hit;
      const bool hitBox =
          engine::Physics::Raycast(camera_->ScreenPointToRay(Vector3(x + 0.5f, y + 0.5f, 0)), hit) &&
          hit.transform.get() == box_->transform();
      if (red) {
        ++checked;
        if (hitBox) ++hits;
      } else if (x > 250 || y < 270) {
        EXPECT_FALSE(hitBox) << "a ray through (" << x << ", " << y << ") hit the box where it is not drawn";
      }
    }
  EXPECT_GT(checked, 10);
  EXPECT_EQ(hits, checked);
}

TEST_F(RenderedSceneTest, WithTheSunsShadowsTheBoxStaysLitAndWithNoCameraTheCanvasDrawsOverBlack) {
  engine::Object::FindObjectsOfType<engine::Light>().front()->shadows = engine::LightShadows::Hard;
  engine_->RunFrames(2);
  const Vector3 centre = camera_->WorldToScreenPoint({0, 1.5f, 0});
  const Pixel box = At(renderer_->ReadPixels(), static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(box.r, 120) << "the face towards the sun casts on nothing in front of it";
  EXPECT_LT(box.g, box.r / 2);

  // No camera draws: the screen is still cleared once, and the last frame's sky does not stay behind.
  camera_->SetEnabled(false);
  engine_->RunFrames(1);
  const std::vector<unsigned char> rgb = renderer_->ReadPixels();
  const Pixel sky = At(rgb, 600, 20);
  EXPECT_EQ(sky.r + sky.g + sky.b, 0);
  const Pixel panel = At(rgb, 230, 285);
  EXPECT_GT(panel.r + panel.g + panel.b, 3 * 240);
}

// A floating box's shadow on a green slab, seen from a camera that moves, then with the box moved.
TEST_F(RenderedSceneTest, AShadowFallsFromTheFirstFrameStaysPutWhenTheCameraMovesAndFollowsItsCaster) {
  engine::Object::FindObjectsOfType<engine::Light>().front()->shadows = engine::LightShadows::Hard;
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.2f, 0});
  ground->transform()->SetLocalScale({40, 0.2f, 40});
  auto* slab = ground->AddComponent<engine::MeshRenderer>();
  slab->model = "marker";
  slab->palette = "attitude_peaceful";
  GameObject* caster = GameObject::Create("Caster");
  caster->transform()->SetPosition({6, 2, -1});
  caster->transform()->SetLocalScale({2, 2, 2});
  auto* mesh = caster->AddComponent<engine::MeshRenderer>();
  mesh->model = "marker";
  mesh->palette = "marker_red";
  // The sun shines forwards and down at 30 degrees: the box (x 5 to 7, y 2 to 4, z -2 to 0) darkens
  // the slab about (6, 0, 4); the same spot across the box, (-6, 0, 4), stays in the sun.
  const Vector3 right{6, 0, 4};
  const Vector3 left{-6, 0, 4};
  auto brightness = [&](const Vector3& spot) {
    const Vector3 p = camera_->WorldToScreenPoint(spot);
    EXPECT_TRUE(p.x > 0 && p.x < window_->width() && p.y > 0 && p.y < window_->height());
    const Pixel pixel = At(renderer_->ReadPixels(), static_cast<int>(p.x), static_cast<int>(p.y));
    return pixel.r + pixel.g + pixel.b;
  };

  engine_->RunFrames(1);
  EXPECT_LT(brightness(right) * 10, brightness(left) * 8) << "the first frame has its shadow";

  // Another view: the sun's box around it moves too, and the shadow must stay on its spot.
  camera_->transform()->SetPosition({0, 9, -16});
  engine_->RunFrames(1);
  EXPECT_LT(brightness(right) * 10, brightness(left) * 8) << "the shadow stays where the box casts it";

  caster->transform()->SetPosition({-6, 2, -1});
  engine_->RunFrames(2);
  EXPECT_LT(brightness(left) * 10, brightness(right) * 8) << "the shadow follows the box";
}

TEST_F(RenderedSceneTest, AModelThatGoesAwayTakesItsMeshOffTheGpuAtTheNextFrame) {
  engine::WorldFrame frame;
  frame.batches.emplace_back();
  frame.batches[0].matrices.assign(1, glm::mat4(1.0f));
  frame.batches[0].tints.assign(1, Color::white());
  auto draw = [&] {
    renderer_->BeginFrame(window_->width(), window_->height());
    renderer_->DrawWorld(frame);
    renderer_->EndFrame();
  };
  // A map's ground chunk: a model of its own, made for the map and dropped with it.
  auto ground = std::make_unique<engine::Model>(*engine::ModelCatalogue::Shipped().FindModel("marker"));
  ASSERT_FALSE(ground->gpu.made()) << "a copy of a drawn model starts without a mesh of its own";
  frame.batches[0].model = ground.get();
  draw();
  const unsigned int mesh = ground->gpu.vertexArray();
  ASSERT_TRUE(glIsVertexArray(mesh));
  frame.batches.clear();
  ground.reset();
  draw();
  EXPECT_FALSE(glIsVertexArray(mesh)) << "deleted at the frame after the model went";
}

// The share button's picture is the window as drawn, at the window's size, put in the cache folder.
TEST_F(RenderedSceneTest, TheSharedPictureIsTheWindowAtItsSize) {
  datafixture::TempFolder folder;
  engine::Application::SetDataDirectory(folder.Path().string());
  auto* share = GameObject::Create("Share")->AddComponent<ShareGameTrigger>();
  engine_->RunFrames(1);
  share->ShareGame();
  engine_->RunFrames(4);
  std::ifstream picture(ShareGameTrigger::PicturePath(), std::ios::binary);
  ASSERT_TRUE(picture.good()) << ShareGameTrigger::PicturePath();
  unsigned char header[24] = {};
  picture.read(reinterpret_cast<char*>(header), sizeof header);
  const auto big = [&header](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  EXPECT_EQ(big(16), window_->width());
  EXPECT_EQ(big(20), window_->height());
}

}  // namespace

// The camera rig in the first map: where it starts, the citizen follow and jump, the field-of-view zoom,
// the bounds, turning and the menus.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchCamera.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/interface/CameraController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::Vector3;

// Gives the tests the first map with a saved kingdom of three citizens, and keeps pointers to the
// rig, its camera control, the roster and the touch camera. The hub's objects own these, so they
// hold only while the scene lives.
class CameraRigTest : public FirstMapScene {
 protected:
  // Citizen 2 works at the farm at (22, -4); citizen 3 has no job.
  std::string Slot() const override {
    // Citizen 1 stays from the slot as it was, since only ids above 1 are deleted. Alda's job is
    // written on both sides: Workbuilding 2 in her row and Worker1 = 2 in the farm's row.
    return R"sql(
      UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 3, NewGame = 0, Map = 1;
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
        VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 5, 2),
               (3, 'Bran', 3, 'Human', 'FemaleFarmer', 30, 30, 100, 100, 5, 0);
      INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1) VALUES (2, 4, 22, -4, 2);)sql";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    rigControl = hub->camControl.get();
    ASSERT_TRUE(rigControl && rigControl->cam);
    rig = rigControl->Rig();
    roster = hub->citizControl.get();
    touch = rigControl->touchCamera();
    ASSERT_TRUE(touch) << "the main camera carries the touch camera";
  }
  // Only queues the event. The fingers' new places take effect in the next Tick, which is why each
  // press, move and release below is followed by one.
  void Finger(engine::InputEvent::Kind kind, int id, float x, float y) {
    input->Push(engine::InputEvent::Finger(kind, id, {x, y}));
  }
  // The test on z rules out points behind the camera, which could otherwise give x and y inside
  // the 1280 by 720 screen.
  bool OnScreen(const Vector3& point) const {
    const Vector3 at = rigControl->cam->WorldToScreenPoint(point);
    return at.z > 0 && at.x >= 0 && at.x <= 1280 && at.y >= 0 && at.y <= 720;
  }

  CameraController* rigControl = nullptr;
  engine::Transform* rig = nullptr;
  CitizenController* roster = nullptr;
  engine::TouchCamera* touch = nullptr;
};

// Yaw and pitch are kept on two transforms, so turning the rig cannot tilt it. The camera sits at
// the rig's origin, and the view is centred on a point 4 above the castle's position, which lands
// at the middle of the screen, (640, 360).
TEST_F(CameraRigTest, TheRigHoldsTheYawTheCameraThePitchAndTheCastleIsInView) {
  EXPECT_NEAR(rig->eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rig->eulerAngles().z, 0.0f, 1e-3f);
  const Vector3 pitch = rigControl->cam->transform()->localEulerAngles();
  EXPECT_GT(pitch.x, 10.0f);
  EXPECT_LT(pitch.x, 80.0f);
  EXPECT_EQ(rigControl->cam->transform()->localPosition(), Vector3::zero());
  const Vector3 castle = engine::GameObject::Find("Castle")->transform()->position();
  const Vector3 at = rigControl->cam->WorldToScreenPoint(castle + Vector3(0, 4, 0));
  EXPECT_NEAR(at.x, 640.0f, 2.0f);
  EXPECT_NEAR(at.y, 360.0f, 2.0f);
  EXPECT_FLOAT_EQ(rigControl->minZoom, 30.0f);
  EXPECT_FLOAT_EQ(rigControl->maxZoom, 55.0f);
  EXPECT_FLOAT_EQ(touch->minZoom, 30.0f) << "the options' camera zoom";
}

TEST_F(CameraRigTest, TheFollowKeepsTheHeightAndEndsWithinAFrameOfAnotherSelection) {
  CitizenStats* bran = roster->GetCitizenById(3);
  ASSERT_TRUE(bran);
  roster->selectedcitizen = bran;
  const float height = rig->position().y;
  // The distance between citizen and rig at the start of the follow is the one to be kept, so
  // after the walk the rig plus this offset must again give the citizen's place on x and z.
  const Vector3 offset = bran->transform()->position() - rig->position();
  rigControl->FollowCitizenStateChange();
  ASSERT_TRUE(rigControl->followingCitizen);
  ASSERT_TRUE(bran->agent->SetDestination(bran->transform()->position() + Vector3(-12, 0, -8)));
  engine->RunSeconds(2.0);
  const Vector3 walked = bran->transform()->position() - (rig->position() + offset);
  EXPECT_NEAR(walked.x, 0.0f, 0.05f);
  EXPECT_NEAR(walked.z, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(rig->position().y, height);

  roster->selectedcitizen = roster->GetCitizenById(1);
  // One frame lets the follow notice the new selection. The position is taken after it, and a full
  // second later the rig must stand exactly there.
  engine->Tick();
  const Vector3 left = rig->position();
  engine->RunSeconds(1.0);
  EXPECT_EQ(rig->position(), left) << "another selection ends the follow";
  EXPECT_TRUE(rigControl->followingCitizen) << "the flag is the selection's to clear";
}

TEST_F(CameraRigTest, AJumpGoesBehindTheCitizenAndSelectsItsWorkplaceOrItself) {
  CitizenStats* alda = roster->GetCitizenById(2);
  ASSERT_TRUE(alda);
  // Alda has to walk to the farm first, because a jump to a citizen at work selects the workplace
  // and not the citizen. The loop gives her up to 60 simulated seconds and stops as soon as she
  // works.
  for (int i = 0; i < 60 && !alda->Working(); ++i) engine->RunSeconds(1.0);
  ASSERT_TRUE(alda->Working()) << "the farmer did not reach the farm";
  rig->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  const float height = rig->position().y;

  struct Case {
    int id;
    bool moves;
    const char* selects;
  };
  // Alda is at work, Bran has no job, and nobody has id 99. The last must leave the rig where it
  // is, select no building and log a warning.
  for (const Case& c : {Case{2, true, "building"}, Case{3, true, "citizen"}, Case{99, false, "nothing"}}) {
    SCOPED_TRACE(c.id);
    // Each case starts with nothing selected, the follow flag set and a pitch of 30 degrees, so
    // that a changed selection, a cleared flag and the new pitch of 60 can be put down to this
    // jump.
    hub->buildingControl->SetSelectedBuilding(nullptr);
    roster->selectedcitizen = nullptr;
    rigControl->followingCitizen = true;
    rigControl->cam->transform()->SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
    rig->SetPosition({5, height, 5});
    engine::LogCapture log;
    rigControl->GotoCitizenLocation(c.id);
    if (!c.moves) {
      EXPECT_EQ(rig->position(), Vector3(5, height, 5));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no citizen 99"));
      EXPECT_FALSE(hub->buildingControl->SelectedBuilding());
      continue;
    }
    const Vector3 citizen = roster->GetCitizenById(c.id)->transform()->position();
    // Facing +x, the rig stands 30 m short of the citizen on x.
    EXPECT_NEAR(rig->position().x, citizen.x - 30.0f, 1e-3f);
    EXPECT_NEAR(rig->position().z, citizen.z, 1e-3f);
    EXPECT_FLOAT_EQ(rig->position().y, height);
    EXPECT_NEAR(rig->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(OnScreen(citizen));
    EXPECT_NEAR(rigControl->cam->transform()->localEulerAngles().x, 60.0f, 1e-3f);
    if (std::string(c.selects) == "building") {
      EXPECT_EQ(hub->buildingControl->SelectedBuilding(), hub->buildingControl->TryGetBuildingById(2));
      // Selecting the workplace leaves the follow flag as it was, whereas selecting the citizen
      // clears it.
      EXPECT_TRUE(rigControl->followingCitizen);
    } else {
      EXPECT_EQ(roster->selectedcitizen.get(), roster->GetCitizenById(3));
      EXPECT_FALSE(rigControl->followingCitizen);
    }
  }
}

TEST_F(CameraRigTest, TheZoomIgnoresTheSecondFingersFirstFrameAndKeepsTo30To55) {
  using Kind = engine::InputEvent::Kind;
  engine::Camera* camera = rigControl->cam.get();
  // The touch camera would react to the same fingers, so it is switched off and the field of view
  // changes through the calls to Zoom() here.
  touch->SetEnabled(false);
  camera->fieldOfView = 40.0f;
  // Pinching in (the fingers closing) widens toward 55; spreading narrows toward 30.
  struct Case {
    float from, to;
    float limit;
  };
  // In the first case the fingers start 400 pixels apart, at x = 440 and x = 840, and close to
  // 100; in the second they spread from 100 to 600.
  for (const Case& c : {Case{400, 100, 55.0f}, Case{100, 600, 30.0f}}) {
    Finger(Kind::FingerDown, 0, 640 - c.from / 2, 360);
    Finger(Kind::FingerDown, 1, 640 + c.from / 2, 360);
    engine->Tick();
    rigControl->Zoom();
    // In this frame there is no earlier distance between the two fingers to compare with, so a
    // zoom now would be a jump.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f) << "no zoom in the frame the second finger touched";
    EXPECT_FLOAT_EQ(rigControl->aux, 0.0f);
    for (int i = 1; i <= 90; ++i) {
      // The fingers move during the first ten frames and then hold still: closing from 400 to 100
      // they are 250 apart at i = 5 and stay at 100 from i = 10. The bounds are checked in each of
      // the 90 frames, not just at the end.
      const float apart = c.from + (c.to - c.from) * std::min(1.0f, i / 10.0f);
      Finger(Kind::FingerMove, 0, 640 - apart / 2, 360);
      Finger(Kind::FingerMove, 1, 640 + apart / 2, 360);
      engine->Tick();
      rigControl->Zoom();
      ASSERT_GE(camera->fieldOfView, 30.0f);
      ASSERT_LE(camera->fieldOfView, 55.0f);
    }
    EXPECT_NEAR(camera->fieldOfView, c.limit, 0.5f);
    Finger(Kind::FingerUp, 0, 0, 0);
    Finger(Kind::FingerUp, 1, 0, 0);
    // The release has to be processed before the next case, so that its second finger counts as
    // newly down again.
    engine->Tick();
    camera->fieldOfView = 40.0f;
  }
}

TEST_F(CameraRigTest, TheBoundsClampEachAxisAlone) {
  struct Case {
    Vector3 from, to;
  };
  // The limit is 155 either way on x and z. The first case breaks both, the next two break one and
  // must keep the other, and the last lies inside and stays put. Height is not touched, even at
  // 80.
  for (const Case& c : {Case{{160, 35, -160}, {155, 35, -155}}, Case{{-200, 80, 10}, {-155, 80, 10}},
                        Case{{40, 35, 170}, {40, 35, 155}}, Case{{-20, 35, 30}, {-20, 35, 30}}}) {
    rig->SetPosition(c.from);
    // The clamp is applied as frames run, not by SetPosition, so a few frames must pass before the
    // check.
    engine->RunSeconds(0.05);
    EXPECT_EQ(rig->position(), c.to) << c.from.x << " " << c.from.z;
  }
}

TEST_F(CameraRigTest, TurningFollowsSpeedAndInversionAndWaitsForTheStepMoves) {
  struct Inversion {
    float from, to;
  };
  // This is more than a change of sign: 1 becomes -1, but 0.5 and 0 both become 1, so a stored
  // value that is neither 1 nor -1 ends up as a usable one.
  for (const Inversion& c : {Inversion{1, -1}, Inversion{-1, 1}, Inversion{0.5f, 1}, Inversion{0, 1}}) {
    rigControl->CameraRotationInverted = c.from;
    rigControl->CameraRotationInversion();
    EXPECT_EQ(rigControl->CameraRotationInverted, c.to) << c.from;
  }

  struct Turn {
    float speed, inverted, direction, degrees;
  };
  // The turn is speed times inversion times direction: 0.5 * -1 * -4 = 2 degrees. Starting at 100
  // keeps the results clear of the wrap at 0 and 360.
  for (const Turn& c : {Turn{1, 1, 10, 10}, Turn{2, 1, 10, 20}, Turn{1, -1, 10, -10}, Turn{0.5f, -1, -4, 2}}) {
    rig->SetRotation(engine::Quaternion::Euler(0, 100, 0));
    rigControl->turnSpeed = c.speed;
    rigControl->CameraRotationInverted = c.inverted;
    rigControl->TurnRightLeft(c.direction);
    EXPECT_NEAR(rig->eulerAngles().y, 100 + c.degrees, 1e-3f);
  }

  // Two fingers dragged right through the touch camera, with the rotation inverted.
  using Kind = engine::InputEvent::Kind;
  rig->SetRotation(engine::Quaternion::Euler(0, 100, 0));
  rigControl->turnSpeed = 1;
  rigControl->CameraRotationInverted = -1;
  Finger(Kind::FingerDown, 0, 500, 300);
  Finger(Kind::FingerDown, 1, 620, 300);
  engine->Tick();
  // Both fingers move 64 pixels to the right and stay 120 apart, so the gesture is a drag without
  // a pinch. Inverted, it turns the rig by -9 degrees, from 100 to 91.
  Finger(Kind::FingerMove, 0, 564, 300);
  Finger(Kind::FingerMove, 1, 684, 300);
  engine->Tick();
  EXPECT_NEAR(rig->eulerAngles().y, 91.0f, 1e-3f);
  Finger(Kind::FingerUp, 0, 564, 300);
  Finger(Kind::FingerUp, 1, 684, 300);
  engine->Tick();

  rigControl->MoveRightLeft(1);
  EXPECT_TRUE(rigControl->moving);
  rigControl->TurnRightLeft(10);
  EXPECT_NEAR(rig->eulerAngles().y, 91.0f, 1e-3f) << "no turning while the step moves move the rig";
  // The step moves keep the turn blocked until their flag runs out, so the same call that did
  // nothing before now turns the rig by -10, from 91 to 81.
  engine->RunSeconds(1.1);
  EXPECT_FALSE(rigControl->moving) << "half a second without a move ends it";
  rigControl->TurnRightLeft(10);
  EXPECT_NEAR(rig->eulerAngles().y, 81.0f, 1e-3f);
}

TEST_F(CameraRigTest, MenusSwitchTheHandsAndTheFullScreenViewOff) {
  InputController* gate = hub->inputControl.get();
  ASSERT_TRUE(gate);
  gate->ActivateMenu(true);
  EXPECT_FALSE(touch->enabled());
  // Opening a menu stops the touch camera but leaves the view on; it takes this event to switch
  // the camera itself off. Closing the menu has to bring both back.
  EventManager::TriggerEvent("FullScreenMenu");
  EXPECT_FALSE(rigControl->cam->enabled());
  gate->ActivateMenu(false);
  EXPECT_TRUE(touch->enabled());
  EXPECT_TRUE(rigControl->cam->enabled());
}

}  // namespace

/*
 * Runs the building preview. In placement mode each frame casts a ray, creates the preview at the
 * first hit, then moves it to the hit or onto an attachment, tints it and judges the spot.
 * PlacePrefab judges the spot again, passes it to the manager, cancels the preview and leaves the
 * mode. The preview, the attachment, the last hit and the flags CanPlace, OutOfRange and
 * BuildingCollision carry the state between these calls. A descriptor should be selected before
 * placement mode is entered, because attachments are switched by its type at that moment.
 */
#include "game/kingdom/PlinthPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EndOfFrame.h"
#include "engine/core/LayerMask.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/PlinthArea.h"
#include "game/kingdom/PlinthAttachment.h"
#include "game/kingdom/PlinthCondition.h"
#include "game/kingdom/PlinthEvents.h"
#include "game/kingdom/PlinthManager.h"
#include "game/kingdom/PlinthPrefab.h"

namespace {

using engine::Vector3;

// A missing descriptor or condition counts as having no switch set.
bool Has(const PlinthPrefab* prefab, PlinthCustomConditionEnum kind) {
  return prefab && prefab->Condition && prefab->Condition->CheckConditionType(kind);
}

engine::Color Toward(const engine::Color& from, const engine::Color& to, float t) {
  // A long frame can push t past 1; clamped, the blend ends on the target color and does not
  // overshoot.
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Limits a turn to roughly maxDegrees. With 90 degrees to go and 30 allowed, t is 1/3 and the
// normalised blend turns about 29.3 degrees.
engine::Quaternion TurnToward(const engine::Quaternion& from, const engine::Quaternion& to, float maxDegrees) {
  const float angle = engine::Quaternion::Angle(from, to);
  // Equal rotations also leave here, so the division below has an angle above zero.
  if (angle <= maxDegrees || angle <= 0.0f) return to;
  // A normalised blend of the two rotations (the short way), by the share of the angle allowed.
  const float t = maxDegrees / angle;
  // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
  // product avoids blending the long way round.
  const float sign = engine::Quaternion::Dot(from, to) < 0.0f ? -1.0f : 1.0f;
  return engine::Quaternion(from.x + (sign * to.x - from.x) * t, from.y + (sign * to.y - from.y) * t,
                            from.z + (sign * to.z - from.z) * t, from.w + (sign * to.w - from.w) * t)
      .normalized();
}

// Moves and turns only on a change, so a preview standing still does not mark its collider moved.
void PlaceAt(engine::Transform* t, const Vector3& position) {
  if (t->position() != position) t->SetPosition(position);
}
void TurnTo(engine::Transform* t, const engine::Quaternion& rotation) {
  if (t->rotation() != rotation) t->SetRotation(rotation);
}

void SetLayerBelow(engine::GameObject* object, int layer) {
  object->VisitSubtree(true, [layer](const engine::GameObject* o) {
    const_cast<engine::GameObject*>(o)->SetLayer(layer);
    return true;
  });
}

}  // namespace

void PlinthPlacement::TakeHub(const GameController& hub) { manager_ = hub.plinthManager; }

void PlinthPlacement::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void PlinthPlacement::Start() {
  if (!cam) cam = engine::Camera::main();
  if (PreviewCamera) PreviewCamera->SetEnabled(UsePreviewCamera);
}

PlinthManager* PlinthPlacement::Manager() const {
  // The hub's manager comes first, then the manager that woke last. The result can be null, so
  // callers test it.
  return manager_ ? manager_.get() : PlinthManager::Instance.get();
}

void PlinthPlacement::Update() {
  switch (CurrentMode) {
    case PlinthModeEnum::Placement:
      PlacementStep();
      break;
    case PlinthModeEnum::Destruction:
      // The game never destroys through placement; the mode does nothing.
      break;
    case PlinthModeEnum::None:
      // Rearms the area lookup, so that the next stay in placement mode starts it again.
      placementActive = false;
      break;
  }
}

void PlinthPlacement::PlacementStep() {
  // Holds the area lookup back for at least 0.1 s. From zero at 0.04 s a frame, three calls add up
  // to 0.12 and the fourth starts it.
  if (delayInterval < 0.1f) {
    delayInterval += engine::Time::deltaTime();
  } else {
    delayInterval = 0.0f;
    if (!placementActive) {
      placementActive = true;
      StartCoroutine(FindAreaOnceThePreviewIsThere());
    }
  }
  if (!CurrentPrefab) return;
  // A finger on the interface (the confirm button, the rotation bar) points at no place: the preview
  // stays where the player left it.
  if (RaycastType == PlinthRaycastOriginEnum::Cursor && CurrentPreview && engine::EventSystem::IsPointerOverGameObject())
    return;
  BuildRay();
  engine::RaycastHit hit;
  const bool met = engine::Physics::Raycast(Ray, hit, OutOfRangeDistance, RaycastLayers,
                                            engine::QueryTriggerInteraction::Ignore);
  // The first hit only creates the preview; moving, tinting and judging begin with the next frame.
  if (!CurrentPreview) {
    if (met) {
      Hit = hit;
      CurrentPreview = CreatePreview(CurrentPrefab.get(), hit.point);
    }
    return;
  }
  if (!met) {
    // The preview is destroyed, not just hidden, so the next hit creates one with no rotation.
    // With the option off, the preview and its flags stay as they were.
    if (HidePreviewIfOutOfRange) CancelPreview();
    return;
  }
  Hit = hit;
  // Must be set before MovePreview, which reads CurrentAttachment to decide whether to snap.
  CurrentAttachment = hit.collider ? hit.collider->GetComponent<PlinthAttachment>() : nullptr;
  // Passing the preview's own rotation keeps the turn given by RotatePreview while it follows the
  // ray.
  MovePreview(CurrentPrefab.get(), CurrentPreview.get(), hit.point, CurrentPreview->transform()->rotation(),
              PreviewMovementType);
  // A hit between ActionDistance and OutOfRangeDistance still moves the preview, but tints it red
  // and makes PlacePrefab refuse.
  OutOfRange = hit.distance > ActionDistance;
  // CanPlace still holds the previous answer here, so the tint follows a change one frame late.
  Tint(OutOfRange || !CanPlace || BuildingCollision ? PreviewRedColor : PreviewGreenColor, PreviewLerpColor);
  CurrentPreview->SetActive(true);
  // Judged after the move, because the area test reads the position the preview has just been
  // given.
  CanPlace = PlacementAllowed(hit);
}

// When the camera or origin transform is missing, Ray keeps its previous value.
void PlinthPlacement::BuildRay() {
  switch (RaycastType) {
    case PlinthRaycastOriginEnum::Camera:
      // The ray starts at the middle of the camera's view but runs along this object's forward
      // direction.
      if (cam) Ray = engine::Ray(cam->ViewportToWorldPoint({0.5f, 0.5f, RaycastOffset}), transform()->forward());
      break;
    case PlinthRaycastOriginEnum::Cursor:
      if (cam) {
        const engine::Vector2 pointer = engine::Input::pointerPosition();
        Ray = cam->ScreenPointToRay({pointer.x, pointer.y, RaycastOffset});
      }
      break;
    case PlinthRaycastOriginEnum::Transform:
      if (RaycastOriginTransform) Ray = engine::Ray(RaycastOriginTransform->position(), transform()->forward());
      break;
  }
}

// More than a test: over a matching free attachment it also moves the preview. A descriptor
// without a condition skips the overlap and area rules, leaving just the attachment checks at the
// end.
bool PlinthPlacement::PlacementAllowed(const engine::RaycastHit& hit) {
  PlinthPrefab* prefab = CurrentPrefab.get();
  engine::GameObject* preview = CurrentPreview.get();
  if (!prefab || !preview) return false;
  if (prefab->Condition) {
    // Hitting a placed object refuses the spot unless FreePlacement is set or the hit collider
    // carries an attachment.
    if (!Has(prefab, PlinthCustomConditionEnum::FreePlacement) && hit.collider &&
        hit.collider->GetComponentInParent<PlinthPrefab>() && !CurrentAttachment)
      return false;
    if (!Has(prefab, PlinthCustomConditionEnum::IgnoreAreas)) {
      PlinthManager* manager = Manager();
      // When no area reaches the preview, Area becomes null and the spot is not refused on that
      // ground.
      Area = manager ? manager->GetNearestArea(preview->transform()->position()) : nullptr;
      if (Area && !Area->AllowsPlacementOf(prefab->Type)) return false;
    }
    // PlaceableOnlyWithDetection: the game's ground has no terrain trees and no descriptor carries a
    // surface shape, so the check has nothing to refuse.
    if (Has(prefab, PlinthCustomConditionEnum::PlaceableOnlyOnAttachments)) {
      if (!CurrentAttachment) return false;
      // An attachment of another type passes here and is refused further down, unless
      // IgnoreAttachments ends the test first.
      if (CurrentAttachment->Type == prefab->Type && !CurrentAttachment->AllowPlacement) return false;
    }
  }
  PlinthAttachment* attachment = CurrentAttachment.get();
  if (!attachment || Has(prefab, PlinthCustomConditionEnum::IgnoreAttachments)) return true;
  if (attachment->Type != prefab->Type || !attachment->AllowPlacement) return false;
  const engine::Transform* at = attachment->transform();
  // Brings the preview to the attachment so that the exact comparisons below can succeed. With
  // Smooth movement it may take several frames to arrive, and the answer is false until then.
  MovePreview(prefab, preview, at->position(), at->rotation(), PreviewMovementType);
  if (preview->transform()->position() != at->position()) return false;
  // With IgnoreAttachmentRotation, MovePreview leaves the preview's turn alone, so a difference
  // must not count against it.
  if (!Has(prefab, PlinthCustomConditionEnum::IgnoreAttachmentRotation) && preview->transform()->rotation() != at->rotation())
    return false;
  return true;
}

void PlinthPlacement::Tint(const engine::Color& color, bool lerp) {
  if (!CurrentPreview) return;
  // PreviewLerpTime acts as a rate: 15 with a frame of 0.02 s closes 0.3 of the remaining color
  // difference.
  const float step = engine::Time::deltaTime() * PreviewLerpTime;
  for (const engine::Ref<engine::MeshRenderer>& r : previewRenderers_)
    if (r) r->color = lerp ? Toward(r->color, color, step) : color;
}

// Started by PlacementStep once per stay in the mode; it waits over frames because the preview
// appears only when the ray first hits something.
engine::Routine PlinthPlacement::FindAreaOnceThePreviewIsThere() {
  co_await engine::EndOfFrame{};
  while (!CurrentPreview) co_await engine::NextFrame{};
  if (PlinthManager* manager = Manager()) Area = manager->GetNearestArea(CurrentPreview->transform()->position());
}

// A preview already showing is not replaced; the new choice gets its own once that one has been
// cancelled.
void PlinthPlacement::SelectPrefab(PlinthPrefab* prefab) {
  if (prefab) CurrentPrefab = prefab;
}

void PlinthPlacement::ChangeMode(PlinthModeEnum mode) {
  if (mode == CurrentMode) return;
  if (CurrentRemovePreview) CurrentRemovePreview.reset();
  // Cancelling before the mode is stored makes the cancel event arrive ahead of the mode event.
  if (CurrentPreview) CancelPreview();
  CurrentMode = mode;
  if (PlinthManager* manager = Manager()) {
    // The infinite distance covers every listed attachment: the selected type goes on, the others
    // off. A later SelectPrefab does not repeat this.
    if (mode == PlinthModeEnum::Placement)
      manager->EnableAllAttachmentsOfType(CurrentPrefab ? CurrentPrefab->Type : nullptr, transform()->position(),
                                          engine::Physics::kInfinity);
    else
      manager->DisableAllAttachments();
  }
  PlinthEvents::ChangedMode(mode);
}

bool PlinthPlacement::PlacePrefab() {
  if (!CurrentPrefab || !CurrentPreview) return false;
  // The flags may be a frame old: test the place the preview stands on now.
  CanPlace = PlacementAllowed(Hit);
  // BuildingCollision and OutOfRange are not worked out again here; they hold what was last
  // recorded.
  if (!CanPlace || BuildingCollision || OutOfRange) return false;
  if (Audio && !PlacementSounds.empty())
    Audio->PlayOneShot(PlacementSounds[engine::Random::Range(0, static_cast<int>(PlacementSounds.size()))]);
  const engine::Transform* at = CurrentPreview->transform();
  const Vector3 p = at->position();
  // The height is fixed: a preview at (4, 2.3, 7) gives a building at (4, 0.1, 7).
  if (PlinthManager* manager = Manager())
    manager->PlacePrefab(CurrentPrefab.get(), {p.x, 0.1f, p.z}, at->rotation(), nullptr, CurrentAttachment.get());
  else
    engine::Log::Error("Placing \"{}\" failed: there is no placement manager", CurrentPrefab->Name);
  // Marks the attachment as taken, so later previews no longer snap to it.
  if (CurrentAttachment) CurrentAttachment->AllowPlacement = false;
  // ChangeMode returns at once if the mode is already None, so the preview is not left for it to
  // cancel.
  CancelPreview();
  ChangeMode(PlinthModeEnum::None);
  return true;
}

// Sets the rotation outright: two calls with a y of 90 leave the preview at 90 degrees, not 180.
void PlinthPlacement::RotatePreview(const engine::Vector3& rotateAxis) {
  if (CurrentPreview) CurrentPreview->transform()->SetRotation(engine::Quaternion::Euler(rotateAxis));
}

void PlinthPlacement::CancelPreview() {
  if (!CurrentPreview) return;
  OutOfRange = CanPlace = false;
  if (previewEntranceMarker) previewEntranceMarker->SetActive(false);
  previewEntranceMarker.reset();
  // Switched off first, so its contacts end now and the collision flag goes with it.
  CurrentPreview->SetActive(false);
  engine::Object::Destroy(CurrentPreview.get());
  CurrentPreview.reset();
  if (CurrentRemovePreview) engine::Object::Destroy(CurrentRemovePreview->gameObject());
  CurrentRemovePreview.reset();
  // Raised last, so subscribers find CurrentPreview empty and the flags cleared.
  PlinthEvents::PreviewCanceled();
}

// The new object is only returned; the caller has to store it in CurrentPreview. A descriptor
// without a preview template gives null.
engine::GameObject* PlinthPlacement::CreatePreview(PlinthPrefab* prefab, const engine::Vector3& position) {
  if (CurrentPreview) CancelPreview();
  OutOfRange = CanPlace = false;
  if (!prefab || !prefab->PreviewPrefab) return nullptr;
  engine::GameObject* preview =
      engine::Object::Instantiate(prefab->PreviewPrefab.get(), position, engine::Quaternion::identity());
  // Only the first renderer takes the preview palette, while all of them are gathered below for
  // Tint.
  if (engine::MeshRenderer* first = preview->GetComponentInChildren<engine::MeshRenderer>(true);
      first && !PreviewMaterial.empty())
    first->palette = PreviewMaterial;
  previewRenderers_.clear();
  for (engine::MeshRenderer* r : preview->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    previewRenderers_.emplace_back(r);
  }
  if (UsePreviewCamera) SetLayerBelow(preview, engine::LayerMask::NameToLayer("Plinth Preview Camera"));
  // Raised before the caller stores the result, so subscribers cannot reach the new preview
  // through CurrentPreview yet.
  PlinthEvents::PreviewCreated();
  return preview;
}

void PlinthPlacement::MovePreview(PlinthPrefab* prefab, engine::GameObject* preview, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, PlinthMovementEnum movementType) {
  if (!preview) return;
  engine::Transform* t = preview->transform();
  PlinthAttachment* attachment = CurrentAttachment.get();
  // Snapping needs a free attachment whose type has the same name and id; the position argument
  // then goes unused.
  const bool snap = attachment && prefab && PlinthType::SameNameAndId(attachment->Type, prefab->Type) &&
                    attachment->AllowPlacement;
  const bool keepRotation = Has(prefab, PlinthCustomConditionEnum::IgnoreAttachmentRotation);
  const bool turn = !keepRotation && PreviewAutoRotate;
  switch (movementType) {
    case PlinthMovementEnum::Normal:
    case PlinthMovementEnum::Grid:
      if (snap) {
        t->SetParent(attachment->transform(), true);
        // A local position of zero puts the preview on the attachment's own position, which
        // PlacementAllowed compares for equality.
        t->SetLocalPosition(Vector3::zero());
      } else if (movementType == PlinthMovementEnum::Grid) {
        PlaceAt(t, PositionToGridPosition(PreviewGridSize, PreviewGridOffset, position + PreviewOffset));
      } else {
        PlaceAt(t, position + PreviewOffset);
      }
      if (turn) TurnTo(t, rotation);
      if (snap && movementType == PlinthMovementEnum::Grid && !keepRotation)
        t->SetLocalRotation(engine::Quaternion::identity());
      break;
    case PlinthMovementEnum::Smooth: {
      const float dt = engine::Time::deltaTime();
      // With a PreviewSmoothTime of 10 and a frame of 0.02 s, each call covers 0.2 of the
      // remaining distance. The turns below use the same product as a limit in degrees.
      const float f = std::clamp(PreviewSmoothTime * dt, 0.0f, 1.0f);
      if (snap) {
        const engine::Transform* at = attachment->transform();
        t->SetPosition(Vector3::Lerp(t->position(), at->position(), f));
        if (turn) t->SetRotation(TurnToward(t->rotation(), at->rotation(), PreviewSmoothTime * dt));
        // The blend only approaches the attachment, so the last 0.1 units are closed by attaching
        // to it.
        if (Vector3::Distance(t->position(), at->position()) <= 0.1f) {
          t->SetParent(attachment->transform(), true);
          t->SetLocalPosition(Vector3::zero());
        }
        // The dot product is the cosine of half the angle, so 0.1 is about 168.5 degrees apart; at
        // or below it, which includes quaternions of opposite sign, the attachment's turn is taken
        // at once.
        if (!(engine::Quaternion::Dot(t->rotation(), at->rotation()) > 0.1f)) {
          t->SetParent(attachment->transform(), true);
          if (!keepRotation) t->SetLocalRotation(engine::Quaternion::identity());
        }
      } else {
        const Vector3 target = position + PreviewOffset;
        // Within 1 unit of the target the preview rests. At 2 units with f at 0.2 it moves 0.4.
        if (Vector3::Distance(t->position(), target) >= 1.0f) t->SetPosition(Vector3::Lerp(t->position(), target, f));
        if (turn) t->SetRotation(TurnToward(t->rotation(), rotation, PreviewSmoothTime * dt));
      }
      break;
    }
  }
}

engine::Vector3 PlinthPlacement::PositionToGridPosition(float gridSize, float gridOffset,
                                                        const engine::Vector3& position) {
  // nearbyint in the default rounding mode sends exact halves to the even neighbour.
  const auto snap = [&](float v) { return std::nearbyint((v - gridOffset) / gridSize) * gridSize + gridOffset; };
  return {snap(position.x), snap(position.y), snap(position.z)};
}

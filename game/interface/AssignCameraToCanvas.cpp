/*
 * Gives a canvas its camera in two steps: Awake takes the rig from the scene's hub, and Start asks
 * that rig for its camera and sets it on the canvas. A missing part is logged and changes nothing.
 */
#include "game/interface/AssignCameraToCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"

THORNVALE_COMPONENT(AssignCameraToCanvas);

void AssignCameraToCanvas::Awake() {
  if (const GameController* hub = GameController::OfScene()) rig_ = hub->camControl;
}

void AssignCameraToCanvas::Start() {
  auto* canvas = gameObject()->GetComponent<engine::Canvas>();
  engine::Camera* camera = rig_ ? rig_->Cam() : nullptr;
  // When both are missing, the message names only the canvas.
  if (!canvas || !camera) {
    engine::Log::Error("'{}' AssignCameraToCanvas: {}; the canvas keeps its camera", gameObject()->name(),
                       canvas ? "no camera rig with a main camera" : "no canvas on the object");
    return;
  }
  canvas->worldCamera = camera;
}

#include "game/interface/CameraController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(CameraController, rotationInversion, turnSpeed, moveSpeed, minZoom);

#pragma once

#include "engine/core/Ref.h"

class BuildingController;
class CameraController;
class CitizenController;
class DifficultyController;
class EnemyController;
class GameRequirementController;
class InputController;
class KingdomController;
class MountController;
class TextManager;
class UIController;

// What the panels work with, taken from the hub by the UI controller when it wakes.
struct PanelHub {
  engine::Ref<KingdomController> kingdom;
  engine::Ref<BuildingController> buildings;
  engine::Ref<CitizenController> citizens;
  engine::Ref<EnemyController> enemies;
  engine::Ref<MountController> mounts;
  engine::Ref<InputController> input;
  engine::Ref<CameraController> camera;
  engine::Ref<GameRequirementController> requirements;
  engine::Ref<DifficultyController> difficulty;
  engine::Ref<TextManager> texts;
  engine::Ref<UIController> ui;
};

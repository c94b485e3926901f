#pragma once

#include <string_view>

// The table of contents of the engine's libraries: the component types each one registers, by the name
// scene data uses. A type added to a library is added to its list here; a test checks the lists against
// the registry, so a type that the link dropped, or one nobody listed, is caught.
namespace engine::registeredTypes {

// engine_animation
inline constexpr std::string_view animation[] = {"Animator"};
// engine_audio
inline constexpr std::string_view audio[] = {"AudioSource"};
// engine_behaviour
inline constexpr std::string_view behaviour[] = {"BehaviourTree", "BehaviourTreeManager"};
// engine_core
inline constexpr std::string_view core[] = {"FollowGameObject", "Transform"};
// engine_data
inline constexpr std::string_view data[] = {"DatabaseConnection"};
// engine_input
inline constexpr std::string_view input[] = {"TouchCamera"};
// engine_navigation
inline constexpr std::string_view navigation[] = {"NavAgent", "NavObstacle"};
// engine_particles
inline constexpr std::string_view particles[] = {"ParticleSystem"};
// engine_physics
inline constexpr std::string_view physics[] = {"BoxCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
                                               "SphereCollider"};
// engine_platform
inline constexpr std::string_view platform[] = {"DailyRewards", "TimedRewards"};
// engine_render
inline constexpr std::string_view render[] = {"Camera", "Light", "MeshRenderer", "Outline"};
// engine_tween
inline constexpr std::string_view tween[] = {"Tweener"};
// engine_ui
inline constexpr std::string_view ui[] = {
    "Button",        "Canvas",      "ContentSizeFitter", "Dropdown",  "FloatingTextDisplay",  "GridLayoutGroup", "Image",
    "InputField",    "LayoutElement", "RadarElement", "RadarSystem", "RadarView",     "RectTransform", "RichText", "ScrollRect", "Scrollbar",
    "Slider",        "Text",        "Toggle",            "ToggleGroup", "Tooltip",   "TooltipManager",
    "TooltipTrigger", "UiLayout"};
// engine_world
inline constexpr std::string_view world[] = {"GameMap"};

}  // namespace engine::registeredTypes

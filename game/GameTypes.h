#pragma once

#include <string_view>

// The table of contents of thornvale_game: every component type the game registers, by the name scene
// data uses. A type added to the game is added here; a test checks the list against the registry, so a
// type that the link dropped, or one nobody listed, is caught.
namespace gameTypes {

inline constexpr std::string_view registered[] = {
    "AccessDb",
    "AdsManager",
    "AssetSpawner",
    "BadgesController",
    "BuildingController",
    "BuildingStats",
    "CameraController",
    "Character",
    "CitizenController",
    "CitizenStats",
    "ConectionsManager",
    "DB_Selector",
    "DailyRewardUI",
    "DailyRewardsInterface",
    "DataManager",
    "DifficultyController",
    "DropDownLanguageApply",
    "EnemyController",
    "EnviromentController",
    "EventManager",
    "EventStats",
    "GameController",
    "GameOptions",
    "GameRequirementController",
    "InGameEventManager",
    "InputController",
    "IntegrationDailyRewards",
    "IntegrationTimedRewards",
    "ItemController",
    "KingdomController",
    "KingdomInfo",
    "LanguageApply",
    "LanguageApply_2",
    "LanguageToggle",
    "Loader",
    "LoadingTips",
    "LocationButtonRef",
    "MountController",
    "NotificationsManager",
    "NotifyOnDestroy",
    "ParticleManager",
    "PlayServicesManager",
    "PlinthFirstPersonPlacement",
    "PlinthManager",
    "PoolingSystem",
    "ResourcesGatheringUIManager",
    "SceneController",
    "SetTextOnEnable",
    "SoundController",
    "SpellController",
    "SunMoon",
    "TextManager",
    "UIController",
    "UI_SC0_Menu",
    "UnloadAssetOnDestroy",
};

}  // namespace gameTypes

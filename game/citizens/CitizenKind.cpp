#include "game/citizens/CitizenKind.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<std::string_view, CitizenKindCount> kindNames = {
    "King", "Knight", "Captain", "Paladin", "Soldier", "Soldier2", "Soldier3", "Ranger", "Farmer",
    "FemaleFarmer", "Woodcutter", "Miner", "Fisherman", "Merchant", "FemaleMerchant", "Blacksmith", "Wizard",
    "PrisionGuard", "Jester", "Bartender", "OrcFarmer", "FemaleOrc", "Skeleton", "SkeletonWarrior", "Lich",
    "OrcWarlord", "OrcSoldier", "Gladiator", "Thief", "Doctor", "none", "Templar", "AbyssWorm",
    "AbyssDemonWorm", "AbyssMotherWorm", "AbyssQueenWorm", "AbyssSquid", "FireSquid", "Squid", "MudCrab",
    "RedCrab", "BlueCrab", "RainbowCrab", "KingCrab", "FishWarriorClown", "FishWarriorPoison",
    "FishWarriorRainbow", "FishCaptain", "FishCaptain2", "FishCaptainPoison", "FishKing", "Spider",
    "PsicoSpider", "TigerSpider", "SpiderQueen", "Snake", "Snake2", "Snake3", "Gorgon", "KingCobra", "Lizard",
    "Lizard2", "MadBoar", "DemonBoar", "Fushroom", "SpikedFushroom", "SpikedFushroom2", "AgroFlower",
    "AgroFlower2", "AgroFlower3", "AgroFlower4", "AgroFlowerKing", "Treant", "ForestKing", "GiantWasp",
    "GiantBlueWasp", "GiantWaspQueen", "ManEaterAgroflower", "ManEaterAgroflower2", "Mimic", "KingMimic",
    "MagmaDemon", "ReaperGhost", "Golem", "GiantRedWasp", "MagmaFushroom", "OrcShaman", "RinoBeetle",
    "SkeletonArcher", "OrcArcher", "SkeletonThief", "HumanRider", "OrcRider", "UndeadRider",
    "HumanEliteRider", "OrcEliteRider", "UndeadEliteRider", "RedVeinGolem", "HumanWarlord", "OrcKing",
    "LichKing", "IceSlime", "SandSlime", "GrassSlime", "PoisonSlime", "FireSlime", "RainbowSlime",
    "SlimeKing", "Witch", "Vampire", "Devil", "Leprechaun", "Rabbitman", "Zombie",
};
// clang-format on

}  // namespace

std::string_view CitizenKindName(CitizenKind kind) {
  const auto index = static_cast<std::int32_t>(kind);
  return index >= 0 && index < CitizenKindCount ? kindNames[static_cast<std::size_t>(index)]
                                                : std::string_view{};
}

std::optional<CitizenKind> CitizenKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kindNames.size(); ++i)
    if (kindNames[i] == name) return static_cast<CitizenKind>(i);
  return std::nullopt;
}

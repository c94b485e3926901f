-- A save slot: everything a running game keeps. Columns in declaration order.

CREATE TABLE "Kingdom" (
    "Id" integer PRIMARY KEY,
    "Name" varchar NOT NULL,
    "NCitizens" integer NOT NULL DEFAULT 1,
    "Housing" integer NOT NULL DEFAULT 0,
    "Food" integer NOT NULL DEFAULT 0,
    "Beer" integer NOT NULL DEFAULT 0,
    "Potions" integer NOT NULL DEFAULT 0,
    "Mushrooms" integer NOT NULL DEFAULT 0,
    "Wood" integer NOT NULL DEFAULT 0,
    "Stone" integer NOT NULL DEFAULT 0,
    "Iron" integer NOT NULL DEFAULT 0,
    "Gold" integer NOT NULL DEFAULT 0,
    "Deaths" integer NOT NULL DEFAULT 0,
    "Mounts" integer NOT NULL DEFAULT 0,
    "CanonBalls" integer NOT NULL DEFAULT 0,
    "KingdomDate" datetime,
    "AcumulationInterval" integer NOT NULL,
    "DefeatedEnemies" integer DEFAULT 0,
    "CitizensKilled" integer DEFAULT 0,
    "Faith" integer NOT NULL DEFAULT 0,
    "Storage" integer NOT NULL DEFAULT 0,
    "CastleLevel" integer DEFAULT 1,
    "NewGame" boolean NOT NULL DEFAULT 1,
    "Map" integer DEFAULT 1,
    "Catapult" integer NOT NULL DEFAULT 0,
    "Ballista" integer NOT NULL DEFAULT 0,
    "Trebuchet" integer NOT NULL DEFAULT 0,
    "Cannon" integer NOT NULL DEFAULT 0,
    "MagicPillar" integer NOT NULL DEFAULT 0
);

CREATE TABLE "Playercitizens" (
    "Id" integer PRIMARY KEY,
    "Name" varchar NOT NULL,
    "Level" integer NOT NULL DEFAULT 1,
    "Race" varchar NOT NULL DEFAULT 'Human',
    "Kind" varchar NOT NULL DEFAULT 'Farmer',
    "HP" integer NOT NULL DEFAULT 10,
    "Hunger" integer NOT NULL DEFAULT 100,
    "Happiness" integer NOT NULL DEFAULT 100,
    "Housebuilding" integer NOT NULL DEFAULT 0,
    "Workbuilding" integer NOT NULL DEFAULT 0,
    "Leadership" integer NOT NULL DEFAULT 0,
    "Combat" integer NOT NULL DEFAULT 0,
    "Farming" integer NOT NULL DEFAULT 0,
    "Gathering" integer NOT NULL DEFAULT 0,
    "Mining" integer NOT NULL DEFAULT 0,
    "Fishing" integer NOT NULL DEFAULT 0,
    "Trade" integer NOT NULL DEFAULT 0,
    "Craft" integer NOT NULL DEFAULT 0,
    "MaxHP" integer NOT NULL DEFAULT 10,
    "CombatAttitude" boolean NOT NULL DEFAULT 0,
    "WeaponType" integer NOT NULL DEFAULT 0,
    "Mount" integer NOT NULL DEFAULT -1,
    "Dead" boolean NOT NULL DEFAULT 0
);

CREATE TABLE "PlayerCitizenRecord" (
    "Id" integer PRIMARY KEY NOT NULL,
    "FoodObtained" integer NOT NULL DEFAULT 0,
    "WoodObtained" integer NOT NULL DEFAULT 0,
    "StoneObtained" integer NOT NULL DEFAULT 0,
    "IronObtained" integer NOT NULL DEFAULT 0,
    "GoldObtained" integer NOT NULL DEFAULT 0,
    "FaithObtained" integer NOT NULL DEFAULT 0,
    "DefeatedEnemies" integer NOT NULL DEFAULT 0,
    "Injuries" integer NOT NULL DEFAULT 0,
    "DefeatedBeasts" integer NOT NULL DEFAULT 0,
    "DefeatedHumans" integer NOT NULL DEFAULT 0,
    "DefeatedOrcs" integer NOT NULL DEFAULT 0,
    "DefeatedUndeads" integer NOT NULL DEFAULT 0,
    "DefeatedSeaDwellers" integer NOT NULL DEFAULT 0,
    "DefeatedBosses" integer NOT NULL DEFAULT 0,
    "PotionsConsumed" integer NOT NULL DEFAULT 0,
    "MushroomsConsumed" integer NOT NULL DEFAULT 0,
    "BeerConsumed" integer NOT NULL DEFAULT 0,
    "MountsUsed" integer NOT NULL DEFAULT 0,
    "TimesHealed" integer NOT NULL DEFAULT 0,
    "FarmingBadge" boolean NOT NULL DEFAULT 0,
    "FishingBadge" boolean NOT NULL DEFAULT 0,
    "LumberjackBadge" boolean NOT NULL DEFAULT 0,
    "MiningBadge" boolean NOT NULL DEFAULT 0,
    "TradingBadge" boolean NOT NULL DEFAULT 0,
    "ForgingBadge" boolean NOT NULL DEFAULT 0,
    "PotionBadge" boolean NOT NULL DEFAULT 0,
    "BeerBadge" boolean NOT NULL DEFAULT 0,
    "MushroomBadge" boolean NOT NULL DEFAULT 0,
    "HumanSlayerBadge" boolean NOT NULL DEFAULT 0,
    "OrcSlayergBadge" boolean NOT NULL DEFAULT 0,
    "UndeadSlayerBadge" boolean NOT NULL DEFAULT 0,
    "SeaDwellersSlayerBadge" boolean NOT NULL DEFAULT 0,
    "BeastSlayerBadge" boolean NOT NULL DEFAULT 0,
    "BossSlayerBadge" boolean NOT NULL DEFAULT 0,
    "VeteranBadge" boolean NOT NULL DEFAULT 0,
    "WarriorBadge" boolean NOT NULL DEFAULT 0,
    "WizardBadge" boolean NOT NULL DEFAULT 0,
    "RangerBadge" boolean NOT NULL DEFAULT 0,
    "KnightBadge" boolean NOT NULL DEFAULT 0,
    "ThiefBadge" boolean NOT NULL DEFAULT 0,
    "PaladinBadge" boolean NOT NULL DEFAULT 0,
    "MerchantBadge" boolean NOT NULL DEFAULT 0,
    "UndeadBadge" boolean NOT NULL DEFAULT 0,
    "InjuriesBadge" boolean NOT NULL DEFAULT 0,
    "HealingBadge" boolean NOT NULL DEFAULT 0,
    "TrainingBadge" boolean NOT NULL DEFAULT 0,
    "FaithBadge" boolean NOT NULL DEFAULT 0,
    "FirstBattleBadge" boolean NOT NULL DEFAULT 0,
    "GameSupportBadge" boolean NOT NULL DEFAULT 0
);

CREATE TABLE "Playerbuildings" (
    "Id" integer PRIMARY KEY,
    "Rotation" integer NOT NULL DEFAULT 0,
    "Xposition" float NOT NULL DEFAULT 0,
    "Zposition" float NOT NULL DEFAULT 0,
    "Worker1" integer NOT NULL DEFAULT 0,
    "Worker2" integer NOT NULL DEFAULT 0,
    "Worker3" integer NOT NULL DEFAULT 0,
    "Worker4" integer NOT NULL DEFAULT 0,
    "Worker5" integer NOT NULL DEFAULT 0,
    "Worker6" integer NOT NULL DEFAULT 0,
    "Worker7" integer NOT NULL DEFAULT 0,
    "Worker8" integer NOT NULL DEFAULT 0,
    "Worker9" integer NOT NULL DEFAULT 0,
    "Worker10" integer NOT NULL DEFAULT 0,
    "User1" integer NOT NULL DEFAULT 0,
    "User2" integer NOT NULL DEFAULT 0,
    "User3" integer NOT NULL DEFAULT 0,
    "User4" integer NOT NULL DEFAULT 0,
    "User5" integer NOT NULL DEFAULT 0,
    "User6" integer NOT NULL DEFAULT 0,
    "User7" integer NOT NULL DEFAULT 0,
    "User8" integer NOT NULL DEFAULT 0,
    "User9" integer NOT NULL DEFAULT 0,
    "User10" integer NOT NULL DEFAULT 0,
    "Buildingkind" integer NOT NULL DEFAULT 1,
    "UnderConstruction" boolean NOT NULL DEFAULT 0,
    "BuildTimeLeft" integer NOT NULL DEFAULT 0,
    "Level" integer NOT NULL DEFAULT 1
);

CREATE TABLE "PlayerItems" (
    "Id" integer PRIMARY KEY NOT NULL,
    "Id_Item" integer NOT NULL DEFAULT 0,
    "Id_Owner" integer NOT NULL DEFAULT 0
);

CREATE TABLE "PlayerMounts" (
    "Name" varchar PRIMARY KEY,
    "Amount" integer NOT NULL DEFAULT 0,
    "Speed" float NOT NULL,
    "Cost" integer NOT NULL DEFAULT 0
);

CREATE TABLE "PlayerOptions" (
    "Id" integer PRIMARY KEY,
    "DayNight" boolean DEFAULT 1,
    "MuteSound" boolean DEFAULT 0,
    "CameraRotationInversion" integer DEFAULT 1,
    "CameraRotationSpeed" float DEFAULT 1,
    "CameraSpeed" float DEFAULT 1,
    "CameraZoom" float DEFAULT 1,
    "Language" varchar,
    "Difficulty" varchar DEFAULT 'NORMAL'
);

CREATE TABLE "EnemyWaves" (
    "Id" integer PRIMARY KEY,
    "WaveNum" integer NOT NULL DEFAULT 0,
    "EnemyNumber" integer NOT NULL DEFAULT 1,
    "ScumNumber" integer NOT NULL DEFAULT 1,
    "NormalNumber" integer NOT NULL DEFAULT 0,
    "EliteNumber" integer NOT NULL DEFAULT 0,
    "Faction" integer NOT NULL DEFAULT 0,
    "GoldReward" integer NOT NULL DEFAULT 0,
    "StartPositions" integer NOT NULL DEFAULT 0,
    "WaveTime" datetime
);

CREATE TABLE "Objectives" (
    "Id" integer PRIMARY KEY,
    "Name" varchar NOT NULL DEFAULT '',
    "Requirement1" integer NOT NULL DEFAULT 0,
    "Requirement2" integer NOT NULL DEFAULT 0,
    "Requirement3" integer NOT NULL DEFAULT 0,
    "Requirement4" integer NOT NULL DEFAULT 0,
    "Requirement5" integer NOT NULL DEFAULT 0,
    "Requirement6" integer NOT NULL DEFAULT 0,
    "Requirement7" integer NOT NULL DEFAULT 0,
    "Requirement8" integer NOT NULL DEFAULT 0,
    "Reward1" integer NOT NULL DEFAULT 0,
    "Reward2" integer NOT NULL DEFAULT 0,
    "Reward3" integer NOT NULL DEFAULT 0,
    "ClaimedReward" boolean NOT NULL DEFAULT 0,
    "Text" varchar NOT NULL DEFAULT '',
    "Status" boolean NOT NULL DEFAULT 0
);

CREATE TABLE "SpecialOffers" (
    "Id" varchar PRIMARY KEY NOT NULL,
    "AdsAmount" integer NOT NULL DEFAULT 4
);

CREATE TABLE "CitizenCommands" (
    "Id" varchar PRIMARY KEY NOT NULL,
    "Value" integer NOT NULL DEFAULT 0
);

-- The game-data database: the fixed content of the game, read-only at run time.
-- Columns in declaration order; the rows come from the .tsv files beside this one.

CREATE TABLE "Buildings" (
    "Id" integer PRIMARY KEY NOT NULL,
    "Name" varchar NOT NULL DEFAULT 'House',
    "ConstructionTime" integer NOT NULL DEFAULT 60,
    "WoodRequired" integer NOT NULL DEFAULT 0,
    "StoneRequired" integer NOT NULL DEFAULT 0,
    "IronRequired" integer NOT NULL DEFAULT 0,
    "Users" integer NOT NULL DEFAULT 0,
    "Housing" integer NOT NULL DEFAULT 0,
    "Storage" integer NOT NULL DEFAULT 0,
    "Food" integer NOT NULL DEFAULT 0,
    "Wood" integer NOT NULL DEFAULT 0,
    "Stone" integer NOT NULL DEFAULT 0,
    "Iron" integer NOT NULL DEFAULT 0,
    "Gold" integer NOT NULL DEFAULT 0,
    "Workers" integer NOT NULL DEFAULT 0,
    "MaxBuildingKind" integer NOT NULL DEFAULT 0,
    "BuildTime" integer NOT NULL DEFAULT 0,
    "Faith" integer NOT NULL DEFAULT 0
);

CREATE TABLE "Citizens" (
    "Id" integer PRIMARY KEY,
    "Name" varchar NOT NULL DEFAULT 'Citizen',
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
    "WeaponType" integer DEFAULT 0
);

CREATE TABLE "Items" (
    "Id" integer PRIMARY KEY,
    "Rank" integer NOT NULL DEFAULT 0,
    "Kind" integer NOT NULL DEFAULT 0,
    "MainBonus" integer NOT NULL DEFAULT 0,
    "MainBonusValue" integer NOT NULL DEFAULT 0,
    "SecondaryBonus" integer NOT NULL DEFAULT 0,
    "SecondaryBonusValue" integer NOT NULL DEFAULT 0,
    "Id_Combo" integer NOT NULL DEFAULT 0,
    "Id_Image" integer NOT NULL DEFAULT 0,
    "Id_Name" integer NOT NULL DEFAULT 0,
    "Id_Description" integer NOT NULL DEFAULT 0
);

CREATE TABLE "ItemCombos" (
    "Id" integer PRIMARY KEY,
    "MainBonus2" integer NOT NULL DEFAULT 0,
    "MainBonus2Value" integer NOT NULL DEFAULT 0,
    "MainBonus3" integer NOT NULL DEFAULT 0,
    "MainBonus3Value" integer NOT NULL DEFAULT 0,
    "MainBonus4" integer NOT NULL DEFAULT 0,
    "MainBonus4Value" integer NOT NULL DEFAULT 0,
    "IdName" integer NOT NULL DEFAULT 0
);

CREATE TABLE "ItemText" (
    "Id" varchar PRIMARY KEY,
    "English" varchar NOT NULL,
    "Spanish" varchar NOT NULL,
    "Portuguese" varchar NOT NULL,
    "French" varchar NOT NULL
);

CREATE TABLE "KingdomEvents" (
    "Id" integer PRIMARY KEY,
    "Description" varchar NOT NULL,
    "Option1" varchar NOT NULL,
    "Option2" varchar NOT NULL,
    "Resolution1" varchar NOT NULL,
    "Resolution2" varchar NOT NULL,
    "Reward1" integer,
    "Reward1Amount" integer NOT NULL DEFAULT 0,
    "Reward2" integer,
    "Reward2Amount" integer NOT NULL DEFAULT 0,
    "Reward3" integer,
    "Reward3Amount" integer NOT NULL DEFAULT 0,
    "Reward4" integer,
    "Reward4Amount" integer NOT NULL DEFAULT 0,
    "Reward5" integer,
    "Reward5Amount" integer NOT NULL DEFAULT 0,
    "Reward6" integer,
    "Reward6Amount" integer NOT NULL DEFAULT 0,
    "Reward7" integer,
    "Reward7Amount" integer NOT NULL DEFAULT 0,
    "Reward8" integer,
    "Reward8Amount" integer NOT NULL DEFAULT 0,
    "EventAds" boolean DEFAULT 0
);

CREATE TABLE "Language" (
    "Id" varchar PRIMARY KEY,
    "English" varchar NOT NULL,
    "Spanish" varchar NOT NULL,
    "Portuguese" varchar NOT NULL,
    "French" varchar NOT NULL,
    "Italian" varchar NOT NULL
);

CREATE TABLE "Requirements" (
    "Id" integer PRIMARY KEY,
    "Text" varchar NOT NULL DEFAULT ''
);

CREATE TABLE "Rewards" (
    "Id" integer PRIMARY KEY,
    "Element" varchar NOT NULL DEFAULT '',
    "Amount" integer NOT NULL DEFAULT 0
);

CREATE TABLE "Skills" (
    "Id" integer PRIMARY KEY,
    "Name" varchar NOT NULL,
    "Pasive" boolean NOT NULL,
    "Cooldown" float,
    "LevelUnlock" integer NOT NULL
);

CREATE TABLE "Spells" (
    "Id" integer PRIMARY KEY NOT NULL,
    "Name" varchar NOT NULL,
    "Type" integer NOT NULL DEFAULT 0,
    "Cost" integer NOT NULL DEFAULT 0,
    "Radius" integer NOT NULL DEFAULT 0,
    "Strenght" integer NOT NULL DEFAULT 0,
    "Duration" float NOT NULL DEFAULT 0,
    "DelayToEffect" float NOT NULL DEFAULT 0,
    "ExtendedEffect" boolean NOT NULL DEFAULT 0,
    "SingleTarget" boolean NOT NULL DEFAULT 0
);

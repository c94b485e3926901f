-- The rows a fresh save slot starts with: the state of a new game, the same one the new-game reset
-- writes back (default kingdom, the King and one farmer, the two reserved building rows, every mount kind,
-- objectives 1 to 20, the first wave, default options, offer counters and standing commands).
-- Objectives 21 to 75 are not here: the slot upgrade seeds them the first time the slot is opened.

INSERT INTO Kingdom (Id, Name, NCitizens, Housing, Food, Beer, Potions, Mushrooms, Wood, Stone, Iron, Gold, Deaths,
    Mounts, CanonBalls, KingdomDate, AcumulationInterval, DefeatedEnemies, CitizensKilled, Faith, Storage, CastleLevel,
    NewGame, Map, Catapult, Ballista, Trebuchet, Cannon, MagicPillar)
VALUES (1, 'DEFAULT', 2, 20, 200, 0, 0, 0, 100, 100, 50, 75, 0,
    0, 0, '0001-01-01 00:00:00', 60, 0, 0, 0, 350, 1,
    1, 1, 0, 0, 0, 0, 0);

-- The King and the first farmer, with their lifetime records.
INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, Hunger, Happiness, Housebuilding, Workbuilding, Leadership,
    Combat, Farming, Gathering, Mining, Fishing, Trade, Craft, MaxHP, CombatAttitude, WeaponType, Mount, Dead)
VALUES (1, 'King', 26, 'Human', 'King', 100, 100, 100, 0, 0, 50, 50, 0, 0, 0, 0, 10, 0, 100, 0, 1, 0, 0),
       (2, 'Sancho', 1, 'Human', 'Farmer', 10, 100, 100, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0);

-- Every counter 0 and every badge false (the column defaults).
INSERT INTO PlayerCitizenRecord (Id) VALUES (1), (2);

-- The two reserved rows that are never turned into buildings and survive every new game.
INSERT INTO Playerbuildings (Id, Rotation, Xposition, Zposition, Worker1, Worker2, Worker3, Worker4, Worker5, Worker6,
    Worker7, Worker8, Worker9, Worker10, User1, User2, User3, User4, User5, User6, User7, User8, User9, User10,
    Buildingkind, UnderConstruction, BuildTimeLeft, Level)
VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
       (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1);

-- The stable: every mount kind in its stored order, none owned.
INSERT INTO PlayerMounts (Name, Amount, Speed, Cost) VALUES
    ('Horse', 0, 7, 50),
    ('BlackHorse', 0, 7.5, 100),
    ('ArmoredHorse', 0, 6, 200),
    ('Stag', 0, 8, 400),
    ('Boar', 0, 5, 1000),
    ('Chobobo', 0, 10, 5000),
    ('Squid', 0, 8, 250),
    ('Spider', 0, 7, 300),
    ('Elephant', 0, 5, 500),
    ('Griffin', 0, 9, 750),
    ('Dragon', 0, 12, 1000),
    ('BoneDragon', 0, 8, 1000),
    ('MountainGoat', 0, 7, 50),
    ('Lizard', 0, 7, 250),
    ('Slime', 0, 6, 200),
    ('BlackDragon', 0, 12, 2000),
    ('SkeletonHorse', 0, 6, 100),
    ('Wasp', 0, 8, 300),
    ('Crab', 0, 5, 250),
    ('Bull', 0, 6, 150);

INSERT INTO PlayerOptions (Id, DayNight, MuteSound, CameraRotationInversion, CameraRotationSpeed, CameraSpeed,
    CameraZoom, Language, Difficulty)
VALUES (1, 1, 0, 1, 1.0, 1.0, 30.0, '', 'NORMAL');

INSERT INTO EnemyWaves (Id, WaveNum, EnemyNumber, ScumNumber, NormalNumber, EliteNumber, Faction, GoldReward,
    StartPositions, WaveTime)
VALUES (0, 0, 0, 0, 0, 0, 1, 10, 0, '0001-01-01 00:00:00');

-- Objectives 1 to 14 are buildings, 15 to 20 population; the text key is OBJ_DES_ and the number.
INSERT INTO Objectives (Id, Name, Requirement1, Requirement2, Requirement3, Requirement4, Requirement5, Requirement6,
    Requirement7, Requirement8, Reward1, Reward2, Reward3, ClaimedReward, Text, Status) VALUES
    (1, 'House', 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 'OBJ_DES_1', 0),
    (2, 'Farm', 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 0, 'OBJ_DES_2', 0),
    (3, 'Mill', 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 'OBJ_DES_3', 0),
    (4, 'Sawmill', 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 0, 'OBJ_DES_4', 0),
    (5, 'Mine', 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 0, 'OBJ_DES_5', 0),
    (6, 'Dock', 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 0, 'OBJ_DES_6', 0),
    (7, 'Market', 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 4, 0, 'OBJ_DES_7', 0),
    (8, 'Forge', 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 7, 0, 'OBJ_DES_8', 0),
    (9, 'Inn', 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 8, 0, 'OBJ_DES_9', 0),
    (10, 'Prision', 0, 0, 0, 0, 0, 0, 0, 0, 4, 7, 8, 0, 'OBJ_DES_10', 0),
    (11, 'Stable', 0, 0, 0, 0, 0, 0, 0, 0, 4, 7, 9, 0, 'OBJ_DES_11', 0),
    (12, 'Tournament', 0, 0, 0, 0, 0, 0, 0, 0, 7, 9, 13, 0, 'OBJ_DES_12', 0),
    (13, 'AirShipField', 0, 0, 0, 0, 0, 0, 0, 0, 9, 13, 14, 0, 'OBJ_DES_13', 0),
    (14, 'WizardTower', 0, 0, 0, 0, 0, 0, 0, 0, 9, 13, 14, 0, 'OBJ_DES_14', 0),
    (15, 'PopulationFirstRank', 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 0, 'OBJ_DES_15', 0),
    (16, 'PopulationSecondRank', 0, 0, 0, 0, 0, 0, 0, 0, 4, 7, 13, 0, 'OBJ_DES_16', 0),
    (17, 'PopulationThirdRank', 0, 0, 0, 0, 0, 0, 0, 0, 13, 14, 19, 0, 'OBJ_DES_17', 0),
    (18, 'Soldiers', 0, 0, 0, 0, 0, 0, 0, 0, 4, 8, 13, 0, 'OBJ_DES_18', 0),
    (19, 'SoldiersSecondRank', 0, 0, 0, 0, 0, 0, 0, 0, 13, 14, 19, 0, 'OBJ_DES_19', 0),
    (20, 'Multirace', 0, 0, 0, 0, 0, 0, 0, 0, 14, 19, 20, 0, 'OBJ_DES_20', 0);

-- In SpecialOffersEnum order: the offers list is indexed by it.
INSERT INTO SpecialOffers (Id, AdsAmount) VALUES
    ('SlimeOffer', 4), ('MatsOffer', 3), ('LitchOffer', 10), ('PotionsOffer', 4), ('MushroomsOffer', 4);

-- In AllCitizenCommands order; 1000 switches a level command off.
INSERT INTO CitizenCommands (Id, Value) VALUES
    ('OffensiveAttitudeIfLevelX', 1000), ('FocusOnTrainingIfLevelX', 1000), ('UseMountsAtCombatBeggining', 1000),
    ('FightBossIfLevelX', 1000), ('FleeFromCombatIfHPLowerThan', 0);

// The running battle of one level. It owns every object of the battle and needs no window, sound or widget.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ModelHead_LevelArmy.h"
#include "engine/ModelHead_LevelBuilding.h"
#include "engine/ModelHead_LevelDecor.h"
#include "engine/ModelHead_LevelNode.h"
#include "engine/ModelHead_LevelPlayer.h"
#include "engine/ObjectList.h"
#include "framework/model/ModelBody.h"
#include "model/ModelHead_Level.h"
#include "platform/core/Delegate.h"
#include "platform/core/Files.h"

namespace Kelvane {
class Atlas;
class Texture;
}  // namespace Kelvane

namespace Kelvane::Zelt {

/// One instance serves every battle: a load fills it, an unload empties it. The operations are split by topic over
/// the ModelBody_Level_*.cpp files.
class ModelBody_Level final : public Vesk::ModelBody<ModelBody_Level, Vesk::ModelHead_Level> {
 public:
  using AIMode = Vesk::ModelHead_Level::AIMode;
  using Building = ModelHead_LevelBuilding;
  using Unit = ModelHead_LevelUnit;

  template <typename T>
  using ByKind = std::array<T, static_cast<size_t>(Building::Type::Count)>;
  using ByKindAndLevel = ByKind<std::array<float, kBuildingLevels>>;

  /// A permanent multiplier of one of the six statistics, such as "UnitArmor".
  struct BasicSkillSlot {
    std::string name;
    float value = 1;
  };

  /// A timed multiplier: "<Statistic>Gain" strengthens the human's side, "<Statistic>Loss" weakens all others.
  struct ExtraSkillSlot {
    std::string name;
    float value = 0;
    float duration = 0;
    float timer = 0;  ///< Seconds left; the skill runs while this is above 0.
    int counter = 0;  ///< Casts in this battle.
  };

  /// A timed spell that strikes a wandering point.
  struct MagicSkillSlot {
    std::string name;
    float value = 0;
    float duration = 0;
    float timer = 0;
    float impactTimer = 0;  ///< Seconds toward the next strike.
    int counter = 0;
    Vec3 start{0, 0, 0};                 ///< Where a Ball strikes.
    Vec3 end{0, 0, 0};                   ///< Where a Wave or an Aura strikes.
    uint32_t identity = DrawIdentity();  ///< Selects the path of its point.

    static uint32_t DrawIdentity();
  };

  /// A level whose routes pass either bound is refused: their number can grow exponentially with the roads.
  static constexpr size_t kMaxRoutes = 200'000;
  static constexpr size_t kMaxRouteNodes = 5'000'000;
  /// The kinds of step that the route set-up takes. They differ in cost by more than ten times, so each is weighed by
  /// what it takes on a desktop machine.
  enum class SearchStep {
    NodeReset,     ///< Clearing one node's search state.
    EdgeLook,      ///< Following one edge in the search for neighbouring buildings.
    FrontierLook,  ///< Weighing one node of the shortest-path frontier.
    EdgeRelax,     ///< Relaxing one edge of the shortest-path search.
    NeighborLook,  ///< Trying one neighbouring building while the routes are enumerated.
    Route,         ///< Making one route: its lists and its place in the table.
    RouteNode,     ///< Copying one node into a route.
    TowerCheck,    ///< Measuring one segment of a route against one tower's range.
    RouteSlot,     ///< Making one entry of a building's route table.
    Count
  };
  /// A level whose route set-up would take longer, by the weights of its steps, is refused. On a dense map the
  /// searches are long while the routes stay few; past many towers each node of a route is measured many times.
  static constexpr int64_t kMaxRouteSearchMilliseconds = 1000;
  /// A level whose route tables, neighbours and roads would take more memory is refused before they are made.
  static constexpr size_t kMaxRouteBytes = 200'000'000;
  /// A longer level file is refused unread: its tree takes tens of times its size, and its nodes hundreds.
  static constexpr size_t kMaxLevelFileBytes = Files::kDataFile.maxBytes;
  /// A level is refused when a building starts with more units. However large, a garrison drains to the top level's
  /// population within the battle, and an army of it leaves five units at a time, but every unit of it and of those
  /// that join it must still count: a float holds each whole number only up to 2^24.
  static constexpr int kMaxGarrison = 1'000'000;
  /// The field draws buildings and the armies on their roads on two layers, 1 over 0: a node on any other would be
  /// fought unseen.
  static constexpr int kNodeLayers = 2;
  static constexpr float kLeastPopulationToAttack = 2;
  /// The map lies this much above the middle, to leave room for the skill bars.
  static constexpr float kFieldLift = 48;

  ModelBody_Level();

  // ---- Loading

  /// A missing or broken level still loads and raises the load event, but is empty and never runs.
  bool IsRefused() const { return !_refusal.empty(); }
  /// The file, the place in it and what is wrong there.
  const std::string& RefusalReason() const { return _refusal; }

  /// Where a point of the level file lies on the battlefield, mirrored as the level's record says.
  Vec2 PlaceOnField(Vec2 point) const;

  void LoadTextures(std::string_view postfix);
  void InitColors();
  void InitSprites(std::string_view postfix);
  void InitBuildingsParams();

  // ---- Running

  /// One engine step with the frame's scaled and unscaled time. Does nothing while paused or after the outcome.
  void Update(float dt, float udt);
  /// The first half of a tick: the objects' slow state.
  void SyncUpdate();
  /// The second half of a tick: skills, sums, the computer players and the outcome.
  void StatUpdate();

  void EndWithVictory();
  void EndWithDraw();
  void EndWithDefeat();
  bool HasOutcome() const { return IsVictory || IsDraw || IsDefeat; }

  std::string StringLevelTime() const;
  std::string StringStats() const;

  /// Rebuilds listOfSortedObjects.
  void CountingSort();
  /// Sorts ascending, negative numbers first.
  static void RadixSort(std::span<int32_t> a);

  // ---- Sides and skills

  ModelHead_LevelPlayer& Player(int id) const { return *_players[static_cast<size_t>(id)]; }
  ModelHead_LevelPlayer& humanPlayer() const { return Player(humanID); }
  bool IsHuman(int id) const { return id == humanID; }
  /// A side's part of the capability that the four factions hold; none while they hold nothing.
  std::optional<float> CapabilityShare(int id) const;

  /// Both leave the neutral owner and player 1 as they are.
  void ToWakeAll();
  void ToSleepAll();
  /// Replaces the human's basic skills by six that add this many percent.
  void SetPlayerSkillPercentUp(int percent);
  /// Appends six such skills to those of the other sides.
  void SetEnemy0SkillPercentUp(int percent);

  // ---- Selection and orders

  /// The nearest building strictly within 100 units, or none.
  Building* FindNearestBuilding(Vec2 point) const;
  void AddSelectedBuilding(Building& building);
  void RemoveSelectedBuilding(Building& building);
  void ClearSelectedBuildings();

  /// Sends half of the home's population over the open route with the fewest casualties. False when no army left.
  bool Attack(Building& home, const Building& target);
  bool Attack(const LevelRoute& route, float survivalRate);

  // ---- Routes, all found at load

  void OptimizePathFind();
  void FindNeighbors(Building& building);
  void NextNeighbor(ModelHead_LevelNode& current, Building& origin);
  /// The shortest road path; with `neighboring`, one that passes no other building.
  std::optional<LevelRoute> GetPath(const Building& start, const Building& end, bool neighboring);
  std::optional<LevelRoute> GetPath(ModelHead_LevelNode& start, ModelHead_LevelNode& end, bool neighboring);
  /// Every route that neither returns to a building nor passes one that it could have skipped.
  std::vector<LevelRoute> GetPaths(Building& start, const Building& end);

  // ---- Objects. Each callback is raised before its list changes; what is removed lives until the step ends.

  void AddArmy(std::unique_ptr<ModelHead_LevelArmy> army);
  void RemoveArmy(ModelHead_LevelArmy& army);
  void AddUnit(std::unique_ptr<Unit> unit);
  void RemoveUnit(Unit& unit, Unit::CauseDeath causeDeath);
  void AddDecor(std::unique_ptr<ModelHead_LevelDecor> decor);
  void RemoveDecor(ModelHead_LevelDecor& decor);

  /// Kills the nearest unit within the radius that is not this player's, and returns it; none on a miss.
  Unit* KillNearestUnit(Vec2 position, int playerId, float radius);
  /// The same as a tower's shot, which its victim's side holds against the tower.
  Unit* KillNearestUnit(Building& building, float radius);

  // ---- Statistics. Each callback is raised before its counters change.

  void UpdateStatsUnits_Capture(Unit& unit, ModelHead_LevelArmy::Type buildingArmyType, int armyPlayerID, int count);
  void UpdateStatsUnits_Defense(Unit& unit, ModelHead_LevelArmy::Type buildingArmyType, int buildingPlayerID,
                                int count);
  void UpdateStatsUnits_Crusade(Unit& unit, int armyPlayerID, int buildingPlayerID, int count);
  void UpdateStatsDoneUpgrades(int playerID, Building& building);
  void UpdateStatsLostBuildings(int playerID, Building& building);
  void UpdateStatsCapturedBuildings(int playerID, Building& building);

  // ---- Callbacks. They outlast a battle. An int is a player's ID.

  Multicast<Unit&> onAddUnit;
  Multicast<Unit&, Unit::CauseDeath> onRemoveUnit;
  Multicast<ModelHead_LevelDecor&> onAddDecor, onRemoveDecor;
  Multicast<> onStart;  ///< On the first tick.
  Multicast<> onPause;
  Multicast<> onVictory, onDraw, onDefeat;  ///< Before the outcome's flag is set.
  Multicast<int, Unit&> onLossUnit, onKillUnit;
  Multicast<int, Building&> onLossBuilding, onGrabBuilding, onUpgradeBuilding;
  Multicast<int, Building&> onAssaultBuilding;  ///< Any army's launch, with its target.

  // ---- Constants of the rules

  static constexpr int maxPlayers = kPlayerSlots;
  static constexpr int minimumBuildingLevel = 1;
  static constexpr int maximumBuildingLevel = kBuildingLevels;
  static constexpr std::array<std::string_view, 12> ExtraSkillShortNames = {"[1]UA+", "[2]UP+", "[3]US+", "[4]BA+",
                                                                            "[5]BP+", "[6]BS+", "[7]UA-", "[8]UP-",
                                                                            "[9]US-", "[0]BA-", "[-]BP-", "[=]BS-"};

  float deltaFrameTime = 0.5f;  ///< The length of a tick.
  float BaseSpeedArmy = 60;
  int unitsInFormation = 5;
  float timeSpawn = 0.667f;  ///< Seconds between two squads of an army.
  float timeOut = 900;       ///< Past this level time the battle is a draw.
  float extraSkillChargeTime = 180;
  float magicSkillChargeTime = 360;
  int overlordLevel = 1;

  ByKind<ModelHead_LevelArmy::Type> armyTypes{};
  ByKind<float> ratingForAttack{}, ratingForProtect{}, ratingForSupport{}, ratingForUpgrade{}, ratingForCapture{};
  ByKindAndLevel costEffect{}, radiusEffect{}, InitialPopulation{}, costUpgrade{};
  ByKindAndLevel armyArmor{}, armyPower{}, armySpeed{}, buildingArmor{}, buildingPower{}, buildingSpeed{};

  // ---- Set by the battle scene

  int humanID = 1;  ///< With 0 nobody is human and the battle never ends.
  int speed = 3;    ///< Engine steps for each rendered frame.
  int starsUsed = 0;
  bool IsPause = false;
  AIMode aiMode = AIMode::Expert;
  std::vector<BasicSkillSlot> playerBasicSkillSlots;
  std::vector<BasicSkillSlot> enemy0BasicSkillSlots;  ///< Of every side but the human's.
  std::vector<ExtraSkillSlot> playerExtraSkillSlots;
  std::vector<MagicSkillSlot> playerMagicSkillSlots;

  // ---- The state of the battle

  std::string Postfix;
  bool IsVictory = false, IsDraw = false, IsDefeat = false;
  float Time = 0;
  float LevelUnscaledTimer = 0;
  float FrameTimer = 0;  ///< Seconds until the next tick.
  int FrameCounter = 0;  ///< Ticks so far.
  float deltaTime = 0, unscaledDeltaTime = 0;

  int activePlayers = 0;
  int hardestID = 0, weakestID = 0;
  int maxArmiesAttack = 3;
  float currentCapability = 0, currentPopulation = 0;         ///< Of all living sides, the neutral one included.
  float panFactor = 0, volumeFactor = 0, distanceFactor = 0;  ///< Where the units are, and how many, for the sound.

  std::vector<std::unique_ptr<ModelHead_LevelPlayer>> _players;  ///< By ID.
  std::vector<std::unique_ptr<ModelHead_LevelNode>> _nodes;      ///< By ID.
  std::vector<Building*> _buildings;                             ///< By ID; each is owned by its node.
  std::vector<Building*> _selectedBuildings;
  ObjectList<ModelHead_LevelDecor> _decors;
  ObjectList<ModelHead_LevelArmy> _armies;
  ObjectList<Unit> _units;
  /// Buildings, decors and units in drawing order, valid until the next step ends or the level unloads.
  std::vector<ModelHead_LevelObject*> listOfSortedObjects;

  // ---- Art. Any of it may be absent.

  /// By player ID. Every load chooses the first five.
  std::array<Color32, 9> Color32Values = {{{164, 164, 164, 255},
                                           {229, 45, 45, 255},
                                           {255, 112, 0, 255},
                                           {255, 176, 0, 255},
                                           {169, 219, 50, 255},
                                           {60, 194, 185, 255},
                                           {69, 155, 228, 255},
                                           {224, 75, 143, 255},
                                           {155, 112, 212, 255}}};
  std::shared_ptr<Texture> texFieldRGB, texFieldAAA, texColor, texFluid;
  const Sprite* spriteGround = nullptr;
  const Sprite* spriteGroundMask = nullptr;
  SpriteSet spritesetBuildingFightersTower, spritesetBuildingBerserksBarracks, spritesetBuildingFightersFortress;
  SpriteSet spritesetBuildingFightersBunker, spritesetBuildingRunnersBarracks, spritesetBuildingFightersBarracks;
  SpriteSet spritesetBuildingAncientGenerator, spritesetBuildingSandGenerator, spritesetBuildingFireGenerator;
  SpriteSet spritesetBuildingNorthernGenerator, spritesetBuildingSwampGenerator;
  SpriteSet spritesetGeneratorHead, spritesetOverlordHead, spritesetOverlordBody, spritesetDecors;
  SpriteSet spritesetUnitRunner, spritesetUnitFighter, spritesetUnitBerserk;
  SpriteSet spritesetUnitRunnerLeader, spritesetUnitFighterLeader, spritesetUnitBerserkLeader;

 protected:
  void Parse(const Json& json) override;
  void OnMalformed(const std::string& reason) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  void SetUpArt();
  void CreatePlayers();
  void SetUpRoads();
  /// Refuses a level that doesn't start with a building of the player's and one of another side's.
  void CheckSides() const;
  void MeasureEdges(ModelHead_LevelNode& node) const;
  void Refuse(std::string reason);
  void DropArt();
  void DropBattlefield();
  std::string LevelFileName() const;
  ModelHead_LevelNode& NodeOf(const Building& building) const;
  void ResetSearch();
  /// Counts steps of the route set-up against its bound, and refuses the level once they pass it.
  void SpendSearch(SearchStep kind, size_t count);
  /// Counts memory that the route set-up is about to take against its bound, and refuses the level before it passes.
  void SpendRouteBytes(size_t bytes);
  size_t MaxTextBytes() const override { return kMaxLevelFileBytes; }

  void RunTicks();
  void UpdateObjects();
  void StrikeWithMagic(MagicSkillSlot& slot);
  void CountDownSkills();
  void ApplySkills(ModelHead_LevelPlayer& player) const;
  void SumUpBuildings();
  void SumUpArmies();
  void RankPlayers();
  void TestOutcome();

  Unit* FindNearestEnemy(Vec2 position, int playerId, float radius) const;
  void ThrowBody(const Unit& victim, Vec2 from, float radius, Color32 color);
  void Kill(Unit& victim, int killerID);

  std::string _refusal;
  // Bounded only while the routes are set up.
  uint64_t _searchPicosecondsLeft = std::numeric_limits<uint64_t>::max();
  size_t _routeBytesLeft = std::numeric_limits<size_t>::max();
  std::vector<std::string> _nodeFiles;  ///< The file that each node came from, for a refusal.
  std::shared_ptr<Atlas> _objectAtlas, _decorAtlas;
  int _playerSkillPercentUp = 0;
  int _enemy0SkillPercentUp = 0;
};

}  // namespace Kelvane::Zelt

/*
 * Opens shipped levels over the running engine and checks what the field draws, emits and plays
 * for them. A test opens a level, changes the shared level body or a slot in it, runs frames so
 * that the scene's components pick the change up, and then reads renderers, particle systems and
 * audio sources. The level body outlives a scene, so Open destroys the old scene before it starts
 * another level. Tests that depend on the player's faction load it before Open, because the
 * battle's slots are filled from it.
 */
#include "app/views/BattlefieldView.h"
#include "battle-sim/Simulation.h"
#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Player.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/graphics/Graphics.h"
#include "scene/field/FieldEffects.h"
#include "scene/field/PanelController_AudioPlayer.h"
#include "scene/field/PanelController_LevelGP.h"
#include "tests/support/Pixels.h"
#include "tests/support/Support.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using namespace Testing;
using testing::ElementsAre;

/// The real view of the field over the real engine, which only the test steps.
class Field : public testing::Test {
 protected:
  // Seeds the shared generator, so that values drawn from it repeat from run to run.
  Field() { Random::Seed(1); }

  // Without a region the level keeps the one it ships with. An empty string is a region too and
  // replaces it, which the soot test relies on.
  void Open(std::string_view name = "101_0", const std::optional<std::string>& region = {}) {
    World::DestroyScene();
    const auto record = Simulation::FindShippedLevel(name);
    // Has to be set before the level starts from the record.
    record->region = region.value_or(record->region);
    // The first three characters choose the textures, so "101_0" and "101_1" both load those of
    // "101".
    Simulation::StartShippedLevel(record).LoadTextures(name.substr(0, 3));
    Build();
  }

  void Build() {
    // The root stays inactive until the whole field hangs beneath it, so that no component runs
    // over a half-built scene.
    scene = Object::Create("Scene", false);
    BuildBattlefield(*scene);
    scene->SetActive(true);
    RunFrames();
  }

  void LoadFaction() {
    // The instances are asked for only so that the handlers exist; the frames below give them time
    // to load the faction.
    ModelHandler_Application::Instance();
    ModelHandler_Player::Instance();
    ModelHandler_Game::Instance();
    ModelHandler_Faction::Instance();
    Resources::SetRepeatable(true);
    RunFrames(30);
    ASSERT_TRUE(Vesk::ModelBody_Faction::Body().IsLoaded());
  }

  // Takes the first match below the scene and dereferences it, so the type has to be there.
  template <class T>
  T& The() {
    return *scene->GetInChildren<T>();
  }

  // Puts a slot straight into the level's list, past any price or energy. Start and end coincide,
  // so the skill stays at one point, and a test ends it by setting the timer to 0.
  auto& Cast(std::string name, Vec2 at) {
    return level.playerMagicSkillSlots.emplace_back(
        Zelt::ModelBody_Level::MagicSkillSlot{.name = std::move(name), .timer = 5, .start = {at, 0}, .end = {at, 0}});
  }

  Zelt::ModelBody_Level& level = Zelt::ModelBody_Level::Body();
  Handle<Object> scene;
};

MeshRenderer& RendererOf(const ItemLayer* layer) { return *layer->Owner().Get<MeshRenderer>(); }

TEST_F(Field, TheRegionChoosesTheWeatherAndTheFluidsTint) {
  // "lava" differs from "Lava" only in its case, yet gets no weather and a transparent tint:
  // region names are matched exactly.
  const std::tuple<std::string, std::string, Color32> kCases[] = {
      {"Corals", "Rain", {189, 255, 254}}, {"Swamp", "Rain", {219, 184, 107}}, {"North", "Snow", kWhite},
      {"Lava", "Firestorm", {217, 23, 0}}, {"lava", "", {0, 0, 0, 0}},         {"Ruin", "Sandstorm", kWhite}};
  for (const auto& [region, expected, tint] : kCases) {
    Open("101_0", region);
    // The names are joined, so two weathers blowing at once would give a string that fits no case.
    std::string blowing;
    for (const auto* weather : scene->GetAllInChildren<ItemVfx_Weather>()) {
      if (!weather->Owner().GetInChildren<ParticleSystem>()->Particles().empty()) blowing += weather->Owner().name;
    }
    EXPECT_EQ(blowing, expected);
    EXPECT_EQ(Color32::From(RendererOf(&The<ItemLayer_Field0>()).material.GetColor("_Tint")), tint) << region;
  }

  // The sandstorm of the last case is still open here. The fluid's distortion, turned into degrees
  // by atan2, has to agree with the wind to a hundredth, while the wind itself may lie anywhere
  // from -60 to -30.
  const Vec4 flow = RendererOf(&The<ItemLayer_Field0>()).material.GetVector("_Distortion");
  const float wind = The<ItemVfx_Sandstorm>().Owner().LocalAngle();
  EXPECT_NEAR(wind, -45, 15);
  EXPECT_NEAR(std::atan2(flow.y, flow.x) * kRadiansToDegrees, wind, 0.01);
}

TEST_F(Field, AWeathersStrengthSetsItsRatesAndZeroStopsIt) {
  Open();
  auto& snow = The<ItemVfx_Snow>();
  // With the flashes gone, the calls to SetRate below also show that the snow copes without them.
  snow.vfxFlashes->Owner().Destroy();
  RunFrames();
  snow.SetRate(0.5f);
  EXPECT_EQ(snow.vfxFlakes->rate, 300);
  EXPECT_EQ(snow.vfxFlakes->velocityOverLifetime, Vec2(-50, -75));
  // Strength is clamped, so 1.7 reads back as 1.
  snow.SetRate(1.7f);
  EXPECT_EQ(snow.Rate(), 1);
  EXPECT_TRUE(snow.vfxFlakes->IsPlaying());
  snow.SetRate(0);
  EXPECT_FALSE(snow.vfxFlakes->IsPlaying());
  // The rate keeps a floor of 100 at strength 0, where 0.5 gave 300. Whether snow falls is
  // therefore told by IsPlaying and not by the rate.
  EXPECT_EQ(snow.vfxFlakes->rate, 100);
}

TEST_F(Field, TheFactionsSkillsBecomeTheBattlesSlots) {
  LoadFaction();
  auto& faction = Vesk::ModelBody_Faction::Body();
  // An unnamed skill gets no slot instead of an empty one. Two slots remain, and the third skill
  // moves up to index 1.
  faction.activeMagicSkill2Name.SetValue("");
  Open("120_0");

  const auto& head = *Zelt::ModelBody_Level::Head();
  ASSERT_EQ(level.playerBasicSkillSlots.size(), 6U);
  // A slot's value is the skill's own value plus the base that the level's head sets for that
  // side; for the enemy's slot below the first part is 1.
  EXPECT_EQ(level.playerBasicSkillSlots[0].value,
            faction.BasicSkills()[0]->CurrValue() + head.GetPlayerSkillBaseValue());
  EXPECT_EQ(level.enemy0BasicSkillSlots[5].value, 1 + head.GetEnemy0SkillBaseValue());
  EXPECT_EQ(level.playerExtraSkillSlots.size(), 3U);
  ASSERT_EQ(level.playerMagicSkillSlots.size(), 2U);
  EXPECT_EQ(level.playerMagicSkillSlots[1].name, faction.activeMagicSkill3Name.Value());
  EXPECT_EQ(level.playerMagicSkillSlots[1].duration, 30);
}

TEST_F(Field, EachOfTheFifteenSkillsSwitchesItsOwnEffectAndOnlyBeamsLeaveSoot) {
  Open();
  auto& soot = *The<PanelController_ColorationFX>().vfxMagicSoot;
  // The enumerators' names serve both as the slots' names and as the names of the effects'
  // objects, so renaming one means renaming the other.
  for (int index = 0; index < static_cast<int>(Vesk::ModelHead_Faction::Enum_MagicSkills::Count); ++index) {
    const std::string name(EnumName(static_cast<Vesk::ModelHead_Faction::Enum_MagicSkills>(index)));
    soot.Clear();
    auto& slot = Cast(name, {10, 20});
    RunFrames();
    std::vector<std::string> running;
    for (const auto* effect : scene->GetAllInChildren<Vfx_Magic>()) {
      // An effect has children just while it runs.
      if (!effect->Owner().Children().empty()) running.push_back(effect->Owner().name);
    }
    EXPECT_THAT(running, ElementsAre(name));
    EXPECT_EQ(soot.Particles().size(), name.ends_with("Ball") ? 0U : 1U) << name;
    // Ends this skill, so that the next pass finds a single effect running.
    slot.timer = 0;
  }
}

TEST_F(Field, ABeamFollowsItsSlotWithItsSoundUntilTheTimerEnds) {
  Open();
  auto& slot = Cast("FireWave", {-240, 120});
  Vfx_MagicBeam& beam = *The<PanelController_LevelGP>().FireBeam;
  const AudioSource& sound = *beam.Owner().Get<AudioSource>();
  RunFrames();
  // The beam drops from 300 above the slot's point: 120 + 300 = 420. The same length divided by
  // textureLengthScale gives the texture's repeat below.
  EXPECT_THAT(beam.line->positions, ElementsAre(Vec2(-240, 420), Vec2(-240, 120)));
  EXPECT_EQ(beam.line->endWidth, 2 * beam.lineWidth);
  EXPECT_EQ(beam.line->material.mainTextureScale.x, 300 / beam.textureLengthScale);
  EXPECT_EQ(beam.beamEnd->WorldPosition(), Vec3(-240, 120, 0));
  RunFrames();
  EXPECT_TRUE(sound.IsPlaying());
  // The pan follows the slot's x, so a beam at -240 is heard half to the left.
  EXPECT_EQ(sound.pan, -0.5f);

  slot.timer = 0;
  RunFrames();
  EXPECT_FALSE(sound.IsPlaying());
  // The line itself is gone after the end, so beam.line has to be tested before use.
  EXPECT_EQ(beam.line, nullptr);
}

TEST_F(Field, TheLayersShowTheirOwnObjectsAndSurviveTheLevelsUnloading) {
  Open("101_1");
  const auto& panel = The<PanelController_LevelGP>();
  // Each building is one quad of four vertices.
  EXPECT_EQ(RendererOf(panel.itemLayerActorBody0).mesh.vertices.size(), 4 * level._buildings.size());
  EXPECT_THAT(RendererOf(panel.itemLayerActorBody1).mesh.vertices, testing::IsEmpty());
  // On this mirrored level the ground is flipped by its material, while the actors' layer keeps a
  // scale of 1.
  EXPECT_EQ(RendererOf(panel.itemLayerField1).material.GetFloat("_ScaleX"), -1);
  EXPECT_EQ(RendererOf(panel.itemLayerActorBody0).material.GetFloat("_ScaleX"), 1);

  // The buildings go with the level, so their mesh has to empty itself on the next frame. The
  // ground's quad stays, with its second vertex still at half the field's width.
  level.Unload();
  Resources::UnloadUnused();
  RunFrames();
  EXPECT_THAT(RendererOf(panel.itemLayerActorBody0).mesh.vertices, testing::IsEmpty());
  EXPECT_NEAR(RendererOf(panel.itemLayerField0).mesh.vertices.at(1).x, kFieldSize.x / 2, 0.1);
}

TEST_F(Field, SootStaysWhereItFellOnAMirroredLevel) {
  const auto display = OffscreenDisplay::Open(320, 180);
  Open("101_1", "");
  // A point just below a building. Its reflection across x = 0 serves as the control.
  const Vec2 spot = level._buildings.front()->position + Vec2(0, -60);
  const auto lightAt = [&](Vec2 point) {
    const glm::ivec2 pixel = The<Camera>().WorldToScreen(point);
    return display->Capture().At(pixel.x, pixel.y).g;
  };
  const int before = lightAt(spot);
  const int across = lightAt(spot * Vec2(-1, 1));

  The<PanelController_ColorationFX>().vfxMagicSoot->Emit({.position = spot}, 20);
  Graphics::DrawFrame();
  RunSeconds(1);
  // The soot has to darken its own spot by more than a fifth and leave the reflected one exactly
  // as it was. Drawn with the ground's flip, it would land on the wrong side.
  EXPECT_LT(lightAt(spot), 0.8 * before);
  EXPECT_EQ(lightAt(spot * Vec2(-1, 1)), across);
}

// The level is stepped by hand until its first unit exists, and the events are then raised
// directly on that unit.
TEST_F(Field, BloodFliesInTheOwnersColourFromArrivalsAndFromThrownBodies) {
  Open();
  auto& blood = *The<PanelController_ColorationFX>().vfxUnitBlood;
  while (level._units.begin() == level._units.end()) level.Update(kFrame, kFrame);
  auto& unit = *level._units.begin();
  blood.Clear();
  // Two removals are reported and one particle is expected, so just one of these causes sheds
  // blood.
  level.onRemoveUnit(unit, Zelt::ModelHead_LevelUnit::CauseDeath::OnCrusade);
  level.onRemoveUnit(unit, Zelt::ModelHead_LevelUnit::CauseDeath::OnCapture);
  ASSERT_EQ(blood.Particles().size(), 1U);
  EXPECT_EQ(Color32::From(blood.Particles()[0].color), level.Color32Values[unit.army.playerID]);

  level.KillNearestUnit(unit.position + Vec2(0, 0.01f), 0, 1);
  // The blow falls from slightly above the unit, so the blood flies down, at a speed between 50
  // and 75.
  EXPECT_NEAR(blood.Particles().back().velocity.y, -62.5, 12.5);
}

TEST_F(Field, TheNoiseFollowsTheFighting) {
  Open();
  // Returns the percentage of each source that sounds, under its name without "audioSource". The
  // map sorts by name, which is the order the expectations below must keep.
  const auto volumesAt = [&](float distance, float pan) {
    level.distanceFactor = distance;
    level.panFactor = pan;
    level.volumeFactor = 0.8f;
    RunFrames();
    std::map<std::string, int> percent;
    for (const AudioSource* source : The<PanelController_AudioPlayer>().Owner().GetAllInChildren<AudioSource>()) {
      const std::string name = source->Owner().name.substr(std::string_view("audioSource").size());
      if (source->volume > 0 && name != "Music" && name != "Ambient") percent[name] = RoundToInt(100 * source->volume);
    }
    return percent;
  };
  using testing::Pair;
  EXPECT_THAT(volumesAt(270, -350), ElementsAre(Pair("FarLeft", 80)));
  // Between two zones the 0.8 is divided. A pan of 175 gives 40 and 40, which add up to 80, but a
  // distance of 155 gives 34 and 34, which add up to less.
  EXPECT_THAT(volumesAt(155, 0), ElementsAre(Pair("FarCenter", 34), Pair("MiddleCenter", 34)));
  EXPECT_THAT(volumesAt(-230, 175), ElementsAre(Pair("NearCenter", 40), Pair("NearRight", 40)));
}

TEST_F(Field, TheMusicFollowsItsSettingAndTheOutcome) {
  LoadFaction();
  Vesk::ModelBody_Player::Head()->musicVolume.SetValue(0.25f);
  Vesk::ModelBody_Player::Head()->soundVolume.SetValue(0.75f);
  Open("117_0");
  const auto& panel = The<PanelController_AudioPlayer>();
  const AudioSource& music = *panel.audioSourceMusic;
  EXPECT_EQ(panel.audioSourceAmbient->clip->name, "Sounds/Ambient_North");
  EXPECT_THAT(music.clip->name, testing::StartsWith("Music/Level_Theme0"));
  // The listener's volume carries the sound setting. Since the music ignores it, 0.25 and 0.75
  // apply side by side and aren't multiplied.
  EXPECT_TRUE(music.loop && music.ignoreListenerVolume && music.IsPlaying());
  EXPECT_EQ(music.volume, 0.25f);
  EXPECT_EQ(AudioListener::volume, 0.75f);

  // No frame runs before the checks, so the music changes within this call. A draw plays the
  // defeat's piece, once.
  level.EndWithDraw();
  EXPECT_EQ(music.clip->name, "Music/Level_Defeat");
  EXPECT_FALSE(music.loop);
}

}  // namespace
}  // namespace Kelvane::Fenwar2::Singleplayer::Level

/*
 * Advances the world by chosen spans of time and compares where animated objects and particles
 * stand with values worked out by hand. The animator tests share a fixture with a ready clip,
 * whose listener appends what it hears to a list, so the number and order of events can both be
 * checked. The particle tests build their own systems and reach into the live particles between
 * steps.
 */
#include <gmock/gmock.h>

#include "platform/core/World.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ParticleSystem.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using namespace Testing;
using testing::ElementsAre;

class Animating : public testing::Test {
 protected:
  Animating() {
    animator.onEvent += [this](const std::string& name, const std::string& text) { heard.push_back(name + text); };
    animator.AddState("Top", "Show", Slide());
  }

  // Position runs from 0 to 100 over one second, so x reads as a percentage of the clip. The event
  // at 1 is added before the one at 0, yet a forward run raises them by time.
  AnimationClip Slide() {
    return AnimationClip(1).Position(object, {{0, {0, 0}}, {1, {100, 0}}}).Event(1, "End").Event(0, "Start", "!");
  }

  Object& object = Object::Create("Screen");
  Animator& animator = object.Add<Animator>();
  std::vector<std::string> heard;
};

TEST_F(Animating, AClipRunsOnceAndRestsAtItsEnd) {
  animator.Play("Show", "Top");
  World::Step(0.25f);
  EXPECT_EQ(object.LocalPosition().x, 25);
  EXPECT_THAT(heard, ElementsAre("Start!"));
  RunSeconds(2);
  EXPECT_EQ(animator.CurrentState("Top").normalizedTime, 1);
  EXPECT_THAT(heard, ElementsAre("Start!", "End"));
}

TEST_F(Animating, AReversedClipTurnsWhereItStandsAndPassesItsEventsBackward) {
  animator.Play("Show", "Top", 1);
  EXPECT_EQ(object.LocalPosition().x, 100);
  // The float named like the layer acts as its speed: at -1, a quarter second takes x from 100
  // back to 75.
  animator.SetFloat("Top", -1);
  World::Step(0.25f);
  EXPECT_EQ(object.LocalPosition().x, 75);
  RunSeconds(2);
  EXPECT_EQ(animator.CurrentState("Top").normalizedTime, 0);
  EXPECT_THAT(heard, ElementsAre("End", "Start!"));
}

TEST_F(Animating, AJumpToTheEndRaisesOnlyTheEventsThere) {
  animator.Play("Show", "Top", 1);
  RunFrames(3);
  EXPECT_THAT(heard, ElementsAre("End"));
}

TEST_F(Animating, LoopsRepeatTheirEventsUntilOneStartsAnotherState) {
  animator.AddState("Hand", "Wave", AnimationClip(0.1f).Event(0.05f, "Tap").Loop());
  animator.AddState("Hand", "None", AnimationClip());
  animator.Play("Wave");
  // Taps fall at 0.05 and 0.15; the next, at 0.25, is still ahead.
  World::Step(0.22f);
  EXPECT_THAT(heard, ElementsAre("Tap", "Tap"));

  animator.onEvent += [this](const std::string&, const std::string&) { animator.Play("None"); };
  // Running on to 0.52 would pass taps at 0.25, 0.35 and 0.45, but the first of them makes the
  // listener leave the looping state, so only one is added.
  World::Step(0.3f);
  EXPECT_EQ(heard.size(), 3U);
  EXPECT_EQ(animator.CurrentState("Hand").name, "None");
  EXPECT_THAT(animator.LayerNames(), ElementsAre("Top", "Hand"));
}

ParticleSystem& AddSystem(ParticleSettings settings) {
  return Object::Create("Particles").Add<ParticleSystem>(std::move(settings));
}

TEST(Particles, ComeAtTheirRateFromTheirShapeAndRunOutAfterStop) {
  auto& system = AddSystem({.rate = 45, .shape = {EmitterShape::Kind::Box, {100, 0}, {20, 4}}, .lifetime = 2.0f});
  RunSeconds(1);
  EXPECT_NEAR(system.Particles().size(), 45, 2);
  for (const Particle& particle : system.Particles()) EXPECT_TRUE((Rect{90, -2, 20, 4}).Contains(particle.position));

  system.Stop();
  // The youngest particle dates from just before the stop and lives 2 seconds: still there after
  // 1.5, gone after 2.5.
  RunSeconds(1.5f);
  EXPECT_TRUE(system.IsAlive());
  RunSeconds(1);
  EXPECT_FALSE(system.IsAlive());
}

TEST(Particles, ASingleEmissionOverridesTheSettingsAndCanBeMovedByHand) {
  auto& system = AddSystem({.playOnEnable = false, .maxParticles = 2, .velocityOverLifetime = {0, -40}});
  system.Emit({.position = Vec2(5, 0), .velocity = Vec2(20, 0), .size = 8.0f, .tilt = 60.0f}, 3);
  ASSERT_EQ(system.Particles().size(), 2U);
  system.Particles()[1].position = {0, 100};
  // The two velocities add up to (20, -40), which moves each particle by (5, -10) in a quarter
  // second.
  World::Step(0.25f);
  EXPECT_EQ(system.Particles()[0].position, Vec2(10, -10));
  EXPECT_EQ(system.Particles()[1].position, Vec2(5, 90));

  Canvas canvas;
  canvas.Draw(system);
  // Vertices 1 and 2 are opposite corners. The tilt of 60 degrees keeps the width of 8 and
  // shortens the height to 8 * cos 60 = 4.
  const Vec2 diagonal = canvas.Vertices()[1].position - canvas.Vertices()[2].position;
  EXPECT_NEAR(diagonal.x, 8, 1e-4);
  EXPECT_NEAR(diagonal.y, 4, 1e-4);
}

TEST(Particles, PlayReachesChildrenAndWorldSpaceOnesStayBehind) {
  auto& parent = AddSystem({.playOnEnable = false});
  auto& trail = parent.Owner().CreateChild("Trail").Add<ParticleSystem>(
      ParticleSettings{.burst = 1, .duration = 0.0f, .playOnEnable = false, .worldSpace = true});
  parent.Play();
  // The move comes after Play but before the first frame, and the particle still appears at 30, so
  // it is emitted in the frame and not in Play.
  parent.Owner().SetLocalPosition(Vec2(30, 0));
  RunFrames();
  parent.Owner().SetLocalPosition(Vec2(90, 0));
  RunFrames();
  ASSERT_EQ(trail.Particles().size(), 1U);
  EXPECT_EQ(trail.Particles()[0].position, Vec2(30, 0));
  EXPECT_FALSE(trail.IsPlaying());
}

}  // namespace
}  // namespace Kelvane

/*
 * Checks timed and drawn effects without a window: progress bars, frame animation, particle
 * systems, shapes and render textures. The timed tests put a node in a running scene, step a
 * number of frames and read the node's state, so their frame counts are worked out from durations
 * at 60 frames a second. Particle settings come from plist files that the tests write to a
 * temporary folder, which the fixture makes the only search path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Animation.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Effects : public EngineFixture {
 protected:
  Effects() {
    // The search paths belong to a process-wide object, so they are saved here and put back in the
    // destructor.
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    // An output stream does not create folders, so this one must exist before a test writes a
    // plist into it.
    FileUtils::getInstance().createDirectory(dir.path() + "particle");
  }
  ~Effects() override {
    // Drops what was cached under this test's folder, so that the next test does not meet it again
    // under the same name.
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }
  // Writes a system of at most 20 particles that live 0.5 s each. Only the duration varies; name
  // is relative to the temporary folder.
  void writeParticles(const std::string& name, float duration) {
    std::ofstream(dir.path() + name)
        << "<plist><dict><key>maxParticles</key><integer>20</integer>"
           "<key>duration</key><real>"
        << duration
        << "</real><key>particleLifespan</key><real>0.5</real><key>speed</key><real>100</real>"
           "<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>-1</real>"
           "<key>startColorAlpha</key><real>1</real><key>textureFileName</key><string>p.png</string>"
           "</dict></plist>";
  }
  TempDir dir;
  std::vector<std::string> previous_;
};

TEST_F(Effects, bar_progress_grows_from_its_midpoint_along_the_change_rate) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("gauge.png"));
  bar->setType(ProgressTimer::Type::BAR);
  // With the midpoint at x = 0 and a change rate of 1 in x and 0 in y, 25 percent fills a quarter
  // of the width from the left at full height. A midpoint at x = 1 makes it grow from the right,
  // so the bar starts at 1 - 0.25 = 0.75.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(25);
  EXPECT_EQ(bar->getBarRect(), Rect(0, 0, 0.25f, 1));
  bar->setMidpoint(Vec2(1, 0.5f));
  EXPECT_EQ(bar->getBarRect(), Rect(0.75f, 0, 0.25f, 1));
  bar->setPercentage(150);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(Effects, progress_to_reaches_its_percentage_on_time) {
  Scene* scene = runScene();
  ProgressTimer* timer = ProgressTimer::create(Sprite::create("gauge.png"));
  scene->addChild(timer);
  timer->runAction(ProgressTo::create(0.5f, 80));
  // 15 frames are 0.25 s, half of the action, so about 40 of 80. The tolerance leaves room for a
  // frame more or less, and the 16 frames after it pass the end at 0.5 s.
  backend.stepFrames(15);
  EXPECT_NEAR(timer->getPercentage(), 40, 3);
  backend.stepFrames(16);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
}

TEST_F(Effects, animate_shows_each_frame_for_its_delay_and_can_restore_the_first) {
  Scene* scene = runScene();
  Texture2D* sheet = TextureCache::getInstance().addImage("frames.png");
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(sheet, Rect(i * 10.0f, 0, 10, 10)));
  Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
  scene->addChild(sprite);
  Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  // The totals fall inside the 0.1 s slots, not on their edges: 7 frames are about 0.117 s (second
  // picture), 13 about 0.217 s (third), and 19 about 0.317 s, past the end, where the first
  // picture is restored.
  backend.stepFrames(7);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
  backend.stepFrames(6);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
  backend.stepFrames(6);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Effects, particles_emit_stop_after_their_duration_and_remove_themselves) {
  writeParticles("particle/burst.plist", 0.2f);
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystemQuad::create("particle/burst.plist");
  system->setAutoRemoveOnFinish(true);
  scene->addChild(system);
  backend.stepFrames(6);
  EXPECT_GT(system->getParticleCount(), 0);
  // The rate follows from the file: 20 particles over a life of 0.5 s give 40 a second.
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 40);
  // The file says only "p.png"; the name is resolved against the plist's own folder.
  EXPECT_EQ(system->getTexture()->getName(), "particle/p.png");
  // Removal from the scene gives up the scene's reference, so the test holds its own to be able to
  // look at the system afterwards.
  system->retain();
  // One second is more than the 0.2 s of emission plus the 0.5 s that the last particle lives.
  backend.stepFrames(60);
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->getParent(), nullptr);
  system->release();
}

TEST_F(Effects, endless_particles_follow_the_emission_rate_until_stopped) {
  writeParticles("particle/loop.plist", ParticleSystem::DURATION_INFINITY);
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create("particle/loop.plist");
  scene->addChild(system);
  system->setEmissionRate(0);
  backend.stepFrames(30);
  EXPECT_EQ(system->getParticleCount(), 0);
  system->setEmissionRate(20);
  backend.stepFrames(60);
  EXPECT_TRUE(system->isActive());
  // At 20 a second and 0.5 s of life, births and deaths balance at about 10 particles.
  EXPECT_NEAR(system->getParticleCount(), 10, 2);
  system->stopSystem();
  // 40 frames are about 0.67 s, enough for the last particle to die. The system stays in the scene
  // because automatic removal was not asked for.
  backend.stepFrames(40);
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_EQ(system->getParent(), scene);
}

TEST_F(Effects, a_missing_particle_file_gives_a_silent_system) {
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create("particle/absent.plist");
  ASSERT_NE(system, nullptr);
  scene->addChild(system);
  backend.stepFrames(10);
  EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(Effects, a_hostile_particle_file_cannot_ask_for_unbounded_particles) {
  // The count is far above the cap, the tiny lifespan would make count divided by life enormous,
  // and the duration is not a number. Loading must still end with the cap, and stepping must keep
  // to it.
  std::ofstream(dir.path() + "particle/huge.plist")
      << "<plist><dict><key>maxParticles</key><real>1e12</real><key>particleLifespan</key><real>1e-30</real>"
         "<key>duration</key><string>nan</string></dict></plist>";
  Scene* scene = runScene();
  ParticleSystem* system = ParticleSystem::create("particle/huge.plist");
  EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxParticles);
  scene->addChild(system);
  backend.stepFrames(2);
  EXPECT_LE(system->getParticleCount(), ParticleSystem::kMaxParticles);
}

TEST_F(Effects, draw_node_shapes_become_triangles_until_cleared) {
  DrawNode* node = DrawNode::create();
  node->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 0, 1));
  EXPECT_EQ(node->getTriangleCount(), 2u);
  node->drawDot(Vec2(5, 5), 3, Color4F(0, 1, 0, 1));
  // A convex outline of n points splits into n - 2 triangles, and these are added to the two of
  // the rectangle.
  EXPECT_EQ(node->getTriangleCount(), 2u + DrawNode::kCircleSegments - 2);
  node->clear();
  EXPECT_EQ(node->getTriangleCount(), 0u);
}

TEST_F(Effects, a_render_texture_shows_its_texture_through_its_sprite_headless_too) {
  RenderTexture* target = RenderTexture::create(64, 32);
  EXPECT_EQ(target->getContentSize(), Size(64, 32));
  EXPECT_EQ(target->getSprite()->getTexture(), target->getTexture());
  // Drawing belongs between begin and end. No pixels are checked here, only that the sequence runs
  // without a window.
  target->beginWithClear(1, 0, 0, 1);
  target->renderNode(Sprite::create("x.png"));
  target->end();
}

}  // namespace

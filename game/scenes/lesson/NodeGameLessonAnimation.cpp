/*
 * Runs the animation as a small state machine: onEnter builds the nodes once, then update advances
 * phase in the branch for kind. In a lesson or limit break the front player's end or a touch sets
 * kEnded, the next update shows the caption and enters kCounting, and onEnd follows when the count
 * is full. An evolution waits in kPlaying, uses kCounting for the spiral and kCharaPlaying for the
 * two players, whose end calls onEnd directly. Callbacks and update share phase and the players,
 * so the order of phase changes matters.
 */
#include "scenes/lesson/NodeGameLessonAnimation.h"

#include <cmath>

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/SS5Manager.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonResult.h"

namespace {

constexpr int kEffectBuffer = 1024;
constexpr int kStandPicture = 20;
constexpr int kResultZ = 4;
constexpr int kStandFrames = 30;
constexpr int kFramesPerItem = 12;
constexpr int kOrbitLeadFrames = 60;
constexpr int kCaptionFrames = 60;
constexpr float kStandDelay = 0.3f;
constexpr float kStandFade = 0.5f;
constexpr float kCaptionY = -257.5f;
constexpr float kCaptionRise = 30;
constexpr float kCaptionSeconds = 0.2f;
constexpr float kRadialPush = 0.001f;
constexpr float kAngularPush = 0.01f;
constexpr float kMaxRadialWhileFast = 3;
constexpr float kFastAngular = 3;
constexpr float kMaxAngular = 10;
constexpr float kParticleDelay = 1.5f;
constexpr float kPictureDelay = 0.7f;
constexpr float kPictureScale = 0.5f;
constexpr const char* kProject = "ssbp/evolve/chara%d/NewProject.ssbp";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The result is an Action without an end, not a FiniteTimeAction, so it cannot be a step in a
// Sequence; callers start it from a CallFunc when the entry is over.
engine::Action* forever(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second) {
  return engine::RepeatForever::create(engine::Sequence::create(first, second));
}

}  // namespace

NodeGameLessonAnimation* NodeGameLessonAnimation::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonAnimation>(scene);
}

NodeGameLessonAnimation::~NodeGameLessonAnimation() = default;

void NodeGameLessonAnimation::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // setUpUi reads centre and kind from here, and centre in turn needs the visibleSize that getSize
  // provides.
  initValues();
  setUpUi();
  scheduleUpdate();
}

void NodeGameLessonAnimation::initValues() {
  frameCounter = 0;
  frameLimit = 0;
  phase = kPlaying;
  // The after row decides which branch runs; a value outside Kind sets up no players and leaves
  // update idle.
  kind = intOf(DataUser::getInstance()->growthCharaAfter, "RESULT_TYPE");
  centre = {visibleSize.width / 2, visibleSize.height / 2};
  radius = kStartRadius;
  baseAngle = angularSpeed = radialSpeed = angularAcceleration = radialAcceleration = 0;
}

void NodeGameLessonAnimation::setUpUi() {
  DataUser* user = DataUser::getInstance();
  engine::Node* layer = lessonparts::addLayer(*this, false);
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
  if (user->isWideScreen != 0) lessonparts::addPicture(layer, "image/bg/bg_x0.png", centre, 0);
  lessonparts::addDownloadedBackground(layer, "image/bg/bg11.png", centre);
  const FieldMap& before = user->growthCharaBefore;
  engine::Node* stand = ui::sprite(Manager::getPathServerCharaImage(intOf(before, "CHARA_ID"), intOf(before, "STATUS"), kStandPicture));
  stand->setPosition(centre);
  stand->setOpacity(0);
  layer->addChild(stand, 1);
  stand->runAction(engine::Sequence::create(engine::DelayTime::create(kStandDelay), engine::FadeIn::create(kStandFade)));
  // Only the evolution waits for this sum: with 5 items it is 30 + 5 * 12 + 60 = 150 frames. For
  // the other kinds showCaption overwrites it.
  frameLimit += kStandFrames;
  if (kind == kLesson) {
    setUpPlayers(true, false);
    startSound = Manager::playSE("se_lesson_animation", false);
  } else if (kind == kEvolution) {
    setUpEvolution();
  } else if (kind == kLimitBreak) {
    setUpLimitBreak();
  }
}

// Loads the girl's project into two players, the back one at z 0 and the front one at z 1.
// endOnFront lets the front player's end finish the phase, with both starting at once; endOnEither
// leaves them hidden and idle until the spiral is over.
void NodeGameLessonAnimation::setUpPlayers(bool endOnFront, bool endOnEither) {
  const int girl = intOf(DataUser::getInstance()->growthCharaAfter, "GIRL_NO");
  // Girl 3 plays "chara3/back" and "chara3/front" in an evolution, "chara3_2/back" and
  // "chara3_2/front" otherwise.
  const std::string prefix = engine::formatText(kind == kEvolution ? "chara%d" : "chara%d_2", girl);
  backName = prefix + "/back";
  frontName = prefix + "/front";
  ss::SS5Manager::getInstance()->createEffectBuffer(kEffectBuffer);
  const std::string project = ss::ResourceManager::getInstance()->addData(Manager::getPathServerImage(engine::formatText(kProject, girl)));
  backPlayer = ss::Player::create(nullptr);
  frontPlayer = ss::Player::create(nullptr);
  for (auto [player, z] : {std::pair{backPlayer, 0}, std::pair{frontPlayer, 1}}) {
    player->setData(project);
    player->setPosition(centre);
    panelLayer->addChild(player, z);
  }
  if (endOnFront) frontPlayer->setPlayEndCallback([this](ss::Player* p) { lessonPlayEndCallback(p); });
  if (endOnEither) {
    // Whichever player ends first closes the animation; stopPlayers then stops and removes both.
    for (ss::Player* player : {backPlayer, frontPlayer}) player->setPlayEndCallback([this](ss::Player* p) { playEndCallback(p); });
    backPlayer->setVisible(false);
    frontPlayer->setVisible(false);
    return;
  }
  frontPlayer->play(frontName, 1, 0);
  backPlayer->play(backName, 1, 0);
}

void NodeGameLessonAnimation::stopPlayers() {
  for (ss::Player** player : {&backPlayer, &frontPlayer}) {
    if (!*player) continue;
    // The end report comes from the player's own step: it must outlive the call.
    (*player)->stop();
    (*player)->retain();
    (*player)->removeFromParent();
    (*player)->autorelease();
    *player = nullptr;
  }
  // The project data goes last, after both players that were set with it have been stopped and
  // detached.
  ss::ResourceManager::getInstance()->removeAllData();
}

void NodeGameLessonAnimation::setUpEvolution() {
  setUpPlayers(false, true);
  const std::vector<int>& items = DataUser::getInstance()->evolveConsumedItemIds;
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    // Four items stand at 0, 90, 180 and 270 degrees. The angle must be stored before
    // getRadianPos(i) reads it; with no items the loop never divides by the count.
    itemAngles.push_back(360.0f / static_cast<float>(count) * static_cast<float>(i));
    engine::Node* icon = ui::sprite(Manager::getPathServerItem(items[i]));
    icon->setPosition(getRadianPos(static_cast<float>(i)));
    icon->setOpacity(0);
    panelLayer->addChild(icon, 1);
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f + 0.2f * static_cast<float>(i)), engine::FadeIn::create(0.5f)));
    itemIcons.push_back(icon);
    frameLimit += kFramesPerItem;
  }
  frameLimit += kOrbitLeadFrames;
  skipButton = lessonparts::addButton(panelLayer, "image/story/btn_skip.png", {visibleSize.width / 2 + 493, visibleSize.height - 30},
                                      [this](engine::Ref* s) { onSkip(s); }, 2);
  positionTable["btn_skip"] = skipButton->getPosition();
}

void NodeGameLessonAnimation::setUpLimitBreak() {
  setUpPlayers(true, false);
  startSound = Manager::playSE("se_lesson_animation", false);
  const int girl = intOf(DataUser::getInstance()->growthCharaAfter, "GIRL_NO");
  for (int part = 1; part <= 7; ++part) {
    engine::Node* picture = ui::sprite(Manager::getPathServerImage(engine::formatText("image/lesson/img_limit%d_%d.png", girl, part)));
    picture->setScale(kPictureScale);
    picture->setOpacity(0);
    // Parts 1 and 2 start at the centre and sink 30 as they fade in; the other five are placed at
    // that final height from the start.
    picture->setPosition(part <= 2 ? centre : centre + engine::Vec2{0, -30});
    panelLayer->addChild(picture, 1);
    limitBreakPictures.push_back(picture);
    if (part <= 2) {
      engine::FiniteTimeAction* entry = engine::Spawn::create(engine::FadeIn::create(0.3f), engine::MoveBy::create(0.3f, {0, -30}));
      // Part 1 breathes between full and about 70 per cent opacity (178 of 255); part 2 blinks
      // down to nothing, twice as fast.
      engine::Action* after = part == 1 ? forever(engine::FadeTo::create(1, 255), engine::FadeTo::create(1, 178))
                                        : forever(engine::FadeTo::create(0.5f, 255), engine::FadeTo::create(0.5f, 0));
      picture->runAction(engine::Sequence::create(engine::DelayTime::create(kPictureDelay), entry,
                                                  engine::CallFunc::create([picture, after] { picture->runAction(after); })));
    } else {
      // A draw of 7 gives 7 % 3 + 1 = 2, so this picture waits 0.7 + 0.2 = 0.9 s. The spread keeps
      // the five pictures from all pulsing in step.
      const float delay = kPictureDelay + static_cast<float>(engine::Random::next() % 3 + 1) / 10;
      engine::Action* after = forever(engine::FadeOut::create(1), engine::FadeIn::create(1));
      picture->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.6f),
                                                  engine::CallFunc::create([picture, after] { picture->runAction(after); })));
    }
  }
  if (engine::Node* particle = ui::particleOnce("particle/limit_break.plist")) {
    limitBreakParticle = dynamic_cast<engine::ParticleSystem*>(particle);
    // It stops and starts again: it stays until the panel goes.
    if (limitBreakParticle) limitBreakParticle->setAutoRemoveOnFinish(false);
    particle->setPosition(centre);
    addChild(particle, overlay::kPopupZ);
    if (limitBreakParticle) limitBreakParticle->stopSystem();
  }
}

void NodeGameLessonAnimation::update(float) {
  if (kind == kLesson) updateLessonAnim();
  if (kind == kEvolution) updateEvolveAnim();
  if (kind == kLimitBreak) updateLimitBreakAnim();
}

// Moves a lesson or limit break from kEnded to kCounting. The caption starts 257.5 below the
// centre and rises to 227.5 below in 0.2 s; the counter restarts here and gives it 60 frames
// before onEnd.
void NodeGameLessonAnimation::showCaption(const std::string& image) {
  engine::Node* caption = lessonparts::addPicture(panelLayer, image, centre + engine::Vec2{0, kCaptionY}, 2);
  caption->setOpacity(0);
  caption->runAction(engine::Spawn::create(engine::FadeIn::create(kCaptionSeconds), engine::MoveBy::create(kCaptionSeconds, {0, kCaptionRise})));
  frameCounter = 0;
  frameLimit = kCaptionFrames;
  phase = kCounting;
}

void NodeGameLessonAnimation::updateLessonAnim() {
  if (phase == kEnded) {
    Manager::stopSe(startSound);
    startSound = Manager::playSE("se_lesson_animation2", false);
    showCaption("image/lesson/txt_lesson_fin.png");
  } else if (phase == kCounting && ++frameCounter >= frameLimit) {
    onEnd();
  }
}

void NodeGameLessonAnimation::updateLimitBreakAnim() {
  if (phase == kPlaying && !isParticleDelayStarted) {
    isParticleDelayStarted = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kParticleDelay), engine::CallFunc::create([this] {
                                         // A touch can end the phase before the 1.5 s are over;
                                         // the burst must not start then.
                                         if (phase == kPlaying && limitBreakParticle) limitBreakParticle->resetSystem();
                                       })));
  } else if (phase == kEnded) {
    Manager::stopSe(startSound);
    startSound = Manager::playSE("se_lesson_animation2", false);
    showCaption("image/lesson/txt_limitopen_fin.png");
    for (engine::Node* picture : limitBreakPictures) {
      // The endless fades would work against the fade-out, so they are stopped first.
      picture->stopAllActions();
      picture->runAction(engine::FadeOut::create(kCaptionSeconds));
    }
    if (limitBreakParticle) limitBreakParticle->stopSystem();
  } else if (phase == kCounting && ++frameCounter >= frameLimit) {
    onEnd();
  }
}

void NodeGameLessonAnimation::updateEvolveAnim() {
  if (phase == kPlaying) {
    if (++frameCounter < frameLimit) return;
    frameCounter = frameLimit = 0;
    phase = kCounting;
  } else if (phase == kCounting && radius > kEndRadius) {
    // Accelerations and speeds both grow each frame. After n frames the turn is 0.01 * n * (n + 1)
    // / 2 degrees a frame: 3.25 after 25 frames, and held at 10 from frame 45. In those first 25
    // frames the radius loses only about 3 of its 280.
    radialAcceleration += kRadialPush;
    radialSpeed += radialAcceleration;
    // Tests the turn of the previous frame. Around frame 26 the inward speed jumps from some 0.35
    // to 3, so the rest of the way to kEndRadius takes about 90 frames.
    if (angularSpeed > kFastAngular) radialSpeed = kMaxRadialWhileFast;
    radius -= radialSpeed;
    angularAcceleration += kAngularPush;
    angularSpeed = std::min(angularSpeed + angularAcceleration, kMaxAngular);
    baseAngle -= angularSpeed;
    for (size_t i = 0; i < itemIcons.size(); ++i) itemIcons[i]->setPosition(getRadianPos(static_cast<float>(i)));
  } else if (phase == kCounting) {
    for (engine::Node* icon : itemIcons) icon->runAction(engine::FadeOut::create(kCaptionSeconds));
    // Leaving kCounting makes this branch run once; from here a player's end callback or onSkip
    // finishes the animation.
    phase = kCharaPlaying;
    if (engine::Node* particle = ui::particleOnce("particle/game_card_effect.plist")) {
      particle->setPosition(centre);
      panelLayer->addChild(particle, overlay::kPopupZ);
    }
    evolutionSound = Manager::playSE("se_lecture_animation", false);
    if (frontPlayer && backPlayer) {
      frontPlayer->setVisible(true);
      backPlayer->setVisible(true);
      frontPlayer->play(frontName, 1, 0);
      backPlayer->play(backName, 1, 0);
    }
  }
}

// Adds the item's own angle to the shared baseAngle and places it on a circle of the current
// radius. With four items, index 1, baseAngle 0 and radius 280 the result is (centre.x, centre.y +
// 280).
engine::Vec2 NodeGameLessonAnimation::getRadianPos(float index) const {
  float angle = itemAngles.empty() ? 0 : itemAngles[static_cast<size_t>(index)];
  while (angle > 360) angle -= 360;
  const float theta = angle * static_cast<float>(M_PI) / 180 + baseAngle * static_cast<float>(M_PI) / 180;
  return {centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta)};
}

bool NodeGameLessonAnimation::onTouchBegan(engine::Touch*) {
  // A touch skips a playing lesson or limit break to its caption; an evolution has its own skip
  // button. The phase test keeps later touches from showing the caption again.
  if ((kind == kLesson || kind == kLimitBreak) && phase == kPlaying) lessonPlayEndCallback(nullptr);
  return true;
}

// Only marks the end: for a lesson or limit break the sound change and the caption follow in the
// next update. The argument is unused, so callers without a player pass null.
void NodeGameLessonAnimation::lessonPlayEndCallback(ss::Player*) {
  stopPlayers();
  phase = kEnded;
}

void NodeGameLessonAnimation::playEndCallback(ss::Player* player) {
  lessonPlayEndCallback(player);
  onEnd();
}

void NodeGameLessonAnimation::onSkip(engine::Ref*) {
  // -1 means that the spiral has not finished yet and no sound was started.
  if (evolutionSound != -1) Manager::stopSe(evolutionSound);
  skipButton->setVisible(false);
  ui::setButtonEnabled(skipButton, false);
  playEndCallback(nullptr);
}

void NodeGameLessonAnimation::onEnd() {
  // The lesson and limit break updates call this again every frame once the count is full, as
  // phase stays kCounting.
  if (hasEnded) return;
  hasEnded = true;
  Manager::playSE(Manager::kSePositive, false);
  if (NodeGameLessonResult* result = NodeGameLessonResult::createWithParent(parentScene)) parentScene->addChild(result, kResultZ);
  parentScene->eventFromView("endLessonAnimation", nullptr);
}

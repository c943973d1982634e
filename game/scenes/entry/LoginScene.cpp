/*
 * Runs the login screen as a state machine stepped by update(). onEnter resets the phase, loads
 * the sounds, builds the nodes and only then schedules updates. The first update fills in the
 * pictures and starts the greeting; later ones wait out the greeting and then the chosen girl's
 * voice, after which the bonus board opens. The skip button jumps to that same point from either
 * voice. voicePhase drives this part, while bonusState gates the tap that posts the login, whose
 * completion event picks the next scene.
 */
#include "scenes/entry/LoginScene.h"

#include "core/AppData.h"
#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/Live2DSprite.h"

namespace {

constexpr int kGirls = 17;
constexpr int kNeverGirl = 9;
constexpr int kGreetingCue = 0;
constexpr int kGreetingFrames = 300;
constexpr int kGirlVoiceFrames = 360;
constexpr int kPlaying = 2;
// Together these two map the sound level to the mouth opening: a level of -768 gives 0, and 82
// gives (82 + 768) / 850 = 1.
constexpr float kMouthLevelOffset = 768;
constexpr float kMouthLevelScale = 850;
constexpr int kLoginEventSceneId = 4;
constexpr int kHomeSceneId = 0;
constexpr int kModelLayerZ = 2;
constexpr int kSkipZ = 3;
constexpr engine::Vec2 kSkipOffset{493, -30};

// Per girl 2 to 17; any other girl (girl 1) gets the default.
int tableValue(const int (&values)[16], int girl, int otherwise) {
  // Slot 0 belongs to girl 2, so girl 17 reads slot 15, the last; the range test keeps other
  // numbers out of the array.
  return girl >= 2 && girl <= kGirls ? values[girl - 2] : otherwise;
}

}  // namespace

engine::Scene* LoginScene::createScene() { return createSceneWith<LoginScene>(); }

LoginScene::~LoginScene() {
  if (touchListener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
  if (wideBackgroundSprite) wideBackgroundSprite->removeFromParent();
  engine::log("CLEAR-------");
}

// These ids and the motion ids count from 1, and startGirlVoice subtracts 1 before use: girl 5 has
// 20 here and starts emotion 19.
int LoginScene::getEmId(int girl) {
  static constexpr int kValues[16] = {5, 2, 5, 20, 2, 24, 1, 2, 20, 5, 2, 5, 7, 2, 5, 1};
  return tableValue(kValues, girl, 2);
}

int LoginScene::getMotionId(int girl) {
  static constexpr int kValues[16] = {10, 7, 5, 12, 5, 13, 5, 2, 5, 10, 7, 5, 12, 5, 14, 1};
  return tableValue(kValues, girl, 2);
}

int LoginScene::getBgId(int girl) {
  static constexpr int kFirstOwnBackground = 11;
  static constexpr int kSharedBackground = 38;
  // Girls up to 10 share 38; girl 11 gets 38 + 1 + 0 = 39 and girl 17 gets 45.
  return girl >= kFirstOwnBackground ? kSharedBackground + 1 + (girl - kFirstOwnBackground) : kSharedBackground;
}

void LoginScene::onEnter() {
  Base::onEnter();
  initValues();
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound("sound/ZuvoVarivod.acf"),
                     Manager::getPathServerSound("sound/story/login.acb"));
  CRIUtil::setVolume(DataUser::getInstance()->userVolumeVoice);
  setUpUi();
  setListener();
  scheduleUpdate();
}

void LoginScene::initValues() {
  voicePlaybackId = -1;
  frameCounter = 0;
  voicePhase = kVoiceNotStarted;
  bonusState = kBeforeBoard;
}

// Draws from 1 to 17 until the number is neither the stored one nor 9, so the same girl does not
// come twice running. The result is stored at once, and setUpUi2 reads it back for the wide
// picture.
void LoginScene::chooseGirlOfTheDay() {
  const int last = AppData::getInt("lastDailyCharaId");
  do {
    dailyCharaId = static_cast<int>(engine::Random::next() % kGirls) + 1;
  } while (dailyCharaId == last || dailyCharaId == kNeverGirl);
  AppData::setInt("lastDailyCharaId", dailyCharaId);
}

void LoginScene::setUpUi() {
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  chooseGirlOfTheDay();
  auto addBackground = [&] {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setPosition(centre);
    addChild(sprite, 0);
    return sprite;
  };
  // The backgrounds share z 0, so the order of adding stacks them, with the wide one lowest. They
  // get their images in setUpUi2, on the first update.
  if (DataUser::getInstance()->isWideScreen != 0) wideBackgroundSprite = addBackground();
  backgroundSprite = addBackground();
  loginBackgroundSprite = addBackground();
  charaBackgroundSprite = addBackground();

  modelLayer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(modelLayer, kModelLayerZ);
  char name[16];
  std::snprintf(name, sizeof name, "girl%d", dailyCharaId);
  modelName = name;
  loadL2dModel(modelName);
  // operator[] yields nullptr for a model that failed to load. loadL2dModel fills models and
  // modelNames together, so a non-null model also means modelNames.front() exists. The model waits
  // off screen until the first update moves it to the left.
  if (Live2DSprite* model = models[modelName]) {
    const float y = fieldOf(DataMaster::getInstance()->getCommentSettings2(modelNames.front()), "POSITION_Y").asFloat();
    model->setL2DPosition(Live2DSprite::OUT_OF_SCREEN, y);
    model->startEmotion(0);
    model->startMotion(0);
  }
  skipButton_ = ui::imageButton(Manager::getPathServerImage("image/story/btn_skip.png"), [this](engine::Ref* sender) { onSkip(sender); });
  skipButton_->setPosition(engine::Vec2(centre.x, visibleSize.height) + kSkipOffset);
  addChild(skipButton_, kSkipZ);
}

void LoginScene::loadL2dModel(const std::string& name) {
  Live2DSprite* model = Live2DSprite::createDrawNode(DataMaster::getInstance()->getL2dSettings(name));
  if (!model) return;
  modelLayer->addChild(model);
  models[name] = model;
  modelNames.push_back(name);
}

void LoginScene::setUpUi2() {
  if (wideBackgroundSprite && !isWideBackgroundSet) {
    const int last = AppData::getInt("lastDailyCharaId");
    // Folds the girls onto pictures 1 to 8: girl 8 keeps 8, girl 10 takes 1 and girl 17 takes 8.
    // Girl 9 is never drawn, so picture 9 is not requested.
    const int picture = last > kNeverGirl ? last - kNeverGirl : last;
    ui::setSpriteImage(wideBackgroundSprite, Manager::getPathServerImage("image/bg/bg_x" + std::to_string(picture) + ".png"));
    isWideBackgroundSet = true;
  }
  ui::setSpriteImage(backgroundSprite, Manager::getPathServerImage("image/bg/bg1.png"));
  ui::setSpriteImage(loginBackgroundSprite, Manager::getPathServerImage("image/login/bg_login_0.png"));
  ui::setSpriteImage(charaBackgroundSprite,
                     dailyCharaId <= kNeverGirl
                         ? Manager::getPathServerImage("image/login/bg_login_" + std::to_string(dailyCharaId) + ".png")
                         : Manager::getPathServerImage("image/bg/bg" + std::to_string(getBgId(dailyCharaId)) + ".png"));
}

void LoginScene::update(float) {
  switch (voicePhase) {
    case kVoiceNotStarted:
      frameCounter = 0;
      voicePhase = kGreeting;
      voicePlaybackId = CRIUtil::playAudio(kGreetingCue);
      CRIUtil::resumeAudio();
      setUpUi2();
      if (Live2DSprite* model = models[modelName]) {
        model->setL2DPosition(
            Live2DSprite::LEFT,
            fieldOf(DataMaster::getInstance()->getCommentSettings2(modelNames.front()), "POSITION_Y").asFloat());
      }
      setUpUiLater();
      break;
    case kGreeting:
      stepGreeting();
      break;
    case kGirlVoice:
      stepGirlVoice();
      break;
    default:
      break;
  }
}

void LoginScene::stepGreeting() {
  // Whichever comes first ends the greeting: a negative audio time or the counter passing 300,
  // about five seconds at 60 updates a second. The cap moves the scene on even if the time stays
  // non-negative.
  if (frameCounter > kGreetingFrames || CRIUtil::getAudioTime(voicePlaybackId) < 0) {
    startGirlVoice();
  } else {
    ++frameCounter;
  }
}

void LoginScene::startGirlVoice() {
  voicePhase = kGirlVoice;
  frameCounter = 0;
  voicePlaybackId = CRIUtil::playAudio(dailyCharaId, 0);
  CRIUtil::resumeAudio();
  if (Live2DSprite* model = models[modelName]) {
    model->startEmotion(getEmId(dailyCharaId) - 1);
    model->startMotion(getMotionId(dailyCharaId) - 1);
  }
}

void LoginScene::stepGirlVoice() {
  const float opening = CRIUtil::getAudioState() == kPlaying
                            ? (static_cast<float>(CRIUtil::getAudioLevel()) + kMouthLevelOffset) / kMouthLevelScale
                            : 0;
  if (Live2DSprite* model = models[modelName]) model->setMouthY(opening);
  // The limit is tested on the count before this increment. The phase changes before the board
  // opens, so the next update does not open it again.
  const int counted = frameCounter++;
  if (counted > kGirlVoiceFrames || CRIUtil::getAudioTime(voicePlaybackId) < 0) {
    voicePhase = kBoardShown;
    showLoginBonus();
  }
}

// The button goes away on the first press in whatever phase. During the two voices it also closes
// the mouth, since stepGirlVoice will not run again, and stops the sounds before unloading them.
// isSkipped is set before showLoginBonus so that boardTime already returns the tiny skip duration.
void LoginScene::onSkip(engine::Ref*) {
  skipButton_->setVisible(false);
  ui::setButtonEnabled(skipButton_, false);
  if (voicePhase != kGreeting && voicePhase != kGirlVoice) return;
  engine::log("SKIP-----");
  isSkipped = true;
  if (Live2DSprite* model = models[modelName]) model->setMouthY(0);
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  voicePhase = kBoardShown;
  showLoginBonus();
}

void LoginScene::setListener() {
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    // Taps before the last stamp have no effect here, because bonusState has not reached
    // kStampsDone.
    if (bonusState == kStampsDone) reportLogin();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void LoginScene::reportLogin() { DataServer::getInstance()->postLoginInfo(); }

void LoginScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onPostLoginInfoComplete") {
    const FieldMap& event = DataUser::getInstance()->loginEventInfo;
    // Either field being nonzero is enough to go to the login event scene; home follows only when
    // both are 0.
    const bool eventToday = fieldOf(event, "DAY").asInt() != 0 || fieldOf(event, "START_ID").asInt() != 0;
    Manager::gotoScene(eventToday ? kLoginEventSceneId : kHomeSceneId);
  } else if (name == "onEndStory") {
    engine::log("LoginScene onEndStory");
  } else {
    Base::eventFromView(std::move(name), sender);
  }
}

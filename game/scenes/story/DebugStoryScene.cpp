/*
 * Shows one Live2D model at a time and lets the user try motions, faces and a lip-synced voice on
 * it. On first entry the scene picks its models, builds the lists, loads the sound and starts the
 * frame update, which shows the first model after a short countdown. The list handlers each change
 * one index and call setUpDetail, which applies all three indexes together and restarts the voice.
 * The update also drives the mouth from the audio level in every frame. The state field holds back
 * screen taps until a pose has been set up and keeps the scene from being left twice.
 */
#include "scenes/story/DebugStoryScene.h"

#include <algorithm>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "scenes/story/StoryCast.h"
#include "widgets/Live2DSprite.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryScript.h"

namespace {

constexpr const char* kProjectSettings = "sound/ZuvoVarivod.acf";
constexpr const char* kListButton = "image/system/btn_home.png";
constexpr float kModelColumnWidth = 134;
constexpr float kListWidth = 166;
constexpr float kListMargin = 100;
constexpr float kRowPitch = 67;
constexpr int kIconKind = 0;
// Rows past the ninth reuse icon 1. The icon follows the row and not the model's number, so in the
// second range the first row shows icon 1 but stands for girl18.
constexpr int kIconRows = 9;
// The y value is added to the screen height, so the status line hangs 40 below the top edge.
constexpr engine::Vec2 kStatusAt{260, -40};
constexpr engine::Size kStatusBox{940, 40};
constexpr engine::Vec2 kLipSyncAt{300, 52};
constexpr engine::Vec2 kBackgroundAt{300, 107};
constexpr engine::Vec2 kSkipInset{102, 52};
constexpr int kListZ = 2;
constexpr int kPlaying = 2;

struct ModelRange {
  int first;
  int last;
};
// Both ends are included, so the ranges hold 17, 22 and 9 models.
constexpr ModelRange kModelRanges[] = {{1, 17}, {18, 39}, {40, 48}};

engine::Label* buttonLabel(const std::string& text, int size, int outline) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setDimensions(kListWidth, 24);
  label->enableOutline({0, 0, 0, 255}, outline);
  label->setString(text);
  return label;
}

}  // namespace

engine::Scene* DebugStoryScene::createScene() { return createSceneWith<DebugStoryScene>(); }

DebugStoryScene::DebugStoryScene() = default;

// The listener is created in onEnter, so it may still be null when a scene that was never entered
// is destroyed.
DebugStoryScene::~DebugStoryScene() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
}

bool DebugStoryScene::init() { return Base::init(); }

// The mode is clamped to the table: mode 1 gives girl18 to girl39, and a mode of 7 is treated as 2
// and gives girl40 to girl48.
std::vector<std::string> DebugStoryScene::modelNames(int mode) {
  const ModelRange range = kModelRanges[std::clamp(mode, 0, 2)];
  std::vector<std::string> names;
  for (int girl = range.first; girl <= range.last; ++girl) names.push_back("girl" + std::to_string(girl));
  return names;
}

// A label's position is the motion index handed to the cast, so inserting or reordering entries
// changes which motion a button plays.
const std::vector<std::string>& DebugStoryScene::motionLabels() {
  static const std::vector<std::string> labels = {"アイドル", "はい！", "怒る", "ショック", "にっこり", "びっくり", "手を腰（両手）",
                                                  "手を腰（右手）", "手を腰（左手）", "手を前", "腕ブンブン", "照れ", "眠い",
                                                  "首をかしげる1", "首をかしげる2"};
  return labels;
}

// As with the motions, the position is the emotion index. The first 25 entries are general; the
// special faces start at index 25, and the list is the same whichever model is shown.
const std::vector<std::string>& DebugStoryScene::emotionLabels() {
  static const std::vector<std::string> labels = {
      "デフォルト", "喜ぶ", "怒る", "哀", "楽", "びっくり", "照れ", "ツン照れ", "感激", "なみだ", "驚き", "困る呆れ睨む",
      "真剣", "青ざめる", "目がくの字", "苦しむ", "眠い", "不機嫌", "超哀しい", "ちょい照れ", "ぐすん泣き", "驚き隠し",
      "苦しみ噛み", "きょとん", "だるい",
      // Special faces of two of the girls.
      "ひより：にやり1", "ひより：にやり2", "ひより：怒り1", "ひより：怒り2", "ひより：涙こらえ", "かなで：にやり1",
      "かなで：にやり2", "かなで：ふくれ", "かなで：哀しみ", "かなで：覚醒にやり1", "かなで：覚醒にやり2", "かなで：覚醒怒り",
      "かなで：覚醒哀しみ", "かなで：哀しみ2"};
  return labels;
}

void DebugStoryScene::onEnter() {
  Base::onEnter();
  // The base class is told of every entry, but the scene is built once; a second pass would double
  // the nodes, the listener and the loaded sound.
  if (isEntered_) return;
  isEntered_ = true;
  models = modelNames(DataUser::getInstance()->debugStoryMode);
  initValues();
  setUpUi();
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound(kProjectSettings), Manager::getPathServerStory(kVoiceSheet));
  listener_ = engine::EventListenerTouchOneByOne::create();
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
  // The update comes last because lipSync uses cast_, which setUpUi creates.
  scheduleUpdate();
}

void DebugStoryScene::initValues() {
  modelIndex = motionIndex = emotionIndex = 0;
  isLipSyncOn = true;
  voicePlaybackId = 0;
  state = kWaiting;
  startCountdown = kStartFrames;
  scriptLines = static_cast<int>(DataMaster::getInstance()->getMainStoryDetail(1, 1).size());
}

// Builds one scrolling column of labelled buttons, each tagged with its index so that a shared
// handler can tell which was tapped.
engine::Node* DebugStoryScene::column(float x, float height, float pitch, const std::vector<std::string>& labels,
                                      std::function<void(engine::Ref*)> onTap) {
  // The inner height is at least the visible one, so a short list still starts at the top. The 15
  // motions need 15 * 67 = 1005; with that inner height the first row sits at 1005 - 33.5 = 971.5.
  const float inner = std::max(height, static_cast<float>(labels.size()) * pitch);
  engine::ScrollView* view = engine::ScrollView::create();
  view->setBounceEnabled(false);
  view->setClippingEnabled(false);
  view->setAnchorPoint({0, 0});
  view->setContentSize({kListWidth, height});
  view->setInnerContainerSize({kListWidth, inner});
  view->setPosition(x, 0);
  for (size_t i = 0; i < labels.size(); ++i) {
    NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(Manager::getPathServerImage(kListButton), onTap);
    row->setTag(static_cast<int>(i));
    row->setPosition(kListWidth / 2, inner - static_cast<float>(i) * pitch - pitch / 2);
    engine::Label* label = buttonLabel(labels[i], 16, 3);
    label->setPosition(-kListWidth / 2, -14);
    row->addChild(label, 1);
    view->addChild(row);
  }
  view->jumpToTop();
  addChild(view, kListZ);
  return view;
}

void DebugStoryScene::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  addChild(engine::LayerColor::create({255, 255, 255, 255}, w, h), 0);
  // The backdrop lies over the white layer at the same z, so hiding it with the background button
  // leaves a plain white screen.
  backdrop = ui::sprite(Manager::getPathServerImage("image/login/bg_login_0.png"));
  backdrop->setPosition(w / 2, h / 2);
  addChild(backdrop, 0);
  statusLabel = Manager::getCommonLbl(28);
  statusLabel->setTextColor({0, 0, 0, 255});
  statusLabel->enableOutline({255, 255, 255, 255}, 5);
  statusLabel->setAnchorPoint({0, 0});
  statusLabel->setDimensions(kStatusBox.width, kStatusBox.height);
  statusLabel->setString("アイドル:デフォルト");
  statusLabel->setPosition(kStatusAt.x, h + kStatusAt.y);
  addChild(statusLabel, 3, kStatusTag);
  cast_ = std::make_unique<StoryCast>(this);
  // Empty names and models the cast already has are skipped, so a repeated name is loaded once.
  for (const std::string& name : models) {
    if (!StoryScript::isEmptyName(name) && !cast_->model(name)) cast_->loadL2dModel(name);
  }
  cast_->parkAll();
  const float modelHeight = std::max(h, static_cast<float>(models.size()) * kModelColumnWidth);
  engine::ScrollView* modelList = engine::ScrollView::create();
  modelList->setBounceEnabled(false);
  modelList->setClippingEnabled(false);
  modelList->setScrollBarEnabled(false);
  modelList->setAnchorPoint({0, 0});
  modelList->setContentSize({kModelColumnWidth, h});
  modelList->setInnerContainerSize({kModelColumnWidth, modelHeight});
  modelList->setPosition(kModelColumnWidth / 2, 0);
  for (size_t i = 0; i < models.size(); ++i) {
    const int icon = i < kIconRows ? static_cast<int>(i) + 1 : 1;
    NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
        Manager::getPathServerCharaImage(icon, 0, kIconKind), [this](engine::Ref* sender) { onChangeChara(sender); });
    row->setTag(static_cast<int>(i));
    row->setPosition(kModelColumnWidth / 2, modelHeight - static_cast<float>(i + 1) * kModelColumnWidth);
    modelList->addChild(row);
  }
  modelList->jumpToTop();
  addChild(modelList, kListZ);
  // Both columns end 100 below the top edge, which leaves the corner free for the skip button.
  column(w - 2 * kListWidth - 6, h - kListMargin, kRowPitch, emotionLabels(), [this](engine::Ref* sender) { onChangeEmotion(sender); });
  column(w - kListWidth - 10, h - kListMargin, kRowPitch, motionLabels(), [this](engine::Ref* sender) { onChangeMotion(sender); });
  engine::Node* skip = ui::imageButton(Manager::getPathServerImage("image/story/btn_skip.png"), [this](engine::Ref* sender) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(sender));
    exit();
  });
  skip->setPosition(w - kSkipInset.x, h - kSkipInset.y);
  addChild(skip, kListZ);
  const auto toggle = [this](const engine::Vec2& at, const std::string& text, std::function<void(engine::Ref*)> onTap) {
    engine::Node* button = ui::imageButton(Manager::getPathServerImage(kListButton), std::move(onTap));
    button->setPosition(at);
    engine::Label* label = buttonLabel(text, 16, 3);
    // The label is a child of the scene and not of the button, so it is placed in screen
    // coordinates and one z above the button to stay readable.
    label->setPosition(at.x - kListWidth / 2, at.y - 12);
    addChild(label, kListZ + 1, kButtonLabelTag);
    addChild(button, kListZ);
    return label;
  };
  toggle(kLipSyncAt, "口パク:ON", [this](engine::Ref* sender) { onLipSync(sender); });
  toggle(kBackgroundAt, "背景", [this](engine::Ref* sender) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(sender));
    backdrop->setVisible(!backdrop->isVisible());
  });
}

void DebugStoryScene::setUpDetail() {
  const std::string& model = models[static_cast<size_t>(modelIndex)];
  // The indexes count from 0 but are shown from 1, so the first pose of girl1 reads
  // "[girl1]1.デフォルト:1.アイドル".
  statusLabel->setString(engine::formatText("[%s]%d.%s:%d.%s", model.c_str(), emotionIndex + 1,
                                            emotionLabels()[static_cast<size_t>(emotionIndex)].c_str(), motionIndex + 1,
                                            motionLabels()[static_cast<size_t>(motionIndex)].c_str()));
  if (isLipSyncOn) {
    // The running voice is stopped before a new one starts, so quick taps do not pile up voices.
    // With lip sync off, no voice is played at all.
    CRIUtil::stopAudio(voicePlaybackId);
    voicePlaybackId = CRIUtil::playAudioByName(kVoiceCue, 0);
  }
  cast_->showAlone(model, motionIndex, emotionIndex);
}

// The countdown falls only while waiting; a start value of 3 sets up the first pose on the third
// frame. The else keeps kSetUp for at least until the next frame, so the tap handler ignores
// touches in between.
void DebugStoryScene::update(float) {
  if (state == kWaiting && --startCountdown < 1) {
    setUpDetail();
    state = kSetUp;
  } else if (state == kSetUp) {
    state = kReady;
  }
  lipSync();
}

// Before the first voice there is no playback id and nothing is done. Afterwards the mouth follows
// the audio level while the voice plays, and is set to 0 once it ends or lip sync is switched off.
void DebugStoryScene::lipSync() {
  Live2DSprite* speaker = cast_->model(cast_->speaker());
  if (voicePlaybackId == 0 || !speaker) return;
  const bool speaking = CRIUtil::getAudioState() == kPlaying && isLipSyncOn;
  speaker->lipSyncOn = speaking;
  speaker->setMouthY(speaking ? StoryCast::mouthOf(CRIUtil::getAudioLevel()) : 0);
}

// The touch is claimed in every state but acts only in kReady, where it replays the current pose.
// If the story detail read at the start had no lines, the tap leaves the scene instead.
bool DebugStoryScene::onTouchBegan(engine::Touch*, engine::Event*) {
  if (state != kReady) return true;
  if (scriptLines == 0) {
    exit();
    return true;
  }
  setUpDetail();
  state = kSetUp;
  return true;
}

void DebugStoryScene::onChangeChara(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  modelIndex = dynamic_cast<engine::Node*>(sender)->getTag();
  setUpDetail();
}

void DebugStoryScene::onChangeMotion(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  motionIndex = dynamic_cast<engine::Node*>(sender)->getTag();
  setUpDetail();
}

void DebugStoryScene::onChangeEmotion(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  emotionIndex = dynamic_cast<engine::Node*>(sender)->getTag();
  setUpDetail();
}

void DebugStoryScene::onLipSync(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  isLipSyncOn = !isLipSyncOn;
  if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kButtonLabelTag))) {
    label->setString(isLipSyncOn ? "口パク:ON" : "口パク:OFF");
  }
  // Switching off silences the voice but keeps its id, so lipSync still runs and closes the mouth.
  // Switching on starts nothing by itself; the voice returns with the next setUpDetail.
  if (!isLipSyncOn) CRIUtil::stopAudio(voicePlaybackId);
}

// The end of a story is only logged; the scene stays open.
void DebugStoryScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "onEndStory") engine::log("DebugStoryScene onEndStory");
}

void DebugStoryScene::exit() {
  if (state == kLeaving) return;
  state = kLeaving;
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  // Popping the scene may drop the last reference to it while this method is still running. The
  // extra retain keeps it alive, and autorelease gives that reference back later.
  retain();
  Manager::popScene();
  autorelease();
}

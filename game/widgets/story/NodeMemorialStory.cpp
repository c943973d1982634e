/*
 * Runs a chapter as a small state machine held in step: a start countdown, then typing and waiting
 * for a tap with each line, and kEnded at the close. update() runs the countdown and notices when
 * the balloon has finished typing; onTouchBegan() moves on to the next line through setUpDetail().
 * The chapter and the starting line come from fields of DataUser, which have to be set before the
 * node enters. The last tap, the skip button and a chapter without a line to show all meet in
 * exit(), which settles the reward.
 */
#include "widgets/story/NodeMemorialStory.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/story/StoryBalloon.h"
#include "widgets/story/StoryListFrame.h"
#include "widgets/story/StoryScript.h"
#include "widgets/story/StoryText.h"

namespace {

constexpr int kStandPicture = 20;
// Written once a chapter has been finished. exit() pays only for 1 and 2, so a chapter at 10 can
// be replayed without a second reward.
constexpr int kRead = 10;
constexpr int kRewardPopupKind = 19;
constexpr const char* kFallbackBackground = "image/bg/bg1.png";
constexpr float kSkipShiftX = 493;
constexpr float kSkipLift = 290;
constexpr int kSkipZ = 2;
constexpr engine::Vec2 kAmountAt{15, 54};
constexpr float kIconGap = 30;
constexpr float kIconY = 74;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
std::string textOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asString(); }
bool exists(const std::string& path) { return !path.empty() && !engine::FileUtils::getInstance().fullPathForFilename(path).empty(); }

}  // namespace

NodeMemorialStory::NodeMemorialStory() = default;

// The listener's callback captures this, so it has to leave the dispatcher before the node is
// gone.
NodeMemorialStory::~NodeMemorialStory() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
}

NodeMemorialStory* NodeMemorialStory::createWithParent(Base* scene) {
  NodeMemorialStory* player = createNode<NodeMemorialStory>();
  if (player) player->parentScene = scene;
  return player;
}

// isEntered_ keeps a second entry from building the children and the listener again. initValues()
// comes before scheduleUpdate(), since update() counts from the step and countdown it sets.
void NodeMemorialStory::onEnter() {
  BaseNode::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  getSize();
  initValues();
  setUpUi();
  scheduleUpdate();
  setListener();
}

// Variant 2 is the evolved chapter; any other value uses the normal column. exit() reads and
// writes the status through this key, so both touch the same chapter.
const char* NodeMemorialStory::statusKey() const {
  return DataUser::getInstance()->memorialStoryVariant == 2 ? "EVOLVED_STATUS" : "NORMAL_STATUS";
}

void NodeMemorialStory::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  chapter = master->getMemorialStoryDataWithStoryIdSubId(user->memorialStoryId, user->memorialStoryVariant);
  lines = master->getMemorialStoryDataDetail(user->memorialStoryId, user->memorialStoryVariant);
  // Needs the CARD_ID of the chapter row, so the chapter has to be loaded first.
  userRow = user->userMemorialStory_get(user->memorialStoryId, intOf(chapter, "CARD_ID"));
  userName = textOf(user->userInfo_get(), "USER_NAME");
  // setUpDetail() stores the index of each line it shows and exit() puts 0 back, so a chapter that
  // ended starts again from its first line.
  lineIndex = user->memorialStoryLineIndex;
  step = kWaiting;
  startCountdown = kStartFrames;
  lastBackground.clear();
  lastChara.clear();
}

void NodeMemorialStory::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  if (DataUser::getInstance()->isWideScreen != 0) {
    engine::Node* backdrop = ui::sprite(Manager::getPathServerImage("image/bg/bg_x0.png"));
    backdrop->setPosition(centre);
    addChild(backdrop, 0);
  }
  background = engine::Sprite::create();
  background->setPosition(centre);
  addChild(background, 0);
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer, 1);
  charaPicture = engine::Sprite::create();
  charaPicture->setPosition(centre);
  layer->addChild(charaPicture);
  balloon_ = std::make_unique<StoryBalloon>(this, visibleSize);
  engine::Node* skip = ui::imageButton(Manager::getPathServerImage("image/story/btn_skip.png"),
                                       [this](engine::Ref* sender) { onBack(sender); });
  skip->setPosition(centre.x + kSkipShiftX, centre.y + kSkipLift);
  addChild(skip, kSkipZ);
}

void NodeMemorialStory::setListener() {
  listener_ = engine::EventListenerTouchOneByOne::create();
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void NodeMemorialStory::update(float) {
  if (step == kWaiting) {
    // Counted down before the test: from 30, the thirtieth frame reaches 0, and only then does the
    // loading cover go and the first line appear.
    if (--startCountdown < 1) {
      parentScene->closeLoading();
      // Set before setUpDetail(), which may run straight into exit(). Set afterwards, it would
      // overwrite kEnded, and update() would then ask a balloon that exit() has destroyed.
      step = kTyping;
      setUpDetail();
    }
  } else if (step == kTyping && balloon_->isTyped()) {
    step = kWaitingTap;
    balloon_->showArrow();
  }
}

bool NodeMemorialStory::onTouchBegan(engine::Touch*, engine::Event*) {
  if (step != kWaitingTap) return true;
  ++lineIndex;
  // With 3 lines, a tap on index 2 makes it 3, which is past the end, so the chapter finishes.
  if (static_cast<size_t>(lineIndex) < lines.size()) {
    step = kTyping;
    setUpDetail();
  } else {
    exit();
  }
  return true;
}

void NodeMemorialStory::setUpDetail() {
  // No line to show (an empty chapter, or a start beyond it): the chapter ends once.
  if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= lines.size()) {
    exit();
    return;
  }
  balloon_->clearText();
  DataUser* user = DataUser::getInstance();
  user->memorialStoryLineIndex = lineIndex;
  const FieldMap& line = lines[static_cast<size_t>(lineIndex)];
  const std::string bg = textOf(line, "BG");
  // The texture is set only when the name differs from the line before; a background without a
  // file falls back to bg1.png.
  if (bg != lastBackground) {
    lastBackground = bg;
    const std::string path = Manager::getPathServerImage("image/bg/" + bg + ".png");
    background->setTexture(exists(path) ? path : Manager::getPathServerImage(kFallbackBackground));
  }
  const std::string chara = textOf(line, "CHARA_1");
  if (chara != lastChara) {
    lastChara = chara;
    // Variants count from 1 and the pictures from 0, so variant 2 asks for picture 1. Without a
    // file, the stand already shown stays.
    const std::string stand = Manager::getPathServerCharaImage(leadingInt(chara), user->memorialStoryVariant - 1, kStandPicture);
    if (exists(stand)) charaPicture->setTexture(stand);
  }
  const std::string bgm = textOf(line, "BGM");
  if (StoryScript::isMusicStop(bgm)) {
    Manager::pauseBGM();
  } else {
    Manager::playBGM(bgm, false, true);
  }
  StoryBalloon::Line shown;
  shown.detail = textOf(line, "DETAIL");
  shown.name = textOf(line, "NAME");
  shown.settings = DataMaster::getInstance()->getCommentSettings(shown.name);
  shown.place = {visibleSize.width / 2, "left"};
  shown.userName = userName;
  shown.messageSpeed = user->storyMessageSpeed;
  balloon_->showLine(shown);
}

// Skipping ends the chapter the same way as the last tap, reward included.
void NodeMemorialStory::onBack(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  isAnimating = true;
  btnEffect(dynamic_cast<engine::Node*>(sender));
  exit();
}

void NodeMemorialStory::exit() {
  if (step == kEnded) return;
  step = kEnded;
  // The last tap's own listener and the skip button are among the children: they go once
  // this frame's dispatch is over.
  retain();
  // The retain() above is paired with an autorelease() on each way out, because parentScene is
  // still read after closeMemorialStory() may have let go of the player. A new return below needs
  // its own autorelease().
  removeAllChildren();
  balloon_.reset();
  DataUser* user = DataUser::getInstance();
  user->memorialStoryLineIndex = 0;
  const int status = intOf(userRow, statusKey());
  if (status != 1 && status != 2) {
    Manager::playSE(Manager::kSeNegative, false);
    parentScene->closeMemorialStory();
    autorelease();
    return;
  }
  // Worked on as a copy, so userRow keeps its old status if the reward is refused.
  FieldMap read = userRow;
  read[statusKey()] = std::to_string(kRead);
  read["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  // The reward goes with the chapter's read mark; refused, the chapter stays unread.
  if (!user->receiveMemorialStoryReward(read, intOf(chapter, "REWARD_ITEMTYPE"), intOf(chapter, "REWARD_ITEMID"),
                                        intOf(chapter, "REWARD_ITEMNUM"))) {
    Manager::playSE(Manager::kSeNegative, false);
    parentScene->closeMemorialStory();
    parentScene->showStorageFullPopup(nullptr);
    autorelease();
    return;
  }
  userRow = read;
  Manager::playSE(Manager::kSePositive, false);
  onRewardPop({{"type", kRewardPopupKind},
               {"rewardType", intOf(chapter, "REWARD_ITEMTYPE")},
               {"rewardId", intOf(chapter, "REWARD_ITEMID")},
               {"rewardNum", intOf(chapter, "REWARD_ITEMNUM")},
               {"positiveSelector", ""}});
  autorelease();
}

// Opened on the emptied player itself, which therefore stays on the scene until OK closes it.
void NodeMemorialStory::onRewardPop(const FieldMap& reward) {
  const popup::Frame frame = popup::open(this, kRewardPopupTag);
  popup::scaleIn(frame.content);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/system/popup_readafter.png"));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(picture);
  engine::Label* amount = Manager::getCommonLbl(19);
  amount->setTextColor({54, 54, 54, 255});
  amount->setDimensions(0, 30);
  amount->setString(Manager::getCommaFormat(fieldOf(reward, "rewardNum").asInt()));
  const float width = picture->getContentSize().width;
  // The string is set first because the label's width depends on it. On a picture 400 wide, a
  // label 60 wide gives 200 - 30 + 15 = 185, and the icon goes 30 further left, to 155.
  const float amountX = width / 2 - amount->getContentSize().width / 2 + kAmountAt.x;
  amount->setPosition(amountX, kAmountAt.y);
  picture->addChild(amount);
  engine::Node* icon = DataMaster::getInstance()->getRewadIconSprite(fieldOf(reward, "rewardType").asInt(),
                                                                     fieldOf(reward, "rewardId").asInt(), -1);
  icon->setPosition(amountX - kIconGap, kIconY);
  picture->addChild(icon);
  const engine::Vec2 okAt(visibleSize.width / 2, visibleSize.height / 2 - 170);
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_ok.png"), okAt, [this] {
    Manager::playSE(Manager::kSePositive, false);
    parentScene->closeMemorialStory();
  });
}

void NodeMemorialStory::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") parentScene->eventFromView(name, nullptr);
}

/*
 * Shows the stages of the chapter held in DataUser::mainStoryId. init first gathers the rows and
 * the user's progress, then builds the list from them and picks a scroll position. Going back
 * slides the panel out and reports when eventFromView receives the name, whereas choosing a stage
 * tells parentScene directly or goes through a warning popup. Row tags index stages, so that list
 * must not be reordered once the rows exist.
 */
#include "scenes/story/NodeGameStoryMainStageList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kHeader = "image/story/header_mainstory.png";
constexpr const char* kRow = "image/story/sell_main.png";
constexpr const char* kNewRow = "image/story/sell_main_new.png";
constexpr const char* kNewBadge = "image/story/icon_new.png";
constexpr engine::Size kWindow{462, 554.4f};
constexpr float kRowPitch = 132;
constexpr float kWindowShiftX = 30;
constexpr float kWindowDrop = 320;
constexpr engine::Vec2 kScrollBarCorner{-30, 20};
constexpr int kAllStages = 99999;
constexpr int kOpenedUnread = 1;
constexpr int kBadgeZ = 2;
constexpr int kTitleSize = 24;
constexpr engine::Size kTitleBox{600, 30};
constexpr engine::Vec2 kTitleAt{-191, -6};
constexpr engine::Vec2 kNextTextAt{40, 55};
constexpr engine::Vec2 kRewardAt{164, -25};
constexpr engine::Vec2 kBadgeAt{-180, 50};
constexpr engine::Color4B kTitleColour{54, 54, 54, 255};
constexpr const char* kNextColour = "ea0000";
// An unread stage is brought this far below the window's top edge.
constexpr float kUnreadOffset = 66 + 330;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

engine::Label* rowLabel(const std::string& text, const engine::Color4B& colour, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(kTitleSize);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setDimensions(kTitleBox.width, kTitleBox.height);
  label->setTextColor(colour);
  label->setString(text);
  label->setPosition(at);
  return label;
}

}  // namespace

NodeGameStoryMainStageList* NodeGameStoryMainStageList::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameStoryMainStageList>();
  if (panel) panel->parentScene = scene;
  return panel;
}

bool NodeGameStoryMainStageList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  // Must run before setUpUi, which reads both stages and progress_.
  initValues();
  setUpUi();
  return true;
}

void NodeGameStoryMainStageList::initValues() {
  DataUser* user = DataUser::getInstance();
  progress_ = user->userMainStoryProgress_get();
  const int currentStory = intOf(progress_, "CURRENT_STORY");
  const int currentStage = intOf(progress_, "CURRENT_STAGE");
  const int story = user->mainStoryId;
  // A chapter before the current one is asked for with a limit of 99999, so that none of its
  // stages is cut off; the current chapter is limited by CURRENT_STAGE. With progress at chapter
  // 4, stage 7, chapter 2 gets 99999 and chapter 4 gets 7.
  stages = DataMaster::getInstance()->getMainStoryList(story, story < currentStory ? kAllStages : currentStage);
  const int currentStatus = intOf(user->userMainStoryStatus_get(currentStory, currentStage), "STATUS");
  // A positive status means the current stage is already open and there is nothing further to wait
  // for, so no waiting row is added.
  if (currentStatus > 0) {
    engine::log("最後のステージなのにstatusが1以上ということは最後までいっている");
    engine::log("もう解放できるのない。1以上なら、打ち止め中");
  } else if (story == currentStory) {
    // Works on its own copy of the row and marks it with IS_NEXT_DATA, which setUpUi uses to tell
    // it from an opened stage. Being appended last, it ends up on top, as the rows are laid out in
    // reverse.
    FieldMap next = DataMaster::getInstance()->getMainStory(currentStory, currentStage);
    next["IS_NEXT_DATA"] = 1;
    next["STATUS"] = currentStatus;
    stages.push_back(std::move(next));
  }
}

void NodeGameStoryMainStageList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, kHeader);
  storylist::addBackButton(*this, [this] { onBack(); });
  const int count = static_cast<int>(stages.size());
  const float height = std::max(kWindow.height, static_cast<float>(count) * kRowPitch);
  engine::Node* container = engine::Node::create();
  container->setContentSize({kWindow.width, height});
  // -1 stands for no unread stage. It cannot be mistaken for a row, since even the lowest row's
  // centre is at 66 or higher.
  float lowestUnreadY = -1;
  for (int i = 0; i < count; ++i) {
    const int index = count - 1 - i;
    const FieldMap& stage = stages[static_cast<size_t>(index)];
    engine::Node* row = intOf(stage, "IS_NEXT_DATA") == 1 ? nextStageRow(stage) : stageRow(stage, index);
    // Six stages make a container 792 high, with centres from 726 for the newest down to 66 for
    // the oldest.
    const float y = height - static_cast<float>(i) * kRowPitch - kRowPitch / 2;
    row->setPosition(kWindow.width / 2, y);
    container->addChild(row);
    // The loop runs down the screen and each hit overwrites the last, so the value left over
    // belongs to the earliest unread stage in the list.
    if (intOf(stage, "IS_NEXT_DATA") != 1 && intOf(stage, "STATUS") == kOpenedUnread) lowestUnreadY = y;
  }
  const engine::Vec2 at(visibleSize.width / 2 + kWindowShiftX, visibleSize.height / 2 - kWindowDrop);
  list = storylist::addList(*this, container, kWindow, at);
  list->setScrollBarPositionFromCorner(kScrollBarCorner);
  scrollToStart(lowestUnreadY);
  storylist::rememberScroll(list);
  storylist::addTapShields(*this, at, kWindow.height);
  setOutPosition();
  showNodes("onEndShowNodes");
}

// The row is a plain sprite with no callback or tag, so the waiting stage cannot be chosen.
engine::Node* NodeGameStoryMainStageList::nextStageRow(const FieldMap& stage) {
  engine::Node* row = ui::sprite(Manager::getPathServerImage(kRow));
  // The requirement comes from the stage and the count so far from the user's progress: 30
  // required and 27 played leaves 3.
  const int livesLeft = intOf(stage, "OPEN_DISC_NUM") - intOf(progress_, "USER_OPEN_DISC_NUM");
  row->addChild(rowLabel(engine::formatText("ライブをあと%d回プレイで開放", livesLeft), Manager::hexToColor(kNextColour, 255),
                         kNextTextAt));
  return row;
}

// An opened stage's row is a button. STATUS 1 marks it unread, which changes its picture and adds
// the reward icon and the new badge; any other status gives the title alone.
engine::Node* NodeGameStoryMainStageList::stageRow(const FieldMap& stage, int index) {
  const bool unread = intOf(stage, "STATUS") == kOpenedUnread;
  NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
      Manager::getPathServerImage(unread ? kNewRow : kRow), [this](engine::Ref* sender) { onSelect(sender); });
  // The button's own effect is switched off because onSelect calls btnEffect itself, after the
  // busy check.
  row->setEffectEnable(false);
  row->setTag(index);
  const std::string title = fieldOf(stage, "TITLE").asString();
  row->addChild(rowLabel(engine::formatText("第%d話：%s", intOf(stage, "STAGE"), title.c_str()), kTitleColour, kTitleAt), 1);
  if (unread) {
    engine::log("stage:%d %s", intOf(stage, "STAGE"), title.c_str());
    engine::Node* reward = DataMaster::getInstance()->getRewadIconSprite(intOf(stage, "REWARD_ITEMTYPE"),
                                                                         intOf(stage, "REWARD_ITEMID"), -1);
    reward->setPosition(kRewardAt);
    row->addChild(reward, kBadgeZ);
    engine::Node* badge = ui::sprite(Manager::getPathServerImage(kNewBadge));
    badge->setPosition(kBadgeAt);
    row->addChild(badge, kBadgeZ);
  }
  return row;
}

// A remembered position wins; failing that, the earliest unread stage is brought into view, and
// with neither the list starts at the top. Needs list to be set already.
void NodeGameStoryMainStageList::scrollToStart(float lowestUnreadY) {
  if (storylist::restoreScroll(list)) return;
  if (lowestUnreadY < 0) {
    list->jumpToTop();
    return;
  }
  // The offset of 396 is taken from the row's centre, so an unread row at 1386 asks for the
  // position of 990.
  const float kept = storylist::scrollPositionOf(list, lowestUnreadY - kUnreadOffset);
  // The stored fraction runs the opposite way to the scroll view's percentage: 0.25 becomes 75.
  // When no position can be given, 1 is used instead, which becomes 0 percent, the top.
  list->jumpToPercentVertical((1 - (kept == storylist::kNoScrollPosition ? 1 : kept)) * 100);
}

void NodeGameStoryMainStageList::onSelect(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  Manager::playSE(Manager::kSePositive, false);
  auto* row = dynamic_cast<engine::Node*>(sender);
  btnEffect(row);
  DataUser* user = DataUser::getInstance();
  // The selection is written before the unread check, so it is already in place if the player
  // accepts the warning and "onStageSelect" follows from the popup.
  user->mainStageId = intOf(stages[static_cast<size_t>(row->getTag())], "STAGE");
  user->storyKind = 0;
  const FieldMap unread = user->userMainStoryStatus_get_unread();
  const int unreadStory = intOf(unread, "STORY_ID");
  const int unreadStage = intOf(unread, "STAGE_ID");
  // Warns only when the unread stage comes before the chosen one. With chapter 3, stage 5 unread,
  // choosing stage 7 of that chapter or stage 1 of chapter 4 warns; choosing stage 5 itself or
  // stage 2 does not. An empty row means nothing is unread.
  const bool skipsUnread = !unread.empty() && (unreadStory < user->mainStoryId ||
                                               (unreadStory == user->mainStoryId && unreadStage < user->mainStageId));
  if (skipsUnread) {
    const std::string title = fieldOf(DataMaster::getInstance()->getMainStory(unreadStory, unreadStage), "TITLE").asString();
    parentScene->showPopup({{"type", 1},
                            {"title", "注意"},
                            {"message", engine::formatText("「第%d話：%s」\nを飛ばしてストーリーが\n再生されます。", unreadStage, title.c_str())},
                            {"negativeSelector", ""},
                            {"positiveSelector", "onStageSelect"},
                            {"positiveBtnTitle", ""},
                            {"negativeBtnTitle", ""}});
    return;
  }
  // Set only when the stage is reported directly; the warning path has returned by now and leaves
  // the flag as it was.
  isAnimating = true;
  parentScene->eventFromView("onStageSelect", nullptr);
}

void NodeGameStoryMainStageList::onBack() { storylist::slideOut(*this, "backToChapter", Manager::kSeNegative, nullptr); }

void NodeGameStoryMainStageList::eventFromView(std::string name, engine::Ref*) {
  // "onStageSelect" is missing here on purpose of flow: onSelect hands it to the parent without a
  // slide, so only the back event arrives this way.
  if (name == "backToChapter") parentScene->eventFromView(name, nullptr);
}

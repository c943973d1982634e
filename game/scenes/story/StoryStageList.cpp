/*
 * Builds a scrolling list of stage rows and carries a locked row through the tap, the question,
 * the payment and the unlock animation. The index into stages is the thread through it: it is the
 * tag of the row and of its open button, onSelect stores it as selectedIndex, and openSelected
 * uses it to find both the stage data and the row node. Locked rows already hold the parts of
 * their opened look at zero opacity, so opening one only fades parts in and out. The lock key
 * reports back through eventFromView, which shows the bursts and lifts the touch barrier.
 */
#include "scenes/story/StoryStageList.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/story/StoryLockKey.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kOpenButton = "image/story/btn_open_off.png";
constexpr const char* kOpenPicture = "image/story/btn_open.png";
constexpr const char* kUnreadBadge = "image/story/icon_new.png";
constexpr const char* kFirstParticle = "particle/open_lock.plist";
constexpr const char* kSecondParticle = "particle/open_lock2.plist";
constexpr const char* kOpenedSe = "se_mission_clear";
constexpr float kPointShiftX = 32;
constexpr float kWindowShiftX = 120;
constexpr engine::Vec2 kScrollBarCorner{-254, 20};
constexpr int kPartsZ = 2;
constexpr int kParticleZ = 3;
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Vec2 kTitleAt{-191, -1};
constexpr engine::Vec2 kRewardAt{164, -25};
constexpr engine::Vec2 kBadgeAt{-180, 50};
constexpr engine::Vec2 kKeyAt{-228, 0};
constexpr engine::Vec2 kCostAt{-191, -18};
constexpr float kPointLabelDrop = -22;
constexpr engine::Vec2 kOpenAt{190, 0};
constexpr float kFadeDelay = 1;
constexpr float kFadeSeconds = 0.3f;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kClear = 0;
// The status that writeOpenedRow takes to mean that no row is stored yet.
constexpr int kNoRow = -1;
constexpr const char* kOpenedStatus = "1";

engine::Label* rowLabel(int size, float width, const std::string& text) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setDimensions(width, 30);
  label->setTextColor(kInk);
  label->setString(text);
  return label;
}

}  // namespace

std::string StoryStageList::picture(const std::string& path) { return Manager::getPathServerImage(path); }

void StoryStageList::setUpUi() {
  storylist::addLayer(*this);
  storylist::addHeader(*this, header());
  storylist::addBackButton(*this, [this] { onBack(); });
  storyPointLabel = storylist::addStoryPoints(*this, visibleSize.width / 2 + kPointShiftX);
  // The family's own parts and the list must be in place before setOutPosition and showNodes,
  // which move the frame out and then bring it in.
  addOwnParts();
  setUpList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Null before the panel layer exists or before the first list is built, so callers must check.
engine::ScrollView* StoryStageList::list() const {
  return panelLayer ? dynamic_cast<engine::ScrollView*>(panelLayer->getChildByTag(kListTag)) : nullptr;
}

void StoryStageList::setUpList() {
  // The old list has to leave the slide nodes before it is removed below, or they would keep a
  // pointer to a node that is gone.
  if (engine::ScrollView* old = list()) std::erase(slideRightNodes, old);
  // Finds the parts of an earlier build by their tags; on the first call there is nothing to
  // remove.
  for (int tag : {kListTag, kUpperShieldTag, kLowerShieldTag}) panelLayer->removeChildByTag(tag);
  stages = stageRows();
  // Counts with the same isHidden test as the loop below. If the two differed, rows would run out
  // of the container or leave a gap in it.
  const int shown = static_cast<int>(std::count_if(stages.begin(), stages.end(), [this](const FieldMap& stage) {
    return !isHidden(stage);
  }));
  // Never lower than the window, so a short list still starts at the top: three rows take 366 but
  // get 488, while six rows get 732.
  const float height = std::max(kWindow.height, static_cast<float>(shown) * kRowPitch);
  engine::Node* container = engine::Node::create();
  container->setContentSize({kWindow.width, height});
  DataUser* user = DataUser::getInstance();
  // Rows are placed by their centres from the top down. In a container 732 high the first is at
  // 671 and the next at 549.
  float y = height - kRowPitch / 2;
  // Zero means no target. It can't be mistaken for a row, because the lowest centre possible is
  // half a pitch, 61.
  float targetY = 0;
  for (int index = 0; index < static_cast<int>(stages.size()); ++index) {
    const FieldMap& stage = stages[static_cast<size_t>(index)];
    if (isHidden(stage)) {
      engine::log("DAY_OPEN %d status %d  なのでスキップ", intOf(stage, "DAY_OPEN"), stateOf(stage, index).status);
      // A hidden stage takes no height but still uses up its index, so the tags of the rows keep
      // matching positions in stages.
      continue;
    }
    if (user->jumpTargetSubId > 0 && user->jumpTargetSubId == intOf(stage, "STAGE")) targetY = y;
    engine::Node* row = rowOf(stage, index, stateOf(stage, index));
    row->setPosition(kWindow.width / 2, y);
    container->addChild(row);
    y -= kRowPitch;
  }
  const engine::Vec2 at(visibleSize.width / 2 - kWindowShiftX, visibleSize.height / 2 - windowDrop());
  engine::ScrollView* view = storylist::addList(*this, container, kWindow, at);
  container->setTag(kContainerTag);
  view->setTag(kListTag);
  view->setScrollBarPositionFromCorner(kScrollBarCorner);
  scrollToKeptOrTarget(view, targetY);
  storylist::rememberScroll(view);
  const auto shields = storylist::addTapShields(*this, at, kWindow.height);
  // The tags let the next setUpList remove the shields together with the list.
  shields.first->setTag(kUpperShieldTag);
  shields.second->setTag(kLowerShieldTag);
}

void StoryStageList::scrollToKeptOrTarget(engine::ScrollView* view, float targetY) {
  DataUser* user = DataUser::getInstance();
  if (targetY != 0) {
    // Brings the target row to the top edge of the window: with six rows the first, at 671, gives
    // 671 - 488 + 61 = 244, which is exactly the 732 - 488 that can be scrolled.
    const float kept = storylist::scrollPositionOf(view, targetY - kWindow.height + kRowPitch / 2);
    engine::log("%f   %f", targetY, kept);
    user->storyListScrollPercent = kept;
  }
  // Cleared after one use, so a later rebuild does not jump to the same stage again.
  user->jumpTargetSubId = 0;
  if (!storylist::restoreScroll(view)) view->jumpToTop();
}

engine::Node* StoryStageList::rowOf(const FieldMap& stage, int index, const RowState& state) {
  NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
      rowPicture(stage, state), [this](engine::Ref* sender) { onSelect(sender); });
  // The parts on a row are faded one by one, so the row's own opacity must not spread to them.
  row->setOpacityCascade(false);
  // onSelect reads this tag back as the index into stages.
  row->setTag(index);
  const std::string title = fieldOf(stage, "TITLE").asString();
  engine::Label* label = rowLabel(24, 500, engine::formatText("第%d話：%s", intOf(stage, "STAGE"), title.c_str()));
  label->setPosition(kTitleAt);
  row->addChild(label, kPartsZ, kTitleTag);
  if (state.showsReward) {
    engine::Node* reward = DataMaster::getInstance()->getRewadIconSprite(intOf(stage, "REWARD_ITEMTYPE"),
                                                                         intOf(stage, "REWARD_ITEMID"), -1);
    reward->setPosition(kRewardAt);
    // A locked row gets its reward icon too, but invisible, so that openSelected can fade it in.
    if (!state.opened) reward->setOpacity(kClear);
    row->addChild(reward, kPartsZ, kRewardTag);
  }
  if (state.opened) {
    if (showsUnreadBadge(state)) {
      engine::Node* badge = ui::sprite(picture(kUnreadBadge));
      badge->setPosition(kBadgeAt);
      row->addChild(badge, kPartsZ);
    }
  } else {
    addLockedLook(row, stage, state, index);
  }
  return row;
}

std::pair<std::string, std::string> StoryStageList::costTexts(const FieldMap& stage, const RowState&) const {
  return {std::to_string(intOf(stage, "OPEN_POINT")), "Ptで開放"};
}

void StoryStageList::addLockedLook(engine::Node* rowNode, const FieldMap& stage, const RowState& state, int index) {
  auto* row = static_cast<NodeCommonScrollButton*>(rowNode);
  // The opened picture and the title stay on the row at zero opacity; the locked picture lies over
  // them until the stage is opened.
  row->setImageOpacity(kClear);
  row->getChildByTag(kTitleTag)->setOpacity(kClear);
  engine::Node* locked = ui::sprite(lockedPicture(stage));
  row->addChild(locked, kPartsZ, kLockedTag);
  StoryLockKey* key = makeKey();
  key->setPosition(kKeyAt);
  row->addChild(key, kPartsZ, kKeyTag);
  const auto [costText, pointText] = costTexts(stage, state);
  engine::Label* cost = rowLabel(24, 400, costText);
  cost->setPosition(kCostAt);
  row->addChild(cost, kPartsZ, kCostTag);
  // The cost label shrinks to its text, so the point label follows it.
  cost->setDimensions(0, 30);
  engine::Label* point = rowLabel(20, 400, pointText);
  // Starts where the cost text ends: a cost 60 wide puts it at 60 - 191 = -131. The cost label
  // must already have shrunk, or its full 400 would count here.
  point->setPosition(cost->getContentSize().width + kCostAt.x, kPointLabelDrop);
  row->addChild(point, kPartsZ, kPointTag);
  const OpenButton look = openButton(stage, state);
  if (look == OpenButton::None) return;
  // Goes to the same handler as the row itself, so tapping either one does the same.
  NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(picture(kOpenButton), [this](engine::Ref* sender) {
    onSelect(sender);
  });
  button->setPosition(kOpenAt);
  button->setTag(index);
  // Two pictures share the spot and exactly one is visible: the button's own for Off, the one
  // added below for On. The button stays in place for both looks, and mayOpen decides what a tap
  // on it leads to.
  button->setImageOpacity(look == OpenButton::On ? kClear : kOpaque);
  row->addChild(button, kPartsZ);
  engine::Node* openPicture = ui::sprite(picture(kOpenPicture));
  openPicture->setPosition(kOpenAt);
  openPicture->setOpacity(look == OpenButton::On ? kOpaque : kClear);
  row->addChild(openPicture, kPartsZ, kOpenPictureTag);
}

void StoryStageList::onSelect(engine::Ref* sender) {
  // Returning here also protects selectedIndex: while the question is open it must keep naming the
  // stage that was asked about, since openSelected reads it afterwards.
  if (isAnimating || parentScene->isPopupOpen) {
    engine::log("Animating!!!!");
    return;
  }
  auto* node = dynamic_cast<engine::Node*>(sender);
  selectedIndex = node->getTag();
  const FieldMap& stage = stages[static_cast<size_t>(selectedIndex)];
  // Runs before the row's state is checked, so a tap on a locked row changes the selection too.
  select(stage);
  // Worked out afresh for the tap, since the state may have changed since the row was built.
  const RowState state = stateOf(stage, selectedIndex);
  if (state.opened) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(node);
    // Set before the scene is told, so a second tap can't choose another stage while this one is
    // starting.
    isAnimating = true;
    parentScene->eventFromView("onStageSelect", nullptr);
  } else if (mayOpen(stage, state, selectedIndex)) {
    askToOpen(intOf(stage, "OPEN_POINT"), node);
  }
}

void StoryStageList::askToOpen(int openPoint, engine::Node* sender) {
  // Having exactly the price is enough: 300 points open a stage that costs 300.
  if (DataUser::getInstance()->userStoryPoint < openPoint) {
    parentScene->showPopup({{"type", 0},
                            {"title", "ストーリー開放"},
                            {"message", "ストーリーPtが不足しています"},
                            {"negativeSelector", ""},
                            {"positiveSelector", ""},
                            {"negativeBtnTitle", "OK"},
                            {"positiveBtnTitle", "OK"}});
  } else {
    // The popup gets the family's selector name for yes and an empty one for no, so declining
    // changes nothing in this list.
    parentScene->showPopup({{"type", 1},
                            {"title", "ストーリー開放"},
                            {"message", "ストーリーPtを使用して、\nこのストーリーを\n開放しますか？"},
                            {"negativeSelector", ""},
                            {"negativeBtnTitle", "いいえ"},
                            {"positiveSelector", openSelector()},
                            {"positiveBtnTitle", "はい"}});
  }
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(sender);
}

void StoryStageList::updateStoryPoint() {
  ui::setText(storyPointLabel, storylist::storyPointText());
}

// Null when there is no list or when the selected index has no row in it.
engine::Node* StoryStageList::selectedRow() const {
  engine::ScrollView* view = list();
  engine::Node* container = view ? view->getChildByTag(kContainerTag) : nullptr;
  return container ? container->getChildByTag(selectedIndex) : nullptr;
}

// Follows a yes to askToOpen, which has already compared the points with the price.
void StoryStageList::openSelected() {
  DataUser* user = DataUser::getInstance();
  const FieldMap& stage = stages[static_cast<size_t>(selectedIndex)];
  // The points and the stage they open are one change.
  const bool stored = user->inOneChange("story stage", [&] {
    user->userStoryPoint -= intOf(stage, "OPEN_POINT");
    user->updateUserStatus();
    writeOpened(stage);
  });
  // When the change could not be stored, nothing on screen moves: the label, the row and the key
  // stay as they were.
  if (!stored) return parentScene->showStorageFullPopup(nullptr);
  updateStoryPoint();
  select(stage);
  // A fully transparent layer that takes the touches while the row changes. The key's end event
  // removes it, by its tag, after 2.7 s.
  engine::Node* blocker = engine::LayerColor::create({30, 30, 30, 0}, visibleSize.width, visibleSize.height);
  addChild(blocker, overlay::kPopupZ, kBlockerTag);
  popup::addTouchBarrier(blocker);
  engine::Node* row = selectedRow();
  if (!row) return;
  if (auto* key = dynamic_cast<StoryLockKey*>(row->getChildByTag(kKeyTag))) key->unlockAnimation();
  // The cast holds because rowOf makes each tagged row as this button type.
  if (engine::Node* own = static_cast<NodeCommonScrollButton*>(row)->getImage()) changeAlpha(own, true);
  for (int tag : {kTitleTag, kRewardTag}) {
    if (engine::Node* part = row->getChildByTag(tag)) changeAlpha(part, true);
  }
  // The selected index is in this list because the open button carries it as its tag. Parts the
  // row was built without, such as the button for None, are skipped.
  for (int tag : {kLockedTag, kCostTag, kPointTag, selectedIndex, kOpenPictureTag}) {
    if (engine::Node* part = row->getChildByTag(tag)) changeAlpha(part, false);
  }
}

void StoryStageList::changeAlpha(engine::Node* node, bool fadeIn) {
  engine::FiniteTimeAction* fade = fadeIn ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(kFadeSeconds))
                                          : engine::FadeOut::create(kFadeSeconds);
  // The fades run from 1 s to 1.3 s, around the key's turn at 1.1 s and before its end event.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay), fade));
}

void StoryStageList::onBack() {
  if (storylist::isBusy(*this)) return;
  if (hidesCharaOnBack()) parentScene->eventFromView("hideCharaImg", nullptr);
  // The scene is not told yet: the slide-out's name comes back through eventFromView, which then
  // sends backEvent.
  storylist::slideOut(*this, backName(), Manager::kSeNegative, nullptr);
}

void StoryStageList::showParticle(engine::Ref* sender, const char* plist) {
  auto* key = dynamic_cast<engine::Node*>(sender);
  engine::Node* particle = ui::particleOnce(plist);
  if (!key || !particle) return;
  // The particle is added to this node and not to the row, so the key's origin is converted by way
  // of world space; this also follows how far the list is scrolled.
  particle->setPosition(convertToNodeSpace(key->convertToWorldSpace({0, 0})));
  addChild(particle, kParticleZ);
}

void StoryStageList::eventFromView(std::string name, engine::Ref* sender) {
  // The back name is compared first because a family may change it; names that match no branch are
  // ignored.
  if (name == backName()) {
    parentScene->eventFromView(backEvent(), nullptr);
  } else if (name == "onEndOpenAnimation") {
    removeChildByTag(kBlockerTag);
  } else if (name == "showParticle") {
    showParticle(sender, kFirstParticle);
  } else if (name == "showParticle2") {
    Manager::playSE(kOpenedSe, false);
    showParticle(sender, kSecondParticle);
  }
}

// Takes both maps by value, so the caller's copies stay as they are. Status -1 inserts the keys, 0
// updates the existing row, and other values write nothing, so an opened or read stage is never
// set back.
void StoryStageList::writeOpenedRow(FieldMap row, FieldMap keys, StatusWrite insert, StatusWrite update) {
  DataUser* user = DataUser::getInstance();
  const int status = fieldOf(row, "STATUS").asInt();
  const std::string now = usertime::nowText();
  if (status == kNoRow) {
    // A new row gets the same time as first and last access; the update below changes only the
    // last access.
    keys["SYSTEM_FIRST_TIME"] = now;
    keys["SYSTEM_ACCESS_TIME"] = now;
    keys["STATUS"] = kOpenedStatus;
    (user->*insert)(keys);
  } else if (status == 0) {
    row["STATUS"] = kOpenedStatus;
    row["SYSTEM_ACCESS_TIME"] = now;
    (user->*update)(row);
  }
}

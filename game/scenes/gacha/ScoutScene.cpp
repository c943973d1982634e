/*
 * Runs the scout slots: a sideways list where each slot waits, counts down and is then opened for
 * cards. A tap picks a slot and asks a question that fits its state; the popup's answer arrives in
 * eventFromView and leads to setScout, shorten or receive. Those three change both the stored
 * history and the copy in slots, since labels and later taps read slots and the list is not loaded
 * again. isBusy is held from the tap until answered runs, so one question is dealt with at a time.
 */
#include "scenes/gacha/ScoutScene.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonScrollButton.h"

namespace {

constexpr int kAnimationScene = 51;
constexpr int kRunning = 1;
constexpr int kJewels = 2;
// update lets 29 frames pass and refreshes on the 30th, about twice a second at 60 frames per
// second.
constexpr int kRefreshAfterFrames = 29;
// Far above the frame limit, so the next update refreshes the labels whatever the count was.
constexpr int kRefreshNow = 99999;
constexpr int kInnerTag = 99999978;
constexpr float kNoKeptScroll = -999;
constexpr float kRestoreSeconds = 0.001f;
constexpr float kSlotSpan = 303;
constexpr float kSlotY = 255.5f;
constexpr engine::Size kWindow{800, 400};
constexpr float kAbsorberSize = 800;
// The arrows beside the window's ends: how far out, how large, how light.
constexpr float kArrowGap = 18;
constexpr engine::Size kArrowSize{20, 36};
constexpr engine::Color4F kArrowColour{1, 1, 1, 0.8f};
// A list scrolled this near an end counts as at it.
constexpr float kAtTheEnd = 1;
// Two lines of 18 fit the label on a slot.
constexpr engine::Size kStatusBox{280, 60};

// A triangle pointing right (or left) in a box of kArrowSize, anchored by its middle.
engine::Node* edgeArrow(bool pointsRight) {
  auto* arrow = engine::DrawNode::create();
  arrow->setContentSize(kArrowSize);
  arrow->setAnchorPoint({0.5f, 0.5f});
  // The base takes the side opposite the tip: pointing right gives tip 20 and base 0, pointing
  // left tip 0 and base 20.
  const float tip = pointsRight ? kArrowSize.width : 0;
  const float base = kArrowSize.width - tip;
  arrow->drawTriangle({base, 0}, {base, kArrowSize.height}, {tip, kArrowSize.height / 2}, kArrowColour);
  return arrow;
}

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
std::string textOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asString(); }
bool isShortened(const FieldMap& slot) { return intOf(slot, "IS_USE_JEWEL") == 1; }
// Zero or less once the opening time has come. Reading the time as a double keeps whole seconds
// that would not fit a 32-bit int.
int64_t secondsLeft(const FieldMap& slot, int64_t now) {
  return static_cast<int64_t>(fieldOf(slot, "OPEN_TIME").asDouble()) - now;
}

void askYesNo(Base& scene, const FieldMap& slot, const std::string& message, const char* positive) {
  scene.showPopup({{"type", 1},
                   {"title", textOf(slot, "NAME")},
                   {"message", message},
                   {"negativeSelector", "onScoutCancel"},
                   {"positiveSelector", positive}});
}

// A notice with one button. It also answers onScoutCancel, so closing it frees the list for the
// next tap.
void tell(Base& scene, const std::string& title, const std::string& message) {
  scene.showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", "onScoutCancel"}});
}

}  // namespace

engine::Scene* ScoutScene::createScene() { return createSceneWith<ScoutScene>(); }

// A running slot opens when its time is up, or at once when jewels shortened it, even though
// OPEN_TIME is still ahead. With OPEN_TIME 1000 it is open from second 1000 on, as zero seconds
// left counts.
bool ScoutScene::isOpen(const FieldMap& slot, int64_t now) {
  return intOf(slot, "STATUS") == kRunning && (secondsLeft(slot, now) <= 0 || isShortened(slot));
}

std::string ScoutScene::statusText(const FieldMap& slot, int64_t now) {
  switch (intOf(slot, "STATUS")) {
    case 0:
      return "開放まち";
    case kRunning:
      if (isOpen(slot, now)) {
        // An open slot shows a zero time and not the real difference, which may be negative or,
        // after shortening, still hours away.
        const std::string zero = Manager::getShortTimeFormat2(0);
        return isShortened(slot) ? engine::formatText("あと%s\nコアジュエル使ったので開放かのう！", zero.c_str())
                                 : engine::formatText("あと%s開放かのう！", zero.c_str());
      }
      return "あと" + Manager::getShortTimeFormat2(static_cast<double>(secondsLeft(slot, now)));
    default:
      return "";
  }
}

void ScoutScene::onEnter() {
  Base::onEnter();
  // isListBuilt is set in setUpUi, so entering again keeps the slots and their labels as they are.
  if (isListBuilt) return;
  initValues();
  setUpUi();
  scheduleUpdate();
}

void ScoutScene::initValues() {
  DataUser::getInstance()->isGachaFromScout = 1;
  slots = DataMaster::getInstance()->getOpeningScoutData();
}

void ScoutScene::setUpUi() {
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg16.png"));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background, 0);
  addList();
  showCommonHeader();
  showHomeBtn();
  isListBuilt = true;
  // Fills the labels at once; otherwise they would stay blank until update's first refresh.
  refreshLabels();
}

void ScoutScene::addList() {
  const float n = static_cast<float>(slots.size());
  engine::Node* inner = engine::Node::create();
  // Three slots need 10 + 909 = 919 and can scroll; two need 616 and are widened to the window's
  // 800, which leaves nothing to scroll.
  inner->setContentSize({std::max(kWindow.width, 10 + n * kSlotSpan), kWindow.height});
  for (size_t i = 0; i < slots.size(); ++i) {
    NodeCommonScrollButton* slot = NodeCommonScrollButton::createWithParams(
        Manager::getPathServerImage("image/event/scout/" + textOf(slots[i], "IMG")),
        [this](engine::Ref* sender) { onSelect(sender); });
    // The tag is the index into slots, which onSelect checks and stores as selectedSlot.
    slot->setTag(static_cast<int>(i));
    slot->setPosition(kSlotSpan / 2 + kSlotSpan * static_cast<float>(i), kSlotY);
    engine::Label* status = Manager::getCommonLbl(18);
    status->setDimensions(kStatusBox.width, kStatusBox.height);
    status->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    status->setTextColor(Manager::hexToColor("ffffff", 255));
    status->setAnchorPoint({0, 0});
    // Anchored at its lower left corner, the 280 by 60 box is moved back by half its size, to
    // (-140, -30), so it is centred on the slot's origin.
    status->setPosition(-kStatusBox.width / 2, -kStatusBox.height / 2);
    slot->addChild(status, 1);
    // Pushed in the same order as slots, so label i belongs to slot i in refreshLabels.
    statusLabels.push_back(status);
    inner->addChild(slot, 1);
  }
  engine::ScrollView* view = ui::sidewaysWindow(kWindow, [this] {
    keepScroll();
    showEdgeArrows();
  });
  // The scroll callback reads view_, so it is set before the window is sized or moved. A callback
  // that comes before the arrows exist ends at the null test in showEdgeArrows.
  view_ = view;
  view->setInnerContainerSize(inner->getContentSize());
  const float left = (visibleSize.width - kWindow.width) / 2;
  view->setPosition(left, 0);
  view->addChild(inner, 1, kInnerTag);
  addChild(view, 1);
  moveInRight(view);
  addEdgeArrows(left);
  // Slots scrolled out of the window lie under these and take no tap; the window is still
  // sliding in, so they are placed from where it comes to rest.
  for (const float x : {left - kAbsorberSize / 2, left + kWindow.width + kAbsorberSize / 2}) {
    engine::Node* absorber = ui::invisibleButton({kAbsorberSize, kAbsorberSize}, [](engine::Ref*) {}, engine::Node::INVALID_TAG);
    absorber->setPosition(x, visibleSize.height / 2);
    addChild(absorber, 1);
  }
  DataUser* user = DataUser::getInstance();
  // The kept position is a fraction, turned into a percentage here. It is restored when one was
  // kept and the list is wider than the window.
  if (user->cardListScrollPercent != kNoKeptScroll && inner->getContentSize().width > kWindow.width) {
    view->scrollToPercentHorizontal(user->cardListScrollPercent * 100, kRestoreSeconds, false);
  }
}

// Placed where the window comes to rest, as the absorbers are.
void ScoutScene::addEdgeArrows(float left) {
  leftArrow_ = edgeArrow(false);
  leftArrow_->setPosition(left - kArrowGap, kSlotY);
  rightArrow_ = edgeArrow(true);
  rightArrow_->setPosition(left + kWindow.width + kArrowGap, kSlotY);
  addChild(leftArrow_, 2);
  addChild(rightArrow_, 2);
  showEdgeArrows();
}

void ScoutScene::showEdgeArrows() {
  if (!leftArrow_) return;
  const float x = view_->getInnerContainerPosition().x;
  // x runs from 0 at the left end to -range at the right. With three slots the range is 119: the
  // left arrow shows below -1 and the right one above -118. With a range of 0 and x at 0 both stay
  // hidden.
  const float range = view_->getInnerContainerSize().width - kWindow.width;
  leftArrow_->setVisible(x < -kAtTheEnd);
  rightArrow_->setVisible(x > -range + kAtTheEnd);
}

void ScoutScene::keepScroll() {
  const float range = view_->getInnerContainerSize().width - kWindow.width;
  // Kept as a fraction from 0 to 1: x = -59.5 over a range of 119 gives 0.5. A list that cannot
  // scroll leaves the old value alone and avoids dividing by zero.
  if (range > 0) DataUser::getInstance()->cardListScrollPercent = -view_->getInnerContainerPosition().x / range;
}

void ScoutScene::update(float) {
  if (slots.empty() || ++refreshFrames <= kRefreshAfterFrames) return;
  refreshFrames = 0;
  refreshLabels();
}

void ScoutScene::refreshLabels() {
  const int64_t now = usertime::now();
  for (size_t i = 0; i < slots.size() && i < statusLabels.size(); ++i) statusLabels[i]->setString(statusText(slots[i], now));
}

void ScoutScene::onSelect(engine::Ref* sender) {
  auto* slotNode = dynamic_cast<engine::Node*>(sender);
  // Taps are dropped while a question is open. Otherwise a second tap would change selectedSlot,
  // and the first popup's answer would act on the wrong slot.
  if (isBusy || !slotNode || slotNode->getTag() < 0 || static_cast<size_t>(slotNode->getTag()) >= slots.size()) return;
  isBusy = true;
  selectedSlot = slotNode->getTag();
  Manager::playSE(Manager::kSePositive, false);
  const FieldMap& slot = slots[static_cast<size_t>(selectedSlot)];
  const int64_t now = usertime::now();
  // The order of the tests matters: an open slot also has the running status, so it must be caught
  // first. The sale period is checked last, for slots that are not running, so a scout set in time
  // can still be opened after the period ends.
  if (isOpen(slot, now)) {
    askYesNo(*this, slot, "ガチャが引けます！！！", "onScoutReceive");
  } else if (intOf(slot, "STATUS") == kRunning) {
    // Kept in a member so that shorten charges the number of jewels named in the question,
    // although the time left keeps falling while the popup is open.
    shorteningJewel = DataMaster::getInstance()->getScoutShorteningJewel(static_cast<double>(secondsLeft(slot, now)));
    const std::string left = Manager::getShortTimeFormat2(static_cast<double>(secondsLeft(slot, now)));
    askYesNo(*this, slot, engine::formatText("あと%sで開放かのうです。\nコアジュエル%d個で短縮しますか？", left.c_str(), shorteningJewel),
             "onScoutShortning");
  } else if (masterrows::isOpenNow(slot, now) || masterrows::startYearIsZero(slot)) {
    askToSet(slot);
  } else {
    tell(*this, "開催期間", "開催期間が過ぎました。");
  }
}

void ScoutScene::askToSet(const FieldMap& slot) {
  // The price is stored for setScout, which runs later, when the popup is answered.
  needItemType = intOf(slot, "NEED_ITEM_TYPE");
  needItemId = intOf(slot, "NEED_ITEM_ID");
  needItemNum = intOf(slot, "NEED_ITEM_NUM");
  DataUser* user = DataUser::getInstance();
  const std::string name = user->getItemNameByType(needItemType, needItemId);
  // When another scout is in the way, setting this one costs kExtraJewels on top of the item. Both
  // the check and the question below include them.
  isOtherRunning = !DataMaster::getInstance()->canScoutOpen(intOf(slot, "ID"));
  // Setting pays the item (and the extra jewels): without them it would be free.
  if (!user->canConsumeItemByType(needItemType, needItemId, needItemNum) ||
      (isOtherRunning && !user->canConsumeItem(kJewels, kExtraJewels))) {
    tell(*this, textOf(slot, "NAME"), (isOtherRunning ? name + "かコアジュエル" : name) + "が足りません。");
    return;
  }
  if (!isOtherRunning) {
    askYesNo(*this, slot,
             engine::formatText("%s\n%d-%dを%d個使ってセットしますか？", name.c_str(), needItemType, needItemId, needItemNum),
             "onScoutSet");
    return;
  }
  askYesNo(*this, slot,
           engine::formatText("他が作動中です。%s\n%d-%dを%d個とコアジュエル%d個を使ってセットしますか？", name.c_str(),
                              needItemType, needItemId, needItemNum, kExtraJewels),
           "onScoutSet");
}

// The names are the selectors given to askYesNo and tell; anything else goes on to Base.
void ScoutScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onScoutSet") {
    setScout();
  } else if (name == "onScoutShortning") {
    shorten();
  } else if (name == "onScoutReceive") {
    receive();
  } else if (name == "onScoutCancel") {
    answered();
  } else {
    Base::eventFromView(name, sender);
  }
}

// Ends a turn: the list takes taps again and the next update redraws the labels, so a changed
// state shows without the usual wait.
void ScoutScene::answered() {
  isBusy = false;
  refreshFrames = kRefreshNow;
}

void ScoutScene::setScout() {
  if (selectedSlot < 0 || static_cast<size_t>(selectedSlot) >= slots.size()) return answered();
  DataUser* user = DataUser::getInstance();
  FieldMap& slot = slots[static_cast<size_t>(selectedSlot)];
  const std::string now = usertime::nowText();
  // The new history row takes the id after the last one inserted.
  const std::string id = std::to_string(user->lastInsertId("userScoutHistory") + 1);
  // NEED_TIME is in minutes: 90 opens the slot 5400 seconds from now.
  const std::string open = std::to_string(usertime::now() + static_cast<int64_t>(intOf(slot, "NEED_TIME")) * 60);
  user->userScoutHistory_update({{"ID", id},
                                 {"MID", textOf(slot, "ID")},
                                 {"STATUS", std::to_string(kRunning)},
                                 {"OPEN_TIME", open},
                                 {"IS_USE_JEWEL", "0"},
                                 {"RESULT", ""},
                                 {"SYSTEM_FIRST_TIME", now},
                                 {"SYSTEM_ACCESS_TIME", now}});
  // The copy in slots gets the same state as the stored row. HISTORY_ID is what shorten and
  // receive use to find that row again.
  slot["IS_USER_SET"] = "1";
  slot["OPEN_TIME"] = open;
  slot["HISTORY_ID"] = id;
  slot["STATUS"] = std::to_string(kRunning);
  user->addItemByType(needItemType, needItemId, -needItemNum);
  if (isOtherRunning) user->consumeCandy(kExtraJewels);
  answered();
}

void ScoutScene::shorten() {
  if (selectedSlot < 0 || static_cast<size_t>(selectedSlot) >= slots.size()) return answered();
  DataUser* user = DataUser::getInstance();
  FieldMap& slot = slots[static_cast<size_t>(selectedSlot)];
  // Shortening pays jewels: without them it would be free. The popup's OK ends the turn.
  if (!user->canConsumeItem(kJewels, shorteningJewel)) return tell(*this, textOf(slot, "NAME"), "コアジュエルが足りません。");
  FieldMap history = user->userScoutHistory_get_by_id(intOf(slot, "HISTORY_ID"));
  history["IS_USE_JEWEL"] = "1";
  history["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  user->userScoutHistory_update(history);
  // OPEN_TIME is left as it was; this flag alone makes isOpen true and picks the label text that
  // mentions the jewels.
  slot["IS_USE_JEWEL"] = "1";
  user->consumeCandy(shorteningJewel);
  answered();
}

// Draws the cards for an open slot. doScout coming back empty means nothing was drawn, so the slot
// keeps its running state; otherwise the slot is reset and the animation scene follows.
void ScoutScene::receive() {
  if (selectedSlot < 0 || static_cast<size_t>(selectedSlot) >= slots.size()) return answered();
  DataUser* user = DataUser::getInstance();
  FieldMap& slot = slots[static_cast<size_t>(selectedSlot)];
  FieldMap history = user->userScoutHistory_get_by_id(intOf(slot, "HISTORY_ID"));
  if (user->doScout(intOf(history, "MID"), &history).empty()) {
    // The turn ends before the popup appears. selectedSlot is untouched, so the popup's callback
    // can run receive again for the same slot.
    answered();
    // The scout stays open, its cards not granted; the player hears why and may try again.
    if (user->isDrawNotStored) showStorageFullPopup([this] { receive(); });
    return;
  }
  // IS_USE_JEWEL has to be cleared too: setScout does not write it to the slot, so a leftover 1
  // would make the next scout count as open as soon as it was set.
  for (const char* key : {"IS_USER_SET", "OPEN_TIME", "HISTORY_ID", "IS_USE_JEWEL"}) slot[key] = "0";
  slot["STATUS"] = "0";
  answered();
  Manager::gotoScene(kAnimationScene);
}

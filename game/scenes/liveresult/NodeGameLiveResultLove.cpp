/*
 * Shows what the live added to each party member's love, the story points and, when a guest took
 * part, the guest and the friend points. Each slot has a counting label and a meter; update copies
 * the label's running value into the meter and opens a popup when a member reaches the maximum.
 * Closing the popup resumes the counts. A tap first finishes the counting; once all counts have
 * ended, a tap opens the tutorial if it is still running, or slides the panel out, and
 * eventFromView then tells the parent scene where to go.
 */
#include "scenes/liveresult/NodeGameLiveResultLove.h"

#include <algorithm>
#include <tuple>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonCustomLabel.h"
#include "widgets/NodeCommonFriendButton.h"
#include "widgets/NodeCommonLoveMeter.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {
// Offsets from the frame's centre, 120 apart and alternating left and right from slot 0. kSlots
// indexes this table, so it must not exceed its eight entries.
constexpr float kSlotDx[] = {-60, 60, -180, 180, -300, 300, -420, 420};
constexpr float kSlotY = 274;
constexpr int kCardSize = 112;
constexpr int kGuestSize = 98;
constexpr int kLoveCountType = 6;
constexpr int kCountDelay = 30;
constexpr int kTutorialZ = 4;
constexpr int kLoveVoice = 6;
constexpr float kMessageHeight = 140;
constexpr float kLoveOkDrop = 170;
constexpr float kAwakeningOkDrop = 250;
constexpr engine::Color4B kGainOutline{159, 0, 225, 255};
constexpr engine::Color4B kGainShadow{115, 0, 116, 255};
// The story points' blue, deep enough to read on the panel's paper.
constexpr engine::Color4B kStoryColour{30, 100, 220, 255};
constexpr engine::Color4B kDark{16, 16, 16, 255};
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Color4B kRaised{214, 0, 107, 255};
// Shares its row index with kStatColumns and kStatRows; the three tables must keep the same order.
constexpr const char* kEvoColumns[] = {"EVO_LOVE_LIFE_UP", "EVO_LOVE_VOCAL_UP", "EVO_LOVE_PERFORM_UP", "EVO_LOVE_VISUAL_UP"};
constexpr const char* kStatColumns[] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};
constexpr float kStatRows[] = {156.5f, 116.5f, 75, 37};

// Sets the box before the text and returns the same label, so a call can be nested inside
// addChild.
engine::Label* boxLabel(engine::Label* label, engine::Size box, engine::TextHAlignment alignment, const std::string& text) {
  label->setDimensions(box.width, box.height);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setString(text);
  return label;
}

const FieldMap& result() { return DataUser::getInstance()->liveResult; }

// Letters, not bytes, of a UTF-8 text.
int letters(const std::string& text) {
  // Continuation bytes have the top bits 10 and are not counted. あ is E3 81 82: only E3 passes the
  // test, so three bytes count as one letter.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const char* levelPlate(int type) {
  switch (type) {
    case 2: return "image/live/img_levelback_cool.png";
    case 3: return "image/live/img_levelback_fine.png";
    default: return "image/live/img_levelback_cute.png";
  }
}
}  // namespace

NodeGameLiveResultLove* NodeGameLiveResultLove::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultLove>(scene);
}

bool NodeGameLiveResultLove::init() {
  if (!BaseNode::init()) return false;
  // The order matters: setUpUi reads the gains and partyRow_ set by initValues, and update uses
  // meters_ and counts_ without a null check, so it is scheduled only after they exist.
  initValues();
  setUpUi();
  scheduleUpdate();
  return true;
}

void NodeGameLiveResultLove::onEnter() {
  BaseNode::onEnter();
  setListener();
}

void NodeGameLiveResultLove::initValues() {
  step = kCounting;
  heartSoundArmed = true;
  loveGain = fieldOf(result(), "gainShinmitu").asInt();
  storyGain = fieldOf(result(), "gainStoyPoint").asInt();
  DataUser* user = DataUser::getInstance();
  partyRow_ = user->userParty_get(user->selectedMainPartyId);
}

// The result keys number the members from 0, while the party row's CHARA_ID_ columns start at 1,
// which is why those are read with n + 1.
int NodeGameLiveResultLove::resultOf(const char* pattern, int n) const {
  return fieldOf(result(), engine::formatText(pattern, n)).asInt();
}

void NodeGameLiveResultLove::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  engine::Node* base = resultparts::addBase(this);
  const bool withGuest = fieldOf(result(), "toShowFriendInfo").asBool();
  // The leader's card leads to its master row, whose NO picks the frame picture. The frame with
  // room for a guest is used only when guest information is to be shown.
  const FieldMap leader = user->userChara_get(fieldOf(partyRow_, "CHARA_ID_1").asInt());
  const int leaderGirl = fieldOf(DataMaster::getInstance()->getCharaData(fieldOf(leader, "CHARA_ID").asInt()), "NO").asInt();
  engine::Node* frame = resultparts::spriteOrEmpty(
      engine::formatText(withGuest ? "image/live/frame_lovepoint_%d.png" : "image/live/frame_pvp_lovepoint_%d.png", leaderGirl));
  frame->setPosition({w / 2, h / 2 - 35});
  base->addChild(frame, 0);
  slideLeftNodes.push_back(frame);
  const engine::Size fs = frame->getContentSize();

  engine::Label* love = Manager::getBMLbl("font_shinmitsu");
  frame->addChild(boxLabel(love, {500, 50}, engine::TextHAlignment::RIGHT, engine::formatText("+%d", loveGain)), 1);
  love->setPosition({150, 366});
  engine::Label* story = Manager::getBMLbl("font_storypoint");
  frame->addChild(boxLabel(story, {300, 50}, engine::TextHAlignment::RIGHT, Manager::getCommaFormat(storyGain)), 1);
  story->setPosition({170, 66});
  engine::Label* owned = Manager::getCommonLbl2(20);
  owned->setTextColor(kStoryColour);
  frame->addChild(boxLabel(owned, {300, 40}, engine::TextHAlignment::RIGHT, Manager::getCommaFormat(user->userStoryPoint)), 1);
  owned->setPosition({168, 9});
  if (fieldOf(result(), "dailyShimituUp").asBool()) {
    engine::Node* up = resultparts::spriteOrEmpty("image/live/icon_up_closeness.png");
    up->setPosition({731, fs.height - 46.5f});
    frame->addChild(up, 1);
  }
  if (fieldOf(result(), "dailyStoryPtUp").asBool()) {
    engine::Node* up = resultparts::spriteOrEmpty("image/live/icon_up_srotypt.png");
    up->setPosition({491, fs.height - 345.5f});
    frame->addChild(up, 1);
  }
  for (int n = 0; n < kSlots; ++n) addMember(frame, n);
  if (withGuest) addGuest(frame);
  // Comes last, when slideLeftNodes already holds the finished frame.
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Builds one slot. The card button may be missing, but the meter and the count are created for
// every slot because update and onTouch go through all of them.
void NodeGameLiveResultLove::addMember(engine::Node* frame, int n) {
  const float x = frame->getContentSize().width / 2 + kSlotDx[n];
  const int cardId = fieldOf(partyRow_, engine::formatText("CHARA_ID_%d", n + 1)).asInt();
  const FieldMap card = DataUser::getInstance()->userChara_get(cardId);
  if (NodeCommonCharaButton* button =
          NodeCommonCharaButton::createWithParent(parentScene, this, fieldOf(card, "CHARA_ID").asInt(), cardId, kCardSize)) {
    button->setPosition({x, kSlotY});
    frame->addChild(button, 1);
  }
  const int before = resultOf("beforeLove%d", n);
  const int after = resultOf("afterLove%d", n);
  const int max = resultOf("loveMax%d", n);
  // Only a member who stood at the maximum both before and after the live gets the mark. One who
  // reached it in this live shows the gain here and gets a popup from update.
  if (before == max && after == max) {
    engine::Node* mark = resultparts::spriteOrEmpty("image/system/txt_lovemax.png");
    mark->setPosition({x, 340});
    frame->addChild(mark, 2);
  } else {
    engine::Label* gain = Manager::getCommonLbl2(22);
    gain->enableOutline(kGainOutline, 1);
    gain->enableShadow(kGainShadow, engine::Size(2, -2), 1);
    frame->addChild(boxLabel(gain, {100, 30}, engine::TextHAlignment::CENTER,
                             engine::formatText("+%d", resultOf("liveGainLove%d", n))),
                    2);
    gain->setPosition({x - 50, 322});
    // Set even when the printed gain is +0; the heart sound therefore also checks loveGain.
    someMemberGains = true;
  }
  meters_[static_cast<size_t>(n)] = NodeCommonLoveMeter::createWithParams({{"VALUE", before}, {"MAX", max}, {"IS_SHOW_BG", true}});
  meters_[static_cast<size_t>(n)]->setPosition({x - 30, 214});
  frame->addChild(meters_[static_cast<size_t>(n)], 1);
  // IS_MAX follows from before being equal to after, so it is also set for a member below the
  // maximum whose love did not change.
  counts_[static_cast<size_t>(n)] = NodeCommonCustomLabel::createWithParams(
      {{"TYPE", kLoveCountType}, {"START", before}, {"VALUE", after}, {"DELAY", kCountDelay}, {"IS_MAX", before == after ? 1 : 0}});
  counts_[static_cast<size_t>(n)]->setPosition({x - 400, 165});
  frame->addChild(counts_[static_cast<size_t>(n)], 1);
  engine::Label* maximum = Manager::getCommonLbl(18);
  maximum->setTextColor(kDark);
  frame->addChild(boxLabel(maximum, {200, 30}, engine::TextHAlignment::LEFT, engine::formatText("/%d", max)), 2);
  maximum->setPosition({x, 165});
}

void NodeGameLiveResultLove::addGuest(engine::Node* frame) {
  const FieldMap& guest = DataUser::getInstance()->selectedGuest;
  const int type = fieldOf(DataMaster::getInstance()->getCharaData(fieldOf(guest, "LEADER_CHARA_ID").asInt()), "TYPE").asInt();
  if (NodeCommonFriendButton* icon = NodeCommonFriendButton::createWithParentNode(parentScene, this, guest, kGuestSize)) {
    icon->setTouchDirectProfile();
    icon->setPosition({593, 69});
    frame->addChild(icon, 1);
  }
  engine::Node* plate = resultparts::spriteOrEmpty(levelPlate(type));
  plate->setPosition({593, 26});
  frame->addChild(plate, 2);
  // Type 1 stands in for a type of 0 or less, matching the default plate of levelPlate.
  engine::Label* level = Manager::getBMTypeLbl(type > 0 ? type : 1);
  frame->addChild(boxLabel(level, {98, level->getDimensions().height}, engine::TextHAlignment::CENTER,
                           engine::formatText("l%d", fieldOf(guest, "LEADER_CHARA_LV").asInt())),
                  2);
  level->setPosition({544, -4});
  engine::Node* mark = resultparts::spriteOrEmpty("image/live/icon_guest.png");
  mark->setPosition({580, 104});
  frame->addChild(mark, 2);
  const struct {
    engine::Label* label;
    std::string text;
    engine::Vec2 at;
    int z;
  } texts[] = {{Manager::getCommonLbl2(14), "ランク", {648, 15}, 2},
               {Manager::getCommonLbl2(18), std::to_string(fieldOf(guest, "USER_RANK").asInt()), {690, 17}, 2},
               {Manager::getCommonLbl(18), fieldOf(guest, "USER_NAME").asString(), {746, 18}, 1}};
  for (const auto& text : texts) {
    text.label->setTextColor(kDark);
    text.label->setAdditionalKerning(-1);
    frame->addChild(boxLabel(text.label, {200, 30}, engine::TextHAlignment::LEFT, text.text), text.z);
    text.label->setPosition(text.at);
  }
  // friendButton_ stays null for a guest who is already a friend, so code outside its own callback
  // must check it.
  if (fieldOf(guest, "IS_FRIEND").asInt() == 0) {
    friendButton_ = ui::imageButton(Manager::getPathServerImage("image/live/btn_friend.png"), [this](engine::Ref*) {
      onFriendRequest();
    });
    friendButton_->setPosition({987, 64});
    frame->addChild(friendButton_, 2);
  }
  engine::Label* points = Manager::getBMLbl("font_friendpoint");
  frame->addChild(boxLabel(points, {100, 50}, engine::TextHAlignment::RIGHT,
                           Manager::getCommaFormat(fieldOf(result(), "gainFriendPoint").asInt())),
                  1);
  points->setPosition({784, 66});
}

void NodeGameLiveResultLove::setListener() {
  resultparts::listenForTaps(this, [this] { onTouch(); }, false);
}

// True once per member: the count has ended, this live added love, and the result is the maximum.
// A gain of 12 ending at 300 of 300 qualifies; a member already full with a gain of 0 does not.
// popupShown is needed because the other conditions stay true afterwards.
bool NodeGameLiveResultLove::popupDue(int n) const {
  return counts_[static_cast<size_t>(n)]->isEnd() && resultOf("liveGainLove%d", n) > 0 &&
         resultOf("afterLove%d", n) == resultOf("loveMax%d", n) && popupShown[static_cast<size_t>(n)] == 0;
}

void NodeGameLiveResultLove::update(float) {
  if (step != kCounting) return;
  bool allEnded = true;
  for (int n = 0; n < kSlots; ++n) {
    NodeCommonCustomLabel* count = counts_[static_cast<size_t>(n)];
    // The label owns the running value and the meter only follows it, so bar and number cannot
    // drift apart.
    meters_[static_cast<size_t>(n)]->setValue(count->getCurrentValue());
    allEnded = allEnded && count->isEnd();
    if (!popupDue(n)) continue;
    // Marked before the popup opens, so the same member is not found again when counting resumes.
    popupShown[static_cast<size_t>(n)] = 1;
    step = kWaiting;
    // The other members' counts stand still behind the popup; closePopup resumes the same ones,
    // those that have not ended.
    for (NodeCommonCustomLabel* label : counts_) {
      if (!label->isEnd()) label->pauseCountUp();
    }
    const FieldMap card = DataUser::getInstance()->userChara_get(fieldOf(partyRow_, engine::formatText("CHARA_ID_%d", n + 1)).asInt());
    Manager::playRandomVOICE(fieldOf(card, "GIRL_NO").asInt(), kLoveVoice);
    // A nonzero STATUS selects the awakening popup with its parameter table; otherwise the message
    // points the player to evolving the card.
    if (fieldOf(card, "STATUS").asInt() != 0) {
      showEvoLoveMaxPop(n);
    } else {
      showLoveMaxPop(n);
    }
    // Lets the heart sound play again when the remaining counts go on after the popup.
    heartSoundArmed = true;
    // At most one popup is opened per update. Another member who is due is found by a later
    // update, after this popup has closed.
    break;
  }
  if (allEnded) {
    // Plays the heart sound once for each stretch of counting, and not in the update that opened a
    // popup.
    step = kAllShown;
  } else if (step == kCounting && heartSoundArmed && someMemberGains && loveGain > 0) {
    heartSoundArmed = false;
    Manager::playSE("se_heart_up", false);
  }
}

void NodeGameLiveResultLove::onTouch() {
  // A tap while counting only jumps the labels to their ends and never leaves the panel. The next
  // update sees the ended counts and opens any popups that are due, so skipping loses none of
  // them.
  if (step == kCounting) {
    bool skipped = false;
    for (NodeCommonCustomLabel* label : counts_) {
      if (label->isEnd()) continue;
      label->toEnd();
      skipped = true;
    }
    if (skipped) Manager::playSE(Manager::kSePositive, false);
    return;
  }
  if (step != kAllShown) return;
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  // step stays kAllShown while the tutorial pages are shown. When tutorialStep has reached
  // kTutorialEndStep, the next tap falls through to the exit below.
  if (!user->isTutorialEnd && user->tutorialStep < kTutorialEndStep) {
    user->tutorialStep += 1;
    addChild(NodeCommonTutorial::createWithParent(parentScene, this, {}), kTutorialZ, kTutorialTag);
    return;
  }
  // Set before the slide-out starts, so a second tap during it is ignored.
  step = kWaiting;
  hideNodes("gotoResultMission");
  parentScene->eventFromView("hideHeaderImg", nullptr);
}

void NodeGameLiveResultLove::onFriendRequest() {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(friendButton_);
  DataServer::getInstance()->postFriendRequest(fieldOf(DataUser::getInstance()->selectedGuest, "USER_ID").asString());
}

// Returns the picture so the caller can place text in the picture's own coordinates. kPopupTag is
// what closePopup uses to remove the popup.
engine::Node* NodeGameLiveResultLove::openPopup(const char* picture, float okDrop, bool stopVoice) {
  const popup::Frame frame = popup::open(this, kPopupTag);
  engine::Node* image = resultparts::spriteOrEmpty(picture);
  image->setPosition({visibleSize.width / 2, visibleSize.height / 2});
  frame.content->addChild(image);
  popup::addButton(frame.content, "image/system/btn_ok.png", {visibleSize.width / 2, visibleSize.height / 2 - okDrop},
                   [this, stopVoice] { closePopup(stopVoice); });
  popup::scaleIn(frame.content);
  return image;
}

// Going back to kCounting makes update run again; it then opens the next popup that is due or
// finds that all counts have ended.
void NodeGameLiveResultLove::closePopup(bool stopVoice) {
  if (stopVoice) Manager::stopVOICE();
  Manager::playSE(Manager::kSeNegative, false);
  removeChildByTag(kPopupTag);
  for (NodeCommonCustomLabel* label : counts_) {
    if (!label->isEnd()) label->resumeCountUp();
  }
  step = kCounting;
}

void NodeGameLiveResultLove::showLoveMaxPop(int n) {
  const FieldMap card = DataUser::getInstance()->userChara_get(fieldOf(partyRow_, engine::formatText("CHARA_ID_%d", n + 1)).asInt());
  const std::string name = fieldOf(DataMaster::getInstance()->getCharaData(fieldOf(card, "CHARA_ID").asInt()), "NAME").asString();
  engine::Node* image = openPopup("image/live/popup_shinmitsu1.png", kLoveOkDrop, true);
  const std::string text = "「" + name + "」の\n親密度が最大になりました！\nレッスンで進化が行えます！";
  // The text opens with a bracket at letter 0 and the name follows, so letters(name) + 1 is the
  // index of the closing bracket: 6 for a name of five letters. Counting bytes would go far past a
  // Japanese name.
  ui::addHighlightedPopupBody(image, text, kMessageHeight, 0, letters(name) + 1, {70, 0});
}

void NodeGameLiveResultLove::showEvoLoveMaxPop(int n) {
  const FieldMap card = DataUser::getInstance()->userChara_get(fieldOf(partyRow_, engine::formatText("CHARA_ID_%d", n + 1)).asInt());
  const FieldMap master = DataMaster::getInstance()->getCharaData(fieldOf(card, "CHARA_ID").asInt());
  const std::string name = fieldOf(master, "NAME").asString();
  engine::Node* image = openPopup("image/live/popup_shinmitsu2.png", kAwakeningOkDrop, false);
  ui::addHighlightedPopupBody(image, "「" + name + "」が\n覚醒しました！", kMessageHeight, 0, letters(name) + 1, {70, 124});
  for (size_t row = 0; row < 4; ++row) {
    const int now = fieldOf(card, kStatColumns[row]).asInt();
    // The user's card row already contains the awakening bonus, so the old value is found by
    // subtracting it: 1200 now with a bonus of 100 is shown as 1100 and 1200.
    const int before = now - fieldOf(master, kEvoColumns[row]).asInt();
    for (const auto& [x, value, colour] : {std::tuple{170.0f, before, kInk}, std::tuple{270.0f, now, kRaised}}) {
      engine::Label* label = Manager::getCommonLbl(18);
      label->setTextColor(colour);
      image->addChild(boxLabel(label, {100, 30}, engine::TextHAlignment::RIGHT, std::to_string(value)), 1);
      label->setPosition({x, kStatRows[row]});
    }
  }
}

void NodeGameLiveResultLove::eventFromView(std::string name, engine::Ref*) {
  if (name == "endRequest") {
    // Without a guest, or with one who is already a friend, there is no button to hide.
    if (friendButton_) {
      friendButton_->setVisible(false);
      ui::setButtonEnabled(friendButton_, false);
    }
  } else if (name == "gotoResultMission") {
    // The mission panel is skipped when the live earned no mission rewards.
    parentScene->eventFromView(DataUser::getInstance()->liveMissionRewards.empty() ? "gotoTop" : "gotoResultMission", this);
  } else if (name == "onTutorialNext") {
    // Removes the finished page and opens the next while steps remain. Starting two steps before
    // the end, the tap in onTouch shows one page, this shows a second, and the following call only
    // removes it.
    removeChildByTag(kTutorialTag);
    DataUser* user = DataUser::getInstance();
    if (!user->isTutorialEnd && user->tutorialStep < kTutorialEndStep) {
      user->tutorialStep += 1;
      addChild(NodeCommonTutorial::createWithParent(parentScene, this, {}), kTutorialZ, kTutorialTag);
    }
  }
}

/*
 * Shows the chosen song, the player's party and the chosen guest on one panel, lets the player
 * step through the parties and starts the live. The first onEnter builds the panel through
 * setUpUi; later steps replace just the party frame. The choices live in DataUser: the arrows
 * write selectedMainPartyId there, and setUpParty and gotoLive read it back. setUpParty also
 * leaves guestSkillText for addGuestFrame, so it must run first. Both ways out end in
 * parentScene->eventFromView, the way back through this node's own eventFromView and the start of
 * the live directly.
 */
#include "scenes/live/select/NodeGameLiveUnitSelect.h"

#include <algorithm>

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonFriendButton.h"
#include "widgets/live/SelectParts.h"
#include "widgets/live/SelectPositions.h"
#include "widgets/story/StoryListFrame.h"

namespace {
// The liveType whose songs are paid with event items; other live types pay with stamina.
constexpr int kEventSongLive = 2;
constexpr float kHeaderShift = 328;
constexpr float kGuestIconSize = 98;
constexpr float kGuestLevelDrop = 34;
constexpr float kGuestLevelWidth = 90;
constexpr engine::Vec2 kGuestIconAt{62, 60};
constexpr float kPulseSeconds = 0.7f;
constexpr float kPulseScale = 1.1f;
// Caps the figures on the song frame so that they keep to four digits. It limits the display only,
// not the values reckoned with.
constexpr int kShownMax = 9999;
// Slot 1 stands at 436 and the others go outward in turn, right then left, 112 apart: 548 and 324,
// 660 and 212, 772 and 100, then 884. The loop in setUpParty indexes this with slot - 1, so
// kPartySlots must not exceed these eight places.
constexpr float kMemberX[] = {436, 548, 324, 660, 212, 772, 100, 884};
constexpr float kMemberY = 132;
constexpr engine::Color4B kOutline{0, 46, 70, 255};
constexpr engine::Color4B kLeaderSkillOutline{4, 30, 43, 255};
constexpr float kGuestSkillLineHeight = 24;
constexpr engine::Size kFigureBox{200, 30};
// These names become part of the image paths, and the two sets differ in the fourth one. Keep each
// spelling in step with its own picture files.
constexpr const char* kFrames[] = {"easy", "normal", "hard", "expart", "mother"};
constexpr const char* kEventFrames[] = {"easy", "normal", "hard", "expert", "mother"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Makes an outlined label for the frames. Uncentred, it keeps the anchor the common label comes
// with; centred, it gets a fixed box so that figures of different lengths share one middle. A
// figure at {458, 24} has its box from x 358 to 558, with its lower edge at y 24.
engine::Label* frameLabel(const std::string& text, int size, const engine::Vec2& at, bool centred = false) {
  engine::Label* label = Manager::getCommonLbl2(size);
  if (centred) {
    // A figure stands on the row, centred across its place.
    label->setIgnoreAnchorPointForPosition(false);
    label->setAnchorPoint({0.5f, 0});
    label->setDimensions(kFigureBox.width, kFigureBox.height);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  }
  label->enableOutline(kOutline, 2);
  label->setString(text);
  label->setPosition(at);
  return label;
}

// A label of the captain skills' text: left-aligned in its box, white on the outline.
engine::Label* skillLabel(const std::string& text, int size, const engine::Size& box, const engine::Color4B& outline,
                          const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAnchorPoint({0, 0});
  label->setDimensions(box.width, box.height);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  label->enableOutline(outline, 1);
  label->setString(text);
  label->setPosition(at);
  return label;
}

// The cost as the multiplier in force makes it.
int multiplied(int base, bool fixed, float chosen, float fixedKeisu) {
  // A fixed multiplier wins over the player's chosen one. A choice of 1 or less leaves the base as
  // it is. The cast drops the fraction: a base of 15 at 1.5 gives 22, not 23.
  if (fixed) return static_cast<int>(static_cast<float>(base) * fixedKeisu);
  if (chosen > 1.0f) return static_cast<int>(static_cast<float>(base) * chosen);
  return base;
}
}  // namespace

NodeGameLiveUnitSelect* NodeGameLiveUnitSelect::createWithParent(Base* scene) {
  return createForScene<NodeGameLiveUnitSelect>(scene);
}

// Steps a party number counted from 1 and wraps at both ends. With five parties, 5 and +1 give 1,
// while 1 and -1 give 5. With no parties the current number stays, so it never becomes 0 through
// the wrap.
int NodeGameLiveUnitSelect::steppedParty(int current, int step, int count) {
  if (count <= 0) return current;
  const int next = current + step;
  if (next < 1) return count;
  if (next > count) return 1;
  return next;
}

void NodeGameLiveUnitSelect::onEnter() {
  BaseNode::onEnter();
  // onEnter can run again when the node returns to a running scene. An existing panel is kept, as
  // a second build would add every node twice.
  if (panelLayer) return;
  getSize();
  // Filled before setUpUi, because setUpParty picks the shown party from this list and the arrows
  // wrap at its size.
  partyList = DataUser::getInstance()->userParty_get();
  setUpUi();
}

void NodeGameLiveUnitSelect::setUpUi() {
  DataUser* user = DataUser::getInstance();
  // The table depends on the screen's shape and gives the places of the buttons, the group text
  // and the guest frame, so it comes before any of them is built.
  positionTable = selectpositions::unitSelect(visibleSize, user->isWideScreen == 1);
  songRow = DataMaster::getInstance()->getMusicTitleByDUSetting();
  songType = intOf(songRow, "TYPE");
  songUp = fieldOf(songRow, "UP").asFloat();
  songGroup = intOf(DataMaster::getInstance()->getMusic(user->selectedMusicId), "GROUP");
  storylist::addLayer(*this);
  popup::addTouchBarrier(panelLayer);
  storylist::addHeader(*this, "image/live/header_unit.png", kHeaderShift);
  storylist::addBackButton(*this, [this](engine::Ref* sender) { gotoGuestSelect(sender); });
  addSongFrame();
  // Group 0 means the song has no group, so no group text is shown.
  if (songGroup != 0) {
    engine::Node* groupText =
        storylist::addPicture(panelLayer, engine::formatText("image/live/down_txt%d.png", songGroup), positionTable.at("img_down_txt"), 0);
    groupText->setAnchorPoint({0, 0});
    slideRightNodes.push_back(groupText);
  }
  // The party frame gets a layer of its own, and that layer is what joins the slide list.
  // setUpParty can then remove and rebuild the frame without leaving a removed node in the list.
  partyLayer = engine::Node::create();
  panelLayer->addChild(partyLayer, 1);
  slideRightNodes.push_back(partyLayer);
  setUpParty();
  engine::Node* left =
      storylist::addButton(this, "image/live/btn_left.png", positionTable.at("btn_left"), [this](engine::Ref* sender) { onLeft(sender); }, 2);
  engine::Node* right =
      storylist::addButton(this, "image/live/btn_right.png", positionTable.at("btn_right"), [this](engine::Ref* sender) { onRight(sender); }, 2);
  slideLeftNodes.push_back(left);
  slideRightNodes.push_back(right);
  addGuestFrame();
  playButton = storylist::addButton(panelLayer, "image/live/btn_play.png", positionTable.at("btn_start"),
                                    [this](engine::Ref* sender) { gotoLive(sender); }, 2);
  engine::Node* item = ui::buttonItem(playButton);
  // One pulse takes 1.4 seconds: 0.7 up to 1.1 and 0.7 back to 1. It runs on the item inside the
  // button, so the scaling stays apart from the button node that slides with the panel.
  item->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale), 2),
      engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, 1.0f), 2))));
  slideRightNodes.push_back(playButton);
  // These two come last, when every sliding node has been put in slideLeftNodes or
  // slideRightNodes.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLiveUnitSelect::addSongFrame() {
  const DataUser* user = DataUser::getInstance();
  // The clamp keeps difficulty - 1 within the five entries of both name tables, whatever value is
  // stored.
  const int difficulty = std::clamp(user->selectedDifficulty, 1, 5);
  const bool eventSong = user->liveType == kEventSongLive;
  const std::string image = eventSong ? engine::formatText("image/live/frame_score_event_confirm3_%s.png", kEventFrames[difficulty - 1])
                                      : engine::formatText("image/live/frame_confirm3_%s.png", kFrames[difficulty - 1]);
  engine::Node* frame = storylist::addPicture(panelLayer, image, {visibleSize.width / 2, visibleSize.height / 2 + 170}, 1);
  slideRightNodes.push_back(frame);
  storylist::addPicture(frame, selectparts::typeIcon(songType), {72, 42});
  engine::Label* title = Manager::getCommonLbl(26);
  title->setAnchorPoint({0, 0.5f});
  title->setDimensions(500, 35);
  title->enableOutline(kOutline, 2);
  title->setString(fieldOf(songRow, "TITLE").asString());
  title->setPosition(96, 23);
  frame->addChild(title);
  frame->addChild(frameLabel(std::to_string(intOf(songRow, "DISC_LV")), 20, {458, 24}, true));
  // The frame shows what the player holds and what will be left after the live. Stamina is the
  // default; an event song replaces both the amount held and the cost with those of its item,
  // using the item's own multiplier.
  int held = user->userStamina;
  int cost = multiplied(intOf(songRow, "STAMINA"), user->isFixedStaminaKeisu, user->staminaKeisu, user->fixedKeisu);
  if (eventSong) {
    held = intOf(DataUser::getInstance()->userScoreEventItem_get(intOf(songRow, "USE_ITEM_ID")), "ITEM_NUM");
    cost = multiplied(intOf(songRow, "USE_ITEM_NUM"), user->isFixedItemKeisu, user->itemKeisu, user->fixedKeisu);
  }
  frame->addChild(frameLabel(std::to_string(std::min(held, kShownMax)), 20, {eventSong ? 602.0f : 630.0f, 24}, true));
  // The cost is taken off before the cap. Holding 10010 with a cost of 25 shows 9999 and then
  // 9985. There is no lower cap, so a cost above the amount held shows as a negative number.
  frame->addChild(frameLabel(std::to_string(std::min(held - cost, kShownMax)), 20, {eventSong ? 673.0f : 684.0f, 24}, true));
  if (user->livePlayMode == 1) {
    const engine::Size size = frame->getContentSize();
    storylist::addPicture(frame, "image/live/icon_pro.png", {size.width - 77, size.height - 12});
  }
}

// Rebuilds the whole party frame for the selected party. The old frame is found by its tag and
// removed first, so the method serves both the first build and each change of party.
void NodeGameLiveUnitSelect::setUpParty() {
  partyLayer->removeChildByTag(kPartyFrameTag);
  DataUser* user = DataUser::getInstance();
  // Party numbers count from 1 and the list from 0. Taking the maximum before the cast keeps a
  // stored 0 or negative number from becoming a huge unsigned index; such a number shows the first
  // party.
  const size_t index = static_cast<size_t>(std::max(1, user->selectedMainPartyId) - 1);
  // With no parties, or a number past the end, the layer stays empty and guestSkillText keeps its
  // former value.
  if (index >= partyList.size()) return;
  const FieldMap& party = partyList[index];
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/live/frame_confirm1_0.png"));
  frame->setCascadeOpacityEnabled(true);
  frame->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 36);
  partyLayer->addChild(frame, 1, kPartyFrameTag);
  // Two kinds of id meet here. A party slot holds the id of a card the player owns, while CHARA_ID
  // in that card's row leads to the master data. The guest's LEADER_CHARA_ID is used on the master
  // data directly. Slot 1 is the leader.
  const FieldMap leader = user->userChara_get(intOf(party, "CHARA_ID_1"));
  const FieldMap leaderMaster = DataMaster::getInstance()->getCharaData(intOf(leader, "CHARA_ID"));
  const FieldMap guestMaster = DataMaster::getInstance()->getCharaData(intOf(user->selectedGuest, "LEADER_CHARA_ID"));
  const FieldMap guestSkill =
      DataMaster::getInstance()->getCaptainSkill(intOf(guestMaster, "CAPTAIN_SKILL_ID"), intOf(guestMaster, "CAPTAIN_SKILL_SUB_ID"));
  // An ID of -1 marks a guest without a captain skill, and the text then says there is none.
  // addGuestFrame shows this text later.
  guestSkillText = intOf(guestSkill, "ID") == -1 ? "なし" : fieldOf(guestSkill, "DETAIL").asString();
  // The figures depend on the song and on both captain skills, the leader's and the guest's, so
  // they are fetched anew for each party shown.
  const FieldMap info = user->getPartyInfo(
      intOf(party, "ID"), songType, songUp, intOf(leaderMaster, "CAPTAIN_SKILL_ID"), intOf(leaderMaster, "CAPTAIN_SKILL_SUB_ID"),
      intOf(guestMaster, "CAPTAIN_SKILL_ID"), intOf(guestMaster, "CAPTAIN_SKILL_SUB_ID"), user->selectedGuest,
      user->selectedMusicId);
  frame->addChild(frameLabel(std::to_string(index + 1), 26, {30, 254}));
  frame->addChild(frameLabel(fieldOf(party, "PARTY_NAME").asString(), 26, {60, 254}));
  frame->addChild(skillLabel(selectparts::captainSkillText(intOf(leader, "CHARA_ID")), 20, {600, 30}, kLeaderSkillOutline,
                             {202, 23}));
  selectparts::addPartyFigures(frame, info);
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const int cardId = intOf(party, engine::formatText("CHARA_ID_%d", slot).c_str());
    // An empty slot leaves a gap and the later members keep their places. The panel shows such a
    // party, but gotoLive refuses it.
    if (cardId == 0) continue;
    engine::Node* icon = selectparts::partyMemberButton(parentScene, this, cardId, songType, songGroup);
    icon->setPosition(kMemberX[slot - 1], kMemberY);
    frame->addChild(icon, 1, slot - 1);
  }
  storylist::addPicture(frame, "image/live/icon_leader.png", {416, 180}, 1);
}

void NodeGameLiveUnitSelect::addGuestFrame() {
  const FieldMap& guest = DataUser::getInstance()->selectedGuest;
  engine::Node* frame = storylist::addPicture(panelLayer, "image/live/frame_confirm2.png", positionTable.at("friend_pos"), 1);
  slideRightNodes.push_back(frame);
  // Any touch on the guest's icon opens the guest's profile.
  NodeCommonFriendButton* icon = NodeCommonFriendButton::createWithParentNode(parentScene, this, guest, kGuestIconSize);
  icon->setTouchDirectProfile();
  icon->setPosition(kGuestIconAt);
  frame->addChild(icon, 1);
  selectparts::addCardLevel(frame, intOf(guest, "LEADER_CHARA_ID"), intOf(guest, "LEADER_CHARA_LV"),
                            kGuestIconAt - engine::Vec2(0, kGuestLevelDrop), kGuestLevelWidth, 2);
  if (const char* mark = selectparts::songMark(intOf(guest, "LEADER_CHARA_ID"), songType, songGroup)) {
    storylist::addPicture(frame, mark, {102, 94}, 2);
  }
  storylist::addPicture(frame, "image/live/icon_guest.png", {50, 90}, 2);
  frame->addChild(frameLabel(std::to_string(intOf(guest, "USER_RANK")), 22, {159, 76}), 2);
  engine::Label* name = Manager::getCommonLbl(18);
  name->setAnchorPoint({0, 0.5f});
  name->enableOutline(kOutline, 2);
  name->setString(fieldOf(guest, "USER_NAME").asString());
  name->setPosition(200, 74);
  frame->addChild(name, 1);
  const int status = intOf(guest, "GUEST_STATUS");
  // Friendship is tested first, so GUEST_STATUS counts for friends only: a non-friend gets the 5
  // picture even with status 1, a friend with status 1 the 30 picture and any other friend the 10
  // picture.
  const char* points = intOf(guest, "IS_FRIEND") != 1 ? "image/live/txt_confirm_friend5.png"
                       : status == 1 ? "image/live/txt_confirm_friend30.png"
                                     : "image/live/txt_confirm_friend10.png";
  storylist::addPicture(frame, points, {545, 66}, 1);
  engine::Label* skill = skillLabel(guestSkillText, 16, {224, 60}, kOutline, {238, 7});
  skill->setLineHeight(kGuestSkillLineHeight);
  frame->addChild(skill, 1);
}

void NodeGameLiveUnitSelect::gotoGuestSelect(engine::Ref* sender) {
  // The tutorial's way runs forward only.
  if (!DataUser::getInstance()->isTutorialEnd) return;
  // Slides the panel out under the name "backToGuestSelect", which eventFromView passes on to the
  // scene.
  storylist::slideOut(*this, "backToGuestSelect", Manager::kSeNegative, sender);
}

void NodeGameLiveUnitSelect::onLeft(engine::Ref* sender) {
  // Taps during an animation are dropped, so the party number cannot move on while a change is
  // still running.
  if (isAnimating) return;
  Manager::playSE("se_swipe", false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataUser* user = DataUser::getInstance();
  // The new number is stored before changeParty, because the rebuild reads it from DataUser.
  user->selectedMainPartyId = steppedParty(user->selectedMainPartyId, -1, static_cast<int>(partyList.size()));
  changeParty();
}

void NodeGameLiveUnitSelect::onRight(engine::Ref* sender) {
  if (isAnimating) return;
  Manager::playSE("se_swipe", false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataUser* user = DataUser::getInstance();
  user->selectedMainPartyId = steppedParty(user->selectedMainPartyId, 1, static_cast<int>(partyList.size()));
  changeParty();
}

void NodeGameLiveUnitSelect::changeParty() {
  // The rebuild is handed over as a callback, so the helper decides when the old frame, found by
  // its tag, gives way to the new one.
  selectparts::changePartyFrame(*this, partyLayer, kPartyFrameTag, [this] { setUpParty(); });
}

void NodeGameLiveUnitSelect::gotoLive(engine::Ref* sender) {
  if (isAnimating) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  // Every slot must be filled. The first empty one shows the popup and returns before any count,
  // report or button is touched, so the player can change the party and try again.
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    if (intOf(party, engine::formatText("CHARA_ID_%d", slot).c_str()) != 0) continue;
    parentScene->showPopup({{"type", 0}, {"title", "メンバー不足"},
                            {"message", "メンバーがかけているチームは\nライブに参加できません。"}, {"positiveSelector", ""}});
    return;
  }
  Manager::playRandomVOICE(intOf(user->userChara_get(intOf(party, "CHARA_ID_1")), "GIRL_NO"), 2);
  Manager::updateUserStamina();
  user->setMusicPlayCount(user->selectedMusicId, user->selectedDifficulty, 1);
  // The label joins song and difficulty: song 2001 on difficulty 3 is reported as "music2001_3".
  NativeLauncher::nativeLaunch("onGA", "Vivlune", "playLive",
                               engine::formatText("music%d_%d", user->selectedMusicId, user->selectedDifficulty).c_str(), 1, 0, 0);
  // Keeps the fetched guest list for a number of lives, then drops it. With friendGetTime 3, the
  // first three starts raise the count to 3 and the fourth resets it to 0 and clears the list.
  // During the tutorial each start clears it.
  if (user->isTutorialEnd && user->guestListUseCount < user->friendGetTime) {
    ++user->guestListUseCount;
  } else {
    user->guestListUseCount = 0;
    DataServer::getInstance()->clearGuestList();
  }
  // The multi search result follows the same rule with its own count and its own limit, so the two
  // can be cleared at different starts.
  if (user->isTutorialEnd && user->multiSearchUseCount < user->bestFriendGetTime) {
    ++user->multiSearchUseCount;
  } else {
    user->multiSearchUseCount = 0;
    DataServer::getInstance()->clearMultiSearchResult();
  }
  user->isCheckPlay = false;
  // One start only: the live scene comes after a transition.
  if (auto* item = dynamic_cast<engine::MenuItem*>(ui::buttonItem(playButton))) item->setEnabled(false);
  playButton->setVisible(false);
  parentScene->eventFromView("gotoLive", nullptr);
}

void NodeGameLiveUnitSelect::eventFromView(std::string name, engine::Ref*) {
  // Only the way back is passed on, without its sender; other names stop here. gotoLive does not
  // come this way, as it calls the scene itself.
  if (name == "backToGuestSelect") parentScene->eventFromView(name, nullptr);
}

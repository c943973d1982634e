/*
 * Takes the player through two timed screens, first the song's difficulty and then the party, and
 * sends both choices to the room. The screens are layers placed side by side, and onDiffDecide
 * slides them when the stamina suffices. The variable step says which choice is open: 0 for the
 * difficulty, 1 for the party, 2 when the choice is over. Figures for the party depend on the type
 * and bonus of the chosen difficulty, so setUpParty must follow a change of either. The play
 * button asks for confirmation before gotoLive, while the clock closes what is open and goes there
 * directly. isAnimating is the shared lock for slides, the confirmation and the final send.
 */
#include "scenes/pvp/NodePvpPartySelect.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "engine/Utf8.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpDisc.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/live/SelectParts.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr int kCountdownStyle = 4;
// Indexed by slot - 1. The leader's slot 1 stands near the middle and the others alternate right
// and left in steps of 112: 548 and 324, then 660 and 212. The table has 8 entries, so kPartySlots
// must not exceed that.
constexpr float kMemberX[] = {436, 548, 324, 660, 212, 772, 100, 884};
constexpr engine::Color4B kConfirmDim{30, 30, 30, 170};
constexpr int kConfirmZ = 999999999;
constexpr int kConfirmTag = 99999999;
constexpr float kConfirmDiscWidth = 200;
constexpr float kConfirmDiscRise = 54;
constexpr float kConfirmMessageX = 54;
constexpr engine::Size kConfirmMessageBox{420, 120};
constexpr float kConfirmLineHeight = 28;
constexpr size_t kShortTitle = 10;
constexpr int kShownMax = 9999;
constexpr int kBarNumberSize = 20;
constexpr float kBarNumberY = 38;
constexpr float kSummaryNumberY = 24;
constexpr engine::Color4B kSummaryOutline{0, 46, 70, 255};
// Indexed by difficulty - 1.
constexpr const char* kSummaryFrames[] = {"easy", "normal", "hard", "expart", "mother"};
// Indexed by song type, with entry 0 for all types.
constexpr const char* kTypeBonusPictures[] = {"image/pvp/txt_allup50.png", "image/pvp/txt_cuteup50.png", "image/pvp/txt_coolup50.png",
                                              "image/pvp/txt_fineup50.png"};

const char* typeWord(int type) {
  switch (type) {
    case 1: return "キュート";
    case 2: return "クール";
    case 3: return "ファイン";
    default: return "全タイプ";
  }
}

// The start confirmation's question: the song's type and title, on more lines when long.
engine::Label* confirmMessage(int musicId, int songType) {
  const std::string title = fieldOf(DataMaster::getInstance()->getMusic(musicId), "TITLE").asString();
  // Counts characters, not bytes: a title of 9 Japanese characters takes 27 bytes in UTF-8 but
  // still counts as short.
  const bool shortTitle = engine::utf8ToUtf32(title).size() < kShortTitle;
  const std::string text = engine::formatText(shortTitle ? "%s楽曲\n「%s」をプレイします。\nチーム選択に間違いはありませんか？"
                                                         : "%s楽曲\n「%s」を\nプレイします。\nチーム選択に間違いはありませんか？",
                                              typeWord(songType), title.c_str());
  engine::Label* message = pvpui::label(text, shortTitle ? 22 : 18, "363636", engine::TextHAlignment::LEFT, kConfirmMessageBox);
  // Three lines take 84 and the four lines of a long title 112, so both fit the box height of 120.
  message->setLineHeight(kConfirmLineHeight);
  return message;
}

}  // namespace

NodePvpPartySelect* NodePvpPartySelect::createWithParent(Base* scene, std::string roomId, FieldMapList roomMembers) {
  return createForScene<NodePvpPartySelect>(scene, std::move(roomId), std::move(roomMembers));
}

bool NodePvpPartySelect::init() {
  if (!PvpRoomPanel::init()) return false;
  getSize();
  initValues();
  setUpUi();
  // Scheduled after setUpUi because countDown writes to the labels made there.
  schedule([this](float dt) { countDown(dt); }, 0, "countDown");
  return true;
}

void NodePvpPartySelect::initValues() {
  DataUser* user = DataUser::getInstance();
  musicId = user->selectedMusicId;
  difficulty = 1;
  difficultyRows = DataMaster::getInstance()->getMusicPvpAllDifficulty(musicId);
  // An empty row stands in when the song has no difficulty rows, as front() needs at least one.
  // Type and bonus are provisional until onDiffDecide reads the chosen row.
  const FieldMap first = difficultyRows.empty() ? FieldMap{} : difficultyRows.front();
  songType = fieldOf(first, "TYPE").asInt();
  typeBonus = fieldOf(first, "UP").asInt();
  musicGroup = fieldOf(DataMaster::getInstance()->getMusic(musicId), "GROUP").asInt();
  parties = user->userParty_get();
  // The party ID is used as a position counted from 1. With 5 parties, 0 or 6 falls back to 1.
  if (user->selectedMainPartyId < 1 || user->selectedMainPartyId > static_cast<int>(parties.size())) user->selectedMainPartyId = 1;
  totalAppeal = 0;
  timeCount = 0;
}

void NodePvpPartySelect::setUpUi() {
  engine::Node* layer = pvpui::panelLayer(*this);
  difficultyLayer = pvpui::placed(layer, engine::Node::create(), {0, 0}, 1);
  // Starts one screen width to the right; onDiffDecide moves both layers left by that same width,
  // which brings this one into view.
  partyLayer = pvpui::placed(layer, engine::Node::create(), {visibleSize.width, 0}, 1);
  addDifficultyScreen(difficultyLayer);
  addPartyScreen(partyLayer);
  // The two layers slide as wholes, so the nodes inside them are not listed.
  slideRightNodes = {difficultyLayer, partyLayer};
  // Needs the labels and marks from addDifficultyScreen, just as setUpParty needs partyLayer.
  onDifficulty(1);
  setUpParty();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// The stamina the difficulty costs is read off the header while it is chosen.
void NodePvpPartySelect::onEnter() {
  PvpRoomPanel::onEnter();
  // Once the party step has begun, entering again must not bring back the header that onDiffDecide
  // hid.
  if (step != 0) return;
  parentScene->showCommonHeader();
  parentScene->setCommonHeaderVisible(true);
  parentScene->setCommonHeaderPurchaseHide();
}

void NodePvpPartySelect::addDifficultyScreen(engine::Node* layer) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* disc = ui::sprite(pvpdisc::discPath(musicId, false));
  pvpdisc::showSong(disc, musicId, false);
  pvpui::placed(layer, disc, {w / 2, h / 2 + 65});
  engine::Node* bar = pvpui::placed(layer, pvpui::picture("image/live/frame_info_music_5.png"), {w / 2, h / 2 - 165});
  titleLabel = pvpui::label("", 26, "363636", engine::TextHAlignment::LEFT, {500, 35});
  titleLabel->setAnchorPoint({0, 0.5f});
  pvpui::placed(bar, titleLabel, {96, 81});
  songTypeIcon = pvpui::placed(bar, pvpui::picture(selectparts::typeIcon(songType)), {72, 100});
  discLevelLabel = barNumber(bar, {113, kBarNumberY});
  staminaLabel = barNumber(bar, {312, kBarNumberY});
  // Above the bar's left end.
  countLabel = pvpui::label("あと 20秒", 26, "000000", engine::TextHAlignment::RIGHT, {160, 30});
  const engine::Size barSize = bar->getContentSize();
  pvpui::placed(layer, countLabel, {w / 2 - barSize.width / 2 + 80, h / 2 - 165 - barSize.height / 2 + 142}, 2);
  const int count = static_cast<int>(difficultyRows.size());
  for (int n = 1; n <= count; ++n) {
    // A fifth difficulty shifts the row left by 20. Four buttons run from w / 2 + 98 to w / 2 +
    // 326, five from w / 2 + 78 to w / 2 + 382.
    const float x = w / 2 + 98 + static_cast<float>(n - 1) * 76 - (count > 4 ? 20 : 0);
    pvpui::placed(layer, pvpui::button(engine::formatText("image/live/icon_deff%d_off.png", n), [this, n](engine::Ref*) {
      Manager::playSE("se_btn_light", false);
      onDifficulty(n);
    }, n), {x, h / 2 - 165}, 2);
    // The lit picture lies above its button, and entry n - 1 belongs to difficulty n; onDifficulty
    // relies on this order.
    difficultyMarks.push_back(pvpui::placed(layer, pvpui::picture(engine::formatText("image/live/icon_deff%d_on.png", n)),
                                            {x, h / 2 - 165}, 3));
  }
  pvpui::placed(layer, pvpui::button("image/pvp/btn_determine.png", [this](engine::Ref* s) {
    if (isAnimating) return;
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    onDiffDecide();
  }), {w / 2 + 342, h / 2 - 270}, 2);
}

void NodePvpPartySelect::addPartyScreen(engine::Node* layer) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  pvpui::placed(layer, pvpui::button("image/live/btn_left.png", [this](engine::Ref*) { onArrow(-1); }), {40, h / 2 - 36}, 3);
  pvpui::placed(layer, pvpui::button("image/live/btn_right.png", [this](engine::Ref*) { onArrow(1); }), {w - 40, h / 2 - 36}, 3);
  engine::Node* play = pvpui::placed(layer, pvpui::button("image/live/btn_play.png", [this](engine::Ref*) { onGotoLive(); }),
                                     {w / 2 + 348, h / 2 - 241}, 3);
  // Grows to 1.1 and back without end, 1.4 seconds a round.
  play->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseInOut::create(engine::ScaleTo::create(0.7f, 1.1f), 2), engine::EaseInOut::create(engine::ScaleTo::create(0.7f, 1.0f), 2))));
  partyCountLabel = pvpui::label("あと 20秒", 26, "000000", engine::TextHAlignment::RIGHT, {160, 30});
  pvpui::placed(layer, partyCountLabel, {w / 2 - 508, h / 2 - 224}, 3);
  // Group 0 has no picture.
  if (musicGroup != 0) {
    engine::Node* group = pvpui::picture(engine::formatText("image/live/down_txt%d.png", musicGroup));
    group->setAnchorPoint({0, 0});
    pvpui::placed(layer, group, {w / 2 - 118, h / 2 + 74}, 3);
  }
}

// Returns the label so that the caller can fill it: the difficulty bar keeps the pointers for
// later changes, the summary sets its text once.
engine::Label* NodePvpPartySelect::barNumber(engine::Node* bar, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl2(kBarNumberSize);
  // Centred on x, as the song select's bar and the unit select's summary hold their figures on
  // the same pictures, so each follows its caption.
  label->setIgnoreAnchorPointForPosition(false);
  label->setAnchorPoint({0.5f, 0});
  label->setDimensions(200, 30);
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  label->enableOutline(kSummaryOutline, 2);
  pvpui::placed(bar, label, at);
  return label;
}

void NodePvpPartySelect::onDifficulty(int chosen) {
  difficulty = chosen;
  // The marks count from 0 and the difficulties from 1, so choosing 3 lights the mark at index 2.
  for (size_t i = 0; i < difficultyMarks.size(); ++i) difficultyMarks[i]->setVisible(static_cast<int>(i) + 1 == chosen);
  setSelectedMusicInfo();
}

// The song bar follows the chosen difficulty: its type, title, disc level and stamina cost.
void NodePvpPartySelect::setSelectedMusicInfo() {
  const FieldMap song = DataMaster::getInstance()->getMusicTitleByDUSetting(musicId, difficulty);
  ui::setSpriteImage(songTypeIcon, Manager::getPathServerImage(selectparts::typeIcon(fieldOf(song, "TYPE").asInt())));
  titleLabel->setString(fieldOf(song, "TITLE").asString());
  discLevelLabel->setString(std::to_string(fieldOf(song, "DISC_LV").asInt()));
  staminaLabel->setString(std::to_string(fieldOf(song, "STAMINA").asInt()));
}

// Closes the difficulty step. A refusal for want of stamina returns before step, the lock or the
// clock is touched, so the player stays on the first screen with the time still running.
void NodePvpPartySelect::onDiffDecide() {
  DataUser* user = DataUser::getInstance();
  const int cost = fieldOf(DataMaster::getInstance()->getMusicTitleByDUSetting(musicId, difficulty), "STAMINA").asInt();
  if (user->userStamina < cost) {
    // Below the maximum the ways to recover are offered. At or above it, where the cost exceeds
    // even a full bar, a plain message appears. With a cost of 12, stamina 10 of 50 gets the first
    // and 10 of 10 the second.
    if (user->userStamina < user->userStaminaMax) {
      parentScene->showStaminaRecoverWayPopup(1);
    } else {
      parentScene->showPopup({{"type", 0}, {"title", "不足"}, {"message", "スタミナが不足しています"}, {"positiveSelector", ""}});
    }
    return;
  }
  isAnimating = true;
  step = 1;
  // The party step gets its own full kStepSeconds.
  timeCount = 0;
  parentScene->setCommonHeaderVisible(false);
  for (engine::Node* layer : {difficultyLayer, partyLayer}) {
    layer->runAction(engine::MoveBy::create(kSlideSeconds, {-visibleSize.width, 0}));
  }
  // Frees the lock after the same time as the slide, so taps during the slide are ignored.
  runAction(engine::Sequence::create(engine::DelayTime::create(kSlideSeconds), engine::CallFunc::create([this] { isAnimating = false; })));
  for (const FieldMap& row : difficultyRows) {
    // The type and bonus may differ by difficulty, so those of the matching "LEVEL" replace the
    // ones taken from the first row.
    if (fieldOf(row, "LEVEL").asInt() != difficulty) continue;
    songType = fieldOf(row, "TYPE").asInt();
    typeBonus = fieldOf(row, "UP").asInt();
  }
  // Built again because the frame from setUpUi was worked out with the first row's type and bonus.
  setUpParty();
  addSongSummary();
}

// The chosen song over the party: difficulty, type and its bonus, disc level, and the
// stamina now and after the live (both shown at most as 9999).
void NodePvpPartySelect::addSongSummary() {
  DataUser* user = DataUser::getInstance();
  const FieldMap song = DataMaster::getInstance()->getMusicTitleByDUSetting(musicId, difficulty);
  // A difficulty outside 1 to 5 takes the first frame, which keeps the index inside the table.
  const int frameIndex = difficulty >= 1 && difficulty <= 5 ? difficulty - 1 : 0;
  engine::Node* summary = pvpui::placed(
      partyLayer, pvpui::picture(engine::formatText("image/live/frame_confirm3_%s.png", kSummaryFrames[frameIndex])),
      {visibleSize.width / 2, visibleSize.height / 2 + 170}, 2);
  pvpui::placed(summary, pvpui::picture(selectparts::typeIcon(songType)), {72, 42});
  engine::Label* title = pvpui::label(fieldOf(song, "TITLE").asString(), 26, "363636", engine::TextHAlignment::LEFT, {300, 35});
  title->setAnchorPoint({0, 0.5f});
  pvpui::placed(summary, title, {96, 23});
  pvpui::placed(summary, pvpui::picture(kTypeBonusPictures[songType >= 1 && songType <= 3 ? songType : 0]), {311, 78});
  // The label is made and filled in one go; no pointer is kept because the summary does not change
  // afterwards.
  const auto number = [&](int value, float x) { barNumber(summary, {x, kSummaryNumberY})->setString(std::to_string(value)); };
  const int cost = fieldOf(song, "STAMINA").asInt();
  number(fieldOf(song, "DISC_LV").asInt(), 458);
  number(std::min(user->userStamina, kShownMax), 630);
  // The cost comes off before the cap: 120 with a cost of 15 shows 105, while 12000 shows 9999
  // both before and after. It cannot go negative, since onDiffDecide has already refused a cost
  // above the stamina.
  number(std::min(user->userStamina - cost, kShownMax), 684);
  if (user->livePlayMode == 1) {
    const engine::Size size = summary->getContentSize();
    pvpui::placed(summary, pvpui::picture("image/live/icon_pro.png"), {size.width - 77, size.height - 12});
  }
}

// The party's figures with the player's own leader standing as the guest.
FieldMap NodePvpPartySelect::partyInfoOf(int partyId) {
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(partyId);
  // Two lookups are needed: the party's slot holds the ID of the player's own card, and that
  // card's "CHARA_ID" leads to the master row with the skills.
  const FieldMap leader = user->userChara_get(fieldOf(party, "CHARA_ID_1").asInt());
  const FieldMap master = DataMaster::getInstance()->getCharaData(fieldOf(leader, "CHARA_ID").asInt());
  const auto number = [&](const char* key) { return fieldOf(leader, key).asInt(); };
  FieldMap guest{{"USER_ID", 1}, {"USER_NAME", ""}, {"USER_RANK", 1}, {"LEADER_CHARA_ID", number("CHARA_ID")},
                 {"LEADER_CHARA_LV", number("LEVEL")}, {"LEADER_CHARA_SKILL_LV", number("SKILL_LEVEL")},
                 {"LEADER_CHARA_LIFE", number("LIFE")}, {"LEADER_CHARA_VOCAL", number("VOCAL")},
                 {"LEADER_CHARA_PERFORM", number("PERFORM")}, {"LEADER_CHARA_VISUAL", number("VISUAL")},
                 {"LEADER_CHARA_STATUS", number("STATUS")},
                 {"LEADER_CHARA_TOTAL", number("VOCAL") + number("PERFORM") + number("VISUAL")},
                 {"USER_INFO_UPDATE_DATE", "2016-01-01 00:00:00"}, {"IS_FRIEND", "0"}, {"UPDATE_AT", ""}, {"GUEST_STATUS", 0}};
  // A side effect to keep in mind: working out the figures also makes this leader the selected
  // guest, so the last party computed decides the guest.
  user->selectedGuest = guest;
  const int skill = fieldOf(master, "CAPTAIN_SKILL_ID").asInt();
  const int sub = fieldOf(master, "CAPTAIN_SKILL_SUB_ID").asInt();
  // The skill pair is passed twice, once for the leader and once for the guest, who is the same
  // card.
  return user->getPartyInfo(partyId, songType, static_cast<float>(typeBonus), skill, sub, skill, sub, guest, musicId);
}

// The sum of the three totals: 3000, 2500 and 2000 give 7500. gotoLive sends this figure to the
// room as "ut".
int NodePvpPartySelect::appealOf(const FieldMap& info) {
  return fieldOf(info, "TOTAL_VOCAL").asInt() + fieldOf(info, "TOTAL_PERFORM").asInt() + fieldOf(info, "TOTAL_VISUAL").asInt();
}

// The leader's captain skill as the frame words it.
std::string NodePvpPartySelect::captainSkillText(int partyId) {
  DataUser* user = DataUser::getInstance();
  const FieldMap leader = user->userChara_get(fieldOf(user->userParty_get(partyId), "CHARA_ID_1").asInt());
  const FieldMap master = DataMaster::getInstance()->getCharaData(fieldOf(leader, "CHARA_ID").asInt());
  const int skill = fieldOf(master, "CAPTAIN_SKILL_ID").asInt();
  // Skill 0 means the leader has none, so the skill table is not asked.
  if (skill == 0) return "なし";
  const FieldMap row = DataMaster::getInstance()->getCaptainSkill(skill, fieldOf(master, "CAPTAIN_SKILL_SUB_ID").asInt());
  // A row with ID -1 is worded as a skill that this version does not support.
  return fieldOf(row, "ID").asInt() == -1 ? "※このバージョンでは対応していません" : fieldOf(row, "DETAIL").asString();
}

// Rebuilds the whole party frame from selectedMainPartyId, for the first display, after the
// difficulty is decided and on a change of party.
void NodePvpPartySelect::setUpParty() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  // The tag finds the previous frame, so repeated calls replace it instead of stacking frames; the
  // arrows and the summary stay.
  if (engine::Node* old = partyLayer->getChildByTag(kPartyFrameTag)) old->removeFromParent();
  engine::Node* frame = pvpui::placed(partyLayer, pvpui::picture("image/live/frame_confirm1_0.png"), {w / 2, h / 2 - 36}, 1);
  frame->setTag(kPartyFrameTag);
  // Lets opacity set on the frame reach the figures and buttons inside it.
  frame->setCascadeOpacityEnabled(true);
  const int partyId = user->selectedMainPartyId;
  const FieldMap party = user->userParty_get(partyId);
  const FieldMap info = partyInfoOf(partyId);
  totalAppeal = appealOf(info);
  selectparts::addPartyFigures(frame, info);
  engine::Label* skill = pvpui::label(captainSkillText(partyId), 20, "ffffff", engine::TextHAlignment::LEFT, {600, 30});
  skill->setAnchorPoint({0, 0.5f});
  pvpui::placed(frame, skill, {202, 23}, 2);
  pvpui::placed(frame, pvpui::picture("image/live/icon_leader.png"), {416, 180}, 2);
  engine::Label* number = pvpui::label(std::to_string(partyId), 26, "ffffff", engine::TextHAlignment::LEFT, {60, 40});
  number->setAnchorPoint({0, 0.5f});
  pvpui::placed(frame, number, {30, 254});
  engine::Label* name = pvpui::label(fieldOf(party, "PARTY_NAME").asString(), 26, "ffffff", engine::TextHAlignment::LEFT, {400, 40});
  name->setAnchorPoint({0, 0.5f});
  pvpui::placed(frame, name, {60, 254});
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const int cardId = fieldOf(party, "CHARA_ID_" + std::to_string(slot)).asInt();
    // A slot whose card has no character is left as a gap; the others keep their places.
    if (fieldOf(user->userChara_get(cardId), "CHARA_ID").asInt() == 0) continue;
    pvpui::placed(frame, selectparts::partyMemberButton(parentScene, this, cardId, songType, musicGroup), {kMemberX[slot - 1], 132});
  }
}

void NodePvpPartySelect::onArrow(int by) {
  // The test for no parties also prevents a remainder by zero below.
  if (isAnimating || parties.empty()) return;
  Manager::playSE("se_swipe", false);
  DataUser* user = DataUser::getInstance();
  const int count = static_cast<int>(parties.size());
  // Wraps at both ends. With 5 parties, going back from 1 gives (1 - 1 - 1 + 5) % 5 + 1 = 5, and
  // going on from 5 gives (5 - 1 + 1 + 5) % 5 + 1 = 1. Adding count keeps the left side from going
  // negative.
  user->selectedMainPartyId = (user->selectedMainPartyId - 1 + by + count) % count + 1;
  // The new ID is stored first because the callback's setUpParty reads it.
  selectparts::changePartyFrame(*this, partyLayer, kPartyFrameTag, [this] { setUpParty(); });
}

// The play button: a last look at the song and party before they go to the room.
void NodePvpPartySelect::onGotoLive() {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Held for as long as the confirmation is open, which keeps the arrows and the play button
  // quiet. It is released by either answer or when the time runs out.
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  confirmLayer = engine::LayerColor::create(kConfirmDim, w, h);
  popup::addTouchBarrier(confirmLayer, popup::kBarrierLogLine);
  addChild(confirmLayer, kConfirmZ, kConfirmTag);
  engine::Node* inner = engine::Layer::create();
  inner->setContentSize({w, h});
  // Only the content grows in; the dimmed layer behind it has its full size from the start.
  inner->setScale(0);
  inner->runAction(engine::ScaleTo::create(0.1f, 1));
  confirmLayer->addChild(inner);
  engine::Node* popupPicture = pvpui::placed(inner, pvpui::picture("image/pvp/popup_livestart.png"), {w / 2, h / 2});
  const engine::Size size = popupPicture->getContentSize();
  engine::Node* disc = ui::sprite(pvpdisc::discPath(musicId, false));
  pvpdisc::showSong(disc, musicId, false);
  // A picture without width would divide by zero. One 400 wide gets a scale of 0.5.
  if (disc->getContentSize().width > 0) disc->setScale(kConfirmDiscWidth / disc->getContentSize().width);
  // The text box hangs on this value too. In a picture 500 high it is 304: the disc ends at 204,
  // and the box reaches from 84 up to that same 204.
  const float discY = size.height / 2 + kConfirmDiscRise;
  pvpui::placed(popupPicture, disc, {size.width / 2, discY});
  // Placed by its lower-left corner, the box ends at the disc: the text, centred in it,
  // keeps clear of the popup's frame, which stands above the picture's shadow.
  pvpui::placed(popupPicture, confirmMessage(musicId, songType),
                {kConfirmMessageX, discY - kConfirmDiscWidth / 2 - kConfirmMessageBox.height});
  // Both buttons keep a copy. The pointer is nulled along with the removal because countDown uses
  // it to tell whether a confirmation is open.
  const auto close = [this](const char* sound) {
    Manager::playSE(sound, false);
    if (confirmLayer) confirmLayer->removeFromParent();
    confirmLayer = nullptr;
    isAnimating = false;
  };
  pvpui::placed(inner, pvpui::button("image/system/btn_no.png", [close](engine::Ref*) { close(Manager::kSeNegative); }),
                {w / 2 - 100, h / 2 - 240}, 2);
  pvpui::placed(inner, pvpui::button("image/system/btn_yes.png", [this, close](engine::Ref*) {
    // Must come first: it releases the lock, without which gotoLive would return at its own check.
    close(Manager::kSePositive);
    gotoLive();
  }), {w / 2 + 100, h / 2 - 240}, 2);
}

// Checks the party and sends the choice. It is reached from the confirmation and from countDown,
// and both clear isAnimating beforehand.
void NodePvpPartySelect::gotoLive() {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    // One empty slot is enough to refuse. The return comes before the clock is stopped and the
    // lock is set, so a player who still has time can pick another party.
    if (fieldOf(party, "CHARA_ID_" + std::to_string(slot)).asInt() != 0) continue;
    parentScene->showPopup({{"type", 0}, {"title", "メンバー不足"},
                            {"message", "メンバーがかけているチームは\nライブに参加できません。"}, {"positiveSelector", ""}});
    return;
  }
  // Worked out again because countDown may have switched parties since the frame was drawn; it
  // also sets the guest to match.
  totalAppeal = appealOf(partyInfoOf(user->selectedMainPartyId));
  // From here the choice is final: the clock is off, and the lock stays on while the server's
  // answer is awaited.
  unschedule("countDown");
  isAnimating = true;
  step = 2;
  user->selectedDifficulty = difficulty;
  user->isCheckPlay = false;
  DataServer::getInstance()->pvpRoomUpdate({{"rid", roomId}, {"rst", pvp::kPartyChosen}, {"orst", pvp::kSongProposed},
                                            {"mdif", difficulty}, {"ut", totalAppeal}},
                                           true);
}

void NodePvpPartySelect::countDown(float dt) {
  timeCount += dt;
  // The text goes to the label of the screen in view. The clamp shows zero on the frame that
  // passes the limit.
  const std::string left = "あと " + Manager::getShortTimeFormat(std::max(0.0f, kStepSeconds - timeCount), kCountdownStyle);
  (step == 0 ? countLabel : partyCountLabel)->setString(left);
  if (timeCount <= kStepSeconds) return;
  Manager::playSE(Manager::kSeNegative, false);
  // An open confirmation is dropped without an answer, and the lock it held goes with it.
  if (confirmLayer) {
    confirmLayer->removeFromParent();
    confirmLayer = nullptr;
    isAnimating = false;
  }
  closeChoicePopups();
  if (step == 0) {
    step = 1;
    // Time running out picks difficulty 1, whichever one was lit.
    onDifficulty(1);
    // On success this restarts the clock for the party. If the stamina is too low even for this,
    // timeCount stays over the limit, and the next call goes on with the party branch below.
    onDiffDecide();
    return;
  }
  // The choice is over even when the party cannot go: the room then ends by its time-out.
  step = 2;
  unschedule("countDown");
  DataUser* user = DataUser::getInstance();
  const FieldMap shown = user->userParty_get(user->selectedMainPartyId);
  bool complete = true;
  // The chain stays true only while each slot holds a card; a single 0 makes the party incomplete.
  for (int slot = 1; slot <= kPartySlots; ++slot) complete = complete && fieldOf(shown, "CHARA_ID_" + std::to_string(slot)).asInt() != 0;
  if (!complete) {
    // Falls back to the party with "PRIORITY" 1. Its position counted from 1 becomes the ID, so
    // index 2 gives 3, and 0 stands for no such party.
    const auto main = std::find_if(parties.begin(), parties.end(), [](const FieldMap& p) { return fieldOf(p, "PRIORITY").asInt() == 1; });
    user->selectedMainPartyId = main == parties.end() ? 0 : static_cast<int>(main - parties.begin()) + 1;
  }
  // A slide or a change of party may still hold the lock, and gotoLive would then send nothing.
  isAnimating = false;
  gotoLive();
}

// The popups a choice may have opened (for want of stamina too): time has run out on them.
void NodePvpPartySelect::closeChoicePopups() {
  parentScene->closeStaminaRecoverWayPopup();
  parentScene->closeUseStaminaRecoverItemPopup();
  parentScene->closeUseItemListPopup();
  parentScene->closePopup();
}

void NodePvpPartySelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPvpRoomUpdateComplete") {
    // The slide out starts only when the server has answered; its closing event then tells the
    // scene to go on.
    hideNodes("onGotoPartySelectWaiting");
  } else if (name == "onGotoPartySelectWaiting") {
    parentScene->eventFromView(name, this);
  }
}

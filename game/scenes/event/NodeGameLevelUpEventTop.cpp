/*
 * Draws the level-up event page from master data, the player's party and the points the server
 * reported. readEvent has to run before setUpUi, because the layout reads heldPoints, levelUpEvent
 * and rewards without loading them itself. setUpUi makes the list layer, fills it with the party
 * bonus and the reward list, and ends by opening the rules on a first visit. The target card sits
 * in a tagged view of its own, so setTargetCharaInfo can redraw it while the rest of the page
 * stays as it is. Taps on the select button go up to the parent scene.
 */
#include "scenes/event/NodeGameLevelUpEventTop.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventParts.h"
#include "widgets/story/StoryListFrame.h"

namespace ep = eventparts;

namespace {

constexpr float kRowPitch = 114;
constexpr engine::Size kWindow{512, 342};
constexpr int kSlots = 8;
// Horizontal offsets of the party cards by slot, 45 apart. Slot 1 stands at 135, near the middle,
// and later slots alternate right and left of it: 180, 90, 225 and so on. The array needs one
// entry for each of the kSlots slots.
constexpr float kSlotShift[kSlots] = {135, 180, 90, 225, 45, 270, 0, 315};
constexpr float kBarWidth = 99;
constexpr float kBarHeight = 12;
constexpr int kSkillLevels = 10;
constexpr int kRowTextSize = 17;
constexpr int kRemainingTextSize = 13;
// The level's pink, a shade deeper than "e70074" so that it reads at its size on the page.
constexpr const char* kPink = "d6006b";
constexpr const char* kDark = "101010";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Names the levelUpEvent column that holds the bonus for a rarity. Any value other than 2, 3 or 4
// falls back to UP_N, so an unknown rarity still earns the lowest column's bonus.
const char* bonusColumn(int rare) {
  switch (rare) {
    case 2:
      return "UP_R";
    case 3:
      return "UP_SR";
    case 4:
      return "UP_UR";
    default:
      return "UP_N";
  }
}

}  // namespace

NodeGameLevelUpEventTop* NodeGameLevelUpEventTop::createWithParent(Base* scene) {
  return createForScene<NodeGameLevelUpEventTop>(scene);
}

void NodeGameLevelUpEventTop::readEvent(int eventId) {
  heldPoints = intOf(DataServer::getInstance()->getLevelUpEventData(), "eventpoint");
  DataMaster* master = DataMaster::getInstance();
  levelUpEvent = master->getLevelUpEvent(eventId);
  rewards = master->getLevelUpEventRewardPersonal(eventId);
}

std::string NodeGameLevelUpEventTop::ruleSettingKey() const {
  // Both ids go into the key, so the "rules already shown" flag of one event does not silence the
  // rules of another.
  return engine::formatText("isShowLevelUpEventTop%d_%d", intOf(eventRow, "ID"), intOf(eventRow, "EVENT_ID"));
}

void NodeGameLevelUpEventTop::setUpUi() {
  engine::Node* layer = ep::addScreenLayer(*this, fieldOf(levelUpEvent, "BG").asString());
  listLayer_ = engine::Layer::create();
  listLayer_->setContentSize(visibleSize);
  layer->addChild(listLayer_, 1);
  // This needs listLayer_ to be in place, since the rows, the labels and the target view are all
  // added to it.
  setUpPersonalRewadList();
  ep::addRuleButton(*this, layer, [this] { eventFromView("onRule", nullptr); });
  eventFromView("onEndShowNodesFirst", nullptr);
}

// Sums the bonus over the party's slots. When cards is given, it receives exactly one entry per
// slot, empty where the slot holds no card of the event girl, so an index in it is still a slot
// position. With no party at all the result is 0 and cards stays untouched. Example: with UP_R 10
// and UP_SR 20, two matching cards of rarity 2 and one of rarity 3 give 40.
int NodeGameLevelUpEventTop::partyBonus(const FieldMap& levelUpEvent, std::vector<FieldMap>* cards) {
  DataUser* user = DataUser::getInstance();
  const FieldMapList parties = user->userParty_get();
  if (parties.empty()) return 0;
  // The last party stands in when no row has PRIORITY 1.
  FieldMap party = parties.back();
  for (const FieldMap& row : parties) {
    if (intOf(row, "PRIORITY") == 1) {
      party = row;
      break;
    }
  }
  int bonus = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const FieldMap card = user->userChara_get(intOf(party, engine::formatText("CHARA_ID_%d", slot).c_str()));
    if (intOf(card, "ID") == 0 || intOf(card, "GIRL_NO") != intOf(levelUpEvent, "GIRL")) {
      if (cards) cards->push_back({});
      continue;
    }
    bonus += intOf(levelUpEvent, bonusColumn(intOf(card, "RARE")));
    if (cards) cards->push_back(card);
  }
  return bonus;
}

void NodeGameLevelUpEventTop::setUpPersonalRewadList() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  selectButton_ = ep::addButton(listLayer_, "image/event/levelup/btn_charaplus.png", {cx - 270, cy + 70}, 2, [this](engine::Ref* s) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    parentScene->eventFromView("onTargetSelect", nullptr);
  });
  // setTargetCharaInfo changes the opacity of selectButton_, so the button has to be created
  // before this call.
  setTargetCharaInfo();
  std::vector<FieldMap> cards;
  const int bonus = partyBonus(levelUpEvent, &cards);
  for (size_t k = 0; k < cards.size(); ++k) {
    // Empty entries are skipped but still advance k, which keeps each card at the offset of its
    // own slot.
    if (cards[k].empty()) continue;
    if (auto* button = NodeCommonCharaButton::createWithParent(parentScene, this,
                                                               DataMaster::getInstance()->getCharaData(intOf(cards[k], "CHARA_ID")),
                                                               cards[k], 40)) {
      button->setPosition(cx - 428 + kSlotShift[k], cy - 190);
      listLayer_->addChild(button, 2);
    }
  }
  engine::Label* total = Manager::getBMLbl("font_lvupevent_bonus");
  total->setAdditionalKerning(-1);
  total->setDimensions(300, 70);
  total->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
  // Anchored at its lower-left corner with right-aligned text, the sum keeps its right edge at cx
  // - 163 and grows to the left as it gains digits.
  total->setAnchorPoint({0, 0});
  total->setPosition(cx - 463, cy - 295);
  total->setString("+" + std::to_string(bonus));
  listLayer_->addChild(total, 2);
  const char* columns[] = {"UP_N", "UP_R", "UP_SR", "UP_UR"};
  for (int i = 1; i <= 4; ++i) {
    ep::addLabel(listLayer_, engine::formatText("＋%d％", intOf(levelUpEvent, columns[i - 1])), 13, "ffffff", {80, 19},
                 engine::TextHAlignment::RIGHT, {cx - 561, cy - 231 - 19.0f * static_cast<float>(i) - 9});
  }
  ep::addLabel(listLayer_, Manager::getCommaFormat(heldPoints), 16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER,
               {cx + 95 - 150, cy + 77 - 15})->setTag(10);
  ep::addLabel(listLayer_,
               engine::formatText("%d月%d日 %d:%02dまで", intOf(eventRow, "END_MONTH"), intOf(eventRow, "END_DAY"),
                                  intOf(eventRow, "END_HOUR"), intOf(eventRow, "END_MINUTE")),
               16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {cx + 192 - 150, cy + 175 - 15});
  // The content is never lower than the window, so a short list still starts at the top. Three
  // rows fill it exactly (3 * 114 = 342); five rows make 570, with the first row's centre at 513
  // and the last at 57.
  const float height = std::max(kWindow.height, kRowPitch * static_cast<float>(rewards.size()));
  engine::ScrollView* view = ep::addListWindow(*this, listLayer_, kWindow, height, {cx - 56, cy - 283});
  // -1 means that no reward is reached yet; otherwise this ends as the index of the last stamped
  // row, which the list is then asked to show.
  int lastReached = -1;
  for (size_t n = 0; n < rewards.size(); ++n) {
    const FieldMap& row = rewards[n];
    engine::Node* cell = ep::addPicture(view->getInnerContainer(), "image/event/frame_reward_pt_1.png",
                                        {245, height - kRowPitch * static_cast<float>(n) - kRowPitch / 2}, 1);
    engine::Node* icon = DataMaster::getInstance()->getIconSprite(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"), 80,
                                                                 fieldOf(row, "IMG").asString());
    icon->setPosition(70, 54);
    cell->addChild(icon, 1);
    // Holding exactly the required points already counts as reached.
    if (heldPoints >= intOf(row, "POINT")) {
      ep::addPicture(cell, "image/event/icon_get.png", {70, 54}, 2);
      lastReached = static_cast<int>(n);
    }
    ep::addRewardRowTexts(cell, row);
  }
  ep::showLastReached(view, lastReached, kRowPitch, height, kWindow.height);
}

// Rebuilds the target view from the user's current event data. It can be called again after the
// target changes, because the old view is found by kTargetTag and removed first. listLayer_ and
// selectButton_ must already exist.
void NodeGameLevelUpEventTop::setTargetCharaInfo() {
  if (engine::Node* old = listLayer_->getChildByTag(kTargetTag)) old->removeFromParent();
  DataUser* user = DataUser::getInstance();
  levelUpData = user->userLevelUpEventData_get(intOf(eventRow, "ID"), intOf(eventRow, "EVENT_ID"));
  engine::Node* view = engine::Layer::create();
  view->setContentSize(visibleSize);
  listLayer_->addChild(view, 2, kTargetTag);
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  FieldMap card = user->userChara_get(intOf(levelUpData, "TARGET_CHARA_ID"));
  // A target id of 0 simply means that none was chosen; only a nonzero id without a card is a lost
  // target. Zeroing it here also sends the code below into the branch without a target.
  if (intOf(levelUpData, "TARGET_CHARA_ID") != 0 && intOf(card, "ID") == 0) {
    // The target was sold or used up: the event has none any more.
    levelUpData["TARGET_CHARA_ID"] = 0;
    user->userLevelUpEventData_update(levelUpData);
  }
  // Every text of the view stands by its lower-left corner, its letters at the top of its box,
  // so that "あと" and the figure after it share a line.
  const auto addRow = [&](const std::vector<std::pair<std::string, const char*>>& parts, const engine::Vec2& at, float spacing,
                          int size = kRowTextSize) {
    std::vector<engine::Label*> labels;
    for (const auto& [text, color] : parts) {
      engine::Label* label = Manager::getCommonLbl(size);
      label->setTextColor(Manager::hexToColor(color, 255));
      label->setAdditionalKerning(spacing);
      label->setString(text);
      view->addChild(label, 2);
      labels.push_back(label);
    }
    // Each part is a label of its own because its colour may differ. They are aligned together, so
    // that a pink "12" and a dark "/80" read as one text.
    Manager::setTextAlignMultiLbl(labels, at, 0);
  };
  std::string skill = "なし";
  if (intOf(levelUpData, "TARGET_CHARA_ID") == 0) {
    // 0 tells readers of targetLevel that there is no target.
    targetLevel = 0;
    selectButton_->setOpacity(255);
    addRow({{"0", kDark}}, {cx - 346, cy - 29.5f}, -1);
    addRow({{"あと", kDark}}, {cx - 172, cy - 31.5f}, 0, kRemainingTextSize);
    addRow({{"----", kDark}}, {cx - 146, cy - 29.5f}, -1);
  } else {
    selectButton_->setOpacity(0);
    DataMaster* master = DataMaster::getInstance();
    const int level = intOf(card, "LEVEL");
    const int rare = intOf(card, "RARE");
    const int cap = master->getMaxLevelByRareForUser(card);
    // At the cap the figure for the level below is requested. It is not shown then, as the bar is
    // drawn full and the remaining experience is left out.
    const int next = master->getNextExpByRare(level == cap ? level - 1 : level, rare);
    // A cap of three digits makes the text longer, so its letters move closer together.
    const float spacing = cap < 100 ? -1 : -2;
    targetLevel = level;
    const FieldMap chara = master->getCharaData(intOf(card, "CHARA_ID"));
    // The card only shows the target: the select button under it takes the taps.
    if (auto* button = NodeCommonCharaButton::createWithParent(parentScene, this, chara, card, 102)) {
      button->removeListener();
      button->setPosition(cx - 270, cy + 70);
      view->addChild(button, 1);
    }
    addRow({{std::to_string(level), kPink}, {"/" + std::to_string(cap), kDark}}, {cx - 316, cy - 29.5f}, spacing);
    engine::Node* bar = ep::addPicture(view, "image/event/levelup/bar_exp.png", {cx - 274, cy - 7.5f}, 1);
    bar->setAnchorPoint({0, 0.5f});
    // With 30 of 120 experience the share is 0.25 and the bar 24.75 wide. The test for next <= 0
    // also prevents a division by zero, and the minimum keeps the bar from exceeding its picture.
    const float share = level >= cap || next <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(intOf(card, "LEVEL_EXP")) / static_cast<float>(next));
    // The picture is cropped rather than scaled; its left-middle anchor keeps the left end in
    // place while the right end moves.
    ui::setTextureRect(bar, {0, 0, kBarWidth * share, kBarHeight});
    if (level < cap) {
      addRow({{"あと", kDark}}, {cx - 172, cy - 31.5f}, 0, kRemainingTextSize);
      addRow({{std::to_string(next - intOf(card, "LEVEL_EXP")), kPink}}, {cx - 146, cy - 29.5f}, spacing);
    }
    if (intOf(chara, "SKILL_ID") != 0) {
      const FieldMap row = master->getSkill(intOf(chara, "SKILL_ID"), intOf(chara, "SKILL_SUB_ID"), intOf(card, "SKILL_LEVEL"));
      // An ID of -1 leaves the line blank, unlike a card without a skill, which shows "なし".
      skill = intOf(row, "ID") == -1 ? std::string()
                                     : fieldOf(row, "NAME").asString() +
                                           engine::formatText("（Lv.%d/%d）", intOf(card, "SKILL_LEVEL"), kSkillLevels);
    }
  }
  addRow({{skill, kDark}}, {cx - 351, cy - 71}, 0);
}

void NodeGameLevelUpEventTop::eventFromView(std::string name, engine::Ref*) {
  if (name == "onRule") {
    ep::openRules(*this, intOf(levelUpEvent, "RULE_ID"));
  } else if (name == "onRuleEnd") {
    ep::closeRules(*this);
  } else if (name == "onEndShowNodesFirst") {
    if (AppData::getBool(ruleSettingKey())) return;
    // The flag is stored before the rules open, so later visits to the same event return above.
    AppData::setBool(ruleSettingKey(), true);
    eventFromView("onRule", nullptr);
  }
}

/*
 * Plays two phases in one panel: the inherited point counting, then the growth of one card from
 * the growthCharaBefore row to the growthCharaAfter row. init copies the before row into the
 * counters, addSideParts builds the labels, and update advances cardStep. cardStep1 fills the
 * gauge and levelUp applies one level, alternating until the target level is reached; skill levels
 * follow one at a time. updateLabels redraws from the counters, so code that changes them calls it
 * afterwards. Without a trained card (showCharaParam false) the right frame is static and the
 * second phase only waits for a tap.
 */
#include "scenes/liveresult/NodeGameLiveResultLevelUpEvent.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {
// Indexed by party slot minus 1. Slot 1 sits near the middle and later slots alternate right and
// left in steps of 45: slot 2 is at 208 + 45 = 253, slot 3 at 208 - 45 = 163.
constexpr float kMemberX[] = {208, 253, 163, 298, 118, 343, 73, 388};
constexpr float kMemberY = 337;
constexpr float kMemberSize = 40;
constexpr float kCardSize = 96;
constexpr float kGaugeWidth = 108;
constexpr int kSkillLevelMax = 10;
constexpr engine::Color4B kInk{0x10, 0x10, 0x10, 255};
// Text colour of a value that has risen during this panel; kInk is used while its gain is 0.
constexpr engine::Color4B kRaised{0xd6, 0x00, 0x6b, 255};
constexpr engine::Color4B kNameEdge{0x1d, 0x1d, 0x1d, 255};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// A type other than 2 or 3 falls back to the first frame. typeIcon falls back in the same way, so
// frame and icon agree.
const char* rightFrame(int type) {
  switch (type) {
    case 2: return "image/live/frame_levelup_event_right_2.png";
    case 3: return "image/live/frame_levelup_event_right_3.png";
    default: return "image/live/frame_levelup_event_right_1.png";
  }
}

const char* typeIcon(int type) {
  switch (type) {
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_cute.png";
  }
}

// Rarities 0 and 1 share the n icon, and clamping keeps the table index within 0 to 4. Rarity 3 on
// an evolved card gives image/system/icon_srplus.png.
std::string rareIcon(int rare, bool evolved) {
  const char* names[] = {"n", "n", "r", "sr", "ur"};
  return engine::formatText("image/system/icon_%s%s.png", names[std::clamp(rare, 0, 4)], evolved ? "plus" : "");
}

// The cast is unchecked, so pass only nodes made by rowLabel, which are labels kept as
// engine::Node pointers.
engine::Label* label(engine::Node* node) { return static_cast<engine::Label*>(node); }
}  // namespace

NodeGameLiveResultLevelUpEvent* NodeGameLiveResultLevelUpEvent::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultLevelUpEvent>(scene);
}

bool NodeGameLiveResultLevelUpEvent::init() {
  showCharaParam = fieldOf(DataUser::getInstance()->liveResult, "toShowLevelUpEventCharaParam").asBool();
  // Runs before the base init because addSideParts, a hook of the base panel, reads charaRow_,
  // rare_ and the counters filled here.
  if (showCharaParam) initCard();
  return EventPointsGainPanel::init();
}

EventPointsGainPanel::Kind NodeGameLiveResultLevelUpEvent::kind() const {
  return {DataMaster::getInstance()->getLevelUpEventRewardPersonal(DataUser::getInstance()->eventId),
          "image/live/frame_levelup_event_left.png", ""};
}

// There is no next level at the cap, so the cap reuses the cost of the level below it: with
// maxLevel 60, level 60 asks for the cost at 59. The floor of 1 keeps nextExp usable as a divisor
// in updateLabels.
int NodeGameLiveResultLevelUpEvent::nextExpAt(int shownLevel) const {
  DataMaster* master = DataMaster::getInstance();
  return std::max(1, master->getNextExpByRare(shownLevel == maxLevel ? shownLevel - 1 : shownLevel, rare_));
}

void NodeGameLiveResultLevelUpEvent::initCard() {
  const DataUser* user = DataUser::getInstance();
  const FieldMap& before = user->growthCharaBefore;
  DataMaster* master = DataMaster::getInstance();
  charaRow_ = master->getCharaData(intOf(before, "CHARA_ID"));
  rare_ = intOf(charaRow_, "RARE");
  // maxLevel is the cap for this user's card, while limitBreakLevel is the master cap for its
  // rarity and status. levelUp compares the level with the second one to choose which gains apply.
  maxLevel = master->getMaxLevelByRareForUser(user->growthCharaAfter);
  limitBreakLevel = master->getMaxLevelByRareForMaster(rare_, intOf(user->growthCharaAfter, "STATUS"));
  level = levelBefore = intOf(before, "LEVEL");
  exp = static_cast<float>(intOf(before, "LEVEL_EXP"));
  // nextExpAt reads rare_ and maxLevel, so both have to be set by this point.
  nextExp = nextExpAt(level);
  life = intOf(before, "LIFE");
  vocal = intOf(before, "VOCAL");
  perform = intOf(before, "PERFORM");
  visual = intOf(before, "VISUAL");
  skillLevel = intOf(before, "SKILL_LEVEL");
}

void NodeGameLiveResultLevelUpEvent::addMarks(engine::Node* base) {
  if (fieldOf(DataUser::getInstance()->liveResult, "isLevelUpPointItemGainUp").asBool()) {
    resultparts::addUpMark(this, base, "image/live/icon_up_cute.png", {visibleSize.width / 2 - 63, visibleSize.height / 2 + 13});
  }
}

void NodeGameLiveResultLevelUpEvent::addFrameParts(engine::Node* frame) {
  DataUser* user = DataUser::getInstance();
  engine::Label* bonus = Manager::getBMLbl("font_lvupevent_bonus");
  bonus->setDimensions(300, 70);
  bonus->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
  bonus->setAdditionalKerning(-1);
  bonus->setAnchorPoint({0, 0.5f});
  bonus->setPosition({62, 363});
  bonus->setString(engine::formatText("+%d", fieldOf(user->liveResult, "bonusPoint").asInt()));
  frame->addChild(bonus, 2);
  const int girl = intOf(DataMaster::getInstance()->getLevelUpEvent(user->eventId), "GIRL");
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  // An empty slot or a card of another girl leaves a gap at its own position; the remaining
  // members do not move up.
  for (int slot = 1; slot <= 8; ++slot) {
    const FieldMap card = user->userChara_get(intOf(party, engine::formatText("CHARA_ID_%d", slot).c_str()));
    if (card.empty() || intOf(card, "GIRL_NO") != girl) continue;
    NodeCommonCharaButton* member = NodeCommonCharaButton::createWithParent(
        parentScene, this, DataMaster::getInstance()->getCharaData(intOf(card, "CHARA_ID")), card, kMemberSize);
    if (!member) continue;
    member->removeListener();
    member->setPosition({kMemberX[slot - 1], kMemberY});
    frame->addChild(member, 2);
  }
}

// Adds the label to right_, so the right frame must already exist when this is called.
engine::Node* NodeGameLiveResultLevelUpEvent::rowLabel(engine::Vec2 at, int size) {
  engine::Label* made = Manager::getCommonLbl(size);
  made->setAnchorPoint({0, 0});
  made->setTextColor(kInk);
  made->setAdditionalKerning(-1);
  made->setPosition(at);
  right_->addChild(made, 1);
  return made;
}

void NodeGameLiveResultLevelUpEvent::addSideParts(engine::Node* base) {
  const int type = intOf(charaRow_, "TYPE");
  // charaRow_ is not filled without a trained card, hence the fixed type 1 in that case.
  right_ = resultparts::spriteOrEmpty(rightFrame(showCharaParam ? type : 1));
  right_->setPosition({visibleSize.width / 2 + 262, visibleSize.height / 2 - 35});
  base->addChild(right_, 2);
  // Only the frame is listed for sliding; the labels and icons are its children and move with it.
  slideRightNodes.push_back(right_);
  engine::Label* name = Manager::getCommonLbl(22);
  name->setAnchorPoint({0, 0});
  name->enableOutline(kNameEdge, 2);
  name->enableShadow(kNameEdge, engine::Size(1, -1), 2);
  name->setPosition({showCharaParam ? 144.0f : 100.0f, 392});
  name->setString(showCharaParam ? fieldOf(charaRow_, "NAME").asString() : "なし");
  right_->addChild(name, 1);
  levelLabel_ = rowLabel({146, 237}, 20);
  lifeLabel_ = rowLabel({146, 183}, 20);
  performLabel_ = rowLabel({387, 183}, 20);
  vocalLabel_ = rowLabel({146, 139}, 20);
  visualLabel_ = rowLabel({387, 139}, 20);
  skillLabel_ = rowLabel({146, 85}, 20);
  // Returning here leaves gauge_, expLeft_, skillText_ and both marks null. updateLabels checks
  // showCharaParam for that reason, and startCardPhase skips the steps that would use them.
  if (!showCharaParam) {
    for (engine::Node* zero : {levelLabel_, lifeLabel_, performLabel_, vocalLabel_, visualLabel_}) label(zero)->setString("0");
    label(skillLabel_)->setString("なし");
    return;
  }
  const DataUser* user = DataUser::getInstance();
  const bool evolved = intOf(user->growthCharaAfter, "STATUS") != 0;
  // The explicit std::string gives both pairs the same type, which the braced list needs in order
  // to be iterated.
  for (const auto& [image, at] : {std::pair{std::string(typeIcon(type)), engine::Vec2{48, 407}},
                                  std::pair{rareIcon(rare_, evolved), engine::Vec2{112, 407}}}) {
    engine::Node* icon = resultparts::spriteOrEmpty(image);
    icon->setPosition(at);
    right_->addChild(icon, 2);
  }
  gauge_ = resultparts::spriteOrEmpty("image/live/bar_levelup_event_exp.png");
  gauge_->setAnchorPoint({0, 0.5f});
  gauge_->setPosition({276.5f, 254});
  right_->addChild(gauge_, 1);
  expLeft_ = rowLabel({390, 235}, 16);
  skillText_ = rowLabel({28, 28}, 16);
  label(skillText_)->setDimensions(460, 50);
  label(skillText_)->setLineHeight(22);
  if (NodeCommonCharaButton* card =
          NodeCommonCharaButton::createWithParent(parentScene, this, charaRow_, user->growthCharaBefore, kCardSize)) {
    card->removeListener();
    card->setPosition({right_->getContentSize().width / 2, 332});
    right_->addChild(card, 1);
  }
  levelUpMark_ = resultparts::spriteOrEmpty("image/lesson/txt_lv_up.png");
  levelUpMark_->setPosition({30, 276});
  levelUpMark_->setVisible(false);
  right_->addChild(levelUpMark_, 2);
  skillUpMark_ = resultparts::spriteOrEmpty("image/lesson/txt_skill_up.png");
  skillUpMark_->setPosition({30, 124});
  skillUpMark_->setVisible(false);
  right_->addChild(skillUpMark_, 2);
  updateLabels();
}

// Reads the counters and changes none of them, so it can be called after any step of the growth.
void NodeGameLiveResultLevelUpEvent::updateLabels() {
  if (!showCharaParam) return;
  label(levelLabel_)->setString(engine::formatText("%d/%d (+%d)", level, maxLevel, levelGain));
  label(levelLabel_)->setTextColor(levelGain > 0 ? kRaised : kInk);
  // At the cap the gauge is drawn full whatever exp holds. Below it, exp 40 of nextExp 100 gives
  // 0.4, and a picture 54 wide is scaled by 108 * 0.4 / 54 = 0.8.
  const float fill = level == maxLevel ? 1.0f : std::clamp(exp / static_cast<float>(nextExp), 0.0f, 1.0f);
  const float pictureWidth = gauge_->getContentSize().width;
  if (pictureWidth > 0) gauge_->setScaleX(kGaugeWidth * fill / pictureWidth);
  // The remaining amount is hidden only when the card is at its cap and exp has reached nextExp.
  // The fraction of exp is dropped first, so 40.7 of 100 shows 60 left.
  const bool full = level == maxLevel && static_cast<int>(exp) >= nextExp;
  label(expLeft_)->setString(full ? "" : engine::formatText("あと%d", nextExp - static_cast<int>(exp)));
  label(lifeLabel_)->setString(std::to_string(life));
  const struct {
    engine::Node* node;
    int value;
    int gain;
  } rows[] = {{performLabel_, perform, performGain}, {vocalLabel_, vocal, vocalGain}, {visualLabel_, visual, visualGain}};
  for (const auto& row : rows) {
    label(row.node)->setString(engine::formatText("%d (+%d)", row.value, row.gain));
    label(row.node)->setTextColor(row.gain > 0 ? kRaised : kInk);
  }
  const int skillId = intOf(charaRow_, "SKILL_ID");
  if (skillId == 0) {
    label(skillLabel_)->setString("なし");
    label(skillText_)->setString("");
    return;
  }
  const FieldMap skill = DataMaster::getInstance()->getSkill(skillId, intOf(charaRow_, "SKILL_SUB_ID"), skillLevel);
  // A row with ID -1 means the master data has no usable skill here; the player is told that this
  // app version does not support it.
  if (intOf(skill, "ID") == -1) {
    label(skillLabel_)->setString("");
    label(skillText_)->setString("※このバージョンでは対応していません");
    return;
  }
  label(skillLabel_)->setString(
      engine::formatText("%s（Lv.%d/%d)", fieldOf(skill, "NAME").asString().c_str(), skillLevel, kSkillLevelMax));
  label(skillLabel_)->setTextColor(skillGain >= 1 ? kRaised : kInk);
  label(skillText_)->setString(fieldOf(skill, "DETAIL").asString());
}

// Reached from update once the points are done, or from onDoneTap. Changing phase sends later
// updates and taps to the card code, so the phase starts once.
void NodeGameLiveResultLevelUpEvent::startCardPhase() {
  phase = kCardPhase;
  cardStep = showCharaParam ? kCardWait : kCardShown;
  cardFrames = 0;
}

void NodeGameLiveResultLevelUpEvent::onDoneTap() { startCardPhase(); }

void NodeGameLiveResultLevelUpEvent::update(float dt) {
  if (phase == kPointsPhase) {
    EventPointsGainPanel::update(dt);
    if (step == kDone) startCardPhase();
    return;
  }
  switch (cardStep) {
    case kCardWait:
      if (++cardFrames >= kWaitFrames) cardStep = kCardExp;
      break;
    case kCardExp: cardStep1(); break;
    case kCardLevelUp:
      // The mark starts on the first update of this step and the level rises on the sixtieth. At
      // sixty updates a second that is the one second flash takes.
      if (cardFrames++ == 0) flash(levelUpMark_);
      if (cardFrames >= kMarkFrames) levelUp();
      break;
    case kCardSkill:
      // Each pass decides on one more skill level and clears cardFrames so the next flash can
      // start. From skill level 2 to 4 the mark plays twice, and the third pass moves on to
      // kCardShown with skillGain at 2.
      cardFrames = 0;
      cardStep = skillLevel < intOf(DataUser::getInstance()->growthCharaAfter, "SKILL_LEVEL") ? kCardSkillUp : kCardShown;
      updateLabels();
      break;
    case kCardSkillUp:
      if (cardFrames++ == 0) {
        Manager::playSE("se_mission_clear", false);
        flash(skillUpMark_);
      }
      if (cardFrames < kMarkFrames) break;
      ++skillLevel;
      ++skillGain;
      updateLabels();
      cardStep = kCardSkill;
      break;
    default: break;
  }
}

// Moves the gauge by one update. A card at level 5 with 40 of 100 that ends at level 6 with 30
// counts 40 to 100, shows the mark, restarts from 0 through levelUp and stops at 30.
void NodeGameLiveResultLevelUpEvent::cardStep1() {
  const FieldMap& after = DataUser::getInstance()->growthCharaAfter;
  const int targetLevel = intOf(after, "LEVEL");
  if (level > targetLevel) {
    Manager::stopMeterSE();
    cardStep = kCardSkill;
    return;
  }
  if (!meterStarted_) {
    meterStarted_ = true;
    Manager::playMeterSE("se_meter_up");
  }
  // Below the target level the gauge runs to the full cost of the level; on the target level it
  // stops at the experience the card really ended with.
  const float goal = level < targetLevel ? static_cast<float>(nextExp) : static_cast<float>(intOf(after, "LEVEL_EXP"));
  if (exp < goal) {
    // An expStep of 0 means a new run, so the speed is fixed once per run from the whole distance.
    // The minimum of 1 makes short distances finish in fewer than kCountFrames updates.
    if (expStep == 0) {
      expStep = std::max((goal - exp) / kCountFrames, 1.0f);
      engine::log("#%d expAdd[%f]", level < targetLevel ? 1 : 2, static_cast<double>(expStep));
    }
    exp += expStep;
  }
  // Also taken at once when there is nothing to count. Setting exp to goal removes any overshoot,
  // and clearing expStep makes the next run compute its own speed.
  if (exp >= goal) {
    exp = goal;
    expStep = 0;
    Manager::stopMeterSE();
    meterStarted_ = false;
    cardFrames = 0;
    cardStep = level < targetLevel ? kCardLevelUp : kCardSkill;
  }
  updateLabels();
}

void NodeGameLiveResultLevelUpEvent::levelUp() {
  ++level;
  ++levelGain;
  // At the cap nextExp keeps the cost of the last level, the same value nextExpAt returns for
  // maxLevel, and exp is raised to it.
  if (level == maxLevel) {
    exp = static_cast<float>(nextExp);
  } else {
    exp = 0;
    nextExp = nextExpAt(level);
  }
  // level has already been raised, so the step that reaches limitBreakLevel still uses the normal
  // gains: with a limit of 60, the step to 60 is normal and the step to 61 uses the limit-break
  // columns.
  const bool broken = limitBreakLevel < level;
  const int vocalUp = intOf(charaRow_, broken ? "LIMIT_BREAK_VOCAL_LVUP" : "VOCAL_LVUP");
  const int performUp = intOf(charaRow_, broken ? "LIMIT_BREAK_PERFORM_LVUP" : "PERFORM_LVUP");
  const int visualUp = intOf(charaRow_, broken ? "LIMIT_BREAK_VISUAL_LVUP" : "VISUAL_LVUP");
  vocal += vocalUp;
  vocalGain += vocalUp;
  perform += performUp;
  performGain += performUp;
  visual += visualUp;
  visualGain += visualUp;
  updateLabels();
  cardStep = kCardExp;
}

// Blinks the mark three times in 0.6 seconds, darkens and restores it in 0.2, then drops it from
// triple size to normal in 0.2. Its own colour is read first so the tints can return to it.
void NodeGameLiveResultLevelUpEvent::flash(engine::Node* mark) {
  const engine::Color3B colour = mark->getColor();
  engine::Node* frame = right_;
  mark->runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::Repeat::create(engine::Sequence::create(engine::TintTo::create(0.1f, 0, 0, 0),
                                                      engine::TintTo::create(0.1f, colour.r, colour.g, colour.b)),
                             3),
      engine::TintTo::create(0.1f, 1, 1, 1), engine::TintTo::create(0.1f, colour.r, colour.g, colour.b),
      engine::CallFunc::create([mark, frame] {
        // The burst is added to the frame and not to the mark, so the jump to scale 3 does not
        // enlarge it.
        if (engine::Node* burst = ui::particleOnce("particle/game_score.plist")) {
          burst->setPosition(mark->getPosition());
          frame->addChild(burst, 2);
        }
        mark->setScale(3);
      }),
      engine::ScaleTo::create(0.2f, 1)));
}

// Takes the final values straight from the after row instead of replaying levelUp. Skill levels
// are not skipped: kCardSkill still plays each of them.
void NodeGameLiveResultLevelUpEvent::skipGrowth() {
  const FieldMap& after = DataUser::getInstance()->growthCharaAfter;
  const FieldMap& before = DataUser::getInstance()->growthCharaBefore;
  cardStep = kCardSkill;
  level = intOf(after, "LEVEL");
  // Measured from levelBefore, so level-ups already shown are included: from 12 to 15 gives 3,
  // even if the tap came at 13.
  levelGain = level - levelBefore;
  exp = static_cast<float>(intOf(after, "LEVEL_EXP"));
  nextExp = nextExpAt(level);
  vocal = intOf(after, "VOCAL");
  perform = intOf(after, "PERFORM");
  visual = intOf(after, "VISUAL");
  vocalGain = vocal - intOf(before, "VOCAL");
  performGain = perform - intOf(before, "PERFORM");
  visualGain = visual - intOf(before, "VISUAL");
  levelUpMark_->stopAllActions();
  if (levelGain > 0) {
    levelUpMark_->setVisible(true);
    levelUpMark_->setScale(1);
  }
  updateLabels();
  Manager::stopMeterSE();
}

void NodeGameLiveResultLevelUpEvent::onTouch() {
  if (phase == kPointsPhase) {
    EventPointsGainPanel::onTouch();
    return;
  }
  // Taps during the opening wait and the skill-ups match neither branch and do nothing.
  if (cardStep == kCardExp || cardStep == kCardLevelUp) {
    skipGrowth();
  } else if (cardStep == kCardShown) {
    step = kLeaving;
    cardStep = kLeaving;
    resultparts::leaveForLove(this);
  }
}

/*
 * Plays back a card's growth frame by frame, from the row before the lesson to the row after it.
 * The members hold the figures on show at the moment: initValues loads them from before, update
 * moves them towards after, and updateLabels redraws from them. kind picks the route: 0 fills the
 * experience bar level by level and then raises the skill, 1 and 2 raise the level cap and count
 * the stats up. step says which phase is running, and frameCounter is shared, so a phase that
 * counts must be entered with it at 0.
 */
#include "scenes/lesson/NodeGameLessonResult.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonLoveMeter.h"

namespace {

constexpr int kThreeDigitCap = 100;
constexpr int kLectureVoice = 9;
constexpr float kCardScale = 0.9f;
constexpr float kBarHeight = 16;
constexpr float kRestY = 377;
constexpr float kTintSeconds = 0.1f;
constexpr float kBurstScale = 3;
constexpr float kSettleSeconds = 0.2f;
constexpr float kRowLead = 8;
// The first heart's middle: past the widest figures of its row, where the frame has its sockets.
constexpr float kLoveMeterX = 264;
// LIFE stands first here but is missing from the two lists below, so levelUp adds entry i of those
// to stat i + 1.
constexpr const char* kStatKeys[4] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};
constexpr const char* kLvUpKeys[3] = {"VOCAL_LVUP", "PERFORM_LVUP", "VISUAL_LVUP"};
constexpr const char* kLimitLvUpKeys[3] = {"LIMIT_BREAK_VOCAL_LVUP", "LIMIT_BREAK_PERFORM_LVUP", "LIMIT_BREAK_VISUAL_LVUP"};
constexpr const char* kTypeNames[4] = {"cute", "cute", "cool", "fine"};
constexpr const char* kRareIcons[5] = {"n", "n", "r", "sr", "ur"};
// Where each stat row starts in the frame: LIFE, VOCAL, PERFORM, VISUAL.
constexpr engine::Vec2 kStatAt[4] = {{150, 323}, {150, 280}, {396, 323}, {396, 280}};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The middle of a row label's line: the label stands on its lower left corner.
float lineMiddle(const engine::Label* label) { return label->getPositionY() + label->getContentSize().height / 2; }

std::string typeName(int type) { return kTypeNames[type >= 2 && type <= 3 ? type : 1]; }

}  // namespace

NodeGameLessonResult* NodeGameLessonResult::createWithParent(Base* scene) { return createForScene<NodeGameLessonResult>(scene); }

void NodeGameLessonResult::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // initValues settles kind, the caps and the width of the frame, which setUpUi builds from;
  // scheduleUpdate comes last, when the labels that update writes to exist.
  initValues();
  setUpUi();
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, panelLayer);
  scheduleUpdate();
}

void NodeGameLessonResult::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  Manager::initMeterSE();
  before = user->growthCharaBefore;
  after = user->growthCharaAfter;
  kind = intOf(after, "RESULT_TYPE");
  master = data->getCharaData(intOf(before, "CHARA_ID"));
  rarity = intOf(master, "RARE");
  step = kWait;
  frameCounter = 0;
  level = startLevel = intOf(before, "LEVEL");
  exp = static_cast<float>(intOf(before, "LEVEL_EXP"));
  // The cap to start from depends on the route: for 0 it is looked up for the grown card, while 1
  // and 2 need the cap as it was, so that kCapUp has something to raise.
  levelCap = kind == 0 ? data->getMaxLevelByRareForUser(after) : kind == 1 ? intOf(before, "LEVEL_MAX") : intOf(after, "PRE_LEVEL_MAX");
  // There is no further level at the cap, so the need of the last step is taken: at level 40 of 40
  // the lookup is for 39.
  nextExp = data->getNextExpByRare(level == levelCap ? level - 1 : level, rarity);
  for (int i = 0; i < 4; ++i) stats[i] = startStats[i] = intOf(before, kStatKeys[i]);
  skillLevel = intOf(before, "SKILL_LEVEL");
  love = intOf(before, "LOVE");
  loveCap = intOf(master, intOf(after, "STATUS") != 0 ? "EVO_SINMITSU_MAX" : "SINMITSU_MAX");
  baseCap = data->getMaxLevelByRareForMaster(rarity, intOf(after, "STATUS"));
  // The frame picture is chosen once, so a rising cap has to be judged by its end value: a cap
  // going from 90 to 100 gets the three-digit frame from the start.
  isThreeDigit = (kind == 0 ? levelCap : intOf(after, "LEVEL_MAX")) >= kThreeDigitCap;
}

engine::Label* NodeGameLessonResult::addRowLabel(int size, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  // Sized by its text: the row's labels are laid one after another.
  label->setDimensions(0, static_cast<float>(size) + kRowLead);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(at);
  label->setTextColor(Manager::hexToColor(lessonparts::kDark, 255));
  label->setAdditionalKerning(-1);
  frame->addChild(label, 2);
  return label;
}

void NodeGameLessonResult::setUpUi() {
  DataUser* user = DataUser::getInstance();
  if (kind == 1 || kind == 2) Manager::playRandomVOICE(intOf(after, "GIRL_NO"), kLectureVoice);
  lessonparts::addLayer(*this, false);
  const engine::Vec2 centre = lessonparts::at(*this, 0, 0);
  if (user->isWideScreen != 0) lessonparts::addPicture(panelLayer, "image/bg/bg_x0.png", centre, 0);
  lessonparts::addPicture(panelLayer, "image/bg/bg56.png", centre, 0);
  const std::string type = typeName(intOf(master, "TYPE"));
  frame = lessonparts::addPicture(panelLayer, "image/lesson/frame_status_lesson_" + type + (isThreeDigit ? "100" : "") + ".png",
                                  lessonparts::at(*this, 230, 10), 1);
  lessonparts::addPicture(frame, "image/live/icon_" + type + ".png", {170, 430}, 2);
  const int rareIndex = rarity >= 2 && rarity <= 4 ? rarity : 1;
  const std::string rare = kRareIcons[rareIndex];
  lessonparts::addPicture(frame, "image/system/icon_" + rare + (intOf(after, "STATUS") != 0 ? "plus" : "") + ".png", {220, 430}, 2);
  engine::Label* name = addRowLabel(22, {260, 430});
  name->setString(fieldOf(master, "NAME").asString());
  // Five pieces make one line, so each can have its own size and colour: level, cap, opening
  // bracket, gain and closing bracket. They all start at x 150, and updateLabels spreads them.
  for (int i = 0; i < 5; ++i) levelLabels[i] = addRowLabel(i == 2 || i == 4 ? 14 : 22, {150, 379});
  barFull = isThreeDigit ? 114 : 134;
  restLabels[0] = addRowLabel(16, {isThreeDigit ? 424.0f : 420.0f, kRestY});
  restLabels[1] = addRowLabel(16, {isThreeDigit ? 464.0f : 460.0f, kRestY});
  // On the level row's line, between the level and what is left of it.
  expBar = ui::sprite(Manager::getPathServerImage("image/system/bar_chara_exp.png"));
  expBar->setAnchorPoint({0, 0.5f});
  expBar->setPosition(isThreeDigit ? 308 : 282, lineMiddle(restLabels[0]));
  frame->addChild(expBar, 2);
  for (int i = 0; i < 4; ++i) {
    for (int part = 0; part < 3; ++part) statLabels[i][part] = addRowLabel(part == 0 ? 22 : 14, kStatAt[i]);
  }
  loveLabel = addRowLabel(22, {150, 237});
  loveMeter = NodeCommonLoveMeter::createWithParams({{"VALUE", love}, {"MAX", loveCap}, {"IS_SHOW_BG", false}});
  loveMeter->setPosition(kLoveMeterX, lineMiddle(loveLabel));
  frame->addChild(loveMeter, 2);
  for (int i = 0; i < 3; ++i) skillLabels[i] = addRowLabel(18, {150, 170});
  skillText = addRowLabel(18, {150, 120});
  skillText->setDimensions(400, 50);
  skillText->setLineHeight(22);
  const lessonparts::SkillText captain =
      lessonparts::captainSkillText(intOf(master, "CAPTAIN_SKILL_ID"), intOf(master, "CAPTAIN_SKILL_SUB_ID"));
  addRowLabel(18, {150, 80})->setString(captain.name);
  engine::Label* captainText = addRowLabel(18, {150, 35});
  captainText->setDimensions(400, 50);
  captainText->setString(captain.detail);
  engine::Node* cardPicture = NodeCommonCharaButton::createCardWithShadow(intOf(before, "CHARA_ID"), intOf(after, "STATUS"));
  cardPicture->setScale(kCardScale);
  cardPicture->setPosition(lessonparts::at(*this, -248, -24));
  panelLayer->addChild(cardPicture, 1);
  lessonparts::addButton(panelLayer, "image/system/btn_ok.png", lessonparts::at(*this, 392, -270), [this](engine::Ref* s) { onClose(s); }, 3);
  lvUpCaption = lessonparts::addPicture(panelLayer, "image/lesson/txt_lv_up.png", lessonparts::at(*this, -8, 180), 2);
  skillUpCaption = lessonparts::addPicture(panelLayer, "image/lesson/txt_skill_up.png", lessonparts::at(*this, -8, -30), 2);
  capUpCaption = lessonparts::addPicture(panelLayer, kind == 2 ? "image/lesson/txt_limit_open.png" : "image/lesson/txt_lvmax_up.png",
                                         lessonparts::at(*this, -8, 180), 2);
  for (engine::Node* caption : {lvUpCaption, skillUpCaption, capUpCaption}) caption->setVisible(false);
  updateLabels();
}

void NodeGameLessonResult::updateLabels() {
  // Route 0 reads like 12/40(+3) with the gain on the level; the others read like 40/45(+5) with
  // the gain on the cap. The slash therefore moves between the first two pieces.
  const bool levelShown = kind == 0;
  const int gain = levelShown ? levelGain : capGain;
  const std::string texts[5] = {levelShown ? std::to_string(level) : engine::formatText("%d/", level),
                                levelShown ? engine::formatText("/%d", levelCap) : std::to_string(levelCap), "(",
                                engine::formatText("+%d", gain), ")"};
  float x = 150;
  for (int i = 0; i < 5; ++i) {
    levelLabels[i]->setString(texts[i]);
    const bool gained = (i == 3 || i == (levelShown ? 0 : 1)) && gain > 0;
    lessonparts::setColour(levelLabels[i], gained ? lessonparts::kGain : lessonparts::kDark);
    levelLabels[i]->setPositionX(x);
    // Widths are known only after setString, so each piece is placed and then measured to find
    // where the next begins.
    x += levelLabels[i]->getContentSize().width;
  }
  // The bar is full at the cap whatever exp says, and a nextExp of 0 leaves it empty instead of
  // dividing by it. With 30 of 120 and a full length of 134 it is 33.5 wide.
  const float fill = level == levelCap ? 1.0f : (nextExp > 0 ? std::clamp(exp / static_cast<float>(nextExp), 0.0f, 1.0f) : 0.0f);
  const float width = fill * barFull;
  expBar->setScaleX(expBar->getContentSize().width > 0 ? width / expBar->getContentSize().width : 0);
  expBar->setScaleY(expBar->getContentSize().height > 0 ? kBarHeight / expBar->getContentSize().height : 1);
  const bool showRest = kind == 0 && !(level == levelCap && static_cast<int>(exp) == nextExp);
  restLabels[0]->setString(showRest ? "あと" : "");
  restLabels[1]->setString(showRest ? std::to_string(nextExp - static_cast<int>(exp)) : "");
  for (int i = 0; i < 4; ++i) {
    const bool brackets = i != 0 || kind == 1;
    statLabels[i][0]->setString(std::to_string(stats[i]));
    statLabels[i][1]->setString(brackets ? "(" + engine::formatText("+%d", statGains[i]) : "");
    statLabels[i][2]->setString(brackets ? ")" : "");
    lessonparts::setColour(statLabels[i][1], statGains[i] > 0 ? lessonparts::kGain : lessonparts::kDark);
    float at = kStatAt[i].x;
    for (engine::Label* part : statLabels[i]) {
      part->setPositionX(at);
      at += part->getContentSize().width;
    }
  }
  loveLabel->setString(engine::formatText("%d/%d", love, loveCap));
  // This method runs on nearly every frame of the playback, so the master lookup is made only when
  // the skill level has changed.
  if (skillLevel != skillReadFor) {
    skillReadFor = skillLevel;
    const int skillId = intOf(master, "SKILL_ID");
    const FieldMap skill = DataMaster::getInstance()->getSkill(skillId, intOf(master, "SKILL_SUB_ID"), skillLevel);
    const lessonparts::SkillText text = lessonparts::skillText(skillId, intOf(master, "SKILL_SUB_ID"), skillLevel);
    const bool named = skillId != 0 && fieldOf(skill, "ID").asInt() != -1;
    skillLabels[0]->setString(named ? fieldOf(skill, "NAME").asString() + "（Lv." : text.name);
    skillLabels[1]->setString(named ? std::to_string(skillLevel) : "");
    skillLabels[2]->setString(named ? engine::formatText("/%d)", growth::kMaxSkillLevel) : "");
    skillText->setString(text.detail);
  }
  lessonparts::setColour(skillLabels[1], skillGain >= 1 ? lessonparts::kGain : lessonparts::kDark);
  float at = 150;
  for (engine::Label* part : skillLabels) {
    part->setPositionX(at);
    at += part->getContentSize().width;
  }
}

void NodeGameLessonResult::update(float) {
  switch (step) {
    case kWait:
      if (++frameCounter < kWaitFrames) return;
      frameCounter = 0;
      step = kind == 0 ? kFill : (kind == 1 || kind == 2) ? kCapCheck : kDone;
      break;
    case kFill: stepFill(); break;
    case kLevelUp:
      // Frame 0 starts the caption, and the counter then holds the phase for kCaptionFrames.
      // stepFill clears the counter before it comes here.
      if (frameCounter == 0) showLvUpImage();
      if (++frameCounter >= kCaptionFrames) levelUp();
      break;
    case kSkillCheck:
      // Check and raise alternate one level at a time, so going from 2 to 4 shows the caption
      // twice. Clearing the counter here is what lets it start again.
      frameCounter = 0;
      step = skillLevel < intOf(after, "SKILL_LEVEL") ? kSkillUp : kDone;
      break;
    case kSkillUp:
      if (frameCounter == 0) showSkillLvUpImage();
      if (++frameCounter >= kCaptionFrames) {
        ++skillLevel;
        ++skillGain;
        step = kSkillCheck;
      }
      break;
    case kCapCheck:
      frameCounter = 0;
      step = levelCap < intOf(after, "LEVEL_MAX") ? kCapUp : kDone;
      break;
    case kCapUp:
      if (frameCounter == 0) showLvMaxUpImage();
      if (++frameCounter >= kCaptionFrames) {
        // The gain is taken before levelCap is overwritten, or the difference would be 0; 40 to 45
        // gives 5.
        capGain += intOf(after, "LEVEL_MAX") - levelCap;
        levelCap = intOf(after, "LEVEL_MAX");
        frameCounter = 0;
        step = kCountUp;
      }
      break;
    // Each stat climbs by 1 a frame until it meets its end value, so the widest gap sets the
    // length: gaps of 0, 5, 12 and 8 take 12 frames, and the next one finds nothing to raise and
    // ends the run.
    case kCountUp: {
      bool rose = false;
      for (int i = 0; i < 4; ++i) {
        if (stats[i] >= intOf(after, kStatKeys[i])) continue;
        ++stats[i];
        ++statGains[i];
        rose = true;
      }
      if (!rose) step = kDone;
      break;
    }
    default: return;
  }
  updateLabels();
}

void NodeGameLessonResult::stepFill() {
  const int finalLevel = intOf(after, "LEVEL");
  if (level > finalLevel) {
    Manager::stopMeterSE();
    step = kSkillCheck;
    return;
  }
  const float target = level < finalLevel ? static_cast<float>(nextExp) : static_cast<float>(intOf(after, "LEVEL_EXP"));
  Manager::playMeterSE("se_meter_up");
  if (exp < target) {
    // Zero means no rate has been set for this fill. It is worked out once, so the bar moves
    // evenly, and is at least 1, so a small gap closes in fewer frames.
    if (expIncrement == 0) expIncrement = std::max(1.0f, (target - exp) / kFillFrames);
    exp += expIncrement;
  }
  if (exp < target) return;
  // The last increment can overshoot, so exp is set to the exact target; the rate is cleared for
  // the next fill to work out its own.
  exp = target;
  expIncrement = 0;
  Manager::stopMeterSE();
  frameCounter = 0;
  step = level < finalLevel ? kLevelUp : kSkillCheck;
}

void NodeGameLessonResult::levelUp() {
  ++levelGain;
  ++level;
  if (level == levelCap) {
    exp = static_cast<float>(nextExp);
  } else {
    exp = 0;
    nextExp = DataMaster::getInstance()->getNextExpByRare(level, rarity);
  }
  // level has already gone up, so this looks at the level just reached: with a baseCap of 60,
  // reaching 60 still uses the normal gains and 61 the limit break ones.
  const char* const* keys = level > baseCap ? kLimitLvUpKeys : kLvUpKeys;
  for (int i = 0; i < 3; ++i) {
    const int gain = intOf(master, keys[i]);
    stats[i + 1] += gain;
    statGains[i + 1] += gain;
  }
  step = kFill;
}

void NodeGameLessonResult::showCaption(engine::Node* caption, bool tinted, bool sound) {
  if (sound) Manager::playSE("se_mission_clear", false);
  caption->setVisible(true);
  const engine::Vec2 at = caption->getPosition();
  // The burst hangs on this node, not on the caption, so the caption's scaling does not touch it.
  // The position is captured by value, since the callback runs after this method has returned.
  const auto burst = engine::CallFunc::create([this, at] {
    if (engine::Node* particle = ui::particleOnce("particle/game_score.plist")) {
      particle->setPosition(at);
      addChild(particle, 2);
    }
  });
  std::vector<engine::FiniteTimeAction*> steps;
  // The tinted start is eight steps of 0.1 seconds, so the burst comes after 0.8 and the caption
  // settles at 1.0.
  if (tinted) {
    for (int i = 0; i < 3; ++i) {
      steps.push_back(engine::TintTo::create(kTintSeconds, 0, 0, 0));
      steps.push_back(engine::TintTo::create(kTintSeconds, 255, 255, 255));
    }
    steps.push_back(engine::TintTo::create(kTintSeconds, 1, 1, 1));
    steps.push_back(engine::TintTo::create(kTintSeconds, 255, 255, 255));
  }
  steps.push_back(engine::Spawn::create(burst, engine::ScaleTo::create(0, kBurstScale)));
  steps.push_back(engine::ScaleTo::create(kSettleSeconds, 1));
  caption->runAction(engine::Sequence::create(steps));
}

// Skips to the end of the level part; the skill captions still follow, because the step goes to
// kSkillCheck. The touch is claimed even when there is nothing to skip, so it does not pass
// through to what lies beneath.
bool NodeGameLessonResult::onTouchBegan(engine::Touch*) {
  if (kind != 0 || (step != kFill && step != kLevelUp)) return true;
  step = kSkillCheck;
  // The caption may be caught mid-flash or enlarged, so its size and colour are put back by hand.
  lvUpCaption->stopAllActions();
  lvUpCaption->setScale(1);
  lvUpCaption->setVisible(true);
  lvUpCaption->setColor(engine::Color3B::WHITE);
  level = intOf(after, "LEVEL");
  // Counted from the start, not added to: from level 10 with 12 on show and 15 at the end, the
  // gain is 5.
  levelGain = level - startLevel;
  exp = static_cast<float>(intOf(after, "LEVEL_EXP"));
  nextExp = DataMaster::getInstance()->getNextExpByRare(level == levelCap ? level - 1 : level, rarity);
  for (int i = 1; i < 4; ++i) {
    stats[i] = intOf(after, kStatKeys[i]);
    statGains[i] = stats[i] - startStats[i];
  }
  updateLabels();
  Manager::stopMeterSE();
  return true;
}

void NodeGameLessonResult::onClose(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  Manager::stopMeterSE();
  parentScene->eventFromView("onCloseLessonResult", nullptr);
  // Removal drops the parent's reference while this button callback is still running; the extra
  // one keeps the object alive, and autorelease gives it up later, once the callback is over.
  retain();
  removeFromParent();
  autorelease();
}

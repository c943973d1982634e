// NodeGameLessonLessonBase: the status panel, the base card now (level, cap, experience bar,
// stats, skill and the skill chance) and, while experience is chosen, the card after the
// lesson, the two layers fading into each other.
#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"

namespace {

constexpr int kThreeDigitCap = 100;
constexpr float kCardX = -280.5f;
// The level and its cap end on this point, the bar starts from its left middle.
constexpr engine::Vec2 kLevelEnd{210, 145};
constexpr float kBarX = 224;
constexpr float kBarY = 166;
constexpr float kBarHeight = 14;
// What is left to the next level follows the bar, level with the level's figures.
constexpr float kRestY = 146;
// The right column's figures end here: stats, skill chance, what is left to the next level.
constexpr float kRightEnd = 490;
constexpr const char* kStatNames[4] = {"ライフ", "ボーカル", "パフォーマンス", "ビジュアル"};
constexpr float kStatBoxWidth = 200;
constexpr float kBarLength = 116;
constexpr float kWideShift = 25;
constexpr float kWideShorter = 20;
constexpr float kHoldSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kStatKeys[4] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The label's box ends at x (its text right-aligned in it), centred on y.
engine::Label* add(engine::Node* parent, engine::Label* label, const engine::Vec2& at) {
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(at.x - label->getDimensions().width, at.y);
  parent->addChild(label, 1);
  return label;
}

// The level, the cap and the bar with what is left to the next level, for one row.
engine::Node* levelLayer(int level, int cap, float fill, int rest, bool raised, const std::string& barImage, float barX,
                         float barLength) {
  engine::Node* layer = engine::Node::create();
  layer->setCascadeOpacityEnabled(true);
  engine::Label* shownLevel = lessonparts::label(18, raised ? lessonparts::kGain : lessonparts::kDark, {60, 24},
                                                 engine::TextHAlignment::RIGHT, std::to_string(level));
  engine::Label* shownCap = lessonparts::label(18, lessonparts::kDark, {60, 24}, engine::TextHAlignment::LEFT, "/" + std::to_string(cap));
  // The caption leads the figures on their line, whatever their width.
  engine::Label* caption = lessonparts::label(14, lessonparts::kInk, {60, 24}, engine::TextHAlignment::LEFT, "Lv.");
  for (engine::Label* part : {shownLevel, shownCap, caption}) {
    part->setAnchorPoint({0, 0});
    layer->addChild(part, 1);
  }
  Manager::setTextAlignMultiLbl({caption, shownLevel, shownCap}, kLevelEnd, 2);
  engine::Node* bar = ui::sprite(Manager::getPathServerImage(barImage));
  bar->setAnchorPoint({0, 0.5f});
  bar->setPosition(barX, kBarY);
  const engine::Size size = bar->getContentSize();
  bar->setScaleX(size.width > 0 ? barLength * std::clamp(fill, 0.0f, 1.0f) / size.width : 0);
  if (size.height > 0) bar->setScaleY(kBarHeight / size.height);
  layer->addChild(bar, 1);
  if (rest >= 0) {
    // The figure follows its caption directly, both ending on the right column's edge.
    engine::Label* restCaption = lessonparts::label(13, lessonparts::kDark, {0, 20}, engine::TextHAlignment::LEFT, "あと");
    engine::Label* restFigure = lessonparts::label(13, lessonparts::kGain, {0, 20}, engine::TextHAlignment::LEFT, std::to_string(rest));
    for (engine::Label* part : {restCaption, restFigure}) {
      part->setAnchorPoint({0, 0.5f});
      layer->addChild(part, 1);
    }
    Manager::setTextAlignMultiLbl({restCaption, restFigure}, {kRightEnd, kRestY}, 2);
  }
  return layer;
}

}  // namespace

void NodeGameLessonLessonBase::setBaseCharaInfo() {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  if (statusPanel) {
    statusPanel->removeFromParent();
    slideLeftNodes.erase(std::remove(slideLeftNodes.begin(), slideLeftNodes.end(), statusPanel), slideLeftNodes.end());
  }
  const int cap = data->getMaxLevelByRareForUser(baseRow);
  const bool wide = cap >= kThreeDigitCap;
  const std::string barImage = wide ? "image/lesson/bar_chara_exp_lesson_before100.png" : "image/lesson/bar_chara_exp_lesson_before.png";
  const float barX = kBarX + (wide ? kWideShift : 0);
  const float barLength = kBarLength - (wide ? kWideShorter : 0);
  statusPanel = lessonparts::addPicture(
      panelLayer, wide ? "image/lesson/frame_status_lesson_before100.png" : "image/lesson/frame_status_lesson_before.png",
      lessonparts::at(*this, -289, -227), 2);
  // Built anew while the panel may stand slid out: it stands where the base card stands.
  if (baseCard) statusPanel->setPositionX(statusPanel->getPositionX() + baseCard->getPositionX() - lessonparts::at(*this, kCardX, 0).x);
  slideLeftNodes.push_back(statusPanel);
  const int level = intOf(baseRow, "LEVEL");
  const int rare = intOf(baseMaster, "RARE");
  const bool atCap = level >= cap;
  const int next = data->getNextExpByRare(atCap ? level - 1 : level, rare);
  const float fill = atCap ? 1.0f : (next > 0 ? static_cast<float>(intOf(baseRow, "LEVEL_EXP")) / static_cast<float>(next) : 0);
  engine::Node* now = levelLayer(level, cap, fill, atCap ? -1 : next - intOf(baseRow, "LEVEL_EXP"), false, barImage, barX, barLength);
  statusPanel->addChild(now, 1);
  for (int i = 0; i < 4; ++i) {
    const float right = i % 2 == 0 ? 240.0f : kRightEnd;
    const float y = 115.0f - 32 * static_cast<float>(i / 2);
    add(statusPanel, lessonparts::label(14, lessonparts::kInk, {120, 24}, engine::TextHAlignment::LEFT, kStatNames[i]), {right - 100, y});
    add(statusPanel,
        lessonparts::label(18, lessonparts::kDark, {kStatBoxWidth, 24}, engine::TextHAlignment::RIGHT, std::to_string(intOf(baseRow, kStatKeys[i]))),
        {right, y});
  }
  const lessonparts::SkillText skill =
      lessonparts::skillText(intOf(baseMaster, "SKILL_ID"), intOf(baseMaster, "SKILL_SUB_ID"), intOf(baseRow, "SKILL_LEVEL"));
  add(statusPanel, lessonparts::label(16, lessonparts::kDark, {440, 24}, engine::TextHAlignment::LEFT, skill.name), {470, 48});
  add(statusPanel, lessonparts::label(14, lessonparts::kInk, {200, 24}, engine::TextHAlignment::LEFT, "スキルアップ率"), {230, 18});
  float chance = tab == kPartners ? getSkillLvUpPercent() : std::min(programChance, growth::kMaxChance);
  if (intOf(baseMaster, "SKILL_ID") == 0 || intOf(baseMaster, "SKILL_SUB_ID") == 0 || intOf(baseRow, "SKILL_LEVEL") >= growth::kMaxSkillLevel) {
    chance = 0;
  }
  const int shownChance = static_cast<int>(std::floor(chance));
  add(statusPanel, lessonparts::label(18, shownChance > 0 ? lessonparts::kGain : lessonparts::kDark, {80, 24}, engine::TextHAlignment::RIGHT,
                                      std::to_string(shownChance) + "％"),
      {kRightEnd, 18});
  if (user->lessonMaterialExp <= 0) return;
  FieldMap after = baseRow;
  user->calcLvUp(after, baseMaster, user->lessonMaterialExp);
  const int afterCap = intOf(after, "MAX_LV");
  const bool afterAtCap = intOf(after, "LEVEL") >= afterCap;
  const int needExp = intOf(after, "NEED_EXP");
  const float afterFill = afterAtCap ? 1.0f : (needExp > 0 ? static_cast<float>(intOf(after, "LEVEL_EXP")) / static_cast<float>(needExp) : 0);
  engine::Node* later = levelLayer(intOf(after, "LEVEL"), afterCap, afterFill, afterAtCap ? -1 : needExp - intOf(after, "LEVEL_EXP"),
                                   intOf(after, "LEVEL") > level, barImage, barX, barLength);
  later->setOpacity(0);
  statusPanel->addChild(later, 1);
  const auto cycle = [](bool fadeOutFirst) {
    engine::FiniteTimeAction* first = fadeOutFirst ? static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(kFadeSeconds))
                                                   : engine::FadeIn::create(kFadeSeconds);
    engine::FiniteTimeAction* second = fadeOutFirst ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(kFadeSeconds))
                                                    : engine::FadeOut::create(kFadeSeconds);
    return engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kHoldSeconds), first,
                                                                  engine::DelayTime::create(kHoldSeconds), second));
  };
  now->runAction(cycle(true));
  later->runAction(cycle(false));
}

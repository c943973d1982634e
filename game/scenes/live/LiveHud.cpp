/*
 * Draws the live's score, life, combo and skill read-outs as children of one parent node. The
 * constructor builds every node once and keeps plain pointers, so those children must stay alive
 * for as long as this object is used. Later values come in through updateLabels, which compares
 * them with the last ones shown and hands a changed score or life to showScore or showLife. These
 * choose which of several stacked variants is visible and cut the bars to length. The layout's
 * score thresholds decide both the rank and the meter's width.
 */
#include "scenes/live/LiveHud.h"

#include <algorithm>

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"

namespace {

constexpr int kBackZ = 0;
constexpr int kHudZ = 11;
constexpr float kMeterHeight = 37;
constexpr float kLifeGaugeWidth = 259;
constexpr float kLifeGaugeHeight = 22;
constexpr float kLowLife = 0.2f;
constexpr float kScoreLabelWidth = 500;
constexpr float kComboLabelWidth = 180;
constexpr float kLabelHeight = 50;
constexpr float kFlashStep = 0.1f;
// Where each rank's part of the meter starts and how wide it is.
constexpr float kMeterStart[] = {0, 362, 477, 557, 616};
constexpr const char* kMeters[] = {"image/game/meter_score_d.png", "image/game/meter_score_c.png",
                                   "image/game/meter_score_b.png", "image/game/meter_score_a.png",
                                   "image/game/meter_score_s.png"};
constexpr const char* kScoreFonts[] = {"font_score_d", "font_score_c", "font_score_b", "font_score_a", "font_score_s"};
constexpr const char* kSkillFrames[] = {"game/label_scoreup.png", "game/label_lifeup.png", "game/label_comboup.png",
                                        "game/label_lifeguard.png", "game/label_scoreplus.png"};
constexpr int kSheetCapacity = 128;
// Runs parallel to kSkillFrames: index i names the same skill in both. The strings are lookup keys
// into the layout's positions, so they must match its names letter for letter, odd spelling
// included.
constexpr const char* kSkillPlaces[] = {"img_skill_score_up", "img_skill_life_up", "img_skill_combo_up",
                                        "img_skill_damgega_gurad", "img_skill_score_plus"};

// Bitmap labels stand on the lower-left corner of their box; the layout names the box's left
// edge at the text's mid-height, so the box is lowered by half its height.
engine::Node* boxedLabel(const std::string& font, engine::Vec2 leftMiddle, engine::Size box,
                         engine::TextHAlignment alignment) {
  engine::Node* node = ui::bitmapFontLabel(font);
  // Only a Label has a box and an alignment; any other node is just placed.
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    label->setDimensions(box.width, box.height);
    label->setAlignment(alignment, engine::TextVAlignment::CENTER);
  }
  node->setPosition({leftMiddle.x, leftMiddle.y - box.height / 2});
  return node;
}

// Cuts the picture rather than scaling it, so the art is not squeezed while a bar is short. A
// negative width counts as 0.
void clipWidth(engine::Node* sprite, float width, float height) {
  ui::setTextureRect(sprite, engine::Rect(0, 0, std::max(0.0f, width), height));
}

// The part of a span that a value between from and to has reached.
float partOf(float value, float from, float to, float span) {
  // Keeps the division below from meeting a zero or negative range; such a span counts as fully
  // reached.
  if (to <= from) return span;
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f) * span;
}

}  // namespace

LiveHud::LiveHud(engine::Node* parent, Layout layout) : parent_(parent), layout_(std::move(layout)) {
  buildScore();
  buildLife();
  buildCombo();
  buildSkillIndicators();
}

// A name the layout lacks gives a default Vec2 instead of an error, so a misspelt name shows up
// only as a misplaced node.
engine::Vec2 LiveHud::at(const std::string& name) const {
  const auto found = layout_.positions.find(name);
  return found == layout_.positions.end() ? engine::Vec2() : found->second;
}

// An image that cannot be loaded is replaced by an empty sprite, so callers can store and use the
// result without a null check. With framed false the anchor moves to the left edge, which keeps a
// bar's start fixed while clipWidth changes its length.
engine::Node* LiveHud::addSprite(const std::string& image, engine::Vec2 position, int z, bool framed) {
  engine::Node* made = ui::sprite(Manager::getPathServerImage(image));
  engine::Node* node = made ? made : engine::Sprite::create();
  if (!framed) node->setAnchorPoint({0, 0.5f});
  node->setPosition(position);
  parent_->addChild(node, z);
  return node;
}

// The five meters and the flash share one position and one z, as do the labels, so the order of
// adding matters: meters, then flash, then the second frame over them, then the labels. Score 0 is
// already drawn here, matching shownScore_'s start value.
void LiveHud::buildScore() {
  const engine::Vec2 frame(layout_.size.width / 2 + 68, layout_.size.height - 46);
  addSprite("image/game/frame_score1.png", frame, kBackZ);
  const engine::Vec2 meterAt(frame.x - 308, frame.y - 5.5f);
  for (int r = 0; r < kRanks; ++r) {
    meters_[r] = addSprite(kMeters[r], meterAt, kHudZ, false);
    clipWidth(meters_[r], 0, kMeterHeight);
    meters_[r]->setVisible(r == 0);
  }
  flash_ = addSprite("image/game/meter_score_m.png", meterAt, kHudZ, false);
  clipWidth(flash_, 0, kMeterHeight);
  flash_->setOpacity(0);
  addSprite("image/game/frame_score2.png", frame, kHudZ);
  for (int r = 0; r < kRanks; ++r) {
    scoreLabels_[r] = boxedLabel(kScoreFonts[r], frame - engine::Vec2(552, 6), {kScoreLabelWidth, kLabelHeight},
                                 engine::TextHAlignment::RIGHT);
    ui::setText(scoreLabels_[r], "0");
    scoreLabels_[r]->setVisible(r == 0);
    parent_->addChild(scoreLabels_[r], kHudZ);
  }
}

void LiveHud::buildLife() {
  const engine::Vec2 life = at("life_pos");
  addSprite("image/game/frame_life.png", life, kBackZ);
  // The offset of 129 is about half the gauge's 259 px, so a full gauge sits centred on the life
  // position while its left edge stays put.
  const engine::Vec2 gaugeAt = life - engine::Vec2(129, 13.5f);
  lifeGauge_ = addSprite("image/game/meter_life.png", gaugeAt, kHudZ, false);
  lowLifeGauge_ = addSprite("image/game/meter_life_20per.png", gaugeAt, kHudZ, false);
  lowLifeGauge_->setVisible(false);
  lifeLabel_ = boxedLabel("font_life", life - engine::Vec2(56, 6), {layout_.size.width, kLabelHeight},
                          engine::TextHAlignment::LEFT);
  parent_->addChild(lifeLabel_, kHudZ);
}

void LiveHud::buildCombo() {
  const engine::Vec2 combo = at("combo_pos");
  // The layout gives the counter's centre, so half the box width is taken off to reach the left
  // edge boxedLabel expects.
  comboLabel_ = boxedLabel("font_combo", {combo.x - kComboLabelWidth / 2, combo.y}, {kComboLabelWidth, kLabelHeight},
                           engine::TextHAlignment::CENTER);
  comboLabel_->setVisible(false);
  parent_->addChild(comboLabel_, kHudZ);
  comboImage_ = addSprite("image/game/txt_combo.png", at("combo_img"), kHudZ);
  comboImage_->setVisible(false);
}

void LiveHud::buildSkillIndicators() {
  engine::Node* labels = ui::spriteSheet("image/game/label_skill.plist", "image/game/label_skill.png", kSheetCapacity);
  parent_->addChild(labels, kHudZ);
  for (int i = 0; i < kSkillIndicators; ++i) {
    skillIndicators_[i] = ui::frameSprite(kSkillFrames[i]);
    skillIndicators_[i]->setPosition(at(kSkillPlaces[i]));
    skillIndicators_[i]->setVisible(false);
    labels->addChild(skillIndicators_[i]);
  }
}

void LiveHud::showSkillIndicator(int indicator, bool shown) {
  if (indicator >= 0 && indicator < kSkillIndicators) skillIndicators_[indicator]->setVisible(shown);
}

// The last threshold reached wins, so rankScore has to ascend. With thresholds 1000, 2000, 3000
// and 4000, a score of 3000 gives rank 3.
int LiveHud::rankOf(float score) const {
  int rank = 0;
  for (int r = 0; r < 4; ++r) {
    if (score >= layout_.rankScore[r]) rank = r + 1;
  }
  return rank;
}

float LiveHud::meterWidth(float score) const {
  const int r = rankOf(score);
  if (r == 4) return kMeterStart[4];
  const float from = r == 0 ? 0 : layout_.rankScore[r - 1];
  return kMeterStart[r] + partOf(score, from, layout_.rankScore[r], kMeterStart[r + 1] - kMeterStart[r]);
}

void LiveHud::updateLabels(int score, int combo, int life, int maxLife) {
  // shownCombo_ starts at -1, so even a first combo of 0 passes through here. The counter appears
  // from 2 on, and a broken combo hides it again.
  if (combo != shownCombo_) {
    shownCombo_ = combo;
    comboLabel_->setVisible(combo >= 2);
    comboImage_->setVisible(combo >= 2);
    ui::setText(comboLabel_, std::to_string(combo));
  }
  if (score != shownScore_) showScore(score);
  if (life != shownLife_) showLife(life, maxLife);
}

void LiveHud::showScore(int score) {
  shownScore_ = score;
  const int r = rankOf(static_cast<float>(score));
  // Kept as a maximum, so rank() does not drop if a later score is lower.
  bestRank_ = std::max(bestRank_, r);
  // Scores can change faster than the 0.3 s flash lasts; the running one is stopped and reset so
  // that flashes do not pile up.
  flash_->stopAllActions();
  flash_->setOpacity(0);
  flash_->runAction(engine::Sequence::create(engine::FadeIn::create(kFlashStep), engine::DelayTime::create(kFlashStep),
                                             engine::FadeOut::create(kFlashStep)));
  const float width = meterWidth(static_cast<float>(score));
  // Hidden variants get the same text and width as the visible one, so a rank change only has to
  // switch visibility.
  for (int i = 0; i < kRanks; ++i) {
    meters_[i]->setVisible(i == r);
    scoreLabels_[i]->setVisible(i == r);
    ui::setText(scoreLabels_[i], std::to_string(score));
    clipWidth(meters_[i], width, kMeterHeight);
  }
  clipWidth(flash_, width, kMeterHeight);
}

void LiveHud::showLife(int life, int maxLife) {
  shownLife_ = life;
  ui::setText(lifeLabel_, std::to_string(life));
  // A maxLife of 0 gives an empty low gauge instead of a division by zero. A life of 150 out of
  // 1000 gives 0.15, so the low gauge shows at about 39 px; exactly 0.2 still counts as low.
  const float share = maxLife > 0 ? static_cast<float>(life) / static_cast<float>(maxLife) : 0;
  lifeGauge_->setVisible(share > kLowLife);
  lowLifeGauge_->setVisible(share <= kLowLife);
  clipWidth(lifeGauge_, share * kLifeGaugeWidth, kLifeGaugeHeight);
  clipWidth(lowLifeGauge_, share * kLifeGaugeWidth, kLifeGaugeHeight);
}

/*
 * Puts a rank number, an experience text and a bar into a header node and redraws them, either
 * from given values or from a running count-up. build() has to run first, because draw() uses the
 * three node pointers unchecked.
 */
#include "framework/RankExpView.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "framework/Ui.h"

namespace {
constexpr int kPartZ = 2;
constexpr const char* kExpBar = "image/system/bar_exp.png";
constexpr engine::Vec2 kRankPosition{-66, 0};
constexpr float kRankHeight = 60;
constexpr int kWideExpMax = 10000;
constexpr engine::Vec2 kExpPosition{34, 32};
constexpr engine::Vec2 kWideExpPosition{34, 29};
constexpr engine::Size kExpBox{200, 30};
constexpr engine::Vec2 kBarPosition{96.1f, 26.1f};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
}  // namespace

void showBarPart(engine::Node* bar, float fraction) {
  // 50 of 200 points gives a fraction of 0.25 and a strip 33.5 wide; experience beyond the maximum
  // stays at the full 134.
  const float width = std::clamp(fraction, 0.0f, 1.0f) * RankExpView::kBarWidth;
  ui::setTextureRect(bar, engine::Rect(0, 0, width, RankExpView::kBarHeight));
}

void RankExpView::build(engine::Node* header, float rankY) {
  rankLabel = Manager::getBMRankLbl();
  rankLabel->setHeight(kRankHeight);
  rankLabel->setPosition(kRankPosition.x, rankY);
  header->addChild(rankLabel, kPartZ);

  // The text size is settled once, from the user's maximum at build time; draw() does not choose
  // it again. Exactly 10000 already takes the smaller size.
  const bool wide = DataUser::getInstance()->userRankExpMax >= kWideExpMax;
  expLabel = Manager::getCommonLbl(wide ? 16 : 20);
  expLabel->setDimensions(kExpBox.width, kExpBox.height);
  expLabel->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  expLabel->enableOutline(kBlack, 1);
  expLabel->enableShadow(kBlack, engine::Size(1, -1), 2);
  expLabel->setAdditionalKerning(-1);
  expLabel->setPosition(wide ? kWideExpPosition : kExpPosition);
  header->addChild(expLabel, kPartZ);

  expBar = ui::sprite(kExpBar);
  // Anchored at its left edge, the bar keeps that edge in place while its width changes.
  expBar->setAnchorPoint(engine::Vec2(0, 0.5f));
  expBar->setPosition(kBarPosition);
  header->addChild(expBar, kPartZ);
}

void RankExpView::draw(int rank, int exp, int expMax) {
  rankLabel->setString(Manager::getCommaFormat(rank));
  expLabel->setString(Manager::getCommaFormat(exp) + "/" + Manager::getCommaFormat(expMax));
  showBarPart(expBar, expMax > 0 ? static_cast<float>(exp) / static_cast<float>(expMax) : 0.0f);
}

bool RankExpView::countUpFrame(RankExpCountUp& countUp) {
  // Read before step(), because the step that ends the wait counts nothing yet; drawing starts one
  // frame later, with the first point. The final step returns false but is still drawn, so the end
  // value appears.
  const bool counted = countUp.isPastDelay();
  const bool counting = countUp.step();
  if (counted) {
    const RankExpCountUp::Shown shown = countUp.shown();
    draw(shown.rank, shown.exp, shown.expMax);
  }
  return counting;
}

/*
 * Builds the status line and the member boxes of a waiting panel and registers both in
 * slideRightNodes, so they slide with the rest of it. stepDots() needs addStatusLine() to have
 * run.
 */
#include "scenes/pvp/PvpWaitingPanel.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "scenes/pvp/PvpUi.h"

namespace {
constexpr int kStatusSize = 28;
constexpr float kStatusMargin = 30;
constexpr float kStatusHeight = 40;
constexpr float kStatusDrop = 320;
constexpr int kBoxesZ = 1;
}  // namespace

void PvpWaitingPanel::addStatusLine(engine::Node* layer, int z) {
  statusLabel = pvpui::label(dots_[2], kStatusSize, "000000", engine::TextHAlignment::RIGHT,
                             {visibleSize.width - kStatusMargin, kStatusHeight});
  // Anchored at its left edge on x 0, the right-aligned box is 30 narrower than the screen, so the
  // text ends 30 short of the right edge.
  statusLabel->setAnchorPoint({0, 0.5f});
  slideRightNodes.push_back(pvpui::placed(layer, statusLabel, {0, visibleSize.height / 2 - kStatusDrop}, z));
}

void PvpWaitingPanel::addMemberBoxes(engine::Node* layer, float y,
                                     std::function<void(engine::Node* box, const FieldMap& row)> decorate) {
  engine::Node* memberLayer = engine::Node::create();
  slideRightNodes.push_back(pvpui::placed(layer, memberLayer, {0, 0}, kBoxesZ));
  const int size = fieldOf(DataMaster::getInstance()->getPvpData(DataUser::getInstance()->eventId), "ROOM_NUM").asInt();
  boxes = std::make_unique<PvpMemberBoxes>(memberLayer, visibleSize.width, y, size, std::move(decorate));
}

void PvpWaitingPanel::stepDots() {
  // The state runs 0, 1, 2, 0 and the text index is (state + 2) % 3: the first step gives state 1
  // and index 0, one dot, after the three dots shown at the start.
  dotState = dotState <= 0 ? 1 : dotState == 1 ? 2 : 0;
  statusLabel->setString(dots_[static_cast<size_t>((dotState + 2) % 3)]);
}

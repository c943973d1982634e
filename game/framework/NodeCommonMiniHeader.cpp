/*
 * Shows rank and experience on a small background and refreshes them every frame. It uses the
 * state values of NodeCommonHeader, so both headers are driven by the same calls: setIncUpdate
 * starts a count, its end returns to plain redrawing, and stopUpdate freezes the display. Unlike
 * the full header's redraw, this one only reads the user state.
 */
#include "framework/NodeCommonMiniHeader.h"

#include "data/user/DataUser.h"
#include "framework/NodeCommonHeader.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kBackground = "image/system/header_mini.png";
constexpr float kRankY = 7;
}  // namespace

NodeCommonMiniHeader* NodeCommonMiniHeader::createWithParent(Base* scene) {
  return createForScene<NodeCommonMiniHeader>(scene);
}

bool NodeCommonMiniHeader::init() {
  if (!BaseNode::init()) return false;
  getSize();
  engine::Node* background = ui::sprite(kBackground);
  background->setAnchorPoint(engine::Vec2());
  addChild(background, 0);
  // The rank parts must be built before redraw draws into them and before update is scheduled.
  rankExp.build(this, kRankY);
  redraw();
  scheduleUpdate();
  return true;
}

void NodeCommonMiniHeader::update(float) {
  if (countUpState == NodeCommonHeader::kCountUpStopped) return;
  if (countUpState != NodeCommonHeader::kCountUpRunning) {
    redraw();
    return;
  }
  if (!rankExp.countUpFrame(countUp_)) countUpState = NodeCommonHeader::kCountUpNormal;
}

void NodeCommonMiniHeader::redraw() {
  const DataUser* user = DataUser::getInstance();
  rankExp.draw(user->userRank, user->userRankExp, user->userRankExpMax);
}

void NodeCommonMiniHeader::setIncUpdate(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax,
                                        int oldExpMax, int newExpMax) {
  countUp_.start(fromRank, toRank, fromExp, toExp, shownExpMax, oldExpMax, newExpMax);
  countUpState = NodeCommonHeader::kCountUpRunning;
}

void NodeCommonMiniHeader::stopUpdate() { countUpState = NodeCommonHeader::kCountUpStopped; }

// There is no purchase button here, so there is nothing to hide.
void NodeCommonMiniHeader::setCommonHeaderPurchaseHide() {}

void NodeCommonMiniHeader::eventFromView(std::string, engine::Ref*) {}

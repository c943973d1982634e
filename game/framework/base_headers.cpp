// Base: the common header and the mini header at the top left of a screen.
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "framework/Base.h"
#include "framework/NodeCommonHeader.h"
#include "framework/NodeCommonMiniHeader.h"

namespace {
constexpr engine::Vec2 kWideOffset{92, 0};
constexpr engine::Vec2 kNormalOffset{16, 0};
constexpr float kHeaderDrop = 229;
constexpr float kMiniSlideSeconds = 0.2f;

engine::Vec2 headerOffset() { return DataUser::getInstance()->isWideScreen == 1 ? kWideOffset : kNormalOffset; }
}  // namespace

void Base::showCommonHeader() {
  // Emptied even when the header is already up, so gcp() gives a default position for a name until
  // it is stored again. The overload taking an offset leaves the table alone.
  positionTable.clear();
  showCommonHeader(headerOffset());
}

void Base::showCommonHeader(const engine::Vec2& offset) {
  // A second call while the header exists changes nothing, not even its position, so a new offset
  // is ignored.
  if (getChildByTag(overlay::kCommonHeaderTag)) return;
  NodeCommonHeader* header = NodeCommonHeader::createWithParent(this);
  if (!header) return;
  // With a visible height of 640 and the normal offset, the header lands at x 16, y 549.
  headerPosition = engine::Vec2(offset.x, kHeaderDrop + visibleSize.height / 2 + offset.y);
  header->setPosition(headerPosition);
  addChild(header, overlay::kHeaderZ, overlay::kCommonHeaderTag);
}

void Base::setCommonHeaderVisible(bool visible) {
  if (engine::Node* header = getChildByTag(overlay::kCommonHeaderTag)) header->setVisible(visible);
}

void Base::setCommonHeaderPurchaseHide() {
  if (auto* header = dynamic_cast<NodeCommonHeader*>(getChildByTag(overlay::kCommonHeaderTag))) {
    header->setCommonHeaderPurchaseHide();
  }
}

void Base::showCommonMiniHeader() {
  positionTable.clear();
  showCommonMiniHeader(headerOffset());
}

void Base::showCommonMiniHeader(const engine::Vec2& offset) {
  if (getChildByTag(overlay::kMiniHeaderTag)) return;
  NodeCommonMiniHeader* header = NodeCommonMiniHeader::createWithParent(this);
  if (!header) return;
  // Parked one width to the left until it slides in.
  miniHeaderPosition = engine::Vec2(offset.x - visibleSize.width, kHeaderDrop + visibleSize.height / 2 + offset.y);
  header->setPosition(miniHeaderPosition);
  addChild(header, overlay::kHeaderZ, overlay::kMiniHeaderTag);
}

void Base::commonMiniHeaderAnimation(bool show) {
  engine::Node* header = getChildByTag(overlay::kMiniHeaderTag);
  if (!header) return;
  // A slide still under way would go on adding its own movement to the new one.
  header->stopAllActions();
  // Showing restarts from the parked place, so an interrupted slide leaves no drift: with a width
  // of 960 and an offset of 16, it runs from -944 to 16. Hiding starts from wherever the header
  // is, so one hidden in mid-slide ends further left than its parked place until the next show
  // puts it right.
  if (show) header->setPosition(miniHeaderPosition);
  const float dx = show ? visibleSize.width : -visibleSize.width;
  header->runAction(engine::MoveBy::create(kMiniSlideSeconds, engine::Vec2(dx, 0)));
}

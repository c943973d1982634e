// Base: the terms popup, the terms panel over the dimming frame.
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "widgets/NodeCommonAgreement.h"

namespace {
constexpr int kPanelTag = 1;
}

void Base::showAgreementPopup() {
  const popup::Frame frame = popup::openOnce(this, overlay::kAgreementTag);
  if (!frame.dim) return;
  if (NodeCommonAgreement* panel = NodeCommonAgreement::createWithParent(this)) {
    frame.dim->addChild(panel, 0, kPanelTag);
  }
}

void Base::closeAgreementPopup() {
  if (engine::Node* layer = getChildByTag(overlay::kAgreementTag)) layer->removeFromParent();
}

// Base: the popups that hold a whole panel over the dimming frame: news, help, present code,
// terms, the store-review prompt and the song detail. A second open while one is up lays nothing, so that one
// close always clears the screen.
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "widgets/NodeCommonAgreement.h"
#include "widgets/NodeCommonCodeInput.h"
#include "widgets/NodeCommonHelp.h"
#include "widgets/NodeCommonInfo.h"
#include "widgets/NodeCommonMusicDetail.h"
#include "widgets/NodeCommonReviewPop.h"

namespace {

// Opens each popup as a layer under its own scene tag with the panel inside, so removing the layer
// takes the panel along. News, help, code and terms share two helpers and rely on openOnce to
// refuse a second layer. The review prompt and the song detail keep an open flag instead, which
// their close methods must reset before they can open again.
constexpr int kPanelTag = 1;
constexpr int kMusicDetailZ = 4;
constexpr engine::Color4B kClearDim{30, 30, 30, 0};

// Panel needs a static createWithParent that takes the scene. If it returns null, the empty frame
// stays up until the matching close.
template <typename Panel>
void openPanelPopup(Base* scene, int tag) {
  const popup::Frame frame = popup::openOnce(scene, tag);
  if (!frame.dim) return;
  if (Panel* panel = Panel::createWithParent(scene)) frame.dim->addChild(panel, 0, kPanelTag);
}

void closePanelPopup(Base* scene, int tag) {
  // Closing a popup that is not up does nothing.
  if (engine::Node* layer = scene->getChildByTag(tag)) layer->removeFromParent();
}

}  // namespace

void Base::showInfoPopup() { openPanelPopup<NodeCommonInfo>(this, overlay::kInfoTag); }
void Base::closeInfoPopup() { closePanelPopup(this, overlay::kInfoTag); }
void Base::showHelpPopup() { openPanelPopup<NodeCommonHelp>(this, overlay::kHelpTag); }
void Base::closeHelpPopup() { closePanelPopup(this, overlay::kHelpTag); }
void Base::showCodeInputPopup() { openPanelPopup<NodeCommonCodeInput>(this, overlay::kCodeInputTag); }
void Base::closeCodeInputPopup() { closePanelPopup(this, overlay::kCodeInputTag); }
void Base::showAgreementPopup() { openPanelPopup<NodeCommonAgreement>(this, overlay::kAgreementTag); }
void Base::closeAgreementPopup() { closePanelPopup(this, overlay::kAgreementTag); }

void Base::showReviewPopup() {
  if (isReviewPopupOpen) return;
  // Drops a layer left under the tag while the flag says closed, so that the close finds the new
  // one.
  removeChildByTag(overlay::kReviewTag);
  // Alpha 0 leaves the scene behind the prompt at full brightness.
  const popup::Frame frame = popup::open(this, overlay::kReviewTag, kClearDim);
  if (NodeCommonReviewPop* panel = NodeCommonReviewPop::createWithParent(this)) {
    frame.dim->addChild(panel, overlay::kPopupZ, overlay::kReviewTag);
  }
  isReviewPopupOpen = true;
}

void Base::closeReviewPopup() {
  removeChildByTag(overlay::kReviewTag);
  isReviewPopupOpen = false;
}

void Base::showMusicDetailPopup(FieldMap params) {
  if (isMusicDetailOpen) return;
  isMusicDetailOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kMusicDetailTag);
  if (NodeCommonMusicDetail* panel = NodeCommonMusicDetail::createWithParent(this, std::move(params))) {
    // Layer and panel carry the same tag but have different parents, so a lookup on the scene
    // finds the layer.
    frame.dim->addChild(panel, kMusicDetailZ, overlay::kMusicDetailTag);
  }
}

void Base::closeMusicDetailPopup() {
  // Removes the layer with the panel in it, then lets the next open through.
  removeChildByTag(overlay::kMusicDetailTag);
  isMusicDetailOpen = false;
}

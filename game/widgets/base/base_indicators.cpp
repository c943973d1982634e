// Base: the loading indicator (animated logo) and the download indicator (meter, text and
// optionally the character introduction), both modal, on one overlay tag.
#include <algorithm>
#include <cstdio>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonCharaIntroduce.h"

namespace {

// Builds either indicator on a modal layer under the loading tag, so closeLoading can end both
// kinds without knowing which is up. The download variant also starts a repeating update that
// polls DataServer and feeds the percentage to the meter and the text. That update shares the
// loadingLabel pointer with the rest of the scene, so closing stops the update, removes the layer
// and clears the pointer.
constexpr const char* kProgressKey = "updateLoadingProgress";
constexpr float kProgressInterval = 0.016666668f;
constexpr int kShopLoadingKind = 1;
constexpr float kShopLogoRaise = 180;
constexpr float kEaseRate = 2;
// Has to stay a power of two, because the random pick uses kCharaCount - 1 as a bit mask: 8 gives
// mask 7 and the indices 0 to 7, whereas 6 would give mask 5 and could not reach 2 or 3.
constexpr int kCharaCount = 8;
constexpr int kVoiceDownloadStart = 7;
constexpr int kVoiceDownloadEnd = 8;
constexpr float kMeterFullWidth = 306;
constexpr float kMeterHeight = 18;
constexpr const char* kPreparing = "ダウンロード準備中";

// Going between scaleX 1 and -1 passes through zero width, which makes the flat picture seem to
// turn about its vertical axis.
engine::ActionInterval* flipTo(float seconds, float scaleX) {
  return engine::EaseInOut::create(engine::ScaleTo::create(seconds, scaleX, 1), kEaseRate);
}

engine::ActionInterval* swing(float degrees) {
  return engine::EaseInOut::create(engine::RotateBy::create(0.5f, degrees), kEaseRate);
}

void addLogo(engine::Node* overlay, engine::Vec2 centre) {
  engine::Node* logo = ui::sprite("image/system/logo1.png");
  logo->setPosition(centre);
  // Four quick flips and two slow ones take 2 seconds and end at scaleX 1, so the loop restarts
  // without a jump.
  logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
      flipTo(0.25f, -1), flipTo(0.25f, 1), flipTo(0.25f, -1), flipTo(0.25f, 1), flipTo(0.5f, -1), flipTo(0.5f, 1))));
  overlay->addChild(logo);

  engine::Node* left = ui::sprite("image/system/logo2.png");
  // The anchor is the pivot of the swing, near the lower right corner here and mirrored for the
  // right-hand picture. The two relative turns cancel out, so the angle does not drift from one
  // loop to the next.
  left->setAnchorPoint(engine::Vec2(0.8666667f, 0.10526317f));
  left->setPosition(centre.x - 62, centre.y - 40);
  left->runAction(engine::RepeatForever::create(engine::Sequence::create(swing(-30), swing(30))));
  overlay->addChild(left);

  engine::Node* right = ui::sprite("image/system/logo3.png");
  right->setAnchorPoint(engine::Vec2(0.13333334f, 0.10526317f));
  right->setPosition(centre.x + 62, centre.y - 40);
  right->runAction(engine::RepeatForever::create(engine::Sequence::create(swing(30), swing(-30))));
  overlay->addChild(right);
}

// The raw percent picks the wording and the clamped one is printed: -5 shows as 0, and 100 or more
// switches to the preparing text. packageIndex counts from zero, so index 1 of 3 reads (2/3); with
// fewer than two packages the counter is left out.
std::string progressText(int percent, int clamped, int packageIndex, int packageCount) {
  char text[96];
  const bool multi = packageCount >= 2;
  if (percent < 100) {
    multi ? std::snprintf(text, sizeof text, "ダウンロード中 %d％ (%d/%d)", clamped, packageIndex + 1, packageCount)
          : std::snprintf(text, sizeof text, "ダウンロード中 %d％", clamped);
  } else {
    multi ? std::snprintf(text, sizeof text, "データ準備中... (%d/%d)", packageIndex + 1, packageCount)
          : std::snprintf(text, sizeof text, "データ準備中...");
  }
  return text;
}

}  // namespace

void Base::showLoading() { showLoading(0); }

void Base::showLoading(int kind) {
  // One indicator at a time: callers close once per show, and a second layer under the
  // same tag would outlive the close and block the screen for good.
  const popup::Frame frame = popup::openOnce(this, overlay::kLoadingTag);
  if (!frame.dim) {
    return;
  }
  engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  if (kind == kShopLoadingKind) {
    engine::Node* process = ui::sprite("image/shop/bg_sell_process.png");
    process->setPosition(centre);
    frame.dim->addChild(process);
    // Moves just the logo, since the shop picture is already placed: at a height of 640 the
    // picture sits at y 320 and the logo at 500.
    centre.y += kShopLogoRaise;
  }
  addLogo(frame.dim, centre);
}

void Base::showDownloading() { showDownloading(false); }

void Base::showDownloading(bool withChara) {
  const popup::Frame frame = popup::openOnce(this, overlay::kLoadingTag);
  // With either indicator already up, neither the meter nor its update is set up, so a plain
  // loading indicator must be closed before this call.
  if (!frame.dim) {
    return;
  }
  engine::Node* overlayLayer = frame.dim;
  if (withChara) {
    introduceCharaIndex = static_cast<int>(engine::Random::next() & (kCharaCount - 1));
    if (NodeCommonCharaIntroduce* intro = NodeCommonCharaIntroduce::createWithParent(this, introduceCharaIndex)) {
      // closeLoading looks for this tag to decide whether a closing voice is due.
      overlayLayer->addChild(intro, 0, overlay::kCharaIntroduceTag);
    }
    Manager::playRandomVOICE(introduceCharaIndex + 1, kVoiceDownloadStart);
  }
  const float e = visibleSize.height / 2 - 219;
  // The centre of the download frame. A 960 by 640 screen gives d = 729 and e = 101, and a wide
  // screen moves d left to 689.
  const float d = visibleSize.width - 211 - 20 - (DataUser::getInstance()->isWideScreen == 1 ? 40 : 0);

  engine::Node* frameSprite = ui::sprite("image/system/frame_download.png");
  frameSprite->setPosition(d, e);
  overlayLayer->addChild(frameSprite, 0);

  engine::Node* bar = ui::sprite("image/system/bar_download_meter.png");
  bar->setAnchorPoint(engine::Vec2(0, 0.5f));
  // Anchored at its left edge, the bar grows to the right. The 153 is half of kMeterFullWidth,
  // which centres the full bar on d.
  bar->setPosition(d - 153, e - 4);
  overlayLayer->addChild(bar, 0, overlay::kDownloadMeterTag);

  engine::Node* meterFrame = ui::sprite("image/system/frame_download_meter.png");
  meterFrame->setPosition(d, e - 4);
  overlayLayer->addChild(meterFrame, 0);

  const float frameWidth = frameSprite->getContentSize().width;
  loadingLabel = ui::downloadLabel(kPreparing, frameWidth);
  loadingLabel->setPosition(d - frameWidth / 2, e + 6);
  overlayLayer->addChild(loadingLabel, 0);

  schedule([this](float dt) { updateLoadingProgress(dt); }, kProgressInterval, kProgressKey);
}

void Base::closeLoading() { closeLoading(false); }

void Base::closeLoading(bool quiet) {
  // Comes before the early return, so the update stops even if the layer is already gone.
  unschedule(kProgressKey);
  engine::Node* overlayLayer = getChildByTag(overlay::kLoadingTag);
  if (!overlayLayer) {
    return;
  }
  if (overlayLayer->getChildByTag(overlay::kCharaIntroduceTag) && !quiet) {
    Manager::stopVOICE();
    // Uses the index stored by showDownloading, so the character who spoke at the start also
    // speaks at the end.
    Manager::playRandomVOICE(introduceCharaIndex + 1, kVoiceDownloadEnd);
  }
  overlayLayer->removeFromParent();
  loadingLabel = nullptr;
}

void Base::updateLoadingProgress(float) {
  const int percent = DataServer::getInstance()->getProgressValue();
  const int clamped = std::clamp(percent, 0, 100);
  if (engine::Node* overlayLayer = getChildByTag(overlay::kLoadingTag)) {
    if (engine::Node* bar = overlayLayer->getChildByTag(overlay::kDownloadMeterTag)) {
      // Crops the picture instead of squeezing it: 45 percent shows 0.45 * 306 = 137.7 units of
      // its width.
      ui::setTextureRect(bar, engine::Rect(0, 0, clamped / 100.0f * kMeterFullWidth, kMeterHeight));
    }
  }
  if (loadingLabel) {
    ui::setText(loadingLabel, progressText(percent, clamped, resourcePackageIndex,
                                           DataUser::getInstance()->resourceZipCount));
  }
}

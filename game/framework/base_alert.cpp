// Base: the communication-error alert, whose one button re-runs the failed request, and the
// full-storage alert, whose button runs again what the device could not store.
#include "core/Manager.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {
constexpr int kRefusedAnswer = 29;
constexpr const char* kDefaultDetail = "エラー";
constexpr const char* kBackground = "image/system/popup_3.png";
constexpr const char* kOkButton = "image/system/btn_ok.png";
constexpr const char* kHeading = "通信エラー";
constexpr const char* kBody = "電波の良いところで、\n再試行して下さい。";
constexpr const char* kStorageHeading = "保存エラー";
constexpr const char* kStorageBody = "端末の空き容量が不足しています。\n空き容量を確保してから、\n再試行して下さい。";
}  // namespace

void Base::showAlertPopup(engine::Ref* target, RetryMethod method, int type) {
  showAlertPopup(target, method, type, kDefaultDetail);
}

void Base::showAlertPopup(engine::Ref* target, RetryMethod method, int type, const std::string& detail) {
  // Every kind gets a body and the button: a kind without them would dim the screen for
  // good, with nothing to retry.
  const std::string body = type == kRefusedAnswer ? std::string(kBody) + "\n(" + detail + ")" : kBody;
  // The target stays alive until the button has run or the alert has gone.
  const engine::RefPtr<engine::Ref> kept(target);
  openAlert(kHeading, body, [kept, method] {
    if (kept && method) (kept.get()->*method)();
  });
}

void Base::showStorageFullPopup(std::function<void()> retry) { openAlert(kStorageHeading, kStorageBody, std::move(retry)); }

void Base::openAlert(const std::string& heading, const std::string& body, std::function<void()> onOk) {
  if (isAlertOpen) return;
  isAlertOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kAlertTag);
  engine::Node* background = ui::sprite(kBackground);
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(background);
  ui::addPopupHeading(background, heading);
  ui::addPopupBody(background, body, ui::kPopupBodyHeight);
  const engine::Vec2 position = popup::rowPosition(visibleSize, 0, 1, visibleSize.height / 2 - popup::kButtonRowDrop);
  popup::addButton(frame.content, kOkButton, position, [this, onOk = std::move(onOk)] {
    Manager::playSE(Manager::kSePositive, false);
    // Closing takes the button and this handler with it.
    const std::function<void()> then = onOk;
    closeAlertPopup();
    if (then) then();
  });
  popup::scaleIn(frame.content);
}

void Base::closeAlertPopup() {
  removeChildByTag(overlay::kAlertTag);
  isAlertOpen = false;
}

// Base: the user id and PIN popup, which the player needs to have the server's saved data
// given back. The PIN comes from the server each time it is shown.
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"

namespace {

constexpr engine::Color4B kPinDim{0, 0, 0, 229};
constexpr float kPinFontSize = 30;
constexpr engine::Size kPinBox{340, 30};
constexpr engine::Vec2 kUserIdAt{214, 94};
constexpr engine::Vec2 kPinAt{214, 40};
constexpr int kPinLabelZ = 5;
constexpr float kOkDrop = 240;

engine::Label* pinLabel(const std::string& text, const engine::Vec2& at) {
  engine::Label* label = engine::Label::createWithSystemFont(text, "", kPinFontSize, kPinBox,
                                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline({54, 54, 54, 255}, 2);  // white reads on the paper card only outlined
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  return label;
}

}  // namespace

void Base::getUserPinCode() { DataServer::getInstance()->getPin(); }

void Base::showUserPinCodePop() {
  const std::string userId = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  const std::string pin = DataServer::getInstance()->getSavedPin();
  if (isPopupOpen) return;
  isPopupOpen = true;
  AppData::setBool("isShowPinCodePop", true);
  const popup::Frame frame = popup::open(this, overlay::kUserPinCodeTag, kPinDim);
  engine::Node* card = ui::sprite("image/another/popup_user.png");
  card->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(card);
  card->addChild(pinLabel(userId, kUserIdAt), kPinLabelZ);
  card->addChild(pinLabel(pin, kPinAt), kPinLabelZ);
  popup::addButton(frame.content, "image/another/btn_ok.png", {visibleSize.width / 2, visibleSize.height / 2 - kOkDrop},
                   [this] {
                     Manager::playSE(Manager::kSeNegative, false);
                     closeUserPinCodePop();
                     eventFromView("onCloseUserPinCodePop", nullptr);
                   });
  popup::scaleIn(frame.content);
}

// Removed on the next frame: its own button is still running its tap.
void Base::closeUserPinCodePop() {
  if (engine::Node* layer = getChildByTag(overlay::kUserPinCodeTag)) {
    layer->retain();
    layer->autorelease();
    layer->removeFromParent();
  }
  isPopupOpen = false;
}

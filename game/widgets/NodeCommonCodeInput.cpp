/*
 * Shows a text box on a popup picture and turns an accepted code into a row of the user's
 * presents. onSend trims the text, looks for the code among the stored presents and otherwise asks
 * DataServer. The answer comes back later as an event to eventFromView, which stores the present
 * and reports the result through the parent scene's popup. Closing takes two steps: onBack starts
 * the slide out, and the "backToTop" event then tells the scene and removes the node.
 */
#include "widgets/NodeCommonCodeInput.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"

namespace {
constexpr const char* kBackground = "image/another/popup_code3.png";
constexpr const char* kBoxImage = "image/btn_dmy.png";
constexpr const char* kFont = "FOT-HummingStd-E.otf";
constexpr float kFontSize = 24;
constexpr engine::Size kBoxSize{336, 50};
constexpr float kBoxY = 123;
constexpr const char* kPlaceholder = "ここに入力してください";
constexpr const char* kSendImage = "image/another/btn_ok1.png";
constexpr const char* kCloseImage = "image/another/btn_close.png";
constexpr float kSendDrop = -50;
constexpr int kPartZ = 3;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr const char* kTitle = "合言葉入力";
constexpr const char* kRefused = "合言葉が正しくありません";
constexpr const char* kDelivered = "プレゼントBOXにプレゼントをお届けしました。";
constexpr const char* kCodeEvent = "CODE";
}  // namespace

NodeCommonCodeInput* NodeCommonCodeInput::createWithParent(Base* scene) {
  return createForScene<NodeCommonCodeInput>(scene);
}

bool NodeCommonCodeInput::init() {
  if (!BaseNode::init()) return false;
  // The interface is built in init, so the size must be read first: the barrier and the picture
  // are placed from visibleSize.
  getSize();
  initValues();
  setUpUi();
  return true;
}

void NodeCommonCodeInput::initValues() {}

void NodeCommonCodeInput::setUpUi() {
  auto* barrier = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(barrier);
  touchBarrier = barrier;
  addChild(touchBarrier, 0);
  // The picture, the box and both buttons are descendants of the barrier, so this one entry stands
  // for the whole popup.
  slideRightNodes.push_back(touchBarrier);

  codePopupImage = ui::sprite(Manager::getPathServerImage(kBackground));
  codePopupImage->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  touchBarrier->addChild(codePopupImage, 0);
  // The box and the buttons are children of the picture, so their positions are worked out from
  // its size and not from the screen's.
  const engine::Size image = codePopupImage->getContentSize();

  codeEditBox = engine::EditBox::create(kBoxSize, kBoxImage);
  codeEditBox->setFont(kFont, kFontSize);
  codeEditBox->setPlaceholderFont(kFont, kFontSize);
  codeEditBox->setFontColor(kWhite);
  codeEditBox->setPlaceholderFontColor(kWhite);
  codeEditBox->setInputMode(engine::EditBox::InputMode::EMAIL_ADDRESS);
  codeEditBox->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  codeEditBox->setDelegate(this);
  codeEditBox->setPlaceHolder(kPlaceholder);
  codeEditBox->setMaxLength(kMaxCodeLength);
  codeEditBox->setPosition(image.width / 2, kBoxY);
  codePopupImage->addChild(codeEditBox, kPartZ);
  codeEditBox->openKeyboard();

  engine::Node* send =
      ui::imageButton(Manager::getPathServerImage(kSendImage), [this](engine::Ref* sender) { onSend(sender); });
  // The negative y puts the button below the picture's bottom edge.
  send->setPosition(image.width / 2, kSendDrop);
  codePopupImage->addChild(send, kPartZ);
  engine::Node* close =
      ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(image.width, image.height);
  codePopupImage->addChild(close, kPartZ);
}

void NodeCommonCodeInput::editBoxEditingDidBegin(engine::EditBox* editBox) { editBox->setFontColor(kWhite); }

void NodeCommonCodeInput::editBoxTextChanged(engine::EditBox* editBox, const std::string&) {
  editBox->setFontColor(kWhite);
}

void NodeCommonCodeInput::editBoxEditingDidEnd(engine::EditBox*) {}

void NodeCommonCodeInput::editBoxReturn(engine::EditBox*) {}

void NodeCommonCodeInput::onSend(engine::Ref* sender) {
  // Trimmed before the test, so a text of spaces alone counts as empty and ends here with no sound
  // and no request.
  const std::string code = Manager::trim(codeEditBox->getText());
  if (code.empty()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // A code used on this device once is never asked for again.
  if (!DataUser::getInstance()->userPresent_get(kCodeEvent, code).empty()) {
    showResult(kRefused);
    return;
  }
  // Nothing is stored yet; that waits for "onSearchServerPresentCodeComplete".
  DataServer::getInstance()->searchServerPresentCode(code);
}

void NodeCommonCodeInput::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTop"); }

void NodeCommonCodeInput::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToTop") {
    // Holds an extra reference until the autorelease pool drains, because the scene's handler or
    // removeFromParent may drop the last one while this method still runs.
    retain();
    autorelease();
    if (parentScene) parentScene->eventFromView("onCloseCodeInput", nullptr);
    removeFromParent();
  } else if (name == "onSearchServerPresentCodeComplete") {
    deliverAcceptedCode();
  }
}

// Serves both the first attempt and the retry from the storage popup. A retry that fails opens the
// popup again, and the delivery message appears only once the present is stored.
void NodeCommonCodeInput::deliverAcceptedCode() {
  if (storeAcceptedCode()) {
    showResult(kDelivered);
  } else if (parentScene) {
    // The callback may run after this node has been removed, so it carries a counted reference
    // that keeps the node alive as long as the callback exists.
    const engine::RefPtr<engine::Ref> kept(this);
    parentScene->showStorageFullPopup([this, kept] { deliverAcceptedCode(); });
  }
}

bool NodeCommonCodeInput::storeAcceptedCode() {
  // Read afresh at each attempt, so the searched present must stay in DataServer until a retry has
  // succeeded.
  const FieldMap info = DataServer::getInstance()->getSearchedPresentInfo();
  const std::string now = std::to_string(engine::Clock::now());
  DataUser* user = DataUser::getInstance();
  // The lambda returns nothing; a refusal is known only from the result of inOneChange.
  return user->inOneChange("present code", [&] {
    user->userPresent_insert({{"EVENT", kCodeEvent},
                              {"EVENT_ID", fieldOf(info, "CODE").asString()},
                              {"TITLE", fieldOf(info, "TITLE").asString()},
                              {"MESSAGE", fieldOf(info, "MESSAGE").asString()},
                              {"ITEM_TYPE", fieldOf(info, "ITEM_TYPE").asString()},
                              {"ITEM_ID", fieldOf(info, "ITEM_ID").asString()},
                              {"ITEM_NUM", fieldOf(info, "ITEM_NUM").asString()},
                              {"STATUS", "0"},
                              {"SYSTEM_FIRST_TIME", now},
                              {"SYSTEM_ACCESS_TIME", now}});
  });
}

// Refusal and delivery differ in the message alone. Both name the same positiveSelector, so its
// receiver can't tell them apart by the event name.
void NodeCommonCodeInput::showResult(const char* message) {
  if (!parentScene) return;
  parentScene->showPopup({{"type", 0},
                          {"title", kTitle},
                          {"message", message},
                          {"positiveSelector", "onPresentCodeReceived"},
                          {"positiveBtnTitle", "OK"}});
}

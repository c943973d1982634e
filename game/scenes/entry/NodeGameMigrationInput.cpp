/*
 * Builds either the code entry or a plain notice, depending on the user data's continueCode, and
 * slides it in. Each button claims the tap with takeTap and leaves through hideNodes with its own
 * event name, which the base panel passes to the scene. OK also posts the typed code to the
 * server, and the panel slides out without waiting for the reply.
 */
#include "scenes/entry/NodeGameMigrationInput.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "net/DataServer.h"

namespace {
constexpr engine::Color4B kDim{30, 30, 30, 170};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Size kCodeBox{460, 50};
constexpr engine::Vec2 kCodeBoxOnCard{332, 102};
constexpr float kCodeFontSize = 23;
constexpr const char* kPlaceholderFont = "FOT-HummingStd-E.otf";
constexpr int kOnCardZ = 3;
constexpr float kRowDrop = 240;
constexpr float kRowGap = 30;
constexpr float kNoticeOkDrop = 270;
constexpr int kIssueMenu = 8;
constexpr float kIssueScale = 0.6f;
}  // namespace

NodeGameMigrationInput* NodeGameMigrationInput::createWithParent(Base* scene) {
  return createNode<NodeGameMigrationInput>(scene);
}

bool NodeGameMigrationInput::init() {
  if (!NodeMigrationPanel::init()) return false;
  layFrame(kDim);
  // Here continueCode serves as a switch, with 0 meaning off. In that case no edit box is made and
  // codeEditBox stays null.
  if (DataUser::getInstance()->continueCode != 0) {
    setUpEntry();
  } else {
    setUpSwitchedOff();
  }
  slideIn();
  return true;
}

void NodeGameMigrationInput::setUpEntry() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* card = addCard("image/migration/popup_receive1.png", {w / 2, h / 2});
  codeEditBox = engine::EditBox::create(kCodeBox, "image/btn_dmy.png");
  codeEditBox->setPosition(kCodeBoxOnCard);
  codeEditBox->setFontSize(kCodeFontSize);
  codeEditBox->setPlaceholderFont(kPlaceholderFont, kCodeFontSize);
  codeEditBox->setFontColor(kWhite);
  codeEditBox->setInputMode(engine::EditBox::InputMode::EMAIL_ADDRESS);
  codeEditBox->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  codeEditBox->setMaxLength(kMaxCodeLength);
  codeEditBox->setPlaceHolder("引き継ぎコード入力");
  codeEditBox->setPlaceholderFontColor(Manager::hexToColor("a2a2a2", 255));
  codeEditBox->setText("");
  // The panel itself receives the box's callbacks, so it must still exist whenever the box can
  // call it.
  codeEditBox->setDelegate(this);
  card->addChild(codeEditBox, kOnCardZ);

  engine::Node* cancel = addButton("image/another/btn_cancel.png", {0, h / 2 - kRowDrop},
                                   [this](engine::Ref* sender) { onCancel(sender); });
  engine::Node* ok = addButton("image/another/btn_ok.png", {0, h / 2 - kRowDrop}, [this](engine::Ref* sender) { onOK(sender); });
  // Both buttons were placed at x 0; their real x comes from here, worked out from their widths.
  centrePair(cancel, ok, kRowGap);

  if (AppData::getBool("isTutorialEnd")) {
    const bool wide = DataUser::getInstance()->isWideScreen == 1;
    char image[48];
    // The result is image/another/btn_menu8.png, 27 characters and the end mark, which fits the 48
    // bytes. The top menu uses the same image name for its transfer entry, tag 7.
    std::snprintf(image, sizeof image, "image/another/btn_menu%d.png", kIssueMenu);
    // On a wide screen the place is fixed from the bottom left corner. Otherwise y follows the
    // height: 36.5 at height 640, 100.5 at 768. The final true makes the button slide with the
    // left group, apart from the card.
    engine::Node* issue = addButton(image, wide ? engine::Vec2(163.5f, 72) : engine::Vec2(87.5f, h / 2 - 283.5f),
                                    [this](engine::Ref* sender) { onGotoMigration(sender); }, true);
    issue->setScale(kIssueScale);
  }
}

void NodeGameMigrationInput::setUpSwitchedOff() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  addCard("image/migration/popup_send6.png", {w / 2, h / 2});
  // This OK shares onCancel with the entry's cancel button, so both lead back to the title.
  addButton("image/another/btn_ok.png", {w / 2, h / 2 - kNoticeOkDrop}, [this](engine::Ref* sender) { onCancel(sender); });
}

void NodeGameMigrationInput::onOK(engine::Ref*) {
  if (!takeTap()) return;
  // A missing edit box counts as an empty code, so a call on the switched-off panel ends in the
  // error event and not in a null access.
  const std::string code = codeEditBox ? codeEditBox->getText() : std::string();
  if (code.empty()) {
    Manager::playSE(Manager::kSeNegative, false);
    hideNodes("onPostMigrationCodeError");
    return;
  }
  // DO at 0 sets this request apart from the confirm panel's, which sends 1. That panel takes the
  // code from AppData, not from this one.
  DataServer::getInstance()->postMigrationCode({{"MIGRATION_CODE", code}, {"FINISH", 0}, {"DO", 0}});
  Manager::playSE(Manager::kSePositive, false);
  hideNodes("nextFromMigrationDo");
}

void NodeGameMigrationInput::onCancel(engine::Ref* sender) {
  if (!takeTap()) return;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTitleFromMigration");
}

void NodeGameMigrationInput::onGotoMigration(engine::Ref*) {
  // Claiming the tap here also shuts out OK and cancel while the panel slides away, so one event
  // name is sent and not two.
  if (!takeTap()) return;
  Manager::playSE(Manager::kSeNegative, false);
  hideNodes("onGoToMigraion");
}

// White is set again at the start and at the end of editing, so typed text has the same colour as
// set up in setUpEntry.
void NodeGameMigrationInput::editBoxEditingDidBegin(engine::EditBox* editBox) { editBox->setFontColor(kWhite); }

void NodeGameMigrationInput::editBoxEditingDidEnd(engine::EditBox* editBox) { editBox->setFontColor(kWhite); }

void NodeGameMigrationInput::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void NodeGameMigrationInput::editBoxReturn(engine::EditBox* editBox) {
  if (editBox->getText().empty()) editBox->setText("");
}

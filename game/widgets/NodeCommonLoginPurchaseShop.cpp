/*
 * Shows the passes as a grid of buttons whose picture and tap action follow the player's pass
 * record and purchase status. onEnter loads the rows once and setUpUi builds the frame, the list
 * and a hidden purchase node on the parent scene; refreshCells can then redraw the cells at any
 * time. A tap leads to onSelect, which explains a pass and offers to buy it, or to onContinue,
 * which tells when renewal opens. Both share dialog_, so one dialog is open at a time. Closing
 * runs from onBack through eventFromView to the running scene.
 */
#include "widgets/NodeCommonLoginPurchaseShop.h"

#include <algorithm>
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonPurchase.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr float kCellWidth = 354;
constexpr float kCellHeight = 248;
constexpr int kColumns = 3;
constexpr float kListWidth = 1062;
constexpr float kListDrop = 226;
constexpr engine::Vec2 kCloseShift{532, 240};
constexpr int64_t kDay = 86400;
// Four times kDay: the date in the renewal notice lies 4 days before VALUE_4.
constexpr int64_t kRenewalLead = 345600;
constexpr int kPassLogSlot = 3;
constexpr const char* kFrame = "image/shop/frame_pass.png";
constexpr const char* kCloseImage = "image/shop/btn_close.png";
constexpr const char* kDialogImage = "image/shop/popup_pass.png";
constexpr const char* kNoticeImage = "image/system/popup_4.png";
constexpr const char* kOkImage = "image/system/btn_ok.png";
constexpr const char* kInk = "363636";
// The pass shop's pink, deep enough to read on the dialogs' paper (the brighter one does not).
constexpr const char* kPink = "d6006b";
constexpr int kDialogTextSize = 22;
constexpr engine::Size kDialogTextBox{510, 70};
constexpr float kNoteIndent = 20;
constexpr float kNoteLineHeight = 24;

std::string passImage(int id, const char* state) {
  char path[96];
  std::snprintf(path, sizeof path, "image/shop/btn_pass%d_%s.png", id, state);
  return Manager::getPathServerImage(path);
}

// Goes through double, which holds whole numbers exactly up to 2^53, far beyond a 32-bit int, so
// large time values survive.
int64_t valueOf(const FieldMap& record, const char* key) { return static_cast<int64_t>(fieldOf(record, key).asDouble()); }

// Takes an end time on the same clock as usertime::now() and formats what remains of it.
std::string daysLeft(int64_t until) { return Manager::getShortTimeFormat(static_cast<double>(until - usertime::now()), 2); }

engine::Label* text(engine::Node* parent, int size, const char* color, const engine::Vec2& at, const std::string& words,
                    const engine::Size& box = kDialogTextBox) {
  engine::Label* label = itemframe::rowLabel(size, box, engine::TextHAlignment::LEFT, color, at, words);
  parent->addChild(label, 2);
  return label;
}

// A "※" with its two lines of note beside it.
void note(engine::Node* parent, const engine::Vec2& at, const std::string& words) {
  text(parent, kDialogTextSize, kInk, at, "※");
  text(parent, kDialogTextSize, kInk, {at.x + kNoteIndent, at.y}, words)->setLineHeight(kNoteLineHeight);
}
}  // namespace

NodeCommonLoginPurchaseShop* NodeCommonLoginPurchaseShop::createWithParent(Base* scene) {
  return createForScene<NodeCommonLoginPurchaseShop>(scene);
}

// A node can enter the scene more than once; the flag keeps the rows and the interface from being
// built again. The rows must be loaded before setUpUi, which sizes the list by their number.
void NodeCommonLoginPurchaseShop::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  rows = DataMaster::getInstance()->getLoginPurchaseDetailData();
  setUpUi();
}

void NodeCommonLoginPurchaseShop::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  popup::addTouchBarrier(storylist::addLayer(*this), popup::kBarrierLogLine);
  frame_ = ui::sprite(Manager::getPathServerImage(kFrame));
  frame_->setPosition(w / 2, h / 2);
  panelLayer->addChild(frame_, 0);
  // The subtractions are half the box size: a 150 by 70 box with its corner at (695, 229) is
  // centred on (770, 264).
  bonusLabel_ = itemframe::rowLabel(40, {150, 70}, engine::TextHAlignment::CENTER, kInk, {770 - 75, 264 - 35}, "");
  daysLabel_ = itemframe::rowLabel(40, {150, 70}, engine::TextHAlignment::CENTER, kInk, {924 - 75, 264 - 35}, "");
  frame_->addChild(bonusLabel_, 2);
  frame_->addChild(daysLabel_, 2);
  engine::Node* close = ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(w / 2 + kCloseShift.x, h / 2 + kCloseShift.y);
  panelLayer->addChild(close, 3);
  // Rounds up to whole lines: 7 rows give (7 + 2) / 3 = 3 lines, or 744 high. With no rows the
  // result would be 0, so one line's height is the minimum.
  listHeight_ = std::max(kCellHeight, static_cast<float>((rows.size() + kColumns - 1) / kColumns) * kCellHeight);
  list_ = engine::Node::create();
  list_->setContentSize({kListWidth, listHeight_});
  // Needs listHeight_ for the cell positions and both labels for the totals. refreshCells checks
  // only list_, so the labels have to be created before it.
  refreshCells();
  const engine::Vec2 at{(w - kListWidth) / 2, h / 2 - kListDrop};
  storylist::addList(*this, list_, {kListWidth, kCellHeight}, at);
  storylist::addTapShields(*this, at, kCellHeight);
  slideRightNodes.clear();
  popup::scaleIn(panelLayer);
  // Without a parent scene the shop still shows, but no purchase node is made. The very low z
  // order puts that node beneath its siblings in the scene.
  if (!parentScene) return;
  parentScene->closeLoginPurchasePopup();
  parentScene->addChild(NodeCommonPurchase::createWithParent(parentScene, FieldMap{}), -999999,
                        overlay::kLoginPurchaseHiddenTag);
}

engine::Vec2 NodeCommonLoginPurchaseShop::getCellPos(int index) const {
  const int line = index / kColumns;
  return {static_cast<float>(index - kColumns * line) * kCellWidth + kCellWidth / 2,
          listHeight_ - static_cast<float>(line) * kCellHeight - kCellHeight / 2};
}

void NodeCommonLoginPurchaseShop::refreshCells() {
  if (!list_) return;
  // The cells are rebuilt rather than updated, because picture, time text and tap action are all
  // fixed when getCell creates them.
  list_->removeAllChildren();
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Node* cell = getCell(static_cast<int>(i), rows[i]);
    cell->setPosition(getCellPos(static_cast<int>(i)));
    list_->addChild(cell, 1);
  }
  DataUser* user = DataUser::getInstance();
  // With no pass record both totals show 0 and the bonus table is not asked.
  const bool hasRecord = !user->userLogData_get(kPassLogSlot).empty();
  const int days = hasRecord ? user->getLoginPurchaseContinueDay() : 0;
  const int bonus = hasRecord ? fieldOf(DataMaster::getInstance()->getLoginPurchaseBonus(days), "ITEM_NUM").asInt() : 0;
  bonusLabel_->setString("+" + std::to_string(bonus));
  daysLabel_->setString(std::to_string(days));
}

engine::Node* NodeCommonLoginPurchaseShop::getCell(int index, const FieldMap& row) {
  DataUser* user = DataUser::getInstance();
  const FieldMap record = user->userLogData_get(kPassLogSlot);
  const int status = user->getLoginPurchaseStatus();
  const std::string current = fieldOf(record, "VALUE_3").asString();
  const std::string booked = fieldOf(record, "VALUE_8").asString();
  const int id = fieldOf(row, "ID").asInt();
  const std::string product = fieldOf(row, "PRODUCT_ID").asString();
  const int64_t termEnd = valueOf(record, "VALUE_4");
  // True for the one product the record names as current, whatever the status says.
  const bool runs = !record.empty() && current == product;
  std::string image = passImage(id, "on");
  std::string timeText;
  engine::Vec2 timeAt{2, 4};
  bool continues = false;
  // Status 2 marks the running pass as renewable while its term lasts and shows the time left.
  // Status 0 shows the running pass as "now" and the others as "off", and sends taps to
  // onContinue. In the remaining cases the cell keeps the "on" picture without a time.
  if (status == 2 && runs && usertime::now() < termEnd) {
    image = passImage(id, "continue");
    timeText = daysLeft(termEnd);
  } else if (status == 0) {
    continues = true;
    if (runs) {
      image = passImage(id, "now");
      // When the same product is booked to follow, the countdown runs to the end of the booked
      // term, so both terms read as one.
      timeText = daysLeft(booked == product ? valueOf(record, "VALUE_9") : termEnd);
      timeAt = {160, 7};
    } else {
      image = passImage(id, "off");
    }
  }
  // index and continues are copied into the callback, so a change of status reaches the tap action
  // only through refreshCells.
  engine::Node* button = ui::imageButton(image, [this, index, continues](engine::Ref*) {
    continues ? onContinue(index) : onSelect(index);
  }, index);
  // Labels and icon go on the button's first child if it has one, so their positions count from
  // that child's corner.
  engine::Node* picture = button->getChildren().empty() ? button : button->getChildren().front();
  if (!timeText.empty()) {
    engine::Label* label = itemframe::rowLabel(40, {200, 60}, engine::TextHAlignment::CENTER, kInk, timeAt, timeText);
    picture->addChild(label, 2);
  }
  // Another pass is booked after the running one: its cell shows the end of the current term as
  // its starting date.
  if (status == 0 && !runs && booked == product) {
    engine::Node* icon = ui::sprite(Manager::getPathServerImage("image/shop/icon_continue.png"));
    icon->setPosition(187, 45);
    const engine::Size size = icon->getContentSize();
    icon->addChild(itemframe::rowLabel(20, size, engine::TextHAlignment::CENTER, "ffffff", {0, -10},
                                       Manager::getTimeString(termEnd, 1) + "から開始"),
                   2);
    picture->addChild(icon, 2);
  }
  return button;
}

engine::Node* NodeCommonLoginPurchaseShop::openDialog(const char* background) {
  Manager::playSE(Manager::kSePositive, false);
  return dialog_.open(background, {0, 0, 0, 178});
}

void NodeCommonLoginPurchaseShop::onSelect(int index) {
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  const FieldMap row = rows[static_cast<size_t>(index)];
  DataUser* user = DataUser::getInstance();
  const int status = user->getLoginPurchaseStatus();
  // The status is read again at the tap, since it may have changed after the cell was built.
  // Status 0 allows no purchase, and an open dialog blocks a second one.
  if (status == 0 || dialog_.isOpen()) return;
  // The first day counts as part of the period: a 30-day pass adds 29 days, so one starting on the
  // 1st is shown as ending on the 30th.
  const int64_t span = (fieldOf(row, "DAY").asInt() - 1) * kDay;
  // In status 1 the new pass starts now; in status 2 it starts where the current term ends, so the
  // periods follow on without overlap.
  const int64_t from = status == 1 ? usertime::now() : valueOf(user->userLogData_get(kPassLogSlot), "VALUE_4");
  const std::string period = Manager::getTimeString(from, 1) + "〜" + Manager::getTimeString(from + span, 1);
  const std::string itemName = user->getItemNameByType(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt());
  const std::string name = fieldOf(row, "NAME").asString();
  engine::Node* dialog = openDialog(kDialogImage);
  const engine::Size size = dialog->getContentSize();
  engine::Label* heading = itemframe::rowLabel(28, {size.width, 30}, engine::TextHAlignment::CENTER, "ffffff",
                                               {0, size.height - 51 - 15}, name);
  dialog->addChild(heading, 2);
  // Two labels because one label has one colour; both are created at the origin and then laid out
  // side by side from (30, 160).
  Manager::setTextAlignMultiLbl({text(dialog, kDialogTextSize, kPink, {}, period), text(dialog, kDialogTextSize, kInk, {}, "の期間")},
                                 {30, 160}, 0);
  char line[256];
  std::snprintf(line, sizeof line, "毎日%s%d個をお届けします。", itemName.c_str(), fieldOf(row, "ITEM_NUM").asInt());
  text(dialog, kDialogTextSize, kInk, {30, 136}, line);
  note(dialog, {30, 84}, "コアジュエルをお届けするのは、ログイン\nした日のみとなりますのでご注意ください。");
  note(dialog, {30, 36}, name + "購入中は、\n他のパスのご購入はできません。");
  // The price is part of the button's file name, for example btn_buy980.png for 980, so each price
  // in the master data needs its own picture.
  const int price = fieldOf(DataMaster::getInstance()->getPurchaseDetail(fieldOf(row, "PRODUCT_ID").asString()), "PRICE").asInt();
  // Holds a copy of the row, so the purchase does not depend on rows or the cells staying
  // unchanged while the dialog is open.
  dialog_.addButtons("image/shop/btn_buy" + std::to_string(price) + ".png", Manager::kSePositive, [this, row] {
    if (parentScene) parentScene->showLoginPurchasePopup(fieldOf(row, "PRODUCT_ID").asString(), fieldOf(row, "ID").asInt(), 0);
  });
}

void NodeCommonLoginPurchaseShop::onContinue(int) {
  const FieldMap record = DataUser::getInstance()->userLogData_get(kPassLogSlot);
  // The notice is pointless once a follow-up term is booked, which a VALUE_9 of 1 or more shows.
  // The index is unused because the text depends on the record alone, not on the tapped cell.
  if (record.empty() || valueOf(record, "VALUE_9") >= 1 || dialog_.isOpen()) return;
  engine::Node* notice = openDialog(kNoticeImage);
  const engine::Size size = notice->getContentSize();
  notice->addChild(itemframe::rowLabel(28, {size.width, 30}, engine::TextHAlignment::CENTER, "ffffff",
                                       {0, size.height - 62 - 15}, "継続購入"),
                   2);
  text(notice, kDialogTextSize, kInk, {45, 80}, "継続での購入は");
  const std::string from = "(" + Manager::getTimeString(valueOf(record, "VALUE_4") - kRenewalLead, 1) + ")";
  Manager::setTextAlignMultiLbl({text(notice, kDialogTextSize, kInk, {}, "残り3日から"), text(notice, kDialogTextSize, kPink, {}, from)},
                                {45, 56}, 0);
  text(notice, kDialogTextSize, kInk, {45, 32}, "から可能です。");
  // Added to the notice's parent, not the notice, so the position is measured from the middle of
  // the screen area.
  popup::addButton(notice->getParent(), Manager::getPathServerImage(kOkImage), {visibleSize.width / 2, visibleSize.height / 2 - 180},
                   [this] {
                     Manager::playSE(Manager::kSeNegative, false);
                     dialog_.close();
                   });
}

void NodeCommonLoginPurchaseShop::onBack(engine::Ref* sender) {
  if (ShopDialog::beginClosing(*this, sender)) eventFromView("backToTop", sender);
}

void NodeCommonLoginPurchaseShop::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop") return;
  Base* scene = Base::getRunningBase();
  if (!scene) return;
  // Closing the popup may drop the last reference to this node while this method is still running.
  // The extra reference, released later by the autorelease pool, keeps it alive until the call has
  // returned.
  retain();
  autorelease();
  scene->closeLoginPurchaseShopPopup();
  scene->eventFromView("onCloseLoginPurchaseShopPopup", nullptr);
}

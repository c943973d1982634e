#include "widgets/LocalStore.h"

#include <cstdio>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"

namespace {
constexpr const char* kSheet = "image/system/popup_4.png";
constexpr const char* kCancelButton = "image/system/btn_quit.png";
constexpr const char* kBuyButton = "image/shop/btn_buy.png";
constexpr const char* kSheetTitle = "ストア";

LocalStore::Outcome failed(const std::string& status) { return {LocalStore::Result::kFailed, {{"status", status}}}; }
}  // namespace

LocalStore& LocalStore::getInstance() {
  static LocalStore store;
  return store;
}

bool LocalStore::sheetIsGone() const {
  Base* scene = Base::getRunningBase();
  return sheetOpen_ && (!scene || !scene->getChildByTag(overlay::kStoreSheetTag));
}

bool LocalStore::purchase(const std::string& productId, Report report) {
  if (busy_ && !sheetIsGone()) return false;
  busy_ = true;
  report_ = std::move(report);
  showSheet(productId);
  return true;
}

void LocalStore::showSheet(const std::string& productId) {
  Base* scene = Base::getRunningBase();
  if (!scene) return finish(failed("NG_SCREEN"));
  const FieldMap product = DataMaster::getInstance()->getPurchaseDetail(productId);
  char message[256];
  std::snprintf(message, sizeof message, "%s\n¥%s で購入しますか？", productId.c_str(),
                Manager::getCommaFormat(fieldOf(product, "PRICE").asInt()).c_str());
  const popup::Frame frame = popup::open(scene, overlay::kStoreSheetTag);
  sheetOpen_ = true;
  engine::Node* sheet = ui::sprite(kSheet);
  const engine::Size size = scene->visibleSize;
  sheet->setPosition(size.width / 2, size.height / 2);
  ui::addPopupHeading(sheet, kSheetTitle);
  ui::addPopupBody(sheet, message, ui::kPopupBodyHeight);
  frame.content->addChild(sheet);
  popup::addButton(frame.content, kCancelButton, popup::rowPosition(size, 0, 2, size.height / 2 - popup::kButtonRowDrop),
                   [scene] {
                     Manager::playSE(Manager::kSeNegative, false);
                     scene->removeChildByTag(overlay::kStoreSheetTag);
                     getInstance().sheetOpen_ = false;
                     getInstance().finish({Result::kCancelled, {}});
                   });
  popup::addButton(frame.content, Manager::getPathServerImage(kBuyButton), popup::rowPosition(size, 1, 2, size.height / 2 - popup::kButtonRowDrop),
                   [scene, productId] {
                     Manager::playSE(Manager::kSePositive, false);
                     scene->removeChildByTag(overlay::kStoreSheetTag);
                     getInstance().sheetOpen_ = false;
                     getInstance().buy(productId);
                   });
  popup::scaleIn(frame.content);
}

void LocalStore::buy(const std::string& productId) {
  DataServer::getInstance()->postStorePurchase(productId, [this](const std::string& status, const FieldMap& answer) {
    if (status != "OK") return finish(failed(status));
    claim(fieldOf(answer, "purchaseid").asString(), report_);
  });
}

void LocalStore::claim(const std::string& purchaseId, Report report) {
  busy_ = true;
  report_ = std::move(report);
  DataServer::getInstance()->postStoreClaim(purchaseId, [this](const std::string& status, const FieldMap& answer) {
    finish(status == "OK" ? Outcome{Result::kGranted, answer} : failed(status));
  });
}

void LocalStore::finish(const Outcome& outcome) {
  busy_ = false;
  Report report = std::move(report_);
  report_ = nullptr;
  if (report) report(outcome);
}

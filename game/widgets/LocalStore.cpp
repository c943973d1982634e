/*
 * Carries one purchase at a time from the sheet through the server's record and claim to the
 * caller's report. A new purchase runs showSheet, buy, claimUnfinished, onClaimAnswer and deliver;
 * resume joins that chain at the stage the saved record had reached. The record is one JSON text
 * in AppData, rewritten before each step that might not return. Outcomes leave through finish,
 * which frees the store and then calls the report. Delivery does not clear the record: only
 * finishPurchase with the same id does, so the caller stores the grant first.
 */
#include "widgets/LocalStore.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/Answer.h"
#include "net/DataServer.h"

namespace {
constexpr const char* kSheet = "image/system/popup_4.png";
constexpr const char* kCancelButton = "image/system/btn_quit.png";
constexpr const char* kBuyButton = "image/shop/btn_buy.png";
constexpr const char* kSheetTitle = "ストア";
constexpr const char* kJewelName = "コアジュエル";
// The sheet holds its own buttons, under its message: none lands on the list behind it.
constexpr float kButtonRowDrop = 100;

constexpr const char* kUnfinishedKey = "STORE_UNFINISHED_PURCHASE";

LocalStore::Outcome failed(const std::string& status) {
  return {LocalStore::Result::kFailed, {{"status", status}}, {}};
}

// Values are flattened to text, so a number 5 is saved as "5". Starting from object() makes an
// empty map save as {} and not as null.
nlohmann::json jsonOf(const FieldMap& fields) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : fields) object[key] = value.asString();
  return object;
}
// The product as the store lists it: a login pass by its name, jewels by how many they are.
std::string productName(const std::string& productId, const FieldMap& jewels) {
  const FieldMap pass = DataMaster::getInstance()->getLoginPurchaseDetailByProductID(productId);
  // The pass table decides: a product id with no row there is named as jewels, so NUM 50 gives
  // "コアジュエル50個".
  if (!pass.empty()) return fieldOf(pass, "NAME").asString();
  return kJewelName + std::to_string(fieldOf(jewels, "NUM").asInt()) + "個";
}
}  // namespace

LocalStore& LocalStore::getInstance() {
  static LocalStore store;
  return store;
}

// Only the sheet's buttons and resume clear sheetOpen_, so a scene change leaves it set while the
// tag is no longer found on the running scene. That pair marks an abandoned sheet, and busy_ then
// no longer blocks a new purchase.
bool LocalStore::sheetIsGone() const {
  Base* scene = Base::getRunningBase();
  return sheetOpen_ && (!scene || !scene->getChildByTag(overlay::kStoreSheetTag));
}

bool LocalStore::purchase(const std::string& productId, const FieldMap& context, Report report) {
  if (busy_ && !sheetIsGone()) return false;
  // One unfinished purchase at a time: the earlier one is delivered first.
  if (loadUnfinished()) return resume(std::move(report));
  // The report of an abandoned sheet is overwritten here without being called.
  busy_ = true;
  report_ = std::move(report);
  context_ = context;
  // Set after the copy, so it replaces a "PRODUCT_ID" the caller passed. findOnServer and
  // onClaimAnswer match the server's rows against it.
  context_["PRODUCT_ID"] = productId;
  showSheet(productId);
  return true;
}

void LocalStore::showSheet(const std::string& productId) {
  Base* scene = Base::getRunningBase();
  // Here the report runs before purchase returns, and purchase still returns true.
  if (!scene) return finish(failed("NG_SCREEN"));
  const FieldMap product = DataMaster::getInstance()->getPurchaseDetail(productId);
  char message[256];
  std::snprintf(message, sizeof message, "%s\n¥%s で購入しますか？", productName(productId, product).c_str(),
                Manager::getCommaFormat(fieldOf(product, "PRICE").asInt()).c_str());
  const popup::Frame frame = popup::open(scene, overlay::kStoreSheetTag);
  sheetOpen_ = true;
  engine::Node* sheet = ui::sprite(kSheet);
  const engine::Size size = scene->visibleSize;
  sheet->setPosition(size.width / 2, size.height / 2);
  ui::addPopupHeading(sheet, kSheetTitle);
  ui::addPopupBody(sheet, message, ui::kPopupBodyHeight);
  frame.content->addChild(sheet);
  popup::addButton(frame.content, kCancelButton, popup::rowPosition(size, 0, 2, size.height / 2 - kButtonRowDrop),
                   [scene] {
                     Manager::playSE(Manager::kSeNegative, false);
                     scene->removeChildByTag(overlay::kStoreSheetTag);
                     // Cleared before finish, because the report may open the next sheet, whose
                     // flag must stay set.
                     getInstance().sheetOpen_ = false;
                     getInstance().finish({Result::kCancelled, {}, {}});
                   });
  popup::addButton(frame.content, Manager::getPathServerImage(kBuyButton), popup::rowPosition(size, 1, 2, size.height / 2 - kButtonRowDrop),
                   [scene, productId] {
                     Manager::playSE(Manager::kSePositive, false);
                     scene->removeChildByTag(overlay::kStoreSheetTag);
                     // From here sheetIsGone is false, so busy_ holds off other purchases until
                     // the server has answered, even across a scene change.
                     getInstance().sheetOpen_ = false;
                     getInstance().buy(productId);
                   });
  popup::scaleIn(frame.content);
}

void LocalStore::buy(const std::string& productId) {
  // Kept before the server hears of it: an answer that never comes leaves a purchase to find.
  saveUnfinished({"", context_, {}});
  DataServer::getInstance()->postStorePurchase(productId, [this](const std::string& status, const FieldMap& answer,
                                                                 const FieldMapList&) {
    const std::string purchaseId = fieldOf(answer, "purchaseid").asString();
    if (status == "OK" && !purchaseId.empty()) return claimUnfinished({purchaseId, context_, {}});
    // A refusal was recorded nowhere; any other failure may have been.
    if (status != "OK" && status != "NG_NETWORK") AppData::setString(kUnfinishedKey, "");
    // An "OK" without an id counts as a network failure: the record stays, with no id, and resume
    // looks the purchase up.
    finish(failed(status == "OK" ? "NG_NETWORK" : status));
  });
}

// Works apart from the saved record, neither reading nor writing it, and its outcome carries no
// context.
void LocalStore::claim(const std::string& purchaseId, Report report) {
  busy_ = true;
  report_ = std::move(report);
  DataServer::getInstance()->postStoreClaim(purchaseId, [this](const std::string& status, const FieldMap& answer,
                                                               const FieldMapList&) {
    finish(status == "OK" ? Outcome{Result::kGranted, answer, {}} : failed(status));
  });
}

// The first empty field tells the stage: no id means look it up, an id without a product means
// claim it, both mean deliver. In the last case the report runs before resume returns.
bool LocalStore::resume(Report report) {
  if (busy_ && !sheetIsGone()) return false;
  const std::optional<Unfinished> unfinished = loadUnfinished();
  if (!unfinished) return false;
  busy_ = true;
  // Without this an abandoned sheet would keep sheetIsGone true, and a second purchase could start
  // while this one waits for the server.
  sheetOpen_ = false;
  report_ = std::move(report);
  if (unfinished->purchaseId.empty()) {
    findOnServer(*unfinished);
  } else if (unfinished->product.empty()) {
    claimUnfinished(*unfinished);
  } else {
    deliver(*unfinished);
  }
  return true;
}

void LocalStore::findOnServer(Unfinished unfinished) {
  DataServer::getInstance()->postStoreUnclaimed([this, unfinished](const std::string& status, const FieldMap&,
                                                                   const FieldMapList& purchases) mutable {
    // The record is kept, so a later resume asks again.
    if (status != "OK") return finish(failed(status));
    const std::string bought = fieldOf(unfinished.context, "PRODUCT_ID").asString();
    for (const FieldMap& purchase : purchases) {
      if (fieldOf(purchase, "productid").asString() != bought) continue;
      // The first row of the same product that has an id is taken; rows without one are passed
      // over.
      unfinished.purchaseId = fieldOf(purchase, "purchaseid").asString();
      if (unfinished.purchaseId.empty()) continue;
      return claimUnfinished(unfinished);
    }
    // The server never recorded it: nothing was paid.
    AppData::setString(kUnfinishedKey, "");
    // The report is dropped uncalled, although resume has already returned true.
    end();
  });
}

void LocalStore::claimUnfinished(Unfinished unfinished) {
  // Saved with its id before the claim is sent: if no answer comes, resume claims again without a
  // lookup.
  saveUnfinished(unfinished);
  const auto onAnswer = [this, unfinished](const std::string& status, const FieldMap& answer, const FieldMapList&) {
    onClaimAnswer(unfinished, status, answer);
  };
  DataServer::getInstance()->postStoreClaim(unfinished.purchaseId, onAnswer);
}

// "OK" with the bought product's id delivers. "OK" with another product's id clears the record and
// fails as "NG_PRODUCT". "OK" with no id keeps the record and fails as "NG_NETWORK". "NG_PURCHASE"
// clears it, and other failures keep it for resume.
void LocalStore::onClaimAnswer(Unfinished unfinished, const std::string& status, const FieldMap& answer) {
  // A claim made before still names the product: the first answer may never have arrived.
  const bool named = status == "OK" || status == "NG_CLAIMED";
  const std::string productId = fieldOf(answer, "productid").asString();
  if (named && productId == fieldOf(unfinished.context, "PRODUCT_ID").asString()) {
    unfinished.product = answer;
    // Saved before the report runs, so a repeated delivery needs no server call.
    saveUnfinished(unfinished);
    return deliver(unfinished);
  }
  if (status == "NG_PURCHASE" || (named && !productId.empty())) {
    engine::logWarning("store: purchase %s cannot be granted (%s)", unfinished.purchaseId.c_str(), status.c_str());
    AppData::setString(kUnfinishedKey, "");
    return finish(failed(named ? "NG_PRODUCT" : status));
  }
  finish(failed(named ? "NG_NETWORK" : status));
}

void LocalStore::deliver(const Unfinished& unfinished) {
  FieldMap product = unfinished.product;
  // Added to a copy of the row, to give the caller the id that finishPurchase expects.
  product["purchaseid"] = unfinished.purchaseId;
  finish({Result::kGranted, product, unfinished.context});
}

void LocalStore::finishPurchase(const std::string& purchaseId) {
  const std::optional<Unfinished> unfinished = loadUnfinished();
  // A call with another purchase's id leaves the current record alone.
  if (unfinished && unfinished->purchaseId == purchaseId) AppData::setString(kUnfinishedKey, "");
}

std::optional<LocalStore::Unfinished> LocalStore::loadUnfinished() {
  // With exceptions turned off, unreadable text parses to a discarded value, which is not an
  // object and so counts as no purchase.
  const nlohmann::json saved = nlohmann::json::parse(AppData::getString(kUnfinishedKey), nullptr, false);
  if (!saved.is_object() || !saved.contains("purchaseid") || !saved["purchaseid"].is_string()) return std::nullopt;
  return Unfinished{saved["purchaseid"].get<std::string>(), net::textMembers(saved.value("context", nlohmann::json())),
                    net::textMembers(saved.value("product", nlohmann::json()))};
}

void LocalStore::saveUnfinished(const Unfinished& unfinished) {
  const nlohmann::json saved = {{"purchaseid", unfinished.purchaseId},
                                 {"context", jsonOf(unfinished.context)},
                                 {"product", jsonOf(unfinished.product)}};
  AppData::setString(kUnfinishedKey, saved.dump());
}

void LocalStore::finish(const Outcome& outcome) {
  busy_ = false;
  // The report is moved out and busy_ cleared before the call, so the report can start another
  // purchase without its own report being overwritten. The explicit nullptr is needed because a
  // moved-from std::function has no specified content.
  Report report = std::move(report_);
  report_ = nullptr;
  if (report) report(outcome);
}

void LocalStore::end() {
  busy_ = false;
  report_ = nullptr;
}

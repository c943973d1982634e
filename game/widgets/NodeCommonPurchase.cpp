/*
 * Sells jewel packs and passes through LocalStore and books what was bought. The product and its
 * context wait in AppData settings, from which onPurchase hands them to the store. The answer
 * comes back to the static onStoreReport, so a grant does not depend on the node that started it.
 * For a bought product adoptContext rewrites those settings from the purchase's own context, and
 * onSuccess then writes the grant in one database session. The order there matters: commit, then
 * finishPurchase, then the result popup and the log.
 */
#include "widgets/NodeCommonPurchase.h"

#include <cmath>
#include <cstdio>

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr const char* kPopupImage = "image/shop/popup_selljuel.png";
constexpr const char* kCloseImage = "image/shop/btn_close.png";
constexpr const char* kBuyImage = "image/shop/btn_buy.png";
constexpr const char* kPackPattern = "image/shop/%s.png";
constexpr engine::Vec2 kCloseShift{528, 256};
constexpr float kListWidth = 1038;
constexpr float kListHeight = 470;
constexpr float kLineHeight = 137;
constexpr float kColumnStep = 504.95f;
// The centre of the left column; the right one lies kColumnStep further, at 769.95.
constexpr float kFirstColumnX = 265;
constexpr float kPackScale = 0.85f;
constexpr engine::Vec2 kBuyOnPack{484, 44};
constexpr float kListDrop = 298;
constexpr int kLiveSceneId = 20;
constexpr int kResultPopup = 25;
constexpr int kSaleLogSlot = 2;
constexpr int kOs = 2;

// The value is kept in PURCHASE_SCR_TYPE and travels with the purchase's context. 0 to 3 also
// index kFinishEvents in onSuccess, so these four must stay consecutive and in this order.
enum ScreenType { kPopupList = 0, kJewelList = 1, kCampaign = 2, kSale = 3, kLoginPass = 4 };

// Writes all four settings together, so that no campaign or screen of an earlier purchase stays
// beside a new product.
void setPending(const std::string& productId, int screenType, int campaignId, int subId) {
  AppData::setString("PURCHASE_PRODUCT_ID", productId);
  AppData::setInt("PURCHASE_SCR_TYPE", screenType);
  AppData::setInt("PURCHASE_CAMPAIN_ID", campaignId);
  AppData::setInt("PURCHASE_SUB_ID", subId);
}

// The product's values as the settings carry them to the completion.
void storeProductValues(int price, int num, int itemType, int itemId, int itemNum, const std::string& title,
                        const std::string& message) {
  AppData::setInt("PURCHASE_PRICE", price);
  AppData::setInt("PURCHASE_ITEM_NUM", num);
  AppData::setInt("PURCHASE_SP_ITEM_TYPE", itemType);
  AppData::setInt("PURCHASE_SP_ITEM_ID", itemId);
  AppData::setInt("PURCHASE_SP_ITEM_NUM", itemNum);
  AppData::setString("PURCHASE_SP_TITLE", title);
  AppData::setString("PURCHASE_SP_MESSAGE", message);
}

// Takes the column names because the two sources spell them differently: the master row uses "NUM"
// and "ITEM_TYPE", the server's record "num" and "itemtype".
void storeProductValues(const FieldMap& row, const char* num, const char* price, const char* type, const char* id,
                        const char* count, const char* title, const char* message) {
  storeProductValues(fieldOf(row, price).asInt(), fieldOf(row, num).asInt(), fieldOf(row, type).asInt(),
                     fieldOf(row, id).asInt(), fieldOf(row, count).asInt(), fieldOf(row, title).asString(),
                     fieldOf(row, message).asString());
}

// Shows the message on the scene now running. Without one the message is dropped, but a grant
// already stored stays as it is.
void showResult(const std::string& message, const std::string& selector) {
  Base* scene = Base::getRunningBase();
  if (!scene) return;
  scene->closeLoading();
  // A shop popup (the pass shop) holds the general-popup flag; the result must still show.
  scene->isPopupOpen = false;
  scene->showPopup({{"type", kResultPopup}, {"message", message}, {"positiveSelector", selector}, {"positiveBtnTitle", "OK"}});
}

// The pattern must take exactly one int. The result is cut at 127 bytes, and a Japanese character
// usually takes three of them in UTF-8.
std::string formatted(const char* pattern, int value) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Campaign and sub id come from the settings, so adoptContext must have run first; otherwise the
// row would carry those of whatever was chosen last.
void insertPurchaseRow(DataUser& user, const std::string& productId, const std::string& now) {
  user.userPurchase_insert({{"CAMPAIGN_ID", AppData::getInt("PURCHASE_CAMPAIN_ID")},
                            {"SUB_ID", AppData::getInt("PURCHASE_SUB_ID")},
                            {"PRODUCT_ID", productId},
                            {"SYSTEM_FIRST_TIME", now},
                            {"SYSTEM_ACCESS_TIME", now}});
}

void insertBonusPresent(DataUser& user, const std::string& productId, const std::string& now) {
  const int type = AppData::getInt("PURCHASE_SP_ITEM_TYPE");
  const int id = AppData::getInt("PURCHASE_SP_ITEM_ID");
  const int num = AppData::getInt("PURCHASE_SP_ITEM_NUM");
  // Only three zeros together mean that there is no bonus. Type 0 alone is a real type: type 0, id
  // 2, number 15 still makes a present.
  if (type == 0 && id == 0 && num == 0) return;
  user.userPresent_insert({{"EVENT", "PURCHASE_SP"},
                           {"EVENT_ID", productId},
                           {"TITLE", AppData::getString("PURCHASE_SP_TITLE")},
                           {"MESSAGE", AppData::getString("PURCHASE_SP_MESSAGE")},
                           {"ITEM_TYPE", type},
                           {"ITEM_ID", id},
                           {"ITEM_NUM", num},
                           {"STATUS", 0},
                           {"SYSTEM_FIRST_TIME", now},
                           {"SYSTEM_ACCESS_TIME", now}});
}

// Must follow the grant: the price is then the server's, and the jewel counts are read from the
// user after the purchase was added.
void sendPurchaseLog(const std::string& productId) {
  DataUser* user = DataUser::getInstance();
  const FieldMap record = {{"productid", productId},
                           {"price", AppData::getInt("PURCHASE_PRICE")},
                           {"appicationdate", Manager::getTimeString(usertime::now(), 0)},
                           {"os", kOs},
                           {"tz", AppData::getString("timeZone")},
                           {"jewel", user->userCandy},
                           {"freejewel", user->userFreeCandy}};
  if (Base* scene = Base::getRunningBase()) scene->sendPurchaseLog(record);
}

}  // namespace

NodeCommonPurchase* NodeCommonPurchase::createWithParent(Base* scene) {
  // The popup sells outside any campaign. onSelect later fills in the product id alone and relies
  // on the other three values set here.
  setPending("", kPopupList, 0, 0);
  NodeCommonPurchase* node = new NodeCommonPurchase();
  node->parentScene = scene;
  // Must be set before init, which reads it to decide whether to build the popup; that is why this
  // node is made by hand here.
  node->visible_ = true;
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

// The map only selects this overload. visible_ stays false, so init builds no picture and just
// looks for an unfinished purchase.
NodeCommonPurchase* NodeCommonPurchase::createWithParent(Base* scene, const FieldMap&) {
  return createForScene<NodeCommonPurchase>(scene);
}

bool NodeCommonPurchase::init() {
  if (!BaseNode::init()) return false;
  if (visible_) setUpUi();
  resumeUnfinished();
  return true;
}

void NodeCommonPurchase::resumeUnfinished() {
  LocalStore::getInstance().resume([](const LocalStore::Outcome& outcome) {
    // Only a granted purchase goes on to the normal report. A failure passed on as well would put
    // an error popup before a player who has not tapped anything.
    if (outcome.result == LocalStore::Result::kGranted) return onStoreReport(outcome);
    const std::string status = fieldOf(outcome.product, "status").asString();
    engine::logWarning("purchase: an unfinished purchase stays for later (%s)", status.c_str());
  });
}

void NodeCommonPurchase::setUpUi() {
  getSize();
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  rows_ = DataMaster::getInstance()->getPurchaseList();
  popup::addTouchBarrier(storylist::addLayer(*this), popup::kBarrierLogLine);
  engine::Node* popup = ui::sprite(Manager::getPathServerImage(kPopupImage));
  popup->setPosition(w / 2, h / 2);
  panelLayer->addChild(popup);
  engine::Node* close = ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(w / 2 + kCloseShift.x, h / 2 + kCloseShift.y);
  panelLayer->addChild(close, 3);
  // Two packs share a line and an odd one takes a line of its own: 7 packs give 3.5, rounded up to
  // 4 lines.
  const int lines = static_cast<int>(std::ceil(static_cast<float>(rows_.size()) / 2));
  // Never lower than the visible window, so that a short list still starts at its top. 4 lines
  // need 548 and scroll; 3 lines need 411 and get 470.
  const float height = std::max(kListHeight, lines * kLineHeight);
  engine::Node* list = engine::Node::create();
  list->setContentSize({kListWidth, height});
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int column = static_cast<int>(i % 2);
    const int line = static_cast<int>(i / 2);
    char path[160];
    std::snprintf(path, sizeof path, kPackPattern, fieldOf(rows_[i], "IMAGE").asString().c_str());
    engine::Node* pack = ui::sprite(Manager::getPathServerImage(path));
    pack->setPosition(kFirstColumnX + column * kColumnStep, height - line * kLineHeight - kLineHeight / 2);
    pack->setScale(kPackScale);
    list->addChild(pack, 1);
    const int index = static_cast<int>(i);
    engine::Node* buy = ui::imageButton(Manager::getPathServerImage(kBuyImage), [this, index](engine::Ref*) { onSelect(index); });
    // Measured in the pack's own coordinates, so the button is scaled with it to 0.85.
    buy->setPosition(kBuyOnPack);
    pack->addChild(buy, 3);
  }
  const engine::Vec2 at{(w - kListWidth) / 2, h / 2 - kListDrop};
  storylist::addList(*this, list, {kListWidth, kListHeight}, at);
  storylist::addTapShields(*this, at, kListHeight);
  slideRightNodes.clear();
  popup::scaleIn(panelLayer);
}

// In the live scene the parent scene is asked to play the sound, and without a parent there is
// none; elsewhere Manager plays it directly.
void NodeCommonPurchase::playSound(bool positive) {
  if (DataUser::getInstance()->currentSceneId == kLiveSceneId) {
    if (parentScene) parentScene->eventFromView(positive ? "onPlayPositiveSound" : "onPlayNegativeSound", nullptr);
    return;
  }
  Manager::playSE(positive ? Manager::kSePositive : Manager::kSeNegative, false);
}

void NodeCommonPurchase::onSelect(int index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return;
  playSound(true);
  AppData::setString("PURCHASE_PRODUCT_ID", fieldOf(rows_[static_cast<size_t>(index)], "PRODUCT_ID").asString());
  onPurchase();
}

bool NodeCommonPurchase::onPurchase() {
  LocalStore& store = LocalStore::getInstance();
  // Checked before any setting is written, so that a second tap cannot overwrite the price and
  // bonus of the running purchase.
  if (store.isBusy()) return false;
  const std::string productId = AppData::getString("PURCHASE_PRODUCT_ID");
  // These master values are provisional; onSuccess replaces them with the server's before anything
  // is granted.
  storeProductValues(DataMaster::getInstance()->getPurchaseDetail(productId), "NUM", "PRICE", "ITEM_TYPE", "ITEM_ID",
                     "ITEM_NUM", "TITLE", "MESSAGE");
  // The context goes with the purchase because the settings may name another screen or campaign by
  // the time the store reports.
  const FieldMap context = {{"SCR_TYPE", AppData::getInt("PURCHASE_SCR_TYPE")},
                            {"CAMPAIGN_ID", AppData::getInt("PURCHASE_CAMPAIN_ID")},
                            {"SUB_ID", AppData::getInt("PURCHASE_SUB_ID")}};
  store.purchase(productId, context, &NodeCommonPurchase::onStoreReport);
  return true;
}

void NodeCommonPurchase::onStoreReport(const LocalStore::Outcome& outcome) {
  // Told for every result and before the result popup, whether or not anything was bought.
  if (Base* scene = Base::getRunningBase()) scene->onPurchaseEnded();
  switch (outcome.result) {
    case LocalStore::Result::kCancelled:
      return showResult("購入をキャンセルしました。", "");
    case LocalStore::Result::kFailed:
      return showResult("購入に失敗しました。\n(" + fieldOf(outcome.product, "status").asString() + ")", "");
    case LocalStore::Result::kGranted:
      adoptContext(outcome.context);
      return onSuccess(outcome.product);
  }
}

// The purchase's screen, campaign and product as it was bought; a purchase only the server
// knew of is a jewel pack, or the login pass its product names.
void NodeCommonPurchase::adoptContext(const FieldMap& context) {
  const std::string productId = fieldOf(context, "PRODUCT_ID").asString();
  int screen = fieldOf(context, "SCR_TYPE").asInt();
  // Presence is tested, not the value: a missing field and kPopupList would both read as 0.
  if (context.find("SCR_TYPE") == context.end()) {
    screen = DataMaster::getInstance()->getLoginPurchaseDetailByProductID(productId).empty() ? kJewelList : kLoginPass;
  }
  // From here on the settings describe the bought product; onSuccess and insertPurchaseRow read
  // them back.
  setPending(productId, screen, fieldOf(context, "CAMPAIGN_ID").asInt(), fieldOf(context, "SUB_ID").asInt());
}

// Grants one paid purchase. Each branch only prepares its rows, message and finish event; whether
// they count is decided by the commit further down.
void NodeCommonPurchase::onSuccess(const FieldMap& product) {
  DataUser& user = *DataUser::getInstance();
  const std::string purchaseId = fieldOf(product, "purchaseid").asString();
  // Stored before the app stopped short of finishing it: delivered again, granted once.
  if (user.isStorePurchaseGranted(purchaseId)) return LocalStore::getInstance().finishPurchase(purchaseId);
  // Only the server's record of the product counts, not what the game held for it.
  storeProductValues(product, "num", "price", "itemtype", "itemid", "itemnum", "title", "message");
  const std::string productId = AppData::getString("PURCHASE_PRODUCT_ID");
  const int price = AppData::getInt("PURCHASE_PRICE");
  const int jewels = AppData::getInt("PURCHASE_ITEM_NUM");
  const int screen = AppData::getInt("PURCHASE_SCR_TYPE");
  const std::string now = usertime::nowText();
  std::string message;
  std::string selector;
  bool stored = false;
  {
    userdb::Session grant(user.getDatabasePath());
    // The mark belongs to the same session as the jewels and the rows. Stored on its own, it would
    // make the next delivery look already granted, and the player would get nothing.
    user.setStorePurchaseGranted(purchaseId);
    insertBonusPresent(user, productId, now);
    // The range also guards the index into kFinishEvents. The popup's own entry is empty, so a
    // purchase from there names no finish event.
    if (screen >= kPopupList && screen <= kSale) {
      insertPurchaseRow(user, productId, now);
      static const char* const kFinishEvents[] = {"", "onShopPurchaseFinish", "onCampaignPurchaseFinish",
                                                  "onSpCampaignPurchaseFinish"};
      message = formatted("コアジュエル%d個の\n購入が完了しました", jewels);
      selector = kFinishEvents[screen];
      user.userCandy += jewels;
      user.updateUserStatus();
      // The sale alone also updates its log slot, within the same session, so the change is stored
      // together with the jewels.
      if (screen == kSale) {
        FieldMap sale = user.userLogData_get(kSaleLogSlot);
        sale["VALUE_3"] = "2";
        user.userLogData_update(sale);
      }
    } else if (screen == kLoginPass) {
      insertPurchaseRow(user, productId, now);
      message = "Passの\n購入が完了しました";
      selector = "onLoginPurchaseFinish";
      user.doLoginPurchase(productId);
    } else {
      // Paid for all the same: its bonus present and its log still go, nothing else is granted.
      message = formatted("購入に失敗しました。\n(コード:200[%d])", screen);
    }
    // A single failed statement is enough to skip the commit, so a grant is never stored in part.
    stored = grant.failedStatements() == 0 && grant.commit();
    if (!stored) {
      // The store keeps the purchase unfinished and delivers it again.
      engine::logWarning("purchase: the grant could not be stored");
      message = "購入を記録できませんでした。\n次にショップを開いたときに\nもう一度お届けします。";
      // Without the selector the popup does not name a finish event for a purchase that was not
      // stored.
      selector.clear();
    }
  }
  user.setUserStatus();
  if (stored) {
    // Only after the commit. If the app stops between the two, the store delivers again, the mark
    // is found and the purchase is just finished; the other way round, a paid purchase could be
    // lost.
    LocalStore::getInstance().finishPurchase(purchaseId);
    NativeLauncher::nativeLaunch("onPaymentPartytrack", productId.c_str(), "JPY", "", price, 1, 0);
    NativeLauncher::nativeLaunch("onPayment", productId.c_str(), "JPY", "", price, 1, 0);
  }
  if (stored && screen == kLoginPass) {
    if (Base* scene = Base::getRunningBase()) scene->onEndLoginPurchase();
  }
  showResult(message, selector);
  if (stored) sendPurchaseLog(productId);
}

void NodeCommonPurchase::onBack(engine::Ref* sender) {
  // The flag is set by the first tap and not cleared here, so a second tap on the close button
  // cannot close twice.
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  isAnimating = true;
  playSound(false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  eventFromView("backToTop", sender);
}

void NodeCommonPurchase::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop") return;
  Base* scene = Base::getRunningBase();
  if (!scene) return;
  // The popup goes with this panel; the tap's call still runs on it.
  retain();
  autorelease();
  // The popup is closed first and the scene told afterwards, so its handler runs with the popup
  // already gone. Both calls go to the running scene, not to parentScene.
  scene->closePurchasePopup();
  scene->eventFromView("onClosePurchasePopup", nullptr);
}

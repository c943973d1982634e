/*
 * Lists the premium offers, sells them and tells the running scene what happened when the shop
 * closes. The offers are loaded once on the first onEnter, and each cell's buttons carry the index
 * of their row. A tap on buy opens a dialog with an optional quantity, whose confirmation runs
 * purchase; that writes goods, payment and purchase record in one database session and then
 * redraws the cells. Status and price are looked up again at each of these steps, because a
 * purchase can change both.
 */
#include "widgets/NodeCommonPremiumShop.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeLimitBreakRoulette.h"
#include "widgets/NodePremiumShopMusicInfo.h"
#include "widgets/ShopDialog.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr float kCellWidth = 787;
constexpr float kLineHeight = 137;
constexpr float kListWidth = 827;
// Exactly three lines of 137, so three offers fill the window and a fourth makes it scroll.
constexpr float kListHeight = 411;
constexpr float kListShiftX = 40;
constexpr float kListDrop = 284;
constexpr engine::Vec2 kCloseShift{438, 196};
constexpr int kMusicInfoTag = 1234567;
constexpr int kTopZ = 999999999;
constexpr int64_t kHour = 3600;
// These are the values of an offer's "TYPE". purchase accepts the range from the first to the last
// name, so a new type needs a value next to these and a matching change of that check.
enum OfferType { kDailyEffect = 1, kSongOpen = 2, kItems = 3, kRoulette = 4 };
constexpr const char* kInk = "363636";
constexpr const char* kRed = "eb0000";
constexpr const char* kFrame = "image/shop/frame_premiumshop.png";
constexpr const char* kCloseImage = "image/shop/btn_close.png";
constexpr const char* kBuyImage = "image/shop/btn_premium_buy.png";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The daily-event kinds a running event of the same kind would have its effect replaced by.
constexpr int kOverwrittenDailyTypes[] = {3, 5};
// Both heights are measured down from the dialog's top edge. The lower place is used when the
// once-per-day line already takes the room above.
constexpr float kOverwriteY = 330;
constexpr float kOverwriteBelowOnceY = 400;
constexpr float kOverwriteHeight = 72;
constexpr float kOverwriteLineHeight = 22;

bool overwritesRunningEffect(int dailyType) {
  return std::find(std::begin(kOverwrittenDailyTypes), std::end(kOverwrittenDailyTypes), dailyType) !=
         std::end(kOverwrittenDailyTypes);
}

// The master text marks its line breaks with a dollar sign, so "A$B" is shown on two lines.
std::string described(const FieldMap& row) { return Manager::strReplace(fieldOf(row, "DESC").asString(), "$", "\n"); }

// Adds the label at z 2, above the pictures that use the default z 1 of the helper below.
engine::Label* addText(engine::Node* parent, int size, const char* color, const engine::Vec2& at, const engine::Size& box,
                       const std::string& words, engine::TextHAlignment align = engine::TextHAlignment::LEFT) {
  engine::Label* label = itemframe::rowLabel(size, box, align, color, at, words);
  parent->addChild(label, 2);
  return label;
}

engine::Node* picture(engine::Node* parent, const std::string& path, const engine::Vec2& at, int z = 1) {
  engine::Node* sprite = ui::sprite(Manager::getPathServerImage(path));
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

std::string bannerOf(const FieldMap& row) { return "image/shop/shop_premium_" + std::to_string(intOf(row, "ID")) + ".png"; }
// A purchase that took nothing, and why. The shop holds the general-popup flag; the message
// must still show over it.
void tell(Base* scene, const char* message) {
  if (!scene) return;
  scene->isPopupOpen = false;
  scene->showPopup({{"type", 0}, {"title", "プレミアムショップ"}, {"message", message}, {"positiveSelector", ""}});
}

}  // namespace

NodeCommonPremiumShop* NodeCommonPremiumShop::createWithParent(Base* scene) {
  return createForScene<NodeCommonPremiumShop>(scene);
}

// The one place that chooses between first-time and regular price. Cell, dialog and purchase all
// ask it, so the price shown and the price taken follow the same rule.
NodeCommonPremiumShop::Price NodeCommonPremiumShop::priceOf(const FieldMap& row, const FieldMap& status) {
  if (fieldOf(status, "IS_FIRST_TIME").asBool()) {
    return {intOf(row, "FIRST_NEED_ITEM_TYPE"), intOf(row, "FIRST_NEED_ITEM_ID"), intOf(row, "FIRST_NEED_ITEM_NUM")};
  }
  return {intOf(row, "NEED_ITEM_TYPE"), intOf(row, "NEED_ITEM_ID"), intOf(row, "NEED_ITEM_NUM")};
}

void NodeCommonPremiumShop::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  // The buttons keep indexes into this list, so replacing or reordering it later without
  // refreshCells would make them point at other offers.
  rows = DataMaster::getInstance()->getPremiumShopDataForShop();
  setUpUi();
}

void NodeCommonPremiumShop::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  popup::addTouchBarrier(storylist::addLayer(*this), popup::kBarrierLogLine);
  picture(panelLayer, kFrame, {w / 2, h / 2}, 0);
  engine::Node* close = ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(w / 2 + kCloseShift.x, h / 2 + kCloseShift.y);
  panelLayer->addChild(close, 3);
  // Never lower than the window, so a short list still starts at its top. Two offers need 274 but
  // get 411; five get 685. Must be set before refreshCells, which places the cells from this
  // height downwards.
  listHeight_ = std::max(kListHeight, static_cast<float>(rows.size()) * kLineHeight);
  list_ = engine::Node::create();
  list_->setContentSize({kListWidth, listHeight_});
  refreshCells();
  const engine::Vec2 at{kListShiftX + (w - kListWidth) / 2, h / 2 - kListDrop};
  storylist::addList(*this, list_, {kListWidth, kListHeight}, at);
  storylist::addTapShields(*this, at, kListHeight);
  slideRightNodes.clear();
  popup::scaleIn(panelLayer);
}

void NodeCommonPremiumShop::refreshCells() {
  if (!list_) return;
  // Cells are not updated in place but rebuilt, as a purchase can change prices, remaining counts
  // and what the player can still pay for in several of them at once.
  list_->removeAllChildren();
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Node* cell = getCell(static_cast<int>(i), rows[i]);
    // Places each cell by its middle. In a list 685 high the first cell is at 616.5 and the second
    // at 479.5, one line of 137 below.
    cell->setPosition(kCellWidth / 2, listHeight_ - static_cast<float>(i) * kLineHeight - kLineHeight / 2);
    list_->addChild(cell, 1);
  }
}

engine::Node* NodeCommonPremiumShop::getCell(int index, const FieldMap& row) {
  const FieldMap status = DataMaster::getInstance()->getPremiumShopStatus(intOf(row, "ID"));
  const Price price = priceOf(row, status);
  const bool first = fieldOf(status, "IS_FIRST_TIME").asBool();
  const int limitType = intOf(status, "PURCHASE_LIMIT_TYPE");
  // The limit decides before the first-time price: an offer with limit type 2 keeps its own
  // background even while it is discounted, and the discount shows only in the badge and the
  // crossed-out price.
  const char* background = limitType == 2 ? "image/shop/cell_premium_3.png"
                           : first        ? "image/shop/cell_premium_2.png"
                                          : "image/shop/cell_premium_1.png";
  engine::Node* cell = ui::sprite(Manager::getPathServerImage(background));
  const engine::Size size = cell->getContentSize();
  engine::Node* banner = picture(cell, bannerOf(row), {70, size.height / 2});
  if (first) picture(banner, "image/shop/img_discount.png", {20, banner->getContentSize().height - 10}, 2);
  addText(cell, 28, kInk, {140, size.height - 44}, {450, 34}, fieldOf(row, "TITLE").asString());
  addText(cell, 20, kInk, {140, 12}, {450, 65}, described(row));
  // A discounted offer moves its price 40 to the left to make room for the regular price, drawn in
  // grey with a bar across it.
  const float priceX = first ? 560 : 600;
  engine::Node* priceItem = ui::sprite(Manager::getPathServerItem(price.type, price.id, 2));
  priceItem->setScale(0.5f);
  priceItem->setPosition(priceX, size.height / 2 + 20);
  cell->addChild(priceItem, 2);
  addText(cell, 28, kInk, {priceX + 20, size.height / 2 + 4}, {100, 34}, Manager::getCommaFormat(price.number));
  if (first) {
    addText(cell, 18, "909090", {priceX + 110, size.height / 2 + 8}, {60, 24}, Manager::getCommaFormat(intOf(row, "NEED_ITEM_NUM")));
    picture(cell, "image/shop/bar_discount.png", {priceX + 140, size.height / 2 + 20}, 3);
  }
  // Large enough for both texts: the longer one takes at most 27 bytes in UTF-8 with an
  // 11-character number, plus the closing zero.
  char limit[64];
  if (limitType == 1) {
    std::snprintf(limit, sizeof limit, "※1日%d回限定", intOf(row, "DAILY_PURCHASE_COUNT"));
    addText(cell, 18, kRed, {600, 8}, {180, 24}, limit);
  } else if (limitType == 2) {
    std::snprintf(limit, sizeof limit, "%d回", intOf(status, "CAN_PURCHASE_COUNT"));
    addText(cell, 18, kInk, {600, 8}, {180, 24}, limit);
  }
  // A start year of 0 means the offer has no period, so no time tag is drawn. The time left is
  // worked out when the cell is built and does not count down on its own.
  if (intOf(row, "START_YEAR") != 0) {
    engine::Node* tag = picture(cell, "image/shop/frame_hour.png", {size.width - 90, size.height - 14}, 3);
    const int64_t left = masterrows::instantOf(row, "END") - usertime::now();
    addText(tag, 18, "ffffff", {0, 8}, {tag->getContentSize().width, 24},
            "あと" + Manager::getShortTimeFormat2(static_cast<double>(left)), engine::TextHAlignment::CENTER);
  }
  const engine::Vec2 buyAt{size.width - 90, size.height / 2 - 22};
  const bool canBuy = fieldOf(status, "CAN_PURCHASE").asBool();
  const bool canPay = DataUser::getInstance()->canConsumeItemByType(price.type, price.id, price.number);
  // While the status says the offer is in time, a picture takes the place of the buy button, so
  // this cell offers nothing to buy.
  if (fieldOf(status, "IS_IN_TIME").asBool()) {
    picture(cell, "image/shop/img_start.png", buyAt, 3);
  } else {
    engine::Node* buy = ui::imageButton(Manager::getPathServerImage(kBuyImage), [this, index](engine::Ref*) { onSelect(index); }, index);
    buy->setPosition(buyAt);
    cell->addChild(buy, 3);
    // Two different reasons lock the button, and the cover tells them apart: number 99 when the
    // offer is open but the player can't pay for one unit, number 0 when the offer itself can't be
    // bought. The cover's z of 4 puts it above the button and the price.
    if (!canBuy || !canPay) {
      ui::setButtonEnabled(buy, false);
      engine::Node* cover = picture(cell, canBuy ? "image/shop/cell_premium_99.png" : "image/shop/cell_premium_0.png",
                                    {size.width / 2, size.height / 2}, 4);
      cover->setOpacity(160);
    }
  }
  if (intOf(row, "TYPE") == kSongOpen) {
    engine::Node* info = ui::imageButton(Manager::getPathServerImage("image/shop/btn_info.png"),
                                         [this, index](engine::Ref*) { onShowMusicInfo(index); }, index);
    info->setPosition(size.width - 215, size.height / 2 - 22);
    cell->addChild(info, 3);
  }
  return cell;
}

void NodeCommonPremiumShop::onSelect(int index) {
  // One dialog at a time; the index is checked because it comes from a button and is used to read
  // the list.
  if (dialog_.isOpen() || index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  Manager::playSE(Manager::kSePositive, false);
  const FieldMap row = rows[static_cast<size_t>(index)];
  const FieldMap status = DataMaster::getInstance()->getPremiumShopStatus(intOf(row, "ID"));
  const Price price = priceOf(row, status);
  // The quantity belongs to the shop and not to the dialog, so it has to go back to 1 here, or the
  // count of the previous dialog would carry over.
  quantity = 1;
  const bool multiple = intOf(row, "MULTIPLE") != 0;
  engine::Node* dialog = dialog_.open(multiple ? "image/shop/popup_premium1.png" : "image/shop/popup_premium2.png");
  const engine::Size size = dialog->getContentSize();
  picture(dialog, bannerOf(row), {110, size.height - 130});
  addText(dialog, 28, kInk, {200, size.height - 110}, {440, 34}, fieldOf(row, "TITLE").asString());
  engine::Node* item = ui::sprite(Manager::getPathServerItem(price.type, price.id, 2));
  item->setScale(0.5f);
  item->setPosition(220, size.height - 150);
  dialog->addChild(item, 2);
  addText(dialog, 28, kInk, {250, size.height - 170}, {200, 34}, Manager::getCommaFormat(price.number));
  addOfferTexts(dialog, row);
  if (multiple) addQuantitySelector(dialog, row, status, price);
  // The row is captured as a copy, while quantity is read through the shop at the moment of the
  // tap, so the purchase uses the count last chosen with plus and minus. Offers without a selector
  // buy 1.
  dialog_.addButtons(kBuyImage, "se_shop_buy", [this, row] { purchase(row, quantity); });
}

// What the offer does, and in red what it limits, replaces or leaves to chance.
void NodeCommonPremiumShop::addOfferTexts(engine::Node* dialog, const FieldMap& row) {
  const engine::Size size = dialog->getContentSize();
  const int type = intOf(row, "TYPE");
  // Item offers are left out: their dialog shows title, picture and price but not the description.
  if (type == kDailyEffect || type == kSongOpen || type == kRoulette) {
    addText(dialog, 20, kInk, {60, size.height - 270}, {410, 88}, described(row));
  }
  const bool oncePerDay = type == kDailyEffect && intOf(row, "DAILY_PURCHASE_COUNT") == 1;
  if (oncePerDay) addText(dialog, 20, kRed, {60, size.height - 300}, {410, 24}, "※1日1回限定開放可能です。");
  if (type == kDailyEffect && overwritesRunningEffect(intOf(row, "DAILY_TYPE"))) {
    const float y = size.height - (oncePerDay ? kOverwriteBelowOnceY : kOverwriteY);
    const auto addLines = [&](float x, float width, const char* words) {
      engine::Label* label = addText(dialog, 20, kRed, {x, y}, {width, kOverwriteHeight}, words);
      label->setLineHeight(kOverwriteLineHeight);
      label->setVerticalAlignment(engine::TextVAlignment::TOP);
    };
    // The mark is a label of its own, 20 left of the text, so that the second and third lines
    // align with the first word and not with the mark.
    addLines(60, 20, "※");
    addLines(80, 390, "強化プログラムタイム、DEDezadUvaz\nが現在開放されている場合は、\n効果が上書きされます。");
  }
  if (type == kRoulette) {
    addText(dialog, 20, kRed, {60, size.height - 330}, {410, 48}, "※アイテムはルーレットで\nランダムに決定します。");
    addText(dialog, 20, kRed, {60, size.height - 380}, {410, 48}, "※\nアイテム決定後変更は出来ません。");
  }
}

void NodeCommonPremiumShop::addQuantitySelector(engine::Node* dialog, const FieldMap& row, const FieldMap& status,
                                                const Price& price) {
  // Unlimited needs both the daily and the monthly count at 0. INT_MAX then serves as the maximum,
  // so the plus button needs no separate case; otherwise the limit is what the status still
  // allows.
  const bool unlimited = intOf(row, "DAILY_PURCHASE_COUNT") == 0 && intOf(row, "MONTHLY_PURCHASE_COUNT") == 0;
  const int maximum = unlimited ? INT_MAX : intOf(status, "CAN_PURCHASE_COUNT");
  const int held = DataUser::getInstance()->getCurrentItemCountByType(price.type, price.id);
  addText(dialog, 18, kInk, {480, 150}, {160, 24}, unlimited ? "制限なし∞" : std::to_string(maximum) + "回");
  engine::Label* count = addText(dialog, 44, "ff0072", {480, 90}, {160, 52}, "1", engine::TextHAlignment::CENTER);
  // The greyed pictures stay in place under the real buttons, so hiding a button reveals its
  // disabled look.
  picture(dialog, "image/event/btn_exchange_minus_no.png", {450, 116}, 1);
  picture(dialog, "image/event/btn_exchange_plus_no.png", {670, 116}, 1);
  struct Selector {
    engine::Label* count;
    engine::Node* minus = nullptr;
    engine::Node* plus = nullptr;
  };
  // Each button's handler has to change the other button, which doesn't exist yet when the first
  // handler is made. Both handlers therefore share this object and read the pointers when tapped.
  // It holds plain pointers and owns neither button.
  auto selector = std::make_shared<Selector>(Selector{count});
  const auto show = [](engine::Node* button, bool on) {
    button->setVisible(on);
    ui::setButtonEnabled(button, on);
  };
  selector->plus = ui::imageButton(Manager::getPathServerImage("image/event/btn_exchange_plus.png"),
                                   [this, selector, show, maximum, held, price](engine::Ref*) {
                                     if (quantity >= maximum) return;
                                     // The next unit must be affordable as well: with 250 held and
                                     // a price of 100 the count stops at 2, since 3 would need
                                     // 300. The product is formed in 64 bits because a large count
                                     // times the price could overflow an int.
                                     if (static_cast<int64_t>(held) < static_cast<int64_t>(price.number) * (quantity + 1)) {
                                       Manager::playSE(Manager::kSeNegative, false);
                                       return;
                                     }
                                     Manager::playSE(Manager::kSePositive, false);
                                     quantity = std::min(quantity + 1, maximum);
                                     selector->count->setString(Manager::getCommaFormat(quantity));
                                     show(selector->minus, true);
                                     if (quantity >= maximum) show(selector->plus, false);
                                   });
  selector->minus = ui::imageButton(Manager::getPathServerImage("image/event/btn_exchange_minus.png"),
                                    [this, selector, show](engine::Ref*) {
                                      // The count never falls below 1, and the button hides itself
                                      // on reaching it. Lowering the count also brings back the
                                      // plus button, which may have been hidden at the maximum.
                                      if (quantity < 2) return;
                                      Manager::playSE(Manager::kSeNegative, false);
                                      quantity = std::max(quantity - 1, 1);
                                      selector->count->setString(Manager::getCommaFormat(quantity));
                                      show(selector->plus, true);
                                      if (quantity == 1) show(selector->minus, false);
                                    });
  selector->minus->setPosition(450, 116);
  selector->plus->setPosition(670, 116);
  dialog->addChild(selector->minus, 2);
  dialog->addChild(selector->plus, 2);
  show(selector->minus, false);
}

bool NodeCommonPremiumShop::purchase(const FieldMap& row, int units) {
  isPurchased_ = false;
  DataUser* user = DataUser::getInstance();
  const FieldMap status = DataMaster::getInstance()->getPremiumShopStatus(intOf(row, "ID"));
  const Price price = priceOf(row, status);
  const int type = intOf(row, "TYPE");
  FieldMap roulette;
  if (type < kDailyEffect || type > kRoulette) {
    engine::log("undefined type, can't purchase ITEM ID[%d] TYPE[%d]", intOf(row, "ID"), type);
    return false;
  }
  if (type == kRoulette) {
    // The prize is drawn before anything is written, so an empty result can still stop the
    // purchase without a payment to undo.
    roulette = user->getLimitBreakRoulette();
    // An empty roulette would take the price for nothing: nothing is bought.
    if (roulette.empty() || intOf(roulette, "ID") == -1) {
      engine::logWarning("premium shop %d: the roulette has nothing to give; nothing was bought", intOf(row, "ID"));
      tell(parentScene, "現在ご購入いただけません。");
      return false;
    }
  }
  const int64_t now = usertime::now();
  const std::string nowText = std::to_string(now);
  bool stored = false;
  {
    // The block limits the session's life to the writes below. Goods, payment and record belong
    // together in it, so that one isn't stored without the others.
    userdb::Session writes(user->getDatabasePath());
    // Three units of an offer with ITEM_NUM 10 add 30 pieces. Daily effects and opened songs add
    // no item; for them the purchase record with its EXPIRE_AT is what gets written.
    if (type == kItems) user->addItemByType(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"), units * intOf(row, "ITEM_NUM"));
    if (type == kRoulette) user->addItemByType(1, intOf(roulette, "ID"), 1);
    // The payment goes through the same call as the goods, with a negative amount: 3 units at 100
    // add -300.
    user->addItemByType(price.type, price.id, -units * price.number);
    FieldMap record = user->userPremiumShopData_get(intOf(row, "ID"));
    // TIME_LIMIT is in hours and the clock in seconds: 24 gives an expiry 86400 seconds from now.
    // It starts from the present purchase, so buying again replaces the old expiry and doesn't
    // extend it.
    const std::string expire = std::to_string(now + static_cast<int64_t>(intOf(row, "TIME_LIMIT")) * kHour);
    if (!record.empty()) {
      record["TYPE"] = type;
      // The counters grow by the number of units, not by one per purchase. SYSTEM_FIRST_TIME isn't
      // touched here and keeps the time set by the insert below.
      for (const char* key : {"DAILY_PURCHASE_COUNT", "MONTHLY_PURCHASE_COUNT", "TOTAL_PURCHASE_COUNT"}) {
        record[key] = intOf(record, key) + units;
      }
      record["LAST_PURCHASE_TIME"] = nowText;
      record["EXPIRE_AT"] = expire;
      record["SYSTEM_ACCESS_TIME"] = nowText;
      user->userPremiumShopData_update(record);
    } else {
      user->userPremiumShopData_insert({{"ID", intOf(row, "ID")}, {"TYPE", type}, {"DAILY_PURCHASE_COUNT", units},
                                        {"MONTHLY_PURCHASE_COUNT", units}, {"TOTAL_PURCHASE_COUNT", units},
                                        {"LAST_PURCHASE_TIME", nowText}, {"EXPIRE_AT", expire},
                                        {"SYSTEM_FIRST_TIME", nowText}, {"SYSTEM_ACCESS_TIME", nowText}});
    }
    // The commit is tried only if no statement failed, so a single failed write turns the whole
    // purchase down.
    stored = writes.failedStatements() == 0 && writes.commit();
  }
  // Runs after the session has ended, and for a failed purchase too.
  user->setUserStatus();
  if (!stored) {
    engine::logWarning("premium shop: the purchase could not be stored; nothing of it was kept");
    tell(parentScene, "購入を記録できませんでした。");
    return false;
  }
  // Read by eventFromView, which sends the scene an additional event for these two types.
  if (type == kDailyEffect || type == kSongOpen) isPurchased_ = true;
  if (type == kRoulette) showLimitBreakRoulettePop(roulette);
  refreshCells();
  return true;
}

// Only shows the result: the prize was already stored by purchase, so the outcome doesn't depend
// on this popup being created or watched to its end.
void NodeCommonPremiumShop::showLimitBreakRoulettePop(const FieldMap& result) {
  Manager::playSE(Manager::kSeNegative, false);
  if (NodeLimitBreakRoulette* roulette = NodeLimitBreakRoulette::createWithParent(parentScene, this, result)) {
    addChild(roulette, kTopZ);
  }
}

void NodeCommonPremiumShop::onShowMusicInfo(int index) {
  // The tag finds an info panel that is still open, so repeated taps don't stack several of them.
  if (dialog_.isOpen() || getChildByTag(kMusicInfoTag) || index < 0 || static_cast<size_t>(index) >= rows.size()) return;
  Manager::playSE(Manager::kSePositive, false);
  const int songId = intOf(rows[static_cast<size_t>(index)], "OPEN_MUSIC_ID");
  if (NodePremiumShopMusicInfo* info = NodePremiumShopMusicInfo::createWithParent(parentScene, songId)) {
    addChild(info, kTopZ, kMusicInfoTag);
  }
}

void NodeCommonPremiumShop::onBack(engine::Ref* sender) {
  if (ShopDialog::beginClosing(*this, sender)) eventFromView("backToTop", sender);
}

void NodeCommonPremiumShop::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop") return;
  Base* scene = Base::getRunningBase();
  if (!scene) return;
  // Copied before the shop is closed, so the choice of events afterwards doesn't read the closing
  // node.
  const bool purchased = isPurchased_;
  // Closing can drop the scene's last reference to this node while its own method is still
  // running. The additional reference keeps it alive, and autorelease gives it back later.
  retain();
  autorelease();
  scene->closePremiumShopPopup();
  // The shop is already closed when the scene hears of it, and the news of a purchase comes last.
  scene->eventFromView("onClosePremiumShopPopup", nullptr);
  if (purchased) scene->eventFromView("onPremiumShopPurchased", nullptr);
}

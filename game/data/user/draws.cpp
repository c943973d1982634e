// The ordinary draw: its price check, the draw of each card by the gacha's kind and draw
// kind, the payment, the history row and what scratch and stamp gachas add; the once-a-day
// draw and how many friend-point draws the points pay for.
#include <cstdio>

#include "core/AppData.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/DrawTransaction.h"
#include "data/user/UserTime.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr const char* kDailyDrawKey = "DAILY_PURCHASED_JEWEL_GACHA_TIME";
// Gacha types, draw kinds, payments and rarities are separate number sets, so equal values are
// unrelated: 3 is the scratch gacha, the SR rarity and the paid jewels, and 103 is both a draw
// kind and a payment.
constexpr int kStepUpGacha = 2;
constexpr int kFriendGacha = 1;
constexpr int kScratchGacha = 3;
constexpr int kStampGacha = 4;
constexpr int kElevenDraw = 11;
constexpr int kElevenCards = 11;
constexpr int kSrTicket = 101;
constexpr int kUrTicket = 102;
constexpr int kSrPlusTicket = 103;
constexpr int kDailyDraw = 201;
constexpr int kStampEleven = 303;
constexpr int kStampFull = 304;
constexpr int kDailyPrice = 6;
constexpr int kDailyPayment = 103;
// Ticket payments are this base plus 1 for SR, 2 for UR and 3 for SR plus, giving 41 to 43.
constexpr int kTicketPaymentBase = 40;
constexpr uint32_t kSrPlusSrShare = 70;
constexpr int kSrRarity = 3;
constexpr int kUrRarity = 4;
constexpr int kFullCardUrBoost = 2;
constexpr int kItemRow = 1;
constexpr int kJewels = 2;
constexpr int kPaidJewels = 3;
constexpr int kFriendPoints = 6;
constexpr int kLastElevenLogRow = 2;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// How each card of one draw is chosen.
enum class Pick { kNormal, kRarity, kDaily, kPerCard, kFullCard };

// planOf fills this with brace lists that go by position, so swapping two int members would still
// compile and mix up their values. The price is for the whole draw, not per card.
struct DrawPlan {
  int count = 1;
  int price = 0;
  int payment = 0;
  Pick pick = Pick::kNormal;
  int rarity = 0;
  bool srGuarantee = false;
};

// Turns a gacha and a draw kind into a plan. Ticket and daily kinds are settled first, whatever
// the gacha's type; after that the type decides, and the kind matters where the type leaves a
// choice.
DrawPlan planOf(const FieldMap& gacha, int kind) {
  const int type = intOf(gacha, "GACHA_TYPE");
  const int useItem = intOf(gacha, "USE_ITEM");
  const bool srSet = intOf(gacha, "SR_SET") == 1;
  switch (kind) {
    case kSrTicket: return {1, 1, kTicketPaymentBase + 1, Pick::kRarity, kSrRarity};
    case kSrPlusTicket: {
      // Remainders 0 to 69 give SR and 70 to 99 give UR. The rarity is settled here, once, before
      // the card itself is drawn.
      const int rarity = engine::Random::next() % 100 < kSrPlusSrShare ? kSrRarity : kUrRarity;
      return {1, 1, kTicketPaymentBase + 3, Pick::kRarity, rarity};
    }
    case kUrTicket: return {1, 1, kTicketPaymentBase + 2, Pick::kRarity, kUrRarity};
    case kDailyDraw: return {1, kDailyPrice, kDailyPayment, Pick::kDaily};
    default: break;
  }
  if (type == kScratchGacha) {
    // Card count, price and payment all come from the current step; the draw kind plays no part.
    const FieldMap step = DataMaster::getInstance()->getScratchGachaCurrentStep(intOf(gacha, "ID"));
    return {intOf(step, "CARD_NUM"), intOf(step, "USE_ITEM_NUM"), intOf(step, "USE_ITEM_ID")};
  }
  if (type == kStampGacha && (kind == kStampEleven || kind == kStampFull)) {
    DrawPlan plan{kElevenCards, intOf(gacha, "GACHA_11"), useItem};
    plan.pick = kind == kStampFull ? Pick::kFullCard : Pick::kNormal;
    // The full-card draw gets no guarantee through the plan; fullCardBonus handles its last card.
    plan.srGuarantee = kind == kStampEleven && srSet;
    return plan;
  }
  if (type == kStampGacha) return {1, intOf(gacha, "GACHA_1"), useItem};
  // The kind is the number of cards and the price grows with it: kind 5 at a GACHA_1 of 200 is
  // five cards for 1000.
  if (type == kFriendGacha) return {kind, kind * intOf(gacha, "GACHA_1"), useItem, Pick::kPerCard};
  if (kind == kElevenDraw) {
    DrawPlan plan{kElevenCards, intOf(gacha, "GACHA_11"), useItem};
    plan.srGuarantee = srSet;
    return plan;
  }
  // An ordinary single draw arrives here as kind 1: one card at the single price.
  return {kind, intOf(gacha, "GACHA_1"), useItem};
}

FieldMap fullCardBonus(const FieldMap& gacha, bool last) {
  FieldMap bonus = DataUser::gachaBonus();
  // The extras apply to the last card of the draw; earlier cards get the plain bonus.
  if (!last) return bonus;
  if (intOf(gacha, "SR_SET") == 1) bonus["srUrKakutei"] = 1;
  bonus["urUpPer"] = kFullCardUrBoost;
  return bonus;
}

std::string analyticsLabel(int type) {
  if (type == kScratchGacha) return "scratch_gacha";
  if (type == kStampGacha) return "stamp_gacha";
  return "gacha";
}

// Works out the label and price shown in the confirmation. For friend, ordinary single and
// eleven-card draws the price rule has to match planOf, or the player would confirm one amount and
// pay another.
std::string countText(const FieldMap& gacha, int kind, int* price) {
  // Sixteen bytes are enough: an int takes up to 11 characters, the counter 3 bytes in UTF-8, and
  // one byte ends the text.
  char text[16];
  if (intOf(gacha, "GACHA_TYPE") == kFriendGacha) {
    *price = kind * intOf(gacha, "GACHA_1");
    std::snprintf(text, sizeof text, "%d回", kind);
    return text;
  }
  const bool eleven = kind == kElevenDraw || kind == kStampEleven || kind == kStampFull;
  *price = intOf(gacha, eleven ? "GACHA_11" : "GACHA_1");
  return eleven ? "11回" : "1回";
}

FieldMap popupOf(const std::string& title, int type, const std::string& message, const char* positive) {
  return {{"type", type},
          {"title", title},
          {"message", message},
          {"negativeSelector", "onGachaCancel"},
          {"positiveSelector", positive},
          {"negativeBtnTitle", ""},
          {"positiveBtnTitle", ""}};
}

// The format must hold one %d followed by one %s, matching the fixed argument order. Text beyond
// 255 bytes is cut off.
std::string filled(const char* format, int price, const std::string& text) {
  char message[256];
  std::snprintf(message, sizeof message, format, price, text.c_str());
  return message;
}

// The jewel popups shared by the gachas' own prices and the step prices.
FieldMap jewelPopup(const std::string& title, int payment, bool enough, int price, const std::string& what) {
  // Any payment other than kJewels falls through to the paid-jewel wording, so callers pass one of
  // those two.
  if (payment == kJewels) {
    return enough ? popupOf(title, kJewels, filled("コアジュエル%d個で、\n%sを引きますか？", price, what), "onGacha")
                  : popupOf(title, kJewels, "コアジュエルが足りません。\n購入しますか？", "onShowPurchasePop");
  }
  return enough ? popupOf(title, kPaidJewels, filled("有償コアジュエル%d個で、\n%sを引きますか？", price, what), "onGacha")
                : popupOf(title, kPaidJewels, "有償コアジュエルが足りません。\n購入しますか？", "onShowPurchasePop");
}

}  // namespace

// Builds the confirmation from the selected gacha and draw type, so both members must be set
// beforehand. It charges nothing.
FieldMap DataUser::canGachaCheck() {
  const FieldMap gacha = DataMaster::getInstance()->getGachaData(selectedGachaId);
  const std::string title = fieldOf(gacha, "NAME").asString();
  int price = 0;
  const std::string label = countText(gacha, gachaDrawType, &price);
  switch (intOf(gacha, "USE_ITEM")) {
    // Free and paid jewels count together here, while the next case counts paid ones alone. With
    // 100 free, 50 paid and a price of 120, this passes and the other does not.
    case kJewels: return jewelPopup(title, kJewels, userFreeCandy + userCandy >= price, price, label + "ガチャ");
    case kPaidJewels: return jewelPopup(title, kPaidJewels, userCandy >= price, price, label + "ガチャ");
    case kFriendPoints:
      if (userFriendPoint >= price) {
        return popupOf(title, 4, filled("友情ポイント%dptで、\n%sガチャを引きますか？", price, label), "onGacha");
      }
      return popupOf(title, 5, "友情ポイントが足りません。", "onGachaCancel");
    default:
      engine::logWarning("gacha %d: its payment %d has no confirmation", selectedGachaId, intOf(gacha, "USE_ITEM"));
      // An empty map tells the caller that there is no popup to show.
      return {};
  }
}

// A payment other than jewels has no text of its own, but it is still tested.
FieldMap DataUser::canGachaCheck2(int itemType, int itemId, int price, const std::string& name) {
  const bool enough = canConsumeItemByType(itemType, itemId, price);
  // The item ID picks the wording, not the item type. The map returned here has no type or message
  // entry.
  if (itemId != kJewels && itemId != kPaidJewels) {
    return {{"title", name},
            {"negativeSelector", "onGachaCancel"},
            {"positiveSelector", enough ? "onGacha" : "onShowPurchasePop"}};
  }
  return jewelPopup(name, itemId, enough, price, name);
}

bool DataUser::canDailyPurchasedGacha() {
  const int last = AppData::getInt(kDailyDrawKey);
  // 0 means no draw yet. The limit is the local day, not 24 hours: a draw at 23:59 allows another
  // one at midnight.
  return last == 0 || last < usertime::localMidnight(usertime::now());
}

int DataUser::getFriendGachaCanCount(int price) {
  // Also keeps the division below from dividing by zero.
  if (price <= 0) return 0;
  // The cast drops the fraction: 1050 points at 200 each give 5.25, so 5 draws.
  return static_cast<int>(static_cast<float>(userFriendPoint) / static_cast<float>(price));
}

// Runs a draw from plan to history row: draws and stores the cards, takes the payment, then keeps
// the lot in one go. Each return before keep() succeeds gives an empty map, so callers can tell a
// refused or failed draw from a completed one.
FieldMap DataUser::doGacha(int gachaId) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap gacha = master->getGachaData(gachaId);
  const int type = intOf(gacha, "GACHA_TYPE");
  // Cleared ahead of the step-up branch so that doStepUpGacha doesn't start with extras from the
  // draw before.
  gachaBonusItems.clear();
  gachaStampInfo.clear();
  scratchChance.clear();
  if (type == kStepUpGacha) return doStepUpGacha(gacha);
  DrawPlan plan = planOf(gacha, gachaDrawType);
  gachaResults.clear();
  DrawTransaction draw(*this);
  // A scratch step without a card count yields a plan of 0 cards, which is refused here together
  // with an unknown gacha.
  if (gacha.empty() || plan.count < 1 || !draw.isOpen()) return {};
  // A ticket draw needs an unused ticket to spend.
  if (plan.pick == Pick::kRarity && (selectedGachaTicket.empty() || intOf(selectedGachaTicket, "STATUS") != 0)) {
    return {};
  }
  const std::string now = usertime::nowText();
  const bool normalEleven = gachaDrawType == kElevenDraw && type != kFriendGacha && type != kScratchGacha &&
                            type != kStampGacha;
  if (normalEleven) {
    FieldMap log = userLogData_get(kLastElevenLogRow);
    // Remembered now because the next lines fill the map, after which it no longer shows whether
    // to insert or update.
    const bool missing = log.empty();
    if (missing) {
      log = {{"ID", std::to_string(kLastElevenLogRow)}, {"SYSTEM_FIRST_TIME", now}};
      // VALUE_1 takes the time of this draw; the other nine values start at "0" in a new row.
      for (int i = 2; i <= 10; ++i) log["VALUE_" + std::to_string(i)] = "0";
    }
    log["VALUE_1"] = now;
    log["SYSTEM_ACCESS_TIME"] = now;
    missing ? userLogData_insert(log) : userLogData_update(log);
  }
  char label[48];
  std::snprintf(label, sizeof label, "gacha%d_%d", type, plan.count);
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "gacha", label, 1, 0, 0);
  for (int j = 0; j < plan.count; ++j) {
    const bool last = j == plan.count - 1;
    FieldMap row;
    switch (plan.pick) {
      case Pick::kFullCard: row = getGachaResultWithBonus(fieldOf(gacha, "SHEET").asString(), fullCardBonus(gacha, last)); break;
      case Pick::kRarity: row = master->getGachaResultRareSet(gachaId, plan.rarity); break;
      case Pick::kDaily: row = master->getGachaResult(gachaId, 1); break;
      case Pick::kPerCard: row = master->getGachaResult(gachaId, 2); break;
      case Pick::kNormal:
        // The last card is drawn from the guaranteed set only if the guarantee still stands when
        // the loop gets there.
        row = plan.srGuarantee && last ? master->getGachaResultSrSet(gachaId) : master->getGachaResult(gachaId, 0);
        break;
    }
    if (row.empty()) {
      engine::logWarning("gacha %d: its table has nothing to draw; nothing is charged", gachaId);
      // This can happen after earlier cards were stored. Leaving without keep() gives up the whole
      // draw, not just this card.
      return {};
    }
    if (plan.pick == Pick::kPerCard && intOf(row, "TYPE") == kItemRow) {
      // Per-card draws can yield items, which are counted up rather than stored as cards. The ID
      // is read before the next line moves the row away.
      addSubItem(intOf(row, "ID"), 1);
      gachaResults.push_back(std::move(row));
      continue;
    }
    FieldMap card = storeDrawnCard(std::move(row), isTutorialEnd);
    // An SR or better drawn on the way uses up the guarantee: if card 4 has RARE 3, the eleventh
    // is an ordinary draw.
    if (intOf(card, "RARE") >= kSrRarity) plan.srGuarantee = false;
    gachaResults.push_back(std::move(card));
  }
  // A copy, because the daily case below changes it for the history row.
  int payment = plan.payment;
  const std::string spentLabel = analyticsLabel(type);
  switch (payment) {
    case kJewels:
    case kPaidJewels:
      if (payment == kJewels) {
        consumeCandy(plan.price);
      } else {
        consumePurchasedCandy(plan.price);
      }
      NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "use_jewel", spentLabel.c_str(),
                                   plan.price, 0, 0);
      break;
    case kFriendPoints:
      userFriendPoint -= plan.price;
      updateUserStatus();
      break;
    case kTicketPaymentBase + 1:
    case kTicketPaymentBase + 2:
    case kTicketPaymentBase + 3: {
      FieldMap ticket = selectedGachaTicket;
      // Marks the stored ticket as spent; the check near the top accepts STATUS 0 alone.
      ticket["STATUS"] = "1";
      ticket["SYSTEM_ACCESS_TIME"] = now;
      userTimeLimitItem_update(ticket);
      break;
    }
    case kDailyPayment:
      consumePurchasedCandy(plan.price);
      // The daily draw has its own payment code to reach this case, but the history records it as
      // paid jewels.
      payment = kPaidJewels;
      break;
    default: break;
  }
  const FieldMap history = {{"GACHA_ID", gachaId},         {"GACHA_TYPE", type},
                            {"GACHA_COUNT", plan.count},   {"USE_ITEM_TYPE", payment},
                            {"USE_ITEM_COUNT", plan.price}, {"SYSTEM_FIRST_TIME", now},
                            {"SYSTEM_ACCESS_TIME", now}};
  userGacha_insert(history);
  if (type == kScratchGacha) addScratchesOfDraw(gachaId);
  // The full-card draw spends the stamp card and earns no stamps itself; the other draws of a
  // stamp gacha add theirs. The order of the tests matters, since a full-card draw may match both.
  if (gachaDrawType == kStampFull) {
    resetStampCard(gachaId);
  } else if (type == kStampGacha) {
    addStampsOfDraw(gachaId);
  }
  // The card, payment, history and stamp writes above stand or fall with this call.
  if (!draw.keep()) return {};
  // The settings store is not part of the transaction: the day is marked used only once the
  // draw is kept.
  if (plan.pick == Pick::kDaily) AppData::setInt(kDailyDrawKey, static_cast<int>(usertime::now()));
  return history;
}

// Jewel packs, campaigns, the special campaign, the premium shop and the login pass.
#include <algorithm>
#include <cstdio>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "engine/Clock.h"

namespace mr = masterrows;

namespace {

// Answers what the shop may list, pop up and sell by joining master rows with the player's records
// and the current time in seconds. Campaigns pass through steps: canPurchase weighs one pack, a
// filter keeps a campaign's purchasable packs, the shop list drops banners with none left, and the
// top banner is picked from that list. Premium items are listed separately from their status,
// which is worked out per item and may write a reset counter to the player's record.
constexpr const char* kBannerFile = "master_campaign_banner.json";
constexpr const char* kPremiumFile = "master_premium_shop.json";
constexpr const char* kLoginPassFile = "master_login_purchase_detail.json";
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kLateAfter = 3 * kHour;
constexpr int64_t kLongAfter = 72 * kHour;
constexpr int64_t kSpecialCampaignGap = 20 * kDay;
constexpr int kSpecialCampaignMaxJewels = 249;
constexpr int kMinRankForPopups = 10;
constexpr int kSpecialCampaignLogRow = 2;
constexpr int kShopHelpBalloonId = 140;

// The first bound that holds decides, and each is inclusive. With 14400 seconds left, 1 and 3
// hours fail and 6 hours holds, giving 3. Time already past gives 1, more than a day gives 0.
int popupBand(int64_t secondsLeft) {
  if (secondsLeft <= kHour) return 1;
  if (secondsLeft <= 3 * kHour) return 2;
  if (secondsLeft <= 6 * kHour) return 3;
  if (secondsLeft <= 12 * kHour) return 4;
  if (secondsLeft <= kDay) return 5;
  return 0;
}

std::string settingKey(const char* format, int id) {
  char key[64];
  std::snprintf(key, sizeof key, format, id);
  return key;
}

// Calendar order of now against an earlier time: by local day, or by local month.
enum class Calendar { Same, Later, Earlier };
// The result tells where now lies, so swapping the arguments would swap Later and Earlier.
Calendar compareCalendar(int64_t now, int64_t then, bool byMonth) {
  switch (Manager::compareDate(now, then, byMonth ? 1 : 0)) {
    case 0: return Calendar::Same;
    case 1: return Calendar::Earlier;
    default: return Calendar::Later;
  }
}

int64_t timeOf(const FieldMap& row, const std::string& key) { return static_cast<int64_t>(fieldOf(row, key).asDouble()); }

}  // namespace

// The reference points into this thread's slot in shared and may end when the same thread asks for
// this table again; copy the rows to keep them longer.
const FieldMapList& DataMaster::getPurchaseList() { return shared("master_jewel_shop.json"); }

FieldMap DataMaster::getPurchaseDetail(const std::string& productId) {
  return mr::firstRow(*table("master_jewel.json"), mr::textIs("PRODUCT_ID", productId));
}

const FieldMapList& DataMaster::getCampaignBanner() { return shared(kBannerFile); }
FieldMap DataMaster::getCampaignBanner(int id) { return mr::firstRow(*table(kBannerFile), mr::keyIs("ID", id)); }

FieldMapList DataMaster::getCampaignDetail(int id) {
  return mr::rowsWhere(*table("master_campaign_detail.json"), mr::keyIs("ID", id));
}

bool DataMaster::canPurchase(int campaignId, int subId) {
  const FieldMap pack = mr::firstRow(getCampaignDetail(campaignId), mr::keyIs("SUB_ID", subId));
  // An unknown pack has no limit to compare with, so it is refused.
  if (pack.empty()) return false;
  const size_t bought = user()->userPurchase_get(campaignId, subId).size();
  return static_cast<int64_t>(bought) < mr::intOf(pack, "PURCHASE_ COUNT");
}

FieldMapList DataMaster::getCampaignDetailCanPurchaseonly(int id) {
  return mr::rowsWhere(getCampaignDetail(id),
                       [this, id](const FieldMap& pack) { return canPurchase(id, mr::intOf(pack, "SUB_ID")); });
}

FieldMapList DataMaster::getCampaignBannersForShop() {
  const int64_t now = engine::Clock::now();
  const int64_t access = timeOf(user()->userInfo_get(), "SYSTEM_ACCESS_TIME");
  FieldMapList result;
  for (const FieldMap& banner : *table(kBannerFile)) {
    const int id = mr::intOf(banner, "ID");
    if (getCampaignDetailCanPurchaseonly(id).empty()) continue;
    const int limitHour = mr::intOf(banner, "LIMIT_HOUR");
    // A nonzero LIMIT_HOUR replaces the banner's own dates with a window counted from
    // SYSTEM_ACCESS_TIME. With 24, the banner is listed while at most 86400 seconds have passed.
    const bool listed = limitHour != 0 ? limitHour * kHour >= now - access : mr::isOpenNow(banner, now);
    if (listed) result.push_back(banner);
  }
  return result;
}

FieldMap DataMaster::getCampaignBannerForTop() {
  const auto player = user();
  const int64_t now = engine::Clock::now();
  const int64_t access = timeOf(player->userInfo_get(), "SYSTEM_ACCESS_TIME");
  const bool helpShown = AppData::getBool(settingKey("IS_SHOW_TUTORIAL_%d", kShopHelpBalloonId));
  for (FieldMap banner : getCampaignBannersForShop()) {
    const int status = AppData::getInt(settingKey("CAMPAIGN_POP_STATUS_%d", mr::intOf(banner, "ID")));
    const int limitHour = mr::intOf(banner, "LIMIT_HOUR");
    int type = 0;
    // With the help setting on, the remaining time sets the type during the first 3 hours after
    // access, and later it is 0. For LIMIT_HOUR 5, one hour in, 4 hours remain and the type is 3.
    // With the setting off, those first 3 hours are skipped, then the type is 0, and 1 from 72
    // hours on.
    if (limitHour != 0) {
      const bool late = now - access >= kLateAfter;
      if (helpShown) {
        type = late ? 0 : popupBand(access + limitHour * kHour - now);
      } else if (!late) {
        continue;
      } else {
        type = now - access >= kLongAfter ? 1 : 0;
      }
    } else {
      type = popupBand(mr::instantOf(banner, "END") - now);
      // Only banners with fixed dates are held to the minimum rank; windows counted from access
      // pass at any rank.
      if (player->userRank() < kMinRankForPopups) continue;
    }
    banner["CAMPAIGN_POP_STATUS"] = status;
    banner["TYPE"] = type;
    // The first banner in list order that passes wins. A nonzero type shows while the stored
    // status is at most 1, but type 0 needs status 0, so status 1 silences a banner until its type
    // turns nonzero.
    if ((type != 0 && status <= 1) || (type == 0 && status == 0)) return banner;
  }
  return {};
}

bool DataMaster::canSpecialCampaign() {
  const auto player = user();
  // Both balances count together: 200 and 49 pass, 200 and 50 do not.
  if (player->userCandy() + player->userFreeCandy() > kSpecialCampaignMaxJewels) return false;
  if (player->userRank() < kMinRankForPopups) return false;
  const FieldMap slot = player->userLogData_get(kSpecialCampaignLogRow);
  if (slot.empty()) return false;
  const int64_t lastDraw = timeOf(slot, "VALUE_1");
  const int64_t offerStart = timeOf(slot, "VALUE_2");
  if (offerStart == 0) return true;
  // The present time and VALUE_1 must both lie at least 20 days after the last start. Waiting
  // alone does not reopen the offer; VALUE_1 has to move on as well.
  return engine::Clock::now() - offerStart >= kSpecialCampaignGap && lastDraw >= offerStart + kSpecialCampaignGap;
}

bool DataMaster::canPurchaseSpCampaign() {
  const FieldMap slot = user()->userLogData_get(kSpecialCampaignLogRow);
  if (slot.empty()) return false;
  return fieldOf(slot, "VALUE_3").asInt() < 2 && engine::Clock::now() <= timeOf(slot, "VALUE_2") + kDay;
}

const FieldMapList& DataMaster::getPremiumShopData() { return shared(kPremiumFile); }
FieldMap DataMaster::getPremiumShopDataById(int id) { return mr::firstRow(*table(kPremiumFile), mr::keyIs("ID", id)); }

FieldMapList DataMaster::getPremiumShopDataForShop() {
  const int64_t now = engine::Clock::now();
  FieldMapList rows = mr::rowsWhere(*table(kPremiumFile), [now](const FieldMap& item) {
    // A zero start year skips the date test, so such an item is listed at any time.
    return mr::startYearIsZero(item) || mr::isOpenNow(item, now);
  });
  // A stable sort keeps items with equal ORDER in table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const FieldMap& a, const FieldMap& b) { return mr::intOf(a, "ORDER") < mr::intOf(b, "ORDER"); });
  return rows;
}

FieldMap DataMaster::getPremiumShopStatus(int id) {
  const auto player = user();
  const int64_t now = engine::Clock::now();
  const FieldMap item = getPremiumShopDataById(id);
  const int daily = fieldOf(item, "DAILY_PURCHASE_COUNT").asInt();
  const int monthly = fieldOf(item, "MONTHLY_PURCHASE_COUNT").asInt();
  // A daily limit outranks a monthly one: an item with both is counted by day.
  const int limitType = daily > 0 ? 1 : monthly > 0 ? 2 : 0;
  int count = daily > 0 ? daily : monthly > 0 ? monthly : 0;
  bool first = true;
  bool inTime = false;
  bool canBuy = true;
  FieldMap record = player->userPremiumShopData_get(id);
  if (!record.empty()) {
    const int64_t last = timeOf(record, "LAST_PURCHASE_TIME");
    // Judged by month even for items limited by day, so a new month counts as a first time again.
    first = compareCalendar(now, last, true) != Calendar::Same;
    inTime = now < timeOf(record, "EXPIRE_AT");
    if (limitType != 0 && last != 0) {
      const bool byMonth = limitType == 2;
      const char* const countKey = byMonth ? "MONTHLY_PURCHASE_COUNT" : "DAILY_PURCHASE_COUNT";
      const int limit = byMonth ? monthly : daily;
      const int bought = fieldOf(record, countKey).asInt();
      const Calendar order = compareCalendar(now, last, byMonth);
      if (order == Calendar::Same) {
        canBuy = bought < limit;
        // With a limit of 3 and 2 bought in the same period, 1 is left.
        count = canBuy ? limit - bought : 0;
      } else if (order == Calendar::Later && bought > 0) {
        // In a new period count still holds the full limit, so just the stored counter needs
        // clearing. Asking for a status can therefore change the player's record.
        record[countKey] = "0";
        player->userPremiumShopData_update(record);
      }
    }
  }
  first = first && fieldOf(item, "FIRST_NEED_ITEM_ID").asInt() != 0 && fieldOf(item, "FIRST_NEED_ITEM_NUM").asInt() != 0;
  return {{"CAN_PURCHASE", canBuy},
          {"IS_FIRST_TIME", first},
          {"IS_IN_TIME", inTime},
          {"PURCHASE_LIMIT_TYPE", limitType},
          {"CAN_PURCHASE_COUNT", count}};
}

const FieldMapList& DataMaster::getLoginPurchaseDetailData() { return shared(kLoginPassFile); }

FieldMap DataMaster::getLoginPurchaseDetailData(int id) {
  return mr::firstRow(*table(kLoginPassFile), mr::keyIs("ID", id));
}

FieldMap DataMaster::getLoginPurchaseDetailByProductID(const std::string& productId) {
  return mr::firstRow(*table(kLoginPassFile), mr::textIs("PRODUCT_ID", productId));
}

FieldMap DataMaster::getLoginPurchaseBonus(int days) {
  // The last row already reached wins, so TOTAL_DAY must rise through the table. With rows at 5,
  // 10 and 20, 12 days gives the row of 10.
  return mr::lastRow(*table("master_login_purchase_continue_bonus.json"),
                     [days](const FieldMap& row) { return mr::intOf(row, "TOTAL_DAY") <= days; });
}

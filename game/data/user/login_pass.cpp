// The login pass: a bought term of days that pays a daily present and a continuation bonus
// once per local day. Its whole state is log slot 3 (times as Unix seconds, as text):
// VALUE_1 last purchase, VALUE_2 master pass "ID", VALUE_3 product of the current term,
// VALUE_4 end of the term, VALUE_5 last daily delivery, VALUE_6 first day of the unbroken
// run, VALUE_7 expiry notice shown (0, 1 four days, 2 two days), VALUE_8 and VALUE_9 the
// product and end of a bought extension ("0" when none).
#include <cmath>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"

namespace {

constexpr int kPassSlot = 3;
constexpr int64_t kLastFourDays = 4 * usertime::kSecondsPerDay;
constexpr int64_t kLastTwoDays = 2 * usertime::kSecondsPerDay;
constexpr int kRunning = 0;
constexpr int kCanBuy = 1;
constexpr int kEnding = 2;
constexpr int kFourDayNotice = 1;
constexpr int kTwoDayNotice = 2;

int64_t valueOf(const FieldMap& pass, int index) {
  return leadingInt(fieldOf(pass, "VALUE_" + std::to_string(index)).asString());
}

void setValue(FieldMap& pass, int index, int64_t value) { pass["VALUE_" + std::to_string(index)] = std::to_string(value); }

int64_t effectiveEnd(const FieldMap& pass) { return valueOf(pass, 9) >= 1 ? valueOf(pass, 9) : valueOf(pass, 4); }

// The day of the run: day 1 from the run's first midnight, in single precision as counted.
int runDay(const FieldMap& pass, int64_t now) {
  const float elapsed = static_cast<float>(now - usertime::localMidnight(valueOf(pass, 6)));
  return static_cast<int>(std::ceil(elapsed / static_cast<float>(usertime::kSecondsPerDay)));
}

int64_t termEnd(int64_t from, const FieldMap& product) {
  return from + fieldOf(product, "DAY").asInt() * usertime::kSecondsPerDay;
}

FieldMap passPresent(const char* event, const FieldMap& source, int64_t now) {
  const std::string nowText = std::to_string(now);
  return {{"EVENT", event},
          {"EVENT_ID", std::to_string(fieldOf(source, "ID").asInt())},
          {"TITLE", fieldOf(source, "TITLE").asString()},
          {"MESSAGE", fieldOf(source, "MESSAGE").asString()},
          {"ITEM_TYPE", fieldOf(source, "ITEM_TYPE").asInt()},
          {"ITEM_ID", fieldOf(source, "ITEM_ID").asInt()},
          {"ITEM_NUM", fieldOf(source, "ITEM_NUM").asInt()},
          {"STATUS", 0},
          {"SYSTEM_FIRST_TIME", nowText},
          {"SYSTEM_ACCESS_TIME", nowText}};
}

}  // namespace

int DataUser::getLoginPurchaseStatus() {
  const FieldMap pass = userLogData_get(kPassSlot);
  if (pass.empty()) return kCanBuy;
  const int64_t end = effectiveEnd(pass);
  const int64_t now = usertime::now();
  if (now < end - kLastFourDays) return kRunning;
  if (now < end + usertime::kSecondsPerDay) return kEnding;
  return kCanBuy;
}

int DataUser::getLoginPurchaseContinueDay() {
  const FieldMap pass = userLogData_get(kPassSlot);
  if (pass.empty()) return 0;
  const int64_t now = usertime::now();
  return now < effectiveEnd(pass) + usertime::kSecondsPerDay ? runDay(pass, now) : 0;
}

int DataUser::getLoginPurchaseNotificationStatus() {
  FieldMap pass = userLogData_get(kPassSlot);
  const int64_t now = usertime::now();
  if (pass.empty() || valueOf(pass, 7) == kTwoDayNotice || now >= valueOf(pass, 4) || valueOf(pass, 9) != 0) {
    return 0;
  }
  int notice = 0;
  if (now > valueOf(pass, 4) - kLastTwoDays && valueOf(pass, 7) <= kFourDayNotice) {
    notice = kTwoDayNotice;
  } else if (now > valueOf(pass, 4) - kLastFourDays && valueOf(pass, 7) < kFourDayNotice) {
    notice = kFourDayNotice;
  }
  if (notice != 0) {
    setValue(pass, 7, notice);
    userLogData_update(pass);
  }
  return notice;
}

void DataUser::presentLoginPurchase(const std::string& productId) {
  const FieldMap product = DataMaster::getInstance()->getLoginPurchaseDetailByProductID(productId);
  userPresent_insert(passPresent("LOGIN_PURCHASE", product, usertime::now()));
}

void DataUser::checkLoginPurchaseBonus() {
  const FieldMap pass = userLogData_get(kPassSlot);
  if (pass.empty() || valueOf(pass, 6) == 0) return;
  const int64_t now = usertime::now();
  const FieldMap bonus = DataMaster::getInstance()->getLoginPurchaseBonus(runDay(pass, now));
  if (!bonus.empty()) userPresent_insert(passPresent("LOGIN_PURCHASE_BONUS", bonus, now));
}

void DataUser::doLoginPurchase(const std::string& productId) {
  const FieldMap product = DataMaster::getInstance()->getLoginPurchaseDetailByProductID(productId);
  if (product.empty()) return;
  const int64_t now = usertime::now();
  const int64_t today = usertime::localMidnight(now);
  FieldMap pass = userLogData_get(kPassSlot);
  if (pass.empty()) {
    pass = {{"ID", std::to_string(kPassSlot)},
            {"VALUE_3", productId},
            {"SYSTEM_FIRST_TIME", std::to_string(now)},
            {"SYSTEM_ACCESS_TIME", std::to_string(now)}};
    setValue(pass, 1, now);
    setValue(pass, 2, fieldOf(product, "ID").asInt());
    setValue(pass, 4, termEnd(today, product));
    setValue(pass, 5, now);
    setValue(pass, 6, today);
    for (int index : {7, 8, 9, 10}) setValue(pass, index, 0);
    userLogData_insert(pass);
  } else {
    const bool extension = now < valueOf(pass, 4);
    if (extension) {
      pass["VALUE_8"] = productId;
      // From the current term's end: a second extension in one term replaces the first.
      setValue(pass, 9, termEnd(valueOf(pass, 4), product));
    } else {
      // Bought on the grace day the run goes on unbroken.
      if (now >= valueOf(pass, 4) + usertime::kSecondsPerDay) setValue(pass, 6, today);
      pass["VALUE_3"] = productId;
      setValue(pass, 4, termEnd(today, product));
      setValue(pass, 5, now);
    }
    setValue(pass, 1, now);
    setValue(pass, 2, fieldOf(product, "ID").asInt());
    setValue(pass, 7, 0);
    pass["SYSTEM_ACCESS_TIME"] = std::to_string(now);
    userLogData_update(pass);
    if (extension) return;
  }
  presentLoginPurchase(productId);
  checkLoginPurchaseBonus();
}

void DataUser::loginPurchaseCheck() {
  FieldMap pass = userLogData_get(kPassSlot);
  if (pass.empty()) return;
  const int64_t now = usertime::now();
  std::string product = fieldOf(pass, "VALUE_3").asString();
  if (now >= valueOf(pass, 4)) {
    if (valueOf(pass, 9) > 0) {
      product = fieldOf(pass, "VALUE_8").asString();
      const FieldMap extension = DataMaster::getInstance()->getLoginPurchaseDetailByProductID(product);
      setValue(pass, 2, fieldOf(extension, "ID").asInt());
      pass["VALUE_3"] = product;
      pass["VALUE_4"] = fieldOf(pass, "VALUE_9").asString();
      setValue(pass, 8, 0);
      setValue(pass, 9, 0);
      userLogData_update(pass);
    }
    if (now >= valueOf(pass, 4)) return;
  }
  if (usertime::compareDate(now, valueOf(pass, 5), 0) == 2) {
    presentLoginPurchase(product);
    checkLoginPurchaseBonus();
    setValue(pass, 5, now);
    userLogData_update(pass);
  }
}

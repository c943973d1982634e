// Progress decided on the device, reported to the server: the leader and profile card, each
// login day, the song records (uploaded once, one difficulty per request), clear totals, a
// purchase and holdings summary, and the purchase, draw and removed-card logs. Every value
// goes as a quoted JSON string; the server only records them.
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/ActivityAccessor.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/TextFormat.h"
#include "net/Answer.h"
#include "net/DataServer.h"

namespace {

using Body = nlohmann::ordered_json;

// Gathers figures from the local user data and posts them to the game server as JSON reports. Each
// report is a pair: a post method builds the body, and a completion handler sends an event once
// acceptAnswer takes the answer. Reports that start from a caller's record copy it into a member
// first, so the sending step needs no arguments and can be named in Protocol as the step to
// repeat. The song upload alone keeps state between runs: AppData holds how many difficulties the
// server has accepted, and the next run continues from there.
constexpr int kThisPlatform = 2;
constexpr int kDifficulties = 5;
constexpr const char* kUploadedDifficultiesKey = "SAVED_MIGRATE_DIFFICULTY";
constexpr const char* kUploadDoneKey = "SAVED_MIGRATE_USER_MUSIC_IS_END";

// Goes through int so that the value ends as plain decimal text, which the JSON body then quotes.
std::string decimal(const Variant& value) { return std::to_string(value.asInt()); }

// A member per key, each the integer reading of the row's column.
void putInts(Body& body, const FieldMap& row, std::initializer_list<std::pair<const char*, const char*>> members) {
  // Each pair holds the name to send first and the local column second: {"lcharalv", "LEVEL"} with
  // LEVEL 30 gives "lcharalv":"30". Members are added in the order of the list.
  for (const auto& [name, key] : members) body[name] = decimal(fieldOf(row, key));
}

// The summed column of the summary row whose key column holds value; 0 when there is none.
int summaryOf(const FieldMapList& rows, const char* keyColumn, int value, const char* sumColumn) {
  for (const FieldMap& row : rows) {
    // The first matching row is the answer and later ones are not added to it, so the rows must
    // already be grouped by keyColumn.
    if (fieldOf(row, keyColumn).asInt() == value) return fieldOf(row, sumColumn).asInt();
  }
  return 0;
}

std::string localTimeText(int64_t unixSeconds) {
  const std::tm local = engine::Clock::localTime(unixSeconds);
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions: year 99, month 0, day 5
  // at 7:03:09 gives "1999-01-05 07:03:09". The text names no time zone.
  return engine::formatText("%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                            local.tm_hour, local.tm_min, local.tm_sec);
}

// Master data lists every product the player could buy; one it no longer lists counts nothing.
int totalPurchase(DataUser& user) {
  int total = 0;
  for (const FieldMap& purchase : user.userPurchase_get()) {
    // Adds the price that master data lists now, once per purchase row. A price changed in master
    // data therefore changes the total for purchases already made.
    total += fieldOf(DataMaster::getInstance()->getPurchaseDetail(fieldOf(purchase, "PRODUCT_ID").asString()), "PRICE")
                 .asInt();
  }
  return total;
}

}  // namespace

void DataServer::postPartyInfo() {
  DataUser* user = DataUser::getInstance();
  const FieldMap leader = user->getLeaderCharaInfo();
  const FieldMap profile = user->userProfileData_get();
  // Only the value 1 makes the profile show a card of its own, taken from the PROFILE_CHARA
  // columns; with any other value the leader's id and status are sent a second time as the profile
  // card.
  const bool ownProfileCard = fieldOf(profile, "LINK_LEADER_TO_PROFILE").asInt() == 1;
  Body body = Body::object();
  putInts(body, leader,
          {{"lcharaid", "CHARA_ID"}, {"lcharalv", "LEVEL"}, {"lcharaskilllv", "SKILL_LEVEL"}, {"lcharalife", "LIFE"},
           {"lcharavocal", "VOCAL"}, {"lcharaperform", "PERFORM"}, {"lcharavisual", "VISUAL"},
           {"lcharastatus", "STATUS"}});
  body["pcharaid"] = decimal(ownProfileCard ? fieldOf(profile, "PROFILE_CHARA_ID") : fieldOf(leader, "CHARA_ID"));
  body["pcharastatus"] = decimal(ownProfileCard ? fieldOf(profile, "PROFILE_CHARA_STATUS") : fieldOf(leader, "STATUS"));
  Request request;
  request.url = Manager::getEnvApiUrl("/user/party/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostPartyInfoComplete);
}

void DataServer::onPostPartyInfoComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostPartyInfoComplete", kPostPartyInfoId, &DataServer::postPartyInfo};
  nlohmann::json answer;
  // The event means the server took the report. When acceptAnswer returns false, this handler
  // sends nothing.
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::postLoginInfo() {
  const FieldMap info = userInfo();
  Body body = Body::object();
  body["username"] = fieldOf(info, "USER_NAME").asString();
  body["timezone"] = AppData::getString("timeZone");
  body["os"] = std::to_string(kThisPlatform);
  // When the platform call gives no result, the model goes out as empty text and the login is
  // still reported.
  body["model"] = ActivityAccessor::doStringFunction("getDeveiceName", "").value_or("");
  body["loginnum"] = decimal(fieldOf(info, "LAST_LOGIN_DAY"));
  body["userid"] = fieldOf(info, "USER_ID").asString();
  Request request;
  request.url = Manager::getEnvApiUrl("/user/login/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostLoginInfoComplete);
}

void DataServer::onPostLoginInfoComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostLoginInfoComplete", kPostLoginInfoId, &DataServer::postLoginInfo};
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::migrateUserMusic() {
  // The stored number counts the difficulties already accepted, so the next one is one higher: 0
  // stored uploads difficulty 1, 4 stored uploads 5, the last. The done flag is not checked here;
  // the caller has to do that, or 5 stored would ask for a difficulty 6.
  const int difficulty = AppData::getInt(kUploadedDifficultiesKey) + 1;
  Body records = Body::array();
  for (const FieldMap& record : DataUser::getInstance()->userMusic_get(difficulty)) {
    // Only a record with neither a score nor a clear is left out. One with a score of 0 and 2
    // clears is still sent, as is one with a score and no clear.
    if (fieldOf(record, "HIGH_SCORE").asInt() == 0 && fieldOf(record, "CELAR_COUNT").asInt() == 0) continue;
    Body entry = Body::object();
    entry["ei"] = "0";
    putInts(entry, record, {{"mi", "MUSIC_ID"}, {"dc", "DIFFICULTY"}, {"hs", "HIGH_SCORE"}, {"cc", "CELAR_COUNT"}});
    records.push_back(std::move(entry));
  }
  Body body = Body::object();
  // The array is sent even when it is empty. The counter moves on only with an accepted answer, so
  // skipping the request for an unplayed difficulty would hold up the ones after it.
  body["migrate"] = std::move(records);
  Request request;
  request.url = Manager::getEnvApiUrl("/music/migrate/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onMigrateUserMusicComplete);
}

// Never a popup: a failed upload is tried again with the same difficulty at a later live.
void DataServer::onMigrateUserMusicComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onMigrateUserMusicComplete", kMigrateUserMusicId, &DataServer::migrateUserMusic};
  protocol.failure = Failure::report;
  nlohmann::json answer;
  if (!acceptAnswer(response, protocol, &answer)) return;
  // Works out the difficulty again from the stored counter instead of from the request. That holds
  // while a single upload is under way: two accepted answers for the same difficulty would move
  // the counter by two and pass over one.
  const int uploaded = AppData::getInt(kUploadedDifficultiesKey) + 1;
  AppData::setInt(kUploadedDifficultiesKey, uploaded);
  // The fifth accepted difficulty ends the upload. The counter is stored first, so the flag is set
  // only when the counter already stands at 5.
  if (uploaded >= kDifficulties) AppData::setBool(kUploadDoneKey, true);
  sendEvent(protocol.eventName);
}

void DataServer::postPlayCount() {
  const FieldMapList clears = DataUser::getInstance()->userMusicPlaySummary_get();
  Body body = Body::object();
  body["userrank"] = decimal(fieldOf(userInfo(), "USER_RANK"));
  // Entry 0 belongs to difficulty 1. The loop bound and the number of names must change together,
  // and the fifth difficulty of the song upload has no total here.
  const char* names[] = {"totaleasyclearcount", "totalnormalclearcount", "totalhardclearcount", "totalexpertclearcount"};
  for (int difficulty = 1; difficulty <= 4; ++difficulty) {
    body[names[difficulty - 1]] = std::to_string(summaryOf(clears, "DIFFICULTY", difficulty, "CELAR_COUNT"));
  }
  Request request;
  request.url = Manager::getEnvApiUrl("/summary/playcount/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostPlayCountComplete);
}

void DataServer::onPostPlayCountComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostPlayCountComplete", kPostPlayCountId, &DataServer::postPlayCount};
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::postPurchaseSummary() {
  DataUser& user = *DataUser::getInstance();
  const FieldMapList draws = user.userGachaSummary_get();
  const FieldMapList cards = user.userCharaCardSummary_get();
  Body body = Body::object();
  body["totalpurchase"] = std::to_string(totalPurchase(user));
  // The local candy counts are the server's jewels: userFreeCandy goes as freejewel and userCandy
  // as jewel.
  body["freejewel"] = std::to_string(user.userFreeCandy);
  body["jewel"] = std::to_string(user.userCandy);
  body["coin"] = std::to_string(user.userCoin);
  // Draws of type 0 and type 1 are reported apart, and a type without a summary row counts 0.
  // Draws of other types appear in neither figure.
  body["gachacount"] = std::to_string(summaryOf(draws, "GACHA_TYPE", 0, "GACHA_COUNT"));
  body["friendgachacount"] = std::to_string(summaryOf(draws, "GACHA_TYPE", 1, "GACHA_COUNT"));
  const char* rarities[] = {"ncardcount", "rcardcount", "srcardcount", "urcardcount"};
  // RARE starts at 1, so rarity 3 goes to rarities[2], "srcardcount". A rarity the player holds no
  // summary row for is sent as "0".
  for (int rare = 1; rare <= 4; ++rare) body[rarities[rare - 1]] = std::to_string(summaryOf(cards, "RARE", rare, "CARD_COUNT"));
  Request request;
  request.url = Manager::getEnvApiUrl("/summary/purchase/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostPurchaseSummaryComplete);
}

void DataServer::onPostPurchaseSummaryComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostPurchaseSummaryComplete", kPostPurchaseSummaryId, &DataServer::postPurchaseSummary};
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

// Keeps one record only. A second call before the first answer replaces it, and a repeat of the
// first request would then send the second purchase.
void DataServer::postPurchaseLog(const FieldMap& record) {
  purchaseLogParams_ = record;
  postPurchaseLog();
}

void DataServer::postPurchaseLog() {
  const FieldMap& record = purchaseLogParams_;
  Body body = Body::object();
  // Unlike the other reports, the record already uses the request's own names as keys, not the
  // local column names. Whoever fills it must use these exact spellings, "appicationdate"
  // included.
  body["productid"] = fieldOf(record, "productid").asString();
  body["price"] = decimal(fieldOf(record, "price"));
  body["appicationdate"] = fieldOf(record, "appicationdate").asString();
  body["os"] = decimal(fieldOf(record, "os"));
  body["tz"] = fieldOf(record, "tz").asString();
  body["jewel"] = decimal(fieldOf(record, "jewel"));
  body["freejewel"] = decimal(fieldOf(record, "freejewel"));
  Request request;
  request.url = Manager::getEnvApiUrl("/userlog/purchaselog/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostPurchaseLogComplete);
}

void DataServer::onPostPurchaseLogComplete(const engine::HttpResponse& response) {
  const Protocol protocol{"onPostPurchaseLogComplete", kPostPurchaseLogId, &DataServer::postPurchaseLog};
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

// The copy is what a repeat sends, so the caller's map may change or go away after this call.
void DataServer::postGachaResult(const FieldMap& params) {
  gachaResultParams_ = params;
  postGachaResult();
}

void DataServer::postGachaResult() {
  Body body = Body::object();
  putInts(body, gachaResultParams_,
          {{"gachaid", "GACHA_ID"}, {"gachatype", "GACHA_TYPE"}, {"gachaway", "GACHA_WAY"}, {"gachacount", "GACHA_COUNT"},
           {"useritemtype", "USE_ITEM_TYPE"}, {"useritemcount", "USE_ITEM_COUNT"}});
  // Stays out of putInts because its integer reading would lose the text.
  body["result"] = fieldOf(gachaResultParams_, "RESULT").asString();
  Request request;
  request.url = Manager::getEnvApiUrl("/userlog/gacharesult/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostGachaResultComplete);
}

void DataServer::onPostGachaResultComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostGachaResultComplete", kPostGachaResultId, &DataServer::postGachaResult};
  protocol.failure = Failure::dropStatus;
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

void DataServer::postDeletedChara(const FieldMapList& cards) {
  deletedCharaParams_ = cards;
  postDeletedChara();
}

void DataServer::postDeletedChara() {
  Body records = Body::array();
  // An empty list still leads to a request, with an empty "charas" array.
  for (const FieldMap& card : deletedCharaParams_) {
    Body record = Body::object();
    putInts(record, card,
            {{"cid", "CHARA_ID"}, {"cs", "STATUS"}, {"cas", "AWAKE_STATUS"}, {"cl", "LEVEL"}, {"ce", "LEVEL_EXP"},
             {"clv", "LOVE"}, {"clc", "LUCK"}, {"cslv", "SKILL_LEVEL"}});
    // The two times are stored as Unix seconds but sent as local date text, so putInts cannot
    // carry them.
    record["lft"] = localTimeText(fieldOf(card, "SYSTEM_FIRST_TIME").asInt());
    record["lat"] = localTimeText(fieldOf(card, "SYSTEM_ACCESS_TIME").asInt());
    record["rid"] = decimal(fieldOf(card, "REASON_ID"));
    records.push_back(std::move(record));
  }
  Body body = Body::object();
  body["charas"] = std::move(records);
  Request request;
  request.url = Manager::getEnvApiUrl("/userlog/deletedchra/");
  request.body = net::bodyText(body);
  send(request, &DataServer::onPostDeletedCharaComplete);
}

void DataServer::onPostDeletedCharaComplete(const engine::HttpResponse& response) {
  Protocol protocol{"onPostDeletedCharaComplete", kPostDeletedCharaId, &DataServer::postDeletedChara};
  protocol.failure = Failure::dropStatus;
  nlohmann::json answer;
  if (acceptAnswer(response, protocol, &answer)) sendEvent(protocol.eventName);
}

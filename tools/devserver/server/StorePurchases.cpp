/*
 * Keeps a read-only product list in memory and the purchases in a SQLite table. A purchase starts
 * in state 'recorded' with claimed_at 0, and claim moves it to 'claimed' while handing back the
 * product's row. The table holds only the product's id, so the price and items always come from
 * the list as loaded at construction.
 */
#include "server/StorePurchases.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "server/Crypto.h"

namespace devserver {
namespace {

constexpr size_t kPurchaseIdHexLength = 24;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store_purchases (id TEXT PRIMARY KEY, user_id TEXT, product_id TEXT, state TEXT,"
    " recorded_at INTEGER, claimed_at INTEGER);";

// Numbers and other non-string values come back as their JSON text, so 120 gives "120"; a missing
// key gives an empty string.
std::string member(const nlohmann::json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end()) return "";
  return found->is_string() ? found->get<std::string>() : found->dump();
}

std::map<std::string, StorePurchases::Row> readProducts(const std::string& path) {
  std::map<std::string, StorePurchases::Row> products;
  std::ifstream in(path);
  // With exceptions off, a missing or malformed file parses to a discarded value, which is no
  // array, and the store then sells nothing.
  const auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) return products;
  for (const auto& row : rows) {
    if (!row.is_object() || member(row, "PRODUCT_ID").empty()) continue;
    // A later row with the same PRODUCT_ID replaces the earlier one.
    products[member(row, "PRODUCT_ID")] = {
        {"productid", member(row, "PRODUCT_ID")}, {"num", member(row, "NUM")},
        {"price", member(row, "PRICE")},          {"itemtype", member(row, "ITEM_TYPE")},
        {"itemid", member(row, "ITEM_ID")},       {"itemnum", member(row, "ITEM_NUM")},
        {"title", member(row, "TITLE")},          {"message", member(row, "MESSAGE")}};
  }
  return products;
}

}  // namespace

StorePurchases::StorePurchases(const std::string& databasePath, const std::string& productsPath)
    : products_(readProducts(productsPath)), db_(databasePath, kSchema) {}

std::optional<StorePurchases::Row> StorePurchases::product(const std::string& productId) const {
  const auto found = products_.find(productId);
  if (found == products_.end()) return std::nullopt;
  return found->second;
}

// The product is not looked up here, so the caller checks it first: claim answers kUnknown for a
// purchase whose product is not in the list.
std::string StorePurchases::record(const std::string& userId, const std::string& productId, long long now) {
  const std::string id = Crypto::randomHex(kPurchaseIdHexLength);
  db_.exec("INSERT INTO store_purchases (id, user_id, product_id, state, recorded_at, claimed_at) "
           "VALUES (?, ?, ?, 'recorded', ?, 0)",
           {id, userId, productId, std::to_string(now)});
  return id;
}

StorePurchases::Claim StorePurchases::claim(const std::string& userId, const std::string& purchaseId, long long now,
                                            Row* product) {
  // Matching the user as well makes another player's purchase look the same as one that does not
  // exist.
  const auto rows =
      db_.query("SELECT product_id, state FROM store_purchases WHERE id = ? AND user_id = ?", {purchaseId, userId});
  if (rows.empty()) return Claim::kUnknown;
  const auto sold = this->product(rows.front().at("product_id"));
  // A product gone from the list leaves its purchase in state 'recorded', so it can still be
  // claimed once the list has it again. Up to here the caller's row is untouched; after this it is
  // filled, before the state is checked, so that kClaimedBefore carries it too. The pointer must
  // not be null.
  if (!sold) return Claim::kUnknown;
  *product = *sold;
  if (rows.front().at("state") != "recorded") return Claim::kClaimedBefore;
  db_.exec("UPDATE store_purchases SET state = 'claimed', claimed_at = ? WHERE id = ? AND state = 'recorded'",
           {std::to_string(now), purchaseId});
  return Claim::kGranted;
}

std::vector<StorePurchases::Row> StorePurchases::purchasesOf(const std::string& userId) {
  // Purchases with the same recorded_at are ordered by rowid, that is, as they were inserted.
  return db_.query("SELECT id, product_id, state FROM store_purchases WHERE user_id = ? ORDER BY recorded_at, rowid",
                   {userId});
}

std::vector<StorePurchases::Row> StorePurchases::unclaimedOf(const std::string& userId) {
  return db_.query("SELECT id, product_id FROM store_purchases WHERE user_id = ? AND state = 'recorded' "
                   "ORDER BY recorded_at, rowid",
                   {userId});
}

}  // namespace devserver

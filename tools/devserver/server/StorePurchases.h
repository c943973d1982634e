// The store's purchases as the server records them: the products it sells (its own list,
// read from the pack's server folder), each purchase a player made, and whether its grant has
// been claimed. What a purchase grants comes from this list alone, never from the client.
// Not thread-safe: the server serialises calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqliteFile.h"

namespace devserver {

class StorePurchases {
 public:
  using Row = std::map<std::string, std::string>;
  enum class Claim { kGranted, kUnknown, kClaimedBefore };

  StorePurchases(const std::string& databasePath, const std::string& productsPath);
  bool isOpen() const { return db_.isOpen(); }

  // The product's row ("productid", "num", "price", "itemtype", "itemid", "itemnum", "title",
  // "message"); nullopt for a product the store does not sell.
  std::optional<Row> product(const std::string& productId) const;
  // A new purchase of a product the store sells; its id.
  std::string record(const std::string& userId, const std::string& productId, long long now);
  // The purchase's grant, once. The product row when granted, and also for a purchase claimed
  // before, so that a device that lost the first answer can still tell what it bought.
  Claim claim(const std::string& userId, const std::string& purchaseId, long long now, Row* product);
  // Every purchase of the user ("id", "product_id", "state"), oldest first.
  std::vector<Row> purchasesOf(const std::string& userId);
  // The user's purchases recorded and never claimed ("id", "product_id"), oldest first.
  std::vector<Row> unclaimedOf(const std::string& userId);

 private:
  std::map<std::string, Row> products_;
  SqliteFile db_;
};

}  // namespace devserver

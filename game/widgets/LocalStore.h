// LocalStore: the desktop's stand-in for the platform store. A purchase shows the store's own
// sheet (product and price, cancel or buy) over the running screen; a buy is recorded by the
// game server, and its grant is then claimed from the server, once. What is granted is what
// the server's record of the product says, never what the game holds for it. One purchase
// runs at a time.
#pragma once

#include <functional>
#include <string>

#include "data/Variant.h"

class LocalStore {
 public:
  enum class Result { kGranted, kCancelled, kFailed };
  struct Outcome {
    Result result = Result::kFailed;
    // Granted: the server's product row ("productid", "num", "price", "itemtype", "itemid",
    // "itemnum", "title", "message"). Failed: "status", why.
    FieldMap product;
  };
  using Report = std::function<void(const Outcome&)>;

  static LocalStore& getInstance();

  // False (and nothing shown) while another purchase runs.
  bool purchase(const std::string& productId, Report report);
  // Claims the grant of a purchase the server recorded; a purchase claimed before fails with
  // "NG_CLAIMED", so a completion delivered twice grants once.
  void claim(const std::string& purchaseId, Report report);
  bool isBusy() const { return busy_ && !sheetIsGone(); }

 private:
  LocalStore() = default;
  void showSheet(const std::string& productId);
  void buy(const std::string& productId);
  void finish(const Outcome& outcome);

  // A sheet left on a screen that has gone ends its purchase unanswered.
  bool sheetIsGone() const;

  bool busy_ = false;
  bool sheetOpen_ = false;
  Report report_;
};

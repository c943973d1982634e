// LocalStore: the desktop's stand-in for the platform store. A purchase shows the store's own
// sheet (product and price, cancel or buy) over the running screen; a buy is recorded by the
// game server, and its grant is then claimed from the server, once. What is granted is what
// the server's record of the product says, never what the game holds for it. One purchase
// runs at a time.
// Like a platform store, it keeps a paid purchase unfinished until the game says its grant is
// stored: one whose claim or grant failed, or the app died on, is delivered again by resume,
// as is a purchase the server recorded that the device never heard back about.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Variant.h"

class LocalStore {
 public:
  enum class Result { kGranted, kCancelled, kFailed };
  struct Outcome {
    Result result = Result::kFailed;
    // Granted: the server's product row ("productid", "num", "price", "itemtype", "itemid",
    // "itemnum", "title", "message") and the "purchaseid" to finish. Failed: "status", why.
    FieldMap product;
    // What the game gave with the purchase and its bought "PRODUCT_ID"; for a purchase only
    // the server knew of, that product alone.
    FieldMap context;
  };
  using Report = std::function<void(const Outcome&)>;

  static LocalStore& getInstance();

  // False (and nothing shown) while another purchase runs. While a paid purchase is
  // unfinished, that one is delivered instead of showing the sheet.
  bool purchase(const std::string& productId, const FieldMap& context, Report report);
  // Claims the grant of a purchase the server recorded; a purchase claimed before fails with
  // "NG_CLAIMED", so a completion delivered twice grants once.
  void claim(const std::string& purchaseId, Report report);
  // Delivers the unfinished purchase; one whose record never came back is looked up among
  // the purchases the server recorded and nobody claimed. False (report not called) when
  // there is none or another purchase runs.
  bool resume(Report report);
  // The grant of the delivered purchase is stored: it is not delivered again.
  void finishPurchase(const std::string& purchaseId);
  bool isBusy() const { return busy_ && !sheetIsGone(); }

 private:
  struct Unfinished {
    std::string purchaseId;  // empty until the server's record came back
    FieldMap context;
    FieldMap product;  // empty until the server's claim named it
  };

  LocalStore() = default;
  void showSheet(const std::string& productId);
  void buy(const std::string& productId);
  void claimUnfinished(Unfinished unfinished);
  void onClaimAnswer(Unfinished unfinished, const std::string& status, const FieldMap& answer);
  void deliver(const Unfinished& unfinished);
  void findOnServer(Unfinished unfinished);
  void finish(const Outcome& outcome);
  void end();
  static std::optional<Unfinished> loadUnfinished();
  static void saveUnfinished(const Unfinished& unfinished);

  // A sheet left on a screen that has gone ends its purchase unanswered.
  bool sheetIsGone() const;

  bool busy_ = false;
  bool sheetOpen_ = false;
  Report report_;
  FieldMap context_;  // of the purchase on the sheet
};

// DrawTransaction: the writes of one draw or scout (price, cards, items, presents, history)
// in one transaction. Nothing is kept unless every write succeeded and the commit did; then
// the status mirror is read back from the store and the draw's results are emptied, so no
// screen shows a price paid or a card won that the store does not hold; the store's refusal
// is told by DataUser::isDrawNotStored.
#pragma once

#include <optional>

#include "data/user/UserDb.h"

class DataUser;

class DrawTransaction {
 public:
  explicit DrawTransaction(DataUser& user);
  ~DrawTransaction();
  DrawTransaction(const DrawTransaction&) = delete;
  DrawTransaction& operator=(const DrawTransaction&) = delete;

  // False when the store could not be opened for the draw: it must not start.
  bool isOpen() const { return session_ && session_->isOpen(); }
  // Commits; false (and nothing kept) when a write failed or the commit did.
  bool keep();

 private:
  void undo();
  DataUser& user_;
  std::optional<userdb::Session> session_;
  bool done_ = false;
};

/*
 * Settles the session once: keep and undo both set done_, so the destructor undoes only a draw
 * that reached neither.
 */
#include "data/user/DrawTransaction.h"

#include "data/user/DataUser.h"
#include "engine/Log.h"

DrawTransaction::DrawTransaction(DataUser& user) : user_(user) {
  session_.emplace(user.getDatabasePath());
  user_.isDrawNotStored = !isOpen();
}

DrawTransaction::~DrawTransaction() {
  if (!done_) undo();
}

bool DrawTransaction::keep() {
  done_ = true;
  if (isOpen() && session_->failedStatements() == 0 && session_->commit()) return true;
  undo();
  user_.isDrawNotStored = true;
  return false;
}

void DrawTransaction::undo() {
  done_ = true;
  engine::logWarning("draw: not stored; nothing of it was kept");
  // Ends before the status is read back, since a Connection made while it lived would join it and
  // see the draw's writes.
  session_.reset();
  user_.setUserStatus();
  user_.gachaResults.clear();
  user_.gachaBonusItems.clear();
  user_.gachaStampInfo.clear();
  user_.scratchChance.clear();
}

// What the server client reads and writes of the player's state and of master data. The
// game installs one on DataUser and DataMaster; tests install their own.
#pragma once

#include "core/Variant.h"

class UserLink {
 public:
  virtual ~UserLink() = default;
  // The user-information row ("USER_ID", "USER_NAME", "USER_RANK", ...).
  virtual FieldMap userInfo() = 0;
  virtual void storeUserId(const std::string& userId) = 0;
  // A text of the user-information row ("COMMENT", "USER_NAME"), once the server has taken it.
  virtual void storeInfoText(const std::string& column, const std::string& text) = 0;
  virtual int currentSceneId() = 0;
  // The next master-data lookup reads the files again (a package may bring new tables).
  virtual void clearMasterCaches() = 0;
};

// The server client's view of the player on the game's own stores.
#pragma once

#include "net/UserLink.h"

class DataUserLink : public UserLink {
 public:
  FieldMap userInfo() override;
  void storeUserId(const std::string& userId) override;
  void storeInfoText(const std::string& column, const std::string& text) override;
  int currentSceneId() override;
  void clearMasterCaches() override;
};

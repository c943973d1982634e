// MasterUserRows: what the master-data getters need to know of the player. The user-state
// store installs an implementation (DataMaster::setUserRows); until then every answer is the
// one of a fresh player with no rows, so master data works on its own (tests, tools).
#pragma once

#include "core/Variant.h"

class MasterUserRows {
 public:
  virtual ~MasterUserRows() = default;

  // In-memory state of the user-state store.
  virtual bool isTutorialEnd() const { return false; }
  virtual bool isCheckPlay() const { return false; }
  virtual int tutorialPhase() const { return 0; }
  virtual int liveType() const { return 0; }
  virtual int eventType() const { return 0; }
  virtual int eventId() const { return 0; }
  virtual int isWideScreen() const { return 0; }
  virtual int userRank() const { return 0; }
  virtual int selectedMusicId() const { return 0; }
  virtual int selectedDifficulty() const { return 0; }
  virtual int userCandy() const { return 0; }
  virtual int userFreeCandy() const { return 0; }

  // Rows of the local database (all values text).
  virtual FieldMap userInfo_get() const { return {}; }
  virtual FieldMapList userMusic_getOpened() const { return {}; }
  virtual FieldMapList userMusic_get() const { return {}; }
  virtual FieldMap userMusic_get(int /*musicId*/, int /*difficulty*/) const { return {}; }
  virtual void userMusic_insert(const FieldMap& /*row*/) { }
  virtual FieldMapList getOpenPremiumShopDataByType(int /*type*/) const { return {}; }
  virtual FieldMapList userGacha_get(int /*gachaId*/) const { return {}; }
  virtual FieldMapList userScoutHistory_get() const { return {}; }
  virtual FieldMapList userPurchase_get(int /*campaignId*/, int /*subId*/) const { return {}; }
  virtual FieldMap userPremiumShopData_get(int /*id*/) const { return {}; }
  virtual void userPremiumShopData_update(const FieldMap& /*row*/) { }
  virtual FieldMap userLogData_get(int /*id*/) const { return {}; }
  virtual FieldMap userMainStoryStatus_get(int /*story*/, int /*stage*/) const { return {}; }
  virtual FieldMapList userPersonalStoryStatus_get() const { return {}; }
  virtual FieldMapList userAlbum_get() const { return {}; }
  virtual FieldMapList userChara_get() const { return {}; }
  virtual FieldMapList userGachaSummary_get() const { return {}; }
  // The friend summary last received from the server (empty before the first answer).
  virtual FieldMapList friendSummary() const { return {}; }
  virtual FieldMap userPanelMissionHistory_get(int /*panelId*/, int /*missionNo*/) const { return {}; }
  virtual FieldMapList patchHistory_get(int /*id*/) const { return {}; }
  virtual void patchHistory_insert(const FieldMap& /*row*/) { }
};

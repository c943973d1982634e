// What master-data getters read of the player, answered by the store.
#pragma once

#include "data/master/MasterUserRows.h"

class DataUser;

// Lets master-data getters depend on the MasterUserRows interface without knowing DataUser. Every
// method is marked override, so a signature changed in the interface stops the build here instead
// of leaving a method uncalled.
class UserMasterRows : public MasterUserRows {
 public:
  // The pointer is stored unchecked and every method dereferences it, so it must be non-null and
  // outlive this object.
  explicit UserMasterRows(DataUser* user) : user_(user) {}

  bool isTutorialEnd() const override;
  bool isCheckPlay() const override;
  int tutorialPhase() const override;
  int liveType() const override;
  int eventType() const override;
  int eventId() const override;
  int isWideScreen() const override;
  int userRank() const override;
  int selectedMusicId() const override;
  int selectedDifficulty() const override;
  int userCandy() const override;
  int userFreeCandy() const override;

  FieldMap userInfo_get() const override;
  FieldMapList userMusic_getOpened() const override;
  FieldMapList userMusic_get() const override;
  FieldMap userMusic_get(int musicId, int difficulty) const override;
  void userMusic_insert(const FieldMap& row) override;
  FieldMapList getOpenPremiumShopDataByType(int type) const override;
  FieldMapList userGacha_get(int gachaId) const override;
  FieldMapList userScoutHistory_get() const override;
  FieldMapList userPurchase_get(int campaignId, int subId) const override;
  FieldMap userPremiumShopData_get(int id) const override;
  void userPremiumShopData_update(const FieldMap& row) override;
  FieldMap userLogData_get(int id) const override;
  FieldMap userMainStoryStatus_get(int story, int stage) const override;
  FieldMapList userPersonalStoryStatus_get() const override;
  FieldMapList userAlbum_get() const override;
  FieldMapList userChara_get() const override;
  FieldMap userPanelMissionHistory_get(int panelId, int missionNo) const override;
  FieldMapList friendSummary() const override;
  FieldMapList userGachaSummary_get() const override;
  FieldMapList patchHistory_get(int id) const override;
  void patchHistory_insert(const FieldMap& row) override;

 private:
  // Not owned. The const methods can still call non-const methods of DataUser, since constness
  // covers the pointer and not the object behind it.
  DataUser* user_;
};

/*
 * Answers what master-data code asks about the player by forwarding each call to the one DataUser
 * behind user_. The plain getters read a member of it at the moment of the call, and the row
 * methods pass their arguments on unchanged. Nothing is cached here, so two calls may differ when
 * the player's state changed in between. Three methods write: they hand the row on and return
 * nothing, so a caller learns of no failure through them.
 */
#include "data/user/UserMasterRows.h"

#include "data/user/DataUser.h"

bool UserMasterRows::isTutorialEnd() const { return user_->isTutorialEnd; }
bool UserMasterRows::isCheckPlay() const { return user_->isCheckPlay; }
int UserMasterRows::tutorialPhase() const { return user_->tutorialPhase; }
int UserMasterRows::liveType() const { return user_->liveType; }
int UserMasterRows::eventType() const { return user_->eventType; }
int UserMasterRows::eventId() const { return user_->eventId; }
// An int here, unlike the two bool flags at the top; the override has to return the type that
// MasterUserRows declares.
int UserMasterRows::isWideScreen() const { return user_->isWideScreen; }
int UserMasterRows::userRank() const { return user_->userRank; }
int UserMasterRows::selectedMusicId() const { return user_->selectedMusicId; }
int UserMasterRows::selectedDifficulty() const { return user_->selectedDifficulty; }
int UserMasterRows::userCandy() const { return user_->userCandy; }
int UserMasterRows::userFreeCandy() const { return user_->userFreeCandy; }

FieldMap UserMasterRows::userInfo_get() const { return user_->userInfo_get(); }
FieldMapList UserMasterRows::userMusic_getOpened() const { return user_->userMusic_getOpened(); }
FieldMapList UserMasterRows::userMusic_get() const { return user_->userMusic_get(); }
// Overload of the list getter above: with a music id and a difficulty it returns one FieldMap
// instead of a FieldMapList, so the arguments alone choose which is called.
FieldMap UserMasterRows::userMusic_get(int musicId, int difficulty) const {
  return user_->userMusic_get(musicId, difficulty);
}
void UserMasterRows::userMusic_insert(const FieldMap& row) { user_->userMusic_insert(row); }
FieldMapList UserMasterRows::getOpenPremiumShopDataByType(int type) const {
  return user_->getOpenPremiumShopDataByType(type);
}
FieldMapList UserMasterRows::userGacha_get(int gachaId) const { return user_->userGacha_get(gachaId); }
FieldMapList UserMasterRows::userScoutHistory_get() const { return user_->userScoutHistory_get(); }
FieldMapList UserMasterRows::userPurchase_get(int campaignId, int subId) const {
  return user_->userPurchase_get(campaignId, subId);
}
FieldMap UserMasterRows::userPremiumShopData_get(int id) const { return user_->userPremiumShopData_get(id); }
void UserMasterRows::userPremiumShopData_update(const FieldMap& row) { user_->userPremiumShopData_update(row); }
FieldMap UserMasterRows::userLogData_get(int id) const { return user_->userLogData_get(id); }
FieldMap UserMasterRows::userMainStoryStatus_get(int story, int stage) const {
  return user_->userMainStoryStatus_get(story, stage);
}
FieldMapList UserMasterRows::userPersonalStoryStatus_get() const { return user_->userPersonalStoryStatus_get(); }
FieldMapList UserMasterRows::userAlbum_get() const { return user_->userAlbum_get(); }
FieldMapList UserMasterRows::userChara_get() const { return user_->userChara_get(); }
// Reads a member of DataUser, where the row methods around it call a method; it gives the list as
// it stands at the call.
FieldMapList UserMasterRows::friendSummary() const { return user_->friendSummary; }

FieldMap UserMasterRows::userPanelMissionHistory_get(int panelId, int missionNo) const {
  return user_->userPanelMissionHistory_get(panelId, missionNo);
}
FieldMapList UserMasterRows::userGachaSummary_get() const { return user_->userGachaSummary_get(); }
FieldMapList UserMasterRows::patchHistory_get(int id) const { return user_->patchHistory_get(id); }
void UserMasterRows::patchHistory_insert(const FieldMap& row) { user_->patchHistory_insert(row); }

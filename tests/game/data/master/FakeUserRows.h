// The player's side of the master getters, as plain fields a test fills in.
#pragma once

#include <map>
#include <utility>

#include "data/master/MasterUserRows.h"

// Holds everything in memory and returns copies, so a getter cannot change the player's data
// except through the insert and update calls. Those write into the same containers the reads use,
// so a later read sees them.
class FakeUserRows : public MasterUserRows {
 public:
  bool tutorialEnd = true;
  int rank = 1;
  int live = 0;
  int event = 0;
  int eventIdValue = 0;
  int candy = 0;
  int freeCandy = 0;
  FieldMap info;
  FieldMapList opened;
  // Keyed by song id and difficulty, so each difficulty of a song has its own record.
  std::map<std::pair<int, int>, FieldMap> music;
  // Keeps every inserted row in order, repeats included, so a test can count the calls; the music
  // map holds just the latest row per key.
  FieldMapList inserted;
  std::map<int, FieldMapList> passes;
  std::map<int, FieldMapList> gachaDraws;
  FieldMapList scouts;
  std::map<std::pair<int, int>, FieldMapList> purchases;
  std::map<int, FieldMap> premium;
  FieldMapList premiumUpdates;
  std::map<int, FieldMap> logData;
  std::map<std::pair<int, int>, FieldMap> mainStory;
  std::map<std::pair<int, int>, FieldMap> panelHistory;
  std::map<int, FieldMapList> patches;

  bool isTutorialEnd() const override { return tutorialEnd; }
  int userRank() const override { return rank; }
  int liveType() const override { return live; }
  int eventType() const override { return event; }
  int eventId() const override { return eventIdValue; }
  int userCandy() const override { return candy; }
  int userFreeCandy() const override { return freeCandy; }
  FieldMap userInfo_get() const override { return info; }
  FieldMapList userMusic_getOpened() const override { return opened; }
  FieldMap userMusic_get(int id, int level) const override {
    const auto found = music.find({id, level});
    // A song without a record gives a row of "0" texts, not an empty row, so the caller can read
    // its columns and tell it from a real record by the MUSIC_ID.
    return found == music.end() ? FieldMap{{"MUSIC_ID", "0"}, {"DIFFICULTY", "0"}, {"PLAY_COUNT", "0"}} : found->second;
  }
  void userMusic_insert(const FieldMap& row) override {
    inserted.push_back(row);
    music[{fieldOf(row, "MUSIC_ID").asInt(), fieldOf(row, "DIFFICULTY").asInt()}] = row;
  }
  // Returns what the test stored under the type, without looking at EXPIRE_AT; a test that wants
  // an expired pass gone has to leave it out.
  FieldMapList getOpenPremiumShopDataByType(int type) const override {
    const auto found = passes.find(type);
    return found == passes.end() ? FieldMapList{} : found->second;
  }
  FieldMapList userGacha_get(int id) const override {
    const auto found = gachaDraws.find(id);
    return found == gachaDraws.end() ? FieldMapList{} : found->second;
  }
  FieldMapList userScoutHistory_get() const override { return scouts; }
  FieldMapList userPurchase_get(int campaignId, int subId) const override {
    const auto found = purchases.find({campaignId, subId});
    return found == purchases.end() ? FieldMapList{} : found->second;
  }
  FieldMap userPremiumShopData_get(int id) const override {
    const auto found = premium.find(id);
    return found == premium.end() ? FieldMap{} : found->second;
  }
  // Logs the row and also replaces the stored one with the same ID, so the next get returns the
  // update.
  void userPremiumShopData_update(const FieldMap& row) override {
    premiumUpdates.push_back(row);
    premium[fieldOf(row, "ID").asInt()] = row;
  }
  FieldMap userLogData_get(int id) const override {
    const auto found = logData.find(id);
    return found == logData.end() ? FieldMap{} : found->second;
  }
  FieldMap userMainStoryStatus_get(int story, int stage) const override {
    const auto found = mainStory.find({story, stage});
    // The missing status is the number -1, which differs from a recorded 0; the panel history
    // below answers "0" instead.
    return found == mainStory.end() ? FieldMap{{"STATUS", -1}} : found->second;
  }
  FieldMap userPanelMissionHistory_get(int panel, int mission) const override {
    const auto found = panelHistory.find({panel, mission});
    return found == panelHistory.end() ? FieldMap{{"STATUS", "0"}} : found->second;
  }
  FieldMapList patchHistory_get(int id) const override {
    const auto found = patches.find(id);
    return found == patches.end() ? FieldMapList{} : found->second;
  }
  // Appends without checking for an earlier entry, so recording a patch twice shows up as a list
  // of two.
  void patchHistory_insert(const FieldMap& row) override { patches[fieldOf(row, "ID").asInt()].push_back(row); }
};

// LiveSettlement: settles a cleared live on the device in one call: the base gains and their
// multipliers, the status grants, the song's play records and live missions, and the
// live-result map (DataUser::liveResult). It sends nothing: it raises the flags and fills the
// parameters of the result posts that the live sends afterwards.
#pragma once

#include <array>
#include <string>

#include "core/Variant.h"

struct LiveOutcome {
  FieldMap musicRow;
  FieldMap partyRow;  // CHARA_ID_1 ... CHARA_ID_8
  float score = 0;
  int maxCombo = 0;
  std::array<int, 5> counts{};
  int rank = 0;  // 0 none, 1 C, 2 B, 3 A, 4 S
  int partyLuck = 0;
  bool isPvpLive = false;
};

struct LivePosts {
  bool toPostUserInfo = false;
  bool toPostScore = false;
  FieldMap scorePostData;
  bool toPostPartyInfo = false;
  bool toPostScoreEvent = false;
  FieldMap scoreEventPostData;
  bool toPostExchangeEvent = false;
  FieldMap exchangeEventPostData;
  bool toPostTeamScoreEvent = false;
  FieldMap teamScoreEventPostData;
  bool toPostLevelUpEvent = false;
  FieldMap levelUpEventPostData;
  bool toPostUserProfile = false;
  bool toMigrateUserMusic = false;
  bool toPostPvpRoomUpdate = false;
  FieldMap pvpRoomUpdateData;
  bool toPostPvpPoint = false;
  FieldMap pvpPointPostData;
};

struct LiveGains {
  int exp = 0;
  float coin = 0;
  int friendPoints = 0;
  int storyPoints = 0;
  int love = 0;
  bool proModeCoinUp = false;
  int itemDropCount = 0;
  int cardDropCount = 0;
  float rarePercent = 0;
  int rarePercentBase = 0;
  std::string itemTable = "item_table";
  bool premiumItemEvent = false;
  FieldMap cardDropRow;
  bool cardDropEvent = false;
};

class LiveSettlement {
 public:
  // In double precision: a float 1.2 widened pays one coin too many on multiples of 5.
  static constexpr double kProModeCoinFactor = 1.2;
  static constexpr int kPvpRoomFinished = 1100;
  static constexpr int kPvpRoomPlaying = 1000;

  LiveSettlement(const LiveOutcome& outcome, LivePosts& posts);

  // Reads the master tables a settlement reads ahead, so that the frame that settles does
  // not decode them.
  static void preloadTables();
  // Returns true for a full combo (no GOOD, BAD or MISS).
  bool endGame();

  // The gains before the status grants (steps that read master data and the live set-up).
  LiveGains computeGains();
  static int rankRowIndex(int rank);

 private:
  void applyDailyEvents(LiveGains& gains, float expBase, float coinBase, int loveBase, int talk);
  void resetResultKeys();
  void grantStatus(const LiveGains& gains);
  void updateRecords();
  void grantMission(const FieldMap& reward, const char* kind, const char* grade, const std::string& title);
  void writeResultValues(const LiveGains& gains);

  const LiveOutcome& outcome_;
  LivePosts& posts_;
  FieldMap& result_;
  int storedHighScore_ = 0;
};

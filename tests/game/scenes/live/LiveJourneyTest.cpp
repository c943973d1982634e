// The road to a live and back as a player takes it, against the local game server and the
// sample pack as built: home, the live select with its filter, a guest, the unit, the live
// played on the beat, every result panel, and home again; the store then holds what the live
// settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "support/HomeVisit.h"

namespace {

class LiveJourney : public GameJourney {
 protected:
  // The live select's filter: hide one difficulty, then close it.
  bool filterOutExpert() {
    if (!tapPicture("image/live/btn_filter.png")) return false;
    settle();
    if (!tapPicture("image/live/btn_diff_expert_on.png")) return false;
    if (!tapPicture("image/another/btn_close.png")) return false;
    settle();
    return DataUser::getInstance()->isMusicFilterSeted();
  }
  static NodeMusicSelector* carousel() {
    auto* select = running<GameLiveSelectScene>();
    return select && select->musicSelectPanel ? select->musicSelectPanel->musicSelector : nullptr;
  }
  // What the panel over the middle disc shows, once it has faded in.
  engine::Node* propertyPanel() {
    settle();
    return carousel() ? carousel()->getChildByTag(NodeMusicSelector::kPropertyTag) : nullptr;
  }
  static bool holdsPicture(engine::Node* root, const std::string& picture) {
    return engine::findNode(root, [&](engine::Node* node) {
             auto* sprite = dynamic_cast<engine::Sprite*>(node);
             return sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with(picture);
           }) != nullptr;
  }
  static bool holdsText(engine::Node* root, const std::string& text) {
    return engine::findNode(root, [&](engine::Node* node) {
             auto* label = dynamic_cast<engine::Label*>(node);
             return label && label->getString() == text;
           }) != nullptr;
  }
  // The disc in the middle of the ring.
  static engine::Node* middleDisc() { return carousel()->discLayer->getChildByTag(carousel()->centredTag); }
  // The song row of the carousel's middle disc at its difficulty.
  static FieldMap centredSong() {
    return DataMaster::getInstance()->getMusicTitleByDUSetting(carousel()->centredMusicId, carousel()->difficulty);
  }
};

TEST_F(LiveJourney, home_to_a_live_with_filter_guest_and_unit_through_every_result_panel_and_home_with_the_store_settled) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->liveButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(filterOutExpert());
  ASSERT_TRUE(turnCarouselTo(0));
  std::vector<std::string> panels;
  ASSERT_TRUE(startLiveOnSong(0, [&](const std::string& panel) { panels.push_back(panel); }));
  EXPECT_EQ(panels, (std::vector<std::string>{"multiplier", "guests", "unit"})) << "the score event offers a multiple";
  DataUser* user = DataUser::getInstance();
  const FieldMap guest = user->selectedGuest;
  EXPECT_FALSE(fieldOf(guest, "USER_ID").asString().empty()) << "a guest of the server's list";
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());

  const FieldMap result = user->liveResult;
  // Coins also come as the rewards of the live missions cleared for the first time.
  int missionCoins = 0;
  for (const FieldMap& reward : user->liveMissionRewards) {
    if (fieldOf(reward, "itemId").asInt() == 1) missionCoins += fieldOf(reward, "itemCount").asInt();
  }
  std::vector<std::string> walked;
  ASSERT_TRUE(walkResultPanels([&](const std::string& panel) { walked.push_back(panel); }));
  for (const char* panel : {"score", "gain", "love"}) {
    EXPECT_NE(std::find(walked.begin(), walked.end(), panel), walked.end()) << panel;
  }
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(tapPicture("image/system/btn_home.png"));
  ASSERT_NE(waitForHome(backend), nullptr);

  // What the settlement gave, as the store keeps it.
  user->setUserStatus();
  EXPECT_GT(fieldOf(result, "gainExp").asInt(), 0);
  EXPECT_EQ(user->userRank, fieldOf(result, "afterUserRank").asInt());
  EXPECT_EQ(user->userCoin, fieldOf(result, "beforeUserCoin").asInt() + fieldOf(result, "gainCoin").asInt() + missionCoins);
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  for (int n = 0; n < 8; ++n) {
    const int cardId = fieldOf(party, "CHARA_ID_" + std::to_string(n + 1)).asInt();
    if (cardId == 0) continue;
    EXPECT_EQ(fieldOf(user->userChara_get(cardId), "LOVE").asInt(), fieldOf(result, "afterLove" + std::to_string(n)).asInt())
        << "slot " << n + 1;
  }
  const FieldMap record = user->userMusic_get(user->selectedMusicId, user->selectedDifficulty);
  EXPECT_GE(fieldOf(record, "PLAY_COUNT").asInt(), 1);
  EXPECT_EQ(fieldOf(record, "HIGH_SCORE").asInt(), fieldOf(result, "score").asInt());
  EXPECT_EQ(fieldOf(result, "liveMissionPlayC").asInt(), 2) << "the first clear meets the clear-count mission";
  for (const Variant& card : user->liveDropCharaIds) EXPECT_FALSE(user->userChara_get(card.asInt()).empty());
  if (fieldOf(result, "toShowScoreEventGain").asBool()) {
    const auto ranking = server->eventRanking("scoreevent", user->eventId);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(std::stoi(ranking[0].at("total")), fieldOf(result, "goalTotalEventPoint").asInt());
  }
}

// The panel over the middle disc on the pack's songs: an event song's item held, a daily
// song's time left, the rank that opens a song not open yet, and a song's daily events.
TEST_F(LiveJourney, the_panel_over_the_middle_disc_shows_what_each_song_of_the_pack_has) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  ASSERT_TRUE(homeStands());
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(turnCarouselTo(0));
  ASSERT_EQ(user->liveType, 2) << "the pack's score event opens on its songs";
  engine::Node* panel = propertyPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(holdsPicture(panel, "image/live/frame_score_event_item.png"));
  EXPECT_TRUE(holdsPicture(panel, "/icon_score_event_item_small.png"));
  const int held = fieldOf(user->userScoreEventItem_get(fieldOf(centredSong(), "USE_ITEM_ID").asInt()), "ITEM_NUM").asInt();
  EXPECT_TRUE(holdsText(panel, Manager::getCommaFormat(held))) << held << " held";

  // The daily song of the day (the journey runs on a Sunday).
  const auto rebuilt = [this](const std::function<void()>& leave) {
    auto* shown = running<GameLiveSelectScene>();
    leave();
    return stepUntil([shown] { return running<GameLiveSelectScene>() && running<GameLiveSelectScene>() != shown; });
  };
  ASSERT_TRUE(rebuilt([this] { ASSERT_TRUE(tapPicture("image/live/btn_3select_3off.png")); }));
  ASSERT_TRUE(turnCarouselTo(0));
  ASSERT_EQ(user->liveType, 1);
  panel = propertyPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(holdsPicture(panel, "image/live/frame_time.png"));
  EXPECT_TRUE(holdsText(panel, DataMaster::getInstance()->getDailyMusicLeftTime(centredSong())));

  // The next song to open waits for its rank.
  ASSERT_TRUE(chooseNormalSongs());
  const auto locked = std::find_if(carousel()->discSongs.begin(), carousel()->discSongs.end(),
                                   [](const FieldMap& song) { return fieldOf(song, "IS_NEAREST").asInt() == 1; });
  ASSERT_NE(locked, carousel()->discSongs.end());
  const int lockedId = fieldOf(*locked, "ID").asInt();
  ASSERT_TRUE(turnCarouselTo(lockedId));
  panel = propertyPanel();
  ASSERT_NE(panel, nullptr);
  const FieldMap lockedRow = DataMaster::getInstance()->getMusicTitle(lockedId, carousel()->difficulty);
  EXPECT_TRUE(holdsText(panel, "ランク" + std::to_string(fieldOf(lockedRow, "OPEN_RANK").asInt())));
  EXPECT_TRUE(holdsText(panel, "で開放"));

  // Once the player has opened Neon Dream, its two daily events light their marks.
  user->userMusic_insert({{"MUSIC_ID", "6"}, {"DIFFICULTY", "1"}, {"PLAY_COUNT", "0"}, {"HIGH_SCORE", "0"},
                          {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", "0"}, {"CELAR_COUNT", "0"}, {"MISSION_CLEAR", "0"},
                          {"OTHER", "0"}});
  ASSERT_TRUE(rebuilt([] { Manager::gotoScene(10); }));
  ASSERT_TRUE(turnCarouselTo(6));
  ASSERT_NE(propertyPanel(), nullptr);
  const struct {
    int tag;
    engine::Vec2 at;
  } marks[] = {{99995, {-93, 102}}, {99994, {-93, 62}}};
  for (const auto& mark : marks) {
    engine::Node* shownMark = middleDisc()->getChildByTag(mark.tag);
    ASSERT_NE(shownMark, nullptr);
    EXPECT_EQ(shownMark->getOpacity(), 255) << mark.tag << ": the rarer member's drop, then the item drop";
    EXPECT_EQ(shownMark->getPosition(), mark.at) << mark.tag;
  }
}

}  // namespace

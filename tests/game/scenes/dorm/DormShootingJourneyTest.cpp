// A returning player's dorm and shooting game on the sample pack as built, against the local
// game server: the dorm at three times of day with the girls where the schedule puts them and
// a talk that pays its experience, and the shooting game reached from home through the song
// list, its song downloaded, played to its end by a finger that steers for the coins.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/dorm/HakoniwaDormScene.h"
#include "scenes/dorm/VevevedaShootingScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/top/Top.h"
#include "support/HomeVisit.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/ShootingPilot.h"
#include "widgets/dorm/DormPlaces.h"
#include "widgets/dorm/HakoniwaChara.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShootingSong = 40001;
// The song list's EASY buttons stand in one column.

template <typename T>
T* running() {
  return dynamic_cast<T*>(Base::getRunningBase());
}

class DormShootingJourney : public ScreenFixture {
 protected:
  void SetUp() override {
    pack_ = samplePackDir();
    if (pack_.empty()) GTEST_SKIP() << "no sample pack built";
    server_ = startLocalGameServer(pack_, records_.path() + "devserver.sqlite");
    ASSERT_TRUE(server_);
    previousSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({pack_ + "/assets"});
    // Installed as the first start leaves it, but for the songs, which come one by one.
    for (const auto& entry : fs::directory_iterator(pack_ + "/resource")) {
      if (entry.path().filename() == "music") continue;
      fs::copy(entry.path(), writable.path() + "resource/" + entry.path().filename().string(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    trustLocalGameServer(*server_, writable.path());
    engine::Clock::setTimeZone("Asia/Tokyo");
    DataMaster::getInstance()->clearCache();
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    // The home screen registers the player with this server first.
    FieldMap info = user->userInfo_get();
    info["USER_ID"] = "";
    user->userInfo_update(info);
    user->toShowTitleMovie(1);
    user->setUserStatus();
    user->setUserRankData();
    user->userStaminaMax = 40;
    user->userStamina = 40;
    user->updateUserStatus();
  }

  void TearDown() override {
    if (pack_.empty()) return;
    engine::Director::getInstance()->reset();
    DataServer::getInstance()->setSceneLink(nullptr);
    if (server_) server_->stop();
    GameConfig::reset();
    engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
    engine::Clock::release();
    DataMaster::getInstance()->clearCache();
  }

  void at(int year, int month, int day, int hour, int minute) {
    engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({year, month, day, hour, minute, 0})));
  }

  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
    return stepUntilWithin(done, limit);
  }

  // Answers the live select's entry popups (an opened stage: later; an opened song: OK, which
  // builds the select anew) until its song panel stands idle.
  bool answerSelectPopups() {
    for (int frame = 0; frame < 6000; frame += 10) {
      backend.stepFrames(10);
      auto* select = running<GameLiveSelectScene>();
      NodeGameLiveMusicSelect* panel = select ? select->musicSelectPanel : nullptr;
      if (!panel) continue;
      engine::Node* popup = select->getChildByTag(overlay::kPopupTag);
      if (!popup) popup = panel->getChildByTag(NodeGameLiveMusicSelect::kStagePopupTag);
      if (!popup) {
        if (panel->popupStep == NodeGameLiveMusicSelect::kPopupIdle && !panel->isAnimating) return true;
        continue;
      }
      // Its first button: later, or OK.
      engine::Node* button = engine::findNode(popup, [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n); });
      if (button) backend.tap(centreOf(button));
    }
    return false;
  }

  // Home, as a player comes back to the game.
  void home() { ASSERT_NE(visitHome(backend), nullptr); }

  // The node's centre on screen.
  static engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
  }

  // Whether the girl stands inside her place (a line, an area's box or a point).
  static bool standsInPlace(const HakoniwaChara& girl) {
    std::vector<engine::Vec2> corners;
    for (const char* n : {"1", "2", "3", "4"}) {
      corners.push_back(dormplaces::exchangeSystemPos(
          {fieldOf(girl.posRow, std::string("X") + n).asFloat(), fieldOf(girl.posRow, std::string("Y") + n).asFloat()},
          {1136, 640}));
    }
    const int type = fieldOf(girl.posRow, "TYPE").asInt();
    const size_t used = type == HakoniwaChara::kLine ? 2 : type == HakoniwaChara::kArea ? 4 : 1;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (size_t i = 0; i < used; ++i) {
      minX = std::min(minX, corners[i].x);
      maxX = std::max(maxX, corners[i].x);
      minY = std::min(minY, corners[i].y);
      maxY = std::max(maxY, corners[i].y);
    }
    const engine::Vec2 p = girl.position;
    return p.x >= minX - 1 && p.x <= maxX + 1 && p.y >= minY - 1 && p.y <= maxY + 1;
  }

  // The dorm's floor as the schedule has it: every girl the store placed on this floor (or
  // upstairs from the first floor's places 1 to 4) stands in her place, doing her action.
  void expectTheScheduleOn(NodeHakoniwa& panel, const std::string& when) {
    const FieldMapList rows = DataUser::getInstance()->userHakoniwaDetail_get();
    size_t expected = 0;
    for (const FieldMap& row : rows) {
      const int field = fieldOf(row, "FIELD_ID").asInt();
      const int pos = fieldOf(row, "POS_ID").asInt();
      if (field == panel.roomMode || (panel.roomMode == 2 && field == 1 && pos >= 1 && pos <= 4)) ++expected;
    }
    EXPECT_EQ(panel.charas.size(), expected) << when;
    for (const HakoniwaChara* girl : panel.charas) {
      EXPECT_TRUE(standsInPlace(*girl)) << when << ": girl " << girl->charaId;
      const auto row = std::find_if(rows.begin(), rows.end(), [girl](const FieldMap& r) {
        return fieldOf(r, "CHARA_ID").asInt() == girl->charaId;
      });
      ASSERT_NE(row, rows.end()) << when;
      EXPECT_EQ(girl->actionId, fieldOf(*row, "ACTION_ID").asInt()) << when;
    }
  }

  // The slot in force now names the place of every girl the store placed.
  void expectTheTimetable(const std::string& when) {
    const std::tm local = engine::Clock::localTime(engine::Clock::now());
    const FieldMap slot = DataMaster::getInstance()->getHakoniwaScheduleByTime(local.tm_wday, local.tm_hour, local.tm_min);
    ASSERT_FALSE(slot.empty()) << when;
    const FieldMapList rows = DataUser::getInstance()->userHakoniwaDetail_get();
    EXPECT_GE(rows.size(), 5u) << when;
    for (const FieldMap& row : rows) {
      const std::string n = fieldOf(row, "CHARA_ID").asString();
      EXPECT_EQ(fieldOf(row, "FIELD_ID").asInt(), fieldOf(slot, "FIELD" + n).asInt()) << when << " girl " << n;
      const std::string places = "-" + fieldOf(slot, "POS" + n).asString() + "-";
      EXPECT_NE(places.find("-" + std::to_string(fieldOf(row, "POS_ID").asInt())), std::string::npos) << when;
    }
  }

  // The texture the dorm's floor picture was drawn from.
  static std::string roomPicture(NodeHakoniwa& panel, int tag) {
    auto* picture = dynamic_cast<engine::Sprite*>(panel.roomLayer()->getChildByTag(tag));
    return picture ? picture->getTexture()->getName() : "";
  }

  // Taps the floor frame's button and waits for the dorm to open on that floor.
  void changeFloor(int buttonTag) {
    HakoniwaDormScene* dorm = running<HakoniwaDormScene>();
    engine::Node* button = dorm->getChildByTag(HakoniwaDormScene::kFloorFrameTag)->getChildByTag(buttonTag);
    ASSERT_NE(button, nullptr);
    backend.tap(centreOf(ui::buttonItem(button)));
    ASSERT_TRUE(stepUntil([dorm] { return running<HakoniwaDormScene>() && running<HakoniwaDormScene>() != dorm; }));
    backend.stepFrames(2);
  }

  static HakoniwaChara* firstTalker(NodeHakoniwa& panel) {
    for (HakoniwaChara* girl : panel.charas) {
      if (girl->markKind != HakoniwaChara::kNoMark) return girl;
    }
    return nullptr;
  }

  std::string pack_;
  TempDir records_;
  std::unique_ptr<devserver::DevServer> server_;
  std::vector<std::string> previousSearchPaths_;
};

TEST_F(DormShootingJourney, the_dorm_shows_the_schedule_of_each_time_of_day_and_a_talk_pays_its_experience) {
  struct Visit {
    int hour, minute, timeOfDay;
  };
  DataUser* user = DataUser::getInstance();
  // A Tuesday: morning, evening (the comments made in the morning have fallen due), night.
  for (const Visit& visit : {Visit{8, 0, 1}, Visit{18, 0, 2}, Visit{23, 30, 3}}) {
    const std::string when = std::to_string(visit.hour) + ":" + std::to_string(visit.minute);
    at(2026, 12, 22, visit.hour, visit.minute);
    ASSERT_NO_FATAL_FAILURE(home());
    auto* preview = dynamic_cast<NodeHakoniwa*>(running<Top>()->getChildByTag(overlay::kDormPreviewTag));
    ASSERT_NE(preview, nullptr) << "the home screen shows the dorm as its background";
    engine::Node* toDorm = nullptr;
    // The way into the dorm shows once the preview has opened.
    ASSERT_TRUE(stepUntil([&] {
      toDorm = engine::findNode(preview, [](engine::Node* n) { return n->getTag() == NodeHakoniwa::kToDormButtonTag; });
      return toDorm != nullptr;
    }));
    backend.tap(centreOf(ui::buttonItem(toDorm) ? ui::buttonItem(toDorm) : toDorm));
    ASSERT_TRUE(stepUntil([] { return running<HakoniwaDormScene>() != nullptr; }));
    backend.stepFrames(2);
    ASSERT_NO_FATAL_FAILURE(expectTheTimetable(when));
    HakoniwaDormScene* dorm = running<HakoniwaDormScene>();
    EXPECT_EQ(dorm->panel()->roomMode, 2);
    EXPECT_TRUE(roomPicture(*dorm->panel(), 20000).ends_with(engine::formatText("image/bg/dorm_%d_2_1.png", visit.timeOfDay)))
        << when;
    expectTheScheduleOn(*dorm->panel(), when + " upstairs");

    // Downstairs through the floor frame's button.
    ASSERT_NO_FATAL_FAILURE(changeFloor(HakoniwaDormScene::kFirstFloorButtonTag));
    dorm = running<HakoniwaDormScene>();
    EXPECT_EQ(dorm->panel()->roomMode, 1);
    EXPECT_TRUE(roomPicture(*dorm->panel(), 10000).ends_with(engine::formatText("image/bg/dorm_%d_1_1.png", visit.timeOfDay)))
        << when;
    expectTheScheduleOn(*dorm->panel(), when + " downstairs");
    if (visit.hour != 18) continue;

    // By the evening the comments made in the morning have fallen due: a girl who has one
    // talks, and the next touch pays her comment's experience.
    HakoniwaChara* talker = firstTalker(*dorm->panel());
    if (!talker) {
      ASSERT_NO_FATAL_FAILURE(changeFloor(HakoniwaDormScene::kSecondFloorButtonTag));
      dorm = running<HakoniwaDormScene>();
      talker = firstTalker(*dorm->panel());
    }
    ASSERT_NE(talker, nullptr) << "four comments are due and every girl is placed";
    const int rank = user->userRank;
    const int exp = user->userRankExp;
    const int gain = talker->commentExp;
    EXPECT_GT(gain, 0);
    backend.tap(talker->touchPoint());
    ASSERT_TRUE(stepUntil([talker] { return talker->state == HakoniwaChara::kTalking; }));
    EXPECT_NE(talker->bubble, nullptr);
    backend.tap({568, 600});
    EXPECT_TRUE(user->userRank > rank || user->userRankExp == exp + gain);
    EXPECT_EQ(fieldOf(DataUser::getInstance()->userInfo_get(), "USER_RANK_EXP").asInt(), user->userRankExp);
    const int talkerId = talker->charaId;
    const FieldMapList rows = user->userHakoniwaDetail_get();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [talkerId](const FieldMap& row) {
      return fieldOf(row, "CHARA_ID").asInt() == talkerId && fieldOf(row, "COMMENT_TIME").asInt() == 0;
    })) << "her comment is spent";
    backend.stepFrames(150);
    EXPECT_FALSE(dorm->panel()->isLocked);
  }
}


TEST_F(DormShootingJourney, the_shooting_game_from_the_song_list_plays_to_its_end_and_its_coins_join_the_store) {
  at(2026, 12, 22, 12, 0);
  ASSERT_NO_FATAL_FAILURE(home());
  DataUser* user = DataUser::getInstance();
  const int coinsBefore = user->userCoin;
  // Not the first song select since the start, which would open on the running event's songs;
  // and the shooting game's entry is open to this player (songs open with their first record).
  user->isFirstMusicSelect = false;
  user->userMusic_insert({{"MUSIC_ID", kShootingSong}, {"DIFFICULTY", 1}, {"HIGH_SCORE", 0}, {"PLAY_COUNT", 0}});
  backend.tap(centreOf(ui::buttonItem(running<Top>()->liveButton)));
  ASSERT_TRUE(stepUntil([] { return running<GameLiveSelectScene>() != nullptr; }));
  ASSERT_TRUE(answerSelectPopups());
  NodeMusicSelector* carousel = running<GameLiveSelectScene>()->musicSelectPanel->musicSelector;
  const auto standing = [carousel] { return carousel->canAction() && carousel->lastCentredIndex >= 0; };
  for (size_t turn = 0; turn < carousel->discSongs.size(); ++turn) {
    ASSERT_TRUE(stepUntil(standing));
    if (carousel->centredMusicId == kShootingSong) break;
    // The right arrow turns the next disc into the middle.
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Node* arrow = engine::findNode(running<GameLiveSelectScene>(), [size](engine::Node* node) {
      return dynamic_cast<engine::Menu*>(node) && node->getPositionX() == size.width - 60 &&
             node->getPositionY() == size.height / 2;
    });
    ASSERT_NE(arrow, nullptr);
    backend.tap(centreOf(ui::buttonItem(const_cast<engine::Node*>(arrow))));
    backend.stepFrames(2);
  }
  ASSERT_EQ(carousel->centredMusicId, kShootingSong) << "the carousel offers the shooting game";
  // The first tap on the disc fetches its song, the second leaves for the game once the
  // download's cover is gone (the file lands before its completion reaches the screen).
  const engine::Vec2 middle(engine::Director::getInstance()->getVisibleSize().width / 2,
                            engine::Director::getInstance()->getVisibleSize().height / 2);
  backend.tap(middle);
  ASSERT_TRUE(stepUntil([&] { return fs::exists(writable.path() + "resource/music/song_40001.acb"); }));
  ASSERT_TRUE(stepUntil([standing] {
    const Base* screen = Base::getRunningBase();
    return screen && !screen->getChildByTag(overlay::kLoadingTag) && standing();
  }));
  backend.tap(middle);
  // While an event runs a multiple of the cost is offered first: yes takes it as it stands.
  backend.stepFrames(20);
  if (engine::Node* offer = running<GameLiveSelectScene>()->musicSelectPanel->getChildByTag(
          NodeGameLiveMusicSelect::kMultiplierPopupTag)) {
    const auto buttons = engine::findNodes(offer, [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n); });
    ASSERT_FALSE(buttons.empty());
    backend.tap(centreOf(buttons.back()));
  }
  ASSERT_TRUE(stepUntil([] { return running<VevevedaShootingScene>() != nullptr; }));

  // Its song is fetched from the server first, then played.
  VevevedaShootingScene* game = running<VevevedaShootingScene>();
  ASSERT_TRUE(stepUntil([game] { return game->gameState == 6 && game->waitingForAudio == 0; }));
  EXPECT_TRUE(fs::exists(writable.path() + "resource/music/song_40001.acb"));
  EXPECT_EQ(user->userStamina, 40 - fieldOf(game->songRow, "STAMINA").asInt());
  EXPECT_EQ(fieldOf(user->userMusic_get(kShootingSong, 1), "PLAY_COUNT").asInt(), 1);

  ShootingPilot pilot(backend);
  pilot.putFingerDown();
  int coins = -1;
  while (running<VevevedaShootingScene>() == game && coins < 0) {
    ASSERT_NE(game->gameState, 3) << "the lanes the finger keeps to stay clear of fire";
    pilot.steer(*game);
    backend.stepFrames(1);
    if (game->gameState == 5) coins = game->field().coins;
    ASSERT_LT(game->songTime, 120.0f);
  }
  pilot.liftFinger();
  EXPECT_GT(coins, 100) << "the finger caught coins";
  EXPECT_EQ(game->field().coinLabel->getString(), engine::formatText("%05d", coins)) << "the score the player read";
  EXPECT_EQ(user->userCoin, coinsBefore + coins) << "the reward, in the frame the song was over";
  EXPECT_EQ(fieldOf(user->userInfo_get(), "USER_COIN").asInt(), coinsBefore + coins) << "and saved";
  EXPECT_EQ(user->userStamina, 40 - fieldOf(game->songRow, "STAMINA").asInt()) << "paid once";
  ASSERT_TRUE(stepUntil([] { return running<GameLiveSelectScene>() != nullptr; }));
}

}  // namespace

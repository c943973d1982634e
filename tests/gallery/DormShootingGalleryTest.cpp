// The home room's first walk in, the dorm at each time of day with a girl's talk, and the
// shooting game in play, cleared, and lost with its continue declined, as a new player finds
// them after the first start, photographed for the gallery.
#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "scenes/dorm/HakoniwaDormScene.h"
#include "scenes/dorm/VevevedaShootingScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/top/Top.h"
#include "support/ShootingPilot.h"
#include "widgets/dorm/HakoniwaChara.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

constexpr int kShootingSong = 40001;
// Far enough into the song for enemies, blocks and coins to be on screen.
constexpr float kObjectsOnScreen = 12;
constexpr const char* kToDormPicture = "image/home/btn_to_dorm.png";
// The home screen's lowest buttons end this far over the screen's foot.
constexpr float kButtonRowTop = 118;
constexpr int kClearShownFrames = 60;
// The game-over sign has dropped into place.
constexpr int kGameOverDropFrames = 90;

class DormShootingGallery : public GalleryWalk {
 protected:
  void SetUp() override {
    GalleryWalk::SetUp();
    engine::Clock::setTimeZone("Asia/Tokyo");
  }
  void TearDown() override {
    GalleryWalk::TearDown();
    engine::Clock::release();
  }

  // A Tuesday, at that local time.
  static void at(int hour, int minute) {
    engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({2026, 12, 22, hour, minute, 0})));
  }

  // The last girl of the home room's first walk in; nullptr when it is not under way.
  static const HakoniwaChara* lastOpeningGirl() {
    const auto* room = running<Top>() ? dynamic_cast<NodeHakoniwa*>(running<Top>()->getChildByTag(overlay::kDormPreviewTag)) : nullptr;
    if (!room || !room->isFirstShow || room->charas.empty()) return nullptr;
    return room->charas.back();
  }

  // The home room's button into the dorm, once the girls' first walk in has ended; nullptr
  // before.
  static engine::Node* toDormButton() {
    engine::Node* room = running<Top>() ? running<Top>()->getChildByTag(overlay::kDormPreviewTag) : nullptr;
    return room ? engine::findNode(room, [](engine::Node* n) { return n->getTag() == NodeHakoniwa::kToDormButtonTag; })
                : nullptr;
  }

  // The dorm's upper floor, through the home room's button; a story the day opened and a
  // sale notice that home's start-up chain lays over it on the way back are closed first.
  void openTheDorm() {
    ASSERT_TRUE(stepUntil([this] {
      if (running<Top>() && running<Top>()->getChildByTag(Top::kDayOpenTag)) {
        tapPicture("image/live/btn_after.png");
      } else if (running<Top>() && running<Top>()->getChildByTag(Top::kCampaignTag)) {
        tapPicture("image/home/btn_back.png");
      } else if (toDormButton()) {
        tapPicture(kToDormPicture);
      }
      return running<HakoniwaDormScene>() != nullptr;
    }));
  }

  void goDownstairs() {
    HakoniwaDormScene* upstairs = running<HakoniwaDormScene>();
    ASSERT_TRUE(tapPicture("image/hakoniwa/btn_1floor_off.png"));
    ASSERT_TRUE(stepUntil([upstairs] { return running<HakoniwaDormScene>() && running<HakoniwaDormScene>() != upstairs; }));
  }

  void goHome() {
    ASSERT_TRUE(tapPicture("image/hakoniwa/btn_home.png"));
    ASSERT_TRUE(reach<Top>());
    ASSERT_TRUE(waitWhileLoading());
  }

  // Both floors at the time, photographed from number on.
  void visitTheDormAt(int hour, int minute, int number, const std::string& time) {
    at(hour, minute);
    ASSERT_NO_FATAL_FAILURE(openTheDorm());
    shoot(number, "dorm", time + "-upstairs");
    ASSERT_NO_FATAL_FAILURE(goDownstairs());
    shoot(number + 1, "dorm", time + "-downstairs");
  }

  static HakoniwaChara* aGirlWithAComment() {
    for (HakoniwaChara* girl : running<HakoniwaDormScene>()->panel()->charas) {
      if (girl->markKind != HakoniwaChara::kNoMark) return girl;
    }
    return nullptr;
  }

  // Turns the carousel to the shooting game and taps it (the first tap fetches its song).
  void chooseTheShootingGame() {
    ASSERT_TRUE(reach<GameLiveSelectScene>());
    ASSERT_TRUE(chooseNormalSongs());
    ASSERT_TRUE(turnCarouselTo(kShootingSong)) << "the carousel offers the shooting game";
    for (int tap = 0; tap < 2 && !running<VevevedaShootingScene>(); ++tap) {
      tapCentredDisc();
      waitWhileLoading();
      settle();
      takeMultiplierOffer();
    }
    ASSERT_TRUE(reach<VevevedaShootingScene>());
  }

  // Steers for the coins (or into trouble) until done holds.
  bool playShootingUntil(VevevedaShootingScene& game, ShootingPilot& pilot, const std::function<bool()>& done,
                         bool crash = false) {
    return stepUntil([&] {
      if (game.gameState == VevevedaShootingScene::kPlay) crash ? pilot.crash(game) : pilot.steer(game);
      return done();
    });
  }

  // The song list's shooting game, started and waited for until it plays.
  VevevedaShootingScene* startTheShootingGame(ShootingPilot& pilot) {
    chooseTheShootingGame();
    VevevedaShootingScene* game = running<VevevedaShootingScene>();
    if (!game || !stepUntil([game] { return game->gameState == VevevedaShootingScene::kPlay; })) return nullptr;
    pilot.putFingerDown();
    return game;
  }
};

TEST_F(DormShootingGallery, the_dorm_at_each_time_of_day_a_talk_and_the_shooting_game_show_every_picture_at_its_size) {
  // The home screen's dorm preview schedules the girls' comments: its clock runs from the
  // morning on, as the dorm's does.
  at(8, 0);
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // A first visit: the eight girls walk into the home room, shown once the last of them has
  // come past the buttons; then the way into the dorm shows.
  ASSERT_TRUE(stepUntil([] {
    const HakoniwaChara* last = lastOpeningGirl();
    return last && last->position.y > kButtonRowTop;
  }));
  shoot(900, "dorm", "home-opening");
  ASSERT_TRUE(stepUntil([] { return toDormButton() != nullptr; }));
  shoot(901, "dorm", "home-room");
  ASSERT_NO_FATAL_FAILURE(visitTheDormAt(8, 0, 902, "morning"));
  ASSERT_NO_FATAL_FAILURE(goHome());

  // By the evening the comments made in the morning have fallen due.
  ASSERT_NO_FATAL_FAILURE(visitTheDormAt(18, 0, 910, "evening"));
  HakoniwaChara* talker = aGirlWithAComment();
  if (!talker) {
    ASSERT_NO_FATAL_FAILURE(goHome());
    ASSERT_NO_FATAL_FAILURE(openTheDorm());
    talker = aGirlWithAComment();
  }
  ASSERT_NE(talker, nullptr) << "four comments are due";
  tapAt(talker->touchPoint());
  ASSERT_TRUE(stepUntil([talker] { return talker->state == HakoniwaChara::kTalking; }));
  shoot(912, "dorm", "talk");
  tapAt({568, 600});
  shoot(913, "dorm", "experience");
  NodeHakoniwa* panel = running<HakoniwaDormScene>()->panel();
  ASSERT_TRUE(stepUntil([panel] { return !panel->isLocked; }));
  ASSERT_NO_FATAL_FAILURE(goHome());

  ASSERT_NO_FATAL_FAILURE(visitTheDormAt(23, 30, 920, "night"));
  ASSERT_NO_FATAL_FAILURE(goHome());

  // Songs open with their first record: the shooting game's entry is open to this player.
  DataUser::getInstance()->userMusic_insert({{"MUSIC_ID", kShootingSong}, {"DIFFICULTY", 1}, {"HIGH_SCORE", 0}, {"PLAY_COUNT", 0}});
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ShootingPilot pilot(backend);
  VevevedaShootingScene* game = startTheShootingGame(pilot);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(playShootingUntil(*game, pilot, [game] { return game->songTime >= kObjectsOnScreen; }));
  shoot(950, "shooting", "play");
  ASSERT_TRUE(playShootingUntil(*game, pilot, [game] { return game->gameState == VevevedaShootingScene::kIdle; }));
  ASSERT_EQ(game->stateBeforePause, VevevedaShootingScene::kCleared);
  pilot.liftFinger();
  backend.stepFrames(kClearShownFrames);
  shoot(951, "shooting", "clear");

  // Again, flown into the enemies until the lives are gone: the continue is declined.
  game = startTheShootingGame(pilot);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(playShootingUntil(
      *game, pilot, [game] { return game->gameState == VevevedaShootingScene::kIdle; }, true));
  ASSERT_EQ(game->stateBeforePause, VevevedaShootingScene::kLost);
  pilot.liftFinger();
  backend.stepFrames(kGameOverDropFrames);
  shoot(952, "shooting", "game-over");
  ASSERT_TRUE(stepUntil([game] { return game->isPopupOpen; }));
  shoot(953, "shooting", "continue");
  ASSERT_TRUE(tapPicture("image/system/btn_retire.png"));
  shoot(954, "shooting", "give-up");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());

  expectNothingMissing();
}

}  // namespace

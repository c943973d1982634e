/*
 * Plays the game as a player would: it finds shown nodes in the running scene, taps their centres
 * through the headless backend and steps frames until an awaited state stands. SetUp has to run
 * before launch, since it prepares the clock, the user state, the local server and the asset paths
 * the application starts from. Waits for screens and panels go through stepUntil, which also
 * watches for failed requests, while lives go through stepLive, which moves the clock with the
 * frames and keeps one note player per session. Taps step frames that can replace a screen, so the
 * walks look screens up again after them.
 */
#include "support/GameJourney.h"

#include <gtest/gtest.h>

#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/top/Top.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultExchangeEvent.h"
#include "scenes/liveresult/NodeGameLiveResultGain.h"
#include "scenes/liveresult/NodeGameLiveResultLevelUpEvent.h"
#include "scenes/liveresult/NodeGameLiveResultLove.h"
#include "scenes/liveresult/NodeGameLiveResultMission.h"
#include "scenes/liveresult/NodeGameLiveResultPvp.h"
#include "scenes/liveresult/NodeGameLiveResultPvpGain.h"
#include "scenes/liveresult/NodeGameLiveResultScore.h"
#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"
#include "support/LocalGameServer.h"
#include "support/NotePlayer.h"

namespace {

// Both the note player and a fixed clock move by this much per stepped frame of a live.
constexpr float kFrame = 1.0f / 60;
// A Sunday afternoon, outside every timed slot of the pack's daily events.
constexpr engine::LocalDate kJourneyDay{2026, 12, 27, 15, 0, 0};

// Visibility is asked up the whole parent chain, because a visible button inside a hidden panel is
// not on screen. Position and opacity play no part.
bool isShown(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Matches the end of the texture's name, so the caller's "image/system/btn_ok.png" also finds a
// texture named with a directory in front of it. A node that is no sprite, or has no texture yet,
// does not match.
bool drawsPicture(engine::Node* node, const std::string& picture) {
  const auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite || !sprite->getTexture()) return false;
  const std::string& name = sprite->getTexture()->getName();
  return name.ends_with(picture);
}

// A failed request's communication alert, left standing: the game goes on only once the
// player taps its retry. Its own steps take less than this.
constexpr double kAlertStandstillSeconds = 10;

}  // namespace

void GameJourney::SetUp() {
  const std::string pack = samplePackDir();
  if (pack.empty()) GTEST_SKIP() << "no sample pack built";
  // The pack's daily events and songs follow the weekday and the hour: every journey plays
  // on the same afternoon, whenever it runs.
  engine::Clock::runFrom(static_cast<double>(engine::Clock::fromLocalDate(kJourneyDay)));
  // A first start: no player on the device yet (the screen fixture leaves a registered one).
  std::filesystem::remove(writable.path() + "vivluneDb");
  // A new process's user state: nothing an earlier journey left in memory is on this device.
  DataUser::getInstance()->initialize();
  // Set before the server starts, so log_ also holds what the engine logs during the rest of
  // SetUp.
  previousSink_ = engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
  // The server's database lies in this fixture's own temporary directory, so its records are not
  // shared with another test.
  server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  // Kept for TearDown, as the next line replaces the whole list with the pack's assets alone.
  previousSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
  engine::FileUtils::getInstance().setSearchPaths({pack + "/assets"});
}

void GameJourney::TearDown() {
  engine::Clock::reset();
  // After a skipped SetUp nothing below was changed, and the saved search paths and sink are still
  // empty; restoring them would overwrite the real ones.
  if (!server) return;
  // The note player was built from the live's session, so it goes before the hold on the live's
  // scene is released and the director is reset.
  player_.reset();
  playedLive_ = {};
  engine::Director::getInstance()->reset();
  DataServer::getInstance()->setSceneLink(nullptr);
  server->stop();
  GameConfig::reset();
  engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
  // Put back last, so what the steps above log still goes to log_.
  engine::setLogSink(previousSink_);
}

void GameJourney::launch() {
  engine::Director::getInstance()->reset();
  app.setGLContextAttributes();
  app.onLaunch();
}

// The generic reach is content once the screen's class is running, when musicSelectPanel may still
// be null. The declaration in the header is needed too: without it another source file would
// instantiate the generic body for this class.
template <>
bool GameJourney::reach<GameLiveSelectScene>(Seconds limit) {
  return stepUntil(
      [] {
        const auto* select = running<GameLiveSelectScene>();
        return select && select->musicSelectPanel;
      },
      limit);
}

// Wraps the backend's wait with a watch on the communication alert. The inner condition ends the
// wait for two reasons, done or a standing alert, and alertSeconds tells them apart afterwards.
bool GameJourney::stepUntil(const std::function<bool()>& done, Seconds limit) {
  double alertSeconds = 0;
  const bool met = stepUntilWithin([&] {
    const Base* screen = Base::getRunningBase();
    const bool alert = screen && screen->getChildByTag(overlay::kAlertTag);
    // Tapping steps frames inside the condition, so done is asked after it and sees the state
    // those frames left.
    if (alert && retriesFailedRequests) tapPicture("image/system/btn_ok.png");
    if (done()) return true;
    // Counts only an unbroken stand: once the alert is gone the sum starts again at 0. At an
    // interval of 1/60 s it takes about 600 checks in a row to reach the 10 s.
    alertSeconds = alert && !retriesFailedRequests ? alertSeconds + engine::Director::getInstance()->getAnimationInterval() : 0;
    return alertSeconds >= kAlertStandstillSeconds;
  }, limit);
  if (alertSeconds < kAlertStandstillSeconds) return met;
  // Marks the test as failed without leaving the function, so the caller still gets its false and
  // the log names the cause instead of a bare time-out.
  ADD_FAILURE() << "the wait can no longer be met: a request failed and its communication alert waits for the retry";
  return false;
}

// Having no running screen counts as still loading. The indicator's absence is all that is asked,
// so the wait also ends if the indicator has not come up yet; start the request first.
bool GameJourney::waitWhileLoading(Seconds limit) {
  return stepUntil(
      [] {
        const Base* screen = Base::getRunningBase();
        return screen && !screen->getChildByTag(overlay::kLoadingTag);
      },
      limit);
}

// Visibility is tested first, so the caller's test sees shown nodes only. Callers rely on the
// order of the result: tapText takes the front, tapPicture the back.
std::vector<engine::Node*> GameJourney::shownNodes(const std::function<bool(engine::Node*)>& test) const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // Between scenes there is nothing to search, which callers see as a picture or text that is not
  // shown.
  if (!scene) return {};
  return engine::findNodes(scene, [&](engine::Node* n) { return isShown(n) && test(n); });
}

namespace {

// Half the content size is a point in the node's own space: a 100 x 40 button gives (50, 20),
// which is then carried through the parents' transforms to the screen.
engine::Vec2 middleOnScreen(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

// True means that a tap was sent to the node's centre, not that the node took it; a popup lying
// over that point may get it instead.
bool GameJourney::tapNode(engine::Node* node) {
  if (!node) return false;
  tapAt(middleOnScreen(node));
  return true;
}

// Settling afterwards gives the game frames to act on the tap, so the next look at the screen sees
// its outcome.
void GameJourney::tapAt(engine::Vec2 point) {
  backend.tap(point);
  settle();
}

bool GameJourney::tapPicture(const std::string& picture) {
  // The topmost: a popup's button over the screen's own.
  const auto found = picturesShown(picture);
  return !found.empty() && tapNode(found.back());
}

bool GameJourney::tapPictureUnsettled(const std::string& picture) {
  const auto found = picturesShown(picture);
  // Returns the backend's own answer to the tap, where tapPicture reports only that it found
  // something to tap.
  return !found.empty() && backend.tap(middleOnScreen(found.back()));
}

// A fatal assertion in a void helper leaves that helper alone, so each stage is wrapped: without
// the wrapper the walk would carry on from a screen it had not reached.
void GameJourney::reachHomeOnFirstStart() {
  ASSERT_NO_FATAL_FAILURE(reachTutorialOnFirstStart());
  ASSERT_NO_FATAL_FAILURE(walkTutorial());
  ASSERT_NO_FATAL_FAILURE(reachHomeNews());
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
}

void GameJourney::reachTutorialOnFirstStart() {
  constexpr engine::Vec2 kAnywhere{568, 400};
  launch();
  ASSERT_TRUE(reach<TitleScene>());
  settle();
  // The title waits for a touch at no particular place; the buttons of the terms are looked for
  // only after it.
  tapAt(kAnywhere);
  // The terms are read before they can be agreed to.
  ASSERT_TRUE(tapPicture("image/tutorial/btn_kiyaku.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_agree.png"));
  ASSERT_TRUE(reach<TutorialScene>());
}

void GameJourney::reachHomeNews() {
  constexpr engine::Vec2 kAnywhere{568, 400};
  // Every news page is new to a new player, so the news opens over home.
  ASSERT_TRUE(stepUntil([this, kAnywhere] {
    // Once home is running the condition just waits for the news and taps nothing, so no stray tap
    // lands on home's buttons.
    if (running<Top>()) return running<Top>()->getChildByTag(overlay::kInfoTag) != nullptr;
    if (running<LoginEventScene>()) {
      // Each stamp card: its reward popup's OK, then a tap moves on.
      if (!tapPicture("image/system/btn_ok.png")) tapAt(kAnywhere);
    } else if (running<MovieScene>() || running<TitleScene>() || running<LoginScene>()) {
      // These screens move on at a tap. The tap is repeated at each check, so the walk does not
      // depend on how many of them come or in what order.
      tapAt(kAnywhere);
    }
    return false;
  }));
  // The news overlay can stand while its requests are still out; callers close it next, so the
  // loading indicator has to be gone first.
  ASSERT_TRUE(waitWhileLoading());
}

bool GameJourney::showsPicture(const std::string& picture) const { return !picturesShown(picture).empty(); }

size_t GameJourney::countPictures(const std::string& picture) const { return picturesShown(picture).size(); }

std::vector<engine::Node*> GameJourney::picturesShown(const std::string& picture) const {
  return shownNodes([&](engine::Node* n) { return drawsPicture(n, picture); });
}

bool GameJourney::tapPicture(const std::string& picture, size_t index) {
  const auto found = picturesShown(picture);
  // An index past the end, or no match at all, gives false; index 0 is the first found, while the
  // form without an index takes the last.
  return index < found.size() && tapNode(found[index]);
}

void GameJourney::drag(engine::Vec2 from, engine::Vec2 to) {
  constexpr int kSteps = 10;
  backend.touchBegan(0, from);
  // The touch gets a frame of its own before it moves, so the press and the first move do not fall
  // into the same frame.
  backend.stepFrames(1);
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // Points lie evenly on the line: from x 100 to x 200 the moves go to 110, 120 and so on up to
    // 200. The last one already stands at the end point, so lifting the finger adds no further
    // movement.
    backend.touchMoved(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    backend.stepFrames(1);
  }
  backend.touchEnded(0, to);
  settle();
}

namespace {
// The song the rank opens next stands on the carousel locked.
bool isPlayable(const NodeGameLiveMusicSelect* panel, int musicId) {
  // Locked means one row with both this ID and IS_NEAREST 1. A song without any row therefore
  // counts as playable.
  return std::none_of(panel->musicRows.begin(), panel->musicRows.end(), [musicId](const FieldMap& row) {
    return fieldOf(row, "ID").asInt() == musicId && fieldOf(row, "IS_NEAREST").asInt() == 1;
  });
}
}  // namespace

bool GameJourney::turnCarouselTo(int musicId) {
  // Answered before any pointer is taken, since confirming an opened song builds the select anew
  // and would leave the carousel pointer behind.
  if (!answerMusicSelectPopups()) return false;
  auto* select = running<GameLiveSelectScene>();
  if (!select || !select->musicSelectPanel || !select->musicSelectPanel->musicSelector) return false;
  NodeMusicSelector* carousel = select->musicSelectPanel->musicSelector;
  // Bounds the search at a little over one full round: with 5 songs the centre is looked at up to
  // 7 times before the song is given up as absent.
  for (size_t turns = 0; turns <= carousel->discSongs.size() + 1; ++turns) {
    const auto standing = [carousel] {
      // The carousel must accept input and have a centred disc. With a single disc the index may
      // stay negative, so the count stands in for it; otherwise the wait would run into its limit.
      return carousel->canAction() && (carousel->lastCentredIndex >= 0 || carousel->discCount == 1);
    };
    if (!stepUntil(standing, Seconds(10))) {
      return false;
    }
    // With 0 the disc in the middle will do unless it is locked, in which case the turning goes on
    // to the next one.
    if (musicId == 0 ? isPlayable(select->musicSelectPanel, carousel->centredMusicId) : carousel->centredMusicId == musicId) {
      return true;
    }
    if (!tapPicture("image/live/btn_right.png")) return false;
    // Lets the turn begin, so that the next check for a standing carousel does not pass on the
    // state from before the tap.
    backend.stepFrames(2);
  }
  return false;
}

bool GameJourney::homeStands() {
  // The Top scene runs before its buttons are built, so the live button is waited for as well.
  if (!stepUntil([] { return running<Top>() && running<Top>()->liveButton; })) return false;
  settle();
  // A story the day opened is offered on the entry after the news: read it later.
  if (running<Top>()->getChildByTag(Top::kDayOpenTag)) {
    if (!tapPicture("image/live/btn_after.png")) return false;
    settle();
  }
  // Asked again because the frames stepped since may have led to another screen.
  return running<Top>() != nullptr;
}

bool GameJourney::tapHomeBanner(int bannerId) {
  if (!homeStands()) return false;
  Top* home = running<Top>();
  int index = -1;
  for (size_t i = 0; i < home->bannerRows.size(); ++i) {
    // Looks for the position in bannerRows, which is what bannerIndex counts in; should an ID
    // occur twice, the later row is taken.
    if (fieldOf(home->bannerRows[i], "ID").asInt() == bannerId) index = static_cast<int>(i);
  }
  if (index < 0) return false;
  // Turns no more often than there are banners, one settled step at a time, and reads bannerIndex
  // anew in each round. If the banner still is not up, the tap on its picture below decides the
  // result.
  for (int i = 0; i < static_cast<int>(home->bannerRows.size()) && home->bannerIndex != index; ++i) {
    if (!tapPicture("image/home/btn_banner_right.png")) return false;
    settle(30);
  }
  return tapPicture("image/home/img_topbanner_" + std::to_string(bannerId) + ".png");
}

// Looks up the select and its panel in every round, because an answered popup may have replaced
// both. The limit is wall time.
bool GameJourney::answerMusicSelectPopups(Seconds limit, const std::function<void(const std::string&)>& atPopup) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    settle(2);
    auto* select = running<GameLiveSelectScene>();
    NodeGameLiveMusicSelect* panel = select ? select->musicSelectPanel : nullptr;
    // No panel yet: the select is still being built, and the settle at the top of the loop steps
    // it on.
    if (!panel) continue;
    const bool stageShown = panel->getChildByTag(NodeGameLiveMusicSelect::kStagePopupTag) != nullptr;
    // The two popups hang on different nodes, the stage's on the panel and the song's on the
    // select itself, so both are asked.
    const bool songShown = select->getChildByTag(overlay::kPopupTag) != nullptr;
    if (stageShown || songShown) {
      settle();
      if (atPopup) atPopup(stageShown ? "stage-opened" : "song-opened");
      // The result is not needed: if the tap misses, the popup still stands in the next round and
      // is answered again, after another call of atPopup.
      tapPicture(stageShown ? "image/live/btn_after.png" : "image/system/btn_ok.png");
      continue;
    }
    // An absent popup is not enough, as the panel may be between two of them or still moving; its
    // step has to be idle too.
    if (panel->popupStep == NodeGameLiveMusicSelect::kPopupIdle && !panel->isAnimating) return true;
  }
  return false;
}

bool GameJourney::multiplierOffered() {
  auto* select = running<GameLiveSelectScene>();
  return select && select->musicSelectPanel &&
         select->musicSelectPanel->getChildByTag(NodeGameLiveMusicSelect::kMultiplierPopupTag);
}

bool GameJourney::takeMultiplierOffer() {
  if (!multiplierOffered() || !tapPicture("image/system/btn_yes.png")) return false;
  settle();
  return true;
}

bool GameJourney::passHomeChecksUntil(const std::function<bool()>& reached, Seconds limit) {
  return stepUntil([this, &reached] {
    // Asked before any tap, so the screen being waited for is not tapped itself.
    if (reached()) return true;
    if (running<LoginScene>() || running<LoginEventScene>()) {
      settle();
      // Closes a reward popup if one stands, otherwise taps mid-screen to move the login screens
      // on.
      if (!tapPicture("image/system/btn_ok.png")) tapAt({568, 320});
    }
    return false;
  }, limit);
}

bool GameJourney::chooseNormalSongs() {
  if (!answerMusicSelectPopups()) return false;
  // Kept only to be compared with the later select; the tab's tap replaces this scene, so it must
  // not be read through afterwards.
  auto* shown = running<GameLiveSelectScene>();
  // The tab's off picture is shown only while another kind is selected, so finding neither picture
  // means the normal songs already stand.
  if (!tapPicture("image/live/btn_2select_1off.png") && !tapPicture("image/live/btn_3select_1off.png")) return true;
  return stepUntil([shown] {
    auto* select = running<GameLiveSelectScene>();
    // The old select may run on for some frames after the tap and has a panel as well, so a
    // different scene is required before the popups are answered.
    return select && select != shown && select->musicSelectPanel;
  }) && answerMusicSelectPopups();
}

// The centred disc stands in the middle of the visible area: for 1136 x 640 the tap goes to (568,
// 320).
void GameJourney::tapCentredDisc() {
  const engine::Size size = engine::Director::getInstance()->getVisibleSize();
  tapAt({size.width / 2, size.height / 2});
}

bool GameJourney::startLiveOnSong(int musicId, const std::function<void(const std::string&)>& atPanel) {
  if (!turnCarouselTo(musicId)) return false;
  // A song not downloaded yet is fetched by the first tap; the next one goes on.
  for (int tap = 0; tap < 2; ++tap) {
    tapCentredDisc();
    // The result is left aside, since the wait for the guests below decides whether the start
    // succeeded.
    waitWhileLoading();
    settle();
    auto* select = running<GameLiveSelectScene>();
    // Stops as soon as the guests' panel is there; a second tap would then land on that panel
    // instead of the disc.
    if (!select || select->guestSelectPanel) break;
    if (multiplierOffered()) {
      if (atPanel) atPanel("multiplier");
      takeMultiplierOffer();
      // Accepting the offer leads on to the guests by itself, so the second tap is not needed.
      break;
    }
  }
  const auto guestsShown = [] {
    // The panel exists before its guests have arrived and while it slides in; tapping a guest
    // needs a filled list that stands still.
    auto* select = running<GameLiveSelectScene>();
    return select && select->guestSelectPanel && !select->guestSelectPanel->sortedGuests.empty() &&
           !select->guestSelectPanel->isAnimating;
  };
  if (!stepUntil(guestsShown, Seconds(60))) return false;
  settle();
  if (atPanel) atPanel("guests");
  // The first guest's frame comes in two pictures; whichever is shown is tapped.
  if (!tapPicture("image/live/frame_info_friend_0_1p.png") && !tapPicture("image/live/frame_info_friend_0_3p.png")) {
    return false;
  }
  if (!stepUntil([] { auto* s = running<GameLiveSelectScene>(); return s && s->unitSelectPanel && !s->unitSelectPanel->isAnimating; },
                 Seconds(30))) {
    return false;
  }
  settle();
  if (atPanel) atPanel("unit");
  return tapPicture("image/live/btn_play.png");
}

bool GameJourney::tapText(const std::string& text) {
  // The first in reading order: a list's first row.
  const auto found = shownNodes([&](engine::Node* n) {
    const auto* label = dynamic_cast<engine::Label*>(n);
    // The whole string has to match: "OK" does not find a label reading "OK!".
    return label && label->getString() == text;
  });
  return !found.empty() && tapNode(found.front());
}

bool GameJourney::hasText(const std::string& text) const {
  return !shownNodes([&](engine::Node* n) {
            const auto* label = dynamic_cast<engine::Label*>(n);
            return label && label->getString() == text;
          }).empty();
}

LiveSession* GameJourney::runningLive() {
  GameLiveScene* live = running<GameLiveScene>();
  // Callers check for null before use, as the live can end within any stepped frame.
  return live ? live->session() : nullptr;
}

// The loop behind all play of a live. Per frame it brings the note player up to date, lets it act,
// moves the clock and steps the backend, in that order.
bool GameJourney::stepLive(const std::function<bool()>& done, Seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The live's frames move the clock as a live's time goes by, also for the local game server,
  // which takes a player's lives no faster than they last; a running clock runs on afterwards
  // from where the live left it.
  const bool clockRan = !engine::Clock::isFixed();
  // Fixed at its present time, the clock moves only by the loop's frames: 180 frames are 3 s to
  // the game and the local server, however quickly they are computed.
  if (clockRan) engine::Clock::fix(engine::Clock::nowPrecise());
  // Needed on both ways out, success and time-out. A clock that the test had fixed stays fixed, at
  // the time the live brought it to.
  const auto runOn = [clockRan] {
    if (!clockRan) return;
    const double now = engine::Clock::nowPrecise();
    engine::Clock::release();
    engine::Clock::runFrom(now);
  };
  // The condition is asked before the time limit, so one that already holds returns true without
  // stepping a frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      runOn();
      return false;
    }
    GameLiveScene* live = running<GameLiveScene>();
    LiveSession* session = live ? live->session() : nullptr;
    // One player per live, kept across calls. The played live's scene is held, so that a
    // later live cannot be made at its address and take over its spent player.
    if (session != playedSession_) {
      // Also runs when the session has become null, so the player and the hold on the scene are
      // given up in the next round after a live ends.
      player_.reset();
      playedSession_ = session;
      playedLive_ = live;
    }
    // The player is built from the session's notes, so it waits for the chart; until then the
    // frames run without one.
    if (session && session->isChartReady && !player_) player_ = std::make_unique<NotePlayer>(backend, *session);
    if (session && player_) player_->beforeFrame(*session, kFrame);
    // A clock fixed by the test runs with the live's frames: the live waits on it to start.
    if (engine::Clock::isFixed()) engine::Clock::advance(kFrame);
    // Comes after beforeFrame, so the touches made for this frame are there when the frame is
    // worked out.
    backend.stepFrames(1);
    // The frame may have ended the live. While it waits on its result posts to the local game
    // server, or is gone, the server gets time.
    session = runningLive();
    // Frames cost almost no real time here, while the server needs some to answer; one millisecond
    // per frame keeps the loop from racing through its wait.
    if (!session || session->liveState == LiveSession::kWait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  runOn();
  return true;
}

// If the live ends before that song time there is no session left to ask, so the call runs to its
// 120 s of wall time and returns false.
bool GameJourney::playLiveUntil(float songSeconds) {
  return stepLive(
      [songSeconds] {
        const LiveSession* session = runningLive();
        return session && session->liveClock() >= songSeconds;
      },
      Seconds(120));
}

bool GameJourney::playLiveToTheEnd(Seconds limit) {
  // Holds as soon as another screen runs, so without a running live it returns true at once; reach
  // the live first.
  return stepLive([] { return running<GameLiveScene>() == nullptr; }, limit);
}

namespace {

// The step value at which the panels that count steps are finished.
constexpr int kPanelDone = 999;
// A popup grows into view; 12 frames, 0.2 s at 60 fps, pass before it is reported and tapped.
constexpr int kPopupGrowFrames = 12;
// The score panel's rank badge drops and blinks for 1.4 s after its counts end.
constexpr int kRankBadgeFrames = 90;
constexpr engine::Vec2 kPanelTap{568, 400};
constexpr const char* kTutorialNext = "image/tutorial/btn_tutorial_next.png";

// The result panel's name and whether it has finished, by its kind.
std::pair<std::string, bool> resultPanelState(BaseNode* panel) {
  // The first kind that fits gives the name. A null panel fits none, as a cast of null stays null,
  // and comes out as an empty name that is not finished.
  if (auto* p = dynamic_cast<NodeGameLiveResultScore*>(panel)) return {"score", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultGain*>(panel)) return {"gain", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultTeamScoreEvent*>(panel)) return {"team-score-event", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultScoreEvent*>(panel)) return {"score-event", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultExchangeEvent*>(panel)) return {"exchange-event", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultLevelUpEvent*>(panel)) {
    // This panel goes by phase and card step, so it is finished only when both stand at the shown
    // card.
    return {"level-up-event", p->phase == NodeGameLiveResultLevelUpEvent::kCardPhase &&
                                  p->cardStep == NodeGameLiveResultLevelUpEvent::kCardShown};
  }
  if (auto* p = dynamic_cast<NodeGameLiveResultLove*>(panel)) return {"love", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultMission*>(panel)) return {"mission", p->step == kPanelDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultPvp*>(panel)) return {"pvp", p->state == NodeGameLiveResultPvp::kDone};
  if (auto* p = dynamic_cast<NodeGameLiveResultPvpGain*>(panel)) return {"pvp-gain", p->state == NodeGameLiveResultPvpGain::kDone};
  return {"", false};
}

// The open popup's name after its panel's: "-card" for a dropped card's detail, "-popup" for
// the panel's own; empty when none is open.
std::string popupOpen(GameLiveResultScene* scene) {
  // Asked first, so an open card detail is named and answered ahead of a popup of the panel
  // beneath it.
  if (scene->getChildByTag(overlay::kCharaDetailTag)) return "-card";
  BaseNode* panel = scene->currentPanel();
  // The rank-up popup hangs on the scene, the others on their panel, which may be null between
  // panels.
  const bool own = scene->getChildByTag(overlay::kRankUpTag) ||
                   (panel && (panel->getChildByTag(NodeGameLiveResultLove::kPopupTag) ||
                              panel->getChildByTag(NodeGameLiveResultMission::kPopupTag) ||
                              panel->getChildByTag(NodeGameLiveResultPvpGain::kPopupTag)));
  return own ? "-popup" : "";
}

}  // namespace

// Each round looks at the screen afresh and answers the topmost thing: a tutorial prompt, then a
// popup, then the panel itself. The order matters, because a tap meant for the panel would
// otherwise go to what covers it.
bool GameJourney::walkResultPanels(const std::function<void(const std::string&)>& seen, Seconds limit) {
  const auto report = [&seen](const std::string& name) {
    if (seen) seen(name);
  };
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Only compared with the current panel, so that a finished panel is reported once however many
  // taps it takes to leave.
  BaseNode* lastFinished = nullptr;
  while (std::chrono::steady_clock::now() < deadline) {
    auto* scene = running<GameLiveResultScene>();
    // Leaving the result screen is the success; false comes from a button that could not be tapped
    // or from the time limit.
    if (!scene) return true;
    const auto [name, finished] = resultPanelState(scene->currentPanel());
    if (showsPicture(kTutorialNext)) {
      backend.stepFrames(kPopupGrowFrames);
      // On the score panel at tutorial step 12 this reports "score-tutorial-12", which keeps
      // several prompts on one panel apart.
      report(name + "-tutorial-" + std::to_string(DataUser::getInstance()->tutorialStep));
      if (!tapPicture(kTutorialNext)) return false;
      backend.stepFrames(2);
    } else if (const std::string popup = popupOpen(scene); !popup.empty()) {
      backend.stepFrames(kPopupGrowFrames);
      report(name + popup);
      if (!tapPicture("image/system/btn_ok.png")) return false;
      backend.stepFrames(2);
    } else if (finished && scene->currentPanel() != lastFinished) {
      lastFinished = scene->currentPanel();
      // A player reads the panel once its marks stand still.
      if (name == "score") backend.stepFrames(kRankBadgeFrames);
      report(name);
      tapAt(kPanelTap);
      backend.stepFrames(2);
    } else if (finished) {
      // A tap the panel took before it could leave: tap again.
      tapAt(kPanelTap);
      backend.stepFrames(10);
    } else {
      // The panel is still counting or moving; it gets a few frames without a tap, so its course
      // is not cut short.
      backend.stepFrames(5);
    }
  }
  return false;
}

std::vector<std::string> GameJourney::logLinesWith(const std::string& text) const {
  std::vector<std::string> lines;
  for (const std::string& line : log_) {
    // A plain, case-sensitive search over the lines kept since SetUp, returned in the order they
    // were logged; an empty text matches them all.
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

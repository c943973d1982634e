// GameJourney's walk through the tutorial: every station as a new player meets it, from the
// first overlay to home with the tutorial finished.
#include <gtest/gtest.h>

#include <utility>

#include "data/user/DataUser.h"
#include "engine/EditBox.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/story/GameStoryScene.h"
#include "support/GameJourney.h"

namespace {
constexpr const char* kNext = "image/tutorial/btn_tutorial_next.png";
constexpr const char* kFinishPractice = "image/tutorial/btn_finpractice.png";
constexpr const char* kRestart = "image/system/btn_restart.png";
constexpr const char* kSkip = "image/story/btn_skip.png";
constexpr const char* kNameOk = "image/system/btn_ok1.png";
constexpr const char* kFirstDraw = "image/tutorial/btn_gacha_first.png";
constexpr const char* kYes = "image/system/btn_yes.png";
constexpr const char* kKeepCard = "image/gacha/btn_start.png";
constexpr engine::Vec2 kAnywhere{568, 400};
constexpr int kBalloonTag = 66666666;

}  // namespace

// Takes one step through the story per call and leaves the next to the caller's loop. The name
// input is checked first, because it has to be filled in before the story can go on.
void GameJourney::readTutorialStory(GameStoryScene* story) {
  if (story->nameInputLayer && story->nameField) {
    story->nameField->setText(kPlayerName);
    ASSERT_TRUE(tapPicture(kNameOk));
    ASSERT_TRUE(waitWhileLoading());
  } else if (story->lineState == GameStoryScene::kWaitingTap && story->skipButton && story->skipButton->isVisible()) {
    ASSERT_TRUE(tapPicture(kSkip));
    settle();
  } else if (story->lineState == GameStoryScene::kWaitingTap || story->lineState == GameStoryScene::kTyping) {
    // Reached while a line is being typed, or when it waits for a tap with no skip button showing.
    tapAt(kAnywhere);
  } else {
    backend.stepFrames(5);
  }
}

void GameJourney::playTutorialLive(const std::function<void(const std::string&)>& seen) {
  // Read before the live is played, so that the station is named after the phase the live began
  // in.
  const int phase = DataUser::getInstance()->tutorialPhase;
  ASSERT_TRUE(playLiveUntil(kLiveShownAt));
  if (seen) seen(phase <= 2 ? "practice" : "live");
  // The practice ends in its own popup; a life run out is continued at no cost.
  const auto leftOrAsking = [] {
    // There may be no running screen for a moment; that counts as not asking.
    const Base* screen = Base::getRunningBase();
    return !running<GameLiveScene>() || (screen && screen->isPopupOpen);
  };
  // One round for each popup: play until the live is left or a popup opens, then answer it. A
  // continued live goes round again.
  while (running<GameLiveScene>()) {
    ASSERT_TRUE(stepLive(leftOrAsking, Seconds(300)));
    // The live may have ended without asking anything, and then there is no button to tap.
    if (!running<GameLiveScene>()) break;
    settle();
    if (seen && showsPicture(kFinishPractice)) seen("practice-end");
    // The restart button is tried only when the finish button could not be tapped.
    ASSERT_TRUE(tapPicture(kFinishPractice) || tapPicture(kRestart));
  }
}

// Answers whatever the draw screen shows now, one tap per call. The balloon is looked for first
// and the open popup next, so the draw button is tapped only when neither is there.
void GameJourney::walkFirstDraw(GameGachaTopScene* top, const std::function<void(const std::string&)>& once) {
  const DataUser* user = DataUser::getInstance();
  if (top->getChildByTag(kBalloonTag)) {
    // The step is part of the name, so successive balloons are reported as separate stations: step
    // 3 gives "gacha-balloon-3".
    once("gacha-balloon-" + std::to_string(user->tutorialStep));
    tapPicture(kNext);
  } else if (top->isPopupOpen) {
    once("gacha-confirm");
    tapPicture(kYes);
  } else if (showsPicture(kFirstDraw)) {
    once("gacha");
    tapPicture(kFirstDraw);
  }
  // Frames pass even when nothing was tapped, so that the screen can move on before the next look.
  backend.stepFrames(2);
}

void GameJourney::walkTutorial(const std::function<void(const std::string&)>& seen) {
  const auto report = [&seen](const std::string& station) {
    if (seen) seen(station);
  };
  std::string lastStation;
  // The loop below meets the same station on many passes, and this reports it once. Only the
  // latest name is remembered: a, a, b, a is reported as a, b, a.
  const auto once = [&](const std::string& station) {
    if (station == lastStation) return;
    lastStation = station;
    report(station);
  };
  DataUser* user = DataUser::getInstance();
  // A player taps retry on a request that timed out on a loaded machine.
  const bool retried = std::exchange(retriesFailedRequests, true);
  // The condition does the walking itself: each pass finds out which screen is running, acts on it
  // and returns false, until the user data says the tutorial has ended.
  const bool walked = stepUntil(
      [&] {
        // Checked before any screen, so that no further tap is made once the tutorial is finished.
        if (user->isTutorialEnd) return true;
        if (auto* tutorial = running<TutorialScene>()) {
          if (tutorial->tutorialOverlay) {
            once("overlay-" + std::to_string(user->tutorialStep));
            tapPicture(kNext);
          }
          backend.stepFrames(2);
        } else if (running<GameLiveScene>()) {
          playTutorialLive(seen);
        } else if (auto* story = running<GameStoryScene>()) {
          if (story->nameInputLayer) {
            once("name");
          } else if (story->lineState == GameStoryScene::kWaitingTap) {
            once("story-" + std::to_string(user->mainStageId));
          }
          readTutorialStory(story);
        } else if (running<GameLiveSelectScene>()) {
          // If a popup or the carousel is not dealt with, the pass ends here and a later one tries
          // again. The song is reported and started only after both.
          if (!answerMusicSelectPopups(Seconds(60), once) || !turnCarouselTo(0)) return false;
          once("songs");
          startLiveOnSong(0, seen);
        } else if (running<GameLiveResultScene>()) {
          // Panels go straight to report, so none is dropped as a repeat and the last station
          // stays as it was.
          walkResultPanels([&](const std::string& panel) { report("result-" + panel); });
        } else if (auto* top = running<GameGachaTopScene>()) {
          walkFirstDraw(top, once);
        } else if (running<GameGachaAnimationScene>()) {
          once("gacha-animation");
          tapPicture(kSkip);
          backend.stepFrames(2);
        } else if (auto* result = running<GameGachaResultScene>()) {
          // The balloon is answered before the keep button is looked for, as on the draw screen.
          if (result->getChildByTag(kBalloonTag)) {
            once("gacha-balloon-" + std::to_string(user->tutorialStep));
            tapPicture(kNext);
          } else if (showsPicture(kKeepCard)) {
            once("gacha-result");
            tapPicture(kKeepCard);
          }
          backend.stepFrames(2);
        } else {
          backend.stepFrames(2);
        }
        return false;
      },
      Seconds(900));
  // Put back before the assertion, which returns from this function on failure and would otherwise
  // leave retries switched on.
  retriesFailedRequests = retried;
  ASSERT_TRUE(walked);
}

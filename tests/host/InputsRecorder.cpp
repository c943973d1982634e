// Writes the inputs of the README's two headless command lines (scripts/play/*.inputs): a new
// player's way from the first start through the tutorial to home, then song 1 from home to its
// result. It walks them in process on a headless run's own terms (the clock from a whole
// second, moved by the frames; the README's seed; the second line a new start of the program)
// and records every tap, and the name typed, at its frame. Not a test: run it by hand when a
// change moves a screen on those ways, then HostReadme checks the lines again:
//   tests/test_host --gtest_also_run_disabled_tests --gtest_filter='InputsRecorder.*'
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/CRIUtil.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/EditBox.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/gacha/GameGachaAnimationScene.h"
#include "scenes/gacha/GameGachaResultScene.h"
#include "scenes/gacha/GameGachaTopScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/story/GameStoryScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"
#include "support/LiveTouchScript.h"

namespace {

constexpr int kSeed = 1;
constexpr const char* kNext = "image/tutorial/btn_tutorial_next.png";
constexpr const char* kFinishPractice = "image/tutorial/btn_finpractice.png";
constexpr const char* kRestart = "image/system/btn_restart.png";
constexpr const char* kSkip = "image/story/btn_skip.png";
constexpr const char* kNameOk = "image/system/btn_ok1.png";
constexpr const char* kFirstDraw = "image/tutorial/btn_gacha_first.png";
constexpr const char* kYes = "image/system/btn_yes.png";
constexpr const char* kOk = "image/system/btn_ok.png";
constexpr const char* kKeepCard = "image/gacha/btn_start.png";
constexpr const char* kClose = "image/another/btn_close.png";
constexpr engine::Vec2 kAnywhere{568, 400};
constexpr int kBalloonTag = 66666666;
constexpr int kFramesShownAtTheEnd = 240;

std::string point(engine::Vec2 at) {
  return std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y));
}

}  // namespace

class InputsRecorder : public GameJourney {
 protected:
  // A new start of the program, as a headless run makes it.
  void startProgram() {
    DataUser::getInstance()->initialize();
    engine::Director::getInstance()->reset();
    // What still holds the sound is the last launch's own use: let it go, so that this launch
    // starts the sound (and its latency estimate) as a new program does.
    CRIUtil::finalizeAll();
    backend.followClockWithFrames(std::ceil(engine::Clock::nowPrecise()));
    engine::Random::seed(kSeed);
    app.setGLContextAttributes();
    app.onLaunch();
    lines_.clear();
    firstFrame_ = engine::Director::getInstance()->getTotalFrames();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
      lines_.push_back("tap " + std::to_string(frame()) + ":" + point(touch->getLocation()));
      return false;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, kFirst);
  }

  int frame() const { return static_cast<int>(engine::Director::getInstance()->getTotalFrames() - firstFrame_); }

  void type(const std::string& text) {
    lines_.push_back("type " + std::to_string(frame()) + ":" + text);
    backend.typeText(text);
  }

  void write(const std::string& name, const std::string& what, const std::string& endsOn) const {
    std::ofstream out(std::string(VL_SOURCE_DIR "/scripts/play/") + name);
    out << "# " << what << "\n# Written by tests/host/InputsRecorder.cpp; ends on " << endsOn << " at frame " << frame()
        << ".\n";
    for (const std::string& line : lines_) out << line << "\n";
  }

  // Taps on through the title, its popups and the day's login bonus until home stands.
  bool reachHome() {
    return stepUntil([this] {
      if (running<Top>()) return running<Top>()->liveButton != nullptr;
      settle();
      const Base* screen = Base::getRunningBase();
      if (!screen || running<Top>()) return false;
      if (screen->getChildByTag(TitleScene::kDataSavingTag)) {
        tapPicture("image/another/btn_security_no.png");
      } else if (!screen->isPopupOpen) {
        if (!tapPicture(kOk)) tapAt(running<TitleScene>() ? kAnywhere : engine::Vec2{568, 320});
      } else {
        tapPicture(kOk);
      }
      return false;
    });
  }

  void closeHomePopups() {
    settle(600);
    if (running<Top>()->getChildByTag(overlay::kInfoTag)) tapPicture(kClose);
    settle(60);
    if (running<Top>()->getChildByTag(Top::kDayOpenTag)) tapPicture("image/live/btn_after.png");
    settle();
  }

  void walkTutorialLive() {
    while (running<GameLiveScene>()) {
      ASSERT_TRUE(stepUntil([] {
        const Base* screen = Base::getRunningBase();
        return !running<GameLiveScene>() || (screen && screen->isPopupOpen);
      }, Seconds(600)));
      if (!running<GameLiveScene>()) break;
      settle();
      ASSERT_TRUE(tapPicture(kFinishPractice) || tapPicture(kRestart));
    }
  }

  void readStory(GameStoryScene* story) {
    if (story->nameInputLayer && story->nameField) {
      const engine::Size size = story->nameField->getContentSize();
      const engine::Vec2 centre = story->nameField->convertToWorldSpace({size.width / 2, size.height / 2});
      tapAt({std::round(centre.x), std::round(centre.y)});
      type(kPlayerName);
      EXPECT_TRUE(tapPicture(kNameOk));
      waitWhileLoading();
    } else if (story->lineState == GameStoryScene::kWaitingTap && story->skipButton && story->skipButton->isVisible()) {
      tapPicture(kSkip);
      settle();
    } else if (story->lineState == GameStoryScene::kWaitingTap || story->lineState == GameStoryScene::kTyping) {
      tapAt(kAnywhere);
    } else {
      backend.stepFrames(5);
    }
  }

  // One station of the tutorial as a player meets it.
  void tutorialStep() {
    if (auto* tutorial = running<TutorialScene>()) {
      if (tutorial->tutorialOverlay) tapPicture(kNext);
      backend.stepFrames(2);
    } else if (running<GameLiveScene>()) {
      walkTutorialLive();
    } else if (auto* story = running<GameStoryScene>()) {
      readStory(story);
    } else if (running<GameLiveSelectScene>()) {
      if (answerMusicSelectPopups(Seconds(60)) && turnCarouselTo(0)) startLiveOnSong(0);
    } else if (running<GameLiveResultScene>()) {
      walkResultPanels();
    } else if (auto* top = running<GameGachaTopScene>()) {
      if (top->getChildByTag(kBalloonTag)) tapPicture(kNext);
      else if (top->isPopupOpen) tapPicture(kYes);
      else if (showsPicture(kFirstDraw)) tapPicture(kFirstDraw);
      backend.stepFrames(2);
    } else if (running<GameGachaAnimationScene>()) {
      tapPicture(kSkip);
      backend.stepFrames(2);
    } else if (auto* result = running<GameGachaResultScene>()) {
      if (result->getChildByTag(kBalloonTag)) tapPicture(kNext);
      else if (showsPicture(kKeepCard)) tapPicture(kKeepCard);
      backend.stepFrames(2);
    } else {
      backend.stepFrames(2);
    }
  }

  // The disc in the middle, the first guest of the list as it stands, the unit as it is.
  bool startSong(int musicId) {
    if (!chooseNormalSongs() || !turnCarouselTo(musicId)) return false;
    for (int tap = 0; tap < 2; ++tap) {
      tapCentredDisc();
      waitWhileLoading();
      settle();
      const auto* select = running<GameLiveSelectScene>();
      if (!select || select->guestSelectPanel) break;
      if (multiplierOffered()) {
        takeMultiplierOffer();
        break;
      }
    }
    const bool guests = stepUntil([] {
      const auto* select = running<GameLiveSelectScene>();
      return select && select->guestSelectPanel && !select->guestSelectPanel->sortedGuests.empty() &&
             !select->guestSelectPanel->isAnimating;
    });
    settle();
    if (!guests || !(tapPicture("image/live/frame_info_friend_0_1p.png", 0) ||
                     tapPicture("image/live/frame_info_friend_0_3p.png", 0))) {
      return false;
    }
    const bool unit = stepUntil([] {
      const auto* select = running<GameLiveSelectScene>();
      return select && select->unitSelectPanel && !select->unitSelectPanel->isAnimating;
    });
    settle();
    return unit && tapPicture("image/live/btn_play.png");
  }

  // Every note's first touch as a tap of a finger at its frame; holds and flicks are not
  // followed through, as a tap cannot.
  void tapTheNotes() {
    LiveSession* session = nullptr;
    ASSERT_TRUE(stepUntil([&] {
      session = runningLive();
      return session && session->isChartReady;
    }));
    const LiveTouchScript script(session->chart(), 0);
    const float dt = engine::Director::getInstance()->getAnimationInterval();
    size_t next = 0;
    while ((session = runningLive()) != nullptr) {
      const auto& touches = script.touches();
      const bool playing = session->liveState == LiveSession::kPlay && session->musicStartWait == 0;
      const float due = session->liveClock() + dt + dt / 2;
      bool tapped = false;
      while (playing && !tapped && next < touches.size() && touches[next].time <= due) {
        const LiveTouchScript::Touch& touch = touches[next++];
        if (touch.phase != LiveTouchScript::Phase::Began) continue;
        const engine::Vec2 at = LiveTouchScript::laneAt(touch.lane);
        backend.tap({std::round(at.x), std::round(at.y)});
        tapped = true;
      }
      if (!tapped) backend.stepFrames(1);
    }
  }

 private:
  static constexpr int kFirst = -1000000;
  std::vector<std::string> lines_;
  unsigned firstFrame_ = 0;
};

TEST_F(InputsRecorder, DISABLED_writes_the_readme_inputs) {
  startProgram();
  ASSERT_TRUE(reach<TitleScene>());
  settle();
  tapAt(kAnywhere);
  ASSERT_TRUE(tapPicture("image/tutorial/btn_kiyaku.png"));
  ASSERT_TRUE(tapPicture(kClose));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_agree.png"));
  ASSERT_TRUE(reach<TutorialScene>());
  ASSERT_TRUE(stepUntil([this] {
    if (DataUser::getInstance()->isTutorialEnd) return true;
    tutorialStep();
    return false;
  }, Seconds(900)));
  ASSERT_TRUE(reachHome());
  closeHomePopups();
  write("first-start.inputs", "A first start: the terms, the tutorial with the name typed, the first draw, home.", "Top");

  startProgram();
  ASSERT_TRUE(reachHome());
  closeHomePopups();
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(startSong(1));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_NO_FATAL_FAILURE(tapTheNotes());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  settle(kFramesShownAtTheEnd);
  write("song-1.inputs", "Song 1 from home: the title, home, the song select, a guest, the live tapped, its result.",
        "GameLiveResultScene");
}

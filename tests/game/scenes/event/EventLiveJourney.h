// An event's live in a journey: from the live select, a song played to its end and every
// result panel walked, with what the event's gain panel had counted once it stood finished;
// then back home by the live select's home button. And an ended event's result animation
// watched to its end.
#pragma once

#include <string>

#include "scenes/event/NodeGameScoreEventResultAnimation.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/liveresult/NodeGameLiveResultExchangeEvent.h"
#include "scenes/liveresult/NodeGameLiveResultScoreEvent.h"
#include "support/GameJourney.h"
#include "support/HomeVisit.h"

class EventLiveJourney : public GameJourney {
 protected:
  static constexpr engine::Vec2 kAnywhere{568, 320};
  // The points a gain panel started from, counted up and ended on; start -1 when the panel
  // never finished.
  struct CountedPoints {
    int start = -1;
    int gained = 0;
    int total = 0;
  };

  // Plays the song (0: the one the select opens on) and walks the results; the gain panel of
  // that name ("score-event", "team-score-event", "exchange-event", "level-up-event") counts.
  CountedPoints playEventLive(int musicId, const std::string& gainPanel) {
    CountedPoints counted;
    if (!startLiveOnSong(musicId) || !reach<GameLiveScene>() || !playLiveToTheEnd() || !reach<GameLiveResultScene>()) {
      return counted;
    }
    walkResultPanels([&](const std::string& name) {
      if (name != gainPanel) return;
      BaseNode* panel = running<GameLiveResultScene>()->currentPanel();
      if (auto* points = dynamic_cast<EventPointsGainPanel*>(panel)) {
        counted = {points->startTotalPoint, static_cast<int>(points->shownPoints), static_cast<int>(points->totalPoints)};
      } else if (auto* exchange = dynamic_cast<NodeGameLiveResultExchangeEvent*>(panel)) {
        counted = {exchange->startTotalPoint, static_cast<int>(exchange->shownPoints),
                   static_cast<int>(exchange->totalPoints)};
      }
    });
    return counted;
  }
  // The ended event's result animation over its top, tapped through its title and its rank
  // until it has closed; false when none plays or a stage does not come.
  bool watchResultAnimation() {
    auto* animation = findNode<NodeGameScoreEventResultAnimation>();
    if (!animation || !stepUntil([animation] { return animation->state == NodeGameScoreEventResultAnimation::kWaitTap; })) {
      return false;
    }
    tapAt(kAnywhere);
    if (!stepUntil([animation] { return animation->state == NodeGameScoreEventResultAnimation::kWaitClose; })) return false;
    tapAt(kAnywhere);
    return stepUntil([] { return findNode<NodeGameScoreEventResultAnimation>() == nullptr; });
  }
  // From the live select (or its result screen) back to the home screen.
  bool comeHome() {
    const bool left = !running<GameLiveResultScene>() || walkResultPanels();
    return left && stepUntil([this] { return tapPicture("image/system/btn_home.png"); }, Seconds(300)) &&
           waitForHome(backend) != nullptr;
  }
};

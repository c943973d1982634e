// The walks to a song's rankings and to the past event ranks, shared by the journeys and the
// gallery: a live played to its end and back at the song select, its ranking button; the
// menu's own profile and its past-rank button.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/social/NodeGameMenuPastRank.h"
#include "scenes/top/Top.h"
#include "widgets/social/NodeGameNormalRankingList.h"

template <typename Journey>
class RankingWalk : public Journey {
 protected:
  using Journey::settle;
  using Journey::stepUntil;
  using Journey::tapPicture;

  // From home: one live on the first open song, every result panel, and back at the song
  // select standing idle.
  void playALiveAndComeBackToTheSongs() {
    ASSERT_TRUE(stepUntil([] { return GameJourney::running<Top>() && GameJourney::running<Top>()->presentButton; }));
    settle();
    ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
    ASSERT_TRUE(this->template reach<GameLiveSelectScene>());
    ASSERT_TRUE(this->chooseNormalSongs());
    ASSERT_TRUE(this->startLiveOnSong(0));
    ASSERT_TRUE(this->template reach<GameLiveScene>());
    ASSERT_TRUE(this->playLiveToTheEnd());
    ASSERT_TRUE(this->template reach<GameLiveResultScene>());
    ASSERT_TRUE(this->walkResultPanels());
    ASSERT_TRUE(stepUntil([this] {
      if (GameJourney::running<Top>() && GameJourney::running<Top>()->presentButton) tapPicture("image/home/new/btn_live.png");
      return GameJourney::running<GameLiveSelectScene>() != nullptr;
    }));
    ASSERT_TRUE(this->answerMusicSelectPopups());
    ASSERT_TRUE(this->chooseNormalSongs());
    ASSERT_TRUE(this->turnCarouselTo(DataUser::getInstance()->selectedMusicId));
    settle(30);
  }

  // The ranking panel of the song select, once its page is in and its parts stand still.
  static NodeGameNormalRankingList* rankingPanel() {
    auto* select = GameJourney::running<GameLiveSelectScene>();
    return select ? dynamic_cast<NodeGameNormalRankingList*>(select->normalRankingList) : nullptr;
  }
  bool openSongRanking() {
    return tapPicture("image/live/btn_ranking.png") && this->waitWhileLoading() &&
           stepUntil([] { return rankingPanel() && !rankingPanel()->isAnimating; }) && (settle(30), true);
  }

  // From home: the menu, the own profile (atProfile once it stands), its past-rank button;
  // the list once it is built.
  static NodeGameMenuPastRank* pastRankPanel() {
    auto* menu = GameJourney::running<GameMenuTopScene>();
    return menu ? menu->pastRankPanel : nullptr;
  }
  static bool pastRanksShown() {
    NodeGameMenuPastRank* panel = pastRankPanel();
    return panel && panel->backgroundSprite && !panel->isAnimating;
  }
  void openPastRanks(const std::function<void()>& atProfile = {}) {
    ASSERT_TRUE(stepUntil([] { return GameJourney::running<Top>() && GameJourney::running<Top>()->presentButton; }));
    settle();
    ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
    ASSERT_TRUE(this->template reach<GameMenuTopScene>());
    settle(30);
    ASSERT_TRUE(tapPicture("image/another/btn_menu6.png"));
    ASSERT_TRUE(this->waitWhileLoading());
    ASSERT_TRUE(stepUntil([] {
      engine::Node* layer = GameJourney::running<GameMenuTopScene>()->getChildByTag(overlay::kProfileTag);
      return layer && layer->getChildByTag(overlay::kProfilePanelTag) &&
             !dynamic_cast<BaseNode*>(layer->getChildByTag(overlay::kProfilePanelTag))->isAnimating;
    }));
    settle(30);
    if (atProfile) atProfile();
    ASSERT_TRUE(tapPicture("image/another/btn_rank.png"));
    ASSERT_TRUE(this->waitWhileLoading());
    ASSERT_TRUE(stepUntil([] { return pastRanksShown(); }));
    settle(30);
  }
};

// The exchange and level-up events from their home banners: a live's points counted on its
// gain panel and held by the server, an exchange granted to the present box once, the
// exchanges the server refuses changing nothing, and the level-up event's target card
// chosen and raised by a live.
#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/event/GameExchangeEventTopScene.h"
#include "scenes/event/GameLevelUpEventTopScene.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "engine/NodeQuery.h"
#include "scenes/event/NodeGameLevelUpEventTop.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/NodeCommonCharaButton.h"
#include "scenes/event/NodeGameExchangeEventTop.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/top/Top.h"
#include "widgets/NodeCommonRule.h"

#include "EventLiveJourney.h"

namespace {

constexpr int kExchangeBanner = 6;
constexpr int kLevelUpBanner = 8;

class EventTopsJourney : public EventLiveJourney {
 protected:
  // The exchange top leads back to home by its back button, the level-up top by home's.
  bool leaveTop() {
    if (running<GameExchangeEventTopScene>()) {
      return tapPicture("image/system/btn_back.png") && waitForHome(backend) != nullptr;
    }
    return comeHome();
  }
  // From the event top home, then a normal live, whose points go to the event opened last.
  CountedPoints playLiveFromHome(const std::string& gainPanel) {
    if (!leaveTop() || !stepUntil([] { return running<Top>() && running<Top>()->liveButton; })) return {};
    settle();
    if (!tapPicture("image/home/new/btn_live.png") || !reach<GameLiveSelectScene>() || !chooseNormalSongs()) return {};
    EXPECT_EQ(DataUser::getInstance()->eventListId, DataUser::getInstance()->openedEventListId);
    return playEventLive(0, gainPanel);
  }
  NodeGameExchangeEventTop* panel() {
    auto* scene = running<GameExchangeEventTopScene>();
    return scene ? scene->panel : nullptr;
  }
  int exchangePresents() {
    int count = 0;
    for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) {
      if (fieldOf(present, "EVENT").asString() == "EXCHANGE_EVENT_PERSONAL") ++count;
    }
    return count;
  }
  int exchanged(int subId) {
    return fieldOf(DataUser::getInstance()->userExchangeEventHistory_get(1, subId), "EXCHANGE_COUNT").asInt();
  }
  int serverPoints() {
    for (const auto& row : server->eventRanking("exchangeevent", 1)) {
      if (row.at("user_id") == self) return std::stoi(row.at("total"));
    }
    return 0;
  }
  bool openExchangeTop() {
    if (!tapHomeBanner(kExchangeBanner) || !reach<GameExchangeEventTopScene>() || !stepUntil([this] { return panel() != nullptr; })) {
      return false;
    }
    settle(40);
    return true;
  }
  // The row's exchange button, then yes in the popup.
  void exchange(size_t row) {
    ASSERT_TRUE(tapPicture("image/event/btn_exchange.png", row));
    ASSERT_TRUE(tapPicture("image/event/btn_exchange_yes.png"));
    ASSERT_TRUE(waitWhileLoading());
    settle(90);
  }
  std::string self;
};

}  // namespace

TEST_F(EventTopsJourney, a_live_earns_points_held_on_the_server_that_buy_a_reward_once_and_refusals_change_nothing) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  ASSERT_TRUE(openExchangeTop());
  EXPECT_EQ(panel()->heldPoints, 0);
  const CountedPoints counted = playLiveFromHome("exchange-event");
  EXPECT_EQ(counted.start, 0) << "the gain panel counted";
  EXPECT_GT(counted.gained, 0);
  EXPECT_EQ(serverPoints(), counted.total);
  ASSERT_TRUE(comeHome());
  ASSERT_TRUE(openExchangeTop());
  EXPECT_EQ(panel()->heldPoints, counted.total) << "the live's points on the top panel";

  // The points of more lives, enough for the rewards.
  server->setEventStanding(self, "exchangeevent", 1, 2000, 0, 0);
  ASSERT_TRUE(leaveTop());
  ASSERT_TRUE(openExchangeTop());
  EXPECT_EQ(panel()->heldPoints, 2000);

  exchange(0);
  EXPECT_EQ(panel()->heldPoints, 1900);
  EXPECT_EQ(serverPoints(), 1900);
  EXPECT_EQ(exchangePresents(), 1);
  EXPECT_EQ(exchanged(1), 1);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle(30);
  // The same answer once more grants nothing.
  running<GameExchangeEventTopScene>()->eventFromView("onPostExchangeEventDataComplete300", nullptr);
  settle(90);
  EXPECT_EQ(exchangePresents(), 1);
  EXPECT_EQ(exchanged(1), 1);

  // Refused (400, with its popup) or capped (20x) by the server: the points, presents and
  // counts as they were, and no exchange is left waiting for a stray answer to grant.
  for (const std::string mode : {"refused", "capped"}) {
    SCOPED_TRACE(mode);
    server->setFault("/api/v1/exchangeevent/point/", {mode, 1, 0});
    exchange(1);
    EXPECT_FALSE(panel()->isExchangePending);
    if (mode == "refused") {
      ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
    }
    running<GameExchangeEventTopScene>()->eventFromView("onPostExchangeEventDataComplete300", nullptr);
    settle(90);
    EXPECT_EQ(panel()->heldPoints, 1900);
    EXPECT_EQ(exchangePresents(), 1);
    EXPECT_EQ(exchanged(2), 0);
    EXPECT_EQ(serverPoints(), 1900);
  }
  // Spent elsewhere meanwhile: the server refuses the shortfall with 301.
  server->setEventStanding(self, "exchangeevent", 1, 50, 0, 0);
  exchange(1);
  EXPECT_EQ(exchangePresents(), 1);
  EXPECT_EQ(exchanged(2), 0);
  EXPECT_EQ(serverPoints(), 50);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));

  // A live whose points the server refuses: after the popup the results go on, counting nothing.
  server->setFault("/api/v1/exchangeevent/point/", {"refused", 1, 0});
  const CountedPoints refused = playLiveFromHome("exchange-event");
  EXPECT_EQ(refused.start, -1) << "no gain panel for refused points";
  EXPECT_EQ(serverPoints(), 50);
  ASSERT_TRUE(comeHome());
}

TEST_F(EventTopsJourney, the_level_up_event_takes_a_target_card_of_its_girl_that_its_live_raises) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  server->setEventStanding(self, "levelupevent", 1, 600, 0, 0);
  // An SR card of the event's girl, drawn before.
  DataUser::getInstance()->addItemByType(2, 3, 1);
  ASSERT_TRUE(tapHomeBanner(kLevelUpBanner));
  ASSERT_TRUE(reach<GameLevelUpEventTopScene>());
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->panel != nullptr; }));
  settle();
  NodeGameLevelUpEventTop* top = running<GameLevelUpEventTopScene>()->panel;
  EXPECT_EQ(top->heldPoints, 600);
  // The rules open by themselves on the first visit.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapPicture("image/event/rule/btn_next.png"));
  EXPECT_EQ(top->targetLevel, 0);
  // A girl left chosen in the lessons' filter does not hide the event girl's cards.
  DataUser::getInstance()->charaListFilterCharaId = 5;
  ASSERT_TRUE(tapPicture("image/event/levelup/btn_charaplus.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList != nullptr; }));
  settle(40);
  NodeGameLessonCharaList* list = running<GameLevelUpEventTopScene>()->targetList;
  ASSERT_EQ(list->mode, NodeGameLessonCharaList::kLevelUpTarget);
  ASSERT_FALSE(list->shown.empty()) << "the event girl's cards";
  const int girl = fieldOf(DataUser::getInstance()->levelUpEventTarget, "GIRL_ID").asInt();
  for (const FieldMap& row : DataUser::getInstance()->joinUserCharaList) EXPECT_EQ(fieldOf(row, "GIRL_NO").asInt(), girl);
  ASSERT_NE(girl, 5);
  // Its filter page has no girl chooser.
  ASSERT_TRUE(tapPicture("image/lesson/btn_sort_down2.png"));
  EXPECT_EQ(engine::findNode(list, [](engine::Node* n) { return dynamic_cast<NodeCommonACList*>(n) != nullptr; }), nullptr);
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  NodeCommonCharaButton* card = list->buttons[static_cast<size_t>(list->shown.front())];
  const int chosen = card->userCharaId;
  tapAt(card->convertToWorldSpace({0, 0}));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList == nullptr; }));
  const int listId = fieldOf(top->eventRow, "ID").asInt();
  const FieldMap data = DataUser::getInstance()->userLevelUpEventData_get(listId, 1);
  EXPECT_EQ(fieldOf(data, "TARGET_CHARA_ID").asInt(), chosen);
  const int level = top->targetLevel;
  EXPECT_GT(level, 0);
  // The target card held long opens no card detail; a tap on it is the select button's and
  // opens the choice again.
  settle();
  const engine::Vec2 onTarget = top->convertToWorldSpace({top->visibleSize.width / 2 - 270, top->visibleSize.height / 2 + 70});
  backend.touchBegan(0, onTarget);
  backend.stepFrames(PressTracker::kLongPressFrames + 2);
  backend.touchEnded(0, onTarget);
  settle();
  EXPECT_EQ(running<GameLevelUpEventTopScene>()->getChildByTag(overlay::kCharaDetailTag), nullptr);
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList != nullptr; }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>()->targetList == nullptr; }));
  settle();

  // A live trains the target card and earns the event's points.
  const CountedPoints counted = playLiveFromHome("level-up-event");
  EXPECT_EQ(counted.start, 600) << "the gain panel counted";
  EXPECT_GT(counted.gained, 0);
  ASSERT_TRUE(comeHome());
  ASSERT_TRUE(tapHomeBanner(kLevelUpBanner));
  ASSERT_TRUE(stepUntil([] { return running<GameLevelUpEventTopScene>() && running<GameLevelUpEventTopScene>()->panel; }));
  settle();
  top = running<GameLevelUpEventTopScene>()->panel;
  EXPECT_EQ(top->heldPoints, counted.total) << "the live's points on the top panel";
  EXPECT_GT(top->targetLevel, level) << "the target card raised";
}

// The showcase's card information opens over a dimmed screen that takes every touch, names the
// card, is filled again at each turn of the showcase and closes by its button; the exchange
// popup's count buttons lie on their grey pictures.
TEST_F(EventTopsJourney, the_exchange_tops_card_information_and_its_count_buttons) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  server->setEventStanding(self, "exchangeevent", 1, 2000, 0, 0);
  ASSERT_TRUE(openExchangeTop());
  CardInfoView& info = panel()->cardInfo;
  ASSERT_NE(info.frame, nullptr);
  EXPECT_EQ(info.frame->getTag(), CardInfoView::kFrameTag);
  EXPECT_FALSE(info.frame->isVisible());
  const int card = fieldOf(panel()->showcase.rewards.front(), "IMG").asInt();
  const std::string name = fieldOf(DataMaster::getInstance()->getCharaData(card), "NAME").asString();
  ASSERT_FALSE(name.empty());

  ASSERT_TRUE(tapPicture("image/event/btn_card_info.png"));
  settle();
  EXPECT_TRUE(info.frame->isVisible());
  EXPECT_TRUE(info.dim->isVisible());
  EXPECT_FALSE(info.openButton->isVisible());
  EXPECT_TRUE(hasText(name));
  // What lies under the dimmed screen takes no touch: the rules stay shut.
  ASSERT_TRUE(tapPicture("image/event/btn_rule.png"));
  settle(30);
  EXPECT_EQ(findNode<NodeCommonRule>(), nullptr);
  // The next turn of the showcase fills the frame anew.
  constexpr int kMark = 424242;
  ASSERT_FALSE(info.frame->getChildren().empty());
  info.frame->getChildren().front()->setTag(kMark);
  backend.stepFrames(RewardShowcase::kTurnFrames + 2);
  EXPECT_EQ(info.frame->getChildByTag(kMark), nullptr);
  EXPECT_TRUE(hasText(name));
  ASSERT_TRUE(tapPicture("image/gacha/btn_info_close.png"));
  settle();
  EXPECT_FALSE(info.frame->isVisible());
  EXPECT_FALSE(info.dim->isVisible());
  EXPECT_TRUE(info.openButton->isVisible());

  // The minus button waits hidden over its grey picture; a row exchanged once at most stays at one.
  ASSERT_TRUE(tapPicture("image/event/btn_exchange.png", 0));
  settle(20);
  EXPECT_TRUE(showsPicture("image/event/btn_exchange_minus_no.png"));
  EXPECT_TRUE(showsPicture("image/event/btn_exchange_plus_no.png"));
  EXPECT_FALSE(showsPicture("image/event/btn_exchange_minus.png"));
  ASSERT_TRUE(tapPicture("image/event/btn_exchange_plus.png"));
  EXPECT_FALSE(showsPicture("image/event/btn_exchange_minus.png"));
  EXPECT_EQ(panel()->chosen, 1);
}

// The friend panels as a player uses them, on the sample pack against the local game server:
// the new marks of the menu, the friend list's eight sorts, its last-login labels and a
// friend ended from it, the sent and received requests withdrawn and refused from their
// lists, every action of the search result, and the invitation card that marks itself complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/FriendRow.h"
#include "scenes/social/GameFriendTopScene.h"
#include "scenes/social/NodeGameFriendInvite.h"
#include "scenes/social/NodeGameFriendList.h"
#include "scenes/social/NodeGameFriendSearch.h"
#include "scenes/social/NodeGameFriendTop.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/social/NodeGameRequestingFriendList.h"
#include "scenes/top/Top.h"
#include "server/ComputerPlayers.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonACList.h"

#include "FriendWalk.h"

namespace {

constexpr const char* kFriendsButton = "image/friend/btn_menu1.png";
constexpr const char* kRequestingButton = "image/friend/btn_menu2.png";
constexpr const char* kRequestedButton = "image/friend/btn_menu3.png";
constexpr const char* kSearchButton = "image/friend/btn_menu4.png";

class FriendPanels : public FriendWalk<GameJourney> {
 protected:
  static std::string ownId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }

  // The friends scene made anew (its summary fetched again), from the menu.
  bool enterFriendsAgain() {
    if (!tapPicture("image/system/btn_home.png")) return false;
    return stepUntil([] { return running<Top>() && running<Top>()->presentButton; }) && reachFriends();
  }
  // A menu list opened and its rows in.
  template <typename Panel>
  bool openList(const char* button, Panel* GameFriendTopScene::*slot) {
    return tapPicture(button) && stepUntil([slot] { return friends()->*slot && (friends()->*slot)->isBuilt(); }) &&
           (settle(40), true);
  }
  // The list the scene made anew after a confirmed action, standing idle.
  template <typename Panel>
  bool listBuiltAgain(Panel* GameFriendTopScene::*slot) {
    return stepUntil([slot] { return friends()->*slot && (friends()->*slot)->isBuilt() && !(friends()->*slot)->isAnimating; }) &&
           (settle(40), true);
  }
  static std::string popupMessage() { return fieldOf(friends()->popupParams, "message").asString(); }
  // The popup the server's answer opens (not the question standing before it) says the
  // result, and its OK closes it; false, with what it says instead, at once when it does not.
  bool answerSays(const std::string& question, const char* result) {
    if (!stepUntil([&question] { return friends()->isPopupOpen && popupMessage() != question; })) return false;
    EXPECT_EQ(popupMessage(), result) << "the popup of the server's answer says: " << popupMessage();
    if (popupMessage() != result) return false;
    settle(30);
    return tapPicture("image/system/btn_ok.png");
  }
  // The first row's button, the popup's yes, and the result popup's OK once the server confirmed it.
  bool confirmRowAction(const char* button, const char* result) {
    if (!tapPicture(button, 0)) return false;
    settle(30);
    const std::string asked = popupMessage();
    return tapPicture("image/system/btn_yes.png") && waitWhileLoading() && answerSays(asked, result);
  }
  // An action of the search result: its button, and the result popup's OK once confirmed.
  bool searchAction(const char* button, const char* result) {
    return tapPicture(button) && waitWhileLoading() && answerSays("", result);
  }
  bool leavePanel() {
    return tapPicture("image/system/btn_back.png") && stepUntil([] { return friends()->topPanel->isVisible() && !friends()->topPanel->isAnimating; }, Seconds(20));
  }
  // The id searched from the menu's popup; the result panel shown.
  bool search(const std::string& id) {
    if (!tapPicture(kSearchButton) || !friends()->topPanel->searchBox) return false;
    friends()->topPanel->searchBox->setText(id);
    return tapPicture("image/friend/btn_kensaku.png") &&
           stepUntil([] { return friends()->searchPanel && friends()->searchPanel->isBuilt(); }) && (settle(40), true);
  }
  // Whether the first row's page of that picture shows (the other waits unseen).
  static bool pageShown(engine::Node* list, const std::string& picture) {
    engine::Node* frame = engine::findNode(list, [&picture](engine::Node* n) {
      const auto* sprite = dynamic_cast<engine::Sprite*>(n);
      return sprite && sprite->getTexture() && sprite->getTexture()->getName().ends_with(picture);
    });
    return frame && frame->getParent()->getOpacity() > 0;
  }
  static bool hasNewMark(int kind) { return friends()->topPanel->menuItem(kind)->getChildByTag(NodeGameFriendTop::kNewMarkTag); }
  // Opens the sort drop-down and takes its row.
  bool sortBy(int index) {
    auto* list = findNode<NodeCommonACList>();
    if (!list) return false;
    tapCentre(ui::buttonItem(list->getButton()));
    settle(30);
    engine::Node* row = engine::findNode(list->getMenuImage(), [index](engine::Node* n) {
      return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == index;
    });
    if (!row) return false;
    tapCentre(row);
    settle(40);
    return true;
  }
  void tapCentre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
  }
};

std::vector<std::string> ids(const FieldMapList& rows) {
  std::vector<std::string> out;
  for (const FieldMap& row : rows) out.push_back(fieldOf(row, "USER_ID").asString());
  return out;
}

const char* const kSortKeys[] = {"LEADER_CHARA_VISUAL", "LEADER_CHARA_PERFORM", "LEADER_CHARA_VOCAL", "LEADER_CHARA_LIFE",
                                 "LEADER_CHARA_TOTAL",  "USER_RANK",            "UPDATE_AT",          "USER_INFO_UPDATE_TIME_STAMP"};

}  // namespace

TEST_F(FriendPanels, the_friend_list_sorts_by_eight_keys_tells_each_login_and_ends_a_friendship) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // The computer-made players take a request at once; one more player asks.
  for (const devserver::ComputerPlayer& player : devserver::computerPlayers()) {
    ASSERT_EQ(server->requestFriendship(ownId(), player.userId), nullptr);
  }
  const std::string anna = server->addPlayer("アンナ", 3);
  ASSERT_EQ(server->requestFriendship(anna, ownId()), nullptr);
  ASSERT_TRUE(reachFriends());
  // Both counts grew: both marks.
  EXPECT_TRUE(hasNewMark(0));
  EXPECT_TRUE(hasNewMark(2));
  EXPECT_FALSE(hasNewMark(1));
  EXPECT_EQ(AppData::getInt("PAST_FRIEND_COUNT0"), 6);
  ASSERT_TRUE(openList(kRequestedButton, &GameFriendTopScene::requestedList));
  ASSERT_TRUE(confirmRowAction("image/friend/btn_friend_ok.png", "友達申請を承認しました"));
  ASSERT_TRUE(listBuiltAgain(&GameFriendTopScene::requestedList));
  ASSERT_TRUE(leavePanel());

  // The next entry counts seven friends: a new mark; the received requests fell silently.
  ASSERT_TRUE(enterFriendsAgain());
  EXPECT_TRUE(hasNewMark(0));
  EXPECT_FALSE(hasNewMark(2));
  EXPECT_EQ(AppData::getInt("PAST_FRIEND_COUNT0"), 7);
  EXPECT_EQ(AppData::getInt("PAST_FRIEND_COUNT2"), 0);
  ASSERT_TRUE(openList(kFriendsButton, &GameFriendTopScene::friendList));
  EXPECT_FALSE(hasNewMark(0)) << "seen once the list opened";
  NodeGameFriendList* list = friends()->friendList;
  ASSERT_EQ(list->shownRows().size(), 7u);
  EXPECT_TRUE(hasText("7/50"));
  EXPECT_EQ(list->sortIndex, 7) << "latest login first";
  EXPECT_EQ(fieldOf(list->shownRows().front(), "USER_ID").asString(), anna);
  // The computer-made players last came on a fixed day; Anna is here now.
  const int days = static_cast<int>(friendrow::secondsSinceLogin(list->shownRows().back()) / 86400);
  EXPECT_TRUE(hasText(std::to_string(days))) << "days since a computer player's login";
  EXPECT_TRUE(hasText("日前"));
  EXPECT_TRUE(hasText("分前"));

  for (int index = 0; index < 8; ++index) {
    SCOPED_TRACE(kSortKeys[index]);
    ASSERT_TRUE(sortBy(index));
    ASSERT_EQ(list->sortIndex, index);
    const FieldMapList& rows = list->shownRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(ids(rows), ids(DataUser::sortData(DataServer::getInstance()->getFriendList(), kSortKeys[index], false)));
    EXPECT_EQ(pageShown(list, "image/friend/frame_info_friend_1.png"), index >= 4) << "the summary page first";
    EXPECT_EQ(pageShown(list, "image/friend/frame_info_friend_2.png"), index < 4) << "the parameters page first";
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_GE(fieldOf(rows[i - 1], kSortKeys[index]).asInt(), fieldOf(rows[i], kSortKeys[index]).asInt());
    }
  }

  // Ending a friendship: the list comes anew without that friend, and the stored count drops
  // without a mark.
  ASSERT_TRUE(sortBy(5));
  const std::string ended = fieldOf(friends()->friendList->shownRows().front(), "USER_ID").asString();
  ASSERT_TRUE(confirmRowAction("image/friend/btn_friend_quit.png", "友達登録を解除しました"));
  ASSERT_TRUE(listBuiltAgain(&GameFriendTopScene::friendList));
  EXPECT_EQ(friends()->friendList->shownRows().size(), 6u);
  EXPECT_EQ(server->friendshipStatus(ownId(), ended), 0);
  EXPECT_EQ(server->friendshipStatus(ended, ownId()), 0);
  ASSERT_TRUE(leavePanel());
  ASSERT_TRUE(enterFriendsAgain());
  EXPECT_FALSE(hasNewMark(0));
  EXPECT_EQ(AppData::getInt("PAST_FRIEND_COUNT0"), 6);
}

TEST_F(FriendPanels, requests_are_withdrawn_refused_and_answered_from_their_lists_and_the_search) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string anna = server->addPlayer("アンナ", 3);
  const std::string ben = server->addPlayer("ベン", 4);
  const std::string cara = server->addPlayer("カラ", 5);
  const std::string computer = devserver::computerPlayers().front().userId;
  ASSERT_EQ(server->requestFriendship(anna, ownId()), nullptr);
  ASSERT_EQ(server->requestFriendship(cara, ownId()), nullptr);
  ASSERT_TRUE(reachFriends());

  // A stranger: the request button, hidden once tapped.
  ASSERT_TRUE(search(ben));
  ASSERT_TRUE(searchAction("image/friend/btn_friend_offer.png", "友達申請が完了しました"));
  EXPECT_FALSE(showsPicture("image/friend/btn_friend_offer.png"));
  EXPECT_EQ(server->friendshipStatus(ownId(), ben), 1);
  ASSERT_TRUE(leavePanel());
  // One who asked: accept and refuse; the refusal leaves the accept button standing.
  ASSERT_TRUE(search(anna));
  EXPECT_TRUE(showsPicture("image/friend/btn_friend_ok.png"));
  ASSERT_TRUE(searchAction("image/friend/btn_friend_ng.png", "友達申請を拒否しました"));
  EXPECT_EQ(server->friendshipStatus(anna, ownId()), 0);
  EXPECT_TRUE(showsPicture("image/friend/btn_friend_ok.png"));
  ASSERT_TRUE(leavePanel());
  // A pending request of the player's own: withdraw.
  ASSERT_TRUE(search(ben));
  ASSERT_TRUE(searchAction("image/friend/brn_offer_quit.png", "友達申請を取り消しました"));
  EXPECT_EQ(server->friendshipStatus(ownId(), ben), 0);
  ASSERT_TRUE(leavePanel());
  // A friend: the remove button.
  ASSERT_EQ(server->requestFriendship(ownId(), computer), nullptr);
  ASSERT_TRUE(search(computer));
  ASSERT_TRUE(searchAction("image/friend/btn_friend_quit.png", "友達登録を解除しました"));
  EXPECT_EQ(server->friendshipStatus(ownId(), computer), 0);
  ASSERT_TRUE(leavePanel());

  // From the lists: Cara's request refused, a request to Ben withdrawn.
  ASSERT_TRUE(openList(kRequestedButton, &GameFriendTopScene::requestedList));
  ASSERT_EQ(friends()->requestedList->shownRows().size(), 1u);
  EXPECT_EQ(fieldOf(friends()->requestedList->shownRows()[0], "USER_ID").asString(), cara);
  ASSERT_TRUE(confirmRowAction("image/friend/btn_friend_ng.png", "友達申請を拒否しました"));
  ASSERT_TRUE(listBuiltAgain(&GameFriendTopScene::requestedList));
  EXPECT_TRUE(friends()->requestedList->shownRows().empty());
  EXPECT_EQ(server->friendshipStatus(cara, ownId()), 0);
  ASSERT_TRUE(leavePanel());
  ASSERT_EQ(server->requestFriendship(ownId(), ben), nullptr);
  ASSERT_TRUE(openList(kRequestingButton, &GameFriendTopScene::requestingList));
  ASSERT_EQ(friends()->requestingList->shownRows().size(), 1u);
  ASSERT_TRUE(confirmRowAction("image/friend/brn_offer_quit.png", "友達申請を取り消しました"));
  ASSERT_TRUE(listBuiltAgain(&GameFriendTopScene::requestingList));
  EXPECT_TRUE(friends()->requestingList->shownRows().empty());
  EXPECT_EQ(server->friendshipStatus(ownId(), ben), 0);
}

// The invitation card stamps each recorded invitation; the eighth completes the campaign, and
// the menu no longer offers the card.
TEST_F(FriendPanels, the_invitation_card_marks_itself_complete_at_its_eighth_stamp) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  ASSERT_GT(user->friendInvite, 0) << "the server runs the campaign";
  const auto invite = [user](int n) {
    user->userFriendInvite_insert({{"EVENT_ID", 1}, {"FRIEND_ID", "90000000010" + std::to_string(n)},
                                   {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
  };
  for (int n = 0; n < 7; ++n) invite(n);
  // Opens the card, counts its stamps and whether it marked the campaign complete, closes it.
  const auto lookAtCard = [this](size_t stamps, bool complete) {
    ASSERT_TRUE(tapPicture("image/friend/1/btn_friend_reward.png"));
    ASSERT_TRUE(stepUntil([] { return friends()->invitePanel != nullptr; }));
    settle(30);
    EXPECT_EQ(countPictures("image/friend/1/icon_get.png"), stamps);
    EXPECT_EQ(AppData::getBool("IS_SHOW_FRIEND_INVITE_CLEAR_1"), complete);
    ASSERT_TRUE(tapPicture("image/friend/btn_close.png"));
    ASSERT_TRUE(stepUntil([] { return friends()->invitePanel == nullptr; }));
    settle(30);
  };
  ASSERT_TRUE(reachFriends());
  ASSERT_NO_FATAL_FAILURE(lookAtCard(7, false));
  invite(7);
  ASSERT_NO_FATAL_FAILURE(lookAtCard(8, true));
  ASSERT_TRUE(enterFriendsAgain());
  EXPECT_FALSE(showsPicture("image/friend/1/btn_friend_reward.png"));
}

TEST(FriendLastLogin, days_past_a_day_hours_past_an_hour_and_minutes_up_to_it) {
  const std::pair<double, std::pair<int, const char*>> cases[] = {
      {59, {0, "分前"}},     {3600, {60, "分前"}},        {3601, {1, "時間前"}}, {86400, {24, "時間前"}},
      {86401, {1, "日前"}}, {86400 * 3 + 5, {3, "日前"}}};
  for (const auto& [seconds, shown] : cases) {
    EXPECT_EQ(friendrow::lastLogin(seconds), std::make_pair(shown.first, std::string(shown.second))) << seconds;
  }
}

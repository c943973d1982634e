// The friends screens as a player opens them from the menu: the menu with its counts, the id
// search and its result, a request a computer-made player takes at once, the friend list,
// the sent and received requests and the invitation card.
#include <gtest/gtest.h>

#include "GalleryWalk.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/social/GameFriendTopScene.h"
#include "scenes/social/NodeGameFriendList.h"
#include "scenes/social/NodeGameFriendSearch.h"
#include "scenes/social/NodeGameFriendTop.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/social/NodeGameRequestingFriendList.h"
#include "scenes/top/Top.h"

namespace {

class FriendsGallery : public GalleryWalk {
 protected:
  static GameFriendTopScene* friends() { return running<GameFriendTopScene>(); }
  bool backToMenu() {
    return tapPicture("image/system/btn_back.png") && stepUntil([] { return friends()->topPanel->isVisible(); }) &&
           (settle(40), true);
  }
};

}  // namespace

TEST_F(FriendsGallery, the_menu_the_search_a_request_the_lists_and_the_invitation_card) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  // Three friends came by the player's invitation: the menu's badge counts the five left.
  constexpr int kInvited = 3;
  for (int n = 1; n <= kInvited; ++n) {
    DataUser::getInstance()->userFriendInvite_insert(
        {{"EVENT_ID", 1}, {"FRIEND_ID", "9000000002" + std::to_string(n)}, {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
  }
  ASSERT_TRUE(stepUntil([] { return running<Top>() && running<Top>()->presentButton; }));
  settle();
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_menu7.png"));
  ASSERT_TRUE(reach<GameFriendTopScene>());
  ASSERT_TRUE(waitWhileLoading());
  settle(40);
  shoot(930, "friends", "menu");
  // The invitation's badge hides the button it lies on and says what its count counts: the
  // invitations left, in people.
  expectOpaque("image/system/frame_ato.png");
  EXPECT_TRUE(labelBeside("招待あと"));
  EXPECT_TRUE(labelBeside("人", true));

  ASSERT_TRUE(tapPicture("image/friend/btn_menu4.png"));
  friends()->topPanel->searchBox->setText("900000000001");
  shoot(931, "friends", "search-popup");
  expectInputFieldsDrawn();
  ASSERT_TRUE(tapPicture("image/friend/btn_kensaku.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->searchPanel != nullptr; }));
  settle(40);
  shoot(932, "friends", "search-result");
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_offer.png"));
  ASSERT_TRUE(waitWhileLoading());
  shoot(933, "friends", "request-sent");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  ASSERT_TRUE(backToMenu());

  ASSERT_TRUE(tapPicture("image/friend/btn_menu1.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->friendList && !friends()->friendList->shownRows().empty(); }));
  settle(40);
  shoot(934, "friends", "friend-list");
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_guest_off.png"));
  shoot(935, "friends", "guest-popup");
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  settle(20);
  ASSERT_TRUE(backToMenu());

  ASSERT_TRUE(tapPicture("image/friend/btn_menu2.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->requestingList && friends()->requestingList->isBuilt(); }));
  settle(40);
  shoot(936, "friends", "sent-requests");
  EXPECT_TRUE(hasText("申請中のユーザーはいません")) << "an empty list says so";
  ASSERT_TRUE(backToMenu());
  ASSERT_TRUE(tapPicture("image/friend/btn_menu3.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->requestedList && friends()->requestedList->isBuilt(); }));
  settle(40);
  shoot(937, "friends", "received-requests");
  EXPECT_TRUE(hasText("届いている申請はありません")) << "an empty list says so";
  ASSERT_TRUE(backToMenu());

  // The three invited friends' stamps lie on the slots of the first three rewards.
  ASSERT_TRUE(tapPicture("image/friend/1/btn_friend_reward.png"));
  settle(30);
  shoot(938, "friends", "invitation-card");
  const std::vector<std::string> slots = wordsUnder("image/friend/1/icon_get.png");
  ASSERT_EQ(slots.size(), static_cast<size_t>(kInvited));
  for (int n = 1; n <= kInvited; ++n) {
    const FieldMap reward = DataMaster::getInstance()->getFriendInviteReward(1, n);
    ASSERT_FALSE(reward.empty()) << "a reward for invitation " << n;
    const std::string& slot = slots[static_cast<size_t>(n - 1)];
    EXPECT_EQ(slot.rfind(std::to_string(n) + "人目\n", 0), 0u) << slot;
    EXPECT_TRUE(slot.ends_with("\n×" + std::to_string(fieldOf(reward, "ITEM_NUM").asInt()))) << slot;
  }
  expectNothingMissing();
}

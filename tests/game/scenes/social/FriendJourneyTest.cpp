// Two players on two devices (two data folders) against one local game server: one finds the
// other by id and asks for friendship, the other accepts it from the received requests, and
// the first then takes the new friend along as the guest of a live.
#include <gtest/gtest.h>

#include "app/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/live/select/NodeGameLiveGuestSelect.h"
#include "scenes/live/select/NodeGameLiveUnitSelect.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "scenes/social/GameFriendTopScene.h"
#include "scenes/social/NodeGameFriendSearch.h"
#include "scenes/social/NodeGameFriendTop.h"
#include "scenes/social/NodeGameRequestedFriendList.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {

class FriendJourney : public GameJourney {
 protected:
  // Moves to the device's data folder, as if the player took up that phone.
  void useDevice(const std::string& folder) {
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance().setWritablePath(folder);
    DataUser::getInstance()->initialize();
    DataServer::getInstance()->clearGuestList();
    DataServer::getInstance()->clearMultiSearchResult();
  }
  // A later start of the game on this device, through the title to home.
  bool reachHomeAgain() {
    constexpr engine::Vec2 kAnywhere{568, 400};
    launch();
    const bool home = stepUntil([this] {
      if (running<Top>()) {
        if (running<Top>()->getChildByTag(overlay::kInfoTag)) tapPicture("image/another/btn_close.png");
        return running<Top>()->presentButton != nullptr && !running<Top>()->getChildByTag(overlay::kInfoTag);
      }
      if (running<LoginEventScene>()) {
        tapPicture("image/system/btn_home.png");
      } else if (!tapPicture("image/another/btn_security_no.png") &&
                 (running<MovieScene>() || running<TitleScene>() || running<LoginScene>())) {
        // The title offers the data saving again until it is taken.
        tapAt(kAnywhere);
      }
      return false;
    });
    settle(30);
    return home;
  }
  bool reachFriends() {
    if (!tapPicture("image/home/btn_menu.png") || !reach<GameMenuTopScene>()) return false;
    settle(30);
    if (!tapPicture("image/another/btn_menu7.png") || !reach<GameFriendTopScene>()) return false;
    return waitWhileLoading() && (settle(30), true);
  }
  static std::string ownId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }
  static GameFriendTopScene* friends() { return running<GameFriendTopScene>(); }

  TempDir annaDevice;
};

}  // namespace

TEST_F(FriendJourney, a_request_sent_on_one_device_is_accepted_on_the_other_and_the_friend_joins_a_live) {
  const std::string benDevice = engine::FileUtils::getInstance().getWritablePath();
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string ben = ownId();
  ASSERT_FALSE(ben.empty());

  // Anna finds Ben by his id and asks him.
  useDevice(annaDevice.path());
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  const std::string anna = ownId();
  ASSERT_TRUE(reachFriends());
  ASSERT_TRUE(tapPicture("image/friend/btn_menu4.png"));
  ASSERT_NE(friends()->topPanel->searchBox, nullptr);
  friends()->topPanel->searchBox->setText(ben);
  ASSERT_TRUE(tapPicture("image/friend/btn_kensaku.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->searchPanel && !friends()->searchPanel->shownRows().empty(); }));
  settle(40);
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_offer.png"));
  ASSERT_TRUE(waitWhileLoading());
  EXPECT_EQ(server->friendshipStatus(anna, ben), 1);
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png")) << "the request's result popup";

  // Ben sees one request waiting and accepts it.
  useDevice(benDevice);
  ASSERT_TRUE(reachHomeAgain());
  ASSERT_TRUE(reachFriends());
  ASSERT_TRUE(tapPicture("image/friend/btn_menu3.png"));
  ASSERT_TRUE(stepUntil([] { return friends()->requestedList && friends()->requestedList->shownRows().size() == 1; }));
  settle(40);
  EXPECT_EQ(fieldOf(friends()->requestedList->shownRows()[0], "USER_ID").asString(), anna);
  ASSERT_TRUE(tapPicture("image/friend/btn_friend_ok.png"));
  ASSERT_TRUE(tapPicture("image/system/btn_yes.png"));
  ASSERT_TRUE(waitWhileLoading());
  EXPECT_EQ(server->friendshipStatus(anna, ben), 2);
  EXPECT_EQ(server->friendshipStatus(ben, anna), 2);

  // Anna's next live offers Ben among the guests, as her friend; sorted by the last login, he
  // who just played comes first.
  useDevice(annaDevice.path());
  ASSERT_TRUE(reachHomeAgain());
  AppData::setInt("GUEST_SORT_TYPE_INDEX", 0);
  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(0));
  ASSERT_TRUE(stepUntil([this] {
    if (!takeMultiplierOffer()) tapCentredDisc();
    waitWhileLoading();
    auto* select = running<GameLiveSelectScene>();
    return select && select->guestSelectPanel && !select->guestSelectPanel->sortedGuests.empty() &&
           !select->guestSelectPanel->isAnimating;
  }));
  settle();
  const FieldMap first = running<GameLiveSelectScene>()->guestSelectPanel->sortedGuests[0];
  EXPECT_EQ(fieldOf(first, "USER_ID").asString(), ben);
  // A friend not taken along before has the new friend's frame.
  ASSERT_TRUE(tapPicture("image/live/frame_info_friend_0_3p.png"));
  ASSERT_TRUE(stepUntil([] {
    auto* select = running<GameLiveSelectScene>();
    return select && select->unitSelectPanel && !select->unitSelectPanel->isAnimating;
  }));
  settle();
  const FieldMap guest = DataUser::getInstance()->selectedGuest;
  EXPECT_EQ(fieldOf(guest, "USER_ID").asString(), ben);
  EXPECT_EQ(fieldOf(guest, "IS_FRIEND").asString(), "1");
  ASSERT_TRUE(tapPicture("image/live/btn_play.png"));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  ASSERT_TRUE(walkResultPanels());
}

// The friend summary against the local game server.
#include "NetFixture.h"

TEST_F(NetTest, the_friend_summary_completes_and_a_refused_one_offers_the_retry) {
  registerAndLogIn();
  client->getServerFriendSummary();
  ASSERT_TRUE(waitForEvent("onGetFriendSummaryComplete"));
  EXPECT_TRUE(client->getFriendSummary().empty()) << "no one has asked yet";

  fault("/api/v1/friend/summary/", "500");
  scene.events.clear();
  client->getServerFriendSummary();
  ASSERT_TRUE(waitForAlert());
  EXPECT_EQ(scene.alerts[0].kind, SceneLink::kAlertTransport);
  scene.alerts[0].retry();
  ASSERT_TRUE(waitForEvent("onGetFriendSummaryComplete"));
}

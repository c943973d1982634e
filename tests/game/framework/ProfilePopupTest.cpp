// The profile popup around the profile panel, and the choice of the card on the profile page.
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"
#include "widgets/social/NodeGameProfile.h"

namespace {

// The server override is global to the process, so TearDown resets it to keep it from reaching
// later tests.
class ProfilePopup : public ScreenFixture {
 protected:
  void SetUp() override {
    GameConfig::overrideServer("http://127.0.0.1:1");
    screen = runRecordingScreen();
  }
  void TearDown() override { GameConfig::reset(); }
  // Searches anew on each call, so after a close it gives null and after a reopening the new
  // panel, never an old pointer.
  NodeGameProfile* panel() {
    engine::Node* layer = screen->getChildByTag(overlay::kProfileTag);
    return layer ? dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag)) : nullptr;
  }
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(ProfilePopup, the_own_profile_shows_the_main_partys_leader_and_opens_once) {
  DataUser* user = DataUser::getInstance();
  FieldMapList parties = user->userParty_get();
  ASSERT_FALSE(parties.empty());
  for (FieldMap& party : parties) {
    // Clears the main-party mark in every party and writes each row back, which leaves the choice
    // to the fallback: the last party in the list.
    party["PRIORITY"] = "0";
    user->userParty_update(party);
  }
  screen->showProfilePopup();
  screen->showProfilePopup();
  ASSERT_NE(panel(), nullptr);
  // A party holds the key of the user's own card record, not the card's master id. The record is
  // therefore fetched first, and its CHARA_ID is what the profile must show.
  const FieldMap leader = user->userChara_get(fieldOf(parties.back(), "CHARA_ID_1").asInt());
  EXPECT_EQ(fieldOf(panel()->userRecord, "lcharaid").asInt(), fieldOf(leader, "CHARA_ID").asInt())
      << "without a main party the last party leads";
  EXPECT_EQ(fieldOf(panel()->userRecord, "userid").asString(), "100000001");
  int layers = 0;
  for (engine::Node* child : screen->getChildren()) layers += child->getTag() == overlay::kProfileTag;
  EXPECT_EQ(layers, 1);
  screen->closeProfilePopup();
  // A second close must find nothing left to do.
  screen->closeProfilePopup();
  EXPECT_FALSE(screen->isProfilePopupOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kProfileTag), nullptr);
}

TEST_F(ProfilePopup, yes_puts_the_card_on_the_profile_page) {
  for (const int status : {0, 1}) {
    screen->showProfileMemberChangePopup({{"name", "ミナ"}, {"masterCharaId", 12}, {"status", status}});
    engine::Node* popup = screen->getChildByTag(overlay::kProfileMemberChangeTag);
    ASSERT_NE(popup, nullptr);
    // Status 0 names the form before evolution and 1 the one after it, so the first round looks
    // for "ミナ(進化前)" somewhere within a longer label.
    const std::string form = status > 0 ? "進化後" : "進化前";
    EXPECT_NE(engine::findNode(popup,
                               [&](engine::Node* n) {
                                 auto* label = dynamic_cast<engine::Label*>(n);
                                 return label && label->getString().find("ミナ(" + form + ")") != std::string::npos;
                               }),
              nullptr);
    settle();
    // The yes button, at (668, 150).
    backend.tap({568 + 100, 320 - 170});
    EXPECT_EQ(screen->getChildByTag(overlay::kProfileMemberChangeTag), nullptr);
    const FieldMap row = DataUser::getInstance()->userProfileData_get();
    EXPECT_EQ(fieldOf(row, "PROFILE_CHARA_ID").asString(), "12");
    EXPECT_EQ(fieldOf(row, "PROFILE_CHARA_STATUS").asString(), std::to_string(status));
    // Saying yes also sets this link mark, along with the card and its status.
    EXPECT_EQ(fieldOf(row, "LINK_LEADER_TO_PROFILE").asString(), "1");
  }
  EXPECT_EQ(std::count(screen->events.begin(), screen->events.end(), "onProfileCharaChanged"), 2);
}

// On a wide screen the profile lays the wide backdrop under its card; on the widest it also
// masks what lies above and below the layout.
TEST_F(ProfilePopup, a_wide_screen_shows_the_backdrop_and_the_widest_masks_above_and_below) {
  if (!useSamplePackPictures()) GTEST_SKIP() << "no sample pack built";
  // Calls panel() on each use, so it sees the popup of the current round; the assertion before it
  // guarantees that a panel is there.
  const auto backdrops = [this] {
    return engine::findNodes(panel(), [](engine::Node* n) {
      const auto* sprite = dynamic_cast<engine::Sprite*>(n);
      // Only the end of the name is compared, because the texture's name may begin with a folder
      // path.
      return sprite && sprite->getTexture() && sprite->getTexture()->getName().ends_with("image/bg/bg_x0.png");
    }).size();
  };
  struct Case {
    int wide;
    size_t backdrops;
    bool masked;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 1, true}}) {
    // Set before the popup opens, since the backdrop and masks are expected as soon as it is
    // shown.
    DataUser::getInstance()->isWideScreen = c.wide;
    screen->showProfilePopup();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(backdrops(), c.backdrops) << c.wide;
    EXPECT_EQ(panel()->getChildByTag(overlay::kTopMaskTag) != nullptr, c.masked) << c.wide;
    EXPECT_EQ(panel()->getChildByTag(overlay::kBottomMaskTag) != nullptr, c.masked) << c.wide;
    screen->closeProfilePopup();
  }
  // DataUser is a singleton and outlives the test, so the normal width is put back.
  DataUser::getInstance()->isWideScreen = 0;
}

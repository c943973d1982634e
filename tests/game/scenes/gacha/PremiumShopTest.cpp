// The premium shop on the sample pack: what a purchase of each kind pays and grants, the
// quantity and the limits, and a roulette with nothing to give, or a purchase that cannot be
// stored, that takes nothing.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "engine/Texture2D.h"
#include "framework/OverlayTags.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/NodeCommonPremiumShop.h"
#include "widgets/NodeLimitBreakRoulette.h"
#include "widgets/NodePremiumShopMusicInfo.h"
#include "widgets/live/SongRankingButton.h"

namespace {

// Starts each test with the tutorial over, 1000 jewels and the premium shop popup open. Tests then
// either call the shop node directly or tap its buttons through the backend, and read the result
// back from DataUser, the screen's events and the node tree.
class PremiumShop : public ScreenFixture {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so shop is not used while it is still null.
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    screen = runRecordingScreen();
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->setUserStatus();
    // The whole balance is free jewels, so jewels() starts at exactly 1000 and a test can write
    // the expected rest as 1000 minus the price.
    user->userFreeCandy = 1000;
    user->userCandy = 0;
    user->updateUserStatus();
    screen->showPremiumShopPopup();
    settle();
    shop = dynamic_cast<NodeCommonPremiumShop*>(
        engine::findNode(screen, [](engine::Node* n) { return dynamic_cast<NodeCommonPremiumShop*>(n) != nullptr; }));
    ASSERT_NE(shop, nullptr);
  }
  // Returns a copy of the listed row, or an empty map when the shop does not list the ID.
  FieldMap offer(int id) const {
    for (const FieldMap& row : shop->rows) {
      if (fieldOf(row, "ID").asInt() == id) return row;
    }
    return {};
  }
  // Free and paid jewels are summed, so the checks hold whichever of the two a purchase draws on.
  static int jewels() { return DataUser::getInstance()->userFreeCandy + DataUser::getInstance()->userCandy; }
  // The tests read an empty map as no purchase recorded for this offer.
  static FieldMap record(int id) { return DataUser::getInstance()->userPremiumShopData_get(id); }
  // The whole text must match, line breaks included; a label that merely contains it does not
  // count.
  bool shows(const std::string& text) const {
    return engine::findNode(screen, [&text](engine::Node* node) {
             auto* label = dynamic_cast<engine::Label*>(node);
             return label && label->getString() == text;
           }) != nullptr;
  }

  RecordingScreen* screen = nullptr;
  NodeCommonPremiumShop* shop = nullptr;
};

}  // namespace

TEST_F(PremiumShop, items_are_granted_and_paid_by_the_quantity_and_counted) {
  // The count is compared with what was held before, so the test does not depend on the items the
  // player starts with.
  const int held = DataUser::getInstance()->getCurrentItemCountByType(1, 12);
  ASSERT_TRUE(shop->purchase(offer(3), 3));
  EXPECT_EQ(DataUser::getInstance()->getCurrentItemCountByType(1, 12), held + 3);
  EXPECT_EQ(jewels(), 1000 - 60);
  EXPECT_EQ(fieldOf(record(3), "TOTAL_PURCHASE_COUNT").asInt(), 3);
  ASSERT_TRUE(shop->purchase(offer(3), 1));
  // The counters add quantities, not calls: 3 from the first purchase and 1 from the second make
  // 4.
  EXPECT_EQ(fieldOf(record(3), "MONTHLY_PURCHASE_COUNT").asInt(), 4);
}

TEST_F(PremiumShop, a_first_purchase_of_the_month_costs_the_first_price_and_a_daily_effect_runs_its_hours) {
  ASSERT_TRUE(shop->purchase(offer(1), 1));
  EXPECT_EQ(jewels(), 1000 - 10);
  const FieldMap bought = record(1);
  // Both times come from the stored record, so the difference is exactly 86400 seconds however
  // long the test takes.
  EXPECT_EQ(fieldOf(bought, "EXPIRE_AT").asDouble() - fieldOf(bought, "LAST_PURCHASE_TIME").asDouble(), 24 * 3600);
  const FieldMap status = DataMaster::getInstance()->getPremiumShopStatus(1);
  EXPECT_TRUE(fieldOf(status, "IS_IN_TIME").asBool());
  EXPECT_FALSE(fieldOf(status, "CAN_PURCHASE").asBool()) << "one a day";
  // The same offer row now costs 50 instead of 10, because the status read after the purchase no
  // longer counts as the month's first.
  EXPECT_EQ(NodeCommonPremiumShop::priceOf(offer(1), status).number, 50);
  ASSERT_TRUE(buttonShowing(screen, "image/shop/btn_close.png"));
  backend.tap(middleOf(buttonShowing(screen, "image/shop/btn_close.png")));
  settle();
  // The whole list is compared, so the order counts: the popup reports its closing first and the
  // purchase after it, and each event comes once.
  EXPECT_EQ(screen->events, (std::vector<std::string>{"onClosePremiumShopPopup", "onPremiumShopPurchased"}));
}

TEST_F(PremiumShop, the_roulette_grants_one_limit_break_item_and_rests_on_its_icon) {
  const FieldMap row = offer(4);
  ASSERT_TRUE(shop->purchase(row, 1));
  // The jewels are gone as soon as purchase returns, before the wheel has been stopped.
  EXPECT_EQ(jewels(), 1000 - 100);
  auto* roulette = dynamic_cast<NodeLimitBreakRoulette*>(
      engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodeLimitBreakRoulette*>(n) != nullptr; }));
  ASSERT_NE(roulette, nullptr);
  // onStop is called only once the wheel runs at full speed, which the next check confirms.
  settle(60 + 225 + 10);
  EXPECT_EQ(roulette->state, NodeLimitBreakRoulette::kFullSpeed);
  roulette->onStop();
  // Steps one at a time until the wheel rests. The bound of 2000 makes a wheel that never rests
  // fail the next check instead of hanging the test.
  for (int i = 0; i < 2000 && roulette->state != NodeLimitBreakRoulette::kDone; ++i) settle(1);
  EXPECT_EQ(roulette->state, NodeLimitBreakRoulette::kDone);
  EXPECT_EQ(roulette->shownIcon, roulette->resultIcon);
  // The result bursts over the icon it rests on.
  auto* burst = dynamic_cast<engine::ParticleSystem*>(
      engine::findNode(roulette, [](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n) != nullptr; }));
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getParent(), roulette);
  EXPECT_EQ(burst->getPosition(), engine::Vec2(roulette->visibleSize.width / 2, roulette->visibleSize.height / 2 - 30));
}

TEST_F(PremiumShop, a_roulette_with_nothing_to_give_takes_nothing) {
  // Only the row that gives nothing.
  DataMaster::getInstance()->primeTable("master_sub_item_detail7.json", R"([{},{"ID":-1,"VALUE":0,"GIRL_ID":0,"NAME":"x"}])");
  EXPECT_FALSE(shop->purchase(offer(4), 1));
  EXPECT_EQ(jewels(), 1000);
  EXPECT_TRUE(record(4).empty());
}

TEST_F(PremiumShop, a_purchase_that_cannot_be_stored_takes_nothing_spins_nothing_and_says_so) {
  // The trigger belongs to the database itself, so it also hits the shop's own writes. In SQLite,
  // ABORT undoes only the failing statement and keeps earlier changes of the same transaction, so
  // jewels or items already written would show up in the checks below.
  userdb::Connection(DataUser::getInstance()->getDatabasePath())
      .exec("CREATE TRIGGER no_record BEFORE INSERT ON userPremiumShopData BEGIN SELECT RAISE(ABORT, 'full'); END");
  const int held = DataUser::getInstance()->getCurrentItemCountByType(1, 12);
  // Offer 3 grants items and offer 4 spins the roulette, so both kinds of purchase meet the failed
  // write.
  for (const int id : {3, 4}) {
    EXPECT_FALSE(shop->purchase(offer(id), 1)) << id;
    settle();
    EXPECT_TRUE(shows("購入を記録できませんでした。")) << id;
    // Closed before the next offer, so that the message found then is its own and not the one left
    // from this round.
    screen->closePopup();
    settle();
  }
  EXPECT_EQ(jewels(), 1000);
  EXPECT_EQ(DataUser::getInstance()->getCurrentItemCountByType(1, 12), held);
  EXPECT_TRUE(record(3).empty());
  // A roulette node under the shop would mean the wheel was set up for a purchase that was never
  // stored.
  EXPECT_EQ(engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodeLimitBreakRoulette*>(n) != nullptr; }),
            nullptr);
}

TEST_F(PremiumShop, the_song_pages_buttons_open_the_songs_missions_and_details_once_the_tutorial_is_over) {
  // onShowMusicInfo takes the position in rows, not the offer's ID, so the position is what is
  // looked up.
  int songOffer = -1;
  for (size_t i = 0; i < shop->rows.size(); ++i) {
    if (fieldOf(shop->rows[i], "OPEN_MUSIC_ID").asInt() == 2) songOffer = static_cast<int>(i);
  }
  ASSERT_GE(songOffer, 0) << "the pack's song pass";
  shop->onShowMusicInfo(songOffer);
  settle();
  auto* page = dynamic_cast<NodePremiumShopMusicInfo*>(
      engine::findNode(shop, [](engine::Node* n) { return dynamic_cast<NodePremiumShopMusicInfo*>(n) != nullptr; }));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->songId, 2);
  // A failed ASSERT_NE leaves only this lambda; the test itself goes on with its next check.
  const auto tap = [&](const char* picture) {
    engine::Node* button = buttonShowing(screen, picture);
    ASSERT_NE(button, nullptr) << picture;
    backend.tap(middleOf(button));
    settle();
  };
  // Switched off only after the page is open, so it is the button's own check that is tested, not
  // the opening of the page.
  DataUser::getInstance()->isTutorialEnd = false;
  tap("image/live/btn_info.png");
  EXPECT_EQ(screen->getChildByTag(overlay::kMusicDetailTag), nullptr) << "nothing opens during the tutorial";
  DataUser::getInstance()->isTutorialEnd = true;
  tap("image/live/btn_mission.png");
  ASSERT_NE(screen->getChildByTag(songranking::kMissionListTag), nullptr);
  tap("image/system/btn_ok.png");
  EXPECT_EQ(screen->getChildByTag(songranking::kMissionListTag), nullptr);
  tap("image/live/btn_info.png");
  EXPECT_NE(screen->getChildByTag(overlay::kMusicDetailTag), nullptr) << "the song-detail popup";
  EXPECT_TRUE(screen->isMusicDetailOpen);
}

namespace {

// The index of the offer in the shop's list; -1 when it is not listed.
int indexOf(const FieldMapList& rows, int id) {
  // onSelect expects this position in the list rather than the offer's ID.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (fieldOf(rows[i], "ID").asInt() == id) return static_cast<int>(i);
  }
  return -1;
}

// Unlike shows, this hands back the label itself, so its colour and place can be checked; null
// when no label has exactly this text.
engine::Label* labelShowing(engine::Node* root, const std::string& text) {
  return dynamic_cast<engine::Label*>(engine::findNode(root, [&text](engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label && label->getString() == text;
  }));
}

}  // namespace

// A daily effect whose kind a running daily event would share warns in red that it replaces
// that event's effect, below the once-a-day line; an effect of another kind does not.
TEST_F(PremiumShop, an_effect_that_replaces_a_running_daily_events_effect_warns_in_red) {
  constexpr const char* kWarning = "強化プログラムタイム、DEDezadUvaz\nが現在開放されている場合は、\n効果が上書きされます。";
  const struct {
    int offer;
    bool warns;
  } cases[] = {{5, true}, {1, false}};
  for (const auto& c : cases) {
    // Stops here for an unlisted offer, so that -1 never reaches onSelect.
    ASSERT_GE(indexOf(shop->rows, c.offer), 0) << c.offer;
    shop->onSelect(indexOf(shop->rows, c.offer));
    settle();
    engine::Label* warning = labelShowing(shop, kWarning);
    EXPECT_EQ(warning != nullptr, c.warns) << c.offer;
    if (warning) {
      EXPECT_EQ(warning->getTextColor(), Manager::hexToColor("eb0000", 255));
      engine::Label* oncePerDay = labelShowing(shop, "※1日1回限定開放可能です。");
      ASSERT_NE(oncePerDay, nullptr);
      // y grows upwards, so the warning lies below when its top edge is under the other line's
      // bottom edge.
      EXPECT_LT(warning->getBoundingBox().getMaxY(), oncePerDay->getBoundingBox().getMinY()) << "below the once-a-day line";
    }
    ASSERT_TRUE(buttonShowing(screen, "image/system/btn_quit.png"));
    // Leaves the offer's page before the next case; otherwise the warning of offer 5 could still
    // be found while offer 1 is checked.
    backend.tap(middleOf(buttonShowing(screen, "image/system/btn_quit.png")));
    settle();
  }
}

// The song page as the player's record of each difficulty stands: the record's marks from the
// song's mission row, the new badge on each unplayed difficulty, the new mark on a song here
// and unplayed, the download mark on one not here; difficulties the song lacks stay locked.
TEST_F(PremiumShop, the_song_page_marks_the_players_record_and_the_new_or_locked_difficulties) {
  constexpr int kSong = 2;
  DataUser* user = DataUser::getInstance();
  // On NORMAL: a score between the mission's A and S, no combo or clear mission reached.
  FieldMap played = user->userMusic_get(kSong, 2);
  played["MUSIC_ID"] = kSong;
  played["DIFFICULTY"] = 2;
  played["PLAY_COUNT"] = 1;
  played["HIGH_SCORE"] = 7000;
  played["MAX_COMBO"] = 10;
  played["CELAR_COUNT"] = 0;
  user->userMusic_insert(played);
  const int songOffer = [&] {
    for (size_t i = 0; i < shop->rows.size(); ++i) {
      if (fieldOf(shop->rows[i], "OPEN_MUSIC_ID").asInt() == kSong) return static_cast<int>(i);
    }
    return -1;
  }();
  ASSERT_GE(songOffer, 0);
  const auto openPage = [&] {
    shop->onShowMusicInfo(songOffer);
    auto* page = dynamic_cast<NodePremiumShopMusicInfo*>(shop->getChildByTag(1234567));
    // Checked before any settling, while the slide is still running. The check is not fatal and
    // the page may be null, so callers assert it themselves.
    EXPECT_TRUE(page && page->isAnimating) << "its parts slide in";
    settle(30);
    return page;
  };
  const auto closePage = [&] {
    backend.tap(middleOf(buttonShowing(screen, "image/system/btn_back.png")));
    settle();
  };
  // Lists the texture names of the marks in child order. Each child of markHolder must be a
  // Sprite, since the cast is not checked.
  const auto marks = [](NodePremiumShopMusicInfo* page) {
    std::vector<std::string> shown;
    for (engine::Node* mark : page->markHolder->getChildren()) {
      shown.push_back(dynamic_cast<engine::Sprite*>(mark)->getTexture()->getName());
    }
    return shown;
  };

  NodePremiumShopMusicInfo* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->isAnimating);
  for (const FieldMap& row : page->rows) {
    const int level = fieldOf(row, "LEVEL").asInt();
    EXPECT_TRUE(fieldOf(row, "IS_DOWNLOADED").asBool()) << level;
    EXPECT_EQ(fieldOf(row, "IS_OPEND").asInt(), 1) << level;
    EXPECT_EQ(fieldOf(row, "PLAY_COUNT").asInt(), level == 2 ? 1 : 0) << level;
  }
  for (int i = 0; i < 4; ++i) {
    const NodePremiumShopMusicInfo::Difficulty& difficulty = page->difficulties()[static_cast<size_t>(i)];
    EXPECT_TRUE(difficulty.button->isVisible()) << i;
    EXPECT_FALSE(difficulty.lock->isVisible()) << i;
    // The array counts from 0 and the levels from 1, so i == 1 is level 2, the NORMAL played
    // above.
    EXPECT_EQ(difficulty.fresh->isVisible(), i != 1) << i << ": new until played";
  }
  EXPECT_TRUE(marks(page).empty()) << "EASY is unplayed";
  EXPECT_TRUE(page->newMark->isVisible());
  EXPECT_FALSE(page->downloadMark->isVisible());

  backend.tap(middleOf(buttonShowing(screen, "image/live/icon_deff2_off.png")));
  settle();
  EXPECT_EQ(page->selectedDifficulty, 2);
  // Only the score earns a mark: 7000 reaches A, while a combo of 10 and no clears reach nothing.
  ASSERT_EQ(marks(page).size(), 1u);
  // Only the end of the name is compared, so a directory in front of it does not matter.
  EXPECT_TRUE(marks(page).front().ends_with("image/live/icon_score_a.png"));
  EXPECT_EQ(page->markHolder->getChildren().front()->getPosition(), engine::Vec2(-80, 136));
  EXPECT_FALSE(page->newMark->isVisible());
  EXPECT_FALSE(page->downloadMark->isVisible());
  closePage();

  // A song of NORMAL and HARD only whose audio is not here.
  FieldMap normal = DataMaster::getInstance()->getMusicTitleDaily(kSong, 2);
  // Both rows are read before primeTable replaces the table. Their real MISSION values are carried
  // over, so the stored NORMAL record is still measured against the same missions.
  FieldMap hard = DataMaster::getInstance()->getMusicTitleDaily(kSong, 3);
  // The table's first row is its header.
  std::string rows = "[{}";
  for (const FieldMap* row : {&normal, &hard}) {
    rows += "," + engine::formatText(
        R"({"ID":2,"LEVEL":%d,"TYPE":3,"TITLE":"x","MUSIC":"song_not_here","STAMINA":9,"DISC_LV":8,"MISSION":%d})",
        fieldOf(*row, "LEVEL").asInt(), fieldOf(*row, "MISSION").asInt());
  }
  ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_title_daily.json", rows + "]"));
  // The earlier page was closed, so this one is built from the replaced table.
  page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selectedDifficulty, 2) << "the lowest difficulty the song has";
  // Positions 0 and 3 are levels 1 and 4, which the new table leaves out.
  for (const int i : {0, 3}) {
    EXPECT_FALSE(page->difficulties()[static_cast<size_t>(i)].button->isVisible()) << i;
    EXPECT_TRUE(page->difficulties()[static_cast<size_t>(i)].lock->isVisible()) << i;
  }
  // The player's NORMAL record is untouched, so its A mark is shown even though the audio is not
  // here.
  EXPECT_EQ(marks(page).size(), 1u);
  EXPECT_FALSE(page->downloadMark->isVisible()) << "a mark stands in its place";
  backend.tap(middleOf(buttonShowing(screen, "image/live/icon_deff3_off.png")));
  settle();
  // HARD has no record and so no marks, which leaves the place free for the download mark. The new
  // mark stays hidden although HARD is unplayed, because the audio is missing.
  EXPECT_TRUE(marks(page).empty());
  EXPECT_TRUE(page->downloadMark->isVisible());
  EXPECT_FALSE(page->newMark->isVisible());
}

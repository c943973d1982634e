// The album: which cards it holds and in what order (a table of cases on its list rules),
// and the album as a player opens it from home through the menu, on the sample pack as built.
#include <gtest/gtest.h>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "scenes/menu/AlbumList.h"
#include "scenes/menu/NodeGameMenuAlbum.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

// A card belongs to the album unless ignore is set.
FieldMap card(int id, int girl, int type, int rare, int ignore = 0) {
  return {{"ID", id}, {"NO", girl}, {"TYPE", type}, {"RARE", rare}, {"IGNORE_ALBUM", ignore}};
}

// Keeps the row order, so one comparison checks both which cards are present and how they are
// sorted.
std::vector<int> ids(const FieldMapList& rows) {
  std::vector<int> out;
  for (const FieldMap& row : rows) out.push_back(fieldOf(row, "ID").asInt());
  return out;
}

// Ids rise in master order, while types and rarities are mixed and partly equal, so a sort that
// disturbs ties gives a different id list. Card 5 is the one kept out of the album.
const FieldMapList kMaster = {card(1, 1, 2, 1), card(2, 1, 1, 4), card(3, 2, 2, 3), card(4, 2, 1, 2),
                              card(5, 3, 3, 4, 1), card(6, 3, 3, 1)};

TEST(AlbumList, the_album_holds_the_master_cards_not_kept_out_with_the_last_album_row_of_each) {
  // Card 3 has two rows and the later one must win; card 5 is kept out by the master, and 77 has
  // no master card.
  const FieldMapList album = {{{"CHARA_ID", 3}, {"STATUS", 0}},
                              {{"CHARA_ID", 3}, {"STATUS", 1}, {"STATUS_EVO_LV_MAX", 1}},
                              {{"CHARA_ID", 5}, {"STATUS", 1}},
                              {{"CHARA_ID", 77}, {"STATUS", 1}}};
  const FieldMapList entries = album::entries(kMaster, album);
  EXPECT_EQ(ids(entries), (std::vector<int>{1, 2, 3, 4, 6})) << "kept out of the album, owned or not; an album row without a card adds nothing";
  // Only card 3 counts: the rows for 5 and 77 also have STATUS 1 but produce no entry.
  EXPECT_EQ(album::ownedCount(entries), 1);
  const FieldMap& owned = entries[2];
  EXPECT_TRUE(fieldOf(owned, "IS_GET").asBool());
  EXPECT_EQ(fieldOf(owned, "STATUS").asInt(), 1);
  EXPECT_EQ(fieldOf(owned, "STATUS_EVO_LV_MAX").asInt(), 1);
  // The target index is the entry's zero-based place in the full list, here third after cards 1
  // and 2.
  EXPECT_EQ(fieldOf(owned, "_TARGET_INDEX").asInt(), 2);
  // A card without an album row still gets an entry, marked as not owned and with status 0.
  EXPECT_FALSE(fieldOf(entries[0], "IS_GET").asBool());
  EXPECT_EQ(fieldOf(entries[0], "STATUS").asInt(), 0);
}

TEST(AlbumList, the_choices_sort_with_master_order_among_equals_and_hide_by_girl_type_and_rarity) {
  const FieldMapList entries = album::entries(kMaster, {});
  struct Case {
    const char* what;
    album::Choices choices;
    std::vector<int> expected;
  };
  // Sort type 1 is the card type and order 1 is descending. Type 3 gives card 6, type 2 gives 1
  // and 3, type 1 gives 2 and 4; within a type the master order stays ascending.
  album::Choices byTypeDown;
  byTypeDown.sortType = 1;
  byTypeDown.sortOrder = 1;
  album::Choices byRarity;
  byRarity.sortType = 2;
  album::Choices noRarity4;
  // The hidden flags are indexed from zero, so slot 3 stands for rarity 4.
  noRarity4.rarityHidden[3] = true;
  noRarity4.sortOrder = 1;
  album::Choices girlWithoutTypes;
  girlWithoutTypes.girl = 1;
  // Hiding every type must give an empty list, not be read as no filter at all.
  girlWithoutTypes.typeHidden = {true, true, true};
  album::Choices girlTwoCool;
  girlTwoCool.girl = 2;
  // Only slot 1, type 2, stays visible; of girl 2's cards 3 and 4, that leaves card 3.
  girlTwoCool.typeHidden = {true, false, true};
  const Case cases[] = {
      {"card number", {}, {1, 2, 3, 4, 6}},
      {"type descending: only the key reverses", byTypeDown, {6, 1, 3, 2, 4}},
      {"rarity, master order among equals", byRarity, {1, 6, 4, 3, 2}},
      {"rarity 4 hidden", noRarity4, {6, 4, 3, 1}},
      {"a girl with every type hidden", girlWithoutTypes, {}},
      {"a girl's cool cards", girlTwoCool, {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(album::shown(entries, c.choices)), c.expected) << c.what;
}

class AlbumJourney : public GameJourney {
 protected:
  // Looks the panel up afresh on every call, as it comes and goes with the menu. Null means that
  // another scene is running or the album is closed.
  NodeGameMenuAlbum* album() {
    auto* menu = running<GameMenuTopScene>();
    return menu ? menu->albumPanel : nullptr;
  }
  // Grid nodes are tagged with _TARGET_INDEX, so a card is found by its place in the full list
  // however the grid is sorted. The album must be open.
  engine::Node* gridNode(int targetIndex) { return album()->layout->getChildByTag(targetIndex); }
  // Finds the "owned / total" text by its separator, and gives an empty string when no such label
  // exists.
  std::string completion() {
    engine::Node* label = engine::findNode(album(), [](engine::Node* n) {
      auto* l = dynamic_cast<engine::Label*>(n);
      return l && l->getString().find(" / ") != std::string::npos;
    });
    return label ? dynamic_cast<engine::Label*>(label)->getString() : "";
  }
};

TEST_F(AlbumJourney, the_menu_opens_the_album_of_every_card_and_its_popup_sorts_and_filters_the_grid) {
  // A fatal assertion inside a helper only returns from that helper; this wrapper stops the test
  // as well.
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  DataUser* user = DataUser::getInstance();
  // An evolved card at its level cap, as the store keeps it.
  user->userAlbum_update({{"CHARA_ID", "3"}, {"STATUS", "1"}, {"STATUS_EVO_LV_MAX", "1"}, {"STATUS_EVO_LOVE_MAX", "0"}});
  // Read after the update above, so the count includes card 3 whether or not the player already
  // had it.
  const size_t owned = user->userAlbum_get().size();
  const size_t cards = DataMaster::getInstance()->getCharaData().size();
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu3.png"));
  ASSERT_NE(album(), nullptr);
  settle(30);
  EXPECT_EQ(completion(), std::to_string(owned) + " / " + std::to_string(cards));
  EXPECT_EQ(album()->shownList.size(), cards);
  // Four cards fill a column 134 wide, and adding 3 before dividing rounds up. 25 cards make 7
  // columns and 10 + 938 = 948, while 24 make 6 and 814, which is raised to the minimum of 939.
  EXPECT_FLOAT_EQ(album()->grid->getInnerContainerSize().width,
                  std::max(939.0f, 10 + 134.0f * static_cast<float>((cards + 3) / 4)));
  // Card 3 is the third of the grid's first column, with two of its three badges.
  auto* third = dynamic_cast<NodeCommonCharaButton*>(gridNode(2));
  ASSERT_NE(third, nullptr);
  // Half of the 134 column is 67; two rows of 124 down gives y = 511 - 248 - 10 - 62 = 191.
  EXPECT_EQ(third->getPosition(), engine::Vec2(67, 511 - 124 * 2 - 10 - 62));
  engine::Node* badges = third->getChildByTag(NodeCommonCharaButton::kBadgeLayerTag);
  ASSERT_NE(badges, nullptr);
  EXPECT_EQ(badges->getChildrenCount(), 2u);

  // Rarity, descending, without rarity 4: the popup's choices take effect on decide.
  ASSERT_TRUE(tapPicture("image/another/btn_sort_up1.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_sort1_4.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_sort1_down.png"));
  // The tab is reached by its position, (668, 455), not by a picture.
  tapAt({568 + 100, 320 - 460 / 2.0f + 365});  // the sort page's tab to the filter page
  settle();
  ASSERT_TRUE(tapPicture("image/another/btn_sort2_on7.png"));
  EXPECT_EQ(user->albumSortType, 0) << "nothing applies before decide";
  ASSERT_TRUE(tapPicture("image/another/btn_kettei.png"));
  settle();
  EXPECT_EQ(user->albumSortType, 2);
  EXPECT_EQ(user->albumSortOrder, 1);
  EXPECT_TRUE(user->albumFilterRare4Off);
  // front() on an empty list is undefined, so this has to stop the test first.
  ASSERT_FALSE(album()->shownList.empty());
  EXPECT_EQ(fieldOf(album()->shownList.front(), "RARE").asInt(), 3);
  for (const FieldMap& entry : album()->shownList) EXPECT_NE(fieldOf(entry, "RARE").asInt(), 4);
  // Relies on a quarter of the sample pack being rarity 4, for example 24 cards leaving 18; a pack
  // with another mix needs a new expectation.
  EXPECT_EQ(album()->shownList.size(), cards * 3 / 4);
  // This tap also reopens the popup, which the following steps depend on. It opens on the sort
  // page, hence the second tap on the tab.
  EXPECT_TRUE(tapPicture("image/another/btn_sort_down4.png")) << "the sort button shows the applied choice";
  // Closed without deciding: nothing changes, but the popup keeps what was chosen.
  tapAt({568 + 100, 320 - 460 / 2.0f + 365});
  settle();
  ASSERT_TRUE(tapPicture("image/another/btn_sort2_on1.png"));
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  EXPECT_FALSE(user->albumFilterCuteOff);
  EXPECT_EQ(album()->shownList.size(), cards * 3 / 4);
  ASSERT_TRUE(tapPicture("image/another/btn_sort_down4.png"));
  tapAt({568 + 100, 320 - 460 / 2.0f + 365});
  settle();
  // The picture has changed from on to off although the user's own filter is still unset, so the
  // popup holds its choices apart from the applied ones.
  EXPECT_TRUE(tapPicture("image/another/btn_sort2_off1.png")) << "the unapplied choice shows again";
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();

  // A tap on an owned card opens its detail; back brings the menu page again.
  ASSERT_NE(third->getPositionY(), -99999.0f);
  album()->grid->jumpToPercentHorizontal(0);
  // The sort has moved the card to another column, so the grid is paged right until its left edge
  // is at x 1000 or less. The limit of 40 keeps a card that never arrives from looping forever.
  for (int i = 0; i < 40 && third->convertToWorldSpace({0, 0}).x > 1000; ++i) ASSERT_TRUE(tapPicture("image/another/btn_right.png"));
  settle(20);
  tapAt(third->convertToWorldSpace({0, 0}));
  settle();
  EXPECT_NE(running<GameMenuTopScene>()->getChildByTag(overlay::kCharaDetailTag), nullptr);
  running<GameMenuTopScene>()->closeCharaDetailPopup();
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(30);
  EXPECT_EQ(album(), nullptr);
  EXPECT_FALSE(running<GameMenuTopScene>()->isMenuBusy);
  EXPECT_TRUE(running<GameMenuTopScene>()->menuPage->isVisible());
}

}  // namespace

namespace {

TEST_F(AlbumJourney, opened_from_the_profile_a_card_offers_the_profile_change_and_back_returns_to_the_profile) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu6.png"));
  GameMenuTopScene* menu = running<GameMenuTopScene>();
  ASSERT_TRUE(menu->isProfilePopupOpen);
  // What the profile card's album button sends.
  menu->eventFromView("onShowAlbumFromProfile", nullptr);
  ASSERT_NE(album(), nullptr);
  EXPECT_TRUE(album()->isFromProfile);
  // Subtracting one lets an equal order pass as well as a higher one.
  EXPECT_GT(album()->getLocalZOrder(), menu->getChildByTag(overlay::kProfileTag)->getLocalZOrder() - 1) << "above the profile";
  settle(30);
  const auto owned = std::find_if(album()->shownList.begin(), album()->shownList.end(),
                                  [](const FieldMap& entry) { return fieldOf(entry, "IS_GET").asBool(); });
  // Guards the dereference below, since a new player's shown list might hold no owned card.
  ASSERT_NE(owned, album()->shownList.end());
  engine::Node* card = gridNode(fieldOf(*owned, "_TARGET_INDEX").asInt());
  // The grid is not scrolled first, so the first owned card has to be on screen already.
  tapAt(card->convertToWorldSpace({0, 0}));
  settle();
  // The detail popup receives this flag from an album opened through the profile, and it is what
  // offers the profile change.
  EXPECT_EQ(fieldOf(menu->popupParams, "IS_PROFILE_MENBER_CHANGE").asInt(), 1);
  menu->closeCharaDetailPopup();
  settle(30);
  ASSERT_TRUE(tapPicture("image/system/btn_back.png"));
  settle(30);
  EXPECT_EQ(album(), nullptr);
  // The profile popup counts as open the whole time the album covers it, so back needs only to
  // remove the album.
  EXPECT_TRUE(menu->isProfilePopupOpen) << "back at the profile";
}

}  // namespace

namespace {

TEST_F(AlbumJourney, reached_through_its_scene_id_the_menu_opens_the_album_by_itself) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  Manager::gotoScene(233);
  ASSERT_TRUE(reach<GameMenuTopScene>());
  // Reaching the menu is not enough, because the album may open some frames later; the wait allows
  // ten seconds.
  ASSERT_TRUE(stepUntil([this] { return album() != nullptr; }, Seconds(10)));
  // The menu stays busy while the album is open, and is released when back closes it, as the first
  // journey checks.
  EXPECT_TRUE(running<GameMenuTopScene>()->isMenuBusy);
  // The sub mode must be back at 0 once the album has opened.
  EXPECT_EQ(DataUser::getInstance()->sceneSubMode, 0);
}

}  // namespace

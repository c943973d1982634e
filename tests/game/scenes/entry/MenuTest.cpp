// The menu on the sample pack against the local game server: the present code and the
// player's profile with its name plates.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/NodeCommonCodeInput.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/social/NodeGameProfile.h"

namespace {

// Null while another scene runs, which lets the waits use it as their condition. The helpers below
// use the result unchecked, so they may run only once the menu is up.
GameMenuTopScene* menu() { return dynamic_cast<GameMenuTopScene*>(Base::getRunningBase()); }

// Taps need a place on the screen, while a nested node's own position is relative to its parent,
// so the centre is taken from the world box.
engine::Vec2 centreOf(engine::Node* node) {
  const engine::Rect box = node->getWorldBoundingBox();
  return {box.getMidX(), box.getMidY()};
}

// Each test gets its own local server with a fresh database, a player registered there and the
// menu on screen. The order of the set-up matters: the server is started and made known to the
// game before the first request, and the player has an id and a token before the menu opens.
class MenuJourney : public ScreenFixture {
 protected:
  void SetUp() override {
    const std::string pack = samplePackDir();
    // A skip leaves the server null and the saved paths empty. TearDown still runs after it, which
    // is why it tests both.
    if (pack.empty()) GTEST_SKIP() << "no sample pack built";
    server = startLocalGameServer(pack, records.path() + "devserver.sqlite");
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, writable.path());
    // The search paths belong to a shared object and would outlast this test, so they are saved
    // here and put back in TearDown.
    previousSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({pack + "/assets"});
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    user->inputCode = 1;
    AppData::setBool("IS_PROFILE_SEND", false);
    registerPlayer();
    Manager::gotoScene(230);
    ASSERT_TRUE(stepUntil([] { return menu() != nullptr; }));
    settle();
  }
  void TearDown() override {
    if (server) server->stop();
    GameConfig::reset();
    if (!previousSearchPaths.empty()) engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths);
  }

  // Gives the device a new player on the server, first the id and then the token. It can be called
  // again for a second player, but the stored access token must be emptied before that, or the
  // last wait ends at once on the old one.
  void registerPlayer() {
    DataUser* user = DataUser::getInstance();
    FieldMap info = user->userInfo_get();
    // With the old id left in place, the wait for a new one would be over before the server had
    // answered.
    info["USER_ID"] = "";
    user->userInfo_update(info);
    runRecordingScreen();
    DataServer::getInstance()->getServerUserId();
    ASSERT_TRUE(stepUntil([] { return !userId().empty(); }));
    DataServer::getInstance()->requestToken();
    ASSERT_TRUE(stepUntil([] { return !AppData::getString("accessToken").empty(); }));
  }

  static std::string userId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }

  // The answers come from a running server, so the limit is thirty seconds of time and not a
  // number of frames.
  bool stepUntil(const std::function<bool()>& done) { return stepUntilWithin(done, std::chrono::seconds(30)); }

  // A fatal assertion leaves only this helper, not the test that called it. Callers therefore wrap
  // it in ASSERT_NO_FATAL_FAILURE, as they do the other helpers that assert.
  void tapEntry(int entry) {
    engine::Node* item = engine::findNode(menu()->menuPage, [entry](engine::Node* n) {
      return n->getTag() == entry && dynamic_cast<engine::MenuItem*>(n) != nullptr;
    });
    ASSERT_NE(item, nullptr) << entry;
    backend.tap(centreOf(item));
    settle();
  }

  void tapPopupOk() {
    engine::Node* popup = menu()->getChildByTag(overlay::kPopupTag);
    ASSERT_NE(popup, nullptr);
    engine::Node* ok = engine::findNode(popup, [](engine::Node* n) { return n->getTag() == overlay::kPopupButtonTag; });
    backend.tap(ok->getPosition());
    settle();
  }

  // Null when the code layer is closed or its child 1 is no code box.
  NodeCommonCodeInput* codeBox() {
    engine::Node* layer = menu()->getChildByTag(overlay::kCodeInputTag);
    return layer ? dynamic_cast<NodeCommonCodeInput*>(layer->getChildByTag(1)) : nullptr;
  }

  // Sends the code and waits for the popup that answers it (the result's, unless told).
  void sendCode(const std::string& code, const std::function<bool()>& answered = [] { return menu()->isPopupOpen; }) {
    // The whole path of a player is walked: menu entry, code box, text, send button, answer. A
    // test that expects something other than the result popup passes its own condition, or the
    // wait would run to its limit.
    ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kPresentCode));
    NodeCommonCodeInput* box = codeBox();
    ASSERT_NE(box, nullptr);
    box->codeEditBox->insertText(code);
    // The send button is found by its place: it is the image item whose parent sits below the
    // box's origin. Moving the box's buttons across that height would make this pick another one,
    // or none.
    engine::Node* send = engine::findNode(box, [](engine::Node* n) {
      auto* item = dynamic_cast<engine::MenuItemImage*>(n);
      return item && item->getParent()->getPosition().y < 0;
    });
    ASSERT_NE(send, nullptr);
    backend.tap(centreOf(send));
    ASSERT_TRUE(stepUntil(answered));
    settle();
  }

  // Declared before the server so that it is destroyed after it: members go in reverse order, and
  // the server's database lies in this directory.
  TempDir records;
  std::unique_ptr<devserver::DevServer> server;
  std::vector<std::string> previousSearchPaths;
};

}  // namespace

TEST_F(MenuJourney, a_present_code_is_granted_once_and_refused_the_second_time) {
  ASSERT_NO_FATAL_FAILURE(sendCode("VIVLUNE"));
  EXPECT_EQ(fieldOf(menu()->popupParams, "message").asString(), "プレゼントBOXにプレゼントをお届けしました。");
  const FieldMapList presents = DataUser::getInstance()->userPresent_get("CODE", "VIVLUNE");
  ASSERT_EQ(presents.size(), 1u);
  EXPECT_EQ(fieldOf(presents[0], "ITEM_NUM").asString(), "50");
  ASSERT_NO_FATAL_FAILURE(tapPopupOk());
  EXPECT_EQ(menu()->getChildByTag(overlay::kCodeInputTag), nullptr) << "the code box closes with its result";
  EXPECT_FALSE(menu()->isMenuBusy);

  // Counted after the first code was sent, so an unchanged number later shows that the second try
  // never left the device.
  const int asked = server->requestCount("/api/v1/present/code/");
  ASSERT_NO_FATAL_FAILURE(sendCode("VIVLUNE"));
  EXPECT_EQ(fieldOf(menu()->popupParams, "message").asString(), "合言葉が正しくありません");
  EXPECT_EQ(server->requestCount("/api/v1/present/code/"), asked) << "refused on the device";
  EXPECT_EQ(DataUser::getInstance()->userPresent_get("CODE", "VIVLUNE").size(), 1u);
}

// The server took the code but the device cannot keep its present: the player hears the
// storage is full, never that it was delivered, and the alert's button keeps it, once.
TEST_F(MenuJourney, a_present_code_the_device_cannot_keep_is_told_and_kept_by_the_retry) {
  // The trigger is stored in the player's database itself, so it also stops inserts made through
  // the game's own connections. It refuses new rows in userPresent and leaves the other tables
  // writable, which is just the case of a present that cannot be kept.
  userdb::Connection db;
  ASSERT_TRUE(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON userPresent BEGIN SELECT RAISE(ABORT, 'full'); END"));
  // Waiting for either window lets a wrongly shown success popup fail at the next line instead of
  // running out the time limit.
  ASSERT_NO_FATAL_FAILURE(sendCode("VIVLUNE", [] { return menu()->isAlertOpen || menu()->isPopupOpen; }));
  EXPECT_FALSE(menu()->isPopupOpen) << "nothing is said delivered";
  ASSERT_TRUE(menu()->isAlertOpen);
  EXPECT_TRUE(DataUser::getInstance()->userPresent_get("CODE", "VIVLUNE").empty());

  // The table must accept rows again before the button is tapped, or the retry would meet the same
  // refusal.
  ASSERT_TRUE(db.exec("DROP TRIGGER refuse"));
  engine::Node* retry = engine::findNode(menu()->getChildByTag(overlay::kAlertTag),
                                         [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) != nullptr; });
  ASSERT_NE(retry, nullptr);
  backend.tap(centreOf(retry));
  ASSERT_TRUE(stepUntil([] { return menu()->isPopupOpen; }));
  EXPECT_EQ(fieldOf(menu()->popupParams, "message").asString(), "プレゼントBOXにプレゼントをお届けしました。");
  // Exactly one row: the failed attempt left nothing behind and the retry did not store the
  // present twice.
  EXPECT_EQ(DataUser::getInstance()->userPresent_get("CODE", "VIVLUNE").size(), 1u);
}

TEST_F(MenuJourney, the_comment_edited_on_the_own_profile_reaches_the_server) {
  ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kProfile));
  engine::Node* layer = menu()->getChildByTag(overlay::kProfileTag);
  ASSERT_NE(layer, nullptr);
  auto* profile = dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag));
  ASSERT_NE(profile, nullptr);
  // The panel exists before its contents do, so the test waits for the label before it reads the
  // text or looks for the editor.
  ASSERT_TRUE(stepUntil([profile] { return profile->commentLabel != nullptr; }));
  settle();
  EXPECT_EQ(profile->commentLabel->getString(), "よろしくお願いします") << "the comment a new player starts with";
  EXPECT_TRUE(profile->isOwnProfile);

  engine::Node* edit = engine::findNode(profile, [](engine::Node* n) {
    return n->getTag() == NodeGameProfile::kCommentTag && dynamic_cast<engine::MenuItem*>(n) != nullptr;
  });
  ASSERT_NE(edit, nullptr) << "the own profile offers the comment editor";
  backend.tap(centreOf(edit));
  ASSERT_TRUE(profile->commentBox->isEditing());
  // The box is emptied first because insertText adds to what is there. returnPressed ends the
  // edit, and from there the new comment goes to the server.
  profile->commentBox->setText("");
  profile->commentBox->insertText("はじめまして！");
  profile->commentBox->returnPressed();
  ASSERT_TRUE(stepUntil([this] { return server->profileOf(userId())["comment"] == "はじめまして！"; }));
  // Kept on the device once the server's answer is in.
  EXPECT_TRUE(stepUntil([] { return fieldOf(DataUser::getInstance()->userInfo_get(), "COMMENT").asString() == "はじめまして！"; }));
  EXPECT_EQ(profile->commentLabel->getString(), "はじめまして！");

  profile->onBack(nullptr);
  settle();
  EXPECT_EQ(menu()->getChildByTag(overlay::kProfileTag), nullptr);
  EXPECT_FALSE(menu()->isProfilePopupOpen);
}

TEST_F(MenuJourney, another_players_profile_offers_one_friend_request_while_none_stands) {
  // The player of the set-up is the other one; a second player on this device looks at him.
  const std::string other = userId();
  AppData::setString("accessToken", "");  // the next token is the new player's
  // From here userId() names the second player, while other keeps the id of the first, whose
  // profile is opened below.
  ASSERT_NO_FATAL_FAILURE(registerPlayer());
  ASSERT_NE(userId(), other);
  Manager::gotoScene(230);
  ASSERT_TRUE(stepUntil([] { return menu() != nullptr; }));
  settle();
  menu()->showProfilePopup({{"userid", other}, {"username", "ゆうと"}, {"userrank", 35}});
  // The panel is looked up afresh on every call, because closing and reopening the profile
  // replaces it and a kept pointer would be left dangling.
  const auto profile = [] {
    engine::Node* layer = menu()->getChildByTag(overlay::kProfileTag);
    return layer ? dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag)) : nullptr;
  };
  ASSERT_TRUE(stepUntil([&] { return profile() && profile()->commentLabel != nullptr; }));
  settle();
  EXPECT_FALSE(profile()->isOwnProfile);
  ASSERT_NE(profile()->friendRequestButton, nullptr) << "no request stands either way";
  // The item inside the button is what takes the tap and what hides afterwards. It is fetched
  // once, so the check below looks at the same item that was tapped.
  engine::Node* item = ui::buttonItem(profile()->friendRequestButton);
  backend.tap(centreOf(item));
  // A status of 0 means that nothing stands between the two players, so any other value shows that
  // the request arrived.
  ASSERT_TRUE(stepUntil([&] { return server->friendshipStatus(userId(), other) != 0; }));
  EXPECT_FALSE(item->isVisible()) << "one request: the button hides itself";
  profile()->onBack(nullptr);
  settle();

  // With the request standing the next look offers none.
  menu()->showProfilePopup({{"userid", other}, {"username", "ゆうと"}, {"userrank", 35}});
  // The wait matters for the check after it: before the contents are built, a missing button would
  // prove nothing.
  ASSERT_TRUE(stepUntil([&] { return profile() && profile()->commentLabel != nullptr; }));
  EXPECT_EQ(profile()->friendRequestButton, nullptr);
}

namespace {

NodeGameProfile* ownProfile() {
  engine::Node* layer = menu()->getChildByTag(overlay::kProfileTag);
  return layer ? dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag)) : nullptr;
}

// A button's tag is its index in plates, not the id of its plate, so the id has to be read from
// the row at that index. Null when no button stands for the plate.
engine::Node* plateNamed(NodeGameProfile* profile, int plateId) {
  for (engine::Node* button : profile->plateButtons) {
    if (fieldOf(profile->plates[static_cast<size_t>(button->getTag())], "ID").asInt() == plateId) return button;
  }
  return nullptr;
}

// The plate on the card is recognised by its picture: id 5 is shown when the button carries
// plate_5.png.
bool cardShowsPlate(NodeGameProfile* profile, int plateId) {
  return buttonShowing(profile->plateButton, "plate_" + std::to_string(plateId) + ".png") != nullptr;
}

}  // namespace

// Adds to the menu's set-up the downloaded pictures and the steps of the plate window: receive a
// plate, open the profile, open the window, tap a plate, confirm. Each step relies on the one
// before it having left its window open. The base TearDown restores the search paths changed here.
class PlateWindowJourney : public MenuJourney {
 protected:
  // The pictures as the full download leaves them.
  void SetUp() override {
    MenuJourney::SetUp();
    // A skip or fatal failure in the base set-up returns only from that function, so it has to be
    // asked for here.
    if (IsSkipped() || HasFatalFailure()) return;
    // The paths are searched in order, so a downloaded picture is found before one of the same
    // name in assets.
    engine::FileUtils::getInstance().setSearchPaths({samplePackDir() + "/resource", samplePackDir() + "/assets"});
  }
  static constexpr int kCodePlate = 5;
  static constexpr int kUnownedPlate = 1;

  // The plate of the present code, received from the box.
  void receiveTheCodePlate() {
    // The code only puts a present in the box. The plate is the player's once receivePresent has
    // taken it, and kWhole says that nothing of it was left over.
    ASSERT_NO_FATAL_FAILURE(sendCode("NAMEPLATE"));
    ASSERT_NO_FATAL_FAILURE(tapPopupOk());
    DataUser* user = DataUser::getInstance();
    const FieldMapList presents = user->userPresent_get("CODE", "NAMEPLATE");
    ASSERT_EQ(presents.size(), 1u);
    ASSERT_EQ(user->receivePresent(presents[0]), DataUser::PresentReceipt::kWhole);
  }
  void openOwnProfile() {
    ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kProfile));
    // ownProfile() is null until the panel opens, and the plate button comes later still, so both
    // are part of the condition.
    ASSERT_TRUE(stepUntil([] { return ownProfile() && ownProfile()->plateButton != nullptr; }));
    settle();
  }
  void openPlateWindow() {
    backend.tap(centreOf(ui::buttonItem(ownProfile()->plateButton)));
    settle();
    ASSERT_NE(ownProfile()->plateWindow, nullptr);
  }
  void tapPlate(int plateId) {
    engine::Node* button = plateNamed(ownProfile(), plateId);
    ASSERT_NE(button, nullptr) << plateId;
    backend.tap(centreOf(dynamic_cast<NodeCommonScrollButton*>(button)->getImage()));
    settle();
  }
  void tapWindowButton(const std::string& image) {
    engine::Node* item = buttonShowing(ownProfile()->plateWindow, image);
    ASSERT_NE(item, nullptr) << image;
    backend.tap(middleOf(item));
    settle();
  }
  // A plate without a button counts as not selected, so a false here does not prove that the plate
  // is listed.
  static bool selectShownOn(NodeGameProfile* profile, int plateId) {
    engine::Node* button = plateNamed(profile, plateId);
    return button && button->getChildByTag(NodeGameProfile::kPlateSelectTag)->isVisible();
  }
  static std::string plateId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "PLATE_ID").asString(); }
};

TEST_F(PlateWindowJourney, a_plate_from_a_code_is_chosen_and_shows_on_the_profile_after_a_restart) {
  ASSERT_NO_FATAL_FAILURE(receiveTheCodePlate());
  ASSERT_NO_FATAL_FAILURE(openOwnProfile());
  EXPECT_TRUE(cardShowsPlate(ownProfile(), 0)) << "the plate a player starts with";
  ASSERT_NO_FATAL_FAILURE(openPlateWindow());
  NodeGameProfile* profile = ownProfile();
  EXPECT_EQ(profile->plates.size(), 24u);
  EXPECT_GT(profile->plateScroll->getInnerContainerSize().width, NodeGameProfile::platePageWidth) << "more than a page";
  EXPECT_TRUE(selectShownOn(profile, 0));
  EXPECT_EQ(profile->plateTextLabel->getString(), "はじめから持っているプレート。プロフィールを飾る");

  // The mark and the text follow the tap even for a plate the player lacks, while selectedPlateId
  // stays at 0. The marked plate and the chosen one are thus two separate things, and only an
  // owned plate moves both.
  ASSERT_NO_FATAL_FAILURE(tapPlate(kUnownedPlate));
  EXPECT_TRUE(selectShownOn(profile, kUnownedPlate));
  EXPECT_FALSE(selectShownOn(profile, 0));
  EXPECT_EQ(profile->plateTextLabel->getString(), "入手方法：今後のイベントで配布予定") << "how to get it";
  EXPECT_EQ(profile->selectedPlateId, 0) << "a plate not owned cannot be chosen";
  ASSERT_NO_FATAL_FAILURE(tapPlate(kCodePlate));
  EXPECT_EQ(profile->plateTextLabel->getString(), "星空のプレート。プロフィールを飾る");
  EXPECT_EQ(profile->selectedPlateId, kCodePlate);

  ASSERT_NO_FATAL_FAILURE(tapWindowButton("image/system/btn_ok1.png"));
  // The server has the plate before the device does, as the device writes PLATE_ID only on the
  // answer. Each side therefore gets its own wait before the window is checked.
  ASSERT_TRUE(stepUntil([this] { return server->profileOf(userId())["plate_id"] == "5"; }));
  ASSERT_TRUE(stepUntil([] { return plateId() == "5"; }));
  settle();
  EXPECT_EQ(profile->plateWindow, nullptr);
  EXPECT_TRUE(cardShowsPlate(profile, kCodePlate));
  EXPECT_TRUE(DataUser::getInstance()->canEditName()) << "a plate change is not the month's rename";

  profile->onBack(nullptr);
  settle();
  // A new menu and a new profile panel are built here, so the plate shown below comes from what
  // was stored and not from the old panel.
  Manager::gotoScene(230);
  ASSERT_TRUE(stepUntil([] { return menu() != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(openOwnProfile());
  EXPECT_TRUE(cardShowsPlate(ownProfile(), kCodePlate));
}

TEST_F(PlateWindowJourney, the_plate_is_kept_only_once_the_server_took_it) {
  ASSERT_NO_FATAL_FAILURE(receiveTheCodePlate());
  ASSERT_NO_FATAL_FAILURE(openOwnProfile());
  ASSERT_NO_FATAL_FAILURE(openPlateWindow());
  ASSERT_NO_FATAL_FAILURE(tapPlate(kCodePlate));
  // The list holds a single failure, which the first request uses up. The retry further down gets
  // through without the fault being taken away.
  server->setFault("/api/v1/user/update2/", {"500"});
  ASSERT_NO_FATAL_FAILURE(tapWindowButton("image/system/btn_ok1.png"));
  ASSERT_TRUE(stepUntil([] { return menu()->isAlertOpen; }));
  settle();
  // Both the stored plate and the card still show 0, so the choice was not applied ahead of the
  // server's answer.
  EXPECT_EQ(plateId(), "0");
  EXPECT_TRUE(cardShowsPlate(ownProfile(), 0));

  engine::Node* retry = engine::findNode(menu()->getChildByTag(overlay::kAlertTag),
                                         [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) != nullptr; });
  ASSERT_NE(retry, nullptr);
  // The alert's button sends the same choice again; the plate is not tapped a second time.
  backend.tap(centreOf(retry));
  ASSERT_TRUE(stepUntil([] { return plateId() == "5"; }));
  settle();
  EXPECT_TRUE(cardShowsPlate(ownProfile(), kCodePlate));
}

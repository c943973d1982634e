// Buying jewels through the store stand-in on the sample pack against the local game server:
// the grant is the server's record of the product and comes once; a cancelled or refused
// purchase grants nothing and says so; the purchase log reaches the server. A purchase paid
// but not granted (an answer lost, a grant that could not be stored, the app stopping) is
// granted once when the shop opens again.
#include <gtest/gtest.h>

#include "core/AppData.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/LocalStore.h"
#include "widgets/NodeCommonPurchase.h"

namespace {

class Purchase : public ScreenFixture {
 protected:
  void SetUp() override {
    if (!useSamplePack()) GTEST_SKIP() << "no sample pack built";
    server = startLocalGameServer(samplePackDir(), records.path() + "devserver.sqlite");
    ASSERT_TRUE(server);
    trustLocalGameServer(*server, writable.path());
    DataUser* user = DataUser::getInstance();
    user->isTutorialEnd = true;
    FieldMap info = user->userInfo_get();
    info["USER_ID"] = "";
    user->userInfo_update(info);
    screen = runRecordingScreen();
    DataServer::getInstance()->getServerUserId();
    ASSERT_TRUE(stepUntil([] { return !userId().empty(); }));
    DataServer::getInstance()->requestToken();
    ASSERT_TRUE(stepUntil([] { return !AppData::getString("accessToken").empty(); }));
    user->setUserStatus();
  }
  void TearDown() override {
    if (server) server->stop();
    GameConfig::reset();
  }

  static std::string userId() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString(); }
  bool stepUntil(const std::function<bool()>& done) { return stepUntilWithin(done, std::chrono::seconds(30)); }

  // Opens the jewel popup and taps the first pack's buy, then the store sheet's button.
  void buyFirstPack(const char* sheetButton) {
    screen->closePurchasePopup();
    screen->showPurchasePopup();
    tap(buttonShowing(screen->getChildByTag(overlay::kPurchaseTag), "image/shop/btn_buy.png"));
    engine::Node* sheet = screen->getChildByTag(overlay::kStoreSheetTag);
    ASSERT_NE(sheet, nullptr);
    tap(buttonShowing(sheet, sheetButton));
  }
  void tap(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    settle();
    backend.tap(middleOf(button));
    settle();
  }
  bool shows(const std::string& text) {
    return stepUntil([this, text] {
      return engine::findNode(screen, [&text](engine::Node* node) {
               auto* label = dynamic_cast<engine::Label*>(node);
               return label && label->getString() == text;
             }) != nullptr;
    });
  }
  void closeResult() {
    screen->closePopup();
    settle();
  }
  // Opens the jewel popup again, which delivers what the store holds unfinished.
  void reopenShop() {
    closeResult();
    screen->closePurchasePopup();
    screen->showPurchasePopup();
    settle();
    ASSERT_TRUE(stepUntil([] { return !LocalStore::getInstance().isBusy(); }));
    settle();
  }
  int paidJewels() const { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_CANDY").asInt(); }
  size_t purchaseRows() const { return DataUser::getInstance()->userPurchase_get().size(); }

  TempDir records;
  std::unique_ptr<devserver::DevServer> server;
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(Purchase, a_pack_bought_from_the_jewel_popup_grants_the_servers_record_once_and_posts_the_log) {
  // The game's own copy of the pack says more; only the server's record counts.
  DataMaster::getInstance()->primeTable(
      "master_jewel.json", R"([{},{"PRODUCT_ID":"jewel.pack1","NUM":9999,"PRICE":1,"ITEM_TYPE":0,"ITEM_ID":0,"ITEM_NUM":0}])");
  const int before = paidJewels();
  buyFirstPack("image/shop/btn_buy.png");
  ASSERT_TRUE(shows("コアジュエル10個の\n購入が完了しました"));
  EXPECT_EQ(paidJewels(), before + 10);
  ASSERT_EQ(purchaseRows(), 1u);
  EXPECT_EQ(fieldOf(DataUser::getInstance()->userPurchase_get().front(), "CAMPAIGN_ID").asString(), "0");
  ASSERT_TRUE(stepUntil([this] { return server->progressPosts("purchase_log").size() == 1; }));
  EXPECT_NE(server->progressPosts("purchase_log").front().at("body").find("\"jewel\":\"" + std::to_string(before + 10)),
            std::string::npos);
  const auto purchases = server->storePurchases(userId());
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases.front().at("state"), "claimed");

  // The same completion delivered again grants nothing.
  LocalStore::Outcome replay;
  bool answered = false;
  LocalStore::getInstance().claim(purchases.front().at("id"), [&](const LocalStore::Outcome& outcome) {
    replay = outcome;
    answered = true;
  });
  ASSERT_TRUE(stepUntil([&] { return answered; }));
  EXPECT_EQ(replay.result, LocalStore::Result::kFailed);
  EXPECT_EQ(fieldOf(replay.product, "status").asString(), "NG_CLAIMED");
  EXPECT_EQ(paidJewels(), before + 10);
  EXPECT_EQ(purchaseRows(), 1u);
}

// Paid for from a screen the panel does not know: no jewels and no purchase row, but the
// pack's bonus present is delivered and the purchase is logged, as for any paid purchase.
TEST_F(Purchase, a_purchase_from_an_unknown_screen_still_delivers_its_present_and_its_log) {
  NodeCommonPurchase* node = NodeCommonPurchase::createWithParent(screen, {});
  screen->addChild(node, -999999, overlay::kCampaignHiddenTag);
  AppData::setString("PURCHASE_PRODUCT_ID", "campaign.pack1");
  AppData::setInt("PURCHASE_SCR_TYPE", 9);
  ASSERT_TRUE(node->onPurchase());
  const int before = paidJewels();
  engine::Node* sheet = screen->getChildByTag(overlay::kStoreSheetTag);
  ASSERT_NE(sheet, nullptr);
  tap(buttonShowing(sheet, "image/shop/btn_buy.png"));
  ASSERT_TRUE(shows("購入に失敗しました。\n(コード:200[9])"));
  EXPECT_EQ(paidJewels(), before);
  EXPECT_EQ(purchaseRows(), 0u);
  const FieldMapList presents = DataUser::getInstance()->userPresent_get("PURCHASE_SP", "campaign.pack1");
  ASSERT_EQ(presents.size(), 1u);
  EXPECT_EQ(fieldOf(presents.front(), "ITEM_ID").asInt(), 12);
  EXPECT_EQ(fieldOf(presents.front(), "ITEM_NUM").asInt(), 3);
  ASSERT_TRUE(stepUntil([this] { return server->progressPosts("purchase_log").size() == 1; }));
  EXPECT_EQ(server->storePurchases(userId()).front().at("state"), "claimed") << "the store holds nothing to deliver again";
}

// A purchase that cannot start holds no purchase flag: the screens that page by themselves
// would wait on it until the screen is left.
TEST_F(Purchase, a_purchase_the_busy_store_refuses_leaves_the_purchase_flag_as_it_was) {
  server->setFault("/api/v1/store/claim/", {"drop", 1});
  buyFirstPack("image/shop/btn_buy.png");
  ASSERT_TRUE(shows("購入に失敗しました。\n(NG_NETWORK)"));
  closeResult();
  screen->closePurchasePopup();
  ASSERT_FALSE(screen->isPurchasePopupOpen);
  // A new purchase node takes up the purchase left unfinished; its claim is lost again.
  server->setFault("/api/v1/store/claim/", {"drop", 1});
  screen->addChild(NodeCommonPurchase::createWithParent(screen, {}), -999999, overlay::kShopHiddenTag);
  ASSERT_TRUE(LocalStore::getInstance().isBusy());
  screen->showShopPurchasePopup("jewel.pack2");
  EXPECT_FALSE(screen->isPurchasePopupOpen) << "no purchase began";
  ASSERT_TRUE(stepUntil([] { return !LocalStore::getInstance().isBusy(); }));
  EXPECT_FALSE(screen->isPurchasePopupOpen);
}

TEST_F(Purchase, a_cancelled_or_declined_purchase_grants_nothing_and_says_so) {
  const int before = paidJewels();
  buyFirstPack("image/system/btn_quit.png");
  ASSERT_TRUE(shows("購入をキャンセルしました。"));
  closeResult();
  server->setFault("/api/v1/store/purchase/", {"declined"});
  buyFirstPack("image/shop/btn_buy.png");
  ASSERT_TRUE(shows("購入に失敗しました。\n(NG_DECLINED)"));
  EXPECT_EQ(paidJewels(), before);
  EXPECT_EQ(purchaseRows(), 0u);
  EXPECT_TRUE(server->storePurchases(userId()).empty());
  EXPECT_TRUE(server->progressPosts("purchase_log").empty());
}

TEST_F(Purchase, a_purchase_whose_answer_was_lost_is_granted_once_when_the_shop_opens_again) {
  struct Loss {
    const char* path;
    const char* mode;
    int count;
    const char* shown;
  };
  const Loss losses[] = {
      {"/api/v1/store/claim/", "drop", 1, "NG_NETWORK"},         // the claim never reached the server
      {"/api/v1/store/claim/", "ng_token", 2, "NG_TOKEN"},       // nor after the token's one renewal
      {"/api/v1/store/claim/", "mistyped", 1, "NG_NETWORK"},     // claimed, the answer unreadable
      {"/api/v1/store/purchase/", "mistyped", 1, "NG_NETWORK"},  // recorded, its id never came back
  };
  // One expired token is renewed on the way.
  server->setFault("/api/v1/store/claim/", {"ng_token"});
  buyFirstPack("image/shop/btn_buy.png");
  ASSERT_TRUE(shows("コアジュエル10個の\n購入が完了しました"));
  int expected = paidJewels();
  for (const Loss& loss : losses) {
    SCOPED_TRACE(std::string(loss.path) + " " + loss.mode);
    closeResult();
    server->setFault(loss.path, {loss.mode, loss.count});
    buyFirstPack("image/shop/btn_buy.png");
    ASSERT_TRUE(shows(std::string("購入に失敗しました。\n(") + loss.shown + ")"));
    EXPECT_EQ(paidJewels(), expected);
    reopenShop();
    ASSERT_TRUE(shows("コアジュエル10個の\n購入が完了しました"));
    expected += 10;
    EXPECT_EQ(paidJewels(), expected);
    reopenShop();
    EXPECT_EQ(paidJewels(), expected) << "granted once";
  }
  EXPECT_EQ(purchaseRows(), 5u);
  const auto purchases = server->storePurchases(userId());
  ASSERT_EQ(purchases.size(), 5u);
  for (const auto& purchase : purchases) EXPECT_EQ(purchase.at("state"), "claimed");
  ASSERT_TRUE(stepUntil([this] { return server->progressPosts("purchase_log").size() == 5; }));
}

TEST_F(Purchase, a_claimed_purchase_whose_grant_cannot_be_stored_is_granted_once_later) {
  const int before = paidJewels();
  userdb::Connection(DataUser::getInstance()->getDatabasePath())
      .exec("CREATE TRIGGER no_purchase BEFORE INSERT ON userPurchase BEGIN SELECT RAISE(ABORT, 'full'); END");
  buyFirstPack("image/shop/btn_buy.png");
  ASSERT_TRUE(shows("購入を記録できませんでした。\n次にショップを開いたときに\nもう一度お届けします。"));
  EXPECT_EQ(paidJewels(), before);
  EXPECT_EQ(purchaseRows(), 0u);
  EXPECT_EQ(server->storePurchases(userId()).front().at("state"), "claimed");
  // What the store keeps on the device, as the app would find it after stopping right after
  // its grant was stored.
  const std::string unfinished = AppData::getString("STORE_UNFINISHED_PURCHASE");
  ASSERT_FALSE(unfinished.empty());

  userdb::Connection(DataUser::getInstance()->getDatabasePath()).exec("DROP TRIGGER no_purchase");
  reopenShop();
  ASSERT_TRUE(shows("コアジュエル10個の\n購入が完了しました"));
  EXPECT_EQ(paidJewels(), before + 10);
  AppData::setString("STORE_UNFINISHED_PURCHASE", unfinished);
  reopenShop();
  EXPECT_EQ(paidJewels(), before + 10);
  EXPECT_EQ(purchaseRows(), 1u);
  EXPECT_TRUE(AppData::getString("STORE_UNFINISHED_PURCHASE").empty());
  ASSERT_TRUE(stepUntil([this] { return server->progressPosts("purchase_log").size() == 1; }));
  settle(30);
  EXPECT_EQ(server->progressPosts("purchase_log").size(), 1u);
}

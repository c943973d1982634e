// The home screen as a player meets it after the first start, on the sample pack against the
// local game server: the start-up chain, the header, the news, the banners, and from the
// menu the help, a present code and the profile comment.
#include <gtest/gtest.h>

#include "EntryJourney.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/WebView.h"
#include "framework/NodeCommonHeader.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/top/Top.h"
#include "support/LocalGameServer.h"
#include "widgets/NodeCommonCodeInput.h"
#include "widgets/NodeCommonHelp.h"
#include "widgets/NodeCommonInfo.h"
#include "widgets/social/NodeGameProfile.h"

namespace {

constexpr engine::Vec2 kPanelClose{1136 / 2 + 508, 640 / 2 + 280};

engine::Vec2 centreOf(engine::Node* node) {
  const engine::Rect box = node->getWorldBoundingBox();
  return {box.getMidX(), box.getMidY()};
}

engine::Label* labelSaying(engine::Node* root, const std::string& text) {
  return static_cast<engine::Label*>(engine::findNode(root, [&](engine::Node* n) {
    auto* label = dynamic_cast<engine::Label*>(n);
    return label && label->getString() == text && label->isVisibleInTree();
  }));
}

class HomeJourney : public EntryJourney {
 protected:
  // The first start has downloaded the resources and prepared the database; the player has
  // finished the tutorial and is not registered yet: the home screen does that first.
  void firstHomeVisit() {
    serveSamplePack();
    installDownloadedResources();
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    user->isTutorialEnd = true;
    user->needFriendSummary = true;
    AppData::setBool("isTutorialEnd", true);
    AppData::setInt("toShowPPupdateflag1", 1);
    user->setUserStatus();
    FieldMap info = user->userInfo_get();
    info["USER_ID"] = "";
    user->userInfo_update(info);
    // The first start showed the title movie of the period on its way in.
    user->toShowTitleMovie(1);
    Manager::gotoScene(0);
    // The chain goes on to the day's bonus (and its login event); a player taps through.
    ASSERT_TRUE(stepUntil(
        [this] {
          if (running<Top>()) return running<Top>()->checkStep >= Top::kStepNewsOpen;
          if (running<TitleScene>() || running<MovieScene>() || running<LoginScene>()) backend.tap(kAnywhere);
          if (running<LoginEventScene>()) {
            // Each stamp card: its reward popup's OK, then a tap moves on.
            if (hasButton("image/system/btn_ok.png")) {
              tapButton("image/system/btn_ok.png");
            } else {
              backend.tap(kAnywhere);
            }
          }
          return false;
        },
        std::chrono::seconds(120)));
    settle(30);
  }

  Top* top() { return running<Top>(); }

  void tapEntry(int entry) {
    ASSERT_TRUE(reach<GameMenuTopScene>());
    settle();
    engine::Node* item = engine::findNode(running<GameMenuTopScene>()->menuPage, [entry](engine::Node* n) {
      return n->getTag() == entry && dynamic_cast<engine::MenuItem*>(n) != nullptr;
    });
    ASSERT_NE(item, nullptr) << entry;
    backend.tap(centreOf(item));
    settle();
  }

  template <typename Panel>
  Panel* panelOf(int tag) {
    engine::Node* layer = Base::getRunningBase()->getChildByTag(tag);
    return layer ? dynamic_cast<Panel*>(layer->getChildByTag(1)) : nullptr;
  }

  void sendCode(const std::string& code) {
    ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kPresentCode));
    NodeCommonCodeInput* box = panelOf<NodeCommonCodeInput>(overlay::kCodeInputTag);
    ASSERT_NE(box, nullptr);
    box->codeEditBox->insertText(code);
    box->codeEditBox->returnPressed();
    ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_ok1.png"));
    ASSERT_TRUE(stepUntil([] { return running<GameMenuTopScene>()->isPopupOpen; }));
    settle();
  }
};

}  // namespace

TEST_F(HomeJourney, after_the_first_start_home_registers_shows_the_store_and_leads_everywhere_it_says) {
  ASSERT_NO_FATAL_FAILURE(firstHomeVisit());
  DataUser* user = DataUser::getInstance();
  EXPECT_FALSE(fieldOf(user->userInfo_get(), "USER_ID").asString().empty()) << "registered first";
  EXPECT_EQ(server->requestCount("/api/v1/present/support/"), 1);
  EXPECT_EQ(user->userPresent_get("SUPPORT", "1").size(), 1u) << "the server's support present";
  EXPECT_FALSE(user->needFriendSummary);

  // The news opens on its own: every page is newer than none seen.
  NodeCommonInfo* news = panelOf<NodeCommonInfo>(overlay::kInfoTag);
  ASSERT_NE(news, nullptr);
  ASSERT_TRUE(stepUntil([news] { return news->webView && !news->webView->isLoading(); }));
  EXPECT_EQ(news->webView->getTitle(), "お知らせ");
  engine::Label* link = labelSaying(news->webView, "アップデート情報を見る");
  ASSERT_NE(link, nullptr);
  backend.tap(centreOf(link));
  ASSERT_TRUE(stepUntil([news] { return !news->webView->isLoading() && news->webView->getTitle() == "アップデート情報"; }))
      << "a zq:// link loads inside the game";
  EXPECT_FALSE(top()->getChildByTag(overlay::kCommonHeaderTag)->isVisible()) << "hidden under the news";
  backend.tap(kPanelClose);
  settle(30);
  EXPECT_EQ(top()->getChildByTag(overlay::kInfoTag), nullptr);

  // The header tells what the store holds.
  auto* header = dynamic_cast<NodeCommonHeader*>(top()->getChildByTag(overlay::kCommonHeaderTag));
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->isVisible());
  user->setUserStatus();
  EXPECT_EQ(header->rankExp.rankLabel->getString(), Manager::getCommaFormat(user->userRank));
  EXPECT_EQ(header->coinLabel->getString(), Manager::getCommaFormat(user->userCoin));
  EXPECT_EQ(header->jewelLabel->getString(), Manager::getCommaFormat(user->userCandy + user->userFreeCandy));
  EXPECT_EQ(header->staminaLabel->getString(), Manager::getCommaFormat(user->userStamina));

  // The banner carousel turns by itself, and a banner leads to its screen.
  ASSERT_EQ(top()->bannerButtons.size(), 10u) << "the banners of now, the events' and PvP's among them";
  backend.stepFrames(310);
  EXPECT_EQ(top()->bannerIndex, 1);
  backend.tap(centreOf(ui::buttonItem(top()->bannerButtons[1])));
  ASSERT_TRUE(stepUntil([] { return DataUser::getInstance()->currentSceneId == 40; })) << "the story banner";
  settle();
  Manager::gotoScene(0);
  ASSERT_TRUE(stepUntil([this] { return top() && top()->checkStep == Top::kStepDone; }))
      << (top() ? top()->checkStep : -1);
  EXPECT_EQ(top()->getChildByTag(overlay::kInfoTag), nullptr) << "every page seen: no news";

  // A token renewed for some later request does not run the chain again.
  const int partyPosts = server->requestCount("/api/v1/user/party/");
  EXPECT_EQ(partyPosts, 1) << "the registration's own";
  const int tokens = server->requestCount("/api/v1/token/get/");
  DataServer::getInstance()->requestToken();
  ASSERT_TRUE(stepUntil([&] { return server->requestCount("/api/v1/token/get/") > tokens && !top()->getChildByTag(overlay::kLoadingTag); }));
  settle(30);
  EXPECT_EQ(server->requestCount("/api/v1/user/party/"), partyPosts);
  EXPECT_EQ(top()->checkStep, Top::kStepDone);

  // The menu: help, a present code twice, the profile comment.
  settle(30);
  backend.tap(centreOf(ui::buttonItem(top()->menuButton)));
  ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kHelp));
  NodeCommonHelp* help = panelOf<NodeCommonHelp>(overlay::kHelpTag);
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(stepUntil([help] { return !help->webView->isLoading(); }));
  EXPECT_EQ(help->webView->getTitle(), "ヘルプ");
  backend.tap(kPanelClose);
  settle(30);
  EXPECT_EQ(running<GameMenuTopScene>()->getChildByTag(overlay::kHelpTag), nullptr);

  ASSERT_NO_FATAL_FAILURE(sendCode("VIVLUNE"));
  EXPECT_EQ(fieldOf(running<GameMenuTopScene>()->popupParams, "message").asString(),
            "プレゼントBOXにプレゼントをお届けしました。");
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  EXPECT_EQ(user->userPresent_get("CODE", "VIVLUNE").size(), 1u);
  ASSERT_NO_FATAL_FAILURE(sendCode("VIVLUNE"));
  EXPECT_EQ(fieldOf(running<GameMenuTopScene>()->popupParams, "message").asString(), "合言葉が正しくありません");
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_ok.png"));
  EXPECT_EQ(user->userPresent_get("CODE", "VIVLUNE").size(), 1u) << "granted once";

  ASSERT_NO_FATAL_FAILURE(tapEntry(GameMenuTopScene::kProfile));
  engine::Node* layer = running<GameMenuTopScene>()->getChildByTag(overlay::kProfileTag);
  ASSERT_NE(layer, nullptr);
  auto* profile = dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag));
  ASSERT_TRUE(stepUntil([profile] { return profile->commentLabel != nullptr; }));
  settle();
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_edit.png"));
  profile->commentBox->setText("");
  profile->commentBox->insertText("はじめまして！");
  profile->commentBox->returnPressed();
  const std::string userId = fieldOf(user->userInfo_get(), "USER_ID").asString();
  ASSERT_TRUE(stepUntil([this, userId] { return server->profileOf(userId)["comment"] == "はじめまして！"; }));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/system/btn_back.png"));
  settle(30);
  EXPECT_FALSE(running<GameMenuTopScene>()->isProfilePopupOpen);
  ASSERT_NO_FATAL_FAILURE(tapButton("image/another/btn_close.png"));
  EXPECT_TRUE(reach<Top>()) << "the menu closes home";
}

// The pass notice tells how close the end is, once per notice: the home screen's one look at
// the pass both gives the notice and says which one it is.
TEST_F(HomeJourney, the_login_pass_notice_shows_the_four_and_the_two_day_picture_once_each) {
  ASSERT_NO_FATAL_FAILURE(firstHomeVisit());
  NodeCommonInfo* news = panelOf<NodeCommonInfo>(overlay::kInfoTag);
  ASSERT_NE(news, nullptr);
  ASSERT_TRUE(stepUntil([news] { return news->webView && !news->webView->isLoading(); }));
  backend.tap(kPanelClose);
  settle(30);
  DataUser* user = DataUser::getInstance();
  user->doLoginPurchase("loginpass.month");
  struct Case {
    int daysLeft;
    int notifyTime;  // 0: no notice
  };
  const Case cases[] = {{3, 3}, {3, 0}, {1, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysLeft);
    FieldMap pass = user->userLogData_get(3);
    pass["VALUE_4"] = std::to_string(engine::Clock::now() + c.daysLeft * 86400 - 60);
    user->userLogData_update(pass);
    // The new home screen is made while the old one still runs: they never share an address.
    const Top* before = top();
    Manager::gotoScene(0);
    ASSERT_TRUE(stepUntil([&] { return top() && top() != before && (top()->checkStep == Top::kStepDone || top()->isPopupOpen); }));
    if (c.notifyTime == 0) {
      EXPECT_EQ(top()->checkStep, Top::kStepDone);
      continue;
    }
    ASSERT_TRUE(top()->isPopupOpen);
    EXPECT_EQ(fieldOf(top()->popupParams, "type").asInt(), 35);
    EXPECT_EQ(fieldOf(top()->popupParams, "NOTIFY_TIME").asInt(), c.notifyTime);
    EXPECT_EQ(fieldOf(top()->popupParams, "PASS_NAME").asString(), "ログインパス");
    ASSERT_NO_FATAL_FAILURE(tapButton("image/home/btn_back.png"));
  }
  // The notice's shop button opens the pass shop over the home screen.
  FieldMap pass = user->userLogData_get(3);
  pass["VALUE_4"] = std::to_string(engine::Clock::now() + 3 * 86400 - 60);
  pass["VALUE_7"] = "0";  // no notice given yet
  user->userLogData_update(pass);
  const Top* before = top();
  Manager::gotoScene(0);
  ASSERT_TRUE(stepUntil([&] { return top() && top() != before && top()->isPopupOpen; }));
  ASSERT_NO_FATAL_FAILURE(tapButton("image/home/brn_toshop.png"));
  settle();
  ASSERT_NE(top(), nullptr) << "home stays";
  EXPECT_NE(top()->getChildByTag(overlay::kLoginPurchaseShopTag), nullptr);
  EXPECT_TRUE(top()->isPopupOpen);
}

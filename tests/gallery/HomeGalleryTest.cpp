// Home's overlays as a player meets them after a first start: every kind of the general
// popup, the home notices, the rank-up and PIN popups, the review prompt, and from the menu
// the help, present-code, terms and profile panels with the plate window; each photographed
// and held against the pack.
#include <gtest/gtest.h>

#include <map>

#include "GalleryWalk.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/top/Top.h"
#include "widgets/social/NodeGameProfile.h"

namespace {

constexpr int kPopupKinds = 36;

// The popup of an event song's difficulty that waits for event points: the pack's first score
// event holds one, its song's last difficulty.
constexpr int kEventWaitKind = 33;
constexpr int kScoreEvent = 1;
constexpr int kScoreEventSong = 4;
constexpr int kWaitingDifficulty = 5;
constexpr int kThreeHoursLeft = 2;
constexpr int kLoginPassKind = 35;
constexpr int kPlateType = 5;
constexpr int kOwnedPlate = 3;

NodeGameProfile* ownProfile() {
  engine::Node* layer = Base::getRunningBase()->getChildByTag(overlay::kProfileTag);
  return layer ? dynamic_cast<NodeGameProfile*>(layer->getChildByTag(overlay::kProfilePanelTag)) : nullptr;
}

int waitingPoints() {
  const FieldMap row = DataMaster::getInstance()->getMusicTitleScoreEvent(kScoreEvent, kScoreEventSong, kWaitingDifficulty);
  return fieldOf(row, "OPEN_POINT").asInt();
}

std::string eventWaitMessage() { return NodeGameLiveMusicSelect::pointWaitMessage(kWaitingDifficulty, waitingPoints()); }

struct Texts {
  const char* title;
  const char* message;
};

// The heading and body a screen gives each kind, as a player meets them.
Texts textsOf(int kind) {
  static const std::map<int, Texts> kTexts = {
      {0, {"お知らせ", "メンテナンスは終了しました。\nご協力ありがとうございました。"}},
      {1, {"確認", "タイトル画面に戻りますか？"}},
      {2, {"ガチャ", "コアジュエル5個で、\n1回ガチャを引きますか？"}},
      {3, {"デイリーガチャ", "有償コアジュエル5個で、\n1回ガチャを引きますか？"}},
      {4, {"フレンドガチャ", "フレンドpt200で、\n1回ガチャを引きますか？"}},
      {5, {"フレンドpt不足", "フレンドptが足りません。"}},
      {8, {"一時停止", "ライブを一時停止しています。"}},
      {10, {"通信エラー", "通信が途切れました。\nライブを再開します。"}},
      {11, {"一時停止", "ライブを中断しますか？"}},
      {12, {"LIVE完了！", "「もう一度」で\n再度練習ができます。"}},
      {13, {"確認演奏", "「もう一度」で\n再度確認ができます。"}},
      {14, {"コンティニュー", "LIFEが0になってしまいました。\nコアジュエルを5個使用して\nLIFE全快で再開しますか？"}},
      {15, {"コンティニュー", "LIFEが0になってしまいました。\nLIFE全快で再開しますか？"}},
      {16, {"諦める", "ライブを諦めますか？"}},
      {21, {"", "「はじまりの歌」\nが開放されました"}},
      {24, {"", "プレゼントを3件受け取りました。"}},
      {25, {"", "コアジュエル55個を購入しました。"}},
      {26, {"メンテナンス中", "ただいまメンテナンス中です。\nしばらくお待ちください。"}},
      {27, {"アップデート", "新しいバージョンが\nリリースされました。"}},
  };
  const auto found = kTexts.find(kind);
  return found == kTexts.end() ? Texts{"お知らせ", ""} : found->second;
}

std::string messageOf(int kind) { return kind == kEventWaitKind ? eventWaitMessage() : textsOf(kind).message; }

// What any kind reads: the texts, a reward, a song, a mission as its list gives one and the
// login pass.
FieldMap popupOf(int kind) {
  return {{"type", kind},
          {"title", textsOf(kind).title},
          {"message", messageOf(kind)},
          {"id", 1},
          {"positiveSelector", "onYes"},
          {"negativeSelector", "onNo"},
          {"positiveBtnTitle", "はい"},
          {"negativeBtnTitle", "いいえ"},
          {"rewardType", 0},
          {"rewardId", 2},
          {"rewardNum", 50},
          {"misstionTitle", "CLEAR"},
          {"missionSuffix", "回"},
          {"clearDetail", 3},
          {"PASS_TYPE", 1},
          {"NOTIFY_TIME", 3},
          {"PASS_NAME", "ログインパス"},
          {"CONTINUE_DAY", 7},
          {"BONUS_COUNT", 20},
          {"END_TIME", "2027年1月5日"}};
}

// The common header shows the text on one of its labels.
bool headerShows(const std::string& text) {
  engine::Node* header = Base::getRunningBase()->getChildByTag(overlay::kCommonHeaderTag);
  return header && engine::findNode(header, [&](engine::Node* node) {
           const auto* label = dynamic_cast<engine::Label*>(node);
           return label && isShown(node) && label->getString() == text;
         });
}

class HomeGallery : public GalleryWalk {
 protected:
  Top* home() { return running<Top>(); }
  // Opens a menu entry from its button on the menu page.
  void openMenuEntry(int entry) {
    ASSERT_TRUE(tapPicture("image/another/btn_menu" + std::to_string(entry + 1) + ".png")) << entry;
    settle();
  }
  // Words other than its heading stand in the upper half of the shown popup: its body is not
  // left empty over rows laid along its foot.
  bool wordsInUpperHalf(const std::string& popup, const std::string& heading) const {
    engine::Node* shown = shownPicture(popup);
    if (!shown) return false;
    const engine::Rect box = worldBox(shown);
    const std::vector<ShownText> texts = topTexts(engine::Director::getInstance()->getRunningScene());
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& text) {
      return text.text != heading && inside(text.box, box) && text.box.getMidY() > box.getMidY();
    });
  }
};

TEST_F(HomeGallery, every_popup_kind_notice_and_panel_popup_shows_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());

  for (int kind = 0; kind < kPopupKinds; ++kind) {
    home()->showPopup(popupOf(kind));
    // Kinds another screen lays out itself open nothing here.
    if (!home()->isPopupOpen) continue;
    shoot(110 + kind, "popup", "kind" + std::to_string(kind));
    if (kind == kLoginPassKind) expectNumbersCaptioned("image/home/popup_pass1_3.png");
    if (kind == kEventWaitKind) {
      EXPECT_GT(waitingPoints(), 0) << "no event difficulty of the pack waits for points";
      EXPECT_TRUE(hasText(eventWaitMessage())) << "the event-wait popup shows another body";
    }
    home()->closePopup();
  }

  DataUser* user = DataUser::getInstance();
  user->personalStoryDayOpen = {{"GIRL", "1"},          {"STAGE", "2"},          {"TITLE", "はじめての放課後"},
                                {"REWARD_ITEMTYPE", "0"}, {"REWARD_ITEMID", "2"}, {"REWARD_ITEMNUM", "10"},
                                {"OPEN_POINT", "30"}};
  ASSERT_EQ(home()->checkPersonalStoryDayOpenPopup(), 1);
  shoot(150, "home", "story-day-open");
  ASSERT_TRUE(tapPicture("image/live/btn_after.png"));
  // The pack's campaign on sale now, three hours before its end.
  FieldMap campaign = DataMaster::getInstance()->getCampaignBannersForShop().at(0);
  campaign["TYPE"] = kThreeHoursLeft;
  home()->showCampaignPop(campaign);
  shoot(151, "home", "campaign");
  EXPECT_TRUE(showsPicture("image/shop/" + fieldOf(campaign, "IMAGE").asString() + ".png")) << "the pack on sale";
  EXPECT_TRUE(hasText(Manager::strReplace(fieldOf(campaign, "MESSAGE").asString(), "$", "\n")));
  EXPECT_TRUE(hasText("お得パックを販売中！"));
  home()->removeChildByTag(Top::kCampaignTag);
  // The player earns the rest of the rank's experience, as a dorm girl's comment grants it.
  const int oldRank = user->userRank;
  ASSERT_TRUE(user->addUserExp(user->userRankExpMax - user->userRankExp));
  home()->showRankUpPop(oldRank);
  shoot(152, "rank-up", "popup");
  expectNumbersCaptioned("image/live/popup_rankup.png");
  EXPECT_TRUE(headerShows(std::to_string(oldRank + 1))) << "the header does not count the rank the popup announces";
  EXPECT_TRUE(wordsInUpperHalf("image/live/popup_rankup.png", "ランクアップ！")) << "the rank-up popup's upper half is empty";
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  // As the data saving asks for it: the server's PIN, then the popup with it.
  home()->getUserPinCode();
  ASSERT_TRUE(stepUntil([this] { return home()->getChildByTag(overlay::kUserPinCodeTag) != nullptr; }));
  settle();
  EXPECT_FALSE(DataServer::getInstance()->getSavedPin().empty()) << "the PIN popup shows no PIN";
  shoot(153, "pin", "popup");
  home()->closeUserPinCodePop();
  home()->showReviewPopup();
  shoot(154, "review", "stars");
  home()->closeReviewPopup();

  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  shoot(400, "menu", "page");
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(GameMenuTopScene::kHelp));
  ASSERT_TRUE(waitWhileLoading());
  shoot(160, "help", "page");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(GameMenuTopScene::kPresentCode));
  shoot(161, "present-code", "entry");
  expectInputFieldsDrawn();
  running<GameMenuTopScene>()->closeCodeInputPopup();
  running<GameMenuTopScene>()->isMenuBusy = false;
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(GameMenuTopScene::kTerms));
  ASSERT_TRUE(waitWhileLoading());
  shoot(162, "terms", "from-menu");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(GameMenuTopScene::kProfile));
  ASSERT_TRUE(stepUntil([this] { return running<GameMenuTopScene>()->isProfilePopupOpen; }));
  ASSERT_TRUE(waitWhileLoading());
  shoot(163, "profile", "own");
  // Every row of the card, down to the play counts, reads on its paper.
  expectLabelsOnPaperOf("image/another/frame_profile.png");

  // The plate window: the plate in use, one not owned, the second page, another plate chosen.
  DataUser::getInstance()->addItemByType(kPlateType, kOwnedPlate, 1);
  running<GameMenuTopScene>()->closeProfilePopup();
  running<GameMenuTopScene>()->isMenuBusy = false;
  ASSERT_NO_FATAL_FAILURE(openMenuEntry(GameMenuTopScene::kProfile));
  ASSERT_TRUE(stepUntil([this] { return running<GameMenuTopScene>()->isProfilePopupOpen; }));
  ASSERT_TRUE(stepUntil([] { return ownProfile() && ownProfile()->plateButton; }));
  settle(20);  // the card slides in
  ASSERT_TRUE(tapPicture("image/item/profile/plate_0.png"));
  ASSERT_TRUE(stepUntil([] { return ownProfile()->plateWindow != nullptr; }));
  shoot(164, "profile", "plate-window");
  ASSERT_TRUE(tapPicture("image/another/plate_no.png", 0));
  shoot(165, "profile", "plate-not-owned");
  ASSERT_TRUE(tapPicture("image/another/btn_right.png"));
  settle(20);
  shoot(166, "profile", "plate-second-page");
  ASSERT_TRUE(tapPicture("image/another/btn_left.png"));
  settle(20);
  ASSERT_TRUE(tapPicture("image/item/profile/plate_" + std::to_string(kOwnedPlate) + ".png"));
  ASSERT_TRUE(tapPicture("image/system/btn_ok1.png"));
  ASSERT_TRUE(stepUntil([] { return fieldOf(DataUser::getInstance()->userInfo_get(), "PLATE_ID").asInt() == kOwnedPlate; }));
  settle(20);
  shoot(167, "profile", "plate-changed");

  expectNothingMissing();
}

}  // namespace

// A first start and a first live as a player takes them, against the local game server and
// the sample pack as built: every key state is photographed for the gallery.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "GalleryWalk.h"
#include "data/user/DataUser.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/VideoPlayer.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/event/NodeDailyEventTimer.h"
#include "scenes/live/GameLiveScene.h"
#include "scenes/live/GameLiveSelectScene.h"
#include "scenes/liveresult/GameLiveResultScene.h"
#include "support/Files.h"
#include "widgets/NodeCommonMusicDetail.h"
#include "widgets/dorm/HakoniwaChara.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

constexpr engine::Vec2 kAnywhere{568, 400};
// Far enough into the song for notes to be on their way down every lane.
constexpr float kNotesOnScreen = 7.5f;
// In the title movie: the girls stand in after a second, the logo two seconds later.
constexpr int kMovieGirlsFrames = 40;
constexpr int kMovieLogoFrames = 120;
// Of the eight girls walking into the home room, as many as a player sees at once.
constexpr int kGirlsInSight = 4;

class FirstStartGallery : public GalleryWalk {
 protected:
  // The home room's girls that stand whole on the screen, clear of every button; none while
  // a girl still shown is cut by the screen's edge or hidden by a button.
  static int girlsInSight() {
    const auto* room = findNode<NodeHakoniwa>();
    if (!room) return 0;
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const std::vector<engine::Node*> buttons =
        engine::findNodes(scene, [](engine::Node* node) { return dynamic_cast<engine::MenuItem*>(node) && isShown(node); });
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const auto inSight = [&](const HakoniwaChara* girl) {
      const engine::Rect box(girl->position.x - girl->imageWidth() / 2, girl->position.y, girl->imageWidth(),
                             girl->imageHeight());
      return inside(box, {0, 0, screen.width, screen.height}) &&
             std::none_of(buttons.begin(), buttons.end(), [&](engine::Node* button) { return overlap(box, worldBox(button)); });
    };
    const auto hidden = [&](const HakoniwaChara* girl) { return girl->getOpacity() > 0 && !inSight(girl); };
    if (std::any_of(room->charas.begin(), room->charas.end(), hidden)) return 0;
    return static_cast<int>(std::count_if(room->charas.begin(), room->charas.end(), inSight));
  }

  // The title of the daily-event timer's frame that shows; empty when none does.
  static std::string shownTimerTitle() {
    const auto* timer = findNode<NodeDailyEventTimer>();
    if (!timer) return "";
    for (engine::Node* title : timer->titleLabels) {
      if (title && isShown(title)) return dynamic_cast<engine::Label*>(title)->getString();
    }
    return "";
  }

  // The terms page and its close button hide the title's version label: each run of its
  // letters lies under the button or, left of it, under the page's frame.
  void expectVersionHiddenByTheTerms() const {
    engine::Node* frame = shownPicture("image/another/popup_kiyaku1.png");
    engine::Node* close = shownPicture("image/another/btn_close.png");
    ASSERT_TRUE(frame && close);
    const engine::Rect closeBox = worldBox(close);
    int runs = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (!text.label || !text.text.starts_with("Ver")) continue;
      for (const engine::Rect& line : text.lines) {
        ++runs;
        const float left = std::min(line.getMaxX(), closeBox.getMinX()) - line.getMinX();
        if (left > 0) {
          EXPECT_TRUE(inside(engine::Rect(line.getMinX(), line.getMinY(), left, line.size.height), worldBox(frame))) << "the version peeks out at " << describe(line);
        }
        if (line.getMaxX() > closeBox.getMinX()) {
          const engine::Rect right(closeBox.getMinX(), line.getMinY(), line.getMaxX() - closeBox.getMinX(), line.size.height);
          EXPECT_TRUE(inside(right, closeBox)) << "the version peeks out at " << describe(line);
        }
      }
    }
    EXPECT_GT(runs, 0);
  }

  // Every new-page mark of the news panel sits on a tab, clear of the tabs' captions.
  void expectNewMarksOnTheirTabs() const {
    const std::vector<engine::Node*> marks = picturesShown("image/another/icon_new.png");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(textsUnderPicture("image/another/icon_new.png"), std::vector<std::string>());
    std::vector<engine::Node*> tabs;
    for (const char* tab : {"txt_news1_on.png", "txt_news2_off.png", "txt_news3_off.png"}) {
      const std::vector<engine::Node*> shown = picturesShown(tab);
      tabs.insert(tabs.end(), shown.begin(), shown.end());
    }
    for (engine::Node* mark : marks) {
      const engine::Rect box = worldBox(mark);
      const engine::Rect middle(box.getMidX(), box.getMidY(), 0, 0);
      EXPECT_TRUE(std::any_of(tabs.begin(), tabs.end(), [&](engine::Node* tab) { return inside(middle, worldBox(tab)); }))
          << "a new-page mark at " << describe(box) << " sits on no tab";
    }
  }

  // The centred song's detail, then its lyrics as a player sees them after ten clears.
  void shootSongDetail() {
    ASSERT_TRUE(tapPicture("image/live/btn_info.png"));
    settle();
    shoot(211, "songs", "detail");
    ASSERT_TRUE(tapPicture("image/live/btn_info_close.png"));
    settle();
    DataUser* user = DataUser::getInstance();
    const int song = user->selectedMusicId;
    const FieldMap record = user->userMusic_get(song, 1);
    FieldMap cleared = record;
    cleared["CELAR_COUNT"] = NodeCommonMusicDetail::kLyricsClears;
    user->userMusic_update(cleared);
    ASSERT_TRUE(tapPicture("image/live/btn_info.png"));
    settle();
    ASSERT_TRUE(tapPicture("image/live/btn_info2_off.png"));
    ASSERT_TRUE(stepUntil(
        [&] {
          const auto* detail = findNode<NodeCommonMusicDetail>();
          return detail && detail->lyricsLayer && detail->lyricsLayer->isVisible();
        },
        Seconds(30)));
    settle();
    shoot(212, "songs", "lyrics");
    ASSERT_TRUE(tapPicture("image/live/btn_info_close.png"));
    settle();
    user->userMusic_update(record);
  }
};

TEST_F(FirstStartGallery, splash_title_terms_the_tutorial_home_songs_live_and_result_show_every_picture_at_its_size) {
  launch();
  ASSERT_TRUE(reach<SplashScene>());
  backend.stepFrames(60);
  shoot(10, "splash", "logo");
  // The title movie, as the girls glide in and once the logo has risen.
  ASSERT_TRUE(reach<MovieScene>());
  ASSERT_TRUE(stepUntil([] {
    const auto* player = findNode<engine::VideoPlayer>();
    return player && player->getPicture();
  }));
  backend.stepFrames(kMovieGirlsFrames);
  shoot(15, "movie", "girls");
  backend.stepFrames(kMovieLogoFrames);
  shoot(16, "movie", "logo");
  EXPECT_NE(readAll(GalleryCamera::folder() + "015-movie-girls.png"), readAll(GalleryCamera::folder() + "016-movie-logo.png"));
  ASSERT_TRUE(reach<TitleScene>());
  shoot(20, "title", "tap-to-start");
  // The download a first start shows while the pack comes in: the girls' introduction over
  // the whole title, the download box on it.
  engine::Random::seed(21);
  running<TitleScene>()->showDownloading(true);
  settle();
  shoot(21, "title", "download");
  EXPECT_FALSE(pictureWordsSeen("TAP TO START")) << "the title's prompt shows beside the download box";
  running<TitleScene>()->closeLoading(true);
  settle();

  tapAt(kAnywhere);
  ASSERT_TRUE(running<TitleScene>()->isPopupOpen);
  shoot(30, "terms", "agreement");
  ASSERT_TRUE(tapPicture("image/tutorial/btn_kiyaku.png"));
  ASSERT_NE(running<TitleScene>()->getChildByTag(overlay::kAgreementTag), nullptr);
  shoot(31, "terms", "page");
  expectVersionHiddenByTheTerms();
  EXPECT_EQ(textsShownTwiceOnPages(), std::vector<std::string>());
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_agree.png"));
  ASSERT_TRUE(reach<TutorialScene>());
  // The tutorial's stations, each where a player first sees it.
  const std::map<std::string, std::pair<int, std::string>> shots = {
      {"overlay-1", {40, "overlay-first"}},       {"overlay-3", {41, "overlay-picture"}},
      {"overlay-10", {42, "overlay-last"}},       {"practice", {43, "practice-live"}},
      {"practice-end", {44, "practice-end"}},     {"name", {45, "name-input"}},
      {"story-1", {46, "story-first"}},           {"songs", {50, "songs"}},
      {"guests", {51, "guests"}},                 {"unit", {52, "unit"}},
      {"live", {53, "live"}},                     {"story-2", {54, "story-second"}},
      {"result-score-tutorial-1", {60, "result-score"}}, {"result-gain-tutorial-2", {61, "result-gain"}},
      {"result-gain-tutorial-3", {62, "result-gain-next"}}, {"result-love-tutorial-4", {63, "result-love"}},
      {"result-love-tutorial-7", {64, "result-love-last"}}, {"story-3", {70, "story-third"}},
      {"gacha-balloon-1", {80, "gacha-balloon"}}, {"gacha", {81, "gacha-top"}},
      {"gacha-confirm", {82, "gacha-confirm"}},   {"gacha-animation", {83, "gacha-animation"}},
      {"gacha-result", {84, "gacha-keep-or-retry"}}, {"gacha-balloon-3", {85, "gacha-last"}},
  };
  ASSERT_NO_FATAL_FAILURE(walkTutorial([&](const std::string& station) {
    if (const auto shot = shots.find(station); shot != shots.end()) shoot(shot->second.first, "tutorial", shot->second.second);
    if (station == "guests") expectNumbersCaptioned("image/live/frame_info_friend_1.png", kNearCaptionGap);
    if (station == "result-gain-tutorial-2") expectCardsLiftedOn(kSmallCardShadow);
    // The result's balloon points at what the result shows and leaves it to be read, all but
    // the foot of the score panel (the best score), where the balloon's place puts it.
    const bool balloon = station.starts_with("result-") && station.find("-tutorial-") != std::string::npos;
    if (balloon && (station.starts_with("result-score") || station.starts_with("result-gain"))) {
      const std::vector<std::string> foot = {"\"BEST SCORE\" on image/live/frame_score_easy.png", "\"0\" in image/live/frame_score_easy.png"};
      EXPECT_EQ(textsUnderPicture("image/tutorial/frame_txt_tutorial.png"),
                station.starts_with("result-score") ? foot : std::vector<std::string>()) << station;
    }
    if (balloon) {
      EXPECT_EQ(textsUnderPicture("image/tutorial/btn_tutorial_next.png"), std::vector<std::string>()) << station;
    }
  }));
  ASSERT_NO_FATAL_FAILURE(reachHomeNews());
  shoot(100, "home", "news");
  EXPECT_EQ(textsShownTwiceOnPages(), std::vector<std::string>());
  expectNewMarksOnTheirTabs();
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  // A first visit: the girls walk into the room from its front right corner, shown once the
  // last of them is in.
  EXPECT_TRUE(stepUntil([] { return girlsInSight() >= kGirlsInSight; })) << girlsInSight() << " girls in sight";
  shoot(101, "home", "top");
  expectNumbersCaptioned("image/system/header.png");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_off.png"));
  shoot(102, "home", "interface-hidden");
  ASSERT_TRUE(tapPicture("image/home/new/btn_ui_on.png"));

  ASSERT_TRUE(tapPicture("image/home/new/btn_live.png"));
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  // The first visit opens the songs the tutorial's stories made due, one song per build; the
  // next stage opens once a live has filled the story gauge.
  std::set<std::string> popups;
  const auto shootPopup = [&](const std::string& popup) {
    if (popups.insert(popup).second) shoot(popup == "stage-opened" ? 201 : 202, "songs", popup);
  };
  ASSERT_TRUE(answerMusicSelectPopups(Seconds(120), shootPopup));
  ASSERT_TRUE(turnCarouselTo(0));
  shoot(200, "songs", "event-songs");
  for (const char* icon : {"image/live/btn_push_off.png", "icon_score_event_item_small.png"}) {
    EXPECT_EQ(labelsUnderPicture(icon), std::vector<std::string>()) << icon << " lies over text";
  }
  expectOnPlate(shownTimerTitle());
  ASSERT_TRUE(chooseNormalSongs());
  ASSERT_TRUE(turnCarouselTo(0));
  shoot(205, "songs", "carousel");
  expectSoftShadows();
  ASSERT_TRUE(tapPicture("image/live/btn_mission.png"));
  settle();
  shoot(209, "songs", "missions");
  ASSERT_TRUE(tapPicture("image/system/btn_ok.png"));
  settle();
  ASSERT_NO_FATAL_FAILURE(shootSongDetail());
  ASSERT_TRUE(tapPicture("image/live/btn_use_open.png"));
  settle();
  shoot(203, "songs", "standing-multiplier");
  ASSERT_TRUE(tapPicture("image/live/btn_use_close.png"));
  ASSERT_TRUE(tapPicture("image/live/btn_filter.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/live/btn_member_open.png"));
  settle();
  shoot(208, "songs", "filter-girls");
  expectGirlRowsNamed();
  ASSERT_TRUE(tapPicture("image/live/btn_member_close.png"));
  settle();
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  settle();
  const std::map<std::string, int> songShots = {{"multiplier", 204}, {"guests", 206}, {"unit", 207}};
  ASSERT_TRUE(startLiveOnSong(0, [&](const std::string& panel) {
    shoot(songShots.at(panel), "songs", panel);
    if (panel != "multiplier") return;
    for (const char* caption : {"消費スタミナ", "スタミナ"}) EXPECT_TRUE(labelBeside(caption)) << "no figure stands on the line of " << caption;
  }));
  ASSERT_TRUE(reach<GameLiveScene>());
  ASSERT_TRUE(playLiveUntil(kNotesOnScreen));
  shoot(210, "live", "play");
  ASSERT_TRUE(playLiveToTheEnd());
  ASSERT_TRUE(reach<GameLiveResultScene>());
  backend.stepFrames(240);
  shoot(300, "result", "score");
  for (const char* mark : {"HIGH SCORE", "FULL COMBO"}) EXPECT_EQ(textsTouching(mark, kApart), std::vector<std::string>()) << mark;
  int shot = 300;
  ASSERT_TRUE(walkResultPanels([&](const std::string& panel) {
    // The card detail is the common popup's, shown in the card galleries.
    if (panel != "score" && panel != "gain-card") shoot(++shot, "result", panel);
    if (panel == "gain") {
      expectNumbersCaptioned("image/live/frame_get.png");
      expectCardsLiftedOn(kSmallCardShadow);
    }
  }));
  EXPECT_GE(shot, 302) << "the gain and love panels";
  ASSERT_TRUE(reach<GameLiveSelectScene>());
  ASSERT_TRUE(answerMusicSelectPopups(Seconds(120), shootPopup));
  EXPECT_EQ(popups.size(), 2u);

  // The next start offers the data saving.
  launch();
  ASSERT_TRUE(reach<TitleScene>());
  settle();
  tapAt(kAnywhere);
  ASSERT_TRUE(stepUntil([] { return running<TitleScene>()->getChildByTag(TitleScene::kDataSavingTag) != nullptr; }));
  // Once it has grown to its size.
  settle();
  shoot(90, "title", "data-saving");
  // One popup over the dimmed title: the title's column at the lower left, where the popup's
  // never button stands, gives way while it is open.
  EXPECT_TRUE(showsPicture("image/another/btn_security_never.png"));
  for (const char* column : {"image/system/btn_recover.png", "image/migration/btn_continue_code.png", "image/system/btn_policy.png"}) {
    EXPECT_FALSE(showsPicture(column)) << column << " shows behind the data-saving popup";
  }

  expectNothingMissing();
}

}  // namespace

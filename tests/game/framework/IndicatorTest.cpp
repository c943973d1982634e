/*
 * Checks the overlay that covers a screen while it loads or downloads. Both kinds share one tag,
 * so the tests count the nodes with that tag to prove there is at most one and that closing
 * removes it. The download text and bar are driven through the data server's progress callback and
 * the user state, and are read after one stepped frame.
 */
#include <gtest/gtest.h>

#include "support/ScreenFixture.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/OverlayTags.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonCharaIntroduce.h"

namespace {

// Counts through the whole tree; a lookup by tag would return a single node and hide a leftover
// second one.
size_t indicatorCount(engine::Node* screen) {
  return engine::findNodes(screen, [](engine::Node* n) { return n->getTag() == overlay::kLoadingTag; }).size();
}

class Indicator : public ScreenFixture {
 protected:
  void SetUp() override { screen = runRecordingScreen(); }
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(Indicator, a_second_show_never_leaves_an_overlay_behind_the_close) {
  screen->showLoading();
  screen->showLoading();
  // Showing it again, even with another argument, must leave one indicator, because one close has
  // to be enough. The extra close below finds nothing and does nothing.
  screen->showLoading(1);
  EXPECT_EQ(indicatorCount(screen), 1u);
  screen->closeLoading();
  EXPECT_EQ(indicatorCount(screen), 0u);
  screen->closeLoading();
  EXPECT_EQ(indicatorCount(screen), 0u);
}

TEST_F(Indicator, the_loading_indicator_blocks_every_touch_below) {
  int below = 0;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  engine::Node* target = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1136, 640);
  screen->addChild(target, 1);
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, target);
  screen->showLoading();
  backend.tap({300, 300});
  EXPECT_EQ(below, 0);
  screen->closeLoading();
  // The same tap now reaches the layer, which proves that the indicator had blocked it and not a
  // listener that never worked.
  backend.tap({300, 300});
  EXPECT_EQ(below, 1);
}

TEST_F(Indicator, the_download_indicator_never_replaces_a_loading_one) {
  screen->showLoading();
  screen->showDownloading(true);
  EXPECT_EQ(indicatorCount(screen), 1u);
  // The label belongs to the download indicator, so null shows that the plain loading indicator
  // was kept.
  EXPECT_EQ(screen->loadingLabel, nullptr);
}

TEST_F(Indicator, the_download_text_counts_percent_and_packages) {
  screen->showDownloading();
  auto* label = dynamic_cast<engine::Label*>(screen->loadingLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "ダウンロード準備中");
  struct Case {
    int progress;
    int zipCount;
    int index;
    const char* text;
    float barWidth;
  };
  // Progress is held between 0 and 100, and each percent is 3.06 of bar width, so 40 gives 122.4
  // and 130 still gives 306. From 100 on the text changes to preparing. The package part appears
  // only with more than one package, and the index starts at 0, so index 4 of 10 reads 5/10.
  const Case cases[] = {
      {-5, 0, 0, "ダウンロード中 0％", 0},
      {40, 1, 0, "ダウンロード中 40％", 40 * 3.06f},
      {40, 10, 0, "ダウンロード中 40％ (1/10)", 40 * 3.06f},
      {99, 10, 9, "ダウンロード中 99％ (10/10)", 99 * 3.06f},
      {100, 1, 0, "データ準備中...", 306},
      {130, 10, 4, "データ準備中... (5/10)", 306},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DataServer::getInstance()->onProgress(100, c.progress, "", "");
    DataUser::getInstance()->resourceZipCount = c.zipCount;
    screen->resourcePackageIndex = c.index;
    // The callback and the fields only store values; the text and the bar follow on the next
    // frame.
    backend.stepFrames(1);
    EXPECT_EQ(label->getString(), c.text);
    auto* bar = dynamic_cast<engine::Sprite*>(
        screen->getChildByTag(overlay::kLoadingTag)->getChildByTag(overlay::kDownloadMeterTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, c.barWidth);
  }
  screen->closeLoading(true);
  // The pointer must be cleared together with the overlay, or it would refer to a removed label.
  EXPECT_EQ(screen->loadingLabel, nullptr);
  EXPECT_EQ(indicatorCount(screen), 0u);
}

TEST_F(Indicator, the_wide_frame_moves_the_download_frame_left) {
  float x[2] = {};
  for (const int wide : {0, 1}) {
    DataUser::getInstance()->isWideScreen = wide;
    screen->showDownloading();
    x[wide] = screen->getChildByTag(overlay::kLoadingTag)->getChildByTag(overlay::kDownloadMeterTag)->getPositionX();
    screen->closeLoading();
  }
  // Index 0 is the normal frame and 1 the wide one, so a positive difference means the wide frame
  // sits further left.
  EXPECT_FLOAT_EQ(x[0] - x[1], 40);
}

TEST_F(Indicator, the_introduction_shows_a_random_girl) {
  // The scripted number has to be in place before the indicator draws it. Only its low three bits
  // count: 13 & 7 = 5, so page 5 is shown.
  engine::Random::script({13});
  screen->showDownloading(true);
  backend.stepFrames(1);
  EXPECT_EQ(screen->introduceCharaIndex, 13 & 7);
  auto* intro = dynamic_cast<NodeCommonCharaIntroduce*>(
      screen->getChildByTag(overlay::kLoadingTag)->getChildByTag(overlay::kCharaIntroduceTag));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->getCurrentPage(), 13 & 7);
}

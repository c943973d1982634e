// The audit itself: each kind of breach it must see on a screen, and none on a sound one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GalleryCamera.h"
#include "LayoutAudit.h"
#include "PackScreen.h"
#include "Pictures.h"
#include "ScreenAudit.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"

namespace {

class ScreenAuditTest : public EngineFixture {
 protected:
  ScreenAuditTest() : previous(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({pack.path() + "assets/"});
    engine::TextureCache::getInstance().removeAllTextures();
    std::string error;
    table = *PictureTable::parse(
        "image/system/popup_3.png 468x300 popup\n"
        "image/system/btn_ok.png  180x64  button:go OK\n"
        "image/live/btn_ranking.png 56x56 button:neutral 順位\n"
        "image/live/btn_mission.png 56x56 button:neutral 任務\n",
        error);
  }
  ~ScreenAuditTest() override {
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setSearchPaths(previous);
  }

  // A packaged picture of that size, made on first use.
  engine::Node* picture(const std::string& relative, int width, int height) {
    const std::string path = pack.path() + "assets/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << pngHeader(width, height);
    return engine::Sprite::create(relative);
  }

  engine::Node* button(engine::Vec2 at, const std::string& image = "image/system/btn_ok.png", int width = 180, int height = 64) {
    auto* item = engine::MenuItemSprite::create(picture(image, width, height), nullptr);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    item->setPosition(at);
    menu->addChild(item);
    return menu;
  }

  // The popup heading of the game: a box as wide as the frame, 62 below its top edge.
  void heading(engine::Node* frame, const std::string& text) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", 28);
    label->setDimensions(frame->getContentSize().width, 30);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, frame->getContentSize().height - 62);
    frame->addChild(label);
  }

  std::vector<std::string> audit(engine::Node* scene) {
    return auditScreen(scene, table, [this] { return camera.draw(); });
  }

  TempDir pack;
  std::vector<std::string> previous;
  PictureTable table;
  GalleryCamera camera;
};

TEST_F(ScreenAuditTest, a_sound_popup_passes) {
  engine::Scene* scene = runScene();
  engine::Node* frame = picture("image/system/popup_3.png", 468, 300);
  frame->setPosition({568, 320});
  heading(frame, "通信エラー");
  scene->addChild(frame);
  scene->addChild(button({468, 150}));
  scene->addChild(button({668, 150}));
  EXPECT_EQ(audit(scene), std::vector<std::string>());
}

TEST_F(ScreenAuditTest, a_heading_wrapped_down_a_small_frame_a_wrong_size_and_overlapping_buttons_are_named) {
  engine::Scene* scene = runScene();
  engine::Node* frame = picture("image/system/popup_3.png", 60, 60);
  frame->setPosition({568, 320});
  heading(frame, "通信エラー");
  scene->addChild(frame);
  scene->addChild(button({500, 150}));
  scene->addChild(button({600, 150}));
  const std::vector<std::string> findings = audit(scene);
  ASSERT_EQ(findings.size(), 4u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("image/system/popup_3.png is 60x60, its row says 468x300"), std::string::npos) << findings[0];
  EXPECT_NE(findings[1].find("\"通信エラー\""), std::string::npos) << findings[1];
  EXPECT_NE(findings[1].find("spills out of image/system/popup_3.png"), std::string::npos) << findings[1];
  EXPECT_NE(findings[2].find("two buttons overlap"), std::string::npos) << findings[2];
  EXPECT_NE(findings[3].find("cuts the word \"エラー\""), std::string::npos) << findings[3];
}

TEST_F(ScreenAuditTest, missing_pictures_and_pictures_without_a_row_are_named_and_buttons_under_a_popup_are_not) {
  engine::Scene* scene = runScene();
  scene->addChild(engine::Sprite::create("image/system/nowhere.png"));
  scene->addChild(picture("image/system/unlisted.png", 10, 10));
  scene->addChild(button({500, 150}));
  scene->addChild(engine::LayerColor::create({30, 30, 30, 170}, 1136, 640));
  scene->addChild(button({600, 150}));
  const std::vector<std::string> findings = audit(scene);
  EXPECT_EQ(findings, (std::vector<std::string>{"missing picture image/system/nowhere.png",
                                                "image/system/unlisted.png has no row in the pictures table"}));
}

// A song's record buttons stand 5 px into each other; any other button over them is a fault.
TEST_F(ScreenAuditTest, only_the_buttons_a_screen_lays_into_each_other_may_overlap) {
  engine::Scene* scene = runScene();
  scene->addChild(button({300, 300}, "image/live/btn_ranking.png", 56, 56));
  scene->addChild(button({351, 300}, "image/live/btn_mission.png", 56, 56));
  EXPECT_EQ(audit(scene), std::vector<std::string>());
  scene->addChild(button({440, 300}));
  const std::vector<std::string> findings = audit(scene);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("two buttons overlap"), std::string::npos) << findings[0];
}

// The tutorial's balloon lies over its screen on a clear layer that takes every touch.
TEST_F(ScreenAuditTest, a_clear_layer_hides_the_buttons_under_it_only_when_it_takes_their_touches) {
  engine::Scene* scene = runScene();
  scene->addChild(button({500, 150}));
  engine::LayerColor* clear = engine::LayerColor::create({30, 30, 30, 0}, 1136, 640);
  scene->addChild(clear);
  scene->addChild(button({600, 150}));
  EXPECT_EQ(audit(scene).size(), 1u) << "a clear layer alone hides nothing";
  auto barrier = engine::EventListenerTouchOneByOne::create();
  barrier->setSwallowTouches(true);
  barrier->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(barrier, clear);
  EXPECT_EQ(audit(scene), std::vector<std::string>());
}

// The layout checks, on the pack's own pictures as its painter draws them.
class LayoutAuditTest : public PackScreen {
 protected:
  LayoutAuditTest() { background(kPaper); }

  // The findings of one check.
  std::vector<std::string> findingsOf(const std::string& check) {
    std::vector<std::string> found;
    for (const std::string& finding : audit()) {
      if (finding.starts_with(check + ": ")) found.push_back(finding);
    }
    return found;
  }
};

TEST_F(LayoutAuditTest, a_figure_needs_a_caption_or_an_icon_beside_it) {
  label("0個", {600, 300});
  EXPECT_EQ(findingsOf(layoutcheck::kBareFigure).size(), 1u) << "a count alone under a popup's body";

  label("所持", {540, 300});
  EXPECT_EQ(findingsOf(layoutcheck::kBareFigure), std::vector<std::string>()) << "its caption before it on its line";

  scene->removeAllChildren();
  label("10", {600, 300});
  picture("image/system/icon_juel.png", {565, 300});
  EXPECT_EQ(findingsOf(layoutcheck::kBareFigure), std::vector<std::string>()) << "the jewel it counts beside it";
}

// Stat rows name their figures at the row's head; a larger text over a count is a title.
TEST_F(LayoutAuditTest, a_caption_heads_the_row_of_its_figure_but_a_title_does_not) {
  label("ライフ", {200, 400}, kInk, 14);
  label("4", {380, 400}, kInk, 18);
  EXPECT_EQ(findingsOf(layoutcheck::kBareFigure), std::vector<std::string>());

  label("スタミナドリンク", {700, 300}, kInk, 22);
  label("3", {880, 300}, kInk, 15);
  const std::vector<std::string> findings = findingsOf(layoutcheck::kBareFigure);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("\"3\""), std::string::npos) << findings[0];
}

TEST_F(LayoutAuditTest, words_across_a_frames_band_and_a_row_over_it_are_on_its_rim) {
  // The popup's band ends 84 px under its top edge: (568, 320) puts that at y 386.
  picture("image/system/popup_1.png", {568, 320});
  label("ゲスト", {568, 300});
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim), std::vector<std::string>()) << "words on the paper";
  label("ゲスト選択", {568, 387});
  const std::vector<std::string> findings = findingsOf(layoutcheck::kOnARim);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_TRUE(findings[0].find("\"ゲスト選択\"") != std::string::npos && findings[0].find("crosses the rim of image/system/popup_1.png") != std::string::npos)
      << findings[0];

  scene->removeAllChildren();
  // The stamina items' frame stands as high as the screen, its band along the top 84 px.
  picture("image/system/frame_item_energy.png", {568, 320});
  engine::Sprite* row = picture("image/another/frame_itemsell.png", {568, 320});
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim), std::vector<std::string>()) << "a row on the paper";
  row->setPositionY(590);
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim).size(), 1u) << "a row over the band";

  scene->removeAllChildren();
  picture("image/system/frame_item_energy.png", {568, 320});
  picture("image/bg/bg1.png", {568, 320});
  picture("image/another/frame_itemsell.png", {568, 590});
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim), std::vector<std::string>()) << "the band hidden under the screen's backdrop";
}

// A section scrolled up past its list's window shows nothing under the header over the window.
TEST_F(LayoutAuditTest, a_frame_lies_under_a_picture_only_where_its_list_shows_it) {
  engine::ScrollView* list = engine::ScrollView::create();
  list->setContentSize({919, 440});
  list->setInnerContainerSize({919, 440});
  list->setPosition({108, 80});
  list->setClippingEnabled(true);
  scene->addChild(list);
  // The section's top rim runs along y 590, under the header; the window ends at y 520.
  engine::Sprite* section = picture("image/another/frame_livesettei3.png", {460, 354});
  section->removeFromParent();
  list->getInnerContainer()->addChild(section);
  picture("image/another/header_livesettei.png", {240, 590});
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim), std::vector<std::string>()) << "the section's rim is hidden above the window";
  list->setClippingEnabled(false);
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim).size(), 1u) << "the unclipped list shows the section's rim under the header";

  scene->removeAllChildren();
  // A ranking's cell scrolled below its list's window: the words under the window lie on the
  // screen, not on the cell's rim, which shows there only while the list does not clip it.
  list = engine::ScrollView::create();
  list->setContentSize({1040, 300});
  list->setInnerContainerSize({1040, 300});
  list->setPosition({48, 200});
  list->setClippingEnabled(false);
  scene->addChild(list);
  picture("image/event/frame_ranking_num.png", {490, -40}, list->getInnerContainer());
  label("ランキング", {300, 160});
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim).size(), 1u) << "the cell's rim shown round the words";
  list->setClippingEnabled(true);
  EXPECT_EQ(findingsOf(layoutcheck::kOnARim), std::vector<std::string>()) << "the cell clipped away";
}

TEST_F(LayoutAuditTest, a_badge_over_part_of_words_covers_them) {
  label("レアリティ", {568, 320}, kInk, 28);
  engine::Sprite* badge = picture("image/gacha/icon_new1.png", {800, 320});
  EXPECT_EQ(findingsOf(layoutcheck::kOverWords), std::vector<std::string>()) << "the badge beside the words";
  badge->setPosition({640, 330});
  const std::vector<std::string> findings = findingsOf(layoutcheck::kOverWords);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("\"レアリティ\""), std::string::npos) << findings[0];
  EXPECT_NE(findings[0].find("partly covered by image/gacha/icon_new1.png"), std::string::npos) << findings[0];
}

TEST_F(LayoutAuditTest, a_plate_and_a_title_band_carry_words) {
  picture("image/live/img_levelback_fine.png", {300, 300});
  engine::Label* level = label("Lv60", {300, 284});
  const std::vector<std::string> empty = findingsOf(layoutcheck::kEmptyPlate);
  ASSERT_EQ(empty.size(), 1u) << "the level written under its plate: " << testing::PrintToString(empty);
  EXPECT_NE(empty[0].find("\"image/live/img_levelback_fine.png\""), std::string::npos) << empty[0];
  level->setPosition({300, 300});
  EXPECT_EQ(findingsOf(layoutcheck::kEmptyPlate), std::vector<std::string>()) << "the level on its plate";

  engine::Sprite* popup = picture("image/system/popup_2.png", {700, 320});
  const std::vector<std::string> band = findingsOf(layoutcheck::kEmptyPlate);
  ASSERT_EQ(band.size(), 1u) << testing::PrintToString(band);
  EXPECT_NE(band[0].find("its title band"), std::string::npos) << band[0];
  label("お知らせ", {popup->getContentSize().width / 2, popup->getContentSize().height - 47}, kInk, 28, popup);
  EXPECT_EQ(findingsOf(layoutcheck::kEmptyPlate), std::vector<std::string>()) << "a heading on the band";
}

// A window over most of the screen, the screen's 閉じる under it cut by its edge: "じる"
// beside it. A popup over the screen may cut what lies under it: the screen shows dimmed.
TEST_F(LayoutAuditTest, words_of_the_screen_under_a_window_cut_by_its_edge_show_through) {
  button("image/another/btn_close.png", {1060, 560});
  scene->addChild(engine::LayerColor::create({30, 30, 30, 170}, 1136, 640));
  engine::Sprite* popup = picture("image/system/popup_1.png", {930, 500});
  EXPECT_EQ(findingsOf(layoutcheck::kShowsThrough), std::vector<std::string>()) << "a popup over the screen";
  popup->removeFromParent();
  picture("image/another/popup_3.png", {568, 320});
  const std::vector<std::string> findings = findingsOf(layoutcheck::kShowsThrough);
  ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
  EXPECT_NE(findings[0].find("\"閉じる\" on image/another/btn_close.png"), std::string::npos) << findings[0];
}

TEST_F(LayoutAuditTest, a_name_that_is_its_kind_alone_or_with_a_number_is_a_placeholder) {
  struct Case {
    const char* name;
    bool placeholder;
  };
  const Case cases[] = {{"進化アイテム1", true}, {"アイテム", true}, {"プレート 3", true}, {"センターボーナス2", true},
                        {"ライブスキル1（Lv.1/10）", true}, {"スコアアップ（Lv.1/10）", false}, {"スタミナドリンク", false}, {"チーム1", false}, {"進化の素N", false}};
  for (const Case& c : cases) {
    scene->removeAllChildren();
    label(c.name, {568, 320});
    EXPECT_EQ(findingsOf(layoutcheck::kPlaceholderName).size(), c.placeholder ? 1u : 0u) << c.name;
  }
  scene->removeAllChildren();
  picture("image/live/icon_rareitem.png", {568, 320});
  EXPECT_EQ(findingsOf(layoutcheck::kPlaceholderName).size(), 1u) << "a badge the pack calls アイテム";
}

TEST_F(LayoutAuditTest, a_select_field_shows_its_choice_not_a_dash) {
  engine::Sprite* field = picture("image/live/frame_member.png", {568, 320});
  engine::Label* choice = label("ー", {220, 20}, kInk, 20, field);
  EXPECT_EQ(findingsOf(layoutcheck::kUnchosenField).size(), 1u);
  choice->setString("全員");
  EXPECT_EQ(findingsOf(layoutcheck::kUnchosenField), std::vector<std::string>());
}

}  // namespace

// The audit itself: each kind of breach it must see on a screen, and none on a sound one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GalleryCamera.h"
#include "Pictures.h"
#include "ScreenAudit.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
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

}  // namespace

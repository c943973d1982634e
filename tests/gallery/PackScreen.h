// PackScreen: a test's own screen built of the pack's pictures, as its painter draws them into
// the test's assets, and labels, held against the screen audit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GalleryCamera.h"
#include "Pictures.h"
#include "ScreenAudit.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// The fixture points the engine's global search paths and texture cache at a temporary folder for
// the length of one test. A test adds pictures, labels and buttons to the scene, then calls
// audit() for the findings.
class PackScreen : public EngineFixture {
 protected:
  static constexpr engine::Color4B kPaper{255, 250, 244, 255};
  static constexpr engine::Color4B kInk{54, 54, 54, 255};
  static constexpr engine::Color4B kWhite{255, 255, 255, 255};
  static constexpr engine::Color4B kNavy{28, 36, 84, 255};
  static constexpr engine::Color4B kDarkGrey{80, 80, 80, 255};
  // 3.5:1 on paper: enough for large text only.
  static constexpr engine::Color4B kMidGrey{125, 125, 125, 255};

  // The old search paths are copied in the initializer list, before the body replaces them. The
  // cache is emptied because a texture loaded earlier under the same relative name would be drawn
  // instead of this test's own file. EXPECT is used since a constructor cannot hold a fatal
  // assertion.
  PackScreen() : previous(engine::FileUtils::getInstance().getSearchPaths()) {
    engine::FileUtils::getInstance().setSearchPaths({pack.path() + "assets/"});
    engine::TextureCache::getInstance().removeAllTextures();
    std::string error;
    const std::string source = VL_SAMPLEPACK_SOURCE;
    EXPECT_TRUE(pictures.load(source + "/pictures.txt", source + "/tables", error)) << error;
    scene = runScene();
  }
  ~PackScreen() override {
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setSearchPaths(previous);
  }

  void background(engine::Color4B colour) { scene->addChild(engine::LayerColor::create(colour, 1136, 640)); }

  // Without a parent the label goes into the scene; with one, the position is in that parent's
  // coordinates.
  engine::Label* label(const std::string& text, engine::Vec2 at, engine::Color4B colour = kInk, float size = 22,
                       engine::Node* parent = nullptr) {
    engine::Label* made = engine::Label::createWithSystemFont(text, "", size);
    made->setTextColor(colour);
    made->setPosition(at);
    (parent ? parent : scene)->addChild(made);
    return made;
  }

  // The pack's own picture, drawn by its painter into the test's assets.
  engine::Sprite* picture(const std::string& relative, engine::Vec2 at, engine::Node* parent = nullptr) {
    const std::string file = pack.path() + "assets/" + relative;
    // The file must be on disk before the sprite is created, because the sprite finds it by its
    // relative name through the search path set in the constructor.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::string error;
    EXPECT_TRUE(pictures.write(file, relative, error)) << error;
    engine::Sprite* sprite = engine::Sprite::create(relative);
    sprite->setPosition(at);
    (parent ? parent : scene)->addChild(sprite);
    return sprite;
  }

  void button(const std::string& relative, engine::Vec2 at) {
    engine::Sprite* image = picture(relative, {0, 0});
    // picture() has already put the sprite into the scene, so it is taken out before the menu item
    // takes it as its image.
    scene->removeChild(image, false);
    auto* item = engine::MenuItemSprite::create(image, nullptr);
    item->setPosition(at);
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the item's position is also its position in the scene.
    menu->setPosition({0, 0});
    menu->addChild(item);
    scene->addChild(menu);
  }

  std::vector<std::string> audit() { return auditScreen(scene, samplePackPictures(), [this] { return camera.draw(); }); }

  // Declared first and so destroyed last: the folder outlives the destructor's clearing of the
  // cache and the return of the old paths.
  TempDir pack;
  std::vector<std::string> previous;
  Pictures pictures;
  GalleryCamera camera;
  engine::Scene* scene = nullptr;
};

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "backend/sdl/SdlBackend.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b, a;
};

// Draws a known tree with the offscreen software renderer, frame = design = 1136 x 640.
class RenderPixels : public EngineFixture {
 protected:
  RenderPixels() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(), "test"});
    Director::getInstance()->setClearColor(Color4B{0, 0, 0, 255});
  }
  ~RenderPixels() override {
    Director::getInstance()->reset();
    sdl.reset();
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }

  void writeImage(const std::string& name, int w, int h, SDL_Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    IMG_SavePNG(surface, (dir.path() + name).c_str());
    SDL_FreeSurface(surface);
  }

  void render() {
    ASSERT_TRUE(sdl->isOpen());
    sdl->run(1);
    sdl->getRenderer()->captureNextFrame();
    Director::getInstance()->drawScene();
    frame = sdl->getRenderer()->getCapturedFrame();
    ASSERT_NE(frame, nullptr);
  }

  // At design coordinates (y up).
  Pixel at(float x, float y) const {
    const int px = static_cast<int>(x);
    const int py = frame->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const uint8_t*>(frame->pixels) + py * frame->pitch + px * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  }
  bool isInk(float x, float y) const {
    const Pixel p = at(x, y);
    return p.r + p.g + p.b > 60;
  }

  TempDir dir;
  std::vector<std::string> previous_;
  std::unique_ptr<sdl::SdlBackend> sdl;
  SDL_Surface* frame = nullptr;
};

TEST_F(RenderPixels, a_sprite_shows_its_colour_where_it_stands_and_nowhere_else) {
  writeImage("red.png", 40, 40, SDL_Color{255, 0, 0, 255});
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create("red.png");
  sprite->setPosition(200, 300);
  scene->addChild(sprite);
  render();
  const Pixel inside = at(200, 300);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_FALSE(isInk(230, 300));
  EXPECT_FALSE(isInk(200, 330));
}

TEST_F(RenderPixels, frames_stepped_without_drawing_leave_the_same_picture_as_frames_drawn) {
  writeImage("red.png", 40, 40, SDL_Color{255, 0, 0, 255});
  std::vector<std::string> pictures;
  for (const bool drawEveryFrame : {true, false}) {
    Director::getInstance()->reset();
    Director::getInstance()->setFrameDrawing(drawEveryFrame);
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("red.png");
    sprite->setPosition(100, 300);
    sprite->runAction(MoveBy::create(1, Vec2(300, 0)));
    scene->addChild(sprite);
    sdl->run(30);
    render();
    pictures.emplace_back(static_cast<const char*>(frame->pixels), static_cast<size_t>(frame->pitch * frame->h));
  }
  Director::getInstance()->setFrameDrawing(true);
  EXPECT_TRUE(isInk(250, 300)) << "the sprite is half way";
  EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(RenderPixels, a_tint_multiplies_the_picture) {
  writeImage("white.png", 20, 20, SDL_Color{255, 255, 255, 255});
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create("white.png");
  sprite->setPosition(100, 100);
  sprite->setColor(Color3B{0, 255, 0});
  scene->addChild(sprite);
  render();
  EXPECT_EQ(at(100, 100).r, 0);
  EXPECT_EQ(at(100, 100).g, 255);
}

TEST_F(RenderPixels, half_opacity_blends_half_way) {
  Scene* scene = runScene();
  LayerColor* white = LayerColor::create(Color4B{255, 255, 255, 128}, 100, 100);
  white->setPosition(50, 50);
  scene->addChild(white);
  render();
  EXPECT_NEAR(at(100, 100).r, 128, 3);
  EXPECT_EQ(at(200, 200).r, 0);
}

TEST_F(RenderPixels, a_rotated_sprite_reaches_its_turned_corners_only) {
  writeImage("bar.png", 100, 20, SDL_Color{0, 0, 255, 255});
  Scene* scene = runScene();
  Sprite* bar = Sprite::create("bar.png");
  bar->setPosition(400, 300);
  bar->setRotation(90);
  scene->addChild(bar);
  render();
  EXPECT_TRUE(isInk(400, 345));
  EXPECT_TRUE(isInk(400, 255));
  EXPECT_FALSE(isInk(445, 300));
  EXPECT_FALSE(isInk(355, 300));
}

TEST_F(RenderPixels, label_ink_lies_inside_its_box_and_none_outside) {
  Scene* scene = runScene();
  Label* label = Label::createWithTTF("Hello 文字", "font/FOT-HummingStd-E.otf", 30);
  label->setPosition(500, 400);
  scene->addChild(label);
  render();
  const Rect box = label->getBoundingBox();
  int inside = 0, outside = 0;
  for (float y = box.getMinY() - 20; y < box.getMaxY() + 20; ++y) {
    for (float x = box.getMinX() - 20; x < box.getMaxX() + 20; ++x) {
      const bool in = x >= box.getMinX() && x < box.getMaxX() && y >= box.getMinY() && y < box.getMaxY();
      if (isInk(x, y)) ++(in ? inside : outside);
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderPixels, hidden_letters_leave_no_ink) {
  Scene* scene = runScene();
  Label* label = Label::createWithTTF("II", "font/FOT-HummingStd-E.otf", 40);
  label->setPosition(300, 300);
  scene->addChild(label);
  label->getLetter(1)->setVisible(false);
  render();
  auto inkIn = [this](Node* letter) {
    const Rect r = letter->getWorldBoundingBox();
    int ink = 0;
    for (float y = r.getMinY(); y < r.getMaxY(); ++y)
      for (float x = r.getMinX(); x < r.getMaxX(); ++x) ink += isInk(x, y);
    return ink;
  };
  EXPECT_GT(inkIn(label->getLetter(0)), 0);
  EXPECT_EQ(inkIn(label->getLetter(1)), 0);
}

TEST_F(RenderPixels, a_child_outside_its_clipping_rectangle_is_not_drawn) {
  Scene* scene = runScene();
  ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100));
  clip->setPosition(100, 100);
  clip->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 300, 50));
  scene->addChild(clip);
  ScrollView* view = ScrollView::create();
  view->setContentSize(Size(100, 100));
  view->setPosition(600, 100);
  view->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, 300, 300));
  scene->addChild(view);
  render();
  EXPECT_EQ(at(150, 120).g, 255);
  EXPECT_FALSE(isInk(250, 120));
  EXPECT_EQ(at(650, 150).b, 255);
  EXPECT_FALSE(isInk(750, 150));
  EXPECT_FALSE(isInk(650, 250));
}

TEST_F(RenderPixels, an_inverted_clip_shows_content_only_outside_the_stencil) {
  Scene* scene = runScene();
  ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100));
  clip->setInverted(true);
  clip->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 300, 50));
  clip->setPosition(100, 100);
  scene->addChild(clip);
  render();
  EXPECT_FALSE(isInk(150, 120));
  EXPECT_EQ(at(250, 120).g, 255);
}

TEST_F(RenderPixels, a_missing_picture_draws_a_visible_placeholder) {
  Scene* scene = runScene();
  Sprite* sprite = Sprite::create("image/nowhere.png");
  sprite->setPosition(300, 300);
  scene->addChild(sprite);
  render();
  EXPECT_TRUE(isInk(300 - 48, 300));
  EXPECT_TRUE(isInk(300 - 20, 300 + 20));
}

TEST_F(RenderPixels, a_screenshot_is_a_png_of_the_frame) {
  Scene* scene = runScene();
  scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 1136, 640));
  sdl->run(2);
  const std::string path = dir.path() + "shot.png";
  ASSERT_TRUE(sdl->saveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1136);
  EXPECT_EQ(shot->h, 640);
  SDL_FreeSurface(shot);
}

TEST_F(RenderPixels, a_half_bar_shows_only_its_first_half) {
  writeImage("gauge.png", 100, 20, SDL_Color{255, 255, 0, 255});
  Scene* scene = runScene();
  ProgressTimer* bar = ProgressTimer::create(Sprite::create("gauge.png"));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(50);
  bar->setPosition(300, 300);
  scene->addChild(bar);
  render();
  EXPECT_TRUE(isInk(260, 300));
  EXPECT_FALSE(isInk(340, 300));
}

TEST_F(RenderPixels, what_is_drawn_into_a_render_texture_shows_through_its_sprite) {
  Scene* scene = runScene();
  RenderTexture* target = RenderTexture::create(50, 50);
  target->beginWithClear(0, 0, 0, 0);
  target->renderNode(LayerColor::create(Color4B{255, 0, 0, 255}, 25, 50));
  target->end();
  target->setPosition(500, 300);
  scene->addChild(target);
  render();
  EXPECT_EQ(at(485, 300).r, 255);
  EXPECT_FALSE(isInk(515, 300));
}

TEST_F(RenderPixels, bitmap_font_glyphs_come_from_their_page) {
  writeImage("num.png", 64, 64, SDL_Color{0, 255, 0, 255});
  std::ofstream(dir.path() + "num.fnt") << "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
                                           "page id=0 file=\"num.png\"\n"
                                           "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=5 xadvance=12\n";
  Scene* scene = runScene();
  Label* label = Label::createWithBMFont("num.fnt", "1");
  label->setAnchorPoint(Vec2());
  label->setPosition(100, 100);
  scene->addChild(label);
  render();
  EXPECT_EQ(at(105, 115).g, 255);
  EXPECT_FALSE(isInk(111, 115));
  EXPECT_FALSE(isInk(105, 127));
}

TEST_F(RenderPixels, a_radial_timer_sweeps_clockwise_from_twelve) {
  writeImage("dial.png", 100, 100, SDL_Color{255, 255, 255, 255});
  Scene* scene = runScene();
  ProgressTimer* dial = ProgressTimer::create(Sprite::create("dial.png"));
  dial->setPercentage(25);
  dial->setPosition(300, 300);
  scene->addChild(dial);
  render();
  EXPECT_TRUE(isInk(320, 330));
  EXPECT_FALSE(isInk(280, 330));
  EXPECT_FALSE(isInk(320, 270));
}

TEST_F(RenderPixels, an_alpha_threshold_ignores_faint_stencil_pixels) {
  Scene* scene = runScene();
  Node* stencil = Node::create();
  LayerColor* solid = LayerColor::create(Color4B{255, 255, 255, 255}, 50, 100);
  LayerColor* faint = LayerColor::create(Color4B{255, 255, 255, 40}, 50, 100);
  faint->setPosition(50, 0);
  stencil->addChild(solid);
  stencil->addChild(faint);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 100, 100));
  clip->setPosition(100, 100);
  scene->addChild(clip);
  render();
  EXPECT_EQ(at(125, 150).g, 255);
  EXPECT_FALSE(isInk(175, 150));
  clip->setAlphaThreshold(1);
  render();
  EXPECT_EQ(at(175, 150).g, 255);
}

}  // namespace

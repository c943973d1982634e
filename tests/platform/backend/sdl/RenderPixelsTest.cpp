/*
 * Builds small scene trees, draws them through the SDL backend without a visible window and checks
 * single pixels or whole frames of the result. The fixture owns the backend and a temporary
 * directory in which the tests write pictures for the engine to load. render() and capture() put
 * the newest frame in a shared pointer that the pixel helpers read, so one of them must run before
 * a pixel is looked at. Tests of kept pictures draw the same scene over several frames and compare
 * the result with a frame drawn straight. Some tests replace the backend to compare renderers or
 * window sizes.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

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

// Translucent layers laid on a kept picture, and tints applied once to a kept copy, round a
// little differently from drawing straight.
constexpr int kRounding = 6;

// Draws a known tree with the offscreen software renderer, frame = design = 1136 x 640.
class RenderPixels : public EngineFixture {
 protected:
  RenderPixels() {
    // SDL reads this variable when video starts, so it must be set before the backend is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    previous_ = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.path()});
    sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(), "test"});
    Director::getInstance()->setClearColor(Color4B{0, 0, 0, 255});
  }
  ~RenderPixels() override {
    // The scene is dropped while the backend still stands, then the backend goes, then the caches.
    // The Director and FileUtils are shared by the whole process, so the old search paths are put
    // back for the next test.
    Director::getInstance()->reset();
    sdl.reset();
    Director::getInstance()->purgeCachedData();
    FileUtils::getInstance().setSearchPaths(previous_);
  }

  void writeImage(const std::string& name, int w, int h, SDL_Color color) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    // The name is joined to the directory as it stands, so dir.path() has to end in a separator.
    IMG_SavePNG(surface, (dir.path() + name).c_str());
    SDL_FreeSurface(surface);
  }

  void render() {
    ASSERT_TRUE(sdl->isOpen());
    // The backend's loop takes a frame before the captured one, so a call passes two frames, which
    // matters to tests that count them.
    sdl->run(1);
    capture();
  }
  // Draws one frame and keeps it.
  void capture() {
    // The request has to come before drawScene. The surface handed back is not freed here and must
    // be read before the renderer is replaced.
    sdl->getRenderer()->captureNextFrame();
    Director::getInstance()->drawScene();
    frame = sdl->getRenderer()->getCapturedFrame();
    ASSERT_NE(frame, nullptr);
  }

  // At design coordinates (y up).
  Pixel at(float x, float y) const {
    const int px = static_cast<int>(x);
    // Surface rows run downwards: y 300 in a frame 640 high is row 339. Fractions are cut off and
    // nothing checks the range, so callers have to stay within the frame.
    const int py = frame->h - 1 - static_cast<int>(y);
    const auto* p = static_cast<const uint8_t*>(frame->pixels) + py * frame->pitch + px * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  }
  bool isInk(float x, float y) const {
    const Pixel p = at(x, y);
    // A sum of 60, such as 20 in each channel, still counts as empty. This works on the black
    // clear colour the constructor sets, not on a bright one.
    return p.r + p.g + p.b > 60;
  }
  // The frame's pixels, kept past the next capture.
  std::vector<uint8_t> framePixels() const {
    const auto* p = static_cast<const uint8_t*>(frame->pixels);
    // Whole rows are copied, any padding included, so an index into the copy must use the pitch of
    // that frame.
    return std::vector<uint8_t>(p, p + static_cast<size_t>(frame->pitch) * frame->h);
  }
  // The largest difference of any channel of any pixel between two frames.
  static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Frames of different size count as 255 apart, so kRounding never accepts them. The
    // subtraction below is done in int and cannot wrap below zero.
    int largest = a.size() == b.size() ? 0 : 255;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
  }
  // A 20 x 20 picture in four colours: red top left, green top right, blue bottom left,
  // white bottom right.
  void writeQuadrants(const std::string& name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int quarter = 0; quarter < 4; ++quarter) {
      // Quarter 2 gives x 2 % 2 * 10 = 0 and y 2 / 2 * 10 = 10, the bottom left, as surface rows
      // run downwards.
      const SDL_Rect r{quarter % 2 * 10, quarter / 2 * 10, 10, 10};
      const SDL_Color c = colours[quarter];
      SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    }
    IMG_SavePNG(surface, (dir.path() + name).c_str());
    SDL_FreeSurface(surface);
  }
  // Which of the four colours a pixel shows: 0 red, 1 green, 2 blue, 3 white, -1 none.
  int quadrantAt(float x, float y) const {
    const Pixel p = at(x, y);
    // White comes first because it would also pass the test for red.
    if (p.r > 200 && p.g > 200 && p.b > 200) return 3;
    if (p.r > 200) return 0;
    if (p.g > 200) return 1;
    if (p.b > 200) return 2;
    return -1;
  }

  TempDir dir;
  std::vector<std::string> previous_;
  std::unique_ptr<sdl::SdlBackend> sdl;
  // Set by capture() and not owned; null until the first capture. Its pixels are copied out where
  // they must outlive the renderer or the next capture.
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
    // capture() asks for its frame explicitly, so it has to yield a picture even while frame
    // drawing is off.
    render();
    pictures.emplace_back(static_cast<const char*>(frame->pixels), static_cast<size_t>(frame->pitch * frame->h));
  }
  Director::getInstance()->setFrameDrawing(true);
  // With 30 frames to half a second the sprite moves 5 pixels a frame and stands at 250 after
  // run(30). The two frames of render() take it to 260 at most, and its half width of 20 still
  // covers the probe.
  EXPECT_TRUE(isInk(250, 300)) << "the sprite is half way";
  EXPECT_EQ(pictures[0], pictures[1]);
}

// Eight columns, red rising column by column, drawn twice as large: plain, tinted, and
// through three frames (drawn straight, kept, shown from what was kept).
TEST_F(RenderPixels, a_picture_drawn_larger_shows_every_column_of_texels_in_runs_of_one_width) {
  constexpr int kColumns = 8;
  constexpr int kStep = 30;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kColumns, 4, 32, SDL_PIXELFORMAT_RGBA32);
  for (int column = 0; column < kColumns; ++column) {
    const SDL_Rect r{column, 0, 1, 4};
    // The reds run from 30 to 240, so eight steps fit a byte and stay apart when faded: 30 * 200 /
    // 255 is about 23.
    SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, static_cast<Uint8>(kStep * (column + 1)), 0, 0, 255));
  }
  IMG_SavePNG(surface, (dir.path() + "columns.png").c_str());
  SDL_FreeSurface(surface);
  Scene* scene = runScene();
  for (const uint8_t opacity : {uint8_t{255}, uint8_t{200}}) {
    Sprite* sprite = Sprite::create("columns.png");
    sprite->setPosition(408, 300);
    sprite->setScale(2);
    sprite->setOpacity(opacity);
    scene->addChild(sprite);
    // This counter hides the fixture's frame only inside the loop; capture() and at() go on using
    // the member.
    for (int frame = 0; frame < 3; ++frame) {
      capture();
      std::vector<int> reds;
      // Eight texels at scale 2 centred on 408 cover x 400 to 415, so column n is seen at 400 + 2n
      // and 401 + 2n.
      for (int x = 400; x < 400 + 2 * kColumns; ++x) reds.push_back(at(static_cast<float>(x), 300).r);
      for (int column = 0; column < kColumns; ++column) {
        EXPECT_EQ(reds[2 * column], reds[2 * column + 1]) << "opacity " << int(opacity) << " frame " << frame;
        if (column > 0) {
          EXPECT_GT(reds[2 * column], reds[2 * column - 1]) << "opacity " << int(opacity);
        }
      }
    }
    // Otherwise the next, translucent sprite would be blended over this one.
    sprite->removeFromParent();
  }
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
  // Turned, the bar covers x 390 to 410 and y 250 to 350. The probes at x 445 and 355 would hit
  // the unturned bar, which covers x 350 to 450.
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
      // The upper bounds are left out, so a pixel on the far edge counts as outside. The scan goes
      // 20 pixels beyond the box to find stray ink.
      const bool in = x >= box.getMinX() && x < box.getMaxX() && y >= box.getMinY() && y < box.getMaxY();
      if (isInk(x, y)) ++(in ? inside : outside);
    }
  }
  // Without this a label that drew nothing would pass, since it leaves no ink outside either.
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderPixels, hidden_letters_leave_no_ink) {
  Scene* scene = runScene();
  // Two equal letters: the first shows that the glyph does leave ink, so its absence at the second
  // comes from hiding it.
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
  // The stencil covers 100 to 200 both ways, the green child x 100 to 400 and y 100 to 150. So
  // 150, 120 lies in both and 250, 120 in the child alone.
  EXPECT_EQ(at(150, 120).g, 255);
  EXPECT_FALSE(isInk(250, 120));
  EXPECT_EQ(at(650, 150).b, 255);
  // The blue child reaches x 900 and y 400, but the view ends at 700 and 200; one probe goes past
  // each of these edges.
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
  // No ink here means that neither the content nor the white stencil itself is drawn inside the
  // stencil.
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
  // The midpoint at x 0 fixes the left edge and the change rate lets only the width vary. At 50
  // percent the gauge, which spans x 250 to 350, shows 250 to 300.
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
  // Drawing into the texture happens between beginWithClear and end. The red layer fills the left
  // 25 of 50 columns; centred on 500 the texture spans 475 to 525, so the red ends at 500 and the
  // rest stays transparent.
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
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the label reads it. Character 49 is the digit 1.
  std::ofstream(dir.path() + "num.fnt") << "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1\n"
                                           "page id=0 file=\"num.png\"\n"
                                           "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=5 xadvance=12\n";
  Scene* scene = runScene();
  Label* label = Label::createWithBMFont("num.fnt", "1");
  // With the anchor at the lower left, the line of height 30 starts at y 100. The glyph begins 5
  // below its top and is 20 high, so it covers y 105 to 125 and x 100 to 110; the probes at 111
  // and 127 just miss it.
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
  // A quarter of the circle, clockwise from twelve, is the upper right one. setType is not called,
  // so the test also rests on radial being the default.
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
  // The faint half has alpha 40 / 255, about 0.16. That is below 0.5, so the content behind it
  // stays hidden.
  clip->setAlphaThreshold(0.5f);
  clip->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 100, 100));
  clip->setPosition(100, 100);
  scene->addChild(clip);
  render();
  EXPECT_EQ(at(125, 150).g, 255);
  EXPECT_FALSE(isInk(175, 150));
  // At 1 the faint half counts as well: the value lifts the threshold instead of demanding full
  // opacity.
  clip->setAlphaThreshold(1);
  render();
  EXPECT_EQ(at(175, 150).g, 255);
}

TEST_F(RenderPixels, turns_and_flips_put_each_corner_of_the_picture_where_it_belongs) {
  writeQuadrants("quarters.png");
  struct Case {
    const char* name;
    float rotation, scaleX, scaleY;
    bool flipX, flipY;
    // The colour seen up-left, up-right, down-left and down-right of the centre on screen.
    int upLeft, upRight, downLeft, downRight;
  };
  // The numbers are those of quadrantAt. Upright reads 0 1 over 2 3; a clockwise quarter turn
  // brings the lower left to the upper left, which gives 2 0 over 3 1. A flip comes before the
  // turn: 1 0 over 3 2 turns into 3 1 over 2 0.
  const Case cases[] = {
      {"upright", 0, 1, 1, false, false, 0, 1, 2, 3},
      {"flipped across", 0, 1, 1, true, false, 1, 0, 3, 2},
      {"flipped upside down", 0, 1, 1, false, true, 2, 3, 0, 1},
      {"negative scale across", 0, -1, 1, false, false, 1, 0, 3, 2},
      {"negative scale up", 0, 1, -1, false, false, 2, 3, 0, 1},
      {"a quarter turn clockwise", 90, 1, 1, false, false, 2, 0, 3, 1},
      {"a half turn", 180, 1, 1, false, false, 3, 2, 1, 0},
      {"three quarters", 270, 1, 1, false, false, 1, 3, 0, 2},
      {"a quarter turn, flipped", 90, 1, 1, true, false, 3, 1, 2, 0},
      {"a quarter turn, stretched", 90, 3, 1, false, false, 2, 0, 3, 1},
      {"turned freely", 30, 2, 2, false, false, 0, 1, 2, 3},
  };
  Scene* scene = runScene();
  for (const Case& c : cases) {
    Sprite* sprite = Sprite::create("quarters.png");
    // The centre lies between pixels, so the cases also cover drawing at a fraction. At scale 2
    // the picture reaches 20 from its centre and the probes lie about 10 off both axes.
    sprite->setPosition(300.3f, 300.6f);
    sprite->setRotation(c.rotation);
    sprite->setScaleX(c.scaleX * 2);
    sprite->setScaleY(c.scaleY * 2);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene->addChild(sprite);
    render();
    // Within each quarter, also for the free turn of 30 degrees.
    EXPECT_EQ(quadrantAt(290, 310), c.upLeft) << c.name;
    EXPECT_EQ(quadrantAt(310, 310), c.upRight) << c.name;
    EXPECT_EQ(quadrantAt(290, 290), c.downLeft) << c.name;
    EXPECT_EQ(quadrantAt(310, 290), c.downRight) << c.name;
    sprite->removeFromParent();
  }
}

TEST_F(RenderPixels, what_stays_the_same_is_shown_from_a_kept_picture_with_the_pixels_drawn_straight) {
  writeQuadrants("quarters.png");
  // A clear colour with all three channels set lets a blending error show in any of them.
  Director::getInstance()->setClearColor(Color4B{40, 90, 160, 255});
  Scene* scene = runScene();
  // Passes two frames with the empty scene, so that the capture after the nodes are added is their
  // first frame. From there on capture() is used, since render() would pass two frames at a time.
  render();
  Label* label = Label::createWithTTF("Score 0123 文字", "font/FOT-HummingStd-E.otf", 27);
  label->enableOutline(Color4B{20, 20, 20, 200}, 2);
  label->enableShadow(Color4B{0, 0, 0, 160}, Size(2, -2), 2);
  label->setTextColor(Color4B{255, 230, 120, 230});
  label->setPosition(400.4f, 300.7f);
  scene->addChild(label);
  Sprite* turned = Sprite::create("quarters.png");
  turned->setPosition(700.25f, 200.5f);
  turned->setRotation(33);
  turned->setScale(3);
  turned->setOpacity(200);
  scene->addChild(turned);
  Sprite* tinted = Sprite::create("quarters.png");
  tinted->setPosition(200, 500);
  tinted->setScale(2);
  tinted->setColor(Color3B{255, 128, 60});
  tinted->setOpacity(170);
  scene->addChild(tinted);
  Sprite* grown = Sprite::create("quarters.png");
  grown->setPosition(450, 520);
  grown->setScale(1.7f, 2.3f);
  grown->setFlippedX(true);
  scene->addChild(grown);
  // The first frame draws straight, the second makes the pictures, the third shows them.
  capture();
  const std::vector<uint8_t> straight = framePixels();
  capture();
  EXPECT_LE(largestDifference(straight, framePixels()), kRounding);
  capture();
  EXPECT_LE(largestDifference(straight, framePixels()), kRounding);
}

TEST_F(RenderPixels, a_kept_picture_gives_way_at_once_to_new_text_and_to_a_move_within_a_pixel) {
  struct Case {
    const char* name;
    std::function<void(Label*)> change;
  };
  const Case cases[] = {
      {"new text", [](Label* label) { label->setString("BBBB"); }},
      {"half a pixel along", [](Label* label) { label->setPositionX(label->getPositionX() + 0.5f); }},
      {"a new colour", [](Label* label) { label->setColor(Color3B{255, 0, 0}); }},
  };
  Scene* scene = runScene();
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF("AAAA", "font/FOT-HummingStd-E.otf", 30);
    label->setPosition(300.2f, 300);
    scene->addChild(label);
    // Three calls of render() pass six frames, enough for the label to be shown from a kept
    // picture before it is changed.
    for (int frame = 0; frame < 3; ++frame) render();
    c.change(label);
    // A single frame after the change: a kept picture used once more would be caught here.
    capture();
    const std::vector<uint8_t> changed = framePixels();
    // The same label made anew, drawn straight.
    Label* fresh = Label::createWithTTF(label->getString(), "font/FOT-HummingStd-E.otf", 30);
    fresh->setPosition(label->getPosition());
    fresh->setColor(label->getColor());
    label->removeFromParent();
    scene->addChild(fresh);
    capture();
    EXPECT_LE(largestDifference(changed, framePixels()), kRounding) << c.name;
    fresh->removeFromParent();
  }
}

TEST_F(RenderPixels, a_kept_copy_of_a_render_texture_follows_what_is_drawn_into_it) {
  Scene* scene = runScene();
  RenderTexture* target = RenderTexture::create(50, 50);
  target->setPosition(500, 300);
  target->setOpacity(200);
  target->setRotation(30);
  scene->addChild(target);
  RenderTexture* upright = RenderTexture::create(50, 50);
  upright->setPosition(700, 300);
  upright->setOpacity(200);
  scene->addChild(upright);
  const auto paint = [&](Color4B colour) {
    for (RenderTexture* texture : {target, upright}) {
      texture->beginWithClear(0, 0, 0, 0);
      texture->renderNode(LayerColor::create(colour, 50, 50));
      texture->end();
    }
  };
  paint(Color4B{255, 0, 0, 255});
  for (int frame = 0; frame < 3; ++frame) render();
  EXPECT_GT(at(500, 300).r, 150);
  EXPECT_GT(at(700, 300).r, 150);
  paint(Color4B{0, 0, 255, 255});
  render();
  // Exactly 0, because any red left would come from a copy made before the second paint.
  EXPECT_EQ(at(500, 300).r, 0);
  EXPECT_GT(at(500, 300).b, 150);
  EXPECT_EQ(at(700, 300).r, 0);
  EXPECT_GT(at(700, 300).b, 150);
}

// A movie's texture: new pixels show in the next frame, also where a kept copy (a faded or a
// turned sprite) was made from the old ones.
TEST_F(RenderPixels, a_pixel_texture_shows_its_new_pixels_at_once_wherever_it_is_drawn) {
  Scene* scene = runScene();
  Texture2D* pixels = Texture2D::createWithPixels(40, 40, true);
  const auto paint = [&](uint8_t r, uint8_t b) {
    std::vector<uint8_t> rgba(40 * 40 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 2] = b;
      rgba[i + 3] = 255;
    }
    pixels->setPixels(std::move(rgba));
  };
  Sprite* straight = Sprite::createWithTexture(pixels);
  straight->setPosition(300, 300);
  Sprite* turned = Sprite::createWithTexture(pixels);
  turned->setPosition(500, 300);
  turned->setRotation(30);
  turned->setOpacity(200);
  scene->addChild(straight);
  scene->addChild(turned);
  render();
  EXPECT_EQ(at(300, 300).r + at(300, 300).b, 0) << "black until it is given pixels";
  paint(255, 0);
  for (int frame = 0; frame < 3; ++frame) render();
  EXPECT_EQ(at(300, 300).r, 255);
  EXPECT_GT(at(500, 300).r, 150);
  paint(0, 255);
  render();
  EXPECT_EQ(at(300, 300).r, 0);
  EXPECT_EQ(at(300, 300).b, 255);
  EXPECT_EQ(at(500, 300).r, 0);
  EXPECT_GT(at(500, 300).b, 150);
}

// A background, its shade and a label open every frame the same way; a sprite above them moves.
TEST_F(RenderPixels, frames_that_open_as_the_last_ones_did_show_what_drawing_afresh_shows) {
  writeImage("ground.png", 1136, 640, SDL_Color{30, 160, 90, 255});
  writeQuadrants("quarters.png");
  Scene* scene = runScene();
  Sprite* ground = Sprite::create("ground.png");
  ground->setPosition(568, 320);
  scene->addChild(ground);
  scene->addChild(LayerColor::create(Color4B{0, 0, 0, 140}, 1136, 640));
  Label* label = Label::createWithTTF("Combo 42", "font/FOT-HummingStd-E.otf", 28);
  label->setPosition(300, 500);
  scene->addChild(label);
  RenderTexture* board = RenderTexture::create(60, 60);
  board->setPosition(900, 300);
  scene->addChild(board);
  // The mover is added last and so drawn on top; the nodes before it form the part that stays the
  // same from frame to frame.
  Sprite* mover = Sprite::create("quarters.png");
  mover->setScale(3);
  scene->addChild(mover);
  const auto paint = [board](Color4B colour) {
    board->beginWithClear(0, 0, 0, 0);
    board->renderNode(LayerColor::create(colour, 60, 60));
    board->end();
  };
  paint(Color4B{255, 0, 0, 255});
  render();
  for (int frame = 0; frame < 8; ++frame) {
    // The last step leaves the mover at 100 + 7 * 7 = 149. It stays there for the frame of the new
    // renderer, so both compared frames show the same scene.
    mover->setPosition(100.0f + 7 * frame, 200);
    // The board changes once the frames have long opened alike.
    if (frame == 6) paint(Color4B{0, 0, 255, 255});
    capture();
  }
  EXPECT_GT(at(900, 300).b, 100);
  const std::vector<uint8_t> steady = framePixels();
  // A new renderer has no underlay, picture or tint kept: it draws everything straight. Its
  // render textures start empty.
  sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(), "test"});
  paint(Color4B{0, 0, 255, 255});
  capture();
  EXPECT_LE(largestDifference(steady, framePixels()), kRounding);
}

TEST_F(RenderPixels, triangles_of_one_texture_sent_together_keep_their_order_among_others) {
  writeImage("red.png", 40, 40, SDL_Color{255, 0, 0, 255});
  writeImage("blue.png", 40, 40, SDL_Color{0, 0, 255, 255});
  Scene* scene = runScene();
  // Turned freely, and turning each frame, so that they go to the triangles every time.
  Sprite* sprites[] = {Sprite::create("red.png"), Sprite::create("blue.png"), Sprite::create("red.png")};
  for (int i = 0; i < 3; ++i) {
    // The squares are 40 wide and 30 apart, so neighbours overlap around x 315 and 345, where the
    // probes are. Drawing both red ones in one batch would put one of them on the wrong side of
    // the blue.
    sprites[i]->setPosition(300.0f + 30 * i, 300);
    scene->addChild(sprites[i]);
  }
  for (int frame = 0; frame < 3; ++frame) {
    for (int i = 0; i < 3; ++i) sprites[i]->setRotation(20.0f + frame + i);
    render();
    EXPECT_EQ(at(315, 300).b, 255) << "the blue one covers the first red one";
    EXPECT_EQ(at(345, 300).r, 255) << "the last red one covers the blue one";
  }
}

}  // namespace

// A window twice the design size shows the frame drawn at the design size, each pixel as a
// two by two block: clips, masks, labels, render textures and a kept opening alike.
TEST_F(RenderPixels, a_window_larger_than_the_design_shows_the_design_sized_frame_scaled) {
  writeImage("ground.png", 1136, 640, SDL_Color{30, 160, 90, 255});
  writeQuadrants("quarters.png");
  Scene* scene = runScene();
  Sprite* ground = Sprite::create("ground.png");
  ground->setPosition(568, 320);
  scene->addChild(ground);
  Label* label = Label::createWithTTF("Combo 42", "font/FOT-HummingStd-E.otf", 28);
  label->setPosition(300, 500);
  scene->addChild(label);
  ClippingNode* clip = ClippingNode::create(Sprite::create("quarters.png"));
  clip->setInverted(true);
  clip->setPosition(700, 200);
  Sprite* clipped = Sprite::create("quarters.png");
  clipped->setScale(4);
  clip->addChild(clipped);
  scene->addChild(clip);
  RenderTexture* board = RenderTexture::create(60, 60);
  board->setPosition(900, 300);
  scene->addChild(board);
  Sprite* turned = Sprite::create("quarters.png");
  turned->setPosition(450, 250);
  turned->setRotation(30);
  turned->setScale(3);
  scene->addChild(turned);
  // A new renderer's render textures start empty.
  const auto frames = [this, board](int count) {
    board->beginWithClear(0, 0, 255, 255);
    board->end();
    for (int i = 0; i < count; ++i) capture();
    return framePixels();
  };
  // The fourth frame is compared, late enough for kept pictures to be in use in both windows.
  const std::vector<uint8_t> design = frames(4);
  const int designPitch = frame->pitch;
  sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(2272, 1280), "test"});
  const std::vector<uint8_t> shown = frames(4);
  ASSERT_EQ(frame->w, 2272);
  ASSERT_EQ(frame->h, 1280);
  int largest = 0;
  for (int y = 0; y < frame->h; ++y) {
    for (int x = 0; x < frame->w; ++x) {
      const uint8_t* big = &shown[static_cast<size_t>(y) * frame->pitch + static_cast<size_t>(x) * 4];
      // Pixel 5, 7 of the window is held against pixel 2, 3 of the design frame.
      const uint8_t* small = &design[static_cast<size_t>(y / 2) * designPitch + static_cast<size_t>(x / 2) * 4];
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(big[c] - small[c]));
    }
  }
  // No kRounding here: both runs have the same number of frames behind them, and the enlargement
  // may not alter a value.
  EXPECT_EQ(largest, 0);
}

namespace {

// The one window open: SDL numbers windows from one.
SDL_Renderer* onlyRenderer() {
  SDL_Renderer* renderer = nullptr;
  // SDL returns null for an id without a window and for a window without a renderer, so the loop
  // walks over gaps. The bound ends it when nothing is open.
  for (Uint32 id = 1; !renderer && id < 100; ++id) renderer = SDL_GetRenderer(SDL_GetWindowFromID(id));
  return renderer;
}

// SDL's own nearest-pixel copy of a design-sized frame onto the whole view, on black.
std::vector<uint8_t> sdlScaledCopy(SDL_Renderer* renderer, SDL_Surface* design, const SDL_Rect& view) {
  const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(design, format, 0);
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, design->w, design->h);
  SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &view);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Read before any present, after which SDL leaves the contents undefined. The rows are packed
  // without padding, in the byte order that at() expects of a captured frame.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(converted);
  return pixels;
}

}  // namespace

// On a wide window, letterboxed and at an uneven scale, the software renderer's own stretch
// of the design-sized frame gives SDL's scaled copy pixel for pixel, and the borders are
// filled over what the window showed before.
TEST_F(RenderPixels, a_wide_window_shows_the_design_frame_as_sdls_own_scaled_copy_of_it) {
  Director::getInstance()->setDesignResolutionSize(1386, 640);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1386, 640, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < picture->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
    // Red and green hold the low bytes of x and y, blue the rest of both, so no two pixels are
    // alike. The last one, 1385, 639, gives 105, 127 and 5 * 32 + 2 = 162, which is also the
    // largest blue.
    for (int x = 0; x < picture->w; ++x) row[x] = SDL_MapRGBA(picture->format, x & 0xff, y & 0xff, (x >> 8) * 32 + (y >> 8), 255);
  }
  IMG_SavePNG(picture, (dir.path() + "every-pixel.png").c_str());
  SDL_FreeSurface(picture);
  writeQuadrants("quarters.png");
  Scene* scene = runScene();
  Sprite* ground = Sprite::create("every-pixel.png");
  ground->setPosition(693, 320);
  scene->addChild(ground);
  Sprite* turned = Sprite::create("quarters.png");
  turned->setPosition(450, 250);
  turned->setRotation(30);
  turned->setScale(3);
  scene->addChild(turned);
  // The fixture's backend was made before the design became 1386 wide. It is reset first because
  // assigning a new one directly would build that while the old one still exists.
  sdl.reset();
  sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(), "test"});
  capture();
  ASSERT_EQ(frame->w, 1386);
  // The captured surface goes with its renderer, so the design frame is duplicated and freed by
  // hand further down.
  SDL_Surface* design = SDL_DuplicateSurface(frame);
  // The old window must be gone by the time onlyRenderer() runs, since that takes the first
  // renderer it finds.
  sdl.reset();
  sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, Size(2436, 1200), "test"});
  SDL_Renderer* renderer = onlyRenderer();
  ASSERT_NE(renderer, nullptr);
  // Magenta is shown first, so a border that the frame leaves unfilled would differ from the black
  // of the copy.
  SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  capture();
  // Taken before sdlScaledCopy() clears and draws with this same renderer.
  const std::vector<uint8_t> ours = framePixels();
  const Rect viewport = Director::getInstance()->getViewport();
  // The scale is 2436 / 1386, about 1.758, so 640 rows become 1124.8, rounded to 1125, and the
  // border is (1200 - 1124.8) / 2 = 37.6, rounded to 38.
  const SDL_Rect view{static_cast<int>(std::lround(viewport.origin.x)), static_cast<int>(std::lround(viewport.origin.y)),
                      static_cast<int>(std::lround(viewport.size.width)), static_cast<int>(std::lround(viewport.size.height))};
  ASSERT_GT(view.y, 0) << "the window has borders";
  const std::vector<uint8_t> sdls = sdlScaledCopy(renderer, design, view);
  SDL_FreeSurface(design);
  ASSERT_EQ(ours.size(), sdls.size());
  size_t differing = 0;
  // Differing bytes are counted, not asserted one by one, so a wrong frame gives one failure
  // instead of millions.
  for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != sdls[i];
  EXPECT_EQ(differing, 0u);
}

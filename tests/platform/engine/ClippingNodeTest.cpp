/*
 * Checks clipping by the sequence of calls a frame makes on the renderer, with no pixels drawn.
 * The fixture puts a recording renderer into the director, the tests build a scene and step one
 * frame, and the recorded names are compared in order. One test asks the clipping node about
 * points directly and needs no frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records the drawing calls, naming solid rectangles by their colour's red value.
class RecordingRenderer : public Renderer {
 public:
  // Starting each frame with an empty list means that calls holds the latest frame only, so tests
  // can step again without clearing it.
  void beginFrame(Color4B) override { calls.clear(); }
  void endFrame() override {}
  void drawSolidRect(const AffineTransform&, const Size&, Color4B color) override {
    // The red value works as a label: a colour of {2, 0, 0, 255} is recorded as "rect2", which
    // tells stencil from content.
    calls.push_back("rect" + std::to_string(color.r));
  }
  void beginMask() override { calls.push_back("mask"); }
  void beginMaskedContent(bool inverted, float) override { calls.push_back(inverted ? "content-inverted" : "content"); }
  void endMask() override { calls.push_back("end"); }
  void pushClipRect(const Rect& rect) override { calls.push_back("clip" + std::to_string(int(rect.origin.x))); }
  void popClipRect() override { calls.push_back("unclip"); }
  std::vector<std::string> calls;
};

class Clipping : public EngineFixture {
 protected:
  Clipping() { Director::getInstance()->setRenderer(&renderer); }
  // The director's pointer is cleared in the destructor body, before the renderer member itself is
  // destroyed.
  ~Clipping() override { Director::getInstance()->setRenderer(nullptr); }
  RecordingRenderer renderer;
};

TEST_F(Clipping, content_is_drawn_between_the_stencil_and_the_end_of_the_mask) {
  Scene* scene = runScene();
  ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B{1, 0, 0, 255}, 50, 50));
  clip->addChild(LayerColor::create(Color4B{2, 0, 0, 255}, 100, 100));
  scene->addChild(clip);
  backend.stepFrames(1);
  // The stencil has to be drawn between the start of the mask and the start of the content, since
  // that is what shapes the mask.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"mask", "rect1", "content", "rect2", "end"}));
  clip->setInverted(true);
  backend.stepFrames(1);
  // Index 2 is the call after "mask" and the stencil's "rect1".
  EXPECT_EQ(renderer.calls[2], "content-inverted");
}

TEST_F(Clipping, without_a_stencil_only_inverted_content_shows) {
  Scene* scene = runScene();
  ClippingNode* clip = ClippingNode::create();
  clip->addChild(LayerColor::create(Color4B{2, 0, 0, 255}, 100, 100));
  scene->addChild(clip);
  backend.stepFrames(1);
  // With no stencil there is nothing to show through, so not even the mask calls are made;
  // inverted, the content is drawn plainly without a mask.
  EXPECT_TRUE(renderer.calls.empty());
  clip->setInverted(true);
  backend.stepFrames(1);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"rect2"}));
}

TEST_F(Clipping, points_inside_the_stencil_show_and_inversion_flips_it) {
  Scene* scene = runScene();
  Node* stencil = Node::create();
  stencil->setContentSize(Size(50, 50));
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setPosition(100, 100);
  scene->addChild(clip);
  // The clip stands at (100, 100), so the stencil covers 100 to 150 both ways. (120, 120) is (20,
  // 20) within it, while (160, 120) is (60, 20), past its width of 50.
  EXPECT_TRUE(clip->isPointInStencil(Vec2(120, 120)));
  EXPECT_FALSE(clip->isPointInStencil(Vec2(160, 120)));
  clip->setInverted(true);
  EXPECT_TRUE(clip->isPointInStencil(Vec2(160, 120)));
}

TEST_F(Clipping, a_scroll_view_clips_its_content_to_its_window_unless_told_not_to) {
  Scene* scene = runScene();
  ScrollView* view = ScrollView::create();
  view->setContentSize(Size(200, 100));
  view->setPosition(30, 0);
  // Bars would add drawing calls of their own to the exact list expected below.
  view->setScrollBarEnabled(false);
  view->addChild(LayerColor::create(Color4B{3, 0, 0, 255}, 200, 300));
  scene->addChild(view);
  backend.stepFrames(1);
  // The content is 300 high in a window of 100, and the clip rectangle carries the view's x
  // position of 30.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"clip30", "rect3", "unclip"}));
  view->setClippingEnabled(false);
  backend.stepFrames(1);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"rect3"}));
}

}  // namespace

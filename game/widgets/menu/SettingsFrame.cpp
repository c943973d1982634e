/*
 * Builds the shell of a settings panel and the button lines that fill it. build() lays everything
 * on one new layer, sorts the moving parts into the panel's two slide lists and hands back the
 * scroll window for the caller to fill. Buttons are told apart by tag: buttonLine sets the tags,
 * choiceLine feeds it the off pictures, and showChoice finds the items by the same tags to swap
 * their pictures. A new choice line therefore shows nothing as chosen until showChoice has run on
 * it.
 */
#include "widgets/menu/SettingsFrame.h"

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/story/StoryListFrame.h"

namespace settingsframe {

namespace {
constexpr const char* kBackground = "image/bg/bg_live_1.png";
constexpr const char* kBackImage = "image/system/btn_back.png";
constexpr const char* kFrameImage = "image/another/popup_2.png";
constexpr const char* kCancelImage = "image/another/btn_cancel.png";
constexpr const char* kOkImage = "image/another/btn_ok.png";
constexpr engine::Size kWindow{919, 440};
constexpr float kWindowInset = 25;
constexpr float kWindowDrop = 240;
constexpr float kHeaderShiftX = 328;
constexpr float kBackShiftX = 488;
constexpr float kTopRowLift = 270;
constexpr float kFrameDrop = 40;
constexpr float kButtonRowDrop = 270;
constexpr float kButtonRowPadding = 30;
constexpr engine::Color3B kScrollBarColor{178, 178, 178};
// Stacking on the layer: background and frame at 0, the window at 1, and the header, back button
// and cancel and OK row at 3, above the rows.
constexpr int kTopZ = 3;
constexpr int kWindowZ = 1;

// Returns the node it placed, so that build() can add it and push it onto a slide list in one
// expression.
engine::Node* addAt(engine::Node* layer, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  layer->addChild(node, z);
  return node;
}

// The tap goes to the callback of the tag's item: cancel is 0, OK is 1.
engine::Node* cancelAndOk(const Callbacks& callbacks) {
  // The lambda holds copies of the two callbacks, because the Callbacks reference need not live
  // until a tap.
  return buttonLine({kCancelImage, kOkImage}, {0, 1}, kButtonRowPadding, false,
                    [onCancel = callbacks.onCancel, onOk = callbacks.onOk](engine::Ref* sender) {
                      // A sender that is no node, or has a tag other than 1, counts as cancel.
                      auto* item = dynamic_cast<engine::Node*>(sender);
                      (item && item->getTag() == 1 ? onOk : onCancel)(sender);
                    });
}
}  // namespace

std::string path(const std::string& image) { return Manager::getPathServerImage(image); }

engine::Node* picture(const std::string& image) { return ui::sprite(path(image)); }

engine::Node* button(const std::string& image, ui::TapCallback onTap, int tag) {
  return ui::imageButton(path(image), std::move(onTap), tag);
}

engine::ScrollView* build(BaseNode& panel, const std::string& header, float containerHeight, bool showScrollBar,
                          const Callbacks& callbacks) {
  const float w = panel.visibleSize.width;
  const float h = panel.visibleSize.height;
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  panel.addChild(layer, 0);
  panel.panelLayer = layer;
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  if (engine::FileUtils::getInstance().isFileExist(path(kBackground))) addAt(layer, picture(kBackground), {w / 2, h / 2}, 0);
  // On a visible size of 1136 x 640 the header stands at (240, 590) and the back button at (80,
  // 590).
  panel.slideLeftNodes.push_back(addAt(layer, picture(header), {w / 2 - kHeaderShiftX, h / 2 + kTopRowLift}, kTopZ));
  panel.slideLeftNodes.push_back(
      addAt(layer, button(kBackImage, callbacks.onBack), {w / 2 - kBackShiftX, h / 2 + kTopRowLift}, kTopZ));
  panel.slideRightNodes.push_back(addAt(layer, picture(kFrameImage), {w / 2, h / 2 - kFrameDrop}, 0));

  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setScrollBarEnabled(showScrollBar);
  view->setScrollBarAutoHideEnabled(false);
  view->setScrollBarColor(kScrollBarColor);
  view->setContentSize(kWindow);
  // What shows is 919 x 440; only a containerHeight above 440 leaves anything to scroll.
  view->setInnerContainerSize({kWindow.width, containerHeight});
  view->setAnchorPoint({0, 0});
  // This is the window's lower left corner, matching its (0, 0) anchor: at 1136 x 640 it is
  // (133.5, 80) and the window reaches up to y 520. The tap shields get the same point and height,
  // so a change here moves both.
  const engine::Vec2 windowAt{kWindowInset + (w - kWindow.width) / 2, h / 2 - kWindowDrop};
  panel.slideRightNodes.push_back(addAt(layer, view, windowAt, kWindowZ));
  // Comes after both sizes are set, since where the top lies depends on them.
  view->jumpToTop();
  // Rows scrolled out of the window cannot be pressed.
  const auto shields = storylist::addTapShields(panel, windowAt, kWindow.height);
  // The shields join the window's slide list, so that they travel with it and keep bordering it.
  panel.slideRightNodes.push_back(shields.first);
  panel.slideRightNodes.push_back(shields.second);
  panel.slideRightNodes.push_back(addAt(layer, cancelAndOk(callbacks), {w / 2, h / 2 - kButtonRowDrop}, kTopZ));
  return view;
}

// With the upper left anchor, sections stack downwards from the container's top: a picture 200
// high with top 600 covers y 400 to 600.
engine::Node* addSection(engine::Node* container, const std::string& image, float top) {
  engine::Node* section = picture(image);
  section->setAnchorPoint({0, 1});
  section->setPosition(0, top);
  container->addChild(section);
  return section;
}

engine::Node* choiceLine(const Choices& choices, float padding, bool vertical, ui::TapCallback onTap) {
  std::vector<std::string> images;
  std::vector<int> tags;
  // The two lists run in parallel, so entry i of both must come from the same choice.
  for (const Choice& choice : choices) {
    images.emplace_back(choice.off);
    tags.push_back(choice.tag);
  }
  return buttonLine(images, tags, padding, vertical, std::move(onTap));
}

engine::Node* buttonLine(const std::vector<std::string>& images, const std::vector<int>& tags, float padding,
                         bool vertical, ui::TapCallback onTap) {
  std::vector<std::string> paths;
  for (const std::string& image : images) paths.push_back(path(image));
  engine::Node* line = ui::imageButtonRow(paths, padding, std::move(onTap));
  auto* menu = dynamic_cast<engine::Menu*>(line);
  std::vector<engine::Node*> items(line->getChildren().begin(), line->getChildren().end());
  // Tags go by position in the line. The loop stops at the shorter list, so items beyond the last
  // tag keep the tag they already had.
  for (size_t i = 0; i < items.size() && i < tags.size(); ++i) items[i]->setTag(tags[i]);
  if (vertical && menu) menu->alignItemsVerticallyWithPadding(padding);
  return line;
}

// With tags 0, 1, 2 and chosenTag 1, item 1 gets its on picture and 0 and 2 their off ones. A tag
// without an item is skipped, and a chosenTag that matches no choice leaves no button on.
void showChoice(engine::Node* line, const Choices& choices, int chosenTag) {
  for (const Choice& choice : choices) {
    if (engine::Node* item = ui::buttonItem(line, choice.tag)) {
      ui::setButtonImage(item, path(choice.tag == chosenTag ? choice.on : choice.off));
    }
  }
}

}  // namespace settingsframe

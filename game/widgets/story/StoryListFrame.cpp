/*
 * Builds the parts of a list panel and puts them on its panelLayer, so addLayer has to run before
 * the other functions that take the panel, apart from slideOut and isBusy. The header and back
 * button join slideLeftNodes, the story points and the list join slideRightNodes, and the panel's
 * own sliding moves them from there. rememberScroll, restoreScroll and scrollPositionOf share one
 * scale for the scroll position, kept in DataUser so that it outlives the panel. The isAnimating
 * flag keeps a second tap from starting another slide.
 */
#include "widgets/story/StoryListFrame.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "framework/BaseNode.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonScrollButton.h"

namespace storylist {

engine::Node* addLayer(BaseNode& panel) {
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, panel.visibleSize.width, panel.visibleSize.height);
  panel.addChild(layer);
  panel.panelLayer = layer;
  return layer;
}

// The picture joins no slide list, so it moves only with its parent.
engine::Node* addPicture(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z) {
  engine::Node* sprite = ui::sprite(Manager::getPathServerImage(image));
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

engine::Node* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& at,
                        std::function<void(engine::Ref*)> onTap, int z, int tag) {
  engine::Node* menu = ui::imageButton(Manager::getPathServerImage(image), std::move(onTap));
  menu->setPosition(at);
  parent->addChild(menu, z, tag);
  return menu;
}

void addHeader(BaseNode& panel, const std::string& image, float shiftX) {
  engine::Node* header = ui::sprite(Manager::getPathServerImage(image));
  header->setPosition(panel.visibleSize.width / 2 - shiftX, panel.visibleSize.height / 2 + kTopRowLift);
  panel.panelLayer->addChild(header, kHeaderZ);
  panel.slideLeftNodes.push_back(header);
}

void addBackButton(BaseNode& panel, std::function<void()> onBack) {
  // The wrapper needs a Ref*, which only the other overload can pass, so this call does not come
  // back to itself.
  addBackButton(panel, [onBack = std::move(onBack)](engine::Ref*) { onBack(); });
}

void addBackButton(BaseNode& panel, std::function<void(engine::Ref*)> onBack) {
  engine::Node* back = ui::imageButton(Manager::getPathServerImage(kBackImage), std::move(onBack));
  back->setPosition(panel.visibleSize.width / 2 - kBackShiftX, panel.visibleSize.height / 2 + kTopRowLift);
  panel.panelLayer->addChild(back, kHeaderZ);
  panel.slideLeftNodes.push_back(back);
}

namespace {
constexpr const char* kPointPicture = "image/story/img_storypoint.png";
constexpr const char* kPointFont = "font_storypoint";
constexpr float kPointLift = 214;
constexpr float kPointLabelShiftX = 174;
constexpr float kPointLabelLift = 186;
constexpr float kPointLabelScale = 0.85f;
constexpr float kPointLabelWidth = 400;
}  // namespace

// The picture is anchored at the middle of its left edge, so pictureX is where it begins. The
// number is read once, here; after the points change, the caller has to set the returned label's
// text again.
engine::Label* addStoryPoints(BaseNode& panel, float pictureX) {
  engine::Node* picture = ui::sprite(Manager::getPathServerImage(kPointPicture));
  picture->setAnchorPoint({0, 0.5f});
  picture->setPosition(pictureX, panel.visibleSize.height / 2 + kPointLift);
  panel.panelLayer->addChild(picture, kHeaderZ);
  panel.slideRightNodes.push_back(picture);
  engine::Label* points = Manager::getBMLbl(kPointFont);
  points->setScale(kPointLabelScale);
  points->setAlignment(engine::TextHAlignment::LEFT);
  points->setWidth(kPointLabelWidth);
  points->setString(std::to_string(DataUser::getInstance()->userStoryPoint));
  points->setPosition(pictureX + kPointLabelShiftX, panel.visibleSize.height / 2 + kPointLabelLift);
  panel.panelLayer->addChild(points, kHeaderZ);
  panel.slideRightNodes.push_back(points);
  return points;
}

std::string storyPointText() {
  return "おしゃべりPT: " + Manager::getCommaFormat(DataUser::getInstance()->userStoryPoint) + "pt";
}

// The container needs its final content size before this call, as the scrollable area is taken
// from it once.
engine::ScrollView* addList(BaseNode& panel, engine::Node* container, const engine::Size& window, const engine::Vec2& at) {
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(window);
  view->setInnerContainerSize(container->getContentSize());
  view->setAnchorPoint({0, 0});
  view->setPosition(at);
  view->addChild(container);
  view->jumpToTop();
  panel.panelLayer->addChild(view, kListZ);
  panel.slideRightNodes.push_back(view);
  return view;
}

// The shields join no slide list and stay in place while the list slides. They share the list's z,
// so call this after addList to have them lie above it.
std::pair<engine::Node*, engine::Node*> addTapShields(BaseNode& panel, const engine::Vec2& windowAt, float windowHeight) {
  const engine::Size size(2 * panel.visibleSize.width, kShieldHeight);
  const auto shield = [&](float y) {
    engine::Node* menu = ui::invisibleButton(size, [](engine::Ref*) { engine::log("dmy"); }, engine::Node::INVALID_TAG);
    menu->setPosition(panel.visibleSize.width / 2, y);
    panel.panelLayer->addChild(menu, kListZ);
    return menu;
  };
  // Half a shield's height is added or taken so that the edges meet the window. For a window at y
  // 40 and 400 high, the upper shield is centred at 840 and covers 440 to 1240; the lower one is
  // centred at -360 and covers -760 to 40.
  return {shield(windowAt.y + windowHeight + kShieldHeight / 2), shield(windowAt.y - kShieldHeight / 2)};
}

namespace {
constexpr float kRestoreSeconds = 0.001f;

// The height of the content that does not fit in the window; 0 when the two are equally high.
float scrollRange(const engine::ScrollView* view) {
  return view->getInnerContainerSize().height - view->getContentSize().height;
}
}  // namespace

void rememberScroll(engine::ScrollView* view) {
  view->addEventListener([view](engine::Ref*, engine::ScrollView::EventType type) {
    if (type != engine::ScrollView::EventType::SCROLLING && type != engine::ScrollView::EventType::CONTAINER_MOVED) return;
    const float range = scrollRange(view);
    // With nothing to scroll there is no position to work out, and the division below would be by
    // zero. The value kept before stays.
    if (range <= 0) return;
    // The container's y runs from -range at the top to 0 at the bottom. With content 1000 high in
    // a window of 400 the range is 600, so y = -150 gives 0.25.
    const float position = -view->getInnerContainerPosition().y / range;
    engine::log("%f    %f", view->getInnerContainerPosition().y, position);
    DataUser::getInstance()->storyListScrollPercent = position;
  });
}

bool restoreScroll(engine::ScrollView* view) {
  const float kept = DataUser::getInstance()->storyListScrollPercent;
  // NaN equals nothing, so the comparison alone would let it through to the scroll call.
  if (kept == kNoScrollPosition || std::isnan(kept)) return false;
  engine::log("scrolltopercent   %f   ", kept);
  // The view counts its percentage from the top and the kept position counts from the bottom: 0.25
  // becomes 75 percent.
  view->scrollToPercentVertical((1 - kept) * 100, kRestoreSeconds, false);
  return true;
}

float scrollPositionOf(const engine::ScrollView* view, float offset) {
  // An offset of 150 in a range of 600 gives 0.25. When the range and the offset are both 0 the
  // quotient is NaN, which clamp passes on; it becomes kNoScrollPosition, and restoreScroll then
  // leaves the list alone.
  const float position = std::clamp(offset / scrollRange(view), 0.0f, 1.0f);
  return std::isnan(position) ? kNoScrollPosition : position;
}

engine::Node* buttonColumn(int count, float width, float pitch, float minHeight, const std::function<int(int)>& slotOf,
                           const std::function<std::string(int)>& pictureOf,
                           const std::function<void(engine::Ref*)>& onTap) {
  const float height = std::max(minHeight, static_cast<float>(count) * pitch);
  engine::Node* container = engine::Node::create();
  container->setContentSize({width, height});
  for (int i = 0; i < count; ++i) {
    NodeCommonScrollButton* button = NodeCommonScrollButton::createWithParams(pictureOf(i), onTap);
    // The tag is the row's index, not its slot, so the shared onTap can tell the rows apart
    // however slotOf orders them.
    button->setTag(i);
    // Slots are counted down from the top. Three rows with a pitch of 120 and a minHeight of 400
    // give a height of 400, with slot 0 centred at 340 and slot 1 at 220.
    button->setPosition(width / 2, height - static_cast<float>(slotOf(i)) * pitch - pitch / 2);
    container->addChild(button);
  }
  return container;
}

// Only the wanted picture is looked up; the fallback is returned unchecked.
std::string pictureOr(const std::string& relative, const std::string& fallback) {
  const std::string own = Manager::getPathServerImage(relative);
  return engine::FileUtils::getInstance().fullPathForFilename(own).empty() ? Manager::getPathServerImage(fallback) : own;
}

void slideOut(BaseNode& panel, const char* name, const char* sound, engine::Ref* sender) {
  if (isBusy(panel)) return;
  // Set before the slide begins, so that a further tap is dropped by the check above. The flag is
  // not cleared here.
  panel.isAnimating = true;
  Manager::playSE(sound, false);
  // The sender may be null when no button started the slide; the tap effect is then left out.
  if (sender) panel.btnEffect(dynamic_cast<engine::Node*>(sender));
  panel.hideNodes(name);
}

bool isBusy(const BaseNode& panel) {
  if (!panel.isAnimating) return false;
  engine::log("Animating!!!!");
  return true;
}

}  // namespace storylist

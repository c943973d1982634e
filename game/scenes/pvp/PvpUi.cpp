/*
 * Builds the nodes the PvP panels are put together from. The two layer functions attach a
 * full-screen layer to the panel at z 0 and store it as its panelLayer; pictures, buttons, cards
 * and labels come back unattached, and placed() positions and adds them. Text goes through
 * label(), which outlinedLabel() extends and addRoomLines() uses once per line.
 */
#include "scenes/pvp/PvpUi.h"

#include "core/Manager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/NodeCommonCharaButton.h"

namespace pvpui {

namespace {
constexpr engine::Size kRoomLineBox{600, 60};
}  // namespace

engine::Node* panelLayer(BaseNode& panel, const engine::Color4B& color) {
  engine::Node* layer = engine::LayerColor::create(color, panel.visibleSize.width, panel.visibleSize.height);
  panel.addChild(layer, 0);
  panel.panelLayer = layer;
  popup::addTouchBarrier(layer);
  return layer;
}

engine::Node* tappedPanelLayer(BaseNode& panel, std::function<void()> onTouch) {
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, panel.visibleSize.width, panel.visibleSize.height);
  panel.addChild(layer, 0);
  panel.panelLayer = layer;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // onTouch runs as the finger goes down, not on release. Returning true claims the touch, which
  // the swallow flag then keeps from the listeners below.
  listener->onTouchBegan = [onTouch](engine::Touch*, engine::Event*) {
    onTouch();
    return true;
  };
  // Bound to the layer: buttons drawn above it are asked first, everything below never.
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
  return layer;
}

engine::Node* picture(const std::string& image) { return ui::sprite(Manager::getPathServerImage(image)); }

engine::Node* button(const std::string& image, ui::TapCallback onTap, int tag) {
  return ui::imageButton(Manager::getPathServerImage(image), std::move(onTap), tag);
}

engine::Label* label(const std::string& text, int size, const std::string& colour, engine::TextHAlignment align,
                     const engine::Size& box) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(box.width, box.height);
  label->setAlignment(align, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(colour, 255));
  label->setString(text);
  return label;
}

engine::Label* outlinedLabel(const std::string& text, int size, const std::string& outline, engine::TextHAlignment align,
                             const engine::Size& box) {
  engine::Label* shown = label(text, size, "ffffff", align, box);
  shown->enableOutline(Manager::hexToColor(outline, 255), 2);
  return shown;
}

engine::Node* memberCard(const FieldMap& row, float size) {
  engine::Node* card = NodeCommonCharaButton::createFriendIcon(leadingInt(fieldOf(row, "upcid").asString()),
                                                               leadingInt(fieldOf(row, "upcst").asString()), size);
  // Both calls are needed: while a node ignores its anchor for positioning, the 0.5 anchor has no
  // effect and the given place would be its lower-left corner.
  card->setAnchorPoint({0.5f, 0.5f});
  card->setIgnoreAnchorPointForPosition(false);
  return card;
}

// Hands the node back so that a caller can place it and register it for sliding in one expression.
engine::Node* placed(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

void addRoomLines(engine::Node* plate, const RoomLines& lines, const std::string& first, const std::string& number) {
  for (const auto& [text, at] : {std::pair{first, lines.firstAt}, std::pair{number, lines.numberAt}}) {
    engine::Label* label = outlinedLabel(text, lines.size, "000000", engine::TextHAlignment::LEFT, kRoomLineBox);
    label->setVerticalAlignment(engine::TextVAlignment::TOP);
    placed(plate, label, at, 3);
  }
}

}  // namespace pvpui

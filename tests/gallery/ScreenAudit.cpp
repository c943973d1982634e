#include "ScreenAudit.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

// Rounding of positions and anti-aliased edges.
constexpr float kSlack = 2;

// The picture's path under the pack's resource or assets root, as the table names it.
std::string relativeOf(const engine::Texture2D& texture) {
  const std::string& path = texture.getPath();
  for (const char* root : {"/resource/", "/assets/"}) {
    const size_t at = path.rfind(root);
    if (at != std::string::npos) return path.substr(at + std::string(root).size());
  }
  return texture.getName();
}

bool isShown(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

engine::Rect worldBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

std::string describe(const engine::Rect& box) {
  const auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
  return "(" + whole(box.getMinX()) + ", " + whole(box.getMinY()) + ") " + whole(box.size.width) + "x" + whole(box.size.height);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
         inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack && a.getMinY() < b.getMaxY() - kSlack &&
         b.getMinY() < a.getMaxY() - kSlack;
}

void auditPicture(engine::Sprite* sprite, const PictureTable& table, std::vector<std::string>& findings) {
  const engine::Texture2D* texture = sprite->getTexture();
  if (!texture || texture->getKind() == engine::Texture2D::Kind::RenderTarget) return;
  if (texture->getKind() == engine::Texture2D::Kind::Missing) {
    findings.push_back("missing picture " + texture->getName());
    return;
  }
  const std::string relative = relativeOf(*texture);
  const PictureRow* row = table.find(relative);
  if (!row) {
    findings.push_back(relative + " has no row in the pictures table");
  } else if (texture->getPixelsWide() != row->width || texture->getPixelsHigh() != row->height) {
    findings.push_back(relative + " is " + std::to_string(texture->getPixelsWide()) + "x" +
                       std::to_string(texture->getPixelsHigh()) + ", its row says " + std::to_string(row->width) + "x" +
                       std::to_string(row->height));
  }
}

// Where the label's letters are laid (not its whole box: a short text in a wide box fits).
engine::Rect textBox(engine::Label* label) {
  const engine::TextLayout& layout = label->getLayout();
  float left = 0, right = 0, bottom = 0, top = 0;
  bool any = false;
  for (const engine::LaidLetter& letter : layout.letters) {
    if (letter.c == U'\n' || letter.c == U' ') continue;
    const float x0 = letter.cellTopLeft.x;
    const float y1 = letter.cellTopLeft.y;
    left = any ? std::min(left, x0) : x0;
    right = any ? std::max(right, x0 + letter.advance) : x0 + letter.advance;
    top = any ? std::max(top, y1) : y1;
    bottom = any ? std::min(bottom, y1 - layout.lineHeight) : y1 - layout.lineHeight;
    any = true;
  }
  return label->getNodeToWorldTransform().applyToRect(engine::Rect(left, bottom, right - left, top - bottom));
}

// The letters of a label laid on a picture (its child) stay inside it.
void auditLabels(engine::Sprite* sprite, std::vector<std::string>& findings) {
  const engine::Texture2D* texture = sprite->getTexture();
  if (!texture || texture->getKind() != engine::Texture2D::Kind::Image || !isShown(sprite)) return;
  for (engine::Node* child : sprite->getChildren()) {
    auto* label = dynamic_cast<engine::Label*>(child);
    if (!label || !label->isVisible() || label->getString().empty()) continue;
    if (!inside(textBox(label), worldBox(sprite))) {
      findings.push_back("\"" + label->getString() + "\" " + describe(textBox(label)) + " spills out of " +
                         relativeOf(*texture) + " " + describe(worldBox(sprite)));
    }
  }
}

// A layer over the whole screen: what is drawn before it is behind a popup's dimming, or
// behind a clear layer that takes every touch (the tutorial's balloon).
bool coversScreen(engine::Node* node, const engine::Size& screen) {
  const auto* layer = dynamic_cast<engine::LayerColor*>(node);
  if (!layer || !isShown(node) || node->getContentSize().width < screen.width ||
      node->getContentSize().height < screen.height) {
    return false;
  }
  return layer->getOpacity() > 0 || engine::Director::getInstance()->getEventDispatcher().swallowsTouchesFor(node);
}

// The buttons a player can reach: the shown ones drawn after the last layer that covers
// the screen.
std::vector<engine::Node*> reachableButtons(engine::Node* scene) {
  std::vector<engine::Node*> buttons;
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  for (engine::Node* node : engine::findNodes(scene, [](engine::Node*) { return true; })) {
    if (coversScreen(node, screen)) buttons.clear();
    if (dynamic_cast<engine::MenuItem*>(node) && isShown(node) && node->getOpacity() > 0) buttons.push_back(node);
  }
  return buttons;
}

// The part of a button a player sees: inside the window of every clipping list around it
// (empty once scrolled out).
engine::Rect seenBox(engine::Node* button) {
  engine::Rect box = worldBox(button);
  for (engine::Node* n = button->getParent(); n; n = n->getParent()) {
    const auto* view = dynamic_cast<engine::ScrollView*>(n);
    if (!view || !view->isClippingEnabled()) continue;
    const engine::Rect window = worldBox(n);
    const float left = std::max(box.getMinX(), window.getMinX());
    const float bottom = std::max(box.getMinY(), window.getMinY());
    const float right = std::min(box.getMaxX(), window.getMaxX());
    const float top = std::min(box.getMaxY(), window.getMaxY());
    box = engine::Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
  }
  return box;
}

void auditButtons(engine::Node* scene, std::vector<std::string>& findings) {
  std::vector<engine::Rect> boxes;
  for (engine::Node* button : reachableButtons(scene)) {
    const engine::Rect box = seenBox(button);
    if (box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (overlap(boxes[i], boxes[j])) {
        findings.push_back("two buttons overlap at (" + std::to_string(static_cast<int>(boxes[i].getMidX())) +
                           ", " + std::to_string(static_cast<int>(boxes[i].getMidY())) + ")");
      }
    }
  }
}

}  // namespace

std::vector<std::string> auditScreen(engine::Node* scene, const PictureTable& table) {
  std::vector<std::string> findings;
  for (engine::Node* node : engine::findNodes(scene, [](engine::Node* n) { return dynamic_cast<engine::Sprite*>(n); })) {
    auto* sprite = static_cast<engine::Sprite*>(node);
    auditPicture(sprite, table, findings);
    auditLabels(sprite, findings);
  }
  auditButtons(scene, findings);
  return findings;
}

const PictureTable& samplePackPictures() {
  static const PictureTable table = [] {
    std::string error;
    auto read = PictureTable::read(std::string(VL_SAMPLEPACK_SOURCE) + "/pictures.txt", error);
    return read ? *read : PictureTable();
  }();
  return table;
}

#include "ScreenAudit.h"

#include <algorithm>
#include <set>
#include <utility>

#include "AuditNodes.h"
#include "LayoutAudit.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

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

// The buttons a player can reach: the shown ones drawn after the last layer that covers
// the screen.
std::vector<engine::Node*> reachableButtons(engine::Node* scene) {
  std::vector<engine::Node*> buttons;
  for (engine::Node* node : engine::findNodes(scene, [](engine::Node*) { return true; })) {
    if (coversScreen(node)) buttons.clear();
    if (dynamic_cast<engine::MenuItem*>(node) && isShown(node) && node->getOpacity() > 0) buttons.push_back(node);
  }
  return buttons;
}

// Buttons a screen lays into each other on purpose: a song's record buttons stand side by side,
// each rim over its neighbour's.
const std::set<std::string> kLaidIntoEachOther = {"the button image/live/btn_ranking.png", "the button image/live/btn_mission.png",
                                                  "the button image/live/btn_info.png"};

void auditButtons(const std::vector<engine::Node*>& buttons, std::vector<std::string>& findings) {
  std::vector<std::pair<engine::Rect, std::string>> boxes;
  for (engine::Node* button : buttons) {
    const engine::Rect box = seenBox(button);
    if (box.size.width > 0 && box.size.height > 0) boxes.emplace_back(box, buttonName(button));
  }
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const auto& [a, aName] = boxes[i];
      const auto& [b, bName] = boxes[j];
      if (!overlap(a, b) || (kLaidIntoEachOther.count(aName) && kLaidIntoEachOther.count(bName))) continue;
      findings.push_back("two buttons overlap at (" + std::to_string(static_cast<int>(a.getMidX())) + ", " +
                         std::to_string(static_cast<int>(a.getMidY())) + ")");
    }
  }
}

void add(std::vector<std::string>& findings, const std::vector<std::string>& more) {
  findings.insert(findings.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> auditScreen(engine::Node* scene, const PictureTable& table, const FrameDrawer& draw) {
  std::vector<std::string> findings;
  for (engine::Node* node : engine::findNodes(scene, [](engine::Node* n) { return dynamic_cast<engine::Sprite*>(n); })) {
    auto* sprite = static_cast<engine::Sprite*>(node);
    auditPicture(sprite, table, findings);
    auditLabels(sprite, findings);
  }
  const std::vector<engine::Node*> buttons = reachableButtons(scene);
  auditButtons(buttons, findings);
  const std::vector<ShownText> texts = topTexts(scene);
  add(findings, overlappingTexts(texts, draw));
  add(findings, faintTexts(scene, texts, draw));
  add(findings, cutTexts(texts, draw));
  add(findings, cutButtons(buttons));
  add(findings, unreadableWords(texts, table));
  add(findings, badLineBreaks(texts));
  const DrawOrder order(scene, table);
  add(findings, bareFigures(texts, order));
  add(findings, wordsOnRims(texts, order));
  add(findings, picturesOverRims(order));
  add(findings, picturesOverWords(texts, order, draw));
  add(findings, emptyPlates(texts, order));
  add(findings, showingThrough(scene, order));
  add(findings, placeholderNames(texts, order));
  add(findings, unchosenFields(texts));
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

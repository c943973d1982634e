// Text over text and text cut off.
#include <map>
#include <optional>

#include "AuditNodes.h"
#include "TextAudit.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"

namespace {

// Where the letters of the two meet.
std::vector<engine::Rect> meeting(const ShownText& a, const ShownText& b) {
  std::vector<engine::Rect> where;
  for (const engine::Rect& x : a.lines) {
    for (const engine::Rect& y : b.lines) {
      if (overlap(x, y)) where.push_back(intersection(x, y));
    }
  }
  return where;
}

// Whether the text's letters show on the frame: the frame changes where they lie when its
// node is hidden (covered letters change nothing).
class Showing {
 public:
  Showing(const FrameDrawer& draw, ScreenFrame frame) : draw_(draw), frame_(std::move(frame)) {}

  bool operator()(const ShownText& text) { return within(text, text.lines); }

  // Whether its letters show within those parts of the screen.
  bool within(const ShownText& text, const std::vector<engine::Rect>& parts) {
    auto [at, added] = without_.try_emplace(text.node());
    if (added) {
      const Hidden hidden(text.node());
      at->second = draw_();
    }
    int changed = 0;
    for (const engine::Rect& part : parts) changed += changedPixels(frame_, at->second, part, kChangedPixel);
    return changed >= kShowingPixels;
  }

 private:
  const FrameDrawer& draw_;
  ScreenFrame frame_;
  std::map<engine::Node*, ScreenFrame> without_;
};

// A list's window and what of its content lies beyond it.
struct ClipWindow {
  engine::Rect window;
  engine::Rect content;
  bool across = false;  // it scrolls sideways
  bool down = false;    // it scrolls up and down
};

std::vector<ClipWindow> clipWindows(engine::Node* node) {
  std::vector<ClipWindow> windows;
  for (engine::Node* n = node->getParent(); n; n = n->getParent()) {
    const auto* view = dynamic_cast<engine::ScrollView*>(n);
    if (!view || !view->isClippingEnabled()) continue;
    using Direction = engine::ScrollView::Direction;
    const Direction direction = view->getDirection();
    windows.push_back({worldBox(n), worldBox(view->getInnerContainer()),
                       direction == Direction::HORIZONTAL || direction == Direction::BOTH,
                       direction == Direction::VERTICAL || direction == Direction::BOTH});
  }
  return windows;
}

// Cut only where the list cannot scroll it into view: a row at the edge of a list that goes
// on is how a list shows that it goes on.
bool cutsWithoutScrolling(const engine::Rect& box, const ClipWindow& clip) {
  const engine::Rect& w = clip.window;
  const engine::Rect& c = clip.content;
  const bool left = box.getMinX() < w.getMinX() - kSlack && !(clip.across && c.getMinX() < w.getMinX() - kSlack);
  const bool right = box.getMaxX() > w.getMaxX() + kSlack && !(clip.across && c.getMaxX() > w.getMaxX() + kSlack);
  const bool below = box.getMinY() < w.getMinY() - kSlack && !(clip.down && c.getMinY() < w.getMinY() - kSlack);
  const bool above = box.getMaxY() > w.getMaxY() + kSlack && !(clip.down && c.getMaxY() > w.getMaxY() + kSlack);
  return left || right || below || above;
}

engine::Rect screen() {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  return engine::Rect(0, 0, size.width, size.height);
}

// What cuts the box: the screen's edge, or a list's window that it lies partly outside where
// the list cannot scroll it in; nothing when it lies wholly outside what they show (a list's
// row scrolled away).
std::string cutBy(const engine::Rect& box, engine::Node* node) {
  const std::vector<ClipWindow> windows = clipWindows(node);
  engine::Rect shown = screen();
  engine::Rect inLists = box;
  for (const ClipWindow& clip : windows) {
    shown = intersection(shown, clip.window);
    inLists = intersection(inLists, clip.window);
  }
  if (!overlap(box, shown)) return "";
  for (const ClipWindow& clip : windows) {
    if (cutsWithoutScrolling(box, clip)) return "the window of its list " + describe(clip.window);
  }
  // A list whose window ends at the screen's edge cuts its rows there itself.
  if (!inside(inLists, screen())) return "the screen's edge";
  return "";
}

}  // namespace

std::vector<std::string> overlappingTexts(const std::vector<ShownText>& texts, const FrameDrawer& draw) {
  std::vector<std::string> findings;
  std::optional<Showing> showing;
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].layer != texts[j].layer || texts[i].node() == texts[j].node()) continue;
      const std::vector<engine::Rect> where = meeting(texts[i], texts[j]);
      if (where.empty()) continue;
      if (!showing) showing.emplace(draw, draw());
      if (showing->within(texts[i], where) && showing->within(texts[j], where)) {
        findings.push_back(texts[j].name() + " " + describe(texts[j].box) + " lies over " + texts[i].name() + " " +
                           describe(texts[i].box));
      }
    }
  }
  return findings;
}

std::vector<std::string> cutTexts(const std::vector<ShownText>& texts, const FrameDrawer& draw) {
  std::vector<std::string> findings;
  std::optional<Showing> showing;
  for (const ShownText& text : texts) {
    const std::string by = cutBy(text.box, text.node());
    if (by.empty()) continue;
    if (!showing) showing.emplace(draw, draw());
    if ((*showing)(text)) findings.push_back(text.name() + " " + describe(text.box) + " is cut by " + by);
  }
  return findings;
}

std::vector<std::string> cutButtons(const std::vector<engine::Node*>& buttons) {
  std::vector<std::string> findings;
  for (engine::Node* button : buttons) {
    const engine::Rect box = worldBox(button);
    const std::string by = cutBy(box, button);
    if (!by.empty()) findings.push_back(buttonName(button) + " " + describe(box) + " is cut by " + by);
  }
  return findings;
}

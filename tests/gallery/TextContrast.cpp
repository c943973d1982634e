// How the labels' letters stand out from what lies behind them, measured on the drawn frame:
// once with the labels hidden (what lies behind), once with each drawn in a plain colour far
// from its background (which pixels its letters cover, where nothing covers them).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "AuditNodes.h"
#include "LabelLook.h"
#include "engine/NodeQuery.h"
#include "TextAudit.h"

namespace {

constexpr double kReadable = 4.5;
constexpr double kReadableLarge = 3;
constexpr double kLargeText = 24;
// A pixel counts as covered by a letter when the probe moved it this much of the way.
constexpr double kCovered = 0.75;
// Below this the probe cannot be told from the background.
constexpr double kTellable = 32;
// The share of letter pixels that may stand out less (anti-aliased edges, a busy background).
constexpr double kFaintShare = 0.25;

Rgb rgbOf(const engine::Color4B& c) { return Rgb{double(c.r), double(c.g), double(c.b)}; }
Rgb rgbOf(const engine::Color3B& c) { return Rgb{double(c.r), double(c.g), double(c.b)}; }

// The typical colour of the pixels in the boxes.
Rgb typical(const ScreenFrame& frame, const std::vector<engine::Rect>& boxes) {
  Rgb sum;
  int count = 0;
  for (const engine::Rect& box : boxes) {
    const PixelBox p = frame.pixelsOf(box);
    for (int y = p.top; y < p.bottom; ++y) {
      for (int x = p.left; x < p.right; ++x) {
        const Rgb c = frame.at(x, y);
        sum = Rgb{sum.r + c.r, sum.g + c.g, sum.b + c.b};
        ++count;
      }
    }
  }
  return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

// Black or white, whichever stands further from the colour.
engine::Color4B probeFor(const Rgb& behind) {
  return luminance(behind) > 0.25 ? engine::Color4B{0, 0, 0, 255} : engine::Color4B{255, 255, 255, 255};
}

// The value below which the given share of the values lie.
double lowShare(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

struct Measure {
  double contrast = 0;
  bool seen = false;
};

class ContrastMeter {
 public:
  ContrastMeter(const ScreenFrame& drawn, const ScreenFrame& behind, const ScreenFrame& probed)
      : drawn_(drawn), behind_(behind), probed_(probed) {}

  Measure measure(const ShownText& text, const engine::Color4B& probe) const {
    std::vector<double> ratios;
    std::vector<double> drawnLums;
    const engine::Label& label = *text.label;
    const double opacity = label.getDisplayedOpacity() / 255.0 * probe.a / 255.0;
    const Rgb tint = rgbOf(label.getDisplayedColor());
    const Rgb probeColour{probe.r * tint.r / 255, probe.g * tint.g / 255, probe.b * tint.b / 255};
    // As drawn when fully faded in: a blinking or fading label is measured at its full colour.
    const engine::Color4B fill = label.mixedColor(label.getDisplayedColor(), 255);
    for (const engine::Rect& line : text.lines) {
      const PixelBox p = drawn_.pixelsOf(line);
      for (int y = p.top; y < p.bottom; ++y) {
        for (int x = p.left; x < p.right; ++x) {
          const Rgb back = behind_.at(x, y);
          if (!covered(label, x, y, over(probeColour, opacity, back))) continue;
          ratios.push_back(ratioAt(label, fill, back, drawn_.at(x, y)));
          drawnLums.push_back(luminance(drawn_.at(x, y)));
        }
      }
    }
    if (ratios.empty()) return {};
    double contrast = lowShare(ratios, kFaintShare);
    // A bitmap font's letters carry their own outline: they read when it stands out.
    if (label.isBitmapFont()) contrast = std::max(contrast, contrastRatio(lowShare(drawnLums, 0.9), lowShare(drawnLums, 0.1)));
    return {contrast, true};
  }

 private:
  // Whether a letter covers the pixel: the probe moved it nearly all the way (a bitmap
  // font's own colours make that unknown: there, whether the label moved it at all).
  bool covered(const engine::Label& label, int x, int y, const Rgb& probeOverBack) const {
    const Rgb back = behind_.at(x, y);
    if (label.isBitmapFont()) return difference(drawn_.at(x, y), back) >= kTellable;
    const double full = difference(probeOverBack, back);
    return full >= kTellable && difference(probed_.at(x, y), back) >= kCovered * full;
  }

  static double ratioAt(const engine::Label& label, const engine::Color4B& fill, const Rgb& back, const Rgb& drawn) {
    if (label.isBitmapFont()) return contrastRatio(luminance(drawn), luminance(back));
    const Rgb letter = over(rgbOf(fill), fill.a / 255.0, back);
    if (!label.isOutlineEnabled()) return contrastRatio(luminance(letter), luminance(back));
    // Outlined letters read by their rim or, where the rim is pale, by what lies around it.
    const engine::Color4B rim = label.getEffectColor();
    const Rgb outline = over(rgbOf(rim), rim.a / 255.0 * fill.a / 255.0, back);
    return std::max(contrastRatio(luminance(letter), luminance(outline)), contrastRatio(luminance(letter), luminance(back)));
  }

  const ScreenFrame& drawn_;
  const ScreenFrame& behind_;
  const ScreenFrame& probed_;
};

// Brings the fading layers the labels are written on fully in while it lives, so that a label
// fading in with the bar it stands on is measured against the bar as it ends, not half drawn.
class FadedIn {
 public:
  explicit FadedIn(const std::vector<ShownText>& labels) {
    for (const ShownText& text : labels) {
      for (engine::Node* n = text.label->getParent(); n; n = n->getParent()) {
        if (n->isCascadeOpacityEnabled() && n->getOpacity() > 0 && n->getOpacity() < 255) faded_.try_emplace(n, n->getOpacity());
      }
    }
    for (const auto& [node, opacity] : faded_) node->setOpacity(255);
  }
  ~FadedIn() {
    for (const auto& [node, opacity] : faded_) node->setOpacity(opacity);
  }
  FadedIn(const FadedIn&) = delete;
  FadedIn& operator=(const FadedIn&) = delete;

 private:
  std::map<engine::Node*, uint8_t> faded_;
};

}  // namespace

std::vector<std::string> faintTexts(engine::Node* scene, const std::vector<ShownText>& texts, const FrameDrawer& draw) {
  std::vector<ShownText> labels;
  for (const ShownText& text : texts) {
    if (text.label) labels.push_back(text);
  }
  if (labels.empty()) return {};
  const FadedIn fadedIn(labels);
  const ScreenFrame drawn = draw();
  std::vector<std::pair<engine::Label*, LabelLook>> looks;
  for (const ShownText& text : labels) looks.emplace_back(text.label, LabelLook(*text.label));
  // What lies behind the letters: the frame without any label (zeros that pad a count too).
  std::vector<engine::Node*> hidden = engine::findNodes(scene, [](engine::Node* node) {
    return dynamic_cast<engine::Label*>(node) && node->isVisible();
  });
  for (engine::Node* label : hidden) label->setVisible(false);
  const ScreenFrame behind = draw();
  for (engine::Node* label : hidden) label->setVisible(true);
  for (auto& [label, look] : looks) label->setVisible(false);
  std::map<engine::Label*, engine::Color4B> probes;
  for (const ShownText& text : labels) {
    engine::Color4B probe = probeFor(typical(behind, text.lines));
    probe.a = text.label->getTextColor().a;
    probes[text.label] = probe;
  }
  for (auto& [label, look] : looks) {
    label->setVisible(true);
    label->disableEffect();
    label->setTextColor(probes[label]);
  }
  const ScreenFrame probed = draw();
  for (auto& [label, look] : looks) look.restore(*label);
  std::vector<std::string> findings;
  const ContrastMeter meter(drawn, behind, probed);
  for (const ShownText& text : labels) {
    const Measure measure = meter.measure(text, probes[text.label]);
    const double least = text.size >= kLargeText ? kReadableLarge : kReadable;
    if (!measure.seen || measure.contrast >= least) continue;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.1f:1", measure.contrast);
    findings.push_back(text.name() + " " + describe(text.box) + " stands out from what lies behind it by " + ratio +
                       ", less than " + (least == kReadable ? "4.5:1" : "3:1"));
  }
  return findings;
}

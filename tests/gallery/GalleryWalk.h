// GalleryWalk: a player's walk that photographs each key state for the gallery and holds it
// against the pack and what a player sees (ScreenAudit.h); no picture, property list or
// particle file may be missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AuditNodes.h"
#include "FrameLooks.h"
#include "GalleryCamera.h"
#include "KnownFindings.h"
#include "PendingFindings.h"
#include "LabelLook.h"
#include "ScreenAudit.h"
#include "ScreenFrame.h"
#include "ShadowEdges.h"
#include "ShownTexts.h"
#include "anim/Player.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/WebView.h"
#include "data/master/DataMaster.h"
#include "support/GameJourney.h"
#include "widgets/NodeCommonACList.h"

class GalleryWalk : public GameJourney {
 protected:
  // A pixel a covering picture changes moves this far in some channel.
  static constexpr double kCoveringChange = 24;
  // Texts this far apart read apart: the outlines and shadows of word art reach beyond the
  // letters' runs.
  static constexpr float kApart = 8;

  // The walk on a device of that screen (in pixels); the design size's when empty.
  explicit GalleryWalk(engine::Size frame = {}) : camera(frame) {}

  // Photographs the screen and holds it against the pack.
  void shoot(int number, const std::string& screen, const std::string& state) {
    settle();
    waitForPages();
    EXPECT_FALSE(camera.shoot(number, screen, state).empty()) << screen << " " << state;
    const std::vector<std::string> findings =
        auditScreen(engine::Director::getInstance()->getRunningScene(), samplePackPictures(), [this] { return camera.draw(); });
    const PendingFindings& pending = PendingFindings::gallery();
    for (const std::string& finding : findings) {
      if (isKnownFinding(number, finding)) continue;
      if (pending.tolerates(number, finding)) {
        std::cout << "[ PENDING  ] " << number << " " << screen << " " << state << ": " << finding << std::endl;
      } else {
        ADD_FAILURE() << number << " " << screen << " " << state << ": " << finding;
      }
    }
    std::vector<std::string>& seen = findingsShot[number];
    seen.insert(seen.end(), findings.begin(), findings.end());
  }

  // A pending line that no shot of its picture showed fails: its screen is mended.
  void TearDown() override {
    for (const auto& [number, findings] : findingsShot) {
      for (const std::string& line : PendingFindings::gallery().unmatched(number, findings)) {
        ADD_FAILURE() << number << " no longer shows the pending finding \"" << line << "\": delete its line in tests/gallery/pending/";
      }
    }
    GameJourney::TearDown();
  }

  // No file the walk's screens asked for was missing from the pack; a first start is not an
  // error either, so no log line may read like one.
  void expectNothingMissing() const {
    for (const char* missing : {"missing or unreadable", "missing or malformed", "sprite frame missing", "NOT FOUND"}) {
      EXPECT_EQ(logLinesWith(missing), std::vector<std::string>()) << missing;
    }
  }

  // A page in a web view shows once its answer came: wait for that (the page's address stands
  // in its place until then).
  void waitForPages() {
    EXPECT_TRUE(stepUntil([] {
      return !engine::findNode(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
        const auto* page = dynamic_cast<engine::WebView*>(node);
        return page && page->isLoading();
      });
    }, Seconds(30))) << "a web page did not load";
  }

  // The first shown node drawn from the picture; nullptr when none.
  engine::Node* shownPicture(const std::string& picture) const {
    const std::vector<engine::Node*> shown = picturesShown(picture);
    return shown.empty() ? nullptr : shown.front();
  }

  // The shown picture covers the whole screen: no band of the window's black beside it.
  void expectCoversTheScreen(const std::string& picture) const {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    EXPECT_TRUE(inside(screenBox(), worldBox(shown))) << picture << " covers only " << describe(worldBox(shown));
  }

  // A caption stands this near before the number it names, or half as near over or under it.
  static constexpr float kCaptionGap = 120;
  // Where other words stand near a count (a button's caption), its own caption stands nearer.
  static constexpr float kNearCaptionGap = 40;

  // Every number written on the shown picture says what it counts: words stand before it on
  // its line, or just over or under it, within `reach` (nearer where counts stand in a row).
  void expectNumbersCaptioned(const std::string& picture, float reach = kCaptionGap) const {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    expectNumbersCaptionedIn(worldBox(shown), picture, reach);
  }

  // A figure alone: digits and the signs written with them, no word.
  static bool isNumber(const std::string& text) { return text.find_first_not_of("0123456789,+-/%.") == std::string::npos; }

  // The words the shown picture carries say what each figure on them counts: no line of them
  // is a figure alone (a price on a button).
  void expectFiguresNamedOn(const std::string& picture) const {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    int lines = 0;
    for (const ShownText& words : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (words.picture != shown) continue;
      std::istringstream text(words.text);
      for (std::string line; std::getline(text, line);) {
        if (line.empty()) continue;
        ++lines;
        EXPECT_FALSE(isNumber(line)) << "\"" << line << "\" on " << picture << " says not what it counts";
      }
    }
    EXPECT_GT(lines, 0) << picture << " carries no words";
  }

  // The same for the numbers written inside the area of the screen that `where` names.
  static void expectNumbersCaptionedIn(const engine::Rect& area, const std::string& where, float reach = kCaptionGap) {
    const std::vector<ShownText> texts = topTexts(engine::Director::getInstance()->getRunningScene());
    int numbers = 0;
    for (const ShownText& number : texts) {
      if (!number.label || !isNumber(number.text) || !inside(number.box, area)) continue;
      ++numbers;
      const engine::Rect& n = number.box;
      const bool captioned = std::any_of(texts.begin(), texts.end(), [&](const ShownText& words) {
        const engine::Rect& w = words.box;
        if (isNumber(words.text)) return false;
        const bool sameLine = w.getMinY() < n.getMaxY() && n.getMinY() < w.getMaxY();
        const bool before = sameLine && w.getMaxX() <= n.getMinX() + kSlack && n.getMinX() - w.getMaxX() < reach;
        const bool sameColumn = w.getMinX() < n.getMaxX() && n.getMinX() < w.getMaxX();
        const float apart = std::min(std::fabs(w.getMinY() - n.getMaxY()), std::fabs(n.getMinY() - w.getMaxY()));
        return before || (sameColumn && apart < reach / 2);
      });
      EXPECT_TRUE(captioned) << "\"" << number.text << "\" at " << describe(n) << " on " << where << " says not what it counts";
    }
    EXPECT_GT(numbers, 0) << "no number is written on " << where;
  }

  // One thing goes by one name: wherever a text on the screen (dimmed or not) speaks of
  // `stem`, it says `word`, which ends with it.
  static void expectOneWordFor(const std::string& stem, const std::string& word) {
    const size_t lead = word.size() - stem.size();
    int mentions = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      for (size_t at = text.text.find(stem); at != std::string::npos; at = text.text.find(stem, at + stem.size())) {
        ++mentions;
        EXPECT_TRUE(at >= lead && text.text.compare(at - lead, word.size(), word) == 0)
            << "\"" << text.text << "\" names it otherwise than " << word;
      }
    }
    EXPECT_GT(mentions, 1) << "nothing on the screen speaks of " << stem << " twice";
  }

  // A sheet's paper: what is lit at least this much.
  static bool isPaper(double luminance) {
    constexpr double kPaperLuminance = 0.8;
    return luminance >= kPaperLuminance;
  }
  // The share of a ground's pixels that may be off it (a sparkle, an anti-aliased edge).
  static constexpr double kOffGroundShare = 0.02;

  // The shown picture is written over its height: texts on it (its own words or labels laid
  // on it) stand in its upper half and in its lower half, neither left empty.
  void expectWrittenInBothHalves(const std::string& picture) const {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const engine::Rect box = worldBox(shown);
    bool upper = false;
    bool lower = false;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (!inside(text.box, box)) continue;
      (text.box.getMidY() > box.getMidY() ? upper : lower) = true;
    }
    EXPECT_TRUE(upper) << picture << " at " << describe(box) << " is empty in its upper half";
    EXPECT_TRUE(lower) << picture << " at " << describe(box) << " is empty in its lower half";
  }

  // The words a shown picture carries (a mark) lie on a sheet's paper, not across its rim or
  // the gap beside it: drawn without that picture, what lies under them is nearly white.
  void expectWordsOnPaper(const std::string& words) {
    int found = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (!text.picture || text.text != words) continue;
      ++found;
      const ScreenFrame behind = drawnWithout({text.picture});
      const PixelBox box = behind.pixelsOf(text.box);
      ASSERT_FALSE(box.empty());
      EXPECT_LE(offGround(behind, box, isPaper), areaOf(box) * kOffGroundShare) << "\"" << words << "\" at " << describe(text.box) << " lies off the paper";
    }
    EXPECT_GT(found, 0) << "\"" << words << "\" is not shown";
  }

  // The shown label's letters lie on paper, not on a frame's rim: drawn without the labels,
  // the middle of their lines is nearly white.
  void expectOnPaper(const std::string& text) {
    expectGroundUnder(text, "lies off the paper", isPaper);
  }

  // The shown label's letters (light ones) lie on the dark plate its frame gives them, not
  // on the frame's rim or paper: drawn without the labels, the middle of their lines is dark.
  void expectOnPlate(const std::string& text) {
    constexpr double kPlateLuminance = 0.2;
    expectGroundUnder(text, "lies off its plate", [](double lit) { return lit < kPlateLuminance; });
  }

  // Every shown label the picture carries lies on its paper, none on its rims.
  void expectLabelsOnPaperOf(const std::string& picture) {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const auto carried = [shown](const ShownText& t) {
      for (engine::Node* node = t.label; node; node = node->getParent()) {
        if (node == shown) return true;
      }
      return false;
    };
    expectGroundUnderEach(carried, "lies off the paper", isPaper);
  }

  // The shown label of that text written within the picture lies on paper.
  void expectOnPaperWithin(const std::string& text, const std::string& picture) {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const engine::Rect sheet = worldBox(shown);
    expectGroundUnderEach([&](const ShownText& t) { return t.label && t.text == text && inside(t.box, sheet); }, "lies off the paper", isPaper);
  }

  // Drawn without the labels, nearly every pixel behind the middle of the label's lines is
  // of the ground that `isGround` tells by its luminance.
  template <typename IsGround>
  void expectGroundUnder(const std::string& text, const char* fault, IsGround isGround) {
    expectGroundUnderEach([&](const ShownText& t) { return t.label && t.text == text; }, fault, isGround, true);
  }

  // The same for each shown text that `isIt` picks (or only the first).
  template <typename IsIt, typename IsGround>
  void expectGroundUnderEach(IsIt isIt, const char* fault, IsGround isGround, bool firstOnly = false) {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(std::any_of(texts.begin(), texts.end(), isIt)) << "no text to hold against its ground is shown";
    const ScreenFrame behind = drawnWithout(labelsOf(texts));
    for (const ShownText& found : texts) {
      if (!isIt(found)) continue;
      int pixels = 0;
      int off = 0;
      for (const engine::Rect& line : found.lines) {
        const float quarter = line.size.height / 4;
        const PixelBox box = behind.pixelsOf({line.getMinX(), line.getMinY() + quarter, line.size.width, 2 * quarter});
        pixels += areaOf(box);
        off += offGround(behind, box, isGround);
      }
      ASSERT_GT(pixels, 0);
      EXPECT_LE(off, pixels * kOffGroundShare) << "\"" << found.text << "\" at " << describe(found.box) << " " << fault;
      if (firstOnly) return;
    }
  }

  // The shown pictures lie whole on a sheet's paper, none over its rim or past it: drawn
  // without them, what lies under each, and `margin` round it, is nearly white.
  void expectLaidOnPaper(const std::vector<engine::Node*>& pictures, float margin = 0) {
    ASSERT_FALSE(pictures.empty());
    const ScreenFrame behind = drawnWithout(pictures);
    for (engine::Node* picture : pictures) {
      const engine::Rect b = worldBox(picture);
      const PixelBox box = behind.pixelsOf({b.getMinX() - margin, b.getMinY() - margin, b.size.width + 2 * margin, b.size.height + 2 * margin});
      ASSERT_FALSE(box.empty());
      EXPECT_LE(offGround(behind, box, isPaper), areaOf(box) * kOffGroundShare)
          << "the picture at " << describe(worldBox(picture)) << " lies off the paper";
    }
  }

  // How many of the frame's pixels in the box `isGround` does not take for the ground.
  template <typename IsGround>
  static int offGround(const ScreenFrame& frame, const PixelBox& box, IsGround isGround) {
    int off = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) off += !isGround(luminance(frame.at(x, y)));
    }
    return off;
  }

  static int areaOf(const PixelBox& box) { return (box.right - box.left) * (box.bottom - box.top); }

  // The shown label's letters stand out from what lies behind them as the screen draws them,
  // under a veil too: their most distinct pixels lie 4.5:1 from the ground.
  void expectReadable(const std::string& text) {
    constexpr double kReadable = 4.5;
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.label && t.text == text; });
    ASSERT_NE(found, texts.end()) << "\"" << text << "\" is not shown";
    const ScreenFrame drawn = camera.draw();
    const ScreenFrame behind = drawnWithout({found->label});
    double clearest = 1;
    for (const engine::Rect& line : found->lines) {
      const PixelBox box = drawn.pixelsOf(line);
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
          clearest = std::max(clearest, contrastRatio(luminance(drawn.at(x, y)), luminance(behind.at(x, y))));
        }
      }
    }
    EXPECT_GE(clearest, kReadable) << "\"" << text << "\" at " << describe(found->box) << " is faint";
  }

  // Every shown edit box (one at least) is drawn as an input field: drawn without its text,
  // a thin border round one flat field, with nearly square corners, lying whole on one ground.
  void expectInputFieldsDrawn() {
    const std::vector<engine::Node*> boxes = engine::findNodes(engine::Director::getInstance()->getRunningScene(), [](engine::Node* node) {
      return dynamic_cast<engine::EditBox*>(node) && isShown(node);
    });
    EXPECT_FALSE(boxes.empty()) << "no edit box is shown";
    for (engine::Node* box : boxes) {
      const std::vector<engine::Node*> letters = engine::findNodes(
          box, [](engine::Node* node) { return dynamic_cast<engine::Label*>(node) && node->isVisible(); });
      const ScreenFrame frame = drawnWithout(letters);
      EXPECT_EQ(inputFieldFault(frame, worldBox(box)), "") << "the edit box at " << describe(worldBox(box)) << " is not drawn as an input field";
    }
  }

  // The shown picture hides what lies behind it: the screen's labels around it, and the
  // pictures drawn before it beside it on the node that holds it (a button's own image under
  // its badge), hidden, change nothing drawn inside its rim.
  void expectOpaque(const std::string& picture) {
    constexpr float kRim = 0.1f;
    constexpr double kTolerated = 8;
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const auto isOnIt = [shown](engine::Node* node) {
      for (; node; node = node->getParent()) {
        if (node == shown) return true;
      }
      return false;
    };
    std::vector<engine::Node*> behind = engine::findNodes(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
      return dynamic_cast<engine::Label*>(node) && isShown(node) && !isOnIt(node);
    });
    bool afterIt = false;
    for (engine::Node* sibling : shown->getParent()->getChildren()) {
      afterIt = afterIt || sibling == shown;
      const bool drawnBefore = sibling->getLocalZOrder() < shown->getLocalZOrder() ||
                               (sibling->getLocalZOrder() == shown->getLocalZOrder() && !afterIt);
      if (drawnBefore && dynamic_cast<engine::Sprite*>(sibling) && isShown(sibling)) behind.push_back(sibling);
    }
    const ScreenFrame with = camera.draw();
    const ScreenFrame without = drawnWithout(behind);
    const engine::Rect box = worldBox(shown);
    const engine::Rect body{box.getMinX() + box.size.width * kRim, box.getMinY() + box.size.height * kRim,
                            box.size.width * (1 - 2 * kRim), box.size.height * (1 - 2 * kRim)};
    EXPECT_LE(largestDifference(with, without, body), kTolerated) << "what lies behind " << picture << " shows through it";
  }

  // The shadow the small card pictures lie on.
  static constexpr const char* kSmallCardShadow = "image/chara/card_frame160/card_shadow.png";

  // Each shown card on a shadow of that picture reads as lifted off what lies under it: a
  // little beyond the card's edges the shadow changes nothing drawn, where a plate round the
  // card would stand out dark.
  void expectCardsLiftedOn(const std::string& shadowPicture) {
    const std::vector<engine::Node*> shadows = picturesShown(shadowPicture);
    ASSERT_FALSE(shadows.empty()) << shadowPicture << " is not shown";
    const ScreenFrame with = camera.draw();
    const ScreenFrame without = drawnWithout(shadows);
    for (engine::Node* shadow : shadows) {
      ASSERT_FALSE(shadow->getChildren().empty()) << "no card lies on " << shadowPicture;
      expectClearBeyond(with, without, worldBox(shadow), worldBox(shadow->getChildren().front()));
    }
  }

  // The shown photo reads as lifted off what lies under it by the shadow of that picture
  // beside it: just beyond its right and lower edges the shadow darkens what lies there, and
  // a little further off it changes nothing drawn.
  void expectPhotoLiftedOn(const std::string& shadowPicture, const std::string& photo) {
    constexpr float kBeside = 2;
    constexpr double kDarkens = 12;
    engine::Node* lifted = shownPicture(photo);
    ASSERT_NE(lifted, nullptr) << photo << " is not shown";
    const std::vector<engine::Node*> shadows = picturesShown(shadowPicture);
    const auto found = std::find_if(shadows.begin(), shadows.end(),
                                    [lifted](engine::Node* shadow) { return shadow->getParent() == lifted->getParent(); });
    ASSERT_NE(found, shadows.end()) << "no " << shadowPicture << " beside " << photo;
    engine::Node* shadow = *found;
    const ScreenFrame with = camera.draw();
    const ScreenFrame without = drawnWithout({shadow});
    const engine::Rect box = worldBox(lifted);
    const float w = box.size.width;
    const float h = box.size.height;
    const engine::Rect right{box.getMaxX(), box.getMinY() + h / 4, kBeside, h / 2};
    const engine::Rect below{box.getMinX() + w / 4, box.getMinY() - kBeside, w / 2, kBeside};
    for (const engine::Rect& beside : {right, below}) {
      EXPECT_GE(largestDifference(with, without, beside), kDarkens)
          << "no shadow beside the photo at " << describe(box) << ", at " << describe(beside);
    }
    expectClearBeyond(with, without, worldBox(shadow), box);
  }

  // Drawn with and without a shadow, nothing differs beyond a tenth of the thing's width
  // right of it and below it on the shadow's box.
  static void expectClearBeyond(const ScreenFrame& with, const ScreenFrame& without, const engine::Rect& all,
                                const engine::Rect& thing) {
    constexpr float kReachShare = 0.1f;
    constexpr double kTolerated = 8;
    const float reach = thing.size.width * kReachShare;
    const engine::Rect below{all.getMinX(), all.getMinY(), all.size.width, thing.getMinY() - reach - all.getMinY()};
    const engine::Rect right{thing.getMaxX() + reach, all.getMinY(), all.getMaxX() - thing.getMaxX() - reach, all.size.height};
    for (const engine::Rect& clear : {below, right}) {
      if (clear.size.width <= 0 || clear.size.height <= 0) continue;
      EXPECT_LE(largestDifference(with, without, clear), kTolerated)
          << "a plate stands round the thing at " << describe(thing) << ", at " << describe(clear);
    }
  }

  // A shown label's count has its icon before it: drawn without the labels, something stands
  // from the ground on its line just left of its letters.
  void expectIconBefore(const std::string& text) {
    constexpr float kReach = 64;
    constexpr double kStandsOut = 40;
    constexpr int kIconPixels = 40;
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.label && t.text == text; });
    ASSERT_NE(found, texts.end()) << "\"" << text << "\" is not shown";
    ASSERT_FALSE(found->lines.empty());
    const ScreenFrame behind = drawnWithout(labelsOf(texts));
    const engine::Rect& line = found->lines.front();
    const PixelBox strip = behind.pixelsOf({line.getMinX() - kReach, line.getMinY(), kReach, line.size.height});
    ASSERT_FALSE(strip.empty());
    const Rgb ground = behind.at(strip.right - 1, (strip.top + strip.bottom) / 2);
    int marked = 0;
    for (int y = strip.top; y < strip.bottom; ++y) {
      for (int x = strip.left; x < strip.right; ++x) marked += difference(behind.at(x, y), ground) >= kStandsOut;
    }
    EXPECT_GE(marked, kIconPixels) << "no icon stands before \"" << text << "\" at " << describe(found->box);
  }

  // The words the first shown picture carrier carries are clear of every shown picture
  // cover: none lies over their letters.
  bool wordsClearOf(const std::string& carrier, const std::string& cover) const {
    engine::Node* words = shownPicture(carrier);
    const std::vector<engine::Node*> over = picturesShown(cover);
    if (!words || over.empty()) return false;
    bool found = false;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (text.picture != words) continue;
      found = true;
      for (const engine::Rect& line : text.lines) {
        for (engine::Node* node : over) {
          if (overlap(line, worldBox(node))) return false;
        }
      }
    }
    return found;
  }

  // No shown picture of that name (a handle, a gauge) lies over any letters, nor touches them.
  void expectOverNoLetters(const std::string& picture) const {
    constexpr float kApart = kSlack + 1;
    const std::vector<engine::Node*> shown = picturesShown(picture);
    ASSERT_FALSE(shown.empty()) << picture << " is not shown";
    for (const ShownText& words : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      for (const engine::Rect& line : words.lines) {
        for (engine::Node* node : shown) {
          const engine::Rect box = worldBox(node);
          const engine::Rect reach{box.getMinX() - kApart, box.getMinY() - kApart, box.size.width + 2 * kApart, box.size.height + 2 * kApart};
          EXPECT_FALSE(overlap(line, reach)) << picture << " at " << describe(box) << " lies over \"" << words.text << "\"";
        }
      }
    }
  }

  // Each shown picture (a gauge) stands on the line of the text it goes with, level with its
  // letters, and lies over no letters.
  void expectOnTheLineOf(const std::string& picture, const std::string& text) const {
    expectOverNoLetters(picture);
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    for (engine::Node* node : picturesShown(picture)) {
      const engine::Rect box = worldBox(node);
      const bool level = std::any_of(texts.begin(), texts.end(), [&](const ShownText& words) {
        return words.text == text && std::any_of(words.lines.begin(), words.lines.end(), [&](const engine::Rect& line) {
                 return line.getMinY() < box.getMaxY() && box.getMinY() < line.getMaxY();
               });
      });
      EXPECT_TRUE(level) << picture << " at " << describe(box) << " is not on the line of \"" << text << "\"";
    }
  }

  // A one-line strip: the letters of each label on it run through its middle, clear of its rims.
  void expectLineThroughTheMiddleOf(const std::string& picture) const {
    constexpr float kOffMiddle = 3;
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const engine::Rect strip = worldBox(shown);
    int lines = 0;
    for (const ShownText& words : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      for (const engine::Rect& line : words.lines) {
        if (!words.label || !overlap(line, strip)) continue;
        ++lines;
        EXPECT_NEAR(line.getMidY(), strip.getMidY(), kOffMiddle) << "\"" << words.text << "\" at " << describe(line) << " on " << picture
                                                                 << " at " << describe(strip);
      }
    }
    EXPECT_GT(lines, 0) << "no label stands on " << picture;
  }

  // The letters of each label on the shown picture keep `margin` clear of its edges.
  void expectLettersClearOfTheEdges(const std::string& picture, float margin) const {
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const engine::Rect box = worldBox(shown);
    const engine::Rect inner{box.getMinX() + margin, box.getMinY() + margin, box.size.width - 2 * margin, box.size.height - 2 * margin};
    for (const ShownText& words : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      for (const engine::Rect& line : words.lines) {
        if (!words.label || !overlap(line, box)) continue;
        EXPECT_TRUE(inside(line, inner)) << "\"" << words.text << "\" at " << describe(line) << " nears the edge of " << picture << " at "
                                         << describe(box);
      }
    }
  }

  // Every label on top with a shadow blurred wide shows it soft: beside its letters the shadow
  // fades without an edge, where copies of the letters drawn apart would show theirs.
  void expectSoftShadows() {
    constexpr int kWideBlur = 8;
    constexpr double kSoftStep = 24;
    int checked = 0;
    for (const ShownText& text : topTexts(engine::Director::getInstance()->getRunningScene())) {
      engine::Label* label = text.label;
      if (!label || !label->isShadowEnabled() || label->getShadowBlurRadius() < kWideBlur) continue;
      ++checked;
      const ScreenFrame shown = camera.draw();
      const ScreenFrame unshadowed = drawnWithoutShadow(label);
      const ScreenFrame bare = drawnWithout({label});
      const float reach = static_cast<float>(2 * label->getShadowBlurRadius());
      const engine::Rect box = text.box;
      const PixelBox pixels = shown.pixelsOf({box.getMinX() - reach, box.getMinY() - reach, box.size.width + 2 * reach,
                                              box.size.height + 2 * reach});
      EXPECT_LT(sharpestShadowStep(shown, unshadowed, bare, pixels), kSoftStep)
          << "the shadow of \"" << text.text << "\" at " << describe(box) << " shows edges: copies, not a blur";
    }
    EXPECT_GT(checked, 0) << "no label with a wide blurred shadow is shown";
  }

  // The screen drawn with the nodes hidden; they show again after.
  ScreenFrame drawnWithout(const std::vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes) node->setVisible(false);
    const ScreenFrame frame = camera.draw();
    for (engine::Node* node : nodes) node->setVisible(true);
    return frame;
  }

  static std::vector<engine::Node*> labelsOf(const std::vector<ShownText>& texts) {
    std::vector<engine::Node*> labels;
    for (const ShownText& text : texts) {
      if (text.label) labels.push_back(text.label);
    }
    return labels;
  }

  // The screen drawn with the label's look but not its shadow; the shadow is put back.
  ScreenFrame drawnWithoutShadow(engine::Label* label) {
    const LabelLook look(*label);
    LabelLook unshadowed = look;
    unshadowed.shadow = false;
    unshadowed.restore(*label);
    const ScreenFrame frame = camera.draw();
    look.restore(*label);
    return frame;
  }

  // Every shown picture drawn from that file that lies in a clipping list is as narrow as the
  // list's window and stands inside it from side to side (rows scroll up and down, not across).
  void expectAcrossTheirWindow(const std::string& picture) const {
    int checked = 0;
    for (engine::Node* row : picturesShown(picture)) {
      for (engine::Node* n = row->getParent(); n; n = n->getParent()) {
        const auto* view = dynamic_cast<engine::ScrollView*>(n);
        if (!view || !view->isClippingEnabled()) continue;
        ++checked;
        const engine::Rect box = worldBox(row);
        const engine::Rect window = worldBox(n);
        EXPECT_TRUE(box.getMinX() >= window.getMinX() - kSlack && box.getMaxX() <= window.getMaxX() + kSlack)
            << picture << " at " << describe(box) << " is cut by its list's window " << describe(window);
      }
    }
    EXPECT_GT(checked, 0) << "no " << picture << " is shown in a list";
  }

  // No band of the window's black along an edge of the screen: most of each edge line drawn.
  void expectNoBlackBands() {
    constexpr double kBlack = 8;
    const ScreenFrame frame = camera.draw();
    const int w = frame.width();
    const int h = frame.height();
    const auto blackShare = [&](int x0, int y0, int dx, int dy, int count) {
      int black = 0;
      for (int i = 0; i < count; ++i) black += difference(frame.at(x0 + i * dx, y0 + i * dy), Rgb{}) < kBlack;
      return static_cast<double>(black) / count;
    };
    EXPECT_LT(blackShare(0, 0, 1, 0, w), 0.5) << "a black band along the top";
    EXPECT_LT(blackShare(0, h - 1, 1, 0, w), 0.5) << "a black band along the bottom";
    EXPECT_LT(blackShare(0, 0, 0, 1, h), 0.5) << "a black band along the left";
    EXPECT_LT(blackShare(w - 1, 0, 0, 1, h), 0.5) << "a black band along the right";
  }

  // The words a shown picture carries stand out from it: their lightest and darkest pixels
  // lie 4.5:1 apart.
  void expectWordsStandOut(const std::string& words) {
    constexpr double kReadable = 4.5;
    const ScreenFrame frame = camera.draw();
    int checked = 0;
    for (const ShownText& text : shownTexts(engine::Director::getInstance()->getRunningScene())) {
      if (!text.picture || text.text != words) continue;
      ++checked;
      double light = 0;
      double dark = 1;
      for (const engine::Rect& line : text.lines) {
        const PixelBox box = frame.pixelsOf(line);
        for (int y = box.top; y < box.bottom; ++y) {
          for (int x = box.left; x < box.right; ++x) {
            light = std::max(light, luminance(frame.at(x, y)));
            dark = std::min(dark, luminance(frame.at(x, y)));
          }
        }
      }
      EXPECT_GE(contrastRatio(light, dark), kReadable) << "\"" << words << "\" at " << describe(text.box) << " does not stand out";
    }
    EXPECT_GT(checked, 0) << "\"" << words << "\" is not shown";
  }

  // The screen's box in world space.
  static engine::Rect screenBox() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    return {0, 0, screen.width, screen.height};
  }

  // Every part the animation player shows is drawn at its picture's own size; their boxes on
  // the screen, back to front.
  static std::vector<engine::Rect> expectPartsAtTheirPicturesSize(const ss::Player* player) {
    std::vector<engine::Rect> boxes;
    EXPECT_NE(player, nullptr);
    if (!player) return boxes;
    for (const ss::Player::DrawPart& part : player->currentParts()) {
      const engine::Size picture = engine::TextureCache::getInstance().addImage(*part.image)->getContentSize();
      EXPECT_EQ(part.size.width, picture.width) << *part.image;
      EXPECT_EQ(part.size.height, picture.height) << *part.image;
      boxes.push_back(player->getNodeToWorldTransform().concat(part.transform).applyToRect({0, 0, part.size.width, part.size.height}));
    }
    EXPECT_FALSE(boxes.empty()) << "the player shows no part";
    return boxes;
  }

  // For each shown picture drawn from that file (a stamp on its card), the words the
  // pictures under it carry beneath its middle, in drawing order; "" where none do.
  std::vector<std::string> wordsUnder(const std::string& picture) const {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    std::vector<std::string> found;
    for (engine::Node* node : picturesShown(picture)) {
      const engine::Rect box = worldBox(node);
      std::string words;
      for (const ShownText& text : texts) {
        if (text.picture && text.picture != node && text.box.containsPoint({box.getMidX(), box.getMidY()})) words = text.text;
      }
      found.push_back(words);
    }
    return found;
  }

  // The words a picture carries show on the screen, and no other shown picture lies over them.
  bool pictureWordsStandClear(const std::string& words) const {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    for (const ShownText& text : shownTexts(scene)) {
      if (!text.picture || text.text != words) continue;
      return engine::findNodes(scene, [&](engine::Node* node) {
               auto* sprite = dynamic_cast<engine::Sprite*>(node);
               return sprite && sprite != text.picture && isShown(sprite) && overlap(worldBox(sprite), text.box);
             }).empty();
    }
    return false;
  }

  // The words a picture carries are seen as painted: hiding the other shown pictures that lie
  // over them changes less than half the pixels of their letters (a cursor's rim may cross
  // them; a cursor or a veil laid over them changes them all).
  bool pictureWordsSeen(const std::string& words) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    for (const ShownText& text : shownTexts(scene)) {
      if (!text.picture || text.text != words) continue;
      const auto holds = [&](engine::Node* node) {
        for (engine::Node* n = text.picture; n; n = n->getParent()) {
          if (n == node) return true;
        }
        return false;
      };
      const std::vector<engine::Node*> over = engine::findNodes(scene, [&](engine::Node* node) {
        return dynamic_cast<engine::Sprite*>(node) && !holds(node) && isShown(node) && overlap(worldBox(node), text.box);
      });
      const ScreenFrame seen = camera.draw();
      const ScreenFrame bare = drawnWithout(over);
      int changed = 0;
      int letters = 0;
      for (const engine::Rect& line : text.lines) {
        const PixelBox pixels = seen.pixelsOf(line);
        letters += pixels.empty() ? 0 : areaOf(pixels);
        changed += changedPixels(seen, bare, line, kCoveringChange);
      }
      return letters > 0 && changed * 2 < letters;
    }
    return false;
  }

  // Each row of the open girl list lies on the line of the words naming the girl it chooses
  // ("全員" for every girl), and the chosen row's words show through its bar.
  void expectGirlRowsNamed() {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    auto* list = dynamic_cast<NodeCommonACList*>(
        engine::findNode(scene, [](engine::Node* node) { return dynamic_cast<NodeCommonACList*>(node) != nullptr; }));
    ASSERT_NE(list, nullptr) << "no girl list";
    const std::vector<ShownText> texts = shownTexts(scene);
    const int girls = static_cast<int>(DataMaster::getInstance()->getGirl().size());
    const auto nameOf = [girls](int row) { return row >= girls ? std::string("全員") : DataMaster::getInstance()->getGirlName(girls - row); };
    for (engine::Node* menu : list->getMenuImage()->getChildren()) {
      for (engine::Node* row : menu->getChildren()) {
        const float middle = worldBox(row).getMidY();
        std::string words;
        for (const ShownText& text : texts) {
          if (text.picture == list->getMenuImage() && text.box.getMinY() <= middle && middle <= text.box.getMaxY()) words = text.text;
        }
        EXPECT_EQ(words, nameOf(row->getTag())) << "row " << row->getTag();
      }
    }
    EXPECT_TRUE(pictureWordsSeen(nameOf(list->touchIndex))) << "the chosen row's bar hides its words";
  }

  // The words a picture carries show with a label on their line to their right (a rank and
  // the row it ranks), or, with `wordsFollow`, to their left (a count and what it counts).
  bool labelBeside(const std::string& words, bool wordsFollow = false) const {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    for (const ShownText& text : texts) {
      if (!text.picture || text.text != words) continue;
      for (const ShownText& label : texts) {
        const bool inOrder = wordsFollow ? label.box.getMaxX() < text.box.getMinX() : label.box.getMinX() > text.box.getMaxX();
        if (label.label && inOrder && label.box.getMinY() < text.box.getMidY() && text.box.getMidY() < label.box.getMaxY()) {
          return true;
        }
      }
    }
    return false;
  }

  // The labels whose letters a shown picture (its path ending with picture) lies over: an
  // icon drawn on a caption or a figure, which the text audit, reading words only, passes.
  std::vector<std::string> labelsUnderPicture(const std::string& picture) const {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const std::vector<engine::Node*> pictures = picturesShown(picture);
    std::vector<std::string> covered;
    for (const ShownText& text : shownTexts(scene)) {
      const bool under = text.label && std::any_of(pictures.begin(), pictures.end(), [&](engine::Node* node) {
        return std::any_of(text.lines.begin(), text.lines.end(),
                           [&](const engine::Rect& line) { return overlap(line, worldBox(node)); });
      });
      if (under) covered.push_back(text.name());
    }
    return covered;
  }

  // The shown texts whose letters come within gap of those of the shown text (a label's or
  // the words a picture carries), apart from its own node's: a mark that touches a figure.
  static std::vector<std::string> textsTouching(const std::string& text, float gap) {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    const auto widened = [gap](const engine::Rect& r) { return engine::Rect(r.getMinX() - gap, r.getMinY() - gap, r.size.width + 2 * gap, r.size.height + 2 * gap); };
    std::vector<std::string> touching;
    for (const ShownText& shown : texts) {
      if (shown.text != text) continue;
      for (const ShownText& other : texts) {
        if (other.node() == shown.node()) continue;
        const bool near = std::any_of(shown.lines.begin(), shown.lines.end(), [&](const engine::Rect& line) {
          return std::any_of(other.lines.begin(), other.lines.end(), [&](const engine::Rect& o) { return overlap(widened(line), o); });
        });
        if (near) touching.push_back(other.name());
      }
    }
    return touching;
  }

  // The texts that a shown web page shows more than once (its title over its own heading).
  static std::vector<std::string> textsShownTwiceOnPages() {
    std::vector<std::string> twice;
    for (engine::Node* page : engine::findNodes(engine::Director::getInstance()->getRunningScene(),
                                                [](engine::Node* node) { return dynamic_cast<engine::WebView*>(node) && isShown(node); })) {
      std::set<std::string> seen;
      for (const ShownText& text : shownTexts(page)) {
        if (text.label && !seen.insert(text.text).second) twice.push_back(text.text);
      }
    }
    return twice;
  }

  // The texts drawn before a shown picture (its path ending with picture) whose letters it
  // lies over, those it carries excepted: a frame laid over the words of the screen below.
  std::vector<std::string> textsUnderPicture(const std::string& picture) const {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const std::vector<engine::Node*> order = engine::findNodes(scene, [](engine::Node*) { return true; });
    const auto drawnAt = [&](engine::Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    const auto carries = [](engine::Node* picture, engine::Node* node) {
      for (; node; node = node->getParent()) {
        if (node == picture) return true;
      }
      return false;
    };
    std::vector<std::string> covered;
    for (engine::Node* cover : picturesShown(picture)) {
      for (const ShownText& text : shownTexts(scene)) {
        if (carries(cover, text.node()) || drawnAt(text.node()) > drawnAt(cover)) continue;
        const bool under = std::any_of(text.lines.begin(), text.lines.end(), [&](const engine::Rect& line) { return overlap(line, worldBox(cover)); });
        if (under) covered.push_back(text.name());
      }
    }
    return covered;
  }

  GalleryCamera camera;
  // What the audit found on each picture taken, over every shot of it.
  std::map<int, std::vector<std::string>> findingsShot;
};

// GalleryWalk: a player's walk that photographs each key state for the gallery and holds it
// against the pack and what a player sees (ScreenAudit.h); no picture, property list or
// particle file may be missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AuditNodes.h"
#include "GalleryCamera.h"
#include "KnownFindings.h"
#include "ScreenAudit.h"
#include "ScreenFrame.h"
#include "ShownTexts.h"
#include "anim/Player.h"
#include "engine/Director.h"
#include "engine/NodeQuery.h"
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

  // The walk on a device of that screen (in pixels); the design size's when empty.
  explicit GalleryWalk(engine::Size frame = {}) : camera(frame) {}

  // Photographs the screen and holds it against the pack.
  void shoot(int number, const std::string& screen, const std::string& state) {
    settle();
    waitForPages();
    EXPECT_FALSE(camera.shoot(number, screen, state).empty()) << screen << " " << state;
    for (const std::string& finding : auditScreen(engine::Director::getInstance()->getRunningScene(), samplePackPictures(), [this] { return camera.draw(); })) {
      if (!isKnownFinding(number, finding)) ADD_FAILURE() << number << " " << screen << " " << state << ": " << finding;
    }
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

  // Every number written on the shown picture says what it counts: words stand before it on
  // its line, or just over or under it.
  void expectNumbersCaptioned(const std::string& picture) const {
    constexpr float kCaptionGap = 120;
    engine::Node* shown = shownPicture(picture);
    ASSERT_NE(shown, nullptr) << picture;
    const engine::Rect area = worldBox(shown);
    const auto isNumber = [](const std::string& text) { return text.find_first_not_of("0123456789,+-/%.") == std::string::npos; };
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
        const bool before = sameLine && w.getMaxX() <= n.getMinX() + kSlack && n.getMinX() - w.getMaxX() < kCaptionGap;
        const bool sameColumn = w.getMinX() < n.getMaxX() && n.getMinX() < w.getMaxX();
        const float apart = std::min(std::fabs(w.getMinY() - n.getMaxY()), std::fabs(n.getMinY() - w.getMaxY()));
        return before || (sameColumn && apart < kCaptionGap / 2);
      });
      EXPECT_TRUE(captioned) << "\"" << number.text << "\" at " << describe(n) << " on " << picture << " says not what it counts";
    }
    EXPECT_GT(numbers, 0) << "no number is written on " << picture;
  }

  // The shown label's letters lie on paper, not on a frame's rim: drawn without the labels,
  // the middle of their lines is nearly white.
  void expectOnPaper(const std::string& text) {
    constexpr double kPaperLuminance = 0.8;
    constexpr double kTolerated = 0.02;
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const ShownText& t) { return t.label && t.text == text; });
    ASSERT_NE(found, texts.end()) << "\"" << text << "\" is not shown";
    for (const ShownText& label : texts) {
      if (label.label) label.label->setVisible(false);
    }
    const ScreenFrame behind = camera.draw();
    for (const ShownText& label : texts) {
      if (label.label) label.label->setVisible(true);
    }
    int pixels = 0;
    int dark = 0;
    for (const engine::Rect& line : found->lines) {
      const float quarter = line.size.height / 4;
      const PixelBox box = behind.pixelsOf({line.getMinX(), line.getMinY() + quarter, line.size.width, 2 * quarter});
      for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x, ++pixels) dark += luminance(behind.at(x, y)) < kPaperLuminance;
      }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_LE(dark, pixels * kTolerated) << "\"" << text << "\" at " << describe(found->box) << " lies off the paper";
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
      for (engine::Node* node : over) node->setVisible(false);
      const ScreenFrame bare = camera.draw();
      for (engine::Node* node : over) node->setVisible(true);
      int changed = 0;
      int letters = 0;
      for (const engine::Rect& line : text.lines) {
        const PixelBox pixels = seen.pixelsOf(line);
        letters += pixels.empty() ? 0 : (pixels.right - pixels.left) * (pixels.bottom - pixels.top);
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
  // the row it ranks).
  bool labelBeside(const std::string& words) const {
    const std::vector<ShownText> texts = shownTexts(engine::Director::getInstance()->getRunningScene());
    for (const ShownText& text : texts) {
      if (!text.picture || text.text != words) continue;
      for (const ShownText& label : texts) {
        if (label.label && label.box.getMinX() > text.box.getMaxX() && label.box.getMinY() < text.box.getMidY() &&
            text.box.getMidY() < label.box.getMaxY()) {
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

  GalleryCamera camera;
};

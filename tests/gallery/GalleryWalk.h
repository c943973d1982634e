// GalleryWalk: a player's walk that photographs each key state for the gallery and holds it
// against the pack and what a player sees (ScreenAudit.h); no picture, property list or
// particle file may be missing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GalleryCamera.h"
#include "KnownFindings.h"
#include "AuditNodes.h"
#include "ScreenAudit.h"
#include "ShownTexts.h"
#include "engine/Director.h"
#include "engine/NodeQuery.h"
#include "engine/WebView.h"
#include "support/GameJourney.h"

class GalleryWalk : public GameJourney {
 protected:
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

  GalleryCamera camera;
};

// GalleryWalk: a player's walk that photographs each key state for the gallery and holds it
// against the pack and what a player sees (ScreenAudit.h); no picture, property list or
// particle file may be missing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AuditNodes.h"
#include "GalleryCamera.h"
#include "KnownFindings.h"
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

  // The labels whose letters a shown picture (its path ending with picture) lies over: an
  // icon drawn on a caption or a figure, which the text audit, reading words only, passes.
  static std::vector<std::string> labelsUnderPicture(const std::string& picture) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const std::vector<engine::Node*> pictures = engine::findNodes(scene, [&](engine::Node* node) {
      const auto* sprite = dynamic_cast<engine::Sprite*>(node);
      return sprite && sprite->getTexture() && sprite->getTexture()->getName().ends_with(picture) && isShown(node);
    });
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

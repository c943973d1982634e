/*
 * Plays a freshly fetched movie with a row of test buttons over it. Entering deletes the stored
 * copy and requests the movie; setUpUi then adds the buttons and starts playback. The buttons are
 * also kept in buttons_, where isControlAt looks them up to tell a tap on a button from one beside
 * it. The table buttons pass their command to the native side, while the viewer button pushes
 * another scene on top of this one.
 */
#include "scenes/entry/DebugScene.h"

#include <array>

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "engine/FileUtils.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kMovieName = "title2.mp4";
constexpr const char* kButtonImage = "image/home/btn_present.png";
constexpr int kHomeSceneId = 0;
constexpr int kButtonZ = 2;
// The story model viewer's entry, beside the test buttons.
constexpr const char* kViewerImage = "image/system/btn_home.png";
constexpr const char* kViewerCaption = "ストーリー";
constexpr engine::Vec2 kViewerAt{600, 455};
constexpr int kViewerCaptionSize = 16;

// One row of the table below. A row's index becomes its button's tag, so the order of the rows
// ties each button to its command.
struct TestButton {
  engine::Vec2 at;
  const char* command;
  int value;
};
// By tag: hide and show the banner, an interstitial, a reward video.
constexpr std::array<TestButton, 4> kButtons = {{{{100, 255}, "setBannerVisible", 0},
                                                 {{200, 355}, "setBannerVisible", 1},
                                                 {{200, 455}, "showInterstitial", 0},
                                                 {{400, 455}, "showRewardVideo", 0}}};
}  // namespace

engine::Scene* DebugScene::createScene() { return createSceneWith<DebugScene>(); }

void DebugScene::onEnter() {
  MoviePlayerScene::onEnter();
  // Back from the story viewer: the menu stands as it was.
  if (isEntered_) return;
  isEntered_ = true;
  nameMovie(kMovieName);
  // Always the server's current copy.
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // Deleted before the request goes out, so a file found at this path afterwards is a newly
  // fetched one.
  if (files.isFileExist(moviePath)) files.removeFile(moviePath);
  requestMovie();
}

void DebugScene::setUpUi() {
  // A second call during playback would add the buttons again and start the movie over.
  if (isPlaying()) return;
  addButtons();
  play(false);
}

void DebugScene::addButtons() {
  for (size_t tag = 0; tag < kButtons.size(); ++tag) {
    engine::Node* button = ui::imageButton(Manager::getPathServerImage(kButtonImage),
                                           [this](engine::Ref* sender) { gotoDebug(sender); }, static_cast<int>(tag));
    button->setPosition(kButtons[tag].at);
    addChild(button, kButtonZ);
    buttons_.push_back(button);
  }
  engine::Node* viewer = ui::imageButton(Manager::getPathServerImage(kViewerImage),
                                         [this](engine::Ref* sender) { gotoDebugStory(sender); });
  viewer->setPosition(kViewerAt);
  addChild(viewer, kButtonZ);
  // The caption is wrapped to the width of the button's inner item and placed one level above it,
  // at the same point.
  engine::Node* caption = ui::centredLabel(kViewerCaption, kViewerCaptionSize, ui::buttonItem(viewer)->getContentSize().width);
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setPosition(kViewerAt);
  addChild(caption, kButtonZ + 1);
  // Kept with the others so that isControlAt covers it too; it has its own callback and no row in
  // the table.
  buttons_.push_back(viewer);
}

void DebugScene::gotoDebugStory(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Pushed, not replaced: this scene stays below and is entered again on return, which is why
  // onEnter checks isEntered_.
  Manager::pushScene(Manager::kDebugStorySceneId);
}

// Compares the point with the items' boxes in world coordinates, so the answer does not depend on
// how the buttons are nested.
bool DebugScene::isControlAt(const engine::Vec2& point) const {
  for (engine::Node* button : buttons_) {
    const engine::Node* item = ui::buttonItem(button);
    if (item && item->getWorldBoundingBox().containsPoint(point)) return true;
  }
  return false;
}

void DebugScene::gotoDebug(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  // The tag indexes the table, so a sender that is no node or has a tag outside 0 to 3 is dropped.
  // Tag 2, for example, sends showInterstitial with the value 0.
  if (!node || node->getTag() < 0 || node->getTag() >= static_cast<int>(kButtons.size())) return;
  const TestButton& button = kButtons[static_cast<size_t>(node->getTag())];
  NativeLauncher::nativeLaunch(button.command, "", "", "", button.value, 0, 0);
}

int DebugScene::sceneAfterMovie() const { return kHomeSceneId; }

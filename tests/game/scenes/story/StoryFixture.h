// A story player over a recording screen: the story settings and expression tables, three
// small character models and the project settings file in the writable folder, a main
// story stage whose script and voices a test gives, and the player pushed as the story
// top pushes it.
#pragma once

#include <string>
#include <vector>

#include "scenes/story/GameStoryScene.h"
#include "support/ScreenFixture.h"

namespace engine {
class Node;
}

class Live2DSprite;

class StoryFixture : public ScreenFixture {
 protected:
  StoryFixture();
  ~StoryFixture() override;

  // Main story 1 stage 1 with the script (a JSON array of line objects), a status row 1 and
  // a voice cue sheet without cues.
  void primeMainStory(const std::string& scriptRows);
  // The stage's voice cue sheet: each cue a tone of that many seconds.
  void writeVoices(const std::vector<std::pair<std::string, double>>& cues);
  // Pushes the player over a recording screen; the player is then the running screen.
  GameStoryScene* pushStory();
  GameStoryScene* story() const;
  // The 31st frame shows the first line.
  void stepToFirstLine() { settle(GameStoryScene::kStartFrames + 1); }
  void stepUntilTyped();
  void tapScreen();
  Live2DSprite* model(const std::string& name) const;
  // The running screen's label showing the text, on a visible branch; nullptr when none.
  engine::Node* label(const std::string& text) const;
  // The running screen's sprite drawing the picture (its file name ends so).
  engine::Node* picture(const std::string& fileEnd) const;
  // Taps the centre of the node through the touch dispatch.
  void tap(engine::Node* node);
  int mainStatus() const;
  bool logged(const std::string& line) const;

  RecordingScreen* below = nullptr;
  std::vector<std::string> logs;

  static constexpr const char* kVoiceName = "story_main_1_1";
};

// One script line: the keys given over an empty ordinary line.
std::string scriptLine(const std::string& keys);

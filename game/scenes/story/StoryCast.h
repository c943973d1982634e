// StoryCast: the character models of one story on their layer. Every model the script names
// is loaded before the first line; each line places up to three of them by how many slots
// it fills, restarts their motions and expressions, brings the speaker to the front, and
// every frame opens the speaker's mouth with the loudness of the voice line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "widgets/story/StoryScript.h"

namespace engine {
class Node;
}
class Live2DSprite;

class StoryCast {
 public:
  static constexpr int kOffScreen = 99;
  // Level meter: eight channels summed in dB, silence at -96 each.
  static constexpr float kLevelOffset = 768;
  static constexpr float kLevelRange = 850;
  static constexpr int kPlaying = 2;

  explicit StoryCast(engine::Node* modelLayer) : layer_(modelLayer) {}

  // Adds the model to the layer under its name; false (and logged) when the node cannot be made.
  bool loadL2dModel(const std::string& name);
  // Loads every model of the script once, in line and slot order, and parks them off screen.
  void preload(const StoryScript& script);
  // Places the line's cast; returns the number of occupied slots.
  int placeLine(const StoryLine& line);
  // The speaker's mouth follows the voice while it plays, else it closes.
  void lipSync(int voicePlaybackId);
  // The mouth opening of a level meter reading.
  static float mouthOf(int level);

  // Every model off screen, mouths shut, nobody in front: for a viewer that shows one model.
  void parkAll();
  void showAlone(const std::string& name, int motion, int emotion);

  Live2DSprite* model(const std::string& name) const;
  const std::vector<std::string>& loadOrder() const { return loadOrder_; }
  const std::string& speaker() const { return speaker_; }
  void setSpeaker(const std::string& name) { speaker_ = name; }

 private:
  engine::Node* layer_;
  std::map<std::string, Live2DSprite*> models_;
  std::vector<std::string> loadOrder_;
  std::string speaker_;
};

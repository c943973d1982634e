// The dorm's and the shooting game's pictures: the rooms and their layers at each time of
// day, every girl in every action the dorm's action table gives her, the pets, the bubbles
// and marks, and the shooting game's sky tiles; and the particle effects beside them.
#include <nlohmann/json.hpp>
#include <set>

#include "PackTree.h"
#include "SamplePack.h"
#include "engine/TextFormat.h"

using nlohmann::json;

namespace {

constexpr int kTimesOfDay = 3;
constexpr int kHomeLayers = 8;
constexpr int kFirstFloorLayers = 9;
constexpr int kSecondFloorLayers = 11;
// The floors' layers drawn anew for each time of day; the others are one picture, "_0_".
const std::set<int> kFirstFloorTimed = {1, 7, 8, 9};
const std::set<int> kSecondFloorTimed = {1};
constexpr int kGirls = 8;
constexpr int kFramesPerPose = 3;
constexpr int kBubbleSizes = 5;
constexpr int kDifficulties = 5;
constexpr int kTiles = 3;
constexpr int kLayers = 3;

}  // namespace

std::vector<std::string> SamplePack::dormPictures() const {
  std::vector<std::string> names;
  for (int time = 1; time <= kTimesOfDay; ++time) {
    for (int layer = 1; layer <= kHomeLayers; ++layer) names.push_back(engine::formatText("image/bg/home_%d_%d.png", time, layer));
  }
  const auto floor = [&](int number, int layers, const std::set<int>& timed) {
    for (int layer = 1; layer <= layers; ++layer) {
      if (!timed.count(layer)) {
        names.push_back(engine::formatText("image/bg/dorm_0_%d_%d.png", number, layer));
        continue;
      }
      for (int time = 1; time <= kTimesOfDay; ++time) {
        names.push_back(engine::formatText("image/bg/dorm_%d_%d_%d.png", time, number, layer));
      }
    }
  };
  floor(1, kFirstFloorLayers, kFirstFloorTimed);
  floor(2, kSecondFloorLayers, kSecondFloorTimed);
  bool ok = false;
  const json actions = json::parse(packtree::readFile(source_ + "/tables/master_hakoniwa_action.json", &ok), nullptr, false);
  for (const json& row : actions.is_array() ? actions : json::array()) {
    const int chara = row.value("CHARA_ID", 0);
    const int action = row.value("ACTION_ID", 0);
    for (int frame = 0; frame < kFramesPerPose; ++frame) {
      names.push_back(engine::formatText("image/hakoniwa/chara%d/chara%d_%d_%d.png", chara, chara, action, frame));
    }
  }
  // The pets: a cat (1) and a puppy facing left (2) and right (3, its two steps only).
  for (const auto& [pose, frame] : std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}) {
    names.push_back(engine::formatText("image/hakoniwa/chara0/chara0_%d_%d.png", pose, frame));
  }
  for (int girl = 1; girl <= kGirls; ++girl) {
    for (int size = 0; size <= kBubbleSizes; ++size) {
      names.push_back(engine::formatText("image/hakoniwa/pop_txt_%d_%d.png", girl, size));
      names.push_back(engine::formatText("image/hakoniwa/pop_undertxt_%d_%d.png", girl, size));
    }
  }
  return names;
}

std::vector<std::string> SamplePack::shootingPictures() const {
  std::vector<std::string> names;
  for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
    for (int tile = 1; tile <= kTiles; ++tile) {
      for (int layer = 1; layer <= kLayers; ++layer) {
        names.push_back(engine::formatText("image/shooting/bg%d_%d_%d.png", difficulty, tile, layer));
      }
    }
  }
  names.push_back("particle/spark.png");
  return names;
}

// The particle descriptions of source/particles/ next to their spark picture.
bool SamplePack::writeParticles() {
  const std::string dir = source_ + "/particles/";
  for (const std::string& name : packtree::namesIn(dir)) {
    bool ok = false;
    const std::string text = packtree::readFile(dir + name, &ok);
    if (!ok || !writeResource("particle/" + name, text)) return fail("cannot copy particle " + name);
  }
  return true;
}

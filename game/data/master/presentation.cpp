// Live2D model file sets and the story player's speaker styles and expressions.
#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"

namespace mr = masterrows;

namespace {

// Composes the file set of a Live2D model from fixed name patterns and looks up story rows in
// master tables. Every model path goes through live2dPath, and only the moc, the textures and the
// idle motion depend on the model name. The two comment lookups share one table and one fallback,
// firstOrLast, and differ just in the column they match.
constexpr int kTextureCount = 9;
constexpr int kMotionCount = 14;
constexpr int kExpressionCount = 39;
constexpr const char* kSpecialIdleModel = "girl37";
constexpr const char* kStorySettingsFile = "master_story_settings.json";

std::string live2dPath(const std::string& name) { return Manager::getPathServerLive2d(name); }

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // Room for 255 characters; snprintf cuts a longer path short instead of overrunning.
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// An unmatched value yields the last row, so that row serves as the default and its place in the
// table matters. The empty check comes first because back() needs at least one row.
FieldMap firstOrLast(const FieldMapList& rows, const std::string& column, const std::string& value) {
  if (rows.empty()) return {};
  const FieldMap row = mr::firstRow(rows, mr::textIs(column, value));
  return row.empty() ? rows.back() : row;
}

}  // namespace

FieldMap DataMaster::getL2dSettings(const std::string& model) {
  VariantList textures;
  for (int i = 0; i < kTextureCount; ++i) {
    textures.emplace_back(live2dPath(formatted("live2d/%s.1024/texture_%02d.png", model.c_str(), i)));
  }
  VariantList motions;
  motions.emplace_back(live2dPath(model == kSpecialIdleModel ? "live2d/motions/idle_02.mtn" : "live2d/motions/idle_01.mtn"));
  // The idle motion holds index 0, so m_01 lands at index 1 and m_14 at index 14.
  for (int i = 1; i <= kMotionCount; ++i) {
    motions.emplace_back(live2dPath(formatted("live2d/motions/m_%02d.mtn", i)));
  }
  VariantList emotions;
  for (int i = 1; i <= kExpressionCount; ++i) {
    emotions.emplace_back(live2dPath(formatted("live2d/expressions/f_%02d.exp.json", i)));
  }
  return {{"moc", live2dPath("live2d/" + model + ".moc")},
          {"textures", textures},
          {"motions", motions},
          {"emotions", emotions},
          {"pose", live2dPath("live2d/pose.json")},
          {"physics", live2dPath("live2d/physics.json")}};
}

FieldMap DataMaster::getCommentSettings(const std::string& name) {
  return firstOrLast(*table(kStorySettingsFile), "NAME", name);
}

FieldMap DataMaster::getCommentSettings2(const std::string& modelName) {
  return firstOrLast(*table(kStorySettingsFile), "MODEL_NAME", modelName);
}

const FieldMapList& DataMaster::getStoryEmotions() { return shared("master_story_emotions.json"); }

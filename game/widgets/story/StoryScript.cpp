/*
 * Turns the rows of a story script into typed StoryLines, in their order. fromJson parses the text
 * and hands the rows to fromRows, which drops those that isLine refuses and converts the rest with
 * lineOf. Empty slots are brought to one form on the way in, so later checks need only test for an
 * empty string.
 */
#include "widgets/story/StoryScript.h"

#include <algorithm>

#include "data/master/DataMaster.h"
#include "engine/Log.h"

namespace {

// In this and the next two tables, entry i belongs to slot i, so each needs kSlots entries.
constexpr const char* kCharaKeys[] = {"CHARA_1", "CHARA_2", "CHARA_3"};
constexpr const char* kEmotionKeys[] = {"CHARA_EMO_1", "CHARA_EMO_2", "CHARA_EMO_3"};
constexpr const char* kMotionKeys[] = {"CHARA_MOVE_1", "CHARA_MOVE_2", "CHARA_MOVE_3"};
constexpr const char* kLineKeys[] = {"CHARA_1",      "CHARA_2",      "CHARA_3", "CHARA_EMO_1", "CHARA_EMO_2",
                                     "CHARA_EMO_3",  "CHARA_MOVE_1", "CHARA_MOVE_2", "CHARA_MOVE_3", "TALK_ID",
                                     "NAME",         "DETAIL",       "SOUND",   "BG",          "BGM",
                                     "STILL"};
// Compared as exact text. An empty BGM is not among them, so it does not stop the music.
constexpr const char* kStoppedMusic[] = {"0", "0.0000000"};

std::string textOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asString(); }

// Only the presence of a key counts: a row with an empty DETAIL is still a line.
bool isLine(const FieldMap& row) {
  return std::any_of(std::begin(kLineKeys), std::end(kLineKeys), [&row](const char* key) { return row.count(key) > 0; });
}

// The match is exact, so any other text, the empty one included, makes an ordinary line.
StoryLine::Kind kindOf(const std::string& still) {
  if (still == StoryScript::kNameInputStill) return StoryLine::Kind::NameInput;
  if (still == StoryScript::kMovieStill) return StoryLine::Kind::Movie;
  return StoryLine::Kind::Ordinary;
}

StoryLine lineOf(const FieldMap& row) {
  StoryLine line;
  for (size_t slot = 0; slot < StoryLine::kSlots; ++slot) {
    const std::string name = textOf(row, kCharaKeys[slot]);
    line.chara[slot] = StoryScript::isEmptyName(name) ? std::string() : name;
    line.emotion[slot] = fieldOf(row, kEmotionKeys[slot]).asInt();
    line.motion[slot] = fieldOf(row, kMotionKeys[slot]).asInt();
  }
  line.talkId = fieldOf(row, "TALK_ID").asInt();
  line.name = textOf(row, "NAME");
  line.detail = textOf(row, "DETAIL");
  line.sound = textOf(row, "SOUND");
  line.bg = textOf(row, "BG");
  line.bgm = textOf(row, "BGM");
  line.kind = kindOf(textOf(row, "STILL"));
  return line;
}

}  // namespace

// Gaps do not matter: with slots 0 and 2 filled the result is 2.
int StoryLine::occupiedSlots() const {
  return static_cast<int>(std::count_if(chara.begin(), chara.end(), [](const std::string& name) { return !name.empty(); }));
}

bool StoryLine::stopsMusic() const { return StoryScript::isMusicStop(bgm); }

bool StoryScript::isMusicStop(const std::string& bgm) {
  return std::find(std::begin(kStoppedMusic), std::end(kStoppedMusic), bgm) != std::end(kStoppedMusic);
}

bool StoryScript::isEmptyName(const std::string& value) { return value.empty() || value == "0" || value == "0.0000000"; }

StoryScript StoryScript::fromRows(const FieldMapList& rows) {
  StoryScript script;
  script.lines_.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!isLine(rows[i])) {
      engine::logWarning("story script: row %zu is not a line, skipped", i);
      ++script.skipped_;
      continue;
    }
    // A skipped row leaves no gap, so line numbers can differ from row numbers: if row 2 of five
    // is dropped, lines_[2] holds row 3.
    script.lines_.push_back(lineOf(rows[i]));
  }
  return script;
}

StoryScript StoryScript::fromJson(const std::string& text) { return fromRows(DataMaster::parseJsonString(text, true)); }

// StoryScript: the lines of a story script file ("master_%s.json"), one row per line, read
// into typed lines. Numbers arrive in master-data form, so an empty character slot may be
// the empty text, "0" or "0.0000000". A row that carries none of the script's keys is not a
// line: it is left out and logged, and the story plays on without it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Variant.h"

struct StoryLine {
  enum class Kind { Ordinary, NameInput, Movie };
  static constexpr int kSlots = 3;

  // Model names; empty for an empty slot.
  std::array<std::string, kSlots> chara;
  // 1-based numbers as the script writes them (1 = the model's first expression, idle motion).
  std::array<int, kSlots> emotion{};
  std::array<int, kSlots> motion{};
  // 1, 2 or 3 names the speaking slot; any other value means nobody speaks.
  int talkId = 0;
  std::string name;
  std::string detail;
  std::string sound;
  std::string bg;
  std::string bgm;
  Kind kind = Kind::Ordinary;

  // The slot names an empty slot, or no slot.
  bool isEmptySlot(int slot) const { return slot < 0 || slot >= kSlots || chara[static_cast<size_t>(slot)].empty(); }
  int occupiedSlots() const;
  // "0" or "0.0000000": the music stops.
  bool stopsMusic() const;
};

class StoryScript {
 public:
  static constexpr const char* kNameInputStill = "-1.0000000";
  static constexpr const char* kMovieStill = "movie1";

  static StoryScript fromRows(const FieldMapList& rows);
  // The text of a script file (a master JSON array, its first element the header).
  static StoryScript fromJson(const std::string& text);
  // The empty text, "0" and "0.0000000" name no model.
  static bool isEmptyName(const std::string& value);
  // "0" and "0.0000000" as the music of a line: the music stops.
  static bool isMusicStop(const std::string& bgm);

  const std::vector<StoryLine>& lines() const { return lines_; }
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const StoryLine& operator[](size_t index) const { return lines_[index]; }
  int skippedRows() const { return skipped_; }

 private:
  std::vector<StoryLine> lines_;
  int skipped_ = 0;
};

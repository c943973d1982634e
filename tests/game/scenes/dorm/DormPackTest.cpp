// The dorm's and the shooting game's master data and files in the pack as built, read as the
// game reads them: every place a schedule names exists with its pictures, and every
// difficulty's spawn schedule fits its song with the pictures and sounds it shows.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/TextFormat.h"
#include "support/Files.h"
#include "tools/samplepack/PackFixture.h"

namespace {

using DormPackTest = PackFixture;

// Looks below resource/ only; the song package lies beside that folder and is checked by its full
// path.
bool packHas(const std::string& relative) { return std::filesystem::exists(kPack + "resource/" + relative); }

TEST_F(DormPackTest, every_girl_a_schedule_places_stands_on_a_known_place_with_her_pictures_words_and_voice) {
  // Faults are gathered and reported together at the end, so one run shows them all. Being a set,
  // it names a picture missing from many slots once.
  std::set<std::string> faults;
  int placed = 0;
  for (int weekday = 0; weekday < 7; ++weekday) {
    for (const FieldMap& slot : master().getHakoniwaSchedule(weekday)) {
      for (int girl = 1; girl <= 8; ++girl) {
        const std::string n = std::to_string(girl);
        const int field = fieldOf(slot, "FIELD" + n).asInt();
        const int action = fieldOf(slot, "ACTION" + n).asInt();
        const std::string at = engine::formatText("weekday %d %02d:%02d girl %d", weekday, fieldOf(slot, "HOUR").asInt(),
                                                  fieldOf(slot, "MINUTE").asInt(), girl);
        // Only both zeros together mean that the girl is absent. Field 0 with an action is a real
        // place, as the range 0 to 2 below shows.
        if (field == 0 && action == 0) continue;
        ++placed;
        if (field < 0 || field > 2) faults.insert(at + ": field " + std::to_string(field));
        // One column may list several places joined by a dash: "3-5" is checked as place 3 and
        // place 5, and each needs its own row.
        for (const std::string& pos : Manager::split(fieldOf(slot, "POS" + n).asString(), "-")) {
          if (master().getHakoniwaPos(field, leadingInt(pos)).empty()) faults.insert(at + ": no place " + pos);
        }
        if (master().getHakoniwaAction(girl, action).empty()) faults.insert(at + ": no action row");
        for (int image = 0; image <= 2; ++image) {
          // Three pictures per action: girl 3 with action 2 needs chara3_2_0.png, chara3_2_1.png
          // and chara3_2_2.png in the folder chara3.
          const std::string picture = engine::formatText("image/hakoniwa/chara%d/chara%d_%d_%d.png", girl, girl, action, image);
          if (!packHas(picture)) faults.insert(picture);
        }
        // Action 7 needs no words or voice, but its row and pictures have been checked by this
        // point.
        if (action == 7) continue;
        const FieldMap comment = master().getHakoniwaComment(girl, action);
        if (comment.empty()) faults.insert(at + ": nothing to say");
        // The file's last number comes from the comment row, so it is looked for only when that
        // row exists.
        const std::string voice = engine::formatText("sound/system_voice/hakoniwa/chara%d/chara%d_%d_%d.mp3", girl, girl,
                                                     action, fieldOf(comment, "SUB_ID").asInt());
        if (!comment.empty() && !packHas(voice)) faults.insert(voice);
      }
    }
  }
  // More than 224 placements must have been seen; an empty schedule would otherwise pass without a
  // single check.
  EXPECT_GT(placed, 7 * 8 * 4);
  for (int time = 1; time <= 3; ++time) {
    for (const std::string& room : {engine::formatText("image/bg/dorm_%d_1_1.png", time),
                                    engine::formatText("image/bg/dorm_%d_2_1.png", time),
                                    engine::formatText("image/bg/home_%d_8.png", time)}) {
      if (!packHas(room)) faults.insert(room);
    }
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(DormPackTest, every_difficulty_s_schedule_fits_its_song_and_shows_what_the_pack_holds) {
  const FieldMap song = master().getMusicTitle(40001, 1);
  ASSERT_EQ(fieldOf(song, "MUSIC").asString(), "song_40001");
  const std::filesystem::path package = kPack + "packages/music_song_40001.zip";
  EXPECT_TRUE(std::filesystem::exists(package)) << "the package the game asks the server for";
  // Length from file size: 44 bytes of header, then 44100 samples a second of 2 bytes each, one
  // channel. A file of 8820044 bytes lasts 100 seconds. Another sample format would make this
  // wrong.
  const float seconds = static_cast<float>(std::filesystem::file_size(kPack + "resource/music/song_40001.wav") - 44) /
                        (44100 * 2);
  std::set<std::string> faults;
  for (int difficulty = 1; difficulty <= 5; ++difficulty) {
    const FieldMapList rows = master().getAfEnemyTime(difficulty);
    EXPECT_GT(rows.size(), 30u) << difficulty;
    for (const FieldMap& row : rows) {
      const int kind = fieldOf(row, "ENEMY_TYPE").asInt();
      const int id = fieldOf(row, "ENEMY_ID").asInt();
      // Each entry needs five seconds of song after it: in a song of 100 seconds, 95 still fits
      // and 95.5 is a fault.
      if (fieldOf(row, "AT").asFloat() + 5 > seconds) faults.insert("appears after the song: " + std::to_string(difficulty));
      // Kind 1 is an enemy, kind 2 a block, and any other value is treated as a coin. Only enemies
      // also need a master row and a picture of their shot.
      const char* picture = kind == 1 ? "image/shooting/enemy%d.png" : kind == 2 ? "image/shooting/block%d.png"
                                                                              : "image/shooting/coin%d.png";
      if (!packHas(engine::formatText(picture, id))) faults.insert(engine::formatText(picture, id));
      if (kind == 1 && master().getAfEnemy(id).empty()) faults.insert("no enemy row " + std::to_string(id));
      if (kind == 1 && !packHas(engine::formatText("image/shooting/enemy%d_att.png", id))) faults.insert("shot of " + std::to_string(id));
    }
    EXPECT_GT(master().getAfBgSpeed(difficulty), 10) << "at least a point a frame";
    // Three tiles of three layers make 9 pictures per difficulty, 45 in all.
    for (int tile = 1; tile <= 3; ++tile) {
      for (int layer = 1; layer <= 3; ++layer) {
        const std::string name = engine::formatText("image/shooting/bg%d_%d_%d.png", difficulty, tile, layer);
        if (!packHas(name)) faults.insert(name);
      }
    }
  }
  // The cue sheet is read as JSON here, and its names go into a set so that their order does not
  // matter.
  const auto sheet = nlohmann::json::parse(readAll(kPack + "resource/sound/se/shooting/shooting_effect.acb"));
  std::set<std::string> cues;
  for (const auto& cue : sheet["cues"]) cues.insert(cue["name"].get<std::string>());
  for (const char* cue : {"gameover", "clear", "coin", "damage", "att", "kill", "se_btn_positive", "se_btn_negative"}) {
    if (!cues.count(cue)) faults.insert(std::string("no cue ") + cue);
  }
  for (const char* file : {"particle/game_clear.plist", "particle/game_clear2.plist", "particle/p_touch.plist",
                           "particle/spark.png"}) {
    if (!packHas(file)) faults.insert(file);
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace

/*
 * Builds a complete resource pack from the sources under source_: sealed tables, keys, pictures,
 * fonts, sounds, voices, models, animations, movies and finally the zip packages with their index.
 * write() runs the steps in order; they put their files under resource_, from which writePackages
 * zips, or under assets_, which holds the application's own copies. The steps share state through
 * members: writeTables counts the cards that cardPictures names, and writeStoryVoices records the
 * stories that writePackages zips. Packaging therefore comes after the steps that fill resource_.
 * A step that fails prints its reason through fail() and returns false, which ends the run.
 */
#include "SamplePack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include "Archive.h"
#include "Composer.h"
#include "PackTree.h"
#include "Parallel.h"
#include "Pictures.h"
#include "Sounds.h"
#include "Speech.h"
#include "Synthesizer.h"
#include "TitleMovie.h"

using nlohmann::json;

namespace {

// version.json carries this number, and writePackages makes a numbered package for each version
// from 2 up to it; at 2 that is the single package "2".
constexpr int kResourceVersion = 2;
constexpr const char* kTutorialPackage = "tutorial_2";
constexpr const char* kDebugMovie = "title2.mp4";
constexpr int kGirlCount = 9;
constexpr int kPlateItemType = 5;
// espeak-ng's female variants "+f1" to "+f5", and the pitch each girl speaks at.
constexpr int kSpeechVoices = 5;
// Frames count from 0, so these pictures run from "img0.png" to "img43.png".
constexpr int kMovieFrames = 44;
// The looping background of the live's result.
constexpr int kBackgroundMovieFrames = 45;
// The personal stage lists of girls 1 to 8 stand on "image/bg/bg38.png" to "image/bg/bg45.png".
constexpr int kFirstGirlBackground = 38;
constexpr int kGirlBackgrounds = 8;
constexpr const char* kMissingBackground = "bg_nowhere";
// Girl n speaks at 35 + 5 * n: girl 1 at 40, girl 9 at 80. A speaker without a girl's model counts
// as girl 0 and speaks at the base pitch itself.
constexpr int kBasePitch = 35;
constexpr int kPitchStep = 5;
constexpr const char* kProfileLines[] = {"わたしのこと、もっとしってほしいな。", "きょうも、いっしょにがんばろうね。"};
// The title calls of girls 1 to 8, which the title draws from at random and the settings pages
// play (girl 1's first) to preview the voice volume.
constexpr const char* kTitleLines[] = {"ヴィヴルーン！", "ようこそ、ヴィヴルーンへ！", "きょうも、ステージへいこう！"};
// One fewer than kGirlCount: girl 9 gets a model and story pictures but no title call.
constexpr int kTitleGirls = 8;
// Numbered from 0, "texture_00.png" to "texture_08.png"; the parts in writeModels draw from
// textures 0, 2, 3 and 4.
constexpr int kTextureCount = 9;
// Motion m swings PARAM_ANGLE_X up to 2 * m, so the last of 14 peaks at 28, inside the parameter's
// limit of 30. A sixteenth motion would pass that limit.
constexpr int kMotionCount = 14;
constexpr int kExpressionCount = 39;
// Effects ring on after their last note; menu tunes loop over a few bars at a tempo of their own.
constexpr double kCueRingSeconds = 0.3;
constexpr int kMenuBars = 8;
// A tune's tempo is 96 + (seed * 7) % 40, which lies between 96 and 135: seed 10 gives 70 % 40 =
// 30, so 126. As 7 and 40 share no factor, forty seeds in a row give forty different tempos.
constexpr int kMenuSlowestBpm = 96;
constexpr int kMenuTempoStep = 7;
constexpr int kMenuTempoSpread = 40;
// The title movie's fanfare fills the movie.
constexpr int kFanfareBars = 2;
constexpr int kFanfareSeed = 3;
// espeak-ng speaks at this rate; the voices' MP3 keep it. Without espeak-ng, voices are tones.
constexpr int kVoiceRate = 22050;
constexpr double kFallbackVoiceHz = 260;
constexpr double kFallbackVoiceStepHz = 40;
constexpr double kFallbackVoiceSeconds = 0.3;
constexpr const char* kTitleMovieFolder = "image/chara/large/";
constexpr int kNoteDesigns = 3;
constexpr int kMusicTypes = 3;
constexpr int kLoadFrames = 8;
constexpr int kLoadGirls = 8;
// The type fonts' drop is worked out from this height, so a change here needs a new kTypeFontDrop.
constexpr int kFontCellHeight = 36;
constexpr int kSkillKinds = 7;
// The bitmap fonts the application ships for its number labels.
constexpr const char* kBitmapFonts[] = {"font_score_d", "font_score_c", "font_score_b", "font_score_a", "font_score_s",
                                        "font_combo",   "font_life",    "font_pvp_combo", "font_rank", "disc_num",
                                        "font_daynum",
                                        "font_storypoint", "font_score", "font_combo_result", "font_timing",
                                        "font_shinmitsu", "font_friendpoint", "font_lvupevent_bonus", "font_ranking",
                                        "font_team_ranking"};
// A card's level in its type's letters: the screens top-align it in a box 60 high whose middle
// is its plate's, so the letters stand 12 down in their line, in the box's middle.
constexpr const char* kTypeFonts[] = {"font_type1", "font_type2", "font_type3"};
// Half of what the 36 high line leaves free in the box: (60 - 36) / 2 = 12.
constexpr int kTypeFontDrop = 12;
// The shooting game's coin count sets its letters 9 closer than they are wide apart.
constexpr const char* kShootingScoreFont = "font_shooting_score";
constexpr int kShootingScoreSpacing = 9;

// The first-install packages in the order the game fetches them, with what each carries.
const std::vector<std::pair<std::string, std::vector<std::string>>> kFirstInstall = {
    {"1_bg", {"image/bg"}},
    {"1_card160", {"image/chara/card160"}},
    {"1_card640", {"image/chara/card640"}},
    {"1_effect", {"image/chara/effect"}},
    {"1_icon", {"image/chara/icon", "image/item"}},
    {"1_stand", {"image/chara/stand"}},
    {"1_movie", {"image/chara/large"}},
    {"1_sound", {"sound"}},
    {"1_ssbp", {"ssbp"}},
    {"1_pkg", {"json", "server-public-key.pem", "image/another", "image/system", "image/home", "image/story", "image/event", "image/pvp",
               "image/gacha", "image/shop", "image/live", "image/game", "image/lesson", "image/friend", "image/login",
               "image/mission", "image/music", "image/hakoniwa", "image/shooting", "image/load", "image/node", "particle",
               "image/movie", "image/smallchara", "image/tutorial", "image/memorial", "image/rv", "image/present", "image/panel_mission",
               "image/btn_dmy.png"}},
};

// Pictures the application ships itself (package paths).
bool isPackagedPicture(const std::string& relative) {
  // The title and its terms popup show before the first download.
  for (const char* prefix : {"image/system/", "image/chara/icon_frame/", "image/chara/card_frame", "image/btn_dmy.png",
                             "image/another/icon_noget.png", "image/bg/splash", "image/bg/bg_title.png",
                             "image/bg/title0_", "image/tutorial/popup_tutorial", "image/tutorial/btn_",
                             // Its transfer panels, the PIN and security popups, the terms pages and
                             // the first download's indicator too.
                             "image/migration/", "image/another/btn_ok.png", "image/another/btn_cancel.png",
                             "image/another/btn_menu8.png", "image/another/header_migration.png",
                             "image/another/btn_passcode.png", "image/another/popup_user.png",
                             "image/another/btn_security", "image/another/security_popup",
                             "image/another/popup_kiyaku", "image/another/txt_kiyaku", "image/another/btn_close.png",
                             "image/load/", "image/smallchara/",
                             // The loading indicator's backdrop shows during the first download;
                             // the live and its result name their pictures by the package path.
                             "image/bg/bg_live_1.png", "image/live/"}) {
    // rfind with position 0 tries a match at the start alone, so this is a "starts with" test. An
    // entry can name one file, a folder, or a family: "image/bg/splash" takes in splash1.png to
    // splash3.png.
    if (relative.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Fills one or two numbers into a printf pattern; a pattern with a single %d ignores b. The text
// is cut at 159 characters, so patterns must stay well below that.
std::string format(const char* pattern, int a, int b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// The names pattern gives for 1 ... count.
std::vector<std::string> numbered(const char* pattern, int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(format(pattern, n));
  return names;
}

// Parses with exceptions off, so bad JSON comes back as a discarded value instead of a throw. ok
// is true only when the file was read and its text parsed; callers that care have to check it
// before using the value.
json readJson(const std::string& path, bool& ok) {
  bool read = false;
  const std::string text = packtree::readFile(path, &read);
  json value = json::parse(text, nullptr, false);
  ok = read && !value.is_discarded();
  return value;
}

// The header element of a master file: every column of the table, in first-seen order.
// The local game server runs the events by these, and holds the lives it is sent against
// what the pack's songs, cards and skills can give, in plain rows beside its key.
bool isServerTable(const std::string& name) {
  // These names must match in full; the families below match by their beginning, so "master_skill"
  // takes in each table whose name starts that way.
  static const std::set<std::string> names = {
      "master_events.json",          "master_team_name.json",        "master_music.json",
      "master_music_keisu.json",     "master_judge.json",            "master_combo.json",
      "master_chara.json",           "master_rare.json",             "master_user_rank.json",
      "master_event_levelup.json",   "master_pvp_rank_bonus.json",   "master_score_event_gain_point.json",
      "master_exchange_event_gain_point.json", "master_levelup_event_gain_point.json",
      "master_pvp_event_gain_point.json", "master_exchange_event_reward_personal.json"};
  for (const char* family : {"master_title", "master_skill", "master_captain_skill"}) {
    if (name.rfind(family, 0) == 0) return true;
  }
  return names.count(name) > 0;
}

// Gathers the columns of all rows, because a row may leave some out: {"ID":1} and
// {"ID":2,"BG":"x"} together give {"ID":"ID","BG":"BG"}. Each column maps to its own name. The
// rows must be objects, and no rows give an empty object.
json headerOf(const json& rows) {
  json header = json::object();
  for (const json& row : rows) {
    for (const auto& [column, value] : row.items()) {
      if (!header.contains(column)) header[column] = column;
    }
  }
  return header;
}

}  // namespace

// Lists the cues with their place in the list as id, so the order of `cues` decides the ids. Cues
// "a" and "b" with ".wav" become id 0 with file "a.wav" and id 1 with "b.wav". The file has no
// folder: the sound has to lie beside its sheet.
json SamplePack::cueSheet(const std::vector<std::string>& cues, const std::string& category, const std::string& extension) {
  json sheet = {{"cues", json::array()}};
  for (size_t i = 0; i < cues.size(); ++i) {
    sheet["cues"].push_back({{"id", i}, {"name", cues[i]}, {"file", cues[i] + extension}, {"category", category}});
  }
  return sheet;
}

// The two folders are built from out_, not from outDir, which has been moved from by then. Members
// are initialised in the order of their declaration, so out_ has to stay declared before resource_
// and assets_.
SamplePack::SamplePack(std::string sourceDir, std::string outDir)
    : source_(std::move(sourceDir)), out_(std::move(outDir)), resource_(out_ + "/resource/"), assets_(out_ + "/assets/") {}

// Returns false so that a step can write "return fail(...)" or "done || fail(...)". It is const
// and changes no member, which lets the const methods and the parallel jobs call it.
bool SamplePack::fail(const std::string& message) const {
  std::cerr << "vivlune-samplepack: " << message << "\n";
  return false;
}

// Runs the whole build and returns true only if each step succeeded. The order carries data:
// cardCount_ must be set before the pictures are named, and stories_ before the packages are made.
bool SamplePack::write() {
  // Checked before anything is deleted, so a run without a key pair leaves the earlier pack as it
  // was.
  if (!sealer_.isReady()) return fail("cannot make a key pair");
  // Files of an earlier pack would stay sealed with its key pair, which this run replaces.
  for (const char* folder : {"/assets", "/resource", "/packages", "/keys", "/server", "/scores"}) {
    // A folder that does not exist yet is no error for remove_all, so the first run into an empty
    // output passes here too.
    std::error_code error;
    std::filesystem::remove_all(out_ + folder, error);
    if (error) return fail("cannot empty " + out_ + folder);
  }
  std::string error;
  if (!pictures_.load(source_ + "/pictures.txt", source_ + "/tables", error)) return fail(error);
  // Found once before the sound thread starts and only read afterwards, by renderPieces on that
  // thread and its jobs and later by writeTitleMovies.
  soundFont_ = music::soundFontPath();
  if (soundFont_.empty()) return fail("no General MIDI sound font is installed (timgm6mb-soundfont)");
  if (!planSongs() || !writeTables() || !writeCharts() || !writePackagedJson() || !writeKeysAndVersions()) return false;
  // The sounds need nothing the pictures make: they are rendered on the other cores meanwhile.
  auto sounds = std::async(std::launch::async, [this] { return writeSounds() && writeSongAudio() && writeStoryVoices(); });
  // Runs on this thread beside the sounds. stories_ is being filled over there meanwhile, so
  // nothing here may read it before sounds.get().
  const bool drawn = writePictures() && writeFonts();
  // Waits even when the pictures failed, so the sound step has ended and reported its own errors
  // before write() returns. get() also passes on an exception thrown on that thread.
  const bool heard = sounds.get();
  // The && chain stops at the first failure. writePackages has to follow the models, animations,
  // movies and particles, since it zips what lies in resource_ at that moment.
  return drawn && heard && writeModels() && writeAnimations() && writeTitleMovies() && writeParticles() &&
         writePackages() && writeWebPages();
}

// `relative` is the path as the game knows it, such as "version.json"; the message names that path
// and not the place on disk.
bool SamplePack::writeResource(const std::string& relative, const std::string& bytes) const {
  return packtree::writeFile(resource_ + relative, bytes) || fail("cannot write " + relative);
}

// Turns each source table into the form the game reads, a header element followed by the rows, and
// seals it into both resource_ and assets_. The tables the server needs are also written as plain
// rows without the header.
bool SamplePack::writeTables() {
  const std::string dir = source_ + "/tables/";
  packtree::makeDirectories(resource_ + "json");
  packtree::makeDirectories(assets_ + "json");
  for (const std::string& name : packtree::namesIn(dir)) {
    bool ok = false;
    json rows = readJson(dir + name, ok);
    if (!ok || !rows.is_array()) return fail(name + " is not a JSON array");
    // headerOf walks the columns of each row, which only works on objects, so a stray number or
    // string is refused by name here.
    for (const json& row : rows) {
      if (!row.is_object()) return fail(name + " holds an element that is not an object");
    }
    // Comes before the server's copy, the header and the sealing, so that all of them see the same
    // filled rows.
    fillSongColumns(name, rows);
    // cardPictures names pictures for ids 1 up to this count, so the ids in the table have to run
    // from 1 without gaps.
    if (name == "master_chara.json") cardCount_ = static_cast<int>(rows.size());
    if (isServerTable(name) && !packtree::writeFile(out_ + "/server/" + name, rows.dump())) {
      return fail("cannot write the server's copy of " + name);
    }
    // The local game server's own list of what the store sells; the game never reads it.
    if (name == "master_jewel.json" && !packtree::writeFile(out_ + "/server/products.json", rows.dump(1))) {
      return fail("cannot write the store's products");
    }
    // Wrapping the header in an array makes it element 0; the rows follow in their source order.
    // Two rows thus give a file of three elements.
    json file = json::array({headerOf(rows)});
    file.insert(file.end(), rows.begin(), rows.end());
    // Both folders are sealed from this one text, so the packaged and the downloaded table hold
    // the same content.
    const std::string plain = file.dump();
    // Packaged copies let the title screen read its tables before the first download.
    if (!sealer_.writePair(resource_ + "json/", name, plain) || !sealer_.writePair(assets_ + "json/", name, plain)) {
      return fail("cannot seal " + name);
    }
  }
  return true;
}

// Copies the pages byte for byte under their own names; a page that cannot be read stops the run
// instead of leaving an empty one.
bool SamplePack::writeWebPages() {
  const std::string dir = source_ + "/web/";
  for (const std::string& name : packtree::namesIn(dir)) {
    bool read = false;
    const std::string page = packtree::readFile(dir + name, &read);
    if (!read || !packtree::writeFile(out_ + "/web/" + name, page)) return fail("cannot copy web page " + name);
  }
  return true;
}

// These tables go to assets_ alone, unsealed and without a header element, unlike those of
// writeTables.
bool SamplePack::writePackagedJson() {
  const std::string dir = source_ + "/packaged/";
  for (const std::string& name : packtree::namesIn(dir)) {
    bool ok = false;
    json rows = readJson(dir + name, ok);
    // The tests stand in this order because all_of over the rows only makes sense once the value
    // is known to be an array.
    if (!ok || !rows.is_array() || !std::all_of(rows.begin(), rows.end(), [](const json& row) { return row.is_object(); })) {
      return fail(name + " is not a JSON array of objects");
    }
    fillSongColumns(name, rows);
    if (!packtree::writeFile(assets_ + "json/" + name, rows.dump(1))) return fail("cannot write " + name);
  }
  return true;
}

bool SamplePack::writeKeysAndVersions() {
  const std::string pem = sealer_.publicKeyPem();
  // The local game server seals its answers with this key; only the owner may read it.
  const std::string privatePath = out_ + "/keys/server-private-key.pem";
  // The file is made empty and narrowed to its owner before the key's text goes in. Writing the
  // text first would leave it readable under the default mode until chmod had run.
  if (!packtree::writeFile(privatePath, "") || ::chmod(privatePath.c_str(), 0600) != 0 ||
      !packtree::writeFile(privatePath, sealer_.privateKeyPem())) {
    return fail("cannot write the private key");
  }
  // The public key goes to both folders, while version.json and tutorial.json go to resource_
  // only. Each of these two is an array with one object, such as [{"version":2}].
  return writeResource("server-public-key.pem", pem) &&
         (packtree::writeFile(assets_ + "json/server-public-key.pem", pem) || fail("cannot write the packaged key")) &&
         writeResource("version.json", json::array({{{"version", kResourceVersion}}}).dump()) &&
         writeResource("tutorial.json", json::array({{{"tutorial", kTutorialPackage}}}).dump());
}

// The relative name goes in twice: joined to the folder it says where to write, and alone it says
// which picture to draw. The packaged copy therefore differs from the other in its folder only.
bool SamplePack::writePicture(const std::string& relative, bool packaged) {
  std::string error;
  return pictures_.write((packaged ? assets_ : resource_) + relative, relative, error) || fail(error);
}

// Each card has 17 pictures: seven patterns for each of its two forms, and three effects. With the
// 24 icon frames and two shadows, 10 cards give 170 + 26 = 196 names. Needs cardCount_, so
// writeTables must have run.
std::vector<std::string> SamplePack::cardPictures() const {
  std::vector<std::string> names;
  for (int id = 1; id <= cardCount_; ++id) {
    for (int n = 1; n <= 2; ++n) {
      for (const char* pattern : {"image/chara/icon/icon_chara%d_%d.png", "image/chara/card160/chara%d_%d.png",
                                  "image/chara/card640/chara%d_%d.png", "image/chara/stand/stand_chara%d_%d.png",
                                  "image/chara/stand/stand_small_chara%d_%d.png", "image/chara/large/chara%d_%d.png",
                                  "image/chara/large/photo%d_%d.png"}) {
        names.push_back(format(pattern, id, n));
      }
    }
    // Outside the loop over n: the effects belong to the card as a whole, and their second number
    // counts effects.
    for (int effect = 1; effect <= 3; ++effect) names.push_back(format("image/chara/effect/effect_chara%d_%d.png", id, effect));
  }
  // Three types by four rarities, each with a back and a front, make 24 frames that do not depend
  // on the cards.
  for (int type = 1; type <= 3; ++type) {
    for (int rare = 1; rare <= 4; ++rare) {
      names.push_back(format("image/chara/icon_frame/icon%d_rare%d_bg.png", type, rare));
      names.push_back(format("image/chara/icon_frame/icon%d_rare%d_front.png", type, rare));
    }
  }
  names.push_back("image/chara/card_frame640/card_shadow.png");
  names.push_back("image/chara/card_frame160/card_shadow.png");
  return names;
}

// Collects pairs of item type and id from fixed items and tables, then names the pictures of each
// pair. The set drops a pair that comes from two places.
std::vector<std::string> SamplePack::itemPictures() const {
  std::set<std::pair<int, int>> items = {{3, 1}, {4, 1}, {4, 2}, {6, 1}, {7, 1}};
  bool ok = false;
  // Rows of this table are items of type 1; a row without an ID counts as id 0.
  for (const json& row : readJson(source_ + "/tables/master_sub_item.json", ok)) items.insert({1, row.value("ID", 0)});
  for (int status = 1; status <= 8; ++status) items.insert({0, status});
  std::vector<std::string> names;
  // A name plate is a reward like any item, and the profile shows it as a plate of its own.
  for (const json& row : readJson(source_ + "/tables/master_plate.json", ok)) {
    items.insert({kPlateItemType, row.value("ID", 0)});
    names.push_back(format("image/item/profile/plate_%d.png", row.value("ID", 0)));
  }
  // Each pair has three pictures: type 1 with id 7 gives "item1_7.png", "item94_1_7.png" and
  // "item40_1_7.png".
  for (const auto& [type, id] : items) {
    for (const char* pattern : {"image/item/item%d_%d.png", "image/item/item94_%d_%d.png", "image/item/item40_%d_%d.png"}) {
      names.push_back(format(pattern, type, id));
    }
  }
  return names;
}

// Every note, trail and hit-effect picture of each note design and song type.
std::vector<std::string> SamplePack::notePictures() const {
  // Each design has one effect picture and, for each of three song types, twelve notes and two
  // trails: 1 + 3 * 14 = 43, so 129 names for three designs.
  std::vector<std::string> names;
  for (int design = 1; design <= kNoteDesigns; ++design) {
    names.push_back(format("image/node/%d/node_effect.png", design));
    for (int type = 1; type <= kMusicTypes; ++type) {
      for (const char* suffix : {"_1", "_2", "_3", "_4", "_4_1", "_4_2", "_4_3", "_6", "_6_1", "_6_2", "_6_3", "_2_1"}) {
        // The suffix is joined on after formatting because format() takes numbers only: design 2,
        // type 3 and "_4_1" give "image/node/2/node3_4_1.png".
        names.push_back(format("image/node/%d/node%d", design, type) + suffix + ".png");
      }
      names.push_back(format("image/node/%d/locus_%d.png", design, type));
      names.push_back(format("image/node/%d/locus2_%d.png", design, type));
    }
  }
  return names;
}

std::vector<std::string> SamplePack::loadPictures() const {
  std::vector<std::string> names;
  // Eight indicator frames here and two for each of eight girls below make 24 names.
  for (int frame = 1; frame <= kLoadFrames; ++frame) names.push_back(format("image/load/img_load%d.png", frame));
  // Each girl of the loading indicator has two frames.
  for (int girl = 1; girl <= kLoadGirls; ++girl) {
    for (int frame = 1; frame <= 2; ++frame) names.push_back(format("image/smallchara/girl%d_%d.png", girl, frame));
  }
  return names;
}

// Each song's disc, large and small.
std::vector<std::string> SamplePack::discPictures() const {
  std::vector<std::string> names;
  for (const livecharts::Song& song : songs_) {
    names.push_back(format("image/music/img_disc%d.png", song.musicId));
    names.push_back(format("image/music/img_disc%d_mini.png", song.musicId));
  }
  return names;
}

// Reads the story tables to find which pictures the stories will ask for, so a new background or
// chapter in a table gets its picture without a change here. Names gather in a set, since many
// script lines share a background.
std::vector<std::string> SamplePack::storyPictures() const {
  bool ok = false;
  const auto rows = [&](const char* table) { return readJson(source_ + "/tables/" + table, ok); };
  std::set<std::string> names = {"image/bg/bg1.png", "image/bg/bg3.png", "image/bg/bg11.png", "image/bg/bg51.png",
                                 "image/bg/bg_x0.png", "image/tutorial/popup_name.png"};
  // Each style has six frame pictures, three sizes by two sides, named from its IMG_PREFIX, and
  // one "next" picture. The spelling "midium" is part of the file names.
  for (const json& style : rows("master_story_settings.json")) {
    for (const char* size : {"big", "midium", "small"}) {
      for (const char* side : {"left", "right"}) names.insert("image/story/" + style.value("IMG_PREFIX", "") + size + "_" + side + ".png");
    }
    names.insert("image/story/" + style.value("NEXT_IMG", "") + ".png");
  }
  for (const std::string& table : packtree::namesIn(source_ + "/tables/")) {
    // The scripts are found by the start of their names, so a new "master_story_" table is picked
    // up by being there. Rows without a BG add nothing.
    if (table.rfind("master_story_", 0) != 0) continue;
    for (const json& line : rows(table.c_str())) {
      // One background is left out on purpose: a script naming a missing picture plays on.
      const std::string bg = line.value("BG", "");
      if (!bg.empty() && bg != kMissingBackground) names.insert("image/bg/" + bg + ".png");
    }
  }
  for (const json& card : rows("master_card_story_detail.json")) names.insert("image/bg/" + card.value("BG", "") + ".png");
  for (int frame = 0; frame < kMovieFrames; ++frame) names.insert(format("image/movie/movie1/img%d.png", frame));
  for (int frame = 0; frame < kBackgroundMovieFrames; ++frame) names.insert(format("image/movie/bg/img%d.png", frame));
  for (const json& chapter : rows("master_main_new_chapter.json")) {
    names.insert(format("image/story/btn_main%d.png", chapter.value("STORY", 0)));
    names.insert(format("image/story/btn_main%d_off.png", chapter.value("STORY", 0)));
  }
  for (const json& stage : rows("master_event_story.json")) {
    // An event with several stages comes up once per stage; the set keeps its four names single.
    const int event = stage.value("EVENT_ID", 0);
    for (const char* pattern : {"image/story/btn_event%d.png", "image/story/sell_event%d.png",
                                "image/story/sell_event%d_new.png", "image/story/sell_event%d_off.png"}) {
      names.insert(format(pattern, event));
    }
  }
  for (const json& group : rows("master_side_master.json")) names.insert(format("image/story/side/btn_side%d.png", group.value("SUB_ID", 0)));
  for (const json& chapter : rows("master_side_chapter.json")) {
    const int group = chapter.value("SUB_ID", 0);
    const int story = chapter.value("STORY", 0);
    for (const char* pattern : {"image/story/side/btn_side%d_%d.png", "image/story/side/sell_side%d_%d.png",
                                "image/story/side/sell_side%d_%d_new.png", "image/story/side/sell_side%d_%d_off.png"}) {
      names.insert(format(pattern, group, story));
    }
  }
  for (int girl = 1; girl <= kGirlCount; ++girl) {
    for (const char* pattern : {"image/story/btn_girl%d.png", "image/story/sell_girl%d.png", "image/story/sell_girl%d_new.png",
                                "image/story/sell_girl%d_off.png", "image/story/profile/girl%d/bg_profile.png"}) {
      names.insert(format(pattern, girl));
    }
    // A frame can have several masks and so several rows: its own picture is then named again,
    // which the set absorbs, while each mask adds a new one.
    for (const json& mask : rows("master_profile.json")) {
      const int frame = mask.value("FRAME_ID", 0);
      names.insert(format("image/story/profile/girl%d/frame%d.png", girl, frame));
      // Made in two calls because format() fills two numbers at most and this name has three: girl
      // 2, frame 1 and mask 3 give "girl2/frame1_mask3.png".
      names.insert(format("image/story/profile/girl%d/frame%d", girl, frame) + format("_mask%d.png", mask.value("MASK_ID", 0)));
    }
  }
  for (int bg = kFirstGirlBackground; bg < kFirstGirlBackground + kGirlBackgrounds; ++bg) names.insert(format("image/bg/bg%d.png", bg));
  return {names.begin(), names.end()};
}

// Brings together the names listed in images.txt, those derived from tables and counts, and a few
// fixed ones, then draws each once. cardPictures and discPictures read members, so cardCount_ and
// songs_ must be filled by now.
bool SamplePack::writePictures() {
  std::vector<std::string> names;
  std::istringstream listed(packtree::readFile(source_ + "/images.txt"));
  for (std::string line; std::getline(listed, line);) {
    // Blank lines and lines that start with "#" are skipped; other lines are taken as they stand,
    // so a trailing space would become part of the name.
    if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  for (const auto& group : {cardPictures(), itemPictures(), notePictures(), loadPictures(), discPictures(),
                            storyPictures(), dormPictures(), shootingPictures(), lessonPictures()}) {
    names.insert(names.end(), group.begin(), group.end());
  }
  for (int part = 1; part <= 3; ++part) names.push_back(format("image/bg/splash%d.png", part));
  for (const char* extra : {"image/bg/bg_live.png", "image/bg/bg_room.png", "image/bg/title_bg.png", "image/home/btn_start.png", "image/story/next.png"}) {
    names.push_back(extra);
  }
  for (int girl = 1; girl <= kGirlCount; ++girl) {
    for (int texture = 0; texture < kTextureCount; ++texture) {
      // %02d pads the number to two digits, "texture_00.png" and on. Nine girls with nine textures
      // each make 81 pictures.
      names.push_back(format("image/story/live2d/girl%d.1024/texture_%02d.png", girl, texture));
    }
  }
  // The set drops names that reach the list by two ways, which saves drawing the same file twice.
  for (const std::string& name : std::set<std::string>(names.begin(), names.end())) {
    if (!writePicture(name, false)) return false;
    // A packaged picture is drawn a second time into assets_; its copy in resource_ stays, so the
    // downloaded packages hold it as well.
    if (isPackagedPicture(name) && !writePicture(name, true)) return false;
  }
  return writeSheets();
}

// The live's judgement texts, skill indicators, skill icons and skill names are frames of sprite sheets.
bool SamplePack::writeSheets() {
  // Each entry pairs a sheet with the pictures that become its frames. Both skill sheets get their
  // names from kSkillKinds, id1 to id7, so raising that count extends them together.
  const std::vector<std::pair<std::string, std::vector<std::string>>> sheets = {
      {"image/game/txt_judge.png",
       {"image/game/txt_perfect.png", "image/game/txt_great.png", "image/game/txt_good.png", "image/game/txt_bad.png",
        "image/game/txt_miss.png"}},
      {"image/game/label_skill.png",
       {"image/game/label_scoreup.png", "image/game/label_lifeup.png", "image/game/label_comboup.png",
        "image/game/label_lifeguard.png", "image/game/label_scoreplus.png"}},
      {"image/game/img_skill.png", numbered("image/game/img_skill_id%d.png", kSkillKinds)},
      {"image/game/txt_skill.png", numbered("image/game/txt_skill_id%d.png", kSkillKinds)}};
  for (const auto& [sheet, frames] : sheets) {
    std::string error;
    if (!pictures_.writeSheet(resource_ + sheet, frames, "game/", error)) return fail(error);
  }
  return true;
}

// Fonts go to assets_ alone, as part of the application. The plain fonts use the default spacing
// and drop; the type fonts and the shooting score each set one of the two.
bool SamplePack::writeFonts() {
  for (const char* name : kBitmapFonts) {
    std::string error;
    if (!Pictures::writeBitmapFont(assets_ + "font/" + name + ".fnt", kFontCellHeight, error)) return fail(error);
  }
  for (const char* name : kTypeFonts) {
    std::string error;
    // The 0 leaves the spacing as it is; it has to be given because the drop is the argument after
    // it.
    if (!Pictures::writeBitmapFont(assets_ + "font/" + name + ".fnt", kFontCellHeight, error, 0, kTypeFontDrop)) {
      return fail(error);
    }
  }
  std::string error;
  if (!Pictures::writeBitmapFont(assets_ + "font/" + kShootingScoreFont + ".fnt", kFontCellHeight, error,
                                 kShootingScoreSpacing)) {
    return fail(error);
  }
  return true;
}

// Collects all sounds as pieces first and renders them together at the end, so the slow work can
// be spread over the cores. sounds.json must hold "effects", "music", "categories" and
// "cueSheets", as at() throws for an absent key.
bool SamplePack::writeSounds() {
  bool ok = false;
  const json list = readJson(source_ + "/sounds.json", ok);
  if (!ok) return fail("sounds.json is not JSON");
  std::vector<Piece> pieces;
  // One counter runs through effects, music and cues, so each sound gets a seed of its own. Adding
  // an entry in the middle shifts the seeds, and music tempos, of those after it.
  int seed = 0;
  for (const json& entry : list.at("effects")) {
    const std::string name = entry.get<std::string>();
    // The name picks the mood: an effect with "negative" or "stop" anywhere in it is composed as a
    // refusal.
    const bool saysNo = name.find("negative") != std::string::npos || name.find("stop") != std::string::npos;
    pieces.push_back(cuePiece("sound/se/" + name + ".mp3", music::composeCue(seed++, saysNo)));
  }
  for (const json& entry : list.at("music")) {
    // Uses the seed before the next line counts it up, so tempo and tune come from the same
    // number.
    const float bpm = static_cast<float>(kMenuSlowestBpm + (seed * kMenuTempoStep) % kMenuTempoSpread);
    music::Score score = music::composeLoop(seed++, bpm, kMenuBars);
    // The length is the end of the last bar, without the ring that cuePiece adds, since a loop has
    // to join its own beginning. It is read before the score is moved into the piece.
    const double seconds = score.secondsOfTick(kMenuBars * music::kTicksPerBar);
    pieces.push_back({"sound/bgm/" + entry.get<std::string>() + ".mp3", std::move(score), seconds});
  }
  json categories = {{"categories", json::array()}};
  for (const json& category : list.at("categories")) categories["categories"].push_back({{"name", category}, {"volume", 1.0}});
  if (!writeResource("sound/ZuvoVarivod.acf", categories.dump(1)) ||
      !packtree::writeFile(assets_ + "sound/ZuvoVarivod.acf", categories.dump(1))) {
    return fail("cannot write the project settings");
  }
  for (const json& sheet : list.at("cueSheets")) {
    const std::string path = sheet.at("path");
    // Keeps the path up to its last slash, so the cues land beside their sheet. Without a slash
    // rfind gives npos, npos + 1 wraps to 0, and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const std::vector<std::string> cues = sheet.at("cues");
    if (!writeResource(path, cueSheet(cues, sheet.at("category"), ".wav").dump(1))) return false;
    // The live's and the shooting game's effects are strokes; their voices sing a few notes.
    const bool effects = sheet.at("category") == "SE";
    for (const std::string& cue : cues) {
      // Only the chosen branch runs, so the seed counts up once per cue.
      pieces.push_back(cuePiece(folder + cue + ".wav", effects ? music::composeHit(seed++) : music::composeCue(seed++, false)));
    }
  }
  return renderPieces(pieces);
}

SamplePack::Piece SamplePack::cuePiece(const std::string& relative, music::Score score) {
  // Taken before the score is moved into the piece, as a moved-from score can no longer tell its
  // end.
  const double seconds = score.endSeconds() + kCueRingSeconds;
  return {relative, std::move(score), seconds};
}

// Renders and writes each piece as a job of its own. The jobs share only members they read and
// each writes its own path, so two pieces must not have the same `relative`.
bool SamplePack::renderPieces(const std::vector<Piece>& pieces) const {
  return parallel::forEach(pieces.size(), [&](size_t i) {
    const Piece& piece = pieces[i];
    const auto audio = music::render(piece.score, piece.seconds, 1, soundFont_);
    if (!audio) return fail("FluidSynth cannot render " + piece.relative + " with " + soundFont_);
    const std::string bytes = music::fileFor(piece.relative, *audio);
    // Empty bytes mean the encoding failed; the test keeps an empty sound file from being written.
    return (!bytes.empty() || fail("cannot encode " + piece.relative)) && writeResource(piece.relative, bytes);
  });
}

namespace {

// A voice line as the speech synthesiser reads it: the pause of a line break, the player as "きみ".
std::string spokenText(std::string detail) {
  // A line break becomes a comma, which is heard as a pause: "やあ$$$name$" turns into "やあ、きみ".
  for (const auto& [mark, spoken] : {std::pair<std::string, std::string>{"$$", "、"}, {"$name$", "きみ"}}) {
    // The search goes on behind the inserted text, so a replacement is not scanned again and the
    // loop ends whatever it contains.
    for (size_t at = detail.find(mark); at != std::string::npos; at = detail.find(mark, at + spoken.size())) {
      detail.replace(at, mark.size(), spoken);
    }
  }
  return detail;
}

// A line in the girl's own voice: her variant of espeak-ng's female voices and her pitch.
speech::Line girlLine(int girl, const std::string& text, const std::string& wavPath) {
  // 1 + girl % 5 stays within "+f1" to "+f5": girl 1 gets "ja+f2", girl 5 "ja+f1" and girl 9
  // "ja+f5". Girls 4 and 9 share a variant but differ in pitch, 55 against 80. The path may end in
  // ".mp3", which speakVoices handles.
  return {text, "ja+f" + std::to_string(1 + girl % kSpeechVoices), kBasePitch + kPitchStep * girl, wavPath};
}

}  // namespace

// Gathers every voice line, from stories, profiles, title calls and dorm comments, into one list
// and writes the stories' cue sheets on the way. The list is spoken or toned at the end, so the
// sheets are the same with or without espeak-ng.
bool SamplePack::writeStoryVoices() {
  bool ok = false;
  // Each girl speaks with a voice and pitch of her own; the number comes from her model's name.
  std::map<std::string, int> girlOfSpeaker;
  for (const json& style : readJson(source_ + "/tables/master_story_settings.json", ok)) {
    const std::string model = style.value("MODEL_NAME", "");
    // The number starts after the four letters of "girl" and atoi stops at the first character
    // that is no digit. Speakers with other models stay out of the map.
    if (model.rfind("girl", 0) == 0) girlOfSpeaker[style.value("NAME", "")] = std::atoi(model.c_str() + 4);
  }
  const bool speaking = speech::available();
  if (!speaking) std::cerr << "vivlune-samplepack: espeak-ng is not installed, so the story voices are tones\n";
  std::vector<speech::Line> spoken;
  std::set<std::string> names;
  for (const char* table : {"master_main_new_story.json", "master_personal_story.json", "master_event_story.json",
                            "master_side_story.json"}) {
    for (const json& stage : readJson(source_ + "/tables/" + table, ok)) {
      const std::string voice = stage.value("VOICE", "");
      const std::string script = stage.value("STORY_CSV", "");
      // A stage without a VOICE uses its script's name for folder and sheet; the lines come from
      // the script in both cases.
      const std::string name = voice.empty() ? script : voice;
      // Stages may share a voice name; the first one makes the folder and the later ones are
      // skipped, as are stages with neither name.
      if (name.empty() || !names.insert(name).second) continue;
      std::vector<std::string> cues;
      const std::string folder = "story/" + name + "/";
      for (const json& line : readJson(source_ + "/tables/master_" + script + ".json", ok)) {
        const std::string cue = line.value("SOUND", "");
        // Lines without a sound are silent. A cue used twice keeps the words of its first line,
        // since one file can hold only one of them.
        if (cue.empty() || std::find(cues.begin(), cues.end(), cue) != cues.end()) continue;
        cues.push_back(cue);
        // An unknown speaker gets the map's default 0, which gives variant "+f1" at pitch 35.
        const int girl = girlOfSpeaker[line.value("NAME", "")];
        spoken.push_back(girlLine(girl, spokenText(line.value("DETAIL", "")), resource_ + folder + cue + ".wav"));
      }
      // Written into the same folder as the WAV files above, because the sheet names its files
      // without a folder.
      if (!writeResource(folder + name + ".acb", cueSheet(cues, "VOICE", ".wav").dump(1))) return false;
    }
  }
  // writePackages makes one package for each of these names; they come sorted out of the set.
  stories_.assign(names.begin(), names.end());
  // Each girl's two profile lines, played from her profile sheet.
  for (const json& stand : readJson(source_ + "/tables/master_profile_stand.json", ok)) {
    const int girl = stand.value("GIRL_ID", 0);
    for (size_t n = 0; n < std::size(kProfileLines); ++n) {
      const std::string path =
          "sound/system_voice/profile/girl" + std::to_string(girl) + "/voice_profile" + std::to_string(n + 1) + ".mp3";
      spoken.push_back(girlLine(girl, kProfileLines[n], resource_ + path));
    }
  }
  for (int girl = 1; girl <= kTitleGirls; ++girl) {
    for (size_t n = 0; n < std::size(kTitleLines); ++n) {
      const std::string path = format("sound/system_voice/title/title_girl%d_%d.mp3", girl, static_cast<int>(n + 1));
      spoken.push_back(girlLine(girl, kTitleLines[n], resource_ + path));
    }
  }
  // Each dorm comment, which its girl says as her bubble opens.
  for (const json& comment : readJson(source_ + "/tables/master_hakoniwa_comment.json", ok)) {
    const int girl = comment.value("CHARA_ID", 0);
    const std::string path = "sound/system_voice/hakoniwa/chara" + std::to_string(girl) + "/chara" + std::to_string(girl) +
                             "_" + std::to_string(comment.value("ACTION_ID", 0)) + "_" +
                             std::to_string(comment.value("SUB_ID", 0)) + ".mp3";
    spoken.push_back(girlLine(girl, spokenText(comment.value("COMMENT", "")), resource_ + path));
  }
  return speaking ? speakVoices(spoken) : toneVoices(spoken);
}

// espeak-ng writes WAV: the lines for ".mp3" files are spoken into a WAV beside them, then encoded.
bool SamplePack::speakVoices(std::vector<speech::Line> lines) const {
  // Takes the lines by value because it redirects some of their paths; targets[i] keeps where line
  // i has to end up.
  std::vector<std::string> targets;
  for (speech::Line& line : lines) {
    targets.push_back(line.wavPath);
    // Appends instead of replacing: "title_girl1_1.mp3" is spoken into "title_girl1_1.mp3.wav",
    // and the two paths then differ, which marks the line for encoding below.
    if (line.wavPath.ends_with(".mp3")) line.wavPath += ".wav";
  }
  if (!speech::speakAll(lines)) return fail("espeak-ng could not speak every story line");
  return parallel::forEach(lines.size(), [&](size_t i) {
    // Equal paths mean a line that was wanted as WAV and is already finished.
    if (lines[i].wavPath == targets[i]) return true;
    const auto spoken = music::readWavMono(packtree::readFile(lines[i].wavPath), kVoiceRate);
    const std::string mp3 = spoken ? music::mp3File(*spoken) : std::string();
    std::error_code error;
    // The WAV goes before the result is checked, so it is gone even when encoding failed. Left
    // behind, it would be packed along with the folder it lies in.
    std::filesystem::remove(lines[i].wavPath, error);
    return (!mp3.empty() || fail("cannot encode " + targets[i])) &&
           (packtree::writeFile(targets[i], mp3) || fail("cannot write " + targets[i]));
  });
}

bool SamplePack::toneVoices(const std::vector<speech::Line>& lines) const {
  return parallel::forEach(lines.size(), [&](size_t i) {
    // A line's place in the list picks its pitch, and the words play no part. fileFor gets the
    // path along with the tone, as the lines mix WAV and MP3 targets.
    const music::Audio tone = sounds::tone(kFallbackVoiceHz + kFallbackVoiceStepHz * static_cast<double>(i % 8), kFallbackVoiceSeconds);
    return packtree::writeFile(lines[i].wavPath, music::fileFor(lines[i].wavPath, tone)) || fail("cannot write " + lines[i].wavPath);
  });
}

bool SamplePack::writeModels() {
  // The parameters the motions, expressions and physics below refer to by id, with their limits.
  // An eye stands open at its default of 1 and the mouth closed at 0.
  const json parameters = json::array({
      {{"id", "PARAM_ANGLE_X"}, {"min", -30}, {"max", 30}, {"default", 0}},
      {{"id", "PARAM_EYE_L_OPEN"}, {"min", 0}, {"max", 1}, {"default", 1}},
      {{"id", "PARAM_EYE_R_OPEN"}, {"min", 0}, {"max", 1}, {"default", 1}},
      {{"id", "PARAM_MOUTH_OPEN_Y"}, {"min", 0}, {"max", 1}, {"default", 0}},
      {{"id", "PARAM_MOUTH_FORM"}, {"min", -1}, {"max", 1}, {"default", 0}},
      {{"id", "PARAM_ARM_POSE"}, {"min", 0}, {"max", 1}, {"default", 0}},
      {{"id", "PARAM_HAIR_FRONT"}, {"min", -1}, {"max", 1}, {"default", 0}},
  });
  // A single binding: as `param` moves, `property` goes between `from` and `to`. Parts with two
  // bindings spell them out instead.
  const auto bound = [](const char* param, const char* property, double from, double to) {
    return json::array({{{"param", param}, {"property", property}, {"from", from}, {"to", to}}});
  };
  // Over the drawn girl of texture 0 (256 x 412 at twice its size): lids close her eyes as
  // they blink, her mouth opens with the voice, and all of her sways with the motions.
  const json parts = json::array({
      {{"id", "body"}, {"texture", 0}, {"x", 256}, {"y", 200}, {"width", 512}, {"height", 824},
       {"bindings", bound("PARAM_ANGLE_X", "x", -12, 12)}},
      {{"id", "eye_l"}, {"texture", 2}, {"x", 442}, {"y", 388}, {"width", 40}, {"height", 36},
       {"bindings", json::array({{{"param", "PARAM_EYE_L_OPEN"}, {"property", "scaleY"}, {"from", 1}, {"to", 0}},
                                 {{"param", "PARAM_ANGLE_X"}, {"property", "x"}, {"from", -12}, {"to", 12}}})}},
      {{"id", "eye_r"}, {"texture", 3}, {"x", 542}, {"y", 388}, {"width", 40}, {"height", 36},
       {"bindings", json::array({{{"param", "PARAM_EYE_R_OPEN"}, {"property", "scaleY"}, {"from", 1}, {"to", 0}},
                                 {{"param", "PARAM_ANGLE_X"}, {"property", "x"}, {"from", -12}, {"to", 12}}})}},
      {{"id", "mouth"}, {"texture", 4}, {"x", 494}, {"y", 444}, {"width", 36}, {"height", 26},
       {"bindings", json::array({{{"param", "PARAM_MOUTH_OPEN_Y"}, {"property", "scaleY"}, {"from", 0.15}, {"to", 1}},
                                 {{"param", "PARAM_ANGLE_X"}, {"property", "x"}, {"from", -12}, {"to", 12}}})}},
  });
  const json model = {{"canvas", {{"width", 1024}, {"height", 1024}}}, {"parameters", parameters}, {"parts", parts}};
  // The same model serves each girl; what tells them apart is the texture folder writePictures
  // fills for her.
  for (int girl = 1; girl <= kGirlCount; ++girl) {
    if (!writeResource(format("image/story/live2d/girl%d.moc", girl), model.dump(1))) return false;
  }
  const auto motion = [](double sway) {
    // The sway rises to twice its argument and returns to 0, so motions can follow one another
    // without a jump: motion(4) gives 0, 4, 8, 4, 0.
    return json{{"fps", 30}, {"curves", {{"PARAM_ANGLE_X", {0, sway, 2 * sway, sway, 0}}, {"PARAM_ARM_POSE", {0, 1, 1, 0}}}}};
  };
  if (!writeResource("image/story/live2d/motions/idle_01.mtn", motion(2).dump()) ||
      !writeResource("image/story/live2d/motions/idle_02.mtn", motion(4).dump())) {
    return false;
  }
  for (int m = 1; m <= kMotionCount; ++m) {
    if (!writeResource(format("image/story/live2d/motions/m_%02d.mtn", m), motion(m).dump())) return false;
  }
  for (int f = 1; f <= kExpressionCount; ++f) {
    // The mouth form cycles with f through 0, 1 and -1 for f = 1, 2, 3. Each fifth expression
    // halves the left eye: f = 5 gives mouth 1 and eye 0.5. "multiply" with 1 leaves the eye's
    // opening as the motion or blink set it.
    const json expression = {{"fadeIn", 300}, {"fadeOut", 300},
                             {"params", {{{"id", "PARAM_MOUTH_FORM"}, {"value", (f % 3) - 1}, {"calc", "set"}},
                                         {{"id", "PARAM_EYE_L_OPEN"}, {"value", f % 5 == 0 ? 0.5 : 1}, {"calc", "multiply"}}}}};
    if (!writeResource(format("image/story/live2d/expressions/f_%02d.exp.json", f), expression.dump())) return false;
  }
  // The pose has no groups. The physics lets the front hair follow the head's angle as a damped
  // spring: 30 * 0.03 = 0.9 stays inside the hair's limit of 1.
  const json pose = {{"groups", json::array()}};
  const json physics = {{"springs", {{{"source", "PARAM_ANGLE_X"}, {"target", "PARAM_HAIR_FRONT"}, {"scale", 0.03},
                                      {"stiffness", 60}, {"damping", 8}}}}};
  return writeResource("image/story/live2d/pose.json", pose.dump()) &&
         writeResource("image/story/live2d/physics.json", physics.dump());
}

namespace {

using AnimationParts = std::function<json(int frame)>;
constexpr int kGrowthFrames = 20;
// The evolution's veil is whole by the third frame, before the card has grown much.
constexpr int kVeilFrames = 2;

// A picture that grows by 2 % a frame, and a light that turns 12 degrees a frame (against the
// clock when `backwards`) at half strength; each drawn at its rect, its picture's size.
json growingPart(int image, const json& rect, int frame) {
  // Frame 0 has the picture's own size. The last of 20 growth frames reaches 1 + 0.02 * 19 = 1.38,
  // the last of the gacha's 30 reaches 1.58.
  const double scale = 1 + 0.02 * frame;
  return {{"image", image}, {"x", 0}, {"y", 0}, {"scaleX", scale}, {"scaleY", scale}, {"rect", rect}};
}

json turningPart(int image, const json& rect, int frame, bool backwards = false) {
  // Thirty frames make a full turn of 360 degrees, so the gacha's light ends at 348, one step
  // short of its start. The 20 growth frames end at 228.
  return {{"image", image}, {"x", 0}, {"y", 0}, {"rotation", (backwards ? -12 : 12) * frame}, {"opacity", 0.5}, {"rect", rect}};
}

// A picture that comes in from clear to whole over the first frames of the animation.
json fadingPart(int image, const json& rect, int frame, int frames) {
  // The cast keeps the fraction; as integers 1 / 2 would be 0. With kVeilFrames at 2 the opacity
  // goes 0, 0.5, 1, and min holds it at 1 for the later frames.
  return {{"image", image}, {"x", 0}, {"y", 0}, {"opacity", std::min(1.0, static_cast<double>(frame) / frames)}, {"rect", rect}};
}

// Calls `parts` once per frame, from 0, and stores the result, so the drawing functions need to
// live only until this returns. At 30 fps 20 frames last two thirds of a second.
json animationOf(const std::string& name, int frames, const AnimationParts& parts) {
  json result = {{"name", name}, {"fps", 30}, {"frames", json::array()}};
  for (int f = 0; f < frames; ++f) {
    json frame = {{"parts", parts(f)}};
    // Only the last frame carries the mark "end", which tells where the animation is over.
    if (f == frames - 1) frame["userData"] = "end";
    result["frames"].push_back(frame);
  }
  return result;
}

}  // namespace

// The size comes from the picture's row in the list, so the animation draws it at the size it is
// made with. A picture without a row gives null, which callers must test before they use the rect.
json SamplePack::rectOf(const std::string& relative) const {
  const PictureRow* row = pictures_.rowOf(relative);
  return row ? json::array({0, 0, row->width, row->height}) : json();
}

// The gacha's opening grows its stage under a turning light.
bool SamplePack::writeGachaAnimation() {
  const json stage = rectOf("ssbp/gacha/gacya1.png");
  const json light = rectOf("ssbp/gacha/light.png");
  if (stage.is_null() || light.is_null()) return fail("the gacha animation's pictures have no row in pictures.txt");
  json gacha = {{"images", {"gacya1.png", "light.png"}}, {"animations", json::array()}};
  // The numbers 0 and 1 are places in the "images" list above, so a change of that order must be
  // made here too. The three animation names share this one opening.
  const AnimationParts opening = [&](int f) { return json::array({growingPart(0, stage, f), turningPart(1, light, f)}); };
  for (const char* name : {"gacya1/anime", "gacya2/anime", "gacya_BG/anime"}) gacha["animations"].push_back(animationOf(name, 30, opening));
  return writeResource("ssbp/gacha/NewProject.ssbp", gacha.dump(1)) && writePicture("ssbp/gacha/gacya1.png", false) &&
         writePicture("ssbp/gacha/light.png", false);
}

// A girl's growth: the back layer turns a light; in the evolution the front layer grows her
// card out of it over a veil that comes in over the screen, so that the girl standing behind
// gives way to the card; in the lesson and the limit break a second light turns the other way.
bool SamplePack::writeGrowthAnimation(int girl) {
  const std::string folder = format("ssbp/evolve/chara%d/", girl);
  const json card = rectOf(folder + "chara.png");
  const json light = rectOf(folder + "light.png");
  const json veil = rectOf(folder + "veil.png");
  if (card.is_null() || light.is_null() || veil.is_null()) return fail("the growth animations' pictures have no row in pictures.txt");
  const AnimationParts back = [&](int f) { return json::array({turningPart(1, light, f)}); };
  // The veil comes first in the list and the card after it, so that the card lies on top. The
  // images count as card 0, light 1 and veil 2, in the order of the project's list.
  const AnimationParts evolving = [&](int f) {
    return json::array({fadingPart(2, veil, f, kVeilFrames), growingPart(0, card, f)});
  };
  const AnimationParts training = [&](int f) { return json::array({turningPart(1, light, f, true)}); };
  const std::string name = format("chara%d", girl);
  // The evolution takes the girl's plain name and the training the one with "_2"; both use the
  // same turning back layer.
  json project = {{"images", {"chara.png", "light.png", "veil.png"}},
                  {"animations", {animationOf(name + "/back", kGrowthFrames, back), animationOf(name + "/front", kGrowthFrames, evolving),
                                  animationOf(name + "_2/back", kGrowthFrames, back),
                                  animationOf(name + "_2/front", kGrowthFrames, training)}}};
  // The pictures are written into the project's own folder, because the project names them without
  // a path.
  return writeResource(folder + "NewProject.ssbp", project.dump(1)) && writePicture(folder + "chara.png", false) &&
         writePicture(folder + "light.png", false) && writePicture(folder + "veil.png", false);
}

bool SamplePack::writeAnimations() {
  if (!writeGachaAnimation()) return false;
  for (int girl = 1; girl <= kGirlCount; ++girl) {
    if (!writeGrowthAnimation(girl)) return false;
  }
  return true;
}

// One title movie, under the name of every splash row that plays one and under the debug menu's.
bool SamplePack::writeTitleMovies() {
  bool ok = false;
  const json rows = readJson(source_ + "/tables/master_splash.json", ok);
  if (!ok) return fail("master_splash.json is not JSON");
  std::vector<std::string> names;
  for (const json& row : rows) {
    const auto movie = row.find("MOVIE");
    // A row may lack the column, hold null or hold an empty text; such splash rows play no movie.
    if (movie != row.end() && movie->is_string() && !movie->get<std::string>().empty()) names.push_back(movie->get<std::string>());
  }
  // Added after the table's names, so the list has at least one entry and names.front() below is
  // valid even if no row plays a movie.
  names.push_back(kDebugMovie);
  const movies::MovieSpec spec = movies::kTitleMovie;
  const double seconds = static_cast<double>(spec.frames) / spec.fps;
  // The tempo is worked back from the length so that two bars fill it. With four beats to a bar
  // and a movie of 4 seconds, it would be 2 * 4 * 60 / 4 = 120. The cast above keeps the seconds
  // from being cut to a whole number.
  const float bpm = static_cast<float>(kFanfareBars * music::kBeatsPerBar * 60 / seconds);
  const auto fanfare = music::render(music::composeFanfare(kFanfareSeed, bpm), seconds, 2, soundFont_);
  if (!fanfare) return fail("FluidSynth cannot render the title movie's music");
  const std::string folder = resource_ + kTitleMovieFolder;
  packtree::makeDirectories(folder);
  std::string error;
  // The movie is made once, under the first name, and copied for the others, since drawing and
  // encoding it is the slow part.
  if (!movies::writeTitleMovie(resource_, folder + names.front(), *fanfare, error)) return fail(error);
  for (size_t i = 1; i < names.size(); ++i) {
    std::error_code copied;
    std::filesystem::copy_file(folder + names.front(), folder + names[i], std::filesystem::copy_options::overwrite_existing, copied);
    if (copied) return fail("cannot write the title movie " + names[i]);
  }
  return true;
}

// Zips parts of resource_ into the packages the game fetches and lists them in index.json, written
// last so that it appears only once all the packages it names are there.
bool SamplePack::writePackages() {
  const std::string dir = out_ + "/packages/";
  packtree::makeDirectories(dir);
  json index = {{"resourceVersion", kResourceVersion}, {"firstInstall", json::array()}, {"versions", json::object()},
                {"tutorial", std::string(kTutorialPackage) + ".zip"}, {"music", json::object()}};
  // Takes exact file paths; folders have to go through gather first. `extra` adds entries made in
  // memory, for content that differs from the file in resource_.
  const auto zip = [&](const std::string& name, const std::vector<std::string>& files,
                       const std::vector<archive::Entry>& extra = {}) {
    std::vector<archive::Entry> entries;
    if (!archive::readEntries(resource_, files, entries)) return fail("cannot read the files of package " + name);
    entries.insert(entries.end(), extra.begin(), extra.end());
    return archive::writeZip(dir + name + ".zip", entries) || fail("cannot write package " + name);
  };
  // Joins what each prefix finds without dropping repeats, so the prefixes of one package should
  // not overlap.
  const auto gather = [&](const std::vector<std::string>& prefixes) {
    std::vector<std::string> files;
    for (const std::string& prefix : prefixes) {
      const auto found = packtree::filesUnder(resource_, prefix);
      files.insert(files.end(), found.begin(), found.end());
    }
    return files;
  };
  // The first-install set completes version 1; each numbered package brings its own version.
  const archive::Entry versionOne{"version.json", json::array({{{"version", 1}}}).dump()};
  for (const auto& [name, prefixes] : kFirstInstall) {
    // Only "1_pkg" gets the version entry. The version.json in resource_ already says 2, and no
    // prefix of the first-install set names it, so version 1 is supplied from memory.
    if (!zip(name, gather(prefixes), name == "1_pkg" ? std::vector<archive::Entry>{versionOne} : std::vector<archive::Entry>{})) {
      return false;
    }
    index["firstInstall"].push_back(name + ".zip");
  }
  for (int version = 2; version <= kResourceVersion; ++version) {
    const std::string name = std::to_string(version);
    // Carries version.json from resource_ and one table as a sealed pair; these are exact files,
    // so no gather is needed.
    if (!zip(name, {"version.json", "json/master_top_banner.json", "json/master_top_banner.c"})) return false;
    index["versions"][name] = name + ".zip";
  }
  // Until its sixth phase the tutorial runs on this package alone: every screen it passes
  // through (the live with its skill effects, the stories, home, the song select, the result)
  // draws from it.
  if (!zip(kTutorialPackage, gather({"tutorial.json", "json", "server-public-key.pem", "music/song_001.acb",
                                     "music/song_001.wav", "sound", "image", "particle", "ssbp"}))) {
    return false;
  }
  for (const livecharts::Song& song : songs_) {
    // Named by the song's cue, as the game asks for it.
    const std::string name = "music_" + songCue(song.musicId);
    const std::string cue = "music/" + songCue(song.musicId);
    // The sheet and its sound travel together, as the sheet refers to the WAV beside it.
    if (!zip(name, {cue + ".acb", cue + ".wav"})) return false;
    index["music"][songCue(song.musicId)] = name + ".zip";
  }
  // The resource manager's repair ends by fetching the first song under this name.
  if (!zip("music_music0", {"music/song_000.acb", "music/song_000.wav"})) return false;
  // Added under a key of its own beside the songs' cues, so the first song is packed twice under
  // two names.
  index["music"]["music0"] = "music_music0.zip";
  index["story"] = json::object();
  for (const std::string& story : stories_) {
    // stories_ holds the folder names that writeStoryVoices used, so each package carries one
    // story's sheet and voice files.
    if (!zip("story_" + story, gather({"story/" + story}))) return false;
    index["story"][story] = "story_" + story + ".zip";
  }
  return packtree::writeFile(dir + "index.json", index.dump(1)) || fail("cannot write the package index");
}

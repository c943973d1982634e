// SamplePack: writes the whole sample pack from the readable source folder.
//   OUT/assets/    what the application package ships (plain json, packaged pictures and keys)
//   OUT/resource/  the downloadable tree, laid out as the game's writable "resource/" folder
//   OUT/packages/  the resource archives the game server hands out, and index.json naming them
//   OUT/keys/      the private half of the pack's key pair, for the local game server only
//   OUT/web/       the game's static web pages, as the local game server serves them
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "LiveCharts.h"
#include "Pictures.h"
#include "Score.h"
#include "Speech.h"
#include "seal/MasterSealer.h"

class SamplePack {
 public:
  SamplePack(std::string sourceDir, std::string outDir);
  // Every step in order; false (with a message on stderr) at the first failure.
  bool write();

 private:
  bool planSongs();
  bool writeTables();
  bool writeCharts();
  bool writeSongAudio();
  bool writePackagedJson();
  bool writeKeysAndVersions();
  bool writePictures();
  bool writeSheets();
  bool writeFonts();
  bool writeSounds();
  bool writeStoryVoices();
  bool speakVoices(std::vector<speech::Line> lines) const;
  bool toneVoices(const std::vector<speech::Line>& lines) const;
  bool writeModels();
  bool writeAnimations();
  bool writeGachaAnimation();
  bool writeGrowthAnimation(int girl);
  // A part's rect: the whole picture at its row's size; null when no row holds for it.
  nlohmann::json rectOf(const std::string& relative) const;
  bool writeTitleMovies();
  bool writePackages();
  bool writeWebPages();
  bool writeParticles();

  // A sound to render: the file (its format by its name), its score and the seconds it lasts.
  struct Piece {
    std::string relative;
    music::Score score;
    double seconds = 0;
  };
  static Piece cuePiece(const std::string& relative, music::Score score);
  // Renders and writes every piece, several at once.
  bool renderPieces(const std::vector<Piece>& pieces) const;

  bool writeResource(const std::string& relative, const std::string& bytes) const;
  bool writePicture(const std::string& relative, bool packaged);
  std::vector<std::string> cardPictures() const;
  std::vector<std::string> itemPictures() const;
  std::vector<std::string> notePictures() const;
  std::vector<std::string> loadPictures() const;
  std::vector<std::string> discPictures() const;
  // What the story screens name after the tables: balloons, backgrounds, list rows, sheets.
  std::vector<std::string> storyPictures() const;
  std::vector<std::string> dormPictures() const;
  std::vector<std::string> shootingPictures() const;
  std::vector<std::string> lessonPictures() const;
  bool fail(const std::string& message) const;
  // The columns the live times and judges a song by: "BPM" on every row naming a song's cue,
  // and each difficulty's full-combo note count on the song rows of "master_music.json".
  void fillSongColumns(const std::string& table, nlohmann::json& rows) const;
  const livecharts::Song* songOfCue(const std::string& cue) const;
  static std::string songCue(int id);
  static nlohmann::json cueSheet(const std::vector<std::string>& cues, const std::string& category,
                                 const std::string& extension);

  std::string source_;
  std::string out_;
  std::string soundFont_;
  std::string resource_;
  std::string assets_;
  MasterSealer sealer_;
  Pictures pictures_;
  int cardCount_ = 0;
  // Resource names of the stories (their voice cue sheets and packages).
  std::vector<std::string> stories_;
  std::vector<livecharts::Song> songs_;
  // The charts timed to each song's audio, by the song's id.
  std::map<int, std::vector<livecharts::Chart>> charts_;
};

// CRIUtil: the process-wide wrapper the screens play song audio, voices and sound effects
// through. Two players (music and voices; effects), the loaded cue sheets, the playback
// time that clocks the rhythm play, the latency estimate that corrects it and the output
// level that drives lip sync. Results are not checked, as callers expect: a failed load
// still counts as a loaded sheet, a missing cue plays nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace audio {
class Player;
}

class CRIUtil {
 public:
  static constexpr int missingCueLength = -999999;

  static CRIUtil* getInstance();

  // Counted: only the call that raises the count from 0 does the work.
  static void initilaize();
  static void finalize();
  // Ends every use at once, whatever the count, as the end of the process would: screens
  // count uses up and rarely down, so a program that starts the game anew (tests) starts
  // the sound anew with it.
  static void finalizeAll();

  static void loadAudio(const std::string& acfPath, const std::string& acbPath);
  static void unloadAudio();

  static int playAudio(int cueId, int priority = 0);
  static int playAudioByName(const std::string& cueName, int priority);
  static int playAudioByNameSe(const std::string& cueName, int priority);
  static void pauseAudioByCueId(int playbackId);
  static void resumeAudioByCueId(int playbackId);
  static void stopAudio(int playbackId);

  // ms; negative once the playback has ended.
  static int getAudioTime(int playbackId);
  static void setAudioTime(int ms);
  static int getAudioLength(const std::string& cueName);
  static int getAudioLevel();
  // 0 stopped, 1 preparing, 2 playing, 3 play end, -1 error.
  static int getAudioState();

  static void stopAll();
  static void pauseAudio();
  static void resumeAudio();
  static void setVolume(float volume);
  static void setVolumeByCategory(const std::string& category, float volume);

  // 0 done, -2 stopped, -3 measuring, -4 error.
  static int latencyState();
  static float getLatencyEstimateMsec();
  static void setCriManaLock(bool locked);

 private:
  CRIUtil() = default;
  ~CRIUtil() = default;
  void start();
  void stop();

  int useCount_ = 0;
  std::unique_ptr<audio::Player> musicPlayer_;
  std::unique_ptr<audio::Player> effectPlayer_;
  std::vector<int> loadedSheets_;
};

// Music, effects and voices on the engine's audio engine. One music
// at a time, remembered by name in the settings so that asking again for it changes nothing.
#include <cstdio>

#include "core/AppData.h"
#include "core/Manager.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"

namespace {

constexpr int noHandle = Manager::kNoSoundHandle;
constexpr int charactersWithEightLines = 11;  // characters 11 and 12
constexpr int eightLines = 8;
constexpr int tenLines = 10;

// Written only by playBGM. Pausing or stopping leaves the number in place, so the name under
// kCurrentBgmKey, not this handle, tells whether a music counts as current.
int bgmHandle = noHandle;
// Only the latest voice is remembered. A new voice does not stop the one before it, which can then
// be stopped only through the handle its caller kept.
int lastVoiceHandle = noHandle;

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

const char* folderOf(int kind) {
  switch (kind) {
    case Manager::kSoundSe:
      return "sound/se/";
    case Manager::kSoundVoice:
      return "sound/system_voice/";
    default:
      return "sound/bgm/";
  }
}

// The packaged copy: a search path outside the writable folder that holds the file.
std::string bundledPath(const std::string& relative) {
  auto& files = engine::FileUtils::getInstance();
  const std::string& writable = files.getWritablePath();
  for (const std::string& root : files.getSearchPaths()) {
    // The empty check matters: every root starts with the empty string, so without it an empty
    // writable path would rule out every search path.
    if (!writable.empty() && root.rfind(writable, 0) == 0) continue;
    if (files.isFileExist(root + relative)) return root + relative;
  }
  return {};
}

std::string randomLine(int charaId) {
  const uint32_t lines =
      charaId == charactersWithEightLines || charaId == charactersWithEightLines + 1 ? eightLines : tenLines;
  return engine::formatText("random/random_girl%d_%d", charaId, engine::Random::next() % lines + 1);
}

// 7 in 10 calls the random line, otherwise the screen's own.
bool mostlyRandom() { return engine::Random::next() % 10 >= 3; }

// Gives a name relative to the voice folder and without extension, since soundPath adds both.
// Variants count from 1: a mask of 1 yields 1 or 2, a mask of 3 yields 1 to 4, a remainder by 5
// yields 1 to 5.
std::string voiceLine(int charaId, int kind) {
  using engine::Random;
  switch (kind) {
    case 0:
      return mostlyRandom() ? randomLine(charaId)
                            : engine::formatText("story_top/story_top_girl%d_%d", charaId, (Random::next() & 1) + 1);
    case 1:
      return mostlyRandom() ? randomLine(charaId)
                            : engine::formatText("lesson_top/lesson_top_girl%d_%d", charaId, Random::next() % 5 + 1);
    case 2:
      return engine::formatText("livestart/livestart_girl%d_%d", charaId, (Random::next() & 1) + 1);
    case 3:
      return engine::formatText("liveskill/liveskill_girl%d_%d", charaId, (Random::next() & 3) + 1);
    case 4:
      return engine::formatText("liveclear/liveclear_girl%d_%d", charaId, (Random::next() & 1) + 1);
    case 5:
      return engine::formatText("livemiss/livemiss_girl%d_%d", charaId, (Random::next() & 1) + 1);
    case 6:
      return engine::formatText("shinmitsumax/shinmitsumax_girl%d_%d", charaId, Random::next() % 3 + 1);
    case 7:
      return engine::formatText("download/download_girl%d_start", charaId);
    case 8:
      return engine::formatText("download/download_girl%d_fin", charaId);
    case 9:
      return engine::formatText("lecture/lecture_girl%d_%d", charaId, 1);
    case 10:
      return randomLine(charaId);
    case 11:
      return engine::formatText("present/present_girl%d_%d", charaId, (Random::next() & 1) + 1);
    default:
      return {};
  }
}

int playOnce(const std::string& name, int kind, float volume, bool preferBundled) {
  const int handle = audio().play2d(Manager::soundPath(name, kind, preferBundled), false, 1.0f);
  // The level can be set only through the handle, so it follows the start, which is at full
  // volume.
  audio().setVolume(handle, volume);
  return handle;
}

}  // namespace

// A preferred packaged copy that is not found falls back to the server path. Without the
// preference the packaged copies are not looked for.
std::string Manager::soundPath(const std::string& name, int kind, bool preferBundled) {
  const std::string relative = std::string(folderOf(kind)) + name + ".mp3";
  if (preferBundled) {
    if (std::string bundled = bundledPath(relative); !bundled.empty()) return bundled;
  }
  return getPathServerImage(relative);
}

int Manager::playBGM(const std::string& name, float volume, bool preferBundled, bool loop) {
  // When the name matches, the music is left untouched: the volume, loop and preferBundled of this
  // call are ignored.
  if (AppData::getString(kCurrentBgmKey) == name) return bgmHandle;
  audio().stop(bgmHandle);
  // Stored even when the file is missing, so that asking again does not retry.
  AppData::setString(kCurrentBgmKey, name);
  bgmHandle = audio().play2d(soundPath(name, kSoundBgm, preferBundled), loop, 1.0f);
  audio().setVolume(bgmHandle, volume);
  return bgmHandle;
}

void Manager::pauseBGM(int handle) {
  // Forgetting the name lets the next playBGM of the same music start it afresh; otherwise that
  // call would return early with the stopped handle. The name goes whichever handle is passed.
  AppData::setString(kCurrentBgmKey, "");
  audio().stop(handle);
}

void Manager::pauseBGM() { pauseBGM(bgmHandle); }

// Keeps the name, unlike pauseBGM, so resumeBGM is the way to go on; playBGM with the same name
// would only return the handle.
void Manager::pauseBGM2(int handle) { audio().pause(handle); }

void Manager::pauseBGM2() { pauseBGM2(bgmHandle); }

void Manager::resumeBGM(int handle) { audio().resume(handle); }

void Manager::resumeBGM() { resumeBGM(bgmHandle); }

int Manager::playSE(const std::string& name, float volume, bool preferBundled) {
  return playOnce(name, kSoundSe, volume, preferBundled);
}

void Manager::stopSe(int handle) {
  // Handles below 1 never reach the engine.
  if (handle >= 1) audio().stop(handle);
}

int Manager::playVOICE(const std::string& name, float volume, bool preferBundled) {
  lastVoiceHandle = playOnce(name, kSoundVoice, volume, preferBundled);
  return lastVoiceHandle;
}

int Manager::stopVOICE(int handle) {
  audio().stop(handle);
  return handle;
}

int Manager::stopVOICE() { return stopVOICE(lastVoiceHandle); }

// The two-argument playVOICE takes the volume from the player's settings; false asks for the
// server path.
int Manager::playRandomVOICE(int charaId, int kind) { return playVOICE(voiceLine(charaId, kind), false); }

int Manager::playHakoniwaVOICE(int charaId, int a, int b) {
  return playVOICE(engine::formatText("hakoniwa/chara%d/chara%d_%d_%d", charaId, charaId, a, b), false);
}

int Manager::getBgmState(int handle) { return static_cast<int>(audio().getState(handle)); }

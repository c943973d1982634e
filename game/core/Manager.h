// Manager: the game's static helpers. Each group lives in its own source file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/Types.h"

namespace engine {
class Label;
class Node;
}

class Manager {
 public:
  Manager() = delete;

  // ---- Text, number, time and colour helpers (manager_text.cpp, manager_time.cpp; the stamina
  // of the player in data/manager_player.cpp) ----
  // New labels for the caller's tree, positioned by their lower-left corner, empty, white,
  // in a 240 x 30 box (60 high for the type and named bitmap fonts).
  static engine::Label* getCommonLbl(int fontSize = 24);
  static engine::Label* getCommonLbl2(int fontSize = 24);
  static engine::Label* getBMCommonLbl();
  static engine::Label* getBMRankLbl();
  static engine::Label* getBMTypeLbl(int type);
  static engine::Label* getBMLbl(const std::string& fontName);
  // Lays the labels side by side from point, shrunk to their text; alignment 0 left,
  // 1 centre, 2 right of point.
  static void setTextAlignMultiLbl(const std::vector<engine::Label*>& labels, const engine::Vec2& point,
                                   int alignment);
  // A count badge (kind 0 round, 10 "ato"), capped at 99; nothing for a count of 0 or less.
  static constexpr int kCountBadgeTag = 88888876;
  static void addCountBadge(int kind, engine::Node* node, int count, const engine::Vec2& position);
  static void addCountBadge(int kind, engine::Node* node, int count, const engine::Vec2& position, int tag);

  // Colours: ten fixed ones (black for any other index), and hex text "rrggbb".
  static engine::Color3B getColor(int index);
  // The value of the hex digits of the text; other characters are skipped.
  static unsigned int hexToUInt(const std::string& text);
  static engine::Color4B hexToColor(const std::string& rgb, int alpha);

  // 1234567 gives "1,234,567".
  static std::string getCommaFormat(int64_t value);
  // Styles: 1 "%d時間%d分" or "%d分", 2 whole days, 3 "h:m" or "m", 4 "%d秒", others "mm:ss".
  static std::string getShortTimeFormat(double seconds, int style);
  // One unit, rounded down: "%d日", "%d時間" or "%d分".
  static std::string getShortTimeFormat2(double seconds);
  static std::string getDifficultyString(int difficulty);

  static std::string trim(const std::string& text);
  // Inserted replacements are never scanned again.
  static std::string strReplace(const std::string& text, const std::string& search,
                                const std::string& replacement);
  // The piece after the last separator is always included, even when empty.
  static std::vector<std::string> split(const std::string& text, const std::string& separator);
  // Characters of UTF-8 text; a byte that cannot lead a sequence counts as one.
  static int StringCount(const std::string& text);
  static int lenByte(unsigned char leadByte);
  // Copies every entry of source into target (equal keys replaced); empty values become 0.
  static FieldMap& mergeValueMap(FieldMap& target, const FieldMap& source);
  static void dumpValueMap(const FieldMap& map);

  // Local date of a Unix time: style 1 "%d年%d月%d日", others "YYYY-MM-DD hh:mm:ss".
  static std::string getTimeString(int64_t unixTime, int style);
  // "YYYY-MM-DD hh:mm:ss" read at fixed positions as local time.
  static int64_t getTimeStamp(const std::string& text);
  // Mode 0 by local day, 1 by local month, others raw: 0 equal, 1 a earlier, 2 a later.
  static int compareDate(int64_t a, int64_t b, int mode);
  // "+hhmm" or "-hhmm".
  static std::string getTimeZoneFormat(long utcOffsetSeconds);
  // Stores the device's offset now under "timeZone" (text) and "gmtoff" (seconds).
  static void setTimeZone();
  // 1 day (06-16 h), 2 evening (17-19 h), 3 night.
  static int getDayTimePart();
  // The daily-event rotation: moves on by one at each local midnight.
  static int getDailyEventBaseId(int id);
  // The local midnight that starts the day of a Unix time.
  static int64_t getLocalDayStart(int64_t unixTime);

  // The player's stamina regenerated up to now; the status is saved when a point was added.
  static void updateUserStamina();
  // One point per kStaminaStepSeconds since staminaUpTime, up to the maximum; true when a
  // point was added. At the maximum only the time moves to now.
  static bool regenerateStamina(int& stamina, int staminaMax, double& staminaUpTime);
  static constexpr int kStaminaStepSeconds = 360;

  // Reports a finished tutorial step once per installation ("endTutorial"), then as a retry.
  static void tutorialGA(const std::string& step);

  // Stops the node's actions; opacity 255, scale 1, visible.
  static void clearNodeState(engine::Node* node);

  // ---- end of text, number, time and colour helpers ----


  // ---- Resource paths (manager_paths.cpp) and server environments (net/manager_env.cpp) ----
  // The downloaded copy under the writable "resource/" when it exists, else the relative
  // path for the packaged file.
  static std::string getPathServerImage(const std::string& path);
  static std::string getPathServerSound(const std::string& path);
  // "image/story/<name>"; the name unchanged when that file exists nowhere.
  static std::string getPathServerLive2d(const std::string& name);
  // A player's name plate ("image/item/profile/plate_<id>.png"); empty when the device has none.
  static std::string getPathServerPlate(int plateId);
  // Style 1 "item94_", 2 "item40_", others the plain item picture.
  static std::string getPathServerItem(int firstId, int secondId, int style);
  static std::string getPathServerItem(int firstId, int secondId);
  static std::string getPathServerItem(int id);
  // Kinds 0 icon, 10/11 cards, 12 large, 13 photo, 20/21 standing, 100/101 shadows,
  // 201-203 effects; an empty path for any other kind.
  static std::string getPathServerCharaImage(int charaId, int evolution, int kind);
  // The home background of the hour of day; "bg_home.png" when it was not downloaded.
  static std::string getHomeBgPath2(int variant);

  // Downloaded locations, whether they exist or not.
  static std::string getPathServerJson(const std::string& name);
  static std::string getPathServerMusic(const std::string& cueSheet);
  static std::string getPathServerStory(const std::string& story);
  static std::string getPathServerLyricsImage(int firstId, int secondId);
  static std::string getPathServerSplashMovie(const std::string& name);
  static std::string getPathTweetImage();
  static std::string getPathServerPem(const std::string& name);
  // Packaged files.
  static std::string getPathLocalJson(const std::string& name);
  static std::string getPathLocalPem(const std::string& name);
  // Part 1 background, 2 front; an empty path otherwise.
  static std::string getPathServerCharaFrame(int type, int rarity, int part);
  static void removeLocalStoryResource();

  // Game-server addresses of the environment that "systemMode" selects (0 pre-production,
  // 2 store review, others production). https when the configuration says so or the
  // server's TLS switch (DataUser::useSsl 1) is on; the switch never turns https off.
  static std::string getEnvApiUrl(const std::string& path);
  static std::string getEnvApi2Url(const std::string& path);
  static std::string getEnvOneTimeUrl();
  static std::string getEnvStaticUrl(const std::string& path);
  static std::string getEnvCoreServerUrl();

  // ---- end of resource paths and server environments ----


  // ---- Downloaded resource versions (net/manager_resversion.cpp) ----

  // "version" of resource/version.json; 0 when the file is missing or unreadable.
  static int getLocalDownloadedResVersion();
  // The number after "_" in "tutorial" of resource/tutorial.json; 0 when missing.
  static int getLocalDownloadedTutorialVersion();

  // ---- end of downloaded resource versions ----


  // ---- Music, effects and voices (manager_sound.cpp; at the player's volumes and the meter
  // effect in data/manager_player.cpp) ----
  // The tap sounds of forward and back buttons.
  static constexpr const char* kSePositive = "se_btn_positive";
  static constexpr const char* kSeNegative = "se_btn_negative";
  // Kinds of sound and their folders: 0 music "sound/bgm/", 1 effect "sound/se/",
  // 2 voice "sound/system_voice/"; any other kind is music.
  static constexpr int kSoundBgm = 0;
  static constexpr int kSoundSe = 1;
  static constexpr int kSoundVoice = 2;
  // The settings key that holds the name of the music playing now.
  static constexpr const char* kCurrentBgmKey = "SAVED_KEY_CURRENT_BGM";
  // The handle of no sound: what the meter effect holds while none plays.
  static constexpr int kNoSoundHandle = -1;

  // Folder of the kind + name + ".mp3": the packaged file when preferBundled and it is
  // packaged, otherwise the downloaded copy when present, else the packaged path.
  static std::string soundPath(const std::string& name, int kind, bool preferBundled);
  // The music that already plays goes on untouched (volume included) and keeps its handle.
  static int playBGM(const std::string& name, float volume, bool preferBundled, bool loop);
  static int playBGM(const std::string& name, bool preferBundled, bool loop);
  // Stops the music and forgets it, so that the next playBGM starts whatever it names.
  static void pauseBGM(int handle);
  static void pauseBGM();
  // Pauses the music where it is; it stays remembered.
  static void pauseBGM2(int handle);
  static void pauseBGM2();
  static void resumeBGM(int handle);
  static void resumeBGM();
  static int playSE(const std::string& name, float volume, bool preferBundled);
  static int playSE(const std::string& name, bool preferBundled);
  // Handles 0 and below are left alone.
  static void stopSe(int handle);
  static int initMeterSE();
  // Plays only while no meter effect is recorded; returns the recorded handle.
  static int playMeterSE(const std::string& name);
  static int stopMeterSE();
  // An earlier voice goes on playing; the new one becomes the last voice.
  static int playVOICE(const std::string& name, float volume, bool preferBundled);
  static int playVOICE(const std::string& name, bool preferBundled);
  static int stopVOICE(int handle);
  static int stopVOICE();
  static int playRandomVOICE(int charaId, int kind);
  static int playHakoniwaVOICE(int charaId, int a, int b);
  // The audio engine's play state of the handle, as its number (engine::AudioState).
  static int getBgmState(int handle);

  // ---- end of music, effects and voices ----


  // ---- Scene table and scene switching (app/manager_scenes.cpp, above every scene) ----
  // Transitions of gotoScene; any other value replaces the scene at once.
  static constexpr int kTransitionNone = 0;
  static constexpr int kTransitionFade = 1;
  static constexpr int kTransitionSlideFromLeft = 2;
  static constexpr int kTransitionSlideFromRight = 3;
  // pushScene's id for the debug story viewer; any other id pushes the story player.
  static constexpr int kDebugStorySceneId = 900;
  // The development menu; a development build's home screen leads to it.
  static constexpr int kDebugMenuSceneId = 901;
  static constexpr bool kDevelopmentBuild = VL_DEVELOPMENT_BUILD != 0;

  // Replaces the running scene by the scene of the id; an id outside the table shows home.
  static void gotoScene(int id);
  static void gotoScene(int id, int transition);
  // Pushes the story player (or the debug story viewer) over the running scene.
  static void pushScene(int id);
  // Closes the pushed story and tells the revealed scene "onEndStory".
  static void popScene();

  // ---- end of scene table and scene switching ----
};

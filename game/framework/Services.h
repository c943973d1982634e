// The framework's calls into its neighbours (sound, host bridge, labels, resource paths),
// gathered in one place so that each is written once with the name its owner gives it.
#pragma once

#include <string>

namespace services {

inline constexpr const char* kSePositive = "se_btn_positive";
inline constexpr const char* kSeNegative = "se_btn_negative";

void playSE(const std::string& name, bool preferPackaged = false);
void playBGM(const std::string& name, bool preferPackaged);
void pauseBGM();
void playRandomVoice(int girl, int kind);
void stopVoice();
// The analytics screen view ("onGA", "showScreen") with the screen's name.
void reportScreen(const std::string& screenName);
// The downloaded copy of an image when present, else the packaged path.
std::string serverImagePath(const std::string& path);
// The downloaded copy of a sound file when present, else the packaged path.
std::string serverSoundPath(const std::string& path);
std::string soundPath(const std::string& name, int kind, bool preferPackaged);
bool fileExists(const std::string& path);
// Percent of the running file download (may lie outside 0..100).
int downloadProgress();
void openStorePage();

}  // namespace services

// The framework's sound calls, on the game's music, effect and voice helpers.
#include "app/Manager.h"
#include "framework/Services.h"

namespace services {

void playSE(const std::string& name, bool preferPackaged) { Manager::playSE(name, preferPackaged); }

void playBGM(const std::string& name, bool preferPackaged) { Manager::playBGM(name, preferPackaged, true); }

void pauseBGM() { Manager::pauseBGM(); }

void playRandomVoice(int girl, int kind) { Manager::playRandomVOICE(girl, kind); }

void stopVoice() { Manager::stopVOICE(); }

std::string soundPath(const std::string& name, int kind, bool preferPackaged) {
  return Manager::soundPath(name, kind, preferPackaged);
}

}  // namespace services

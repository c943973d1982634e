// Base: leaving the memorial story player.
#include "app/Manager.h"
#include "app/AppData.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"

namespace {
constexpr const char* kPreBgmKey = "SAVED_KEY_PRE_BGM";
constexpr const char* kEndMemorialStory = "onEndMemorialStory";
}  // namespace

void Base::closeMemorialStory() {
  Manager::playBGM(AppData::getString(kPreBgmKey), false, true);
  if (engine::Node* detail = getChildByTag(overlay::kMemorialDetailTag)) {
    if (auto* panel = dynamic_cast<BaseNode*>(detail->getChildByTag(overlay::kMemorialDetailTag))) {
      panel->eventFromView(kEndMemorialStory, nullptr);
    }
  }
  removeChildByTag(overlay::kMemorialStoryTag);
  isMemorialStoryOpen = false;
  eventFromView(kEndMemorialStory, nullptr);
}

// Base: leaving the memorial story player, and the memorial-story status update.
#include "app/AppData.h"
#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/WorkerThread.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"

namespace {
constexpr const char* kPreBgmKey = "SAVED_KEY_PRE_BGM";
constexpr const char* kEndMemorialStory = "onEndMemorialStory";
constexpr const char* kStatusUpdated = "onCheckAndUpdateUserMemorialStoryStatusComplete";
}  // namespace

// The loading overlay keeps the screen's buttons away until the worker hands its end back.
// The screen owns the worker: when the screen goes first, it waits for the update and the
// completion never reaches it.
void Base::checkMemorialStoryStatus() {
  showLoading();
  // Read on the main thread first, so the worker finds the table loaded.
  DataMaster::getInstance()->getMemorialStoryDataUnique();
  if (!memorialWorker_) memorialWorker_ = std::make_unique<engine::WorkerThread>();
  memorialWorker_->run([] { DataUser::getInstance()->checkAndUpdateUserMemorialStoryStatus(0); },
                       [this] {
                         closeLoading();
                         eventFromView(kStatusUpdated, nullptr);
                       });
}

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

// Base: the memorial story frames (a card's chapters and the player), and the memorial-story
// status update.
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/WorkerThread.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/story/NodeMemorialStory.h"
#include "widgets/story/NodeMemorialStoryDetail.h"

namespace {

constexpr const char* kPreBgmKey = "SAVED_KEY_PRE_BGM";
constexpr const char* kEndMemorialStory = "onEndMemorialStory";
constexpr const char* kStatusUpdated = "onCheckAndUpdateUserMemorialStoryStatusComplete";
constexpr engine::Color4B kOpaqueBlack{0, 0, 0, 255};
constexpr int kPanelZ = 4;

// The frame's layer goes while its own panel's callback runs: it outlives the call.
void removeLater(engine::Node* layer) {
  if (!layer) return;
  layer->retain();
  layer->removeFromParent();
  layer->autorelease();
}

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

void Base::showMemorialStoryDetail(FieldMap card) {
  if (isMemorialDetailOpen) return;
  isMemorialDetailOpen = true;
  const popup::Frame frame = popup::open(this, overlay::kMemorialDetailTag, kOpaqueBlack);
  if (BaseNode* panel = NodeMemorialStoryDetail::createWithParent(this, std::move(card))) {
    frame.dim->addChild(panel, kPanelZ, overlay::kMemorialDetailTag);
  }
}

void Base::closeMemorialStoryDetail() {
  removeLater(getChildByTag(overlay::kMemorialDetailTag));
  isMemorialDetailOpen = false;
  eventFromView("onCloseMemorialStoryDetail", nullptr);
}

void Base::showMemorialStory() {
  if (isMemorialStoryOpen) return;
  isMemorialStoryOpen = true;
  AppData::setString(kPreBgmKey, AppData::getString(Manager::kCurrentBgmKey));
  const popup::Frame frame = popup::open(this, overlay::kMemorialStoryTag, kOpaqueBlack);
  if (BaseNode* player = NodeMemorialStory::createWithParent(this)) {
    frame.dim->addChild(player, kPanelZ, overlay::kMemorialStoryTag);
  }
  showLoading();
}

void Base::closeMemorialStory() {
  Manager::playBGM(AppData::getString(kPreBgmKey), false, true);
  if (engine::Node* detail = getChildByTag(overlay::kMemorialDetailTag)) {
    if (auto* panel = dynamic_cast<BaseNode*>(detail->getChildByTag(overlay::kMemorialDetailTag))) {
      panel->eventFromView(kEndMemorialStory, nullptr);
    }
  }
  removeLater(getChildByTag(overlay::kMemorialStoryTag));
  isMemorialStoryOpen = false;
  eventFromView(kEndMemorialStory, nullptr);
}

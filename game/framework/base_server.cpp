// Base: the server-information check, the resource chain, single-file download
// completions.
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/ScreenLink.h"
#include "net/DataServer.h"
#include "net/ServerInfoCheck.h"

namespace {
constexpr int kFullServerInfo = 0;
constexpr int kMemorialPhotoTask = 3;
constexpr const char* kPhotoDownloaded = "photoImageDownloaded";
}  // namespace

// The check works on this screen's own chain members and reports to this screen.
ServerInfoCheck Base::serverInfoCheck() {
  if (!screenLink_) {
    screenLink_ = std::make_unique<ScreenLink>([this] { return this; });
  }
  return ServerInfoCheck(*screenLink_, isSkipResourceDownload, resourcePackageIndex);
}

void Base::getServerInfo() { DataServer::getInstance()->getServerInfo(kFullServerInfo); }

void Base::checkServerInfo() { serverInfoCheck().checkServerInfo(); }

void Base::getServerResources() { serverInfoCheck().getServerResources(); }

// Tasks 1 (large card picture) and 2 (lyrics page) are set by their popups; the memorial
// photo is the one handed on here.
void Base::checkAfterDownloadTask() {
  if (afterDownloadTask != kMemorialPhotoTask) {
    return;
  }
  if (engine::Node* detail = getChildByTag(overlay::kMemorialDetailTag)) {
    if (auto* panel = dynamic_cast<BaseNode*>(detail->getChildByTag(overlay::kMemorialDetailTag))) {
      panel->eventFromView(kPhotoDownloaded, nullptr);
      return;
    }
  }
  eventFromView(kPhotoDownloaded, nullptr);
}

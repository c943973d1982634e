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

ServerInfoCheck& Base::serverInfoCheck() {
  if (!serverInfoCheck_) {
    screenLink_ = std::make_unique<ScreenLink>([this] { return this; });
    serverInfoCheck_ = std::make_unique<ServerInfoCheck>(*screenLink_);
  }
  return *serverInfoCheck_;
}

void Base::getServerInfo() { DataServer::getInstance()->getServerInfo(kFullServerInfo); }

// The check keeps its own copy of the chain's state; the screen's members stay the ones
// that callers set and the download text reads.
void Base::checkServerInfo() {
  ServerInfoCheck& check = serverInfoCheck();
  check.isSkipResourceDownload = isSkipResourceDownload;
  check.resourcePackageIndex = resourcePackageIndex;
  check.checkServerInfo();
  resourcePackageIndex = check.resourcePackageIndex;
}

void Base::getServerResources() {
  ServerInfoCheck& check = serverInfoCheck();
  check.isSkipResourceDownload = isSkipResourceDownload;
  check.resourcePackageIndex = resourcePackageIndex;
  check.getServerResources();
  resourcePackageIndex = check.resourcePackageIndex;
}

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

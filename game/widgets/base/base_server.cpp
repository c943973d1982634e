// Base: the server-information check, the resource chain, single-file download
// completions and the memorial photo check.
#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/ScreenLink.h"
#include "net/DataServer.h"
#include "net/ServerInfoCheck.h"
#include "widgets/NodeCommonMusicDetail.h"

namespace {
constexpr int kFullServerInfo = 0;
constexpr int kCharaLargeTask = 1;
constexpr int kLyricsTask = 2;
constexpr int kMemorialPhotoTask = 3;
constexpr int kPhotoPictureKind = 13;
constexpr const char* kPhotoDownloaded = "photoImageDownloaded";
constexpr const char* kLargePictureFolder = "image/chara/large/";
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

// The task stays set: a retried download completes the same one. Task 2 (the lyrics page)
// belongs to the song-detail panel.
void Base::checkAfterDownloadTask() {
  if (afterDownloadTask == kCharaLargeTask) {
    showCharaLargePopup(fieldOf(popupParams, "saved_masterCharaId").asInt(), fieldOf(popupParams, "saved_status").asInt());
  } else if (afterDownloadTask == kMemorialPhotoTask) {
    sendPhotoImageDownloaded();
  } else if (afterDownloadTask == kLyricsTask) {
    engine::Node* layer = getChildByTag(overlay::kMusicDetailTag);
    if (auto* detail = dynamic_cast<NodeCommonMusicDetail*>(layer ? layer->getChildByTag(overlay::kMusicDetailTag) : nullptr)) {
      detail->checkLyricsImage();
    }
  }
}

void Base::checkPhotoImage(int charaId, int status) {
  auto& files = engine::FileUtils::getInstance();
  files.createDirectory(files.getWritablePath() + "resource/" + kLargePictureFolder);
  const std::string path = Manager::getPathServerCharaImage(charaId, status, kPhotoPictureKind);
  // An empty photo counts as missing.
  if (files.getFileSize(path) > 0) {
    sendPhotoImageDownloaded();
    return;
  }
  afterDownloadTask = kMemorialPhotoTask;
  DataServer::getInstance()->requestImage(engine::formatText("photo%d_%d", charaId, status + 1), kLargePictureFolder);
}

// To the memorial detail panel when its popup is open, else to the screen.
void Base::sendPhotoImageDownloaded() {
  if (engine::Node* detail = getChildByTag(overlay::kMemorialDetailTag)) {
    if (auto* panel = dynamic_cast<BaseNode*>(detail->getChildByTag(overlay::kMemorialDetailTag))) {
      panel->eventFromView(kPhotoDownloaded, nullptr);
      return;
    }
  }
  eventFromView(kPhotoDownloaded, nullptr);
}

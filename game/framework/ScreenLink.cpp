#include "framework/ScreenLink.h"

#include <string>

#include "engine/Director.h"
#include "framework/Base.h"
#include "net/DataServer.h"

ScreenLink::~ScreenLink() {
  if (engine::Director* director = engine::Director::getInstanceIfAlive()) {
    director->getScheduler().unscheduleAllForTarget(this);
  }
}

ScreenLink& ScreenLink::running() {
  static ScreenLink link([] { return Base::getRunningBase(); });
  return link;
}

void ScreenLink::eventFromView(const std::string& name) {
  if (Base* base = find_()) {
    base->eventFromView(name, nullptr);
  }
}

void ScreenLink::showLoading() {
  if (Base* base = find_()) {
    base->showLoading();
  }
}

void ScreenLink::closeLoading(bool quietly) {
  if (Base* base = find_()) {
    base->closeLoading(quietly);
  }
}

void ScreenLink::showDownloading(bool withIntroduction) {
  if (Base* base = find_()) {
    base->showDownloading(withIntroduction);
  }
}

// The alert's button sends the request again through the one server client.
void ScreenLink::showAlertPopup(int kind, const std::string& detail, Retry retry) {
  if (Base* base = find_()) {
    base->showAlertPopup(DataServer::getInstance(), static_cast<Base::RetryMethod>(retry), kind, detail);
  }
}

void ScreenLink::showPopup(const FieldMap& params) {
  if (Base* base = find_()) {
    base->showPopup(params);
  }
}

void ScreenLink::checkServerInfo() {
  if (Base* base = find_()) {
    base->checkServerInfo();
  }
}

void ScreenLink::advanceResourceChain() {
  if (Base* base = find_()) {
    ++base->resourcePackageIndex;
    base->getServerResources();
  }
}

void ScreenLink::checkAfterDownloadTask() {
  if (Base* base = find_()) {
    base->checkAfterDownloadTask();
  }
}

void ScreenLink::runLater(float seconds, std::function<void()> step) {
  const std::string key = "later" + std::to_string(nextLaterKey_++);
  engine::Director::getInstance()->getScheduler().schedule([step = std::move(step)](float) { step(); }, this, 0, 0,
                                                           seconds, key);
}

/*
 * Passes each request on to the Base that find_ returns at that moment, and drops it when there is
 * none. Retry functions travel into the alerts, while delayed steps go to the director's scheduler
 * with the link as their target, so that the destructor can cancel them together. The running link
 * is installed as the default during static initialisation.
 */
#include "framework/ScreenLink.h"

#include <string>

#include "engine/Director.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"

namespace {

// The alert's retry target: the server client hands over a function, the alert calls a
// member function on a reference-counted object.
class RetryTask : public engine::Ref {
 public:
  explicit RetryTask(std::function<void()> step) : step_(std::move(step)) {}
  void run() { step_(); }

 private:
  std::function<void()> step_;
};

// The server client's default link, in place before the first request.
[[maybe_unused]] const bool runningInstalled = (SceneLink::installRunning(&ScreenLink::running()), true);

}  // namespace

// Pending steps are registered under this link's address and must not outlive it. The static
// running link is destroyed at program exit, when the director may already be gone, hence the
// check.
ScreenLink::~ScreenLink() {
  if (engine::Director* director = engine::Director::getInstanceIfAlive()) {
    director->getScheduler().unscheduleAllForTarget(this);
  }
}

ScreenLink& ScreenLink::running() {
  // Being local to the function, the link is built on the first call, so the installation during
  // static initialisation does not depend on the order of other globals.
  static ScreenLink link([] { return Base::getRunningBase(); });
  return link;
}

void ScreenLink::eventFromView(const std::string& name) {
  if (Base* base = find_()) {
    base->eventFromView(name, nullptr);
  }
}

void ScreenLink::eventToProfilePopup(const std::string& name) {
  Base* base = find_();
  engine::Node* popup = base ? base->getChildByTag(overlay::kProfileTag) : nullptr;
  // The panel sits two levels down: the popup under the screen, then the panel inside it. If
  // either is absent, or the node is not a BaseNode, the cast gives null and the event is dropped.
  if (auto* panel = dynamic_cast<BaseNode*>(popup ? popup->getChildByTag(overlay::kProfilePanelTag) : nullptr)) {
    panel->eventFromView(name, nullptr);
  }
}

void ScreenLink::normalRankingEvent(const std::string& name) {
  if (Base* base = find_()) {
    base->normalRankingEvent(name, nullptr);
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

void ScreenLink::showAlertPopup(int kind, const std::string& detail, std::function<void()> retry) {
  Base* base = find_();
  if (!base) {
    return;
  }
  // The alert holds its own reference to the task, which keeps it alive until the button is
  // pressed. An empty retry gives a null task, and the button then only closes the alert.
  RetryTask* task = retry ? engine::makeAutoreleased<RetryTask>(std::move(retry)) : nullptr;
  // Narrowing the method to the base type's pointer is valid because it is called only on the
  // RetryTask passed beside it.
  base->showAlertPopup(task, static_cast<Base::RetryMethod>(&RetryTask::run), kind, detail);
}

void ScreenLink::showStorageFullPopup(std::function<void()> retry) {
  if (Base* base = find_()) base->showStorageFullPopup(std::move(retry));
}

void ScreenLink::showPopup(const FieldMap& params) {
  if (Base* base = find_()) {
    base->showPopup(params);
  }
}

void ScreenLink::showUserPinCodePop() {
  if (Base* base = find_()) {
    base->showUserPinCodePop();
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
  // Keys run later0, later1 and so on, so several steps waiting on this one target stay distinct.
  // No Base is looked up here: a waiting step is tied to the link's lifetime, not to a screen's.
  const std::string key = "later" + std::to_string(nextLaterKey_++);
  engine::Director::getInstance()->getScheduler().schedule([step = std::move(step)](float) { step(); }, this, 0, 0,
                                                           seconds, key);
}

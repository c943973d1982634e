#include "support/HomeVisit.h"

#include <thread>

#include "core/Manager.h"
#include "framework/OverlayTags.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/top/Top.h"
#include "support/Taps.h"
#include "widgets/NodeCommonInfo.h"

namespace {

constexpr engine::Vec2 kAnywhere{568, 400};
constexpr engine::Vec2 kNewsClose{1136 / 2 + 508, 640 / 2 + 280};
constexpr int kSettleFrames = 30;

template <typename T>
T* running() {
  return dynamic_cast<T*>(Base::getRunningBase());
}

}  // namespace

Top* waitForHome(engine::headless::HeadlessBackend& backend, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!(running<Top>() && running<Top>()->checkStep >= Top::kStepNewsOpen)) {
    if (std::chrono::steady_clock::now() > end) return nullptr;
    Base* screen = Base::getRunningBase();
    const bool busy = screen && screen->getChildByTag(overlay::kLoadingTag);
    if (!busy && (running<TitleScene>() || running<MovieScene>() || running<LoginScene>())) {
      backend.stepFrames(kSettleFrames);
      backend.tap(kAnywhere);
    } else if (!busy && running<LoginEventScene>()) {
      backend.stepFrames(kSettleFrames);
      // Each stamp card: its reward popup's OK, then a tap moves on.
      engine::Node* ok = buttonShowing(screen, "image/system/btn_ok.png");
      backend.tap(ok ? middleOf(ok) : kAnywhere);
    }
    backend.stepFrames(1);
    // Server answers come on other threads.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The news panel asks for the versions again before it shows its close button.
  const auto newsShown = [] {
    engine::Node* layer = running<Top>() ? running<Top>()->getChildByTag(overlay::kInfoTag) : nullptr;
    auto* news = layer ? dynamic_cast<NodeCommonInfo*>(layer->getChildByTag(1)) : nullptr;
    return !layer || (news && news->webView);
  };
  while (!newsShown()) {
    if (std::chrono::steady_clock::now() > end) return nullptr;
    backend.stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  backend.stepFrames(kSettleFrames);
  if (running<Top>() && running<Top>()->getChildByTag(overlay::kInfoTag)) {
    backend.tap(kNewsClose);
    backend.stepFrames(kSettleFrames);
  }
  // A story the day opened is offered on the entry after the news: read it later.
  if (running<Top>() && running<Top>()->getChildByTag(Top::kDayOpenTag)) {
    if (engine::Node* later = buttonShowing(running<Top>(), "image/live/btn_after.png")) backend.tap(middleOf(later));
    backend.stepFrames(kSettleFrames);
  }
  return running<Top>();
}

Top* visitHome(engine::headless::HeadlessBackend& backend, std::chrono::milliseconds limit) {
  // As the splash does: the server check sends the zone.
  Manager::setTimeZone();
  Manager::gotoScene(0);
  backend.stepFrames(1);
  return waitForHome(backend, limit);
}

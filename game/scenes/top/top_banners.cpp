// Top: the banner carousel, the advertising banner and the redirect to an ended event's top.
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/OpenURL.h"
#include "framework/Ui.h"
#include "scenes/top/Top.h"
#include "widgets/NodeCommonWebBanner.h"

namespace {

// Banners and arrows take this z inside the frame, and the frame and the web banner take it on the
// scene.
constexpr int kBannerZ = 2;
// Counted in calls of bannerUpdate, not in seconds, so the time a banner stays follows the frame
// rate: about five seconds at 60 frames a second.
constexpr int kFramesPerBanner = 300;
constexpr engine::Vec2 kParked{-1000, -1000};
constexpr engine::Vec2 kFirstParked{-3000, -3000};
constexpr float kArrowInset = 10;
constexpr const char* kSwipeSound = "se_swipe";
constexpr int kAdByHost = 1;
constexpr int kAdWebBanner = 2;

// Ties an event type to the scene that shows its top, for checkToGotoEventTop.
struct RedirectKind {
  int type;
  int sceneId;
  bool loginCounts;  // score-like events also count a login day as taking part
};
// Event types without a row here are skipped. A new row also needs its own case in historyOf,
// whose default reads the PvP history.
constexpr RedirectKind kRedirects[] = {{1, 1000, true}, {3, 3000, true}, {5, 10000, false}};

FieldMap historyOf(int type, int eventId) {
  DataUser* user = DataUser::getInstance();
  switch (type) {
    case 1:
      return user->userScoreEventHistory_get(eventId);
    case 3:
      return user->userTeamScoreEventHistory_get(eventId);
    default:
      return user->userPvpEventHistory_get(eventId);
  }
}

}  // namespace

// Has to run before setUpUi, which adds the banner frame only when there are rows. The buttons'
// tags are indexes into this list, so changing it later without rebuilding the buttons would make
// a tap open another banner's target.
void Top::initValues() { bannerRows = DataMaster::getInstance()->getTopBannerInfoByDate(); }

// setUpUi calls this with at least one row, after it has filled in banner_pos. The banners and
// arrows are children of the frame, so slideInterface moves them all by moving the frame alone.
void Top::addBannerFrame() {
  bannerFrame = ui::sprite(Manager::getPathServerImage("image/home/frame_banner.png"));
  bannerFrame->setPosition(gcp("banner_pos"));
  addChild(bannerFrame, kBannerZ);
  moveInLeft(bannerFrame);
  const engine::Size frame = bannerFrame->getContentSize();
  bannerCentre = engine::Vec2(frame.width / 2, frame.height / 2);
  bannerButtons.clear();
  for (size_t i = 0; i < bannerRows.size(); ++i) {
    const std::string image =
        "image/home/img_topbanner_" + std::to_string(fieldOf(bannerRows[i], "ID").asInt()) + ".png";
    // The tag is the row's index in bannerRows, not its ID; onTopBanner uses it to find the row
    // again.
    engine::Node* banner = ui::imageButton(
        Manager::getPathServerImage(image), [this](engine::Ref* sender) { onTopBanner(sender); }, static_cast<int>(i));
    banner->setPosition(i == 0 ? bannerCentre : kFirstParked);
    banner->setVisible(i == 0);
    bannerFrame->addChild(banner, kBannerZ);
    bannerButtons.push_back(banner);
  }
  // A single banner has nothing to turn to, so it gets neither arrows nor the timer.
  if (bannerRows.size() < 2) return;
  engine::Node* left = ui::imageButton(Manager::getPathServerImage("image/home/btn_banner_left.png"),
                                       [this](engine::Ref* s) { onBannerLeft(s); });
  left->setPosition(kArrowInset, frame.height / 2);
  bannerFrame->addChild(left, kBannerZ);
  engine::Node* right = ui::imageButton(Manager::getPathServerImage("image/home/btn_banner_right.png"),
                                        [this](engine::Ref* s) { onBannerRight(s); });
  right->setPosition(frame.width - kArrowInset, frame.height / 2);
  bannerFrame->addChild(right, kBannerZ);
  schedule([this](float dt) { bannerUpdate(dt); }, 0, "bannerUpdate");
}

// The count climbs from 0 to 300 over 300 calls, and the next call turns to the following banner.
void Top::bannerUpdate(float) {
  if (bannerFrameCount < kFramesPerBanner) {
    ++bannerFrameCount;
    return;
  }
  bannerFrameCount = 0;
  onBannerRight(nullptr);
}

// A null sender means the timer made the turn, which stays silent; a tap plays the sound and the
// button effect. Both restart the count, so a banner reached by hand gets its full stay.
void Top::onBannerRight(engine::Ref* sender) {
  bannerFrameCount = 0;
  if (sender) {
    Manager::playSE(kSwipeSound, false);
    btnEffect(dynamic_cast<engine::Node*>(sender));
  }
  // Wraps at the end: with three banners, index 2 is followed by 0.
  showBanner(bannerIndex + 1 >= static_cast<int>(bannerButtons.size()) ? 0 : bannerIndex + 1);
}

void Top::onBannerLeft(engine::Ref* sender) {
  bannerFrameCount = 0;
  Manager::playSE(kSwipeSound, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Wraps at the start: with three banners, index 0 goes back to 2.
  showBanner(bannerIndex == 0 ? static_cast<int>(bannerButtons.size()) - 1 : bannerIndex - 1);
}

// Expects an index within bannerButtons; any other would hide every banner.
void Top::showBanner(int index) {
  bannerIndex = index;
  for (size_t i = 0; i < bannerButtons.size(); ++i) {
    const bool shown = static_cast<int>(i) == index;
    bannerButtons[i]->setPosition(shown ? bannerCentre : kParked);
    bannerButtons[i]->setVisible(shown);
  }
}

void Top::onTopBanner(engine::Ref* sender) {
  auto* banner = dynamic_cast<engine::Node*>(sender);
  if (!banner || banner->getTag() < 0 || banner->getTag() >= static_cast<int>(bannerRows.size())) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(banner);
  const FieldMap& row = bannerRows[static_cast<size_t>(banner->getTag())];
  const std::string url = fieldOf(row, "URL").asString();
  // The URL column holds either a web address or a scene number. Text that starts with "http"
  // opens outside the game and leaves isLeaving unset, so the home screen stays usable; anything
  // else is read as a scene id.
  if (url.rfind("http", 0) == 0) {
    engine::openURL(url);
    return;
  }
  if (isLeaving) return;
  isLeaving = true;
  // Stored before the scene change, so the target is already in place when the next scene is
  // built.
  DataUser::getInstance()->jumpTargetId = fieldOf(row, "URL_VALUE").asInt();
  Manager::gotoScene(fieldOf(row, "URL").asInt());
}

void Top::setUpBanner() {
  if (isBannerSetUp) return;
  isBannerSetUp = true;
  const int adSwitch = DataUser::getInstance()->adSwitch;
  if (adSwitch == kAdByHost) {
    NativeLauncher::nativeLaunch("setBannerVisible", "", "", "", 0, 0, 0);
  } else if (adSwitch == kAdWebBanner) {
    if (NodeCommonWebBanner* banner = NodeCommonWebBanner::createWithParent(this)) {
      banner->setPosition(0, 0);
      addChild(banner, kBannerZ);
    }
  }
}

// Sends the player to the first listed event that passes all the tests. True means a scene change
// has already been requested; false means nothing was changed.
bool Top::checkToGotoEventTop() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const int64_t now = engine::Clock::now();
  for (const FieldMap& event : master->getOpenEventsCompleteFinish()) {
    const int type = fieldOf(event, "TYPE").asInt();
    const RedirectKind* kind = nullptr;
    for (const RedirectKind& candidate : kRedirects) {
      if (candidate.type == type) kind = &candidate;
    }
    if (!kind) continue;
    // The window includes DELIVERY and excludes COMPLETE: an event is still skipped one second
    // before DELIVERY and again at the very second of COMPLETE.
    if (now < masterrows::instantOf(event, "DELIVERY") || now >= masterrows::instantOf(event, "COMPLETE")) continue;
    const int eventId = fieldOf(event, "EVENT_ID").asInt();
    const FieldMap history = historyOf(type, eventId);
    // With no points but a recorded login day, an event of type 1 or 3 counts as joined and one of
    // type 5 does not.
    const bool tookPart = fieldOf(history, "TEMP_TOTAL_EVENT_POINT").asInt() > 0 ||
                          (kind->loginCounts && fieldOf(history, "LAST_LOGIN_DAY").asInt() > 0);
    // A PRESENT_STATUS other than 0 rules the event out, which keeps the redirect from repeating
    // for it.
    if (!tookPart || fieldOf(history, "PRESENT_STATUS").asInt() != 0) continue;
    user->eventType = type;
    user->eventId = eventId;
    user->eventListId = fieldOf(master->getEvent(type, eventId), "ID").asInt();
    Manager::gotoScene(kind->sceneId);
    return true;
  }
  return false;
}

/*
 * Lays numbered entry buttons in a grid on a frame that grows open, and reports taps to the scene.
 * The entry travels as a node tag: each button carries its index, onMenu copies it to the page,
 * and the scene gets the page as sender. If the user data holds a sub-mode on entering, a repeated
 * step waits until the page is not animating and then goes through the same onMenu. The close
 * button sets isAnimating, which blocks both a second close and that step.
 */
#include "scenes/entry/NodeGameMenuTop.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/FriendBadge.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFrame = "image/another/popup_1.png";
constexpr const char* kCloseImage = "image/another/btn_close.png";
constexpr float kFrameDrop = 50;
constexpr float kColumnX = 200;
constexpr float kColumnStep = 312;
constexpr float kFirstRowDrop = 86;
constexpr float kRowStep = 110;
constexpr int kColumns = 3;
constexpr int kTransferEntry = 7;
constexpr int kCodeEntry = 8;
constexpr int kFriendEntry = 6;
constexpr float kBadgeInset = 10;
constexpr float kOpenSeconds = 0.1f;
constexpr const char* kSubModeStep = "openEntryOfSubMode";
// The scene's sub-mode and the entry it opens.
constexpr std::pair<int, int> kSubModeEntries[] = {{3, 2}, {4, 3}, {6, 5}};
}  // namespace

NodeGameMenuTop* NodeGameMenuTop::createWithParent(Base* scene) { return createForScene<NodeGameMenuTop>(scene); }

bool NodeGameMenuTop::init() {
  if (!BaseNode::init()) return false;
  getSize();
  setUpUi();
  return true;
}

void NodeGameMenuTop::onEnter() {
  BaseNode::onEnter();
  if (DataUser::getInstance()->sceneSubMode > 0) {
    // Scheduled, not called directly, because the page may be animating: the step then returns
    // with nothing changed and tries again on its next run.
    schedule([this](float) { openEntryOfSubMode(); }, 0, kSubModeStep);
  }
}

void NodeGameMenuTop::openEntryOfSubMode() {
  DataUser* user = DataUser::getInstance();
  if (isAnimating) return;
  for (const auto& [mode, entry] : kSubModeEntries) {
    if (user->sceneSubMode != mode) continue;
    // The mode is cleared and the step stopped before onMenu, since the scene may act on the entry
    // at once. With the mode left set, the next onEnter would open the entry again. Example: mode
    // 4 opens entry 3.
    user->sceneSubMode = 0;
    unschedule(kSubModeStep);
    // onMenu reads the entry from its sender's tag, so a bare node with that tag does the work of
    // a tapped button.
    engine::Node* tap = engine::Node::create();
    tap->setTag(entry);
    onMenu(tap);
    return;
  }
}

void NodeGameMenuTop::setUpUi() {
  auto* layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer, 0);
  engine::Node* frame = ui::sprite(Manager::getPathServerImage(kFrame));
  frame->setPosition(visibleSize.width / 2, visibleSize.height / 2 - kFrameDrop);
  layer->addChild(frame, 0);
  const float frameHeight = frame->getContentSize().height;
  // Transfer and present code are offered only while the server allows codes.
  const bool codes = DataUser::getInstance()->inputCode != 0;
  for (int tag = 0; tag < kEntryCount; ++tag) {
    // Image numbers start at 1 and tags at 0: tag 7 uses btn_menu8.png.
    const std::string image = Manager::getPathServerImage("image/another/btn_menu" + std::to_string(tag + 1) + ".png");
    engine::Node* button = ui::imageButton(
        image, [this](engine::Ref* sender) { onMenu(sender); }, tag);
    // The remainder gives the column and the whole-number division the row, counted from the top.
    // Tag 7 is column 1, row 2: x is 200 + 312 = 512 and y is frameHeight - 86 - 220.
    button->setPosition(kColumnX + kColumnStep * static_cast<float>(tag % kColumns),
                        frameHeight - kFirstRowDrop - kRowStep * static_cast<float>(tag / kColumns));
    // Places come from the tag, so leaving out these two entries leaves gaps and the other buttons
    // keep their positions.
    if ((tag == kTransferEntry || tag == kCodeEntry) && !codes) continue;
    frame->addChild(button, 1);
    if (tag == kFriendEntry) addFriendBadge(button);
  }
  engine::Node* close =
      ui::imageButton(Manager::getPathServerImage(kCloseImage), [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(frame->getContentSize().width, frameHeight);
  frame->addChild(close, 2);
  // The layer starts at scale 0 and the action grows it, with everything on it, to full size in
  // 0.1 seconds.
  layer->setScale(0);
  layer->runAction(engine::ScaleTo::create(kOpenSeconds, 1));
}

void NodeGameMenuTop::addFriendBadge(engine::Node* button) {
  const int count = friendbadge::count();
  engine::Node* item = ui::buttonItem(button);
  // No badge is added when there is nothing to count or the button has no item to hang it on.
  if (count <= 0 || !item) return;
  const engine::Size size = item->getContentSize();
  Manager::addCountBadge(0, item, count, {size.width - kBadgeInset, size.height - kBadgeInset});
}

void NodeGameMenuTop::onMenu(engine::Ref* button) {
  Manager::playSE(Manager::kSePositive, false);
  auto* item = dynamic_cast<engine::Node*>(button);
  // A sender that is null or not a node gives INVALID_TAG, so the tag of an earlier tap is not
  // sent a second time.
  setTag(item ? item->getTag() : INVALID_TAG);
  if (parentScene) parentScene->eventFromView("onMenu", this);
}

void NodeGameMenuTop::onBack(engine::Ref* button) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Nothing in this class sets the flag back, so "ToTop" is sent once even if the button is tapped
  // again.
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(button));
  if (parentScene) parentScene->eventFromView("ToTop", nullptr);
}

// Events addressed to the page end here; it reports to the scene directly through parentScene.
void NodeGameMenuTop::eventFromView(std::string, engine::Ref*) {}

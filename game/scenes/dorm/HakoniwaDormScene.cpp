/*
 * Builds the dorm screen once, on its first entry, and handles the ways out of it. The floor shown
 * comes from hakoniwaRoom in the shared DataUser, so a change of floor is written there and the
 * scene is entered anew instead of being redrawn in place. Both the home button and the floor
 * button leave through leaveTo, which lets only the first tap through.
 */
#include "scenes/dorm/HakoniwaDormScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "framework/Ui.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

constexpr int kHomeSceneId = 0;
constexpr engine::Vec2 kFrameOffset{510, 210};
constexpr float kHomeButtonDx = 490;
constexpr float kHomeButtonY = 61;
constexpr float kWideScreenShift = 40;
// Both slots are in the floor frame's own coordinates, as the buttons are its children.
constexpr engine::Vec2 kUpperButton{24, 120};
constexpr engine::Vec2 kLowerButton{24, 41};
constexpr int kFrameZ = 1;
constexpr int kHomeButtonZ = 2;

}  // namespace

engine::Scene* HakoniwaDormScene::createScene() { return createSceneWith<HakoniwaDormScene>(); }

// The rooms' pictures are large: the cached ones of the screen before go first.
HakoniwaDormScene::HakoniwaDormScene() { engine::Director::getInstance()->purgeCachedData(); }

void HakoniwaDormScene::onEnter() {
  Base::onEnter();
  // onEnter can run again on the same scene object; the flag keeps a second set of nodes from
  // being added.
  if (isBuilt_) return;
  isBuilt_ = true;
  DataUser* user = DataUser::getInstance();
  // Arriving from a link rather than the home screen's button: the upper floor, as there.
  if (user->hakoniwaRoom != NodeHakoniwa::kFirstFloor) user->hakoniwaRoom = NodeHakoniwa::kSecondFloor;
  // The room has to be settled by now, because addFloorButtons chooses its pictures and slots by
  // it.
  setUpUi();
}

void HakoniwaDormScene::setUpUi() {
  const float shift = DataUser::getInstance()->isWideScreen == 1 ? kWideScreenShift : 0;
  panel_ = NodeHakoniwa::createWithParent(this);
  addChild(panel_, 0, overlay::kDormPreviewTag);

  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/hakoniwa/frame_floor.png"));
  frame->setPosition(engine::Vec2(visibleSize.width / 2 + shift, visibleSize.height / 2) + kFrameOffset);
  addChild(frame, kFrameZ, kFloorFrameTag);
  addFloorButtons(frame);

  engine::Node* home = ui::imageButton(Manager::getPathServerImage("image/hakoniwa/btn_home.png"),
                                       [this](engine::Ref*) { leaveTo(kHomeSceneId); });
  ui::buttonItem(home)->setPosition(visibleSize.width / 2 + kHomeButtonDx + shift, kHomeButtonY);
  addChild(home, kHomeButtonZ, kDormHomeButtonTag);
  showCommonMiniHeader();
}

void HakoniwaDormScene::addFloorButtons(engine::Node* frame) {
  const bool onFirst = DataUser::getInstance()->hakoniwaRoom == NodeHakoniwa::kFirstFloor;
  // The tap handler runs long after this method has returned, so it takes its own copy of this
  // value.
  const int otherFloor = onFirst ? NodeHakoniwa::kSecondFloor : NodeHakoniwa::kFirstFloor;
  engine::Node* current = ui::sprite(Manager::getPathServerImage(onFirst ? "image/hakoniwa/btn_1floor_on.png"
                                                                         : "image/hakoniwa/btn_2floor_on.png"));
  current->setPosition(onFirst ? kLowerButton : kUpperButton);
  frame->addChild(current);
  engine::Node* other = ui::imageButton(
      Manager::getPathServerImage(onFirst ? "image/hakoniwa/btn_2floor_off.png" : "image/hakoniwa/btn_1floor_off.png"),
      [this, otherFloor](engine::Ref*) {
        // leaveTo makes the same check, but too late for this handler: the room would already be
        // changed while another exit is under way.
        if (isLeaving) return;
        DataUser::getInstance()->hakoniwaRoom = otherFloor;
        leaveTo(kSceneId);
      });
  // The two buttons take opposite slots: on the first floor the lit one is at height 41 and the
  // other at 120.
  ui::buttonItem(other)->setPosition(onFirst ? kUpperButton : kLowerButton);
  frame->addChild(other, 0, onFirst ? kSecondFloorButtonTag : kFirstFloorButtonTag);
}

void HakoniwaDormScene::leaveTo(int sceneId) {
  if (isLeaving) return;
  isLeaving = true;
  Manager::playSE(Manager::kSePositive, false);
  Manager::gotoScene(sceneId);
}

void HakoniwaDormScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "toLockCommenting") toLockCommenting(false);
}

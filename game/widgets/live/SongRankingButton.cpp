/*
 * Lays out a row of three overlapping buttons and opens what two of them lead to. A button's place
 * comes from its own picture's width and its index, measured from the row's centre. The ranking
 * goes through the request shared in DataUser, which the scene's event follows, while the missions
 * are built here as a popup on the scene.
 */
#include "widgets/live/SongRankingButton.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonMissionList.h"

namespace songranking {
namespace {

// Side by side with a padding of -5: each button's rim lies over its neighbour's.
constexpr float kOverlap = 5;
constexpr int kRowButtons = 3;
constexpr int kPageSize = 20;

}  // namespace

engine::Vec2 rowCentre(const engine::Vec2& others) {
  constexpr float kRowShift = 20;
  return others + engine::Vec2(kRowShift, 0);
}

engine::Node* addButton(engine::Node* parent, const engine::Vec2& rowCentre, int z, std::function<void(engine::Ref*)> onTap) {
  return addButton(parent, "image/live/btn_ranking.png", rowCentre, kRankingPlace, z, std::move(onTap));
}

// The width is read from the button's inner item and stands for all three buttons, so the row
// lines up only when the pictures are equally wide.
engine::Node* addButton(engine::Node* parent, const std::string& picture, const engine::Vec2& rowCentre, int index, int z,
                        std::function<void(engine::Ref*)> onTap) {
  engine::Node* button = ui::imageButton(Manager::getPathServerImage(picture), std::move(onTap));
  button->setPosition(rowPlace(rowCentre, ui::buttonItem(button)->getContentSize().width, index));
  parent->addChild(button, z);
  return button;
}

engine::Vec2 rowPlace(const engine::Vec2& rowCentre, float buttonWidth, int index) {
  // Three buttons share two overlaps: at a width of 100 the row is 300 - 10 = 290 wide, and the
  // centres fall at -95, 0 and +95 from the row's centre.
  const float rowWidth = kRowButtons * buttonWidth - (kRowButtons - 1) * kOverlap;
  return {rowCentre.x - rowWidth / 2 + buttonWidth / 2 + static_cast<float>(index) * (buttonWidth - kOverlap), rowCentre.y};
}

void open(Base& scene, int musicId, int difficulty) {
  // Replaces the whole request, so nothing of an earlier song or page stays; it has to be filled
  // before the event below is raised.
  DataUser::getInstance()->rankingRequest = {
      {"EVENT_ID", 0}, {"MUSIC_ID", musicId}, {"DIFFICULTY", difficulty}, {"OFFSET", 0}, {"COUNT", kPageSize}};
  scene.normalRankingEvent("onNormalRanking", nullptr);
}

void openMissions(Base& scene, int musicId, int difficulty, bool fromPremium) {
  constexpr float kOkDrop = 280;
  constexpr int kListZ = 2;
  const engine::Size visible = scene.visibleSize;
  const popup::Frame frame = popup::open(&scene, kMissionListTag);
  NodeCommonMissionList* list = NodeCommonMissionList::createWithParams(
      &scene, {{"musicId", musicId}, {"difficulty", difficulty}, {"mode", 0}, {"isFromPremium", fromPremium}});
  list->setPosition(visible.width / 2, visible.height / 2);
  frame.content->addChild(list, kListZ);
  popup::addButton(frame.content, "image/system/btn_ok.png", {visible.width / 2, visible.height / 2 - kOkDrop}, [&scene] {
    Manager::playSE(Manager::kSeNegative, false);
    // The tag is the one the popup was opened under, so this takes down the frame together with
    // the list and button in its content.
    scene.removeChildByTag(kMissionListTag);
  });
  popup::scaleIn(frame.content);
}

}  // namespace songranking

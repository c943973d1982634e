#include "scenes/live/select/SongRankingButton.h"

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace songranking {
namespace {

// Side by side without overlapping: the pack's round buttons have no clear rim, and
// overlapping buttons would take each other's taps.
constexpr float kOverlap = 0;
constexpr int kRowButtons = 3;
constexpr int kPageSize = 20;

}  // namespace

engine::Vec2 rowCentre(float visibleHeight, bool wide) {
  constexpr float kRowShift = 20;
  return wide ? engine::Vec2(363 + kRowShift, 176) : engine::Vec2(238 + kRowShift, visibleHeight / 2 - 144);
}

engine::Node* addButton(engine::Node* parent, const engine::Vec2& rowCentre, int z, std::function<void(engine::Ref*)> onTap) {
  engine::Node* button = ui::imageButton(Manager::getPathServerImage("image/live/btn_ranking.png"), std::move(onTap));
  button->setPosition(rowPlace(rowCentre, ui::buttonItem(button)->getContentSize().width, 0));
  parent->addChild(button, z);
  return button;
}

engine::Vec2 rowPlace(const engine::Vec2& rowCentre, float buttonWidth, int index) {
  const float rowWidth = kRowButtons * buttonWidth - (kRowButtons - 1) * kOverlap;
  return {rowCentre.x - rowWidth / 2 + buttonWidth / 2 + static_cast<float>(index) * (buttonWidth - kOverlap), rowCentre.y};
}

void open(Base& scene, int musicId, int difficulty) {
  DataUser::getInstance()->rankingRequest = {
      {"EVENT_ID", 0}, {"MUSIC_ID", musicId}, {"DIFFICULTY", difficulty}, {"OFFSET", 0}, {"COUNT", kPageSize}};
  scene.normalRankingEvent("onNormalRanking", nullptr);
}

}  // namespace songranking

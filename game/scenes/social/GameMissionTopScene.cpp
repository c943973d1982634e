/*
 * Sets up the mission screen once: background, leader with a greeting, then the mission panel.
 * After that the scene merely moves the leader out and in when the panel's events ask for it. Both
 * moves use leaderImage unchecked, so it must exist before any event arrives.
 */
#include "scenes/social/GameMissionTopScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "scenes/social/NodeGameMissionTop.h"
#include "widgets/menu/SettingsFrame.h"

namespace {
constexpr float kLeaderShiftIn = 576;
constexpr float kLeaderShiftOut = 560;
constexpr float kLeaderDrop = 44;
constexpr float kSlideSeconds = 0.2f;
constexpr int kStandPicture = 20;
constexpr int kGreetingVoice = 1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
}  // namespace

engine::Scene* GameMissionTopScene::createScene() { return createSceneWith<GameMissionTopScene>(); }

void GameMissionTopScene::onEnter() {
  Base::onEnter();
  // A second entry keeps the first build, so neither the pictures nor the greeting are repeated.
  if (isBuilt_) return;
  isBuilt_ = true;
  setUpUi();
}

void GameMissionTopScene::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  if (user->isWideScreen) {
    // The wide-screen setting is also the picture's number: 2 loads bg_x2.png.
    engine::Node* wide = settingsframe::picture(engine::formatText("image/bg/bg_x%d.png", user->isWideScreen));
    wide->setPosition(w / 2, h / 2);
    addChild(wide, 0);
  }
  engine::Node* background = settingsframe::picture("image/bg/bg69.png");
  background->setPosition(w / 2, h / 2);
  addChild(background, 0);
  // The first card of the selected party supplies both the picture and, through GIRL_NO, the
  // voice.
  const FieldMap card = user->userChara_get(intOf(user->userParty_get(user->selectedMainPartyId), "CHARA_ID_1"));
  leaderImage = ui::sprite(Manager::getPathServerCharaImage(intOf(card, "CHARA_ID"), intOf(card, "STATUS"), kStandPicture));
  leaderImage->setAnchorPoint({0, 0.5f});
  addChild(leaderImage, 1);
  showLeaderCharaImg();
  Manager::playRandomVOICE(intOf(card, "GIRL_NO"), kGreetingVoice);
  // Created after the leader, so an event sent while the panel is being built finds the picture.
  panel = NodeGameMissionTop::createWithParent(this);
  if (panel) {
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    addChild(panel, 1);
  }
}

void GameMissionTopScene::showLeaderCharaImg() {
  const float y = visibleSize.height / 2 - kLeaderDrop;
  const float x = visibleSize.width / 2 - kLeaderShiftIn;
  // Ends a slide still under way, which would otherwise pull the picture against the new one.
  leaderImage->stopAllActions();
  leaderImage->setPosition(x - visibleSize.width, y);
  leaderImage->runAction(engine::MoveTo::create(kSlideSeconds, {x, y}));
}

// Starts from the current place, even in the middle of a slide in. The two shifts differ: at a
// width of 1136 the picture rests at -8 but leaves for -1128, while the next slide in starts from
// -1144.
void GameMissionTopScene::hideLeaderCharaImg() {
  const float y = visibleSize.height / 2 - kLeaderDrop;
  leaderImage->stopAllActions();
  leaderImage->runAction(engine::MoveTo::create(kSlideSeconds, {visibleSize.width / 2 - kLeaderShiftOut - visibleSize.width, y}));
}

void GameMissionTopScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "showLeaderCharaImg") showLeaderCharaImg();
  if (name == "hideLeaderCharaImg") hideLeaderCharaImg();
}

#include "scenes/live/GameLiveSelectScene.h"

#include <array>
#include <map>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "framework/Ui.h"

namespace {

constexpr int kLiveSceneId = 20;
// The song entry that leads to the shooting mini-game instead of a live.
constexpr int kShootingSceneId = 40001;
constexpr int kNormalLive = 0;
constexpr int kTitleSize = 26;
constexpr int kButtonSize = 22;
constexpr float kRowHeight = 70;
// The first row sits below the home button in the top right corner.
constexpr float kListTop = 2 * kRowHeight;
constexpr float kTitleX = 80;
constexpr float kFirstButtonX = 560;
constexpr float kButtonSpacing = 120;
constexpr std::array<const char*, 5> kDifficultyNames = {"EASY", "NORMAL", "HARD", "EXPERT", "MOTHER"};

engine::Label* textLabel(const std::string& text, int size) {
  engine::Label* label = engine::Label::createWithSystemFont(text, "", static_cast<float>(size));
  label->setAnchorPoint(engine::Vec2(0, 0.5f));
  return label;
}

}  // namespace

engine::Scene* GameLiveSelectScene::createScene() { return createSceneWith<GameLiveSelectScene>(); }

void GameLiveSelectScene::onEnter() {
  Base::onEnter();
  if (isBuilt_) {
    return;
  }
  isBuilt_ = true;
  // Each song once, with the difficulties its rows give ("LEVEL" 1 to 5).
  std::map<int, std::pair<std::string, std::array<bool, 5>>> songs;
  for (const FieldMap& row : DataMaster::getInstance()->getAllMusicTitle()) {
    auto& song = songs[fieldOf(row, "ID").asInt()];
    song.first = fieldOf(row, "TITLE").asString();
    const int level = fieldOf(row, "LEVEL").asInt();
    if (level >= 1 && level <= 5) {
      song.second[static_cast<size_t>(level - 1)] = true;
    }
  }
  float y = visibleSize.height - kListTop;
  for (const auto& [id, song] : songs) {
    engine::Label* title = textLabel(song.first, kTitleSize);
    title->setPosition(kTitleX, y);
    addChild(title);
    engine::Menu* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2());
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
      if (!song.second[static_cast<size_t>(difficulty - 1)]) {
        continue;
      }
      auto* item = engine::MenuItemLabel::create(textLabel(kDifficultyNames[static_cast<size_t>(difficulty - 1)], kButtonSize),
                                                 [this, id = id, difficulty](engine::Ref*) { startLive(id, difficulty); });
      item->setPosition(kFirstButtonX + kButtonSpacing * static_cast<float>(difficulty - 1), y);
      buttons->addChild(item);
    }
    addChild(buttons);
    y -= kRowHeight;
  }
  showHomeBtn();
}

void GameLiveSelectScene::startLive(int musicId, int difficulty) {
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  user->selectedMusicId = musicId;
  user->selectedDifficulty = difficulty;
  user->liveType = kNormalLive;
  user->isCheckPlay = false;
  if (musicId == kShootingSceneId) {
    Manager::gotoScene(kShootingSceneId, Manager::kTransitionFade);
    return;
  }
  Manager::gotoScene(kLiveSceneId);
}

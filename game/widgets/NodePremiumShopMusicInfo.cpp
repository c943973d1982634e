#include "widgets/NodePremiumShopMusicInfo.h"

#include <functional>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/live/select/SelectPositions.h"
#include "scenes/live/select/SongRankingButton.h"
#include "scenes/menu/ItemListFrame.h"
#include "scenes/story/StoryListFrame.h"

namespace {
constexpr int kLevels = 4;
constexpr float kDiscWidth = 260;
constexpr float kButtonStep = 76;
constexpr int kButtonZ = 3;

const char* typeIcon(int type) {
  switch (type) {
    case 1: return "image/live/icon_cute.png";
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_all.png";
  }
}

const char* discFrame(int type) {
  switch (type) {
    case 1: return "image/music/frame_disc_cute.png";
    case 2: return "image/music/frame_disc_cool.png";
    case 3: return "image/music/frame_disc_fine.png";
    default: return "image/music/frame_disc_all.png";
  }
}
}  // namespace

NodePremiumShopMusicInfo* NodePremiumShopMusicInfo::createWithParent(Base* scene, int songId) {
  NodePremiumShopMusicInfo* node = createForScene<NodePremiumShopMusicInfo>(scene);
  if (node) node->songId = songId;
  return node;
}

void NodePremiumShopMusicInfo::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  selectedDifficulty = 1;
  getSize();
  rows = DataMaster::getInstance()->getMusicTitleDaily(songId);
  setUpUi();
  setSelectedMusicInfo(selectedDifficulty, songId);
}

bool NodePremiumShopMusicInfo::hasLevel(int level) const {
  for (const FieldMap& row : rows) {
    if (fieldOf(row, "LEVEL").asInt() == level) return true;
  }
  return false;
}

void NodePremiumShopMusicInfo::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 204}, w, h);
  addChild(layer);
  panelLayer = layer;
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  positionTable = selectpositions::musicSelect(visibleSize, DataUser::getInstance()->isWideScreen == 1);
  const engine::Vec2 diffAt = positionTable.at("btn_diff");
  storylist::addHeader(*this, "image/shop/header_info.png", 328);
  storylist::addBackButton(*this, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    retain();
    autorelease();
    removeFromParent();
  });
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/live/frame_info_music.png"));
  frame->setPosition(w / 2, h / 2 - 225);
  layer->addChild(frame, 2);
  typeIcon_ = ui::sprite(Manager::getPathServerImage(typeIcon(0)));
  typeIcon_->setPosition(72, 100);
  frame->addChild(typeIcon_, 1);
  title_ = itemframe::rowLabel(26, {500, 35}, engine::TextHAlignment::LEFT, "ffffff", {96, 81}, "");
  discLevel_ = itemframe::rowLabel(20, {200, 30}, engine::TextHAlignment::CENTER, "ece7ff", {113 - 100, 38}, "");
  stamina_ = itemframe::rowLabel(20, {200, 30}, engine::TextHAlignment::CENTER, "ffe7fb", {312 - 100, 38}, "");
  frame->addChild(title_, 2);
  frame->addChild(discLevel_, 2);
  frame->addChild(stamina_, 2);
  const std::string discPath = Manager::getPathServerImage("image/music/img_disc" + std::to_string(songId) + ".png");
  engine::Node* disc = ui::sprite(engine::FileUtils::getInstance().isFileExist(discPath) ? discPath : "image/btn_dmy.png");
  disc->setPosition(w / 2, h / 2);
  if (disc->getContentSize().width > 0) disc->setScale(kDiscWidth / disc->getContentSize().width);
  layer->addChild(disc, 2);
  const int type = rows.empty() ? 0 : fieldOf(rows.front(), "TYPE").asInt();
  engine::Node* rim = ui::sprite(Manager::getPathServerImage(discFrame(type)));
  rim->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2);
  disc->addChild(rim, 1);
  for (int i = 0; i < kLevels; ++i) {
    const engine::Vec2 at{diffAt.x + kButtonStep * static_cast<float>(i), diffAt.y};
    buttons_[static_cast<size_t>(i)] = ui::imageButton(
        Manager::getPathServerImage("image/live/icon_deff" + std::to_string(i + 1) + "_off.png"),
        [this, i](engine::Ref*) {
          if (!DataUser::getInstance()->isTutorialEnd) return;
          Manager::playSE("se_btn_light", false);
          setDifficulty(i);
        },
        i);
    buttons_[static_cast<size_t>(i)]->setPosition(at);
    layer->addChild(buttons_[static_cast<size_t>(i)], 3);
    chosen_[static_cast<size_t>(i)] = ui::sprite(Manager::getPathServerImage("image/live/icon_deff" + std::to_string(i + 1) + "_on.png"));
    chosen_[static_cast<size_t>(i)]->setPosition(at);
    layer->addChild(chosen_[static_cast<size_t>(i)], 4);
  }
  addSongButtons(layer);
  setDifficlutyBtnVisible();
}

void NodePremiumShopMusicInfo::addSongButtons(engine::Node* layer) {
  const engine::Vec2 row = songranking::rowCentre(positionTable.at("btn_others"));
  const struct {
    const char* picture;
    int place;
    std::function<void()> open;
  } buttons[] = {
      {"image/live/btn_ranking.png", songranking::kRankingPlace,
       [this] { songranking::open(*parentScene, songId, selectedDifficulty); }},
      {"image/live/btn_mission.png", songranking::kMissionPlace,
       [this] { songranking::openMissions(*parentScene, songId, selectedDifficulty, true); }},
      {"image/live/btn_info.png", songranking::kInfoPlace, [this] { parentScene->showMusicDetailPopup({{"MUSIC_ID", songId}}); }},
  };
  for (const auto& button : buttons) {
    songranking::addButton(layer, button.picture, row, button.place, kButtonZ, [this, open = button.open](engine::Ref* sender) {
      if (!DataUser::getInstance()->isTutorialEnd) return;
      Manager::playSE(Manager::kSePositive, false);
      btnEffect(dynamic_cast<engine::Node*>(sender));
      open();
    });
  }
}

void NodePremiumShopMusicInfo::setDifficlutyBtnVisible() {
  for (int i = 0; i < kLevels; ++i) {
    const bool open = hasLevel(i + 1);
    buttons_[static_cast<size_t>(i)]->setVisible(open);
    chosen_[static_cast<size_t>(i)]->setVisible(open && selectedDifficulty == i + 1);
  }
  if (hasLevel(selectedDifficulty)) return;
  for (int level = 1; level <= kLevels; ++level) {
    if (hasLevel(level)) return setDifficulty(level - 1);
  }
}

void NodePremiumShopMusicInfo::setDifficulty(int index) {
  selectedDifficulty = index + 1;
  setDifficlutyBtnVisible();
  setSelectedMusicInfo(selectedDifficulty, songId);
}

void NodePremiumShopMusicInfo::setSelectedMusicInfo(int level, int id) {
  const FieldMap row = DataMaster::getInstance()->getMusicTitleDaily(id, level);
  if (row.empty()) return;
  ui::setSpriteImage(typeIcon_, Manager::getPathServerImage(typeIcon(fieldOf(row, "TYPE").asInt())));
  title_->setString(fieldOf(row, "TITLE").asString());
  discLevel_->setString(std::to_string(fieldOf(row, "DISC_LV").asInt()));
  stamina_->setString(std::to_string(fieldOf(row, "STAMINA").asInt()));
}

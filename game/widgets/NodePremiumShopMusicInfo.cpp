/*
 * Shows one song's details over a dimmed screen, with a choice of up to four difficulties.
 * initValues() loads the song's rows and adds download and play data to them; setUpUi() builds the
 * nodes, and setSelectedMusicInfo() fills them from the row of the chosen level. A tap on a
 * difficulty goes through setDifficulty(), which refreshes the buttons and then the details. rows
 * and selectedDifficulty are the state they share, with levels counted from 1 and button indexes
 * from 0.
 */
#include "widgets/NodePremiumShopMusicInfo.h"

#include <functional>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/live/SelectParts.h"
#include "widgets/live/SelectPositions.h"
#include "widgets/live/SongRankingButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr int kLevels = 4;
constexpr float kDiscWidth = 260;
constexpr float kButtonStep = 76;
constexpr int kButtonZ = 3;
constexpr int kMarkZ = 3;
constexpr engine::Vec2 kSongMarkShift{-90, 136};
constexpr engine::Vec2 kNewBadgeShift{20, 34};
// Score, combo and clear marks, from the middle of the disc.
constexpr engine::Vec2 kRankMarkAt[] = {{-80, 136}, {0, 136}, {80, 136}};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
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
  // The rows must be loaded before setUpUi(), which reads them for the disc's frame and for the
  // difficulty buttons.
  initValues();
  setUpUi();
  // Uses selectedDifficulty, not 1, because setUpUi() may already have moved the choice to another
  // level.
  setSelectedMusicInfo(selectedDifficulty, songId);
}

// The song's rows, each with whether its audio is here and how often the player played it.
void NodePremiumShopMusicInfo::initValues() {
  selectedDifficulty = 1;
  rows = DataMaster::getInstance()->getMusicTitleDaily(songId);
  for (FieldMap& row : rows) {
    row["IS_DOWNLOADED"] = selectparts::isSongDownloaded(fieldOf(row, "MUSIC").asString());
    // Set on each row, so the IS_OPEND test in rowOf() passes for every level the song has a row
    // for.
    row["IS_OPEND"] = 1;
    // A snapshot taken on entry: the "new" badges do not follow plays made while the panel stays
    // open.
    row["PLAY_COUNT"] = intOf(DataUser::getInstance()->userMusic_get(songId, intOf(row, "LEVEL")), "PLAY_COUNT");
  }
}

// Returns a pointer into rows, valid only as long as rows is not changed, or null when the song
// lacks that level. Callers treat null as a locked difficulty.
const FieldMap* NodePremiumShopMusicInfo::rowOf(int level) const {
  for (const FieldMap& row : rows) {
    if (intOf(row, "LEVEL") == level && intOf(row, "IS_OPEND") == 1) return &row;
  }
  return nullptr;
}

void NodePremiumShopMusicInfo::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 204}, w, h);
  addChild(layer);
  panelLayer = layer;
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  positionTable = selectpositions::musicSelect(visibleSize, DataUser::getInstance()->isWideScreen == 1);
  storylist::addHeader(*this, "image/shop/header_info.png", 328);
  storylist::addBackButton(*this, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    // The callback belongs to a button inside this panel, so removing the panel could destroy the
    // closure while it runs. The retain and autorelease pair postpones the release until after the
    // callback.
    retain();
    autorelease();
    removeFromParent();
  });
  addInformationFrame(layer);
  addDisc(layer);
  addDifficultyButtons(layer);
  addSongButtons(layer);
  // Has to follow all the add methods it depends on: besides the difficulty buttons it can reach
  // setSelectedMusicInfo(), which writes to the labels, the type icon and the marks.
  setDifficlutyBtnVisible();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Positions the node, adds it and registers it in slideLeftNodes, then hands it back so that
// creation and placing fit in one expression. Children of a placed node are added directly
// instead, since they move with their parent.
engine::Node* NodePremiumShopMusicInfo::place(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  parent->addChild(node, z);
  slideLeftNodes.push_back(node);
  return node;
}

void NodePremiumShopMusicInfo::addInformationFrame(engine::Node* layer) {
  engine::Node* frame = place(layer, ui::sprite(Manager::getPathServerImage("image/live/frame_info_music.png")),
                              {visibleSize.width / 2, visibleSize.height / 2 - 225}, 2);
  // Type 0 is a placeholder until setSelectedMusicInfo() puts in the picture for the chosen row.
  typeIcon_ = ui::sprite(Manager::getPathServerImage(selectparts::typeIcon(0)));
  typeIcon_->setPosition(72, 100);
  frame->addChild(typeIcon_, 1);
  const selectparts::InfoFrameLabels labels = selectparts::addInfoFrameLabels(frame);
  title_ = labels.title;
  discLevel_ = labels.level;
  stamina_ = labels.cost;
}

// The disc with its type's frame, the download and new marks above it and the holder the
// record's marks stand in.
void NodePremiumShopMusicInfo::addDisc(engine::Node* layer) {
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  engine::Node* disc = place(layer, ui::sprite(selectparts::discImage(songId)), centre, 2);
  // Brings pictures of different sizes to the same width: one 520 wide is scaled by 0.5. The test
  // avoids dividing by zero when the picture has no size.
  if (disc->getContentSize().width > 0) disc->setScale(kDiscWidth / disc->getContentSize().width);
  // The frame is picked once, from the first row, and stays when the difficulty changes; a song
  // without rows gets type 0.
  const int type = rows.empty() ? 0 : intOf(rows.front(), "TYPE");
  engine::Node* rim = ui::sprite(Manager::getPathServerImage(selectparts::discFrame(type)));
  // Placed in the disc's own unscaled coordinates; as a child it takes on the disc's scale.
  rim->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2);
  disc->addChild(rim, 1);
  downloadMark = place(layer, ui::sprite(Manager::getPathServerImage("image/live/icon_dl.png")), centre + kSongMarkShift, kMarkZ);
  // Shares its spot with the download mark. That works because setSelectedMusicInfo() shows the
  // one only for a downloaded song and the other only for one that is not.
  newMark = place(layer, ui::sprite(Manager::getPathServerImage("image/live/icon_new.png")), centre + kSongMarkShift, kMarkZ);
  downloadMark->setVisible(false);
  newMark->setVisible(false);
  // An empty node at the disc's centre, so that the kRankMarkAt offsets apply directly and the old
  // marks can be cleared in one call.
  markHolder = place(layer, engine::Node::create(), centre, kMarkZ);
}

void NodePremiumShopMusicInfo::addDifficultyButtons(engine::Node* layer) {
  const engine::Vec2 diffAt = positionTable.at("btn_diff");
  for (size_t i = 0; i < kLevels; ++i) {
    // Buttons run to the right from the table's position: index 2 stands 152 further along and
    // uses the pictures numbered 3.
    const engine::Vec2 at{diffAt.x + kButtonStep * static_cast<float>(i), diffAt.y};
    const std::string level = std::to_string(i + 1);
    Difficulty& difficulty = difficulties_[i];
    difficulty.button = place(layer,
                              ui::imageButton(Manager::getPathServerImage("image/live/icon_deff" + level + "_off.png"),
                                              [this, i](engine::Ref*) {
                                                if (!DataUser::getInstance()->isTutorialEnd) return;
                                                Manager::playSE("se_btn_light", false);
                                                setDifficulty(static_cast<int>(i));
                                              },
                                              static_cast<int>(i)),
                              at, kButtonZ);
    // Button and lock occupy the same spot, and setDifficlutyBtnVisible() shows exactly one of
    // them. The chosen picture and the badge lie one layer higher so that they cover the button.
    difficulty.lock = place(layer, ui::sprite(Manager::getPathServerImage("image/live/icon_deff_off.png")), at, kButtonZ);
    difficulty.chosen = place(layer, ui::sprite(Manager::getPathServerImage("image/live/icon_deff" + level + "_on.png")), at, kButtonZ + 1);
    difficulty.fresh = place(layer, ui::sprite(Manager::getPathServerImage("image/live/icon_smallnew.png")), at + kNewBadgeShift,
                             kButtonZ + 1);
  }
}

void NodePremiumShopMusicInfo::addSongButtons(engine::Node* layer) {
  const engine::Vec2 row = songranking::rowCentre(positionTable.at("btn_others"));
  // The openers read selectedDifficulty when tapped, not when built, so they follow the current
  // choice. They also dereference parentScene without a check, so the panel needs its scene.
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
    // open is copied into the handler because the buttons array is gone once this method returns.
    slideLeftNodes.push_back(
        songranking::addButton(layer, button.picture, row, button.place, kButtonZ, [this, open = button.open](engine::Ref* sender) {
          if (!DataUser::getInstance()->isTutorialEnd) return;
          Manager::playSE(Manager::kSePositive, false);
          btnEffect(dynamic_cast<engine::Node*>(sender));
          open();
        }));
  }
}

void NodePremiumShopMusicInfo::setDifficlutyBtnVisible() {
  for (size_t i = 0; i < kLevels; ++i) {
    const int level = static_cast<int>(i) + 1;
    const FieldMap* row = rowOf(level);
    Difficulty& difficulty = difficulties_[i];
    difficulty.button->setVisible(row != nullptr);
    difficulty.lock->setVisible(row == nullptr);
    difficulty.chosen->setVisible(row && selectedDifficulty == level);
    difficulty.fresh->setVisible(row && intOf(*row, "PLAY_COUNT") == 0);
  }
  // When the chosen level has no row, the choice moves to the lowest level that has one. With rows
  // for 2 and 3 only, level 1 becomes setDifficulty(1), which selects level 2 and calls this
  // method again; that second pass finds its row and returns here. With no rows at all, every
  // button stays locked and the choice is unchanged.
  if (rowOf(selectedDifficulty)) return;
  for (int level = 1; level <= kLevels; ++level) {
    if (rowOf(level)) return setDifficulty(level - 1);
  }
}

void NodePremiumShopMusicInfo::setDifficulty(int index) {
  // Set before both calls, which read it. The argument is the button's index, so index 0 selects
  // level 1.
  selectedDifficulty = index + 1;
  setDifficlutyBtnVisible();
  setSelectedMusicInfo(selectedDifficulty, songId);
}

void NodePremiumShopMusicInfo::setSelectedMusicInfo(int level, int id) {
  const FieldMap* row = rowOf(level);
  // Without a row the previous details stay on display.
  if (!row || id != songId) return;
  ui::setSpriteImage(typeIcon_, Manager::getPathServerImage(selectparts::typeIcon(intOf(*row, "TYPE"))));
  title_->setString(fieldOf(*row, "TITLE").asString());
  discLevel_->setString(std::to_string(intOf(*row, "DISC_LV")));
  stamina_->setString(std::to_string(intOf(*row, "STAMINA")));
  // Reads the record by selectedDifficulty and not by level, so callers must pass the two equal,
  // as those here do. It is fetched anew on each selection, unlike the PLAY_COUNT kept in the row.
  const FieldMap record = DataUser::getInstance()->userMusic_get(songId, selectedDifficulty);
  const std::array<std::string, 3> marks =
      selectparts::rankMarks(DataMaster::getInstance()->getMissionData(intOf(*row, "MISSION")), record);
  // The marks of the previously shown level must go first, or they would pile up under the new
  // ones.
  markHolder->removeAllChildren();
  bool anyMark = false;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].empty()) continue;
    anyMark = true;
    engine::Node* mark = ui::sprite(Manager::getPathServerImage(marks[i]));
    mark->setPosition(kRankMarkAt[i]);
    markHolder->addChild(mark, kMarkZ);
  }
  const bool downloaded = fieldOf(*row, "IS_DOWNLOADED").asBool();
  // An earned mark hides both song marks. Without one, a song not downloaded shows the download
  // mark, a downloaded and unplayed one shows the new mark, and a downloaded one already played
  // shows neither.
  newMark->setVisible(!anyMark && downloaded && intOf(*row, "PLAY_COUNT") == 0);
  downloadMark->setVisible(!anyMark && !downloaded);
}

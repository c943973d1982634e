/*
 * Builds one room of the dorm, fills it with figures and passes taps on to them. Pictures, figures
 * and comment marks all sit on one layer, so their z orders compare directly. User rows are
 * filtered by room, joined with master positions and turned into figures; each figure has a mark
 * at the same index in a parallel list. The first home visit shows the opening walkers instead,
 * and the last walker's event swaps them for the scheduled figures. A tap that starts a talk locks
 * the panel and tells the parent scene.
 */
#include "widgets/dorm/NodeHakoniwa.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "widgets/dorm/HakoniwaChara.h"

namespace {

// The tag lets hiddenLayer's result find the picture later. The pattern's %d takes the time of day
// when byTimeOfDay is set and 0 otherwise.
struct Background {
  int tag;
  const char* pattern;
  bool byTimeOfDay;
  int z;
};

constexpr Background kFirstFloorPictures[] = {
    {10000, "image/bg/dorm_%d_1_1.png", true, 0},   {10001, "image/bg/dorm_%d_1_2.png", false, 0},
    {10002, "image/bg/dorm_%d_1_3.png", false, 0},  {10003, "image/bg/dorm_%d_1_4.png", false, 0},
    {10004, "image/bg/dorm_%d_1_5.png", false, 15}, {10005, "image/bg/dorm_%d_1_6.png", false, 9},
    {10006, "image/bg/dorm_%d_1_7.png", true, 12},  {10007, "image/bg/dorm_%d_1_8.png", true, 14},
    {10008, "image/bg/dorm_%d_1_9.png", true, 22},
};
constexpr Background kSecondFloorPictures[] = {
    {20000, "image/bg/dorm_%d_2_1.png", true, 0},   {20001, "image/bg/dorm_%d_2_2.png", false, 1},
    {20002, "image/bg/dorm_%d_2_3.png", false, 5},  {20003, "image/bg/dorm_%d_2_4.png", false, 12},
    {20004, "image/bg/dorm_%d_2_5.png", false, 13}, {20005, "image/bg/dorm_%d_2_6.png", false, 11},
    {20006, "image/bg/dorm_%d_2_7.png", false, 16}, {20007, "image/bg/dorm_%d_2_8.png", false, 15},
    {20008, "image/bg/dorm_%d_2_9.png", false, 8},  {20009, "image/bg/dorm_%d_2_10.png", false, 9},
    {20010, "image/bg/dorm_%d_2_11.png", false, 99},
};
// One z order for each home picture, variants 1 to 8; addBackgrounds indexes it with the variant
// less one.
constexpr int kHomeLayerZ[] = {0, 2, 6, 6, 11, 13, 16, 20};

// The background layer that a girl standing at a position hides (furniture she takes the
// place of).
int hiddenLayer(int mode, int pos) {
  static const std::map<int, int> firstFloor = {{11, 10004}, {9, 10005}};
  static const std::map<int, int> secondFloor = {{10, 20002}, {16, 20003}, {11, 20004}, {9, 20005}, {14, 20006},
                                                 {15, 20007}, {12, 20008}, {13, 20009}, {8, 20010}};
  if (mode == NodeHakoniwa::kFirstFloor) {
    if (pos >= 1 && pos <= 8) return 10001;
    const auto found = firstFloor.find(pos);
    return found == firstFloor.end() ? 0 : found->second;
  }
  if (pos >= 1 && pos <= 4) return 20001;
  const auto found = secondFloor.find(pos);
  return found == secondFloor.end() ? 0 : found->second;
}

constexpr int kOpeningCharas = 8;
constexpr int kSubCharaOnePos = 3;
constexpr int kSubCharaOneZ = 14;
// Position 3 is left out because extra figure 1 stands there.
constexpr int kSubCharaTwoPositions[] = {1, 2, 4, 5};
constexpr int kSubCharaTwoCount = 2;
constexpr int kUpstairsFirstFloorPositions = 4;
constexpr int kToDormZ = 12;
constexpr engine::Vec2 kToDormOffset{-290, -78};
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseRate = 3;
constexpr float kResidentFadeSeconds = 0.4f;
constexpr const char* kToDormImage = "image/home/btn_to_dorm.png";
constexpr engine::Vec2 kMarkBelowAnchor{0.55f, 0.35f};
constexpr engine::Vec2 kMarkAboveAnchor{0.65f, 0.65f};

}  // namespace

NodeHakoniwa* NodeHakoniwa::createWithParent(Base* scene) { return createNode<NodeHakoniwa>(scene); }

// The flag is set when the panel goes away, whichever room it showed, so the opening can still be
// running while the flag is unset.
NodeHakoniwa::~NodeHakoniwa() { AppData::setBool(kShownKey, true); }

void NodeHakoniwa::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initValues();
  setUpUi();
  scheduleUpdate();
}

void NodeHakoniwa::initValues() {
  DataUser* user = DataUser::getInstance();
  roomMode = user->hakoniwaRoom;
  // The schedule has to exist before placeCharas reads the user's rows.
  if (!user->isSetHakoniwaSchedule()) user->setHakoniwaSchedule();
  // The opening walk is the home room's: a floor entered first shows its girls all the same.
  isFirstShow = roomMode == kHomePreview && !AppData::getBool(kShownKey);
}

void NodeHakoniwa::setUpUi() {
  layer_ = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer_);
  // The listener takes its priority from the layer's place in the scene graph, so the layer must
  // exist first.
  setListener();
  // Backgrounds come before the figures because hideLayersUnder looks the furniture up by tag on
  // the layer.
  addBackgrounds();
  if (roomMode == kHomePreview && !isFirstShow) addToDormButton();
  placeCharas();
}

void NodeHakoniwa::addBackgrounds() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  if (roomMode == kHomePreview) {
    for (int variant = 1; variant <= 8; ++variant) {
      engine::Node* picture = ui::sprite(Manager::getHomeBgPath2(variant));
      picture->setPosition(centre);
      layer_->addChild(picture, kHomeLayerZ[variant - 1]);
    }
    return;
  }
  const int timeOfDay = Manager::getDayTimePart();
  const auto add = [&](const auto& table) {
    for (const Background& bg : table) addBg(engine::formatText(bg.pattern, bg.byTimeOfDay ? timeOfDay : 0), bg.z, bg.tag);
  };
  if (roomMode == kFirstFloor) {
    add(kFirstFloorPictures);
  } else {
    add(kSecondFloorPictures);
  }
}

void NodeHakoniwa::addBg(const std::string& path, int z, int tag) {
  const std::string file = Manager::getPathServerImage(path);
  // A picture without a file is skipped, so its tag finds nothing later; hideLayersUnder allows
  // for that.
  if (!engine::FileUtils::getInstance().isFileExist(file)) return;
  engine::Node* picture = ui::sprite(file);
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  layer_->addChild(picture, z, tag);
}

void NodeHakoniwa::addToDormButton() {
  // The tag check makes a second call harmless to the layout: one button at most.
  if (layer_->getChildByTag(kToDormButtonTag)) return;
  engine::Node* button = ui::imageButton(Manager::getPathServerImage(kToDormImage), [this](engine::Ref*) {
    if (parentScene) parentScene->eventFromView("onToDorm", this);
  });
  engine::Node* item = ui::buttonItem(button);
  item->setPosition(engine::Vec2(visibleSize.width / 2, visibleSize.height / 2) + kToDormOffset);
  // Half a second up to 1.2 and half a second back make a one-second pulse. It runs on the inner
  // item, while the tag and z order belong to the button.
  item->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale), kPulseRate),
      engine::EaseIn::create(engine::ScaleTo::create(kPulseSeconds, 1.0f), kPulseRate))));
  layer_->addChild(button, kToDormZ, kToDormButtonTag);
}

void NodeHakoniwa::eventFromView(std::string name, engine::Ref*) {
  if (name != "onEndOpening") return;
  addToDormButton();
  // The girls have gone through to the dorm; the faded walkers stay out of reach of taps, and
  // the room shows whoever the schedule keeps in it.
  isFirstShow = false;
  // Clearing the lists removes no node: the walkers stay on the layer, faded out, but taps and
  // updates here no longer reach them. Both lists are emptied together because they share indexes.
  charas.clear();
  commentMarks.clear();
  placeRoomCharas(DataUser::getInstance()->userHakoniwaDetail_get());
  // placeRoomCharas has just refilled the list, so this fades in the new figures only.
  for (HakoniwaChara* chara : charas) {
    chara->setCascadeOpacityEnabled(true);
    chara->setOpacity(0);
    chara->runAction(engine::FadeIn::create(kResidentFadeSeconds));
  }
}

FieldMapList NodeHakoniwa::rowsOfRoom(const FieldMapList& rows) const {
  FieldMapList shown;
  for (const FieldMap& row : rows) {
    Manager::dumpValueMap(row);
    const int field = fieldOf(row, "FIELD_ID").asInt();
    const int pos = fieldOf(row, "POS_ID").asInt();
    if (field == roomMode) {
      // A row of the room itself goes through unchanged.
      shown.push_back(row);
    } else if (roomMode == kSecondFloor && field == kFirstFloor && pos >= 1 && pos <= kUpstairsFirstFloorPositions) {
      // Upstairs also shows first-floor positions 1 to 4. The copy takes the second floor's number
      // so that the position lookup uses that floor, and the real floor is kept under
      // kStoredFieldKey for setTouche to write back.
      FieldMap upstairs = row;
      upstairs[kStoredFieldKey] = fieldOf(row, "FIELD_ID");
      upstairs["FIELD_ID"] = kSecondFloor;
      shown.push_back(upstairs);
    }
  }
  return shown;
}

void NodeHakoniwa::hideLayersUnder(const FieldMap& row) {
  // The home pictures are added without tags, so there is nothing to look up.
  if (roomMode == kHomePreview) return;
  const int tag = hiddenLayer(roomMode, fieldOf(row, "POS_ID").asInt());
  if (engine::Node* furniture = tag ? layer_->getChildByTag(tag) : nullptr) furniture->setVisible(false);
}

void NodeHakoniwa::placeCharas() {
  if (!isFirstShow) {
    placeRoomCharas(DataUser::getInstance()->userHakoniwaDetail_get());
    return;
  }
  // These rows exist only to place the walkers; they are handed straight on and not written to the
  // user data here. Their comment time of 0 keeps marks off, and their action is not the away one,
  // so no extra figures join the opening.
  const int id = DataUser::getInstance()->lastInsertId("userHakoniwaDetail") + 1;
  FieldMapList rows;
  for (int chara = 1; chara <= kOpeningCharas; ++chara) {
    rows.push_back({{"ID", id}, {"FIELD_ID", 0}, {"POS_ID", 1}, {"CHARA_ID", chara}, {"ACTION_ID", 1},
                    {"COMMENT_TIME", 0}, {"COMMENT_ID", 0}, {"COMMENT_STATUS", 0}, {"SYSTEM_FIRST_TIME", 0},
                    {"SYSTEM_ACCESS_TIME", 0}});
  }
  placeRoomCharas(rows);
}

void NodeHakoniwa::placeRoomCharas(const FieldMapList& rows) {
  for (const FieldMap& row : rowsOfRoom(rows)) {
    hideLayersUnder(row);
    placeChara(row, true);
  }
  // This looks at every row passed in, not just those of the room. An empty list also counts as
  // everyone away, so the extra figures appear then too.
  const bool everyoneAway = std::all_of(rows.begin(), rows.end(), [](const FieldMap& row) {
    return fieldOf(row, "ACTION_ID").asInt() == HakoniwaChara::kAwayAction;
  });
  if (roomMode == kHomePreview && everyoneAway) addSubCharas();
}

void NodeHakoniwa::placeChara(FieldMap row, bool withMark) {
  const FieldMap pos =
      DataMaster::getInstance()->getHakoniwaPos(fieldOf(row, "FIELD_ID").asInt(), fieldOf(row, "POS_ID").asInt());
  // A position the master does not know places no figure and no mark, which keeps the two lists
  // level.
  if (pos.empty()) return;
  // The figure reads its movement type and corners from its own row, so the position's fields are
  // copied into it before she is created.
  for (const char* key : {"TYPE", "X1", "X2", "X3", "X4", "Y1", "Y2", "Y3", "Y4"}) row[key] = fieldOf(pos, key);
  HakoniwaChara* chara = HakoniwaChara::createWithParent(parentScene, this, row);
  if (!chara) return;
  // A z order in the row wins over the one of the position; extra figure 1 uses this to stand at
  // 14.
  const int z = row.count("ZORDER") ? fieldOf(row, "ZORDER").asInt() : fieldOf(pos, "ZORDER").asInt();
  // Her markKind and charaId are filled in when she enters the scene, so she must be on the layer
  // before the mark is chosen below.
  layer_->addChild(chara, z);
  charas.push_back(chara);
  // A figure without a mark still gets an empty sprite, because update pairs figures and marks by
  // index.
  engine::Node* mark = engine::Sprite::create();
  if (withMark) {
    const bool below = chara->markKind == HakoniwaChara::kMarkBelow;
    mark = ui::sprite(Manager::getPathServerImage(engine::formatText(
        below ? "image/hakoniwa/pop_undertxt_%d_0.png" : "image/hakoniwa/pop_txt_%d_0.png", chara->charaId)));
    mark->setAnchorPoint(below ? kMarkBelowAnchor : kMarkAboveAnchor);
  }
  mark->setVisible(false);
  layer_->addChild(mark, kMarkZ);
  commentMarks.push_back(mark);
}

void NodeHakoniwa::addSubCharas() {
  const FieldMap figure = {{"ID", 0}, {"CHARA_ID", HakoniwaChara::kSubChara}, {"FIELD_ID", kHomePreview},
                           {"ACTION_ID", 1}, {"COMMENT_TIME", 0}};
  FieldMap first = figure;
  first["SUB_CHARA_ID"] = 1;
  first["POS_ID"] = kSubCharaOnePos;
  first["ZORDER"] = kSubCharaOneZ;
  placeChara(first, false);
  std::vector<int> positions(std::begin(kSubCharaTwoPositions), std::end(kSubCharaTwoPositions));
  // Shuffles by swapping each place with one at or before it. Taking the first two afterwards
  // gives two different positions, so the figures never share one.
  for (size_t i = 1; i < positions.size(); ++i) std::swap(positions[i], positions[engine::Random::next() % (i + 1)]);
  for (int i = 0; i < kSubCharaTwoCount; ++i) {
    FieldMap second = figure;
    second["SUB_CHARA_ID"] = 2;
    second["POS_ID"] = positions[static_cast<size_t>(i)];
    placeChara(second, false);
  }
}

void NodeHakoniwa::setListener() {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouch(touch->getLocation()); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer_);
}

bool NodeHakoniwa::onTouch(engine::Vec2 point) {
  // Taps are still claimed while a talk has the panel locked or the opening runs, but they do
  // nothing.
  if (isLocked || isFirstShow) return true;
  int hit = -1;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < charas.size(); ++i) {
    const float distance = charas[i]->touchPoint().distance(point);
    // The reach is a circle around the middle of her body with half the picture's width as radius.
    // Where circles overlap, the nearest figure wins.
    if (distance < charas[i]->imageWidth() / 2 && distance < nearest) {
      nearest = distance;
      hit = static_cast<int>(i);
    }
  }
  if (hit < 0) return true;
  HakoniwaChara* chara = charas[static_cast<size_t>(hit)];
  Manager::playSE("se_touch", false);
  // False means she only paused or is an extra figure, so the panel stays unlocked and no voice
  // plays.
  if (!chara->setTouche()) return true;
  // The talk's start point, index and experience are stored before the scene is told, so they are
  // ready when it handles the event.
  touchPoint = chara->touchPoint();
  touchIndex = hit;
  commentExp = chara->commentExp;
  isLocked = true;
  if (parentScene) parentScene->eventFromView("toLockCommenting", this);
  Manager::playHakoniwaVOICE(chara->charaId, chara->actionId, chara->commentSubId);
  return true;
}

bool NodeHakoniwa::unlockCommenting() {
  // The index stays at its last value after a talk, so the bounds check guards against no tap yet
  // and against a list that has since been refilled shorter.
  if (touchIndex < 0 || touchIndex >= static_cast<int>(charas.size())) return false;
  return charas[static_cast<size_t>(touchIndex)]->setUntouche();
}

void NodeHakoniwa::update(float) {
  for (size_t i = 0; i < charas.size(); ++i) {
    HakoniwaChara* chara = charas[i];
    engine::Node* mark = commentMarks[i];
    // Marks are siblings of the figures rather than children, so they have to be moved along on
    // each update. setTouche clears markKind, and the mark disappears here.
    mark->setVisible(chara->markKind != HakoniwaChara::kNoMark);
    if (chara->markKind == HakoniwaChara::kMarkBelow) {
      mark->setPosition(chara->position);
    } else if (chara->markKind == HakoniwaChara::kMarkAbove) {
      // A mark above sits at the top of her picture, since her position is the bottom centre; a
      // mark below uses the position itself.
      mark->setPosition(chara->position + engine::Vec2(0, chara->imageHeight()));
    }
  }
}

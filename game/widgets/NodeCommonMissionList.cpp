/*
 * Lays out a grid of mission buttons, one row per kind (score, combo, clears) and one column per
 * rank, beside the player's best values. onEnter first loads the song's mission and reward rows
 * and the player's record, then setUpUi builds from them. stateOf decides how each button looks,
 * and missions achieved in the play just finished get a stamp animated one after another by
 * revealOn. Kind and rank are packed into the button's tag, which onMission hands to detailOf to
 * fill the detail popup.
 */
#include "widgets/NodeCommonMissionList.h"

#include <algorithm>
#include <cctype>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace {
struct Kind {
  float y;
  const char* userValue;
  const char* buttonPrefix;
  const char* word;
  const char* missionKey;
  const char* rewardKey;
  const char* resultKey;
  const char* suffix;
  float wordY;
  float numberY;
  float bestY;
  const char* bestFont;
};
// One row per kind, in the order of the kind index. The strings are parts of keys and file names
// and are used exactly as spelled, so they must match the data. A non-empty suffix also switches
// on the unit layout in addButtonTexts.
constexpr Kind kKindRows[] = {
    {326, "HIGH_SCORE", "btn_score_", "SCORE", "MISSION_SCORE_", "SCORE", "liveMissionScore", "", 28, 6, 354, "font_score"},
    {197, "MAX_COMBO", "btn_combo_", "COMBO", "MISSION_COMBO_", "COMBO", "liveMissionCombo", "", 6, 28, 226,
     "font_combo_result"},
    {68, "CELAR_COUNT", "btn_clear_", "CLEAR", "MISSION_PLAY_", "PLAY", "liveMissionPlay", "回", 28, 6, 97,
     "font_storypoint"}};
// From the lowest rank to the highest; the index is the column and the last digit of the tag. Keys
// use the capital letter, image names the small one.
constexpr const char* kRankLetters[] = {"C", "B", "A", "S"};
constexpr float kFirstRankX = 150;
constexpr float kRankStep = 232;
constexpr int kFirstButtonZ = 26;
constexpr float kTextX = 14;
constexpr float kTextWidth = 212;
constexpr float kTextHeight = 30;
constexpr float kRevealStep = 0.3f;
constexpr float kRevealScale = 5;
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Color4B kNumber{214, 0, 107, 255};

const Kind& kindOf(int kind) { return kKindRows[std::clamp(kind, 0, NodeCommonMissionList::kKinds - 1)]; }

std::string lower(const char* letter) { return std::string(1, static_cast<char>(std::tolower(letter[0]))); }

engine::Label* textLabel(const std::string& text, const engine::Color4B& colour, engine::TextHAlignment alignment) {
  engine::Label* label = Manager::getCommonLbl(18);
  label->setDimensions(kTextWidth, kTextHeight);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setAnchorPoint({0, 0});
  label->setTextColor(colour);
  label->setString(text);
  return label;
}
}  // namespace

NodeCommonMissionList* NodeCommonMissionList::createWithParams(Base* scene, FieldMap params) {
  auto* list = createForScene<NodeCommonMissionList>(scene);
  // The parameters arrive after construction, so reading them waits until onEnter.
  if (list) list->params_ = std::move(params);
  return list;
}

void NodeCommonMissionList::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  initValues();
  setUpUi();
}

void NodeCommonMissionList::initValues() {
  // revealOn derives its delays from this counter, so it has to be 0 before the buttons are built.
  clearAnimCount = 0;
  const int musicId = fieldOf(params_, "musicId").asInt();
  const int difficulty = fieldOf(params_, "difficulty").asInt();
  DataMaster* master = DataMaster::getInstance();
  record_ = DataUser::getInstance()->userMusic_get(musicId, difficulty);
  // Both tables give the song row, whose MISSION and REWARD ids select the two rows used for
  // thresholds and prizes.
  const FieldMap song = fieldOf(params_, "isFromPremium").asBool() ? master->getMusicTitleDaily(musicId, difficulty)
                                                                    : master->getMusicTitleByDUSetting(musicId, difficulty);
  missionRow_ = master->getMissionData(fieldOf(song, "MISSION").asInt());
  rewardRow_ = master->getRewardData(fieldOf(song, "REWARD").asInt());
}

// In mode 1 the state comes ready-made from the live result, under a key such as
// liveMissionScoreS. Otherwise the stored best is compared with the threshold, and reaching it
// exactly is enough; that path cannot return kAchievedNow, so stamps appear in mode 1 only.
int NodeCommonMissionList::stateOf(int kind, int rank) const {
  const Kind& row = kindOf(kind);
  const char* letter = kRankLetters[std::clamp(rank, 0, kRanks - 1)];
  if (fieldOf(params_, "mode").asInt() == 1) {
    return fieldOf(DataUser::getInstance()->liveResult, std::string(row.resultKey) + letter).asInt();
  }
  const int threshold = fieldOf(missionRow_, std::string(row.missionKey) + letter).asInt();
  return fieldOf(record_, row.userValue).asInt() >= threshold ? kAchieved : kNotAchieved;
}

std::string NodeCommonMissionList::achievedImage(int kind, int rank) const {
  return Manager::getPathServerImage("image/live/" + std::string(kindOf(kind).buttonPrefix) + lower(kRankLetters[rank]) +
                                     ".png");
}

void NodeCommonMissionList::setUpUi() {
  setAnchorPoint({0.5f, 0.5f});
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/live/frame_mission.png"));
  // If the picture is missing, an empty sprite still serves as parent for the labels and buttons.
  if (!frame) frame = engine::Sprite::create();
  setContentSize(frame->getContentSize());
  frame->setAnchorPoint({0, 0});
  addChild(frame, 2);
  addBestValues(frame);
  // Counts down, so a button built earlier is drawn above those built later. An enlarged stamp
  // therefore falls over the buttons that follow it instead of being hidden by them.
  int z = kFirstButtonZ;
  for (int kind = 0; kind < kKinds; ++kind) {
    for (int rank = 0; rank < kRanks; ++rank) addButton(frame, kind, rank, z--);
  }
}

void NodeCommonMissionList::addBestValues(engine::Node* frame) {
  const bool pvpText = fieldOf(params_, "msgUpdateHighScore").asBool();
  for (int kind = 0; kind < kKinds; ++kind) {
    const Kind& row = kKindRows[kind];
    engine::Label* best = Manager::getBMLbl(row.bestFont);
    best->setDimensions(500, 60);
    best->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    best->setAnchorPoint({0, 0.5f});
    best->setPosition({420, row.bestY});
    // The score stays blank when the picture added below takes its place; combo and clear count
    // are shown either way.
    best->setString(kind == 0 && pvpText ? "" : Manager::getCommaFormat(fieldOf(record_, row.userValue).asInt()));
    frame->addChild(best, 2);
  }
  if (pvpText) {
    engine::Node* text = ui::sprite(Manager::getPathServerImage(
        engine::formatText("image/live/txt_pvp%d_score.png", fieldOf(params_, "updateHighScoreType").asInt())));
    if (!text) return;
    text->setAnchorPoint({0, 0});
    text->setPosition({420, 366});
    frame->addChild(text, 2);
  }
}

void NodeCommonMissionList::addButtonTexts(engine::Node* button, int kind, const std::string& threshold) const {
  const Kind& row = kKindRows[kind];
  button->addChild(textLabel(row.word, kInk, engine::TextHAlignment::CENTER));
  button->getChildren().back()->setPosition({kTextX, row.wordY});
  engine::Label* number = textLabel(threshold, kNumber, engine::TextHAlignment::CENTER);
  number->setPosition({kTextX, row.numberY});
  button->addChild(number);
  // Kinds without a unit are done here, with the number centred in the full text width.
  if (row.suffix[0] == '\0') return;
  // The count is shrunk to its text and followed by its unit.
  number->setDimensions(0, kTextHeight);
  const float width = number->getContentSize().width;
  number->setPosition({kTextX + (kTextWidth - width) / 2 - 9, row.numberY});
  engine::Label* unit = textLabel(row.suffix, kInk, engine::TextHAlignment::LEFT);
  unit->setPosition({number->getPositionX() + width, row.numberY});
  button->addChild(unit);
}

void NodeCommonMissionList::addButton(engine::Node* frame, int kind, int rank, int z) {
  const Kind& row = kKindRows[kind];
  const char* letter = kRankLetters[rank];
  const int threshold = fieldOf(missionRow_, std::string(row.missionKey) + letter).asInt();
  const std::string thresholdText = Manager::getCommaFormat(threshold);
  const int state = stateOf(kind, rank);
  const std::string image = state == kAchieved ? achievedImage(kind, rank)
                                               : Manager::getPathServerImage("image/live/btn_no_" + lower(letter) + ".png");
  // Kind 1 with rank 2 becomes 22. Starting the tens at 1 keeps the kind readable for the first
  // row too; detailOf reverses this, so both must change together.
  const int tag = 10 * (kind + 1) + rank;
  engine::Node* menu = ui::imageButton(image, [this](engine::Ref* sender) { onMission(sender); }, tag);
  menu->setPosition({kFirstRankX + kRankStep * static_cast<float>(rank), row.y});
  frame->addChild(menu, z);
  // The texts and icon go on the item inside the menu, the node that carries the tag and reaches
  // onMission as sender.
  engine::Node* button = ui::buttonItem(menu, tag);
  addButtonTexts(button, kind, thresholdText);
  // An open mission shows its reward icon. One achieved just now starts with the same "btn_no"
  // picture but without the icon, and the stamp then covers it; one achieved earlier has its final
  // picture from the start.
  if (state == kNotAchieved) {
    const std::string reward = std::string("REWARD_") + row.rewardKey + "_" + letter + "_ITEMID";
    if (engine::Node* icon = ui::sprite(DataMaster::getInstance()->getRewadIconFile(fieldOf(rewardRow_, reward).asInt()))) {
      icon->setPosition({183, 32});
      button->addChild(icon);
    }
  } else if (state == kAchievedNow) {
    revealOn(button, kind, rank, thresholdText);
  }
}

void NodeCommonMissionList::revealOn(engine::Node* button, int kind, int rank, const std::string& threshold) {
  // Counted before the delay is worked out: the first stamp waits 0.3 s, the second 0.6 s. All are
  // queued in one pass, before any of them can finish and count down.
  ++clearAnimCount;
  engine::Node* stamp = ui::sprite(achievedImage(kind, rank));
  if (!stamp) stamp = engine::Sprite::create();
  const engine::Size size = button->getContentSize();
  stamp->setPosition({size.width / 2, size.height / 2});
  // Lets the labels on the stamp fade in together with it.
  stamp->setCascadeOpacityEnabled(true);
  // The stamp covers the button's own texts, so it carries its own copy.
  addButtonTexts(stamp, kind, threshold);
  stamp->setOpacity(0);
  stamp->setScale(kRevealScale);
  button->addChild(stamp, 1);
  // The action runs on the stamp, a descendant of the button and of this list, so the captured
  // pointers stay valid as long as the sequence runs. Sound and particles start when the stamp has
  // landed, and the counter drops 0.2 s later.
  stamp->runAction(engine::Sequence::create(
      engine::DelayTime::create(static_cast<float>(clearAnimCount) * kRevealStep),
      engine::Spawn::create(engine::FadeIn::create(0.2f), engine::EaseIn::create(engine::ScaleTo::create(0.2f, 1), 2)),
      engine::CallFunc::create([button, stamp] {
        Manager::playSE("se_mission_clear", true);
        if (engine::Node* burst = ui::particleOnce("particle/game_score.plist")) {
          burst->setPosition(stamp->getPosition());
          button->addChild(burst, 2);
        }
      }),
      engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { --clearAnimCount; })));
}

// Tag 22 gives kind 1 and letter A, hence MISSION_COMBO_A and REWARD_COMBO_A_ITEMID. Digits beyond
// the tables fall back to the first entry: 57 is read as score, rank C.
FieldMap NodeCommonMissionList::detailOf(int tag) const {
  const int kindNumber = tag / 10;
  const int kind = kindNumber >= 1 && kindNumber <= kKinds ? kindNumber - 1 : 0;
  const int rankDigit = tag % 10;
  const char* letter = kRankLetters[rankDigit < kRanks ? rankDigit : 0];
  const Kind& row = kKindRows[kind];
  const std::string reward = std::string("REWARD_") + row.rewardKey + "_" + letter;
  return {{"type", kDetailPopupType},
          {"misstionTitle", row.word},
          {"missionSuffix", row.suffix},
          {"clearDetail", fieldOf(missionRow_, std::string(row.missionKey) + letter).asInt()},
          {"rewardId", fieldOf(rewardRow_, reward + "_ITEMID").asInt()},
          {"rewardNum", fieldOf(rewardRow_, reward + "_ITEMNUM").asInt()},
          {"positiveSelector", "onCloseMissionDetail"}};
}

void NodeCommonMissionList::onMission(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  engine::log("TAG %d", item->getTag());
  Manager::playSE(Manager::kSePositive, true);
  // The effect is started on the tapped item before the popup opens over it.
  btnEffect(item);
  parentScene->showPopup(detailOf(item->getTag()));
}

// The music select's main-story gauge and its entry popups: the gains of the last lives run
// up the gauge, a full gauge opens the stage, and songs whose conditions are now met open.
#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr float kMeterWidth = 263.5f;
constexpr float kMeterHeight = 27;
constexpr float kGaugeInset = 14;
constexpr int kUiZ = 2;
constexpr int kNoStatusRow = -1;
constexpr int kStatusOpened = 1;
constexpr int kStatusRead = 2;
constexpr int kMainStoryKind = 0;
constexpr int kStoryPlayerScene = 41;
constexpr int kSongOpenedPopup = 21;
constexpr float kRewardCountHeight = 30;
constexpr int kStoryRewardPopup = 18;
// Set by a present: every stage opens without its condition.
constexpr const char* kWaiveStoryKey = "SAVED_KEY_BY_PRESENT_1";
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Color4B kTitleOutline{0, 46, 70, 255};
constexpr engine::Color3B kRemainColour{0, 44, 66};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

bool hasRecord(int musicId, int level) {
  const FieldMap record = DataUser::getInstance()->userMusic_get(musicId, level);
  return intOf(record, "MUSIC_ID") != 0 || intOf(record, "DIFFICULTY") != 0;
}

bool isSongDue(const FieldMap& row, int rank, int progress) {
  if (intOf(row, "OPEN_RANK") > 0) return rank >= intOf(row, "OPEN_RANK");
  if (intOf(row, "OPEN_STORY") > 0) return progress >= intOf(row, "OPEN_STORY");
  const int musicId = intOf(row, "OPEN_MUSIC_ID");
  const int level = intOf(row, "OPEN_MUSIC_LEVEL");
  if (musicId < 1 || level < 1) return true;
  return hasRecord(musicId, level) && intOf(DataUser::getInstance()->userMusic_get(musicId, level), "CELAR_COUNT") >= 1;
}

std::string openedText(int level, const std::string& title) {
  static const char* const kByLevel[] = {"「%s」\nEASY\nが開放されました", "「%s」\nNORMAL\nが開放されました",
                                         "「%s」\nHARD\nが開放されました", "「%s」\nEXPERT\nが開放されました"};
  if (level < 1 || level > 4) return "";
  return engine::formatText(kByLevel[level - 1], title.c_str());
}

engine::Label* gaugeLabel(int size, float width, float height, engine::TextHAlignment alignment) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(width, height);
  label->setAlignment(alignment, engine::TextVAlignment::CENTER);
  label->setAnchorPoint({0, 0});
  label->setAdditionalKerning(-1);
  return label;
}
}  // namespace

void NodeGameLiveMusicSelect::addStoryGauge() {
  const DataUser* user = DataUser::getInstance();
  auto* layer = engine::Layer::create();
  layer->setAnchorPoint({0, 0});
  layer->setCascadeOpacityEnabled(true);
  layer->setContentSize({0, 0});
  layer->setPosition(positionTable.at("progress_pos").x + kGaugeInset, visibleSize.height / 2 + 137);
  addChild(layer, kUiZ);
  slideLeftNodes.push_back(layer);
  storyGaugeLayer = layer;
  stageMeter = storylist::addPicture(layer, "image/live/meter_story.png", {8, 17}, kUiZ);
  stageMeter->setAnchorPoint({0, 0.5f});
  engine::Node* frame = storylist::addPicture(layer, "image/live/frame_story.png", {0, 0}, kUiZ);
  frame->setAnchorPoint({0, 0});
  frame->setCascadeOpacityEnabled(true);
  if (!user->isTutorialEnd) {
    stageMeter->setPosition(-9999, -9999);
    frame->setPosition(-99999, -9999);
  }
  engine::Label* title = gaugeLabel(18, 279, 30, engine::TextHAlignment::CENTER);
  title->enableOutline(kTitleOutline, 1);
  title->setPosition(0, 33);
  frame->addChild(title, kUiZ);
  stageTitleLabel = title;
  engine::Label* remain = gaugeLabel(16, 250, 22, engine::TextHAlignment::RIGHT);
  remain->setColor(kRemainColour);
  remain->enableOutline({255, 255, 255, 255}, 2);
  remain->setPosition(0, 6);
  frame->addChild(remain, kUiZ);
  stageRemainLabel = remain;
  setLabels();
}

bool NodeGameLiveMusicSelect::isStoryWaived() const {
  return DataUser::getInstance()->isTutorialEnd && AppData::getInt(kWaiveStoryKey) == 1;
}

bool NodeGameLiveMusicSelect::isLastStageOpened() const {
  const int story = intOf(storyProgress, "CURRENT_STORY");
  const int stage = intOf(storyProgress, "CURRENT_STAGE");
  const FieldMap next = DataMaster::getInstance()->getNextMainStory(story, stage);
  const int status = intOf(DataUser::getInstance()->userMainStoryStatus_get(story, stage), "STATUS");
  return intOf(next, "STORY") == story && intOf(next, "STAGE") == stage && status != kNoStatusRow && status != 0;
}

// have of need, with the disc the condition names (0: any song); spaced: the resting text.
void NodeGameLiveMusicSelect::showGauge(int have, int need, int disc, bool spaced) {
  const bool byExp = intOf(currentStageRow, "OPEN_EXP") >= 1;
  const int left = need - have;
  std::string text;
  if (need < 1) {
    text = "";
  } else if (byExp) {
    text = engine::formatText("あと %dEXP", left);
  } else if (disc == 0) {
    text = engine::formatText(spaced ? "あと %d回プレイ" : "あと%d回プレイ", left);
  } else {
    text = engine::formatText(spaced ? "%dをあと %d回プレイ" : "%dをあと%d回プレイ", disc, left);
  }
  ui::setText(stageRemainLabel, text);
  const float ratio = need < 1 ? 1.0f : std::min(1.0f, static_cast<float>(have) / static_cast<float>(need));
  ui::setTextureRect(stageMeter, {0, 0, kMeterWidth * ratio, kMeterHeight});
}

void NodeGameLiveMusicSelect::setLabels() {
  if (!stageTitleLabel) return;
  const int stage = intOf(storyProgress, "CURRENT_STAGE");
  ui::setText(stageTitleLabel,
              engine::formatText("第%d話：%s", stage, fieldOf(currentStageRow, "TITLE").asString().c_str()));
  const int needExp = intOf(currentStageRow, "OPEN_EXP");
  const int needDiscs = intOf(currentStageRow, "OPEN_DISC_NUM");
  if (isLastStageOpened()) {
    ui::setText(stageRemainLabel, "Coming soon");
    ui::setTextureRect(stageMeter, {0, 0, kMeterWidth, kMeterHeight});
  } else if (needExp >= 1) {
    showGauge(intOf(storyProgress, "USER_OPEN_EXP"), needExp, 0, true);
  } else if (needDiscs >= 1) {
    showGauge(intOf(storyProgress, "USER_OPEN_DISC_NUM"), needDiscs, intOf(currentStageRow, "OPEN_DISC"), true);
  } else {
    engine::log("#0-1 無条件開放");
    showGauge(0, 0, 0, true);
  }
}

void NodeGameLiveMusicSelect::stepPopups() {
  switch (popupStep) {
    case kPopupIdle:
      if (!hasShownPopup && !isReviewChecked) {
        isReviewChecked = true;
        if (DataUser::getInstance()->toShowStoreReviewPop()) parentScene->showReviewPopup();
      }
      break;
    case kPopupNewMusic:
      checkNewMusic();
      popupStep = kPopupIdle;
      break;
    case kPopupGaugeStart:
      startGauge();
      break;
    case kPopupGaugeRun:
      stepGauge();
      break;
    case kPopupNewStage:
      if (isStageOpened && !isStagePopupShown) {
        hasShownPopup = true;
        isStagePopupShown = true;
        showNewStoryOpenPopup(intOf(openedStageStatus, "STORY_ID"), intOf(openedStageStatus, "STAGE_ID"));
        popupStep = kPopupWaiting;
      } else {
        popupStep = kPopupGaugeStart;
      }
      break;
    default:
      break;
  }
}

void NodeGameLiveMusicSelect::startGauge() {
  DataUser* user = DataUser::getInstance();
  storyProgress = user->userMainStoryProgress_get();
  const int exp = intOf(storyProgress, "USER_OPEN_EXP");
  const int discs = intOf(storyProgress, "USER_OPEN_DISC_NUM");
  currentStageRow = DataMaster::getInstance()->getMainStory(intOf(storyProgress, "CURRENT_STORY"),
                                                            intOf(storyProgress, "CURRENT_STAGE"));
  // Without the stage in the master data there is no gauge to run.
  if (currentStageRow.empty()) {
    popupStep = kPopupNewMusic;
    return;
  }
  const int needExp = intOf(currentStageRow, "OPEN_EXP");
  const int needDiscs = intOf(currentStageRow, "OPEN_DISC_NUM");
  int units = 1;
  if (!isStoryWaived()) {
    if (needExp >= 1) {
      units = std::clamp(intOf(storyProgress, "GAIN_OPEN_EXP"), 0, std::max(0, needExp - exp));
    } else if (needDiscs >= 1) {
      units = std::clamp(intOf(storyProgress, "GAIN_OPEN_DISC_NUM"), 0, std::max(0, needDiscs - discs));
    }
  }
  gaugeStepsLeft = units;
  gaugeStepsDone = 0;
  if (isLastStageOpened()) {
    // Nothing is left to open: later gains are dropped.
    storyProgress["GAIN_OPEN_EXP"] = 0;
    storyProgress["GAIN_OPEN_DISC_NUM"] = 0;
    user->userMainStoryProgress_update(storyProgress);
    storyProgress = user->userMainStoryProgress_get();
    popupStep = kPopupNewMusic;
    return;
  }
  popupStep = user->isTutorialEnd ? kPopupGaugeRun : kPopupNewMusic;
}

void NodeGameLiveMusicSelect::stepGauge() {
  const bool waived = isStoryWaived();
  const int needExp = waived ? 0 : intOf(currentStageRow, "OPEN_EXP");
  const int needDiscs = waived ? 0 : intOf(currentStageRow, "OPEN_DISC_NUM");
  const int exp = intOf(storyProgress, "USER_OPEN_EXP");
  const int discs = intOf(storyProgress, "USER_OPEN_DISC_NUM");
  if (gaugeStepsLeft >= 1) {
    --gaugeStepsLeft;
    ++gaugeStepsDone;
  }
  bool met = true;
  if (needExp >= 1) {
    showGauge(exp + gaugeStepsDone, needExp, 0, false);
    met = exp + gaugeStepsDone >= needExp;
  } else if (needDiscs >= 1) {
    showGauge(discs + gaugeStepsDone, needDiscs, intOf(currentStageRow, "OPEN_DISC"), false);
    met = discs + gaugeStepsDone >= needDiscs;
  } else {
    showGauge(0, 0, 0, false);
  }
  if (gaugeStepsLeft > 0) return;
  if (needExp >= 1) {
    storyProgress["GAIN_OPEN_EXP"] = 0;
    storyProgress["USER_OPEN_EXP"] = exp + gaugeStepsDone;
  } else if (needDiscs >= 1) {
    storyProgress["GAIN_OPEN_DISC_NUM"] = 0;
    storyProgress["USER_OPEN_DISC_NUM"] = discs + gaugeStepsDone;
  } else {
    storyProgress["GAIN_OPEN_EXP"] = 0;
    storyProgress["GAIN_OPEN_DISC_NUM"] = 0;
  }
  if (met) {
    openStage();
  } else {
    popupStep = kPopupNewMusic;
  }
  DataUser::getInstance()->userMainStoryProgress_update(storyProgress);
}

void NodeGameLiveMusicSelect::openStage() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const int story = intOf(storyProgress, "CURRENT_STORY");
  const int stage = intOf(storyProgress, "CURRENT_STAGE");
  const FieldMap next = master->getNextMainStory(story, stage);
  openedStageStatus = user->userMainStoryStatus_get(story, stage);
  const bool hasStatus = intOf(openedStageStatus, "STATUS") != kNoStatusRow;
  isStageOpened = false;
  if (intOf(next, "STORY") == story && intOf(next, "STAGE") == stage && hasStatus) {
    engine::log("最後のストーリーかつ、そのストーリーは開放されている-------");
    popupStep = kPopupNewMusic;
  } else {
    engine::log("#10-1 ストーリーのステータスが存在していないので新規作成");
    // A stage opened some other way keeps its row; the gauge still moves on.
    if (!hasStatus) {
      const std::string now = usertime::nowText();
      openedStageStatus = {{"ID", fieldOf(storyProgress, "CURRENT_ID").asString()},
                           {"STORY_ID", std::to_string(story)},
                           {"STAGE_ID", std::to_string(stage)},
                           {"SYSTEM_FIRST_TIME", now},
                           {"SYSTEM_ACCESS_TIME", now},
                           {"STATUS", std::to_string(kStatusOpened)}};
      user->userMainStoryStatus_insert(openedStageStatus);
    }
    isStageOpened = true;
    popupStep = kPopupNewStage;
    user->updateUserStatus();
    storyProgress["CURRENT_ID"] = fieldOf(next, "ID").asString();
    storyProgress["CURRENT_STORY"] = fieldOf(next, "STORY").asString();
    storyProgress["CURRENT_STAGE"] = fieldOf(next, "STAGE").asString();
    currentStageRow = master->getMainStory(intOf(next, "STORY"), intOf(next, "STAGE"));
  }
  engine::log("currentStory %d-%d", story, stage);
  storyProgress["USER_OPEN_EXP"] = 0;
  storyProgress["USER_OPEN_DISC_NUM"] = 0;
  storyProgress["USER_BATTLE_SCORE"] = 0;
  hasNewMusic = false;
  setLabels();
}

// At most one song is announced per build: closing its popup builds the scene anew.
void NodeGameLiveMusicSelect::checkNewMusic() {
  DataUser* user = DataUser::getInstance();
  storyProgress = user->userMainStoryProgress_get();
  const int rank = user->userRank;
  const int progress = intOf(storyProgress, "CURRENT_ID");
  int foundId = 0;
  int opened = 0;
  int lastLevel = 0;
  std::string message;
  std::string title;
  for (const FieldMap& row : DataMaster::getInstance()->getAllMusicTitle()) {
    const int id = intOf(row, "ID");
    if (foundId != 0 && id != foundId) {
      engine::log("楽曲IDが違うのでだめ  openMusicId = %d   比較 %d", foundId, id);
      continue;
    }
    const int level = intOf(row, "LEVEL");
    if (foundId == id) lastLevel = level;
    if (hasRecord(id, level) || !isSongDue(row, rank, progress)) continue;
    hasNewMusic = true;
    foundId = id;
    lastLevel = level;
    title = fieldOf(row, "TITLE").asString();
    message = ++opened == 1 ? openedText(level, title) : engine::formatText("「%s」\nが開放されました", title.c_str());
    user->userMusic_insert({{"MUSIC_ID", std::to_string(id)}, {"DIFFICULTY", std::to_string(level)},
                            {"PLAY_COUNT", "0"}, {"HIGH_SCORE", "0"}, {"MAX_COMBO", "0"}, {"FULL_COMBO_COUNT", "0"},
                            {"CELAR_COUNT", "0"}, {"MISSION_CLEAR", "0"}, {"OTHER", "0"}});
  }
  if (!hasNewMusic) return;
  hasShownPopup = true;
  parentScene->showPopup({{"type", kSongOpenedPopup}, {"positiveSelector", "onNewDiscPopClose"}, {"id", foundId},
                          {"difficulty", lastLevel}, {"message", message}, {"title", title}});
  Manager::playSE("se_open_music", false);
  hasNewMusic = false;
}

void NodeGameLiveMusicSelect::showNewStoryOpenPopup(int story, int stage) {
  const FieldMap row = DataMaster::getInstance()->getMainStory(story, stage);
  const popup::Frame frame = popup::open(this, kStagePopupTag);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/system/popup_storyopen.png"));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(picture);
  const float width = picture->getContentSize().width;
  engine::Label* text = Manager::getCommonLbl(22);
  text->setDimensions(330, 170);
  text->setColor({kInk.r, kInk.g, kInk.b});
  text->setLineHeight(28);
  text->setAnchorPoint({0, 0});
  text->setString(engine::formatText("第%d話：%s\nが開放されました！", stage, fieldOf(row, "TITLE").asString().c_str()));
  text->setPosition(width / 2 - 150, 6);
  picture->addChild(text);
  engine::Label* count = Manager::getCommonLbl(19);
  count->setColor({kInk.r, kInk.g, kInk.b});
  count->setAlignment(engine::TextHAlignment::CENTER);
  // Sized to its text, so that the icon and the count stand side by side.
  count->setDimensions(0, kRewardCountHeight);
  count->setString(Manager::getCommaFormat(intOf(row, "REWARD_ITEMNUM")));
  const float countWidth = count->getContentSize().width;
  count->setPosition(width / 2 + 60 - countWidth / 2 + 15, 32);
  picture->addChild(count);
  engine::Node* icon =
      DataMaster::getInstance()->getRewadIconSprite(intOf(row, "REWARD_ITEMTYPE"), intOf(row, "REWARD_ITEMID"), -1);
  icon->setPosition(width / 2 + 60 - countWidth / 2 - 15, 52);
  picture->addChild(icon);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  popup::addButton(frame.content, "image/live/btn_after.png", {w / 2 - 100, h / 2 - 190}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kStagePopupTag);
    popupStep = kPopupGaugeStart;
  });
  popup::addButton(frame.content, "image/live/btn_read.png", {w / 2 + 100, h / 2 - 190}, [this, story, stage] {
    parentScene->eventFromView("onStopSampleMusic", nullptr);
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kStagePopupTag);
    DataUser* user = DataUser::getInstance();
    user->storyKind = kMainStoryKind;
    user->mainStoryId = story;
    user->mainStageId = stage;
    Manager::pushScene(kStoryPlayerScene);
    openedStageStatus["STATUS"] = std::to_string(kStatusRead);
    user->userMainStoryStatus_update(openedStageStatus);
  });
  popup::scaleIn(frame.content);
}

void NodeGameLiveMusicSelect::onEndStory() {
  engine::log("NodeGameLiveMusicSelect -> onEndStory");
  DataUser* user = DataUser::getInstance();
  if (user->storyKind != kMainStoryKind || !user->toReceiveStoryPresent(user->mainStoryId, user->mainStageId)) {
    popupStep = kPopupGaugeStart;
    return;
  }
  const FieldMap row = DataMaster::getInstance()->getMainStory(user->mainStoryId, user->mainStageId);
  parentScene->showPopup({{"type", kStoryRewardPopup}, {"rewardType", intOf(row, "REWARD_ITEMTYPE")},
                          {"rewardId", intOf(row, "REWARD_ITEMID")}, {"rewardNum", intOf(row, "REWARD_ITEMNUM")},
                          {"positiveSelector", "onCloseStoryReward"}});
  Manager::playSE(Manager::kSePositive, false);
  popupStep = kPopupWaiting;
}

/*
 * Lets the player edit the live settings on a working copy. initValues copies them from DataUser
 * into members, the buttons and sliders change those members, and only saveSettings writes them
 * back, on OK or before a check play. Cancel and back therefore drop the edits just by not saving.
 * Choice buttons set a member and redraw through showChoices, while sliders report to
 * eventFromView, which tells them apart by tag. Leaving passes kLeaveEvent, which comes back to
 * eventFromView and ends in leave.
 */
#include "scenes/menu/NodeGameMenuSettings.h"

#include <cmath>
#include <limits>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/menu/MirroredSetting.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

constexpr const char* kSeLight = "se_btn_light";
// Handed over when the screen slides out and compared in eventFromView, so both ends have to use
// this constant.
constexpr const char* kLeaveEvent = "backToTopFromSettings";
constexpr const char* kMenuMusic = "bgm_top";
constexpr const char* kVoicePreview = "title/title_girl1_1";
constexpr float kContainerHeight = 1688;
constexpr float kLinePadding = 14;
// Indexed by difficulty - 1, like the speed members and kSpeedKeys; onSpeed copies the whole array
// over the current speeds.
constexpr std::array<float, NodeGameMenuSettings::kDifficulties> kDefaultSpeeds = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
constexpr float kDefaultVolume = 0.8f;
constexpr float kSpeedStep = 0.01f;
// One height per difficulty, read at difficulty - 1. Its length is not tied to kDifficulties by
// its type, so a new difficulty needs an entry here too.
constexpr float kSpeedRowY[] = {244, 195, 146, 97, 48};
constexpr float kSliderWidth = 600;
constexpr float kSliderHeight = 41;
constexpr const char* kKnob = "image/another/bar_meter.png";
constexpr const char* kMeter = "image/another/meter_meter.png";
constexpr engine::Size kTimingBox{869, 50};
constexpr int kResetSpeedsTag = 2;
// Shares onMenu with the three preview buttons, whose tags are 0 to 2, so it has to stay outside
// that range.
constexpr int kResetVolumesTag = 3;
constexpr int kCheckPlayLiveScene = 20;
constexpr int kCheckPlayMusic = 0;
constexpr int kCheckPlayDifficulty = 2;
constexpr int kCheckPlayReturn = 1;

// The cut-in choice: ON 0, OFF 1, LIGHT 2.
constexpr int kCutInOn = 0;
constexpr int kCutInOff = 1;
constexpr int kCutInLight = 2;

const settingsframe::Choices kPlayModes = {
    {0, "image/another/btn_normalmode_on.png", "image/another/btn_normalmode_off.png"},
    {1, "image/another/btn_pro_on.png", "image/another/btn_pro_off.png"}};
// LIGHT is listed between ON and OFF although its value is 2. The handlers compare a button's tag
// with the value, not with its place in this list.
const settingsframe::Choices kCutIns = {{kCutInOn, "image/another/btn_on_on.png", "image/another/btn_on_off.png"},
                                        {kCutInLight, "image/another/btn_light_on.png", "image/another/btn_light_off.png"},
                                        {kCutInOff, "image/another/btn_off_on.png", "image/another/btn_off_off.png"}};
// 0 stands for ON and 1 for OFF, while the members behind these lines are disable flags. Choice 1
// therefore means true.
const settingsframe::Choices kOnOff = {{0, "image/another/btn_on_on.png", "image/another/btn_on_off.png"},
                                       {1, "image/another/btn_off_on.png", "image/another/btn_off_off.png"}};
// The three designs share one pair of pictures and differ only in their value, which is stored as
// userLiveIconDesign unchanged.
const settingsframe::Choices kIconDesigns = {{0, "image/another/btn_select_on.png", "image/another/btn_select_off.png"},
                                             {1, "image/another/btn_select_on.png", "image/another/btn_select_off.png"},
                                             {2, "image/another/btn_select_on.png", "image/another/btn_select_off.png"}};

// The speed settings, EASY to MOTHER.
constexpr std::array<std::pair<const char*, float DataUser::*>, NodeGameMenuSettings::kDifficulties> kSpeedKeys = {{
    {"userLiveNodeSpeedEasy", &DataUser::userLiveNodeSpeedEasy},
    {"userLiveNodeSpeedNormal", &DataUser::userLiveNodeSpeedNormal},
    {"userLiveNodeSpeedHard", &DataUser::userLiveNodeSpeedHard},
    {"userLiveNodeSpeedExpert", &DataUser::userLiveNodeSpeedExpert},
    {"userLiveNodeSpeedMother", &DataUser::userLiveNodeSpeedMother},
}};

int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : engine::Node::INVALID_TAG;
}

// Both buttons of a speed row carry its difficulty: the minus one is the left one.
bool isLeftOfLine(engine::Ref* sender) {
  // The position is relative to the button line, so a negative x means left of its middle. A
  // sender that is not a node counts as the plus side.
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node && node->getPositionX() < 0;
}

// Returns the node so that a caller can create, place and keep it in one statement. The result is
// a plain Node, which is why showTiming has to cast the label back.
engine::Node* placed(engine::Node* parent, engine::Node* node, const engine::Vec2& at) {
  node->setPosition(at);
  parent->addChild(node);
  return node;
}

}  // namespace

NodeGameMenuSettings* NodeGameMenuSettings::createWithParent(Base* scene) {
  return createForScene<NodeGameMenuSettings>(scene);
}

// initValues has to come before setUpUi, because the sliders take their starting positions from
// the members it fills.
bool NodeGameMenuSettings::init() {
  if (!BaseNode::init()) return false;
  getSize();
  initValues();
  setUpUi();
  return true;
}

// Counterpart of saveSettings: a setting added to one has to be added to the other, or it is
// either lost on OK or saved without having been loaded.
void NodeGameMenuSettings::initValues() {
  const DataUser* user = DataUser::getInstance();
  livePlayMode = user->livePlayMode;
  isSkillEffectDisable = user->isSkillEffectDisable;
  isSkillEffectLight = user->isSkillEffectLight;
  isLiveEffectDisable = user->isLiveEffectDisable;
  userLiveNodeSpeed = user->userLiveNodeSpeed;
  // The table holds pointers to members, so entry i reads the DataUser field of difficulty i + 1.
  for (size_t i = 0; i < kSpeedKeys.size(); ++i) userLiveNodeSpeeds[i] = user->*kSpeedKeys[i].second;
  userLiveIconDesign = user->userLiveIconDesign;
  isLiveSeDisable = user->isLiveSeDisable;
  userLiveTiming = user->userLiveTiming;
  userVolumeGameBgm = user->userVolumeGameBgm;
  userVolumeGameSe = user->userVolumeGameSe;
  userVolumeGameVoice = user->userVolumeGameVoice;
}

void NodeGameMenuSettings::saveSettings() {
  mirrored::save("livePlayMode", &DataUser::livePlayMode, livePlayMode);
  mirrored::save("isSkillEffectDisable", &DataUser::isSkillEffectDisable, isSkillEffectDisable);
  mirrored::save("isSkillEffectLight", &DataUser::isSkillEffectLight, isSkillEffectLight);
  mirrored::save("isLiveEffectDisable", &DataUser::isLiveEffectDisable, isLiveEffectDisable);
  mirrored::save("userLiveNodeSpeed", &DataUser::userLiveNodeSpeed, userLiveNodeSpeed);
  // Key and field come from the same table entry, which keeps the stored name and the DataUser
  // member of a difficulty together.
  for (size_t i = 0; i < kSpeedKeys.size(); ++i) mirrored::save(kSpeedKeys[i].first, kSpeedKeys[i].second, userLiveNodeSpeeds[i]);
  mirrored::save("userLiveIconDesign", &DataUser::userLiveIconDesign, userLiveIconDesign);
  mirrored::save("isLiveSeDisable", &DataUser::isLiveSeDisable, isLiveSeDisable);
  mirrored::save("userLiveTiming", &DataUser::userLiveTiming, userLiveTiming);
  mirrored::save("userVolumeGameBgm", &DataUser::userVolumeGameBgm, userVolumeGameBgm);
  mirrored::save("userVolumeGameSe", &DataUser::userVolumeGameSe, userVolumeGameSe);
  mirrored::save("userVolumeGameVoice", &DataUser::userVolumeGameVoice, userVolumeGameVoice);
}

// A value on a hundredth moves one hundredth; one between two (after a drag) snaps to the
// next hundredth in the step's direction.
float NodeGameMenuSettings::calcSpeed(float value, float step) {
  // With a step of +0.01, 0.50 gives x = 50 and a target of 0.50, which equals the value, so the
  // step is added: 0.51. A dragged 0.503 gives 50.3, rounded up to 51, and 0.51 is already the
  // result. With a negative step 0.503 goes down to 0.50.
  const float x = value * 100;
  const float y = step < 0 ? std::floor(x) : std::ceil(x);
  float target = y / 100;
  // Tells a value on a hundredth from one between two despite float rounding. If the product lands
  // just above a whole number, ceil already yields the next hundredth, which is the same result as
  // adding the step.
  if (std::fabs(value - target) <= std::numeric_limits<float>::epsilon()) {
    target = target + step;
  } else {
    engine::log("temp  %f   target %f", static_cast<double>(value), static_cast<double>(target));
  }
  // Keeps the speed within 0 to 1, so plus at 1.00 and minus at 0.00 change nothing.
  target = std::min(1.0f, std::max(0.0f, target));
  engine::log("target  %f", static_cast<double>(target));
  return target;
}

// difficulty counts from 1, as the button tags do, and anything outside 1 to kDifficulties is
// dropped. The member and the slider are set together so that the screen shows what would be
// saved.
void NodeGameMenuSettings::setSpeed(int difficulty, float step) {
  if (difficulty < 1 || difficulty > kDifficulties) return;
  const size_t i = static_cast<size_t>(difficulty - 1);
  userLiveNodeSpeeds[i] = calcSpeed(userLiveNodeSpeeds[i], step);
  if (speedSliders[i]) speedSliders[i]->setValue(userLiveNodeSpeeds[i]);
}

// Turns a slider position into an offset: 0.37 becomes 37 - kTimingLimit. Rounding matters because
// 0.29 as a float times 100 is slightly below 29, and plain truncation would give 28.
int NodeGameMenuSettings::convertToTimingValue(float v) {
  return static_cast<int>(std::round(static_cast<double>(v) * 100)) - kTimingLimit;
}

// Inverse of convertToTimingValue: an offset of 0 gives kTimingLimit / 100, and an offset of
// -kTimingLimit gives 0.
float NodeGameMenuSettings::convertToSliderValue(int t) { return static_cast<float>(t + kTimingLimit) / 100; }

// Zero and positive offsets get a plus sign: 5 becomes "+5", 0 becomes "+0", and -3 keeps its own
// sign.
std::string NodeGameMenuSettings::timingText(int offset) {
  return offset < 0 ? std::to_string(offset) : "+" + std::to_string(offset);
}

void NodeGameMenuSettings::setUpUi() {
  engine::ScrollView* view = settingsframe::build(
      *this, "image/another/header_livesettei.png", kContainerHeight, true,
      {[this](engine::Ref* s) { onBack(s); }, [this](engine::Ref* s) { onCancel(s); },
       [this](engine::Ref* s) { onOk(s); }});
  engine::Node* container = view->getInnerContainer();
  addModeSection(container);
  addSpeedSection(container);
  addIconSection(container);
  addTimingSection(container);
  addSoundSection(container);
  addTapSoundSection(container);
  // Comes after all the sections, because it marks the current choice on lines that four of them
  // create.
  showChoices();
  showTiming();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameMenuSettings::addModeSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_livesettei1.png", 1688);
  playModeLine = placed(section, settingsframe::choiceLine(kPlayModes, kLinePadding, false,
                                                           [this](engine::Ref* s) { onSlideSupport(s); }),
                        {723, 170});
  cutInLine = placed(section, settingsframe::choiceLine(kCutIns, kLinePadding, false, [this](engine::Ref* s) { onCutIn(s); }),
                     {700, 102});
  effectLine = placed(section, settingsframe::choiceLine(kOnOff, kLinePadding, false, [this](engine::Ref* s) { onEffect(s); }),
                      {749, 34});
}

void NodeGameMenuSettings::addSpeedSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_speed.png", 1458);
  for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
    const size_t i = static_cast<size_t>(difficulty - 1);
    const float y = kSpeedRowY[i];
    // Both buttons get the difficulty as their tag, which leaves the side of the line as the way
    // to tell minus from plus.
    engine::Node* steps = settingsframe::buttonLine(
        {"image/another/btn_speedminus.png", "image/another/btn_speedplus.png"}, {difficulty, difficulty}, 594, false,
        [this](engine::Ref* s) { isLeftOfLine(s) ? onSpeedMinus(s) : onSpeedPlus(s); });
    placed(section, steps, {503.5f, y});
    // The tag is the base plus the difficulty, so the slider of difficulty 3 has kSpeedSliderTag +
    // 3, and eventFromView turns that back into index 2.
    speedSliders[i] = addValueSlider(section, userLiveNodeSpeeds[i], kSpeedSliderTag + difficulty, {201.5f, y});
  }
  placed(section, settingsframe::button("image/another/btn_modosu.png", [this](engine::Ref* s) { onSpeed(s); }, kResetSpeedsTag),
         {755, 324});
}

void NodeGameMenuSettings::addIconSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_icon.png", 1080);
  iconDesignLine = placed(
      section, settingsframe::choiceLine(kIconDesigns, 37, true, [this](engine::Ref* s) { onIconDesign(s); }), {785, 150});
}

void NodeGameMenuSettings::addTimingSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_livesettei3.png", 695);
  // The slider gets this node as its parent, and its moves arrive in eventFromView as "onSlide".
  // It works on slider positions, so the stored offset is converted for DEFAULT.
  timingSlider = NodeCommonSlider::createWithParentNode(this, {{"TYPE", 0},
                                                               {"WIDTH", static_cast<int>(kSliderWidth)},
                                                               {"HEIGHT", static_cast<int>(kSliderHeight)},
                                                               {"IMAGE_NAME", settingsframe::path(kKnob)},
                                                               {"DEFAULT", convertToSliderValue(userLiveTiming)}});
  timingSlider->setTag(kTimingSliderTag);
  placed(section, timingSlider, {134.5f, 130});
  engine::Label* label = Manager::getBMLbl("font_timing");
  label->setAnchorPoint({0, 0});
  // A fixed box with centred text keeps the number in the middle when its length changes, as from
  // "+5" to "-12".
  label->setDimensions(kTimingBox.width, kTimingBox.height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  timingLabel = placed(section, label, {0, 180});
  placed(section, settingsframe::button("image/system/btn_check.png", [this](engine::Ref* s) { onTimingCheck(s); }), {797, 270});
  placed(section, settingsframe::button("image/another/btn_to0.png", [this](engine::Ref* s) { onTimingReset(s); }), {755, 40});
  // Tag 0 is minus and tag 1 is plus; onTiming relies on this.
  placed(section,
         settingsframe::buttonLine({"image/another/btn_timing_minus.png", "image/another/btn_timing_plus.png"}, {0, 1}, 650,
                                   false, [this](engine::Ref* s) { onTiming(s); }),
         {434.5f, 128});
}

void NodeGameMenuSettings::addSoundSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_live_sound.png", 363);
  // The order BGM, SE, voice is shared by the slider tags, the preview buttons and the pointer
  // table in eventFromView. A change to one has to be made in all of them.
  const float volumes[] = {userVolumeGameBgm, userVolumeGameSe, userVolumeGameVoice};
  const float rows[] = {225, 155, 85};
  for (size_t i = 0; i < volumeSliders.size(); ++i) {
    volumeSliders[i] = addValueSlider(section, volumes[i], static_cast<int>(i), {209.5f, rows[i]});
  }
  // These tags repeat those of the volume sliders without a clash: a button press goes to onMenu,
  // a slider move to eventFromView.
  placed(section,
         settingsframe::buttonLine({"image/another/btn_play.png", "image/another/btn_play.png", "image/another/btn_play.png"},
                                   {0, 1, 2}, 35, true, [this](engine::Ref* s) { onMenu(s); }),
         {150, 156});
  placed(section,
         settingsframe::button("image/another/btn_modosu.png", [this](engine::Ref* s) { onMenu(s); }, kResetVolumesTag),
         {749, 33});
}

void NodeGameMenuSettings::addTapSoundSection(engine::Node* container) {
  engine::Node* section = settingsframe::addSection(container, "image/another/frame_livesettei4.png", 70);
  seLine = placed(section, settingsframe::choiceLine(kOnOff, kLinePadding, false, [this](engine::Ref* s) { onSe(s); }),
                  {749, 34});
}

// Used for speeds and volumes, whose values are slider positions already and need no conversion.
// The tag decides which member a drag changes, so each slider needs its own.
NodeCommonSlider* NodeGameMenuSettings::addValueSlider(engine::Node* section, float value, int tag,
                                                       const engine::Vec2& at) {
  NodeCommonSlider* slider = NodeCommonSlider::createWithParentNode(this, {{"TYPE", 1},
                                                                           {"WIDTH", static_cast<int>(kSliderWidth)},
                                                                           {"HEIGHT", static_cast<int>(kSliderHeight)},
                                                                           {"IMAGE_NAME", settingsframe::path(kKnob)},
                                                                           {"METER_NAME", settingsframe::path(kMeter)},
                                                                           {"DEFAULT", value}});
  slider->setTag(tag);
  placed(section, slider, at);
  return slider;
}

// Folds the two stored flags into one choice. Disable is tested first, so if both flags are set
// the line shows OFF.
int NodeGameMenuSettings::cutInChoice() const {
  if (isSkillEffectDisable) return kCutInOff;
  return isSkillEffectLight ? kCutInLight : kCutInOn;
}

// Redraws all five lines from the members, so a handler only has to set its member and call this,
// whichever line was pressed.
void NodeGameMenuSettings::showChoices() {
  settingsframe::showChoice(playModeLine, kPlayModes, livePlayMode);
  settingsframe::showChoice(cutInLine, kCutIns, cutInChoice());
  settingsframe::showChoice(effectLine, kOnOff, isLiveEffectDisable ? 1 : 0);
  settingsframe::showChoice(iconDesignLine, kIconDesigns, userLiveIconDesign);
  settingsframe::showChoice(seLine, kOnOff, isLiveSeDisable ? 1 : 0);
}

void NodeGameMenuSettings::showTiming() {
  if (auto* label = dynamic_cast<engine::Label*>(timingLabel)) label->setString(timingText(userLiveTiming));
}

// Pro mode is not set right away: tag 1 opens the question, and livePlayMode and the line stay as
// they are until the player agrees. Another tag switches to mode 0 at once.
void NodeGameMenuSettings::onSlideSupport(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  if (tagOf(sender) == 1) {
    showProModeConfirmPop();
    return;
  }
  livePlayMode = 0;
  showChoices();
}

void NodeGameMenuSettings::showProModeConfirmPop() {
  const popup::Frame frame = popup::openOnce(this, kProConfirmTag);
  // Without content there is nothing to put the picture and buttons on, so the popup is left as it
  // is.
  if (!frame.content) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  placed(frame.content, settingsframe::picture("image/another/popup_promode.png"), {w / 2, h / 2});
  popup::addButton(frame.content, settingsframe::path("image/another/btn_do_pro.png"), {w / 2 + 100, h / 2 - 200}, [this] {
    Manager::playSE(Manager::kSePositive, false);
    removeChildByTag(kProConfirmTag);
    livePlayMode = 1;
    showChoices();
  });
  // Declining just closes the popup. livePlayMode was not touched, so the line needs no redraw.
  popup::addButton(frame.content, settingsframe::path("image/another/btn_no_pro.png"), {w / 2 - 100, h / 2 - 200}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kProConfirmTag);
  });
  popup::scaleIn(frame.content);
}

// Both flags are derived from the one pressed value, so a press leaves at most one of them set:
// OFF gives true and false, LIGHT false and true, ON false for both.
void NodeGameMenuSettings::onCutIn(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  const int choice = tagOf(sender);
  isSkillEffectDisable = choice == kCutInOff;
  isSkillEffectLight = choice == kCutInLight;
  showChoices();
}

void NodeGameMenuSettings::onEffect(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  isLiveEffectDisable = tagOf(sender) == 1;
  showChoices();
}

void NodeGameMenuSettings::onSe(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  isLiveSeDisable = tagOf(sender) == 1;
  showChoices();
}

void NodeGameMenuSettings::onIconDesign(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  userLiveIconDesign = tagOf(sender);
  showChoices();
}

// Puts back the default of each difficulty and moves the sliders along. The stored settings change
// only when they are saved.
void NodeGameMenuSettings::onSpeed(engine::Ref* sender) {
  if (tagOf(sender) != kResetSpeedsTag) return;
  Manager::playSE(Manager::kSeNegative, false);
  userLiveNodeSpeeds = kDefaultSpeeds;
  for (size_t i = 0; i < speedSliders.size(); ++i) speedSliders[i]->setValue(userLiveNodeSpeeds[i]);
}

void NodeGameMenuSettings::onSpeedPlus(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  setSpeed(tagOf(sender), kSpeedStep);
}

// The sign also chooses the rounding in calcSpeed: a negative step rounds down, a positive one up.
void NodeGameMenuSettings::onSpeedMinus(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  setSpeed(tagOf(sender), -kSpeedStep);
}

void NodeGameMenuSettings::onTiming(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  // Every tag other than 1 counts as minus.
  const int step = tagOf(sender) == 1 ? 1 : -1;
  // Offsets run from -kTimingLimit to kTimingLimit inclusive. At either end a further press still
  // makes its sound but leaves the value, the label and the slider alone.
  if (std::abs(userLiveTiming + step) > kTimingLimit) return;
  userLiveTiming += step;
  showTiming();
  timingSlider->setValue(convertToSliderValue(userLiveTiming));
}

void NodeGameMenuSettings::onTimingReset(engine::Ref*) {
  Manager::playSE(Manager::kSeNegative, false);
  userLiveTiming = 0;
  showTiming();
  timingSlider->setValue(convertToSliderValue(0));
}

// Asks first because the check play saves the current settings, after which cancel could no longer
// drop them. The positive answer arrives in eventFromView as "onGotoCheckPlay".
void NodeGameMenuSettings::onTimingCheck(engine::Ref*) {
  Manager::playSE(Manager::kSePositive, false);
  if (!parentScene) return;
  parentScene->showPopup({{"type", 1},
                          {"title", "確認演奏"},
                          {"message", "現在の状態を保存して\n演奏の確認をしますか？"},
                          {"positiveSelector", "onGotoCheckPlay"},
                          {"negativeSelector", ""}});
}

void NodeGameMenuSettings::setVolumes(float volume) {
  userVolumeGameBgm = userVolumeGameSe = userVolumeGameVoice = volume;
  for (NodeCommonSlider* slider : volumeSliders) slider->setValue(volume);
}

// Serves the three preview buttons and the volume reset. The previews pass the edited volume
// along, so the player hears a slider's setting before it is saved.
void NodeGameMenuSettings::onMenu(engine::Ref* sender) {
  switch (tagOf(sender)) {
    case 0:
      AppData::setString(Manager::kCurrentBgmKey, "");
      Manager::playBGM(kMenuMusic, userVolumeGameBgm, false, true);
      break;
    case 1: Manager::playSE(Manager::kSePositive, userVolumeGameSe, true); break;
    case 2: Manager::playVOICE(kVoicePreview, userVolumeGameVoice, false); break;
    case kResetVolumesTag:
      Manager::playSE(Manager::kSeNegative, false);
      setVolumes(kDefaultVolume);
      break;
    default: break;
  }
}

void NodeGameMenuSettings::onBack(engine::Ref* sender) { slideOutOnBack(sender, kLeaveEvent); }

// Leaves without a call to saveSettings, so the edited members are simply given up and DataUser
// keeps its values.
void NodeGameMenuSettings::onCancel(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(kLeaveEvent);
}

void NodeGameMenuSettings::onOk(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // Saved before the slide-out starts, so the new values are in place when leave starts the menu
  // music.
  saveSettings();
  hideNodes(kLeaveEvent);
}

void NodeGameMenuSettings::gotoCheckPlay() {
  // The edits live only in this node, so they have to be saved before the scene changes.
  saveSettings();
  DataUser* user = DataUser::getInstance();
  // The live scene's parameters go through DataUser, so all of them are set before gotoScene.
  user->isCheckPlay = true;
  user->liveType = 0;
  user->checkPlayReturnMusicId = kCheckPlayReturn;
  user->checkPlayReturnDifficulty = kCheckPlayReturn;
  user->selectedMusicId = kCheckPlayMusic;
  user->selectedDifficulty = kCheckPlayDifficulty;
  user->selectedGuest = TutorialScene::getDummyFriendData();
  Manager::gotoScene(kCheckPlayLiveScene);
}

// Runs when kLeaveEvent comes back. It starts the menu music without passing a volume, unlike the
// preview in onMenu, and then tells the parent scene.
void NodeGameMenuSettings::leave() {
  AppData::setString(Manager::kCurrentBgmKey, "");
  Manager::playBGM(kMenuMusic, false, true);
  if (parentScene) parentScene->eventFromView(kLeaveEvent, nullptr);
}

void NodeGameMenuSettings::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onSlide") {
    auto* slider = dynamic_cast<NodeCommonSlider*>(sender);
    if (!slider) return;
    const int tag = slider->getTag();
    // Speed tags start one above the base, since difficulties count from 1. With five
    // difficulties, base + 1 to base + 5 map to indexes 0 to 4, and the base itself is not a speed
    // slider.
    if (tag > kSpeedSliderTag && tag <= kSpeedSliderTag + kDifficulties) {
      userLiveNodeSpeeds[static_cast<size_t>(tag - kSpeedSliderTag - 1)] = slider->value;
    } else if (tag == kTimingSliderTag) {
      // A drag can stop between two hundredths; the conversion rounds it to a whole offset, which
      // the label then shows.
      userLiveTiming = convertToTimingValue(slider->value);
      showTiming();
    } else if (tag >= 0 && tag < 3) {
      // Pointers, so that the tag picks the member to write: a slider with tag 1 changes
      // userVolumeGameSe.
      float* volumes[] = {&userVolumeGameBgm, &userVolumeGameSe, &userVolumeGameVoice};
      *volumes[tag] = slider->value;
    }
  } else if (name == "onGotoCheckPlay") {
    gotoCheckPlay();
  } else if (name == kLeaveEvent) {
    leave();
  }
}

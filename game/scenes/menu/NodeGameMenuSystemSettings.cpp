/*
 * Builds the system settings panel and routes its input. initValues copies the user's settings
 * into members, setUpUi builds the controls from those members, and the handlers then change the
 * members alone until saveSettings runs. Slider moves arrive by name through eventFromView, while
 * buttons call their handlers directly and are told apart by tag. OK, Back and Cancel all slide
 * the panel out under the same leave event, and leave() runs when that event comes back to
 * eventFromView.
 */
#include "scenes/menu/NodeGameMenuSystemSettings.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "scenes/menu/MirroredSetting.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

constexpr const char* kSeLight = "se_btn_light";
constexpr const char* kLeaveEvent = "backToTopFromSystemSettings";
constexpr const char* kMenuMusic = "bgm_top";
constexpr const char* kVoicePreview = "title/title_girl1_1";
constexpr float kContainerHeight = 422;
constexpr float kLinePadding = 14;
constexpr float kDefaultVolume = 0.8f;
constexpr int kResetVolumesTag = 3;
// Indexed like volumeSliders: music at 300, effects at 230, voices at 160.
constexpr float kSliderRowY[] = {300, 230, 160};

// The first number of each entry is the tag its button reports. Tag 0 means notifications are on,
// the reverse of isLocalNotificationDisable, where 0 would read as false.
const settingsframe::Choices kNotify = {{0, "image/another/btn_on_on.png", "image/another/btn_on_off.png"},
                                        {1, "image/another/btn_off_on.png", "image/another/btn_off_off.png"}};
const settingsframe::Choices kSpeeds = {{0, "image/another/btn_normal_on.png", "image/another/btn_normal_off.png"},
                                        {1, "image/another/btn_high_on.png", "image/another/btn_high_off.png"}};

// Falls back to INVALID_TAG when the sender is null or not a node, so handlers can compare tags
// without a check of their own.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : engine::Node::INVALID_TAG;
}

// Hands the node back so that a control can be created, placed and stored in one expression.
engine::Node* placed(engine::Node* parent, engine::Node* node, const engine::Vec2& at) {
  node->setPosition(at);
  parent->addChild(node);
  return node;
}

}  // namespace

NodeGameMenuSystemSettings* NodeGameMenuSystemSettings::createWithParent(Base* scene) {
  return createForScene<NodeGameMenuSystemSettings>(scene);
}

bool NodeGameMenuSystemSettings::init() {
  if (!BaseNode::init()) return false;
  getSize();
  // Must come before setUpUi, which takes the sliders' starting values and the highlighted choices
  // from these members.
  initValues();
  setUpUi();
  return true;
}

void NodeGameMenuSystemSettings::initValues() {
  const DataUser* user = DataUser::getInstance();
  userVolumeBgm = user->userVolumeBgm;
  userVolumeSe = user->userVolumeSe;
  userVolumeVoice = user->userVolumeVoice;
  isLocalNotificationDisable = user->isLocalNotificationDisable;
  storyMessageSpeed = user->storyMessageSpeed;
}

// In each call the key, the DataUser member and the working value must belong to the same setting,
// since a mismatch of equal type would still compile.
void NodeGameMenuSystemSettings::saveSettings() {
  mirrored::save("userVolumeBgm", &DataUser::userVolumeBgm, userVolumeBgm);
  mirrored::save("userVolumeSe", &DataUser::userVolumeSe, userVolumeSe);
  mirrored::save("userVolumeVoice", &DataUser::userVolumeVoice, userVolumeVoice);
  mirrored::save("isLocalNotificationDisable", &DataUser::isLocalNotificationDisable, isLocalNotificationDisable);
  mirrored::save("storyMessageSpeed", &DataUser::storyMessageSpeed, storyMessageSpeed);
}

void NodeGameMenuSystemSettings::setUpUi() {
  engine::ScrollView* view = settingsframe::build(
      *this, "image/another/header_systemsettei.png", kContainerHeight, false,
      {[this](engine::Ref* s) { onBack(s); }, [this](engine::Ref* s) { onCancel(s); },
       [this](engine::Ref* s) { onOk(s); }});
  engine::Node* section =
      settingsframe::addSection(view->getInnerContainer(), "image/another/frame_systemsettei.png", kContainerHeight);
  // The order sets each slider's tag, 0 to 2, and has to match the pointer table in eventFromView.
  // Otherwise moving one slider would change another volume.
  const float volumes[] = {userVolumeBgm, userVolumeSe, userVolumeVoice};
  for (size_t i = 0; i < volumeSliders.size(); ++i) {
    volumeSliders[i] = NodeCommonSlider::createWithParentNode(this, {{"TYPE", 1},
                                                                     {"WIDTH", 600},
                                                                     {"HEIGHT", 41},
                                                                     {"IMAGE_NAME", settingsframe::path("image/another/bar_meter.png")},
                                                                     {"METER_NAME", settingsframe::path("image/another/meter_meter.png")},
                                                                     {"DEFAULT", volumes[i]}});
    volumeSliders[i]->setTag(static_cast<int>(i));
    placed(section, volumeSliders[i], {209.5f, kSliderRowY[i]});
  }
  // Tags 0, 1 and 2 start the previews of music, effects and voices. They share onMenu with the
  // reset button, whose tag 3 must therefore stay distinct.
  placed(section,
         settingsframe::buttonLine({"image/another/btn_play.png", "image/another/btn_play.png", "image/another/btn_play.png"},
                                   {0, 1, 2}, 35, true, [this](engine::Ref* s) { onMenu(s); }),
         {150, 231});
  placed(section,
         settingsframe::button("image/another/btn_modosu.png", [this](engine::Ref* s) { onMenu(s); }, kResetVolumesTag),
         {749, 108});
  notifyLine = placed(section, settingsframe::choiceLine(kNotify, kLinePadding, false, [this](engine::Ref* s) { onNotify(s); }),
                      {220, 30});
  speedLine = placed(section, settingsframe::choiceLine(kSpeeds, kLinePadding, false, [this](engine::Ref* s) { onSpeed(s); }),
                     {658, 30});
  // Needs both choice lines to exist already, so it follows their creation.
  showChoices();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameMenuSystemSettings::showChoices() {
  // Turns the flag back into a button tag: disabled gives 1, the off button, and enabled gives 0.
  // The speed below needs no conversion because its stored value is the tag.
  settingsframe::showChoice(notifyLine, kNotify, isLocalNotificationDisable ? 1 : 0);
  settingsframe::showChoice(speedLine, kSpeeds, storyMessageSpeed);
}

// The previews pass the working volume explicitly, so the player hears a slider's new value before
// it has been saved.
void NodeGameMenuSystemSettings::onMenu(engine::Ref* sender) {
  switch (tagOf(sender)) {
    case 0:
      AppData::setString(Manager::kCurrentBgmKey, "");
      Manager::playBGM(kMenuMusic, userVolumeBgm, false, true);
      break;
    case 1: Manager::playSE(Manager::kSePositive, userVolumeSe, true); break;
    case 2: Manager::playVOICE(kVoicePreview, userVolumeVoice, false); break;
    case kResetVolumesTag:
      Manager::playSE(Manager::kSeNegative, false);
      // Sets the members directly as well as the sliders, so the values do not depend on a slider
      // reporting its change. The defaults are stored only if the player then presses OK.
      userVolumeBgm = userVolumeSe = userVolumeVoice = kDefaultVolume;
      for (NodeCommonSlider* slider : volumeSliders) slider->setValue(kDefaultVolume);
      break;
    default: break;
  }
}

void NodeGameMenuSystemSettings::onNotify(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  isLocalNotificationDisable = tagOf(sender) == 1;
  showChoices();
}

void NodeGameMenuSystemSettings::onSpeed(engine::Ref* sender) {
  Manager::playSE(kSeLight, false);
  // Keeps the value to 0 or 1, the two tags kSpeeds knows, whatever the sender's tag is.
  storyMessageSpeed = tagOf(sender) == 1 ? 1 : 0;
  showChoices();
}

void NodeGameMenuSystemSettings::onOk(engine::Ref* sender) {
  saveSettings();
  // Played after saving, so it already sounds at the new effect volume.
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(kLeaveEvent);
}

void NodeGameMenuSystemSettings::onBack(engine::Ref* sender) { slideOutOnBack(sender, kLeaveEvent); }

void NodeGameMenuSystemSettings::onCancel(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(kLeaveEvent);
}

// Runs after every way out. A preview may have left the music at a volume that was never saved, so
// the menu music is started again through the call that takes no volume from this panel.
void NodeGameMenuSystemSettings::leave() {
  AppData::setString(Manager::kCurrentBgmKey, "");
  Manager::playBGM(kMenuMusic, false, true);
  if (parentScene) parentScene->eventFromView(kLeaveEvent, nullptr);
}

void NodeGameMenuSystemSettings::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onSlide") {
    auto* slider = dynamic_cast<NodeCommonSlider*>(sender);
    // The tag indexes the three-entry table below, so any sender outside 0 to 2 is dropped here.
    if (!slider || slider->getTag() < 0 || slider->getTag() > 2) return;
    float* volumes[] = {&userVolumeBgm, &userVolumeSe, &userVolumeVoice};
    *volumes[slider->getTag()] = slider->value;
    engine::log("SLIDER [%d] [%f]", slider->getTag(), static_cast<double>(slider->value));
  } else if (name == kLeaveEvent) {
    leave();
  }
}

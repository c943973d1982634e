/*
 * Runs the song filter popup on a working copy. Opening copies the filter kept in DataUser into
 * the node's own fields, the toggles and the girl drop-down change that copy, and closing compares
 * it with DataUser, writes it back on a difference and reports to the parent panel. The static
 * test passes() reads DataUser directly, so an edit affects no song list until the popup is
 * closed. The image names, the pointers from userFlags() and hideFlags share one index order, and
 * a true flag means hidden.
 */
#include "scenes/live/select/NodeGameLiveMusicFilter.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "widgets/GirlChooser.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr engine::Color4B kDim{0, 0, 0, 178};
constexpr int kToggleZ = 3;
constexpr int kToggleTag = 1000;
constexpr float kTypePitch = 157;
constexpr float kDifficultyPitch = 141;
constexpr const char* kToggleNames[] = {"type_all", "type_cute", "type_cool", "type_fine", "diff_easy",
                                        "diff_normal", "diff_hard", "diff_expert", "diff_mother"};
// Flags below this index are song types and the rest are difficulties: index 3 is fine, index 4 is
// easy.
constexpr size_t kTypeToggles = 4;
// One above kBlockerZ, which keeps the drop-down over the blocker while the toggles, at the
// blocker's own z, are covered.
constexpr int kGirlListZ = 4;
constexpr int kGirlListTag = 999;
constexpr int kBlockerZ = 3;

// Doubles as the index of the drop-down's last row. The row arithmetic below relies on girl ids
// running from 1 to this count.
int girlCount() { return static_cast<int>(DataMaster::getInstance()->getGirl().size()); }

std::string toggleImage(size_t index, bool hidden) {
  return Manager::getPathServerImage(std::string("image/live/btn_") + kToggleNames[index] + (hidden ? "_off.png" : "_on.png"));
}
}  // namespace

bool NodeGameLiveMusicFilter::passes(const FieldMap& row) {
  DataUser* user = DataUser::getInstance();
  const auto intOf = [](const FieldMap& r, const char* key) { return fieldOf(r, key).asInt(); };
  const FieldMap record = user->userMusic_get(intOf(row, "ID"), intOf(row, "LEVEL"));
  // Both fields reading 0 is taken as "no record", and such a song fails before any filter setting
  // is looked at.
  if (intOf(record, "MUSIC_ID") == 0 && intOf(record, "DIFFICULTY") == 0) return false;
  // Girl 0 means no girl filter. Otherwise the song's master row is asked for one field per girl:
  // filter 7 reads "GIRL7", and a 0 there drops the song.
  if (user->musicFilterGirl != 0 &&
      intOf(DataMaster::getInstance()->getMusic(intOf(row, "ID")), engine::formatText("GIRL%d", user->musicFilterGirl).c_str()) == 0) {
    return false;
  }
  const bool typeHidden[] = {user->musicFilterAllOff, user->musicFilterCuteOff, user->musicFilterCoolOff,
                             user->musicFilterFineOff};
  const bool levelHidden[] = {user->musicFilterEasyOff, user->musicFilterNormalOff, user->musicFilterHardOff,
                              user->musicFilterExpertOff, user->musicFilterMotherOff};
  const int type = intOf(row, "TYPE");
  const int level = intOf(row, "LEVEL");
  // TYPE indexes its array directly while LEVEL starts at 1, so LEVEL 3 reads levelHidden[2], the
  // hard flag. The range tests keep the index inside the arrays; a value outside them is not
  // hidden.
  if (type >= 0 && type < 4 && typeHidden[type]) return false;
  return !(level >= 1 && level <= 5 && levelHidden[level - 1]);
}

void NodeGameLiveMusicFilter::showNoSongPopup(Base* scene) {
  scene->eventFromView("onStopSampleMusic", nullptr);
  scene->showPopup({{"type", 6}, {"positiveSelector", "onCloseNoMusicError"},
                    {"message", "該当する楽曲がありません。"}, {"title", "絞り込み"}});
}

NodeGameLiveMusicFilter* NodeGameLiveMusicFilter::createWithParent(Base* scene, BaseNode* parentPanel) {
  auto* filter = createForScene<NodeGameLiveMusicFilter>(scene);
  // onBack() calls through this pointer without a test, so the panel must be given and must still
  // exist when the popup closes.
  if (filter) filter->parentPanel = parentPanel;
  return filter;
}

std::array<bool*, NodeGameLiveMusicFilter::kFlags> NodeGameLiveMusicFilter::userFlags() {
  // Returns pointers rather than values so that the same order serves both reading in initValues()
  // and writing in onBack().
  DataUser* user = DataUser::getInstance();
  return {&user->musicFilterAllOff,   &user->musicFilterCuteOff,   &user->musicFilterCoolOff,
          &user->musicFilterFineOff,  &user->musicFilterEasyOff,   &user->musicFilterNormalOff,
          &user->musicFilterHardOff,  &user->musicFilterExpertOff, &user->musicFilterMotherOff};
}

void NodeGameLiveMusicFilter::onEnter() {
  BaseNode::onEnter();
  // Entering again with the panel already built keeps the player's unsaved edits; running
  // initValues() again would overwrite them.
  if (panelLayer) return;
  getSize();
  // The copy has to be filled before setUpUi(), which picks the toggle images, the girl's name and
  // the drop-down row from it.
  initValues();
  setUpUi();
}

void NodeGameLiveMusicFilter::initValues() {
  girlFilter = DataUser::getInstance()->musicFilterGirl;
  const auto flags = userFlags();
  for (size_t i = 0; i < kFlags; ++i) hideFlags[i] = *flags[i];
}

void NodeGameLiveMusicFilter::setUpUi() {
  engine::LayerColor* dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
  addChild(dim, 0);
  panelLayer = dim;
  popup::addTouchBarrier(dim);
  engine::Node* content = engine::Layer::create();
  content->setContentSize(visibleSize);
  dim->addChild(content);
  engine::Node* frame = storylist::addPicture(content, "image/live/frame_select.png", {visibleSize.width / 2, visibleSize.height / 2});
  frame_ = frame;
  const engine::Size size = frame->getContentSize();
  addGirlRow(frame);
  for (size_t i = 0; i < kFlags; ++i) {
    const bool type = i < kTypeToggles;
    // Centres each row on the frame: four types give offsets -235.5, -78.5, 78.5 and 235.5, and
    // five difficulties run from -282 to 282 in steps of 141.
    const float offset = type ? (static_cast<float>(i) - 1.5f) * kTypePitch
                              : (static_cast<float>(i - kTypeToggles) - 2.0f) * kDifficultyPitch;
    engine::Node* button = ui::imageButton(toggleImage(i, hideFlags[i]), [this, i](engine::Ref*) { toggle(i); });
    button->setPosition(size.width / 2 + offset, size.height / 2 + (type ? -20 : -120));
    frame->addChild(button, kToggleZ, kToggleTag);
    toggles_[i] = button;
  }
  engine::Node* close = ui::imageButton(Manager::getPathServerImage("image/another/btn_close.png"), [this](engine::Ref*) { onBack(); });
  close->setPosition(size.width - 5, size.height - 5);
  frame->addChild(close, kToggleZ);
  popup::scaleIn(content);
}

void NodeGameLiveMusicFilter::addGirlRow(engine::Node* frame) {
  const engine::Size size = frame->getContentSize();
  engine::Node* row = storylist::addPicture(frame, "image/live/frame_member.png", {size.width / 2, size.height / 2 + 100});
  engine::Label* name = Manager::getCommonLbl2(20);
  name->setDimensions(400, 26);
  name->setAnchorPoint({0, 0});
  name->setPosition(10, 0);
  row->addChild(name);
  girlNameLabel_ = name;
  setFilterName();
  // One row more than there are girls, for the "all girls" choice at the end; the starting row
  // comes from the copied filter.
  girlList = NodeCommonACList::createWithParams(this, {{"type", 4},
                                                        {"default", changeACIndex()},
                                                        {"listCount", girlCount() + 1},
                                                        {"rowHeight", 26},
                                                        {"margin", 12}});
  girlList->setPosition(size.width / 2 + 180, size.height / 2 + 88);
  frame->addChild(girlList, kGirlListZ, kGirlListTag);
}

void NodeGameLiveMusicFilter::setFilterName() {
  ui::setText(girlNameLabel_, girlFilter != 0 ? DataMaster::getInstance()->getGirlName(girlFilter) : GirlChooser::kEveryGirl);
}

std::string NodeGameLiveMusicFilter::girlNameText() const {
  const auto* label = dynamic_cast<const engine::Label*>(girlNameLabel_);
  return label ? label->getString() : "";
}

// Rows run from the highest girl id down. With 30 girls, girl 30 is row 0, girl 1 is row 29 and
// filter 0 (all) is row 30.
int NodeGameLiveMusicFilter::changeACIndex() const { return girlCount() - girlFilter; }

void NodeGameLiveMusicFilter::eventFromView(std::string name, engine::Ref*) {
  if (name == "onACListSelect" && girlList) {
    engine::log("acList->touchIndex %d", girlList->touchIndex);
    const int girls = girlCount();
    // The inverse of changeACIndex(): with 30 girls, row 30 gives 0 and row 29 gives girl 1. Both
    // must change together.
    girlFilter = girlList->touchIndex == girls ? 0 : girls - girlList->touchIndex;
    setFilterName();
  } else if (name == "onACListOpen" && frame_ && !listBlocker_) {
    // The open list stays usable above this layer; the rest of the popup does not.
    engine::LayerColor* blocker = engine::LayerColor::create({30, 30, 30, 0}, visibleSize.width, visibleSize.height);
    popup::addTouchBarrier(blocker);
    frame_->addChild(blocker, kBlockerZ);
    listBlocker_ = blocker;
  } else if (name == "onACListClose" && listBlocker_) {
    listBlocker_->removeFromParent();
    // Cleared so that the next "onACListOpen" can add a blocker again; while it is set, a repeated
    // open adds no second one.
    listBlocker_ = nullptr;
  }
}

void NodeGameLiveMusicFilter::toggle(size_t index) {
  Manager::playSE(Manager::kSePositive, false);
  hideFlags[index] = !hideFlags[index];
  if (toggles_[index]) ui::setButtonImage(ui::buttonItem(toggles_[index]), toggleImage(index, hideFlags[index]));
}

void NodeGameLiveMusicFilter::onBack() {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // Stays set from here on, so a second tap on the close button while the popup is going away
  // neither saves nor reports twice.
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  DataUser* user = DataUser::getInstance();
  const auto flags = userFlags();
  // Compares values, not taps: a toggle flipped twice counts as unchanged and spares the panel a
  // reload.
  bool changed = girlFilter != user->musicFilterGirl;
  for (size_t i = 0; i < kFlags; ++i) changed = changed || hideFlags[i] != *flags[i];
  if (changed) {
    user->musicFilterGirl = girlFilter;
    for (size_t i = 0; i < kFlags; ++i) *flags[i] = hideFlags[i];
  }
  // DataUser is already updated here, since the panel reacts to a change by loading its scene anew
  // from it. The "closed" event goes last because the panel drops its pointer to this popup on it.
  parentPanel->eventFromView(changed ? "musicFilterChanged" : "musicFilterNoChanged", nullptr);
  parentPanel->eventFromView("musicFilterClosed", nullptr);
}

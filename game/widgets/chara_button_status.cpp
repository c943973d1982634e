// NodeCommonCharaButton: the status line under the card (a level text and a status text on
// one bar) and its three badges, shown in turn; and the party and limit-break marks, which
// take turns in one place.
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

// Runs two looping displays on a card button by counting step calls as frames. The status cycle
// fades between the status text, the level text and the badges; the mark cycle alternates the
// party and limit-break marks in one place. The setters change texts and modes and ask for a
// restart, and the step methods do the fading. The status cycle stays idle until
// startStatusBlighting, and the mark cycle until setLimitBreakIcon finds both marks.
constexpr int kLayerZ = 2;
constexpr int kBadgeTags[3] = {88888882, 88888883, 88888884};
constexpr float kBadgeX[3] = {-29, 0, 29};
// Lifts and drops are measured from -size / 2: for a size of 100 the badges sit at 8 - 50 = -42.
constexpr float kBadgeLift = 8;
constexpr float kBarLift = 10;
constexpr float kLabelDrop = 12;
constexpr float kLabelHeight = 30;
constexpr int kLabelSize = 14;
constexpr const char* kLabelColour = "363636";
constexpr const char* kBar = "image/lesson/frame_para100.png";
// Must be shorter than the 30 frames between a fade-out and the next fade-in, or two layers would
// overlap. At 60 frames a second it takes 15 of them.
constexpr float kFadeSeconds = 0.25f;
// Frames of the cycle: a text holds 195 frames, fades for 30; the badges hold 75, fade 30.
constexpr int kTextFadeFrame = 195;
constexpr int kTextEndFrame = 225;
constexpr int kBadgeFadeFrame = 75;
constexpr int kBadgeEndFrame = 105;
// kRestart also serves the mark cycle, so it must differ from the values of both enums.
enum CycleState { kIdle = 0, kStatusText = 1, kLevelText = 2, kBadges = 10, kRestart = 99 };
enum MarkState { kMarkIdle = -1, kPartyShown = 1, kLimitShown = 2 };

engine::Node* textLayer(float size, int labelTag) {
  engine::Node* layer = engine::Node::create();
  // Lets a fade of the layer reach the bar and the label too.
  layer->setCascadeOpacityEnabled(true);
  engine::Node* bar = ui::sprite(Manager::getPathServerImage(kBar));
  bar->setPosition(0, kBarLift - size / 2);
  layer->addChild(bar);
  engine::Label* label = Manager::getCommonLbl(kLabelSize);
  label->setDimensions(size, kLabelHeight);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setTextColor(Manager::hexToColor(kLabelColour, 255));
  // Anchored at its lower left corner, so x = -size / 2 centres a label as wide as the card.
  label->setAnchorPoint({0, 0});
  label->setPosition(-size / 2, -kLabelDrop - size / 2);
  layer->addChild(label, 1, labelTag);
  return layer;
}

void fade(engine::Node* layer, bool in) {
  // One branch is cast to the base class because pointers to FadeIn and FadeOut have no common
  // type for the conditional.
  if (layer) layer->runAction(in ? static_cast<engine::Action*>(engine::FadeIn::create(kFadeSeconds)) : engine::FadeOut::create(kFadeSeconds));
}

void setOpacityOf(engine::Node* layer, uint8_t opacity) {
  if (!layer) return;
  // A fade still running would overwrite the opacity set next.
  layer->stopAllActions();
  layer->setOpacity(opacity);
}

}  // namespace

// Meant to run once per button: unlike setBadge, it adds the text layers without removing earlier
// ones.
void NodeCommonCharaButton::setStatusUi() {
  addChild(textLayer(size, kStatusLabelTag), kLayerZ, kStatusLayerTag);
  addChild(textLayer(size, kLevelLabelTag), kLayerZ, kLevelLayerTag);
  setBadge(true, true, true);
}

// Rebuilds the badge layer with just the wanted badges, each in its fixed place: true, false, true
// gives pictures 1 and 3 at x -29 and 29 with the middle empty. The stored badgeFlags aren't
// applied here, so visibility has to be set again after a rebuild.
void NodeCommonCharaButton::setBadge(bool evolved, bool levelMax, bool loveMax) {
  if (engine::Node* old = getChildByTag(kBadgeLayerTag)) old->removeFromParent();
  engine::Node* layer = engine::Node::create();
  layer->setCascadeOpacityEnabled(true);
  const bool wanted[3] = {evolved, levelMax, loveMax};
  for (int i = 0; i < 3; ++i) {
    if (!wanted[i]) continue;
    engine::Node* badge = ui::sprite(Manager::getPathServerImage(engine::formatText("image/another/icon_batch_%d.png", i + 1)));
    badge->setPosition(kBadgeX[i], kBadgeLift - size / 2);
    layer->addChild(badge, 0, kBadgeTags[i]);
  }
  addChild(layer, kLayerZ, kBadgeLayerTag);
}

// Can show or hide only badges that setBadge created; a missing one is skipped, though its flag is
// still stored.
void NodeCommonCharaButton::setBadgeVisible(bool first, bool second, bool third) {
  const bool flags[3] = {first, second, third};
  engine::Node* layer = getChildByTag(kBadgeLayerTag);
  for (int i = 0; i < 3; ++i) {
    badgeFlags[i] = flags[i];
    if (engine::Node* badge = layer ? layer->getChildByTag(kBadgeTags[i]) : nullptr) badge->setVisible(flags[i]);
  }
}

void NodeCommonCharaButton::setStatusText(const std::string& text) {
  if (engine::Node* layer = getChildByTag(kStatusLayerTag)) ui::setText(layer->getChildByTag(kStatusLabelTag), text);
  isStatusMode = true;
  restartStatusCycle();
}

void NodeCommonCharaButton::setLvText(const std::string& text) {
  if (engine::Node* layer = getChildByTag(kLevelLayerTag)) ui::setText(layer->getChildByTag(kLevelLabelTag), text);
  isStatusMode = false;
  restartStatusCycle();
}

// Sets kRestart directly, because restartStatusCycle does nothing while the cycle is idle.
void NodeCommonCharaButton::startStatusBlighting() {
  setOpacityOf(getChildByTag(isStatusMode ? kLevelLayerTag : kStatusLayerTag), 0);
  setOpacityOf(getChildByTag(kBadgeLayerTag), 0);
  statusCycleState = kRestart;
  statusCycleFrame = 0;
}

void NodeCommonCharaButton::setBadgeChangeEnable(bool enable) {
  isBadgeChangeDisable = !enable;
  restartStatusCycle();
}

void NodeCommonCharaButton::restartStatusCycle() {
  if (statusCycleState != kIdle) statusCycleState = kRestart;
}

// Advances one frame per call. In status mode a round takes 1 + 225 + 225 + 105 = 556 calls; with
// the level text alone it takes 1 + 1 + 225 + 105 = 332, as kStatusText is passed through in one
// call.
void NodeCommonCharaButton::stepStatusCycle() {
  engine::Node* level = getChildByTag(kLevelLayerTag);
  engine::Node* status = getChildByTag(kStatusLayerTag);
  engine::Node* badges = getChildByTag(kBadgeLayerTag);
  switch (statusCycleState) {
    case kRestart:
      setOpacityOf(level, 0);
      setOpacityOf(status, 0);
      setOpacityOf(badges, 0);
      fade(isStatusMode ? status : level, true);
      statusCycleState = kStatusText;
      statusCycleFrame = 0;
      break;
    case kStatusText:
      // The restart has already begun fading in the level text, so the state just moves on without
      // another fade.
      if (!isStatusMode) {
        statusCycleState = kLevelText;
        statusCycleFrame = 0;
        break;
      }
      if (statusCycleFrame < kTextEndFrame) ++statusCycleFrame;
      // Holding the counter at 0 keeps it from reaching 195, so the text stays until badge changes
      // are enabled again.
      if (isBadgeChangeDisable) statusCycleFrame = 0;
      // The counter rises by one, so this equality holds once per phase and starts a single fade.
      if (statusCycleFrame == kTextFadeFrame) fade(status, false);
      if (statusCycleFrame == kTextEndFrame) {
        fade(level, true);
        statusCycleFrame = 0;
        statusCycleState = kLevelText;
      }
      break;
    case kLevelText:
      if (statusCycleFrame < kTextEndFrame) ++statusCycleFrame;
      if (!isStatusMode && isBadgeChangeDisable) statusCycleFrame = 0;
      if (statusCycleFrame == kTextFadeFrame) fade(level, false);
      if (statusCycleFrame == kTextEndFrame) {
        fade(badges, true);
        statusCycleFrame = 0;
        statusCycleState = kBadges;
      }
      break;
    case kBadges:
      if (statusCycleFrame < kBadgeEndFrame) ++statusCycleFrame;
      if (statusCycleFrame == kBadgeFadeFrame) fade(badges, false);
      if (statusCycleFrame == kBadgeEndFrame) statusCycleState = kRestart;
      break;
    default: break;
  }
}

void NodeCommonCharaButton::setLimitBreakIcon() {
  const int steps = fieldOf(userCharaRow, "LEVEL_LIMIT_BREAK").asInt();
  // Set before the early returns, so a card without steps or without a picture for them leaves the
  // mark cycle stopped.
  markCycleState = kMarkIdle;
  if (steps == 0) return;
  const std::string path = engine::formatText("image/lesson/plus_%d.png", steps);
  if (!engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(path))) return;
  engine::Node* mark = ui::sprite(Manager::getPathServerImage(path));
  mark->setPosition(kMarkPosition);
  addChild(mark, kLayerZ, kLimitBreakMarkTag);
  // The marks take turns only if both exist, so the party mark has to be added before this call.
  if (getChildByTag(kPartyMarkTag)) markCycleState = kRestart;
}

// Shows each mark for 105 calls; with the restart call a round is 1 + 105 + 105 = 211.
void NodeCommonCharaButton::stepMarkCycle() {
  engine::Node* party = getChildByTag(kPartyMarkTag);
  engine::Node* limit = getChildByTag(kLimitBreakMarkTag);
  if (markCycleState == kRestart) {
    setOpacityOf(party, 0);
    setOpacityOf(limit, 0);
    fade(party, true);
    markCycleState = kPartyShown;
    markCycleFrame = 0;
    return;
  }
  if (markCycleState != kPartyShown && markCycleState != kLimitShown) return;
  if (markCycleFrame < kBadgeEndFrame) ++markCycleFrame;
  const bool partyShown = markCycleState == kPartyShown;
  if (markCycleFrame == kBadgeFadeFrame) fade(partyShown ? party : limit, false);
  if (markCycleFrame == kBadgeEndFrame) {
    if (partyShown) {
      fade(limit, true);
      markCycleFrame = 0;
      markCycleState = kLimitShown;
    } else {
      // The next call fades the party mark in again, after both marks are set to 0.
      markCycleState = kRestart;
    }
  }
}

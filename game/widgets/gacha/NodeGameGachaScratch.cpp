/*
 * Draws a scratch card and plays one scratch at a time: a tap on a closed cell opens a confirm
 * popup, its yes runs card.scratch, and the result waits in outcome_ while update walks
 * revealState through the flicker and the fade to the prize popup. The prize is already stored
 * when the animation starts. After the last scratch the pending flags decide what comes next: the
 * new card first, then the chance time, then closing through onBack. The card member may by then
 * be the successor, so the later steps read outcome_ instead.
 */
#include "widgets/gacha/NodeGameGachaScratch.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/menu/ItemListFrame.h"

namespace {
constexpr int kPopupMode = 0;
constexpr int kCardLayerTag = 12345;
constexpr int kConfirmTag = 99999999;
// Shared by the prize, new card and chance popups: openPanelPopup removes the child under the tag
// first, so a later one replaces the one before it.
constexpr int kGainTag = 99999993;
constexpr int kHighlightTag = 1;
constexpr int kPromptTag = 77;
// Counted in calls of update, not in seconds: at 60 frames a second 180 make three seconds, at 30
// they make six.
constexpr int kFlickerFrames = 180;
constexpr int kIconSize = 94;
constexpr int kHomeScene = 0;
constexpr const char* kFolder = "image/event/gacha/3/";

// Resolves the path through getPathServerImage itself, so callers pass folderPicture's result or a
// plain image path; ui::imageButton and popup::addButton are handed the resolved path instead.
engine::Node* picture(engine::Node* parent, const std::string& path, const engine::Vec2& at, int z = 1) {
  engine::Node* node = ui::sprite(Manager::getPathServerImage(path));
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

std::string folderPicture(const char* name) { return std::string(kFolder) + name; }

// An item without an icon leaves the frame bare, as a null from getIconSprite is skipped. The icon
// sits 2 above the frame's middle.
void addItemIcon(engine::Node* frame, int type, int id, float size) {
  if (engine::Node* icon = DataMaster::getInstance()->getIconSprite(type, id, size)) {
    icon->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 + 2);
    frame->addChild(icon, 1);
  }
}

// A popup of the panel: its dimming layer swallowing touches and a content layer that grows in.
popup::Frame openPanelPopup(engine::Node* panel, int tag, const engine::Color4B& color) {
  // Removing first keeps one popup per tag, so a later removeChildByTag, which takes a single
  // child, cannot leave an older one behind.
  panel->removeChildByTag(tag);
  return popup::open(panel, tag, color);
}
}  // namespace

NodeGameGachaScratch* NodeGameGachaScratch::createWithParent(Base* scene, int gachaId, int mode) {
  NodeGameGachaScratch* panel = createForScene<NodeGameGachaScratch>(scene);
  if (panel) {
    // onEnter loads the card by gachaId_ and setUpUi lays it out by mode_, so both must be set
    // before the panel enters a running scene.
    panel->gachaId_ = gachaId;
    panel->mode_ = mode;
  }
  return panel;
}

void NodeGameGachaScratch::onEnter() {
  BaseNode::onEnter();
  // A node can enter again after being taken off the stage; the flag keeps the cells, the listener
  // and update from being set up twice. It is raised before the load, so a failed load is not
  // tried again either.
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  if (!card.load(gachaId_)) {
    engine::logWarning("scratch gacha %d: no card to show", gachaId_);
    Manager::gotoScene(kHomeScene);
    return;
  }
  setUpUi();
  scheduleUpdate();
}

// The eleven cells stand in rows of 4, 3 and 4, 218 apart, the middle row shifted by half a step.
// Cell 5 gets cx - 218 + 218 * 1 = cx, the centre; cell 7 starts the bottom row at xs[0]. On the
// page the centre is 503, half the panel's 1006, and the rows lie at 330, 209 and 88. Expects a
// cell from 0 to 10, as a higher one reads past xs.
engine::Vec2 NodeGameGachaScratch::cellPosition(int cell) const {
  const bool popupMode = mode_ == kPopupMode;
  const float cx = popupMode ? visibleSize.width / 2 : 503;
  const float by = popupMode ? visibleSize.height / 2 - 320 : -50;
  const float xs[] = {cx - 327, cx - 109, cx + 109, cx + 327};
  if (cell < 4) return {xs[cell], by + 380};
  if (cell < 7) return {cx - 218 + 218 * static_cast<float>(cell - 4), by + 259};
  return {xs[cell - 7], by + 138};
}

void NodeGameGachaScratch::setUpUi() {
  const bool popupMode = mode_ == kPopupMode;
  const engine::Size size = popupMode ? visibleSize : engine::Size{1006, 444};
  panelLayer = engine::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
  addChild(panelLayer, 1, kCardLayerTag);
  if (popupMode) {
    // The taps no cell or popup above takes go on to the next step.
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      onContinue();
      return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, panelLayer);
  }
  const char* background = !popupMode ? "card_scratch.png" : card.scratchesLeft() > 1 ? "page_scratch2.png" : "page_scratch1.png";
  picture(panelLayer, folderPicture(background), {size.width / 2, size.height / 2}, 0);
  for (int cell = 0; cell < ScratchCard::kCells; ++cell) {
    const engine::Vec2 at = cellPosition(cell);
    if (card.isOpen(cell)) {
      engine::Node* open = picture(panelLayer, folderPicture("frame_open.png"), at, 1);
      const std::string item = card.itemAt(cell);
      const size_t dash = item.find('-');
      // The text is "type-id": "1-25" has its dash at index 1 and gives type 1 and id 25. An open
      // cell without item text has no dash and keeps its frame and mark without an icon.
      if (dash != std::string::npos) addItemIcon(open, std::stoi(item.substr(0, dash)), std::stoi(item.substr(dash + 1)), kIconSize);
      picture(open, folderPicture("icon_get.png"), {30, open->getContentSize().height - 20}, 2);
      continue;
    }
    // The page shows closed cells as plain pictures, so nothing there can start a scratch.
    if (!popupMode) {
      picture(panelLayer, folderPicture("frame_close1.png"), at, 3);
      continue;
    }
    engine::Node* button = ui::imageButton(Manager::getPathServerImage(folderPicture("frame_close1.png")),
                                           [this](engine::Ref* sender) { onScratchConfirm(sender); }, cell);
    button->setPosition(at);
    // The cell number travels twice: as the tag of the button's item, which onScratchConfirm reads
    // from the sender, and plus 1000 as the button's tag in panelLayer, by which the button is
    // found again. Cell 3 has the tags 3 and 1003.
    panelLayer->addChild(button, 3, cell + 1000);
    engine::Node* item = ui::buttonItem(button);
    engine::Node* highlight = ui::sprite(Manager::getPathServerImage(folderPicture("frame_close2.png")));
    highlight->setAnchorPoint({0, 0});
    // Stays hidden until the cell is chosen: onScratchConfirm lights it, update flickers it and a
    // cancel hides it again, each finding it by kHighlightTag.
    highlight->setVisible(false);
    item->addChild(highlight, 1, kHighlightTag);
  }
  if (popupMode) popup::scaleIn(panelLayer);
}

void NodeGameGachaScratch::onScratchConfirm(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  // A tap is ignored while a confirm popup is open or on its way and while a reveal runs, states 1
  // to 99; otherwise selectedCell_ and selectedButton_ would change under the animation that uses
  // them. The values -1 before the first scratch and 9999 after a reveal let the tap through.
  if (!item || card.scratchesLeft() < 1 || isConfirmOpen_ || (revealState > 0 && revealState < 100)) return;
  isConfirmOpen_ = true;
  selectedCell_ = item->getTag();
  selectedButton_ = panelLayer->getChildByTag(selectedCell_ + 1000);
  if (engine::Node* highlight = item->getChildByTag(kHighlightTag)) highlight->setVisible(true);
  Manager::playSE("se_btn_light", false);
  // The highlight shows for 0.2 seconds before the popup covers it. isConfirmOpen_ is already set,
  // so a second tap in that gap cannot choose another cell.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { showScratchConfirmPop(); })));
}

void NodeGameGachaScratch::showScratchConfirmPop() {
  const popup::Frame frame = openPanelPopup(this, kConfirmTag, popup::kDimColor);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* back = picture(frame.content, "image/system/popup_4.png", {w / 2, h / 2}, 0);
  ui::addPopupHeading(back, "確認");
  ui::addPopupBody(back, "こちらのスクラッチを\n削りますか？", ui::kPopupBodyHeight);
  // Builds the callback for either button: the popup goes and isConfirmOpen_ falls before the
  // named event runs, so a later tap on a cell can ask again. The sound and selector are captured
  // by value because the callback outlives this method.
  const auto answer = [this](const char* sound, const char* selector) {
    return [this, sound, selector] {
      Manager::playSE(sound, false);
      removeChildByTag(kConfirmTag);
      isConfirmOpen_ = false;
      eventFromView(selector, nullptr);
    };
  };
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_no.png"), {w / 2 - 100, h / 2 - 170},
                   answer(Manager::kSeNegative, "onScratchCancel"));
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_yes.png"), {w / 2 + 100, h / 2 - 170},
                   answer(Manager::kSePositive, "onScratch"));
  popup::scaleIn(frame.content);
}

void NodeGameGachaScratch::onScratch() {
  if (!selectedButton_) return;
  // Disabled before the scratch so the cell cannot be picked again, and enabled once more when the
  // store refuses, because the cell is then still closed.
  ui::setButtonEnabled(selectedButton_, false);
  outcome_ = card.scratch(selectedCell_);
  if (outcome_.notStored) {
    ui::setButtonEnabled(selectedButton_, true);
    // The retry runs onScratch again without another confirm, relying on selectedCell_ and
    // selectedButton_ still naming the refused cell.
    return parentScene->showStorageFullPopup([this] { onScratch(); });
  }
  // ScratchCard gives an empty reward when it declines the cell, for instance one already open; no
  // reveal starts then.
  if (outcome_.reward.empty()) return;
  isNewCardPending_ = outcome_.cardFinished;
  isChancePending_ = outcome_.chanceGranted;
  // The opened frame goes in at z 1, beneath the closed button at z 3, and comes into view when
  // update fades that button out.
  engine::Node* open = picture(panelLayer, folderPicture("frame_open.png"), cellPosition(selectedCell_), 1);
  addItemIcon(open, fieldOf(outcome_.item, "ITEM_TYPE").asInt(), fieldOf(outcome_.item, "ITEM_ID").asInt(), kIconSize);
  // Starts the reveal, which update takes up on its next call. The counters are reset because a
  // finished reveal leaves the interval at 6.
  revealState = 1;
  revealFrames_ = 0;
  flickerFrames_ = 0;
  flickerInterval_ = 30;
}

void NodeGameGachaScratch::update(float) {
  if (revealState == 1) {
    ++revealFrames_;
    // The interval starts at 30 frames and shrinks by 3 at each toggle down to 6, so the toggles
    // fall on frames 30, 57, 81, 102, 120, 135, 147, 156, 162, 168, 174 and 180. Twelve is even,
    // so the highlight lit by onScratchConfirm is lit again when the flicker ends on frame 181.
    if (++flickerFrames_ >= flickerInterval_) {
      if (flickerInterval_ > 6) flickerInterval_ -= 3;
      flickerFrames_ = 0;
      if (engine::Node* highlight = ui::buttonItem(selectedButton_)->getChildByTag(kHighlightTag)) {
        highlight->setVisible(!highlight->isVisible());
      }
      Manager::playSE("se_swipe", false);
    }
    if (revealFrames_ > kFlickerFrames) revealState = 10;
    return;
  }
  if (revealState == 10) {
    // State 11 has no branch of its own: update returns at the check for 100 until the button's
    // action, 0.2 seconds of fading and 1 of waiting, sets that value. The sound and the effect
    // therefore play once.
    revealState = 11;
    Manager::playSE("se_mission_clear", false);
    selectedButton_->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::DelayTime::create(1.0f),
                                                        engine::CallFunc::create([this] { revealState = 100; })));
    if (engine::Node* effect = ui::particleOnce("particle/open_lock2.plist")) {
      effect->setPosition(cellPosition(selectedCell_));
      panelLayer->addChild(effect, 3);
    }
    return;
  }
  if (revealState != 100) return;
  // Leaving 100 at once makes the steps below run a single time per scratch.
  revealState = 9999;
  selectedButton_->setVisible(false);
  // outcome_ holds the count of the card just scratched, while card.scratchesLeft() may already be
  // the successor's. isPromptShown_ is also what lets onContinue act on a tap.
  if (outcome_.scratchesLeft < 1 && !isPromptShown_) {
    showTouchPrompt(panelLayer, {visibleSize.width - 120, visibleSize.height / 2 - 296});
    isPromptShown_ = true;
  }
  showGainPop();
}

void NodeGameGachaScratch::showTouchPrompt(engine::Node* parent, const engine::Vec2& at) {
  engine::Node* prompt = picture(parent, "image/live/txt_touch.png", at, 2);
  prompt->setTag(kPromptTag);
  prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::FadeOut::create(1), engine::FadeIn::create(1))));
}

void NodeGameGachaScratch::showGainPop() {
  Manager::playSE("se_rank_up", false);
  const popup::Frame frame = openPanelPopup(this, kGainTag, popup::kDimColor);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* back = picture(frame.content, "image/login/popup_event_login.png", {w / 2, h / 2}, 0);
  const engine::Size size = back->getContentSize();
  back->addChild(itemframe::rowLabel(28, {size.width, 34}, engine::TextHAlignment::CENTER, "ffffff", {0, size.height - 50 - 34},
                                     fieldOf(outcome_.reward, "REWARD").asString()),
                 2);
  if (engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(outcome_.item, "ITEM_TYPE").asInt(),
                                                                    fieldOf(outcome_.item, "ITEM_ID").asInt(), 80)) {
    icon->setPosition(size.width / 2, 118);
    back->addChild(icon, 2);
  }
  back->addChild(itemframe::rowLabel(19, {size.width, 26}, engine::TextHAlignment::CENTER, "363636", {0, 38 - 13},
                                     "×" + std::to_string(fieldOf(outcome_.item, "ITEM_NUM").asInt())),
                 2);
  // With a new card or a chance still to announce, the OK removes this popup but leaves the panel
  // open, and the next tap goes on through onContinue.
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_ok.png"), {w / 2, h / 2 - 190}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kGainTag);
    // The last scratch with nothing more to announce closes the card with its OK.
    if (outcome_.scratchesLeft < 1 && !isNewCardPending_ && !isChancePending_) onBack(nullptr);
  });
  popup::scaleIn(frame.content);
}

// Before the prompt is up a tap does nothing, unless closeOnNextTap_ is set. With both
// announcements pending, the tap shows the new card and leaves the chance to that popup's OK; with
// the chance alone it shows that directly; with neither it closes the panel.
void NodeGameGachaScratch::onContinue() {
  if (isNewCardPending_) {
    if (isPromptShown_) {
      isNewCardPending_ = false;
      showNewCardPop();
    }
  } else if (isPromptShown_) {
    if (isChancePending_) {
      isChancePending_ = false;
      // Lowering the prompt flag keeps taps from closing the panel while the chance popup plays;
      // closeOnNextTap_ takes over once that popup shows its own prompt.
      isPromptShown_ = false;
      showBonusPop();
    } else {
      onBack(nullptr);
    }
  }
  if (closeOnNextTap_) onBack(nullptr);
}

void NodeGameGachaScratch::showNewCardPop() {
  Manager::playSE(Manager::kSePositive, false);
  const popup::Frame frame = openPanelPopup(this, kGainTag, {30, 30, 30, 229});
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  picture(frame.content, folderPicture(outcome_.chanceWasRunning ? "popup_get1.png" : "popup_get2.png"), {w / 2, h / 2}, 0);
  popup::addButton(frame.content, Manager::getPathServerImage(folderPicture("btn_ok.png")), {w / 2, h / 2 - 200}, [this] {
    removeChildByTag(kGainTag);
    if (isChancePending_) {
      // Cleared here just as in onContinue, so the chance popup opens once whichever path leads to
      // it.
      isChancePending_ = false;
      isPromptShown_ = false;
      showBonusPop();
      return;
    }
    Manager::playSE(Manager::kSeNegative, false);
    onBack(nullptr);
  });
  popup::scaleIn(frame.content);
}

void NodeGameGachaScratch::showBonusPop() {
  Manager::playSE("se_gacha_ur", false);
  const popup::Frame frame = openPanelPopup(this, kGainTag, {30, 30, 30, 229});
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  picture(frame.content, folderPicture("txt_chance.png"), centre, 0);
  for (const char* plist : {"particle/gacha_effect.plist", "particle/game_rank_result.plist"}) {
    if (engine::Node* effect = ui::particleOnce(plist)) {
      effect->setPosition(centre);
      frame.content->addChild(effect, 1);
    }
  }
  popup::scaleIn(frame.content);
  engine::Node* content = frame.content;
  // Taps do not close the popup for 1.5 seconds, since closeOnNextTap_ stays false until this
  // callback sets it. The callback's raw content pointer relies on that: the popup must not be
  // removed earlier.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([this, content] {
    showTouchPrompt(content, {visibleSize.width - 120, visibleSize.height / 2 - 296});
    closeOnNextTap_ = true;
  })));
  // The chance popup's own layer takes the taps: the next one closes the panel.
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    if (closeOnNextTap_) onBack(nullptr);
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, frame.content);
}

void NodeGameGachaScratch::onBack(engine::Ref*) {
  // The flag is not lowered again here, so of several quick taps the first closes the panel and
  // the others are logged and dropped.
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  panelLayer->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0),
                                                 engine::CallFunc::create([this] { eventFromView("backToTop", nullptr); })));
}

void NodeGameGachaScratch::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToTop") {
    // Closing may drop the scene's hold on the panel while the panel's own action is still calling
    // it. retain with autorelease puts that last release off until the pool is drained, after this
    // call has returned.
    retain();
    autorelease();
    if (parentScene) parentScene->closeGachaScratchPop();
  } else if (name == "onScratchCancel") {
    if (selectedButton_) {
      if (engine::Node* highlight = ui::buttonItem(selectedButton_)->getChildByTag(kHighlightTag)) highlight->setVisible(false);
    }
  } else if (name == "onScratch") {
    onScratch();
  }
}

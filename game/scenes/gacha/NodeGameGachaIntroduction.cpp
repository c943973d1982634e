/*
 * Runs a ring of featured cards with three in view: left, middle and right, the others parked
 * behind the middle. Arrows, swipes and an idle timer all end in page, which turns leftIndex by
 * one and lets setImgPosition move every card to its new slot. The lists lineUp, cards, onDots and
 * offDots share one index, so they must stay equally long and in the same order. While a move
 * runs, isPaging turns further paging away.
 */
#include "scenes/gacha/NodeGameGachaIntroduction.h"

#include <functional>
#include <utility>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/event/CardInfoView.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

// The line-up is repeated up to this size: one card becomes four copies, and two cards A and B
// become A, B, A, B.
constexpr int kFilledUpTo = 4;
constexpr float kDotSpan = 26;
constexpr float kDotY = 460;
// Between the arrows' middles.
constexpr float kArrowSpan = 418;
constexpr engine::Vec2 kArrows{318, 240};
constexpr engine::Vec2 kInfoAt{813, 259};
constexpr int kTopZ = 3;
constexpr engine::Color4B kDim{30, 30, 30, 170};

struct Slot {
  engine::Vec2 at;
  float scale;
  int z;
};
constexpr Slot kLeft{{190, 240}, 0.345f, 1};
constexpr Slot kMiddle{{320, 240}, 0.535f, 2};
constexpr Slot kRight{{450, 240}, 0.345f, 1};
// Almost too small to see and lowest in z, so a card leaving the ring shrinks away behind the
// middle one and a new one grows out from there.
constexpr Slot kParked{{320, 340}, 0.01f, 0};

engine::Node* picture(engine::Node* parent, const std::string& path, const engine::Vec2& at, int z) {
  engine::Node* node = ui::sprite(Manager::getPathServerImage(path));
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

}  // namespace

NodeGameGachaIntroduction* NodeGameGachaIntroduction::createWithParent(Base* scene, BaseNode* parent, int gachaId) {
  NodeGameGachaIntroduction* panel = createForScene<NodeGameGachaIntroduction>(scene);
  if (panel) {
    // The parent and the id are set only after creation, so nothing may depend on them before
    // onEnter.
    panel->parentPanel_ = parent;
    panel->gachaId_ = gachaId;
  }
  return panel;
}

FieldMapList NodeGameGachaIntroduction::lineUpOf(const FieldMapList& featured) {
  // Three or more go round as they are.
  if (featured.empty() || featured.size() >= 3) return featured;
  FieldMapList filled;
  while (filled.size() < kFilledUpTo) filled.insert(filled.end(), featured.begin(), featured.end());
  return filled;
}

void NodeGameGachaIntroduction::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  // Fills lineUp and cardCount, from which setUpUi makes the cards and dots.
  initValues();
  setUpUi();
  setListener();
  scheduleUpdate();
}

void NodeGameGachaIntroduction::initValues() {
  DataMaster* master = DataMaster::getInstance();
  FieldMapList featured;
  for (const FieldMap& row : master->getGachaDetail(fieldOf(master->getGachaData(gachaId_), "SHEET").asString())) {
    // Only rows marked TOP are shown. If there are none, the ring stays empty and cardCount is 0,
    // which page and setUpUi both check for.
    if (fieldOf(row, "TOP").asInt() == 1) featured.push_back(row);
  }
  lineUp = lineUpOf(featured);
  cardCount = static_cast<int>(lineUp.size());
  leftIndex = 0;
  idleFrames = 0;
  isPaging = false;
}

void NodeGameGachaIntroduction::setUpUi() {
  engine::Node* base = engine::Node::create();
  base->setContentSize(visibleSize);
  addChild(base, 1);
  layer_ = engine::Node::create();
  layer_->setContentSize(visibleSize);
  base->addChild(layer_);
  // The picture's number is one above the type: type 0 uses icon_gacha1_on.png and
  // icon_gacha1_off.png.
  const std::string dot =
      "image/gacha/icon_gacha" + std::to_string(fieldOf(DataMaster::getInstance()->getGachaData(gachaId_), "GACHA_TYPE").asInt() + 1);
  for (int i = 0; i < cardCount; ++i) {
    engine::Node* card = NodeCommonCharaButton::createCardWithShadow(fieldOf(lineUp[static_cast<size_t>(i)], "ID").asInt(), 0);
    layer_->addChild(card, kParked.z);
    cards.push_back(card);
    // Centres the row of dots on x 320. Four cards give 281, 307, 333 and 359.
    const engine::Vec2 at{320 + kDotSpan * static_cast<float>(i) - kDotSpan * static_cast<float>(cardCount - 1) / 2, kDotY};
    onDots.push_back(picture(layer_, dot + "_on.png", at, kTopZ));
    offDots.push_back(picture(layer_, dot + "_off.png", at, kTopZ));
  }
  // Needed before the first setImgPosition, which writes the middle card's information into this
  // frame.
  infoFrame = picture(layer_, "image/gacha/frame_cardinfo.png", kInfoAt, kTopZ);
  infoFrame->setVisible(false);
  const engine::Size frame = infoFrame->getContentSize();
  infoClose = ui::imageButton(Manager::getPathServerImage("image/gacha/btn_info_close.png"),
                              [this](engine::Ref* sender) { onInfoClose(sender); });
  infoClose->setPosition(kInfoAt.x + frame.width / 2 - 4, kInfoAt.y + frame.height / 2 - 4);
  infoClose->setVisible(false);
  layer_->addChild(infoClose, kTopZ);
  if (cardCount > 0) {
    // Steps back by one so that card 0 starts in the middle and not on the left. With four cards
    // leftIndex becomes 3, and card 0 gets place (0 - 3 + 4) % 4 = 1. An empty ring is kept out,
    // as the remainder by 0 is undefined.
    leftIndex = (leftIndex + cardCount - 1) % cardCount;
    setImgPosition(false, true);
  }
  const std::pair<const char*, std::function<void(engine::Ref*)>> arrows[] = {
      {"image/gacha/btn_gacha1_left.png", [this](engine::Ref* sender) { onLeft(sender); }},
      {"image/gacha/btn_gacha1_right.png", [this](engine::Ref* sender) { onRight(sender); }}};
  float side = -1;
  for (const auto& [image, onTap] : arrows) {
    engine::Node* arrow = ui::imageButton(Manager::getPathServerImage(image), onTap);
    // The first arrow stands at 318 - 209 = 109 and the second at 318 + 209 = 527.
    arrow->setPosition(kArrows.x + side * kArrowSpan / 2, kArrows.y);
    layer_->addChild(arrow, kTopZ);
    side = -side;
  }
}

void NodeGameGachaIntroduction::setListener() {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    touchStartX = touch->getLocation().x;
    idleFrames = 0;
    // Claims the touch wherever it lands; without it no moves would be reported.
    return true;
  };
  // The start is kept: a long drag pages again each time a move has ended.
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
    idleFrames = 0;
    const float dx = touch->getLocation().x - touchStartX;
    // The handlers ignore their sender, so swipes and the timer can pass null. A drag to the right
    // turns the ring back, one to the left turns it on.
    if (dx > kSwipeDistance) onLeft(nullptr);
    if (dx < -kSwipeDistance) onRight(nullptr);
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void NodeGameGachaIntroduction::update(float) {
  // Counts calls and not seconds, so the wait depends on the frame rate. Touches and page turns
  // set it back to 0.
  if (++idleFrames < kIdlePageFrames) return;
  idleFrames = 0;
  onRight(nullptr);
}

void NodeGameGachaIntroduction::onLeft(engine::Ref*) { page(-1); }

void NodeGameGachaIntroduction::onRight(engine::Ref*) { page(1); }

void NodeGameGachaIntroduction::page(int step) {
  // A request during a move is dropped, not queued. The second test also protects the remainder
  // below from a cardCount of 0.
  if (isPaging || cardCount == 0) return;
  if (isSoundEnable) Manager::playSE("se_swipe", false);
  idleFrames = 0;
  // Adding cardCount keeps the sum from going negative: from 0, a step of -1 among four cards
  // gives 3.
  leftIndex = (leftIndex + step + cardCount) % cardCount;
  setImgPosition(true, step > 0);
}

// Places every card by its distance from leftIndex, either at once for the first layout or with a
// move. The direction is not used, since the slots alone decide where each card goes.
void NodeGameGachaIntroduction::setImgPosition(bool animate, bool) {
  if (animate) isPaging = true;
  for (int i = 0; i < cardCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    onDots[slot]->setVisible(false);
    offDots[slot]->setVisible(true);
  }
  for (int i = 0; i < cardCount; ++i) {
    const auto slot = static_cast<size_t>(i);
    // Distance from the left slot, counted round the ring. With four cards and leftIndex 3, card 3
    // is left, card 0 middle, card 1 right and card 2 parked.
    const int a = (i - leftIndex + cardCount) % cardCount;
    const Slot& place = a == 0 ? kLeft : a == 1 ? kMiddle : a == 2 ? kRight : kParked;
    if (a == 1) {
      onDots[slot]->setVisible(true);
      offDots[slot]->setVisible(false);
      setCenterCharaInfo(i);
    }
    engine::Node* card = cards[slot];
    // Changes at once, before the move, so the coming middle card already passes in front of the
    // others.
    card->setLocalZOrder(place.z);
    if (!animate) {
      card->setPosition(place.at);
      card->setScale(place.scale);
      continue;
    }
    engine::FiniteTimeAction* move = engine::Spawn::create(engine::MoveTo::create(kPageSeconds, place.at),
                                                           engine::ScaleTo::create(kPageSeconds, place.scale));
    // All the moves take kPageSeconds, so one card can report the end for all. Without this
    // callback isPaging would stay true and the ring would not turn again.
    if (i == cardCount - 1) {
      card->runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { isPaging = false; })));
    } else {
      card->runAction(move);
    }
  }
}

void NodeGameGachaIntroduction::setCenterCharaInfo(int index) {
  // The frame is filled anew at each turn, even while hidden; without clearing it the cards'
  // information would pile up.
  infoFrame->removeAllChildren();
  CardInfoView::fill(infoFrame, fieldOf(lineUp[static_cast<size_t>(index)], "ID").asInt());
}

void NodeGameGachaIntroduction::setInfoVisible(bool visible) {
  infoFrame->setVisible(visible);
  infoClose->setVisible(visible);
  // The pointer also tells whether the dimming is on, so showing twice does not add a second
  // layer.
  if (visible && !dim) {
    dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
    // Lies at z 0, below the base layer at z 1, so it darkens what is behind the panel and leaves
    // the cards bright.
    addChild(dim, 0);
  } else if (!visible && dim) {
    dim->removeFromParent();
    dim = nullptr;
  }
}

void NodeGameGachaIntroduction::onInfoClose(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  setInfoVisible(false);
  // The panel has already closed its own information by now. The scene and the parent panel are
  // then told separately, each only if there is one.
  if (parentScene) parentScene->eventFromView("onCloseInfo", this);
  if (parentPanel_) parentPanel_->eventFromView("onCloseInfo", this);
}

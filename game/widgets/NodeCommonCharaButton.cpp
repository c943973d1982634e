/*
 * Builds character cards that react to a tap and a long press, plus plain icon and shadowed card
 * nodes without touch handling. Cards of the user start as empty sprites and get their pictures
 * from update once they are within the screen's width; master cards load theirs while being
 * created. Touches feed the press tracker: a tap goes to the parent as "onCommonCharaTap", and a
 * long press, noticed in update, opens the detail popup. Marks and select frames are children
 * found again by their tags.
 */
#include "widgets/NodeCommonCharaButton.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"

namespace {

// These kinds choose which picture of a character getPathServerCharaImage names.
constexpr int kIconKind = 0;
constexpr int kLargeCardKind = 10;
constexpr int kSmallCardKind = 11;
constexpr int kLargeShadowKind = 100;
constexpr int kSmallShadowKind = 101;
constexpr int kFrameBehind = 1;
constexpr int kFrameInFront = 2;
constexpr float kLargeCardTop = 625;
constexpr float kSmallCardTop = 250;
constexpr const char* kNoIcon = "image/another/icon_noget.png";
constexpr int kUserDetailType = 22;
constexpr int kMasterDetailType = 23;
constexpr float kSaleFrameScale = 1.14f;
constexpr int kMarkZ = 2;
constexpr int kStarZ = 3;
constexpr float kStarY = 46;
constexpr float kEvolveMarkY = 24;
constexpr float kLockInset = 22;
// 153 of 255 dims each colour channel to 60 percent.
constexpr engine::Color3B kDisabledTint{153, 153, 153};

engine::Sprite* scaledTo(engine::Sprite* image, const std::string& path, float size) {
  image->setTexture(path);
  // Read after setTexture, as the width must be that of the new picture. A picture 125 wide for a
  // size of 100 is scaled by 0.8; a width of 0 keeps scale 1, avoiding a division by zero.
  const float width = image->getContentSize().width;
  image->setScale(width > 0 ? size / width : 1);
  return image;
}

// The shadow is the returned root and the card its child, so moving or scaling the shadow takes
// the card along. The card hangs by its top left corner from (0, top) in the shadow's space.
engine::Node* cardWithShadow(int charaId, int evolution, int shadowKind, int cardKind, float top, int cardTag) {
  engine::Node* shadow = ui::sprite(Manager::getPathServerCharaImage(charaId, evolution, shadowKind));
  engine::Node* card = ui::sprite(Manager::getPathServerCharaImage(charaId, evolution, cardKind));
  card->setAnchorPoint(engine::Vec2(0, 1));
  card->setPosition(0, top);
  shadow->addChild(card, 0, cardTag);
  return shadow;
}

// Scaled to the width, centred in the panel; returns the scale used.
float addCentred(engine::Node* panel, engine::Node* picture, float size, float scale = 0) {
  const float width = picture->getContentSize().width;
  // A scale above 0 passed by the caller wins over fitting the width.
  const float used = scale > 0 ? scale : (width > 0 ? size / width : 1);
  picture->setScale(used);
  picture->setPosition(size / 2, size / 2);
  panel->addChild(picture);
  return used;
}

}  // namespace

engine::Node* NodeCommonCharaButton::createFriendIcon(int charaId, int evolution, float size) {
  const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
  const int type = fieldOf(chara, "TYPE").asInt();
  const int rarity = fieldOf(chara, "RARE").asInt();
  engine::Node* panel = engine::Node::create();
  panel->setContentSize(engine::Size(size, size));
  const float frameScale =
      addCentred(panel, ui::sprite(Manager::getPathServerCharaFrame(type, rarity, kFrameBehind)), size);
  std::string icon = Manager::getPathServerCharaImage(charaId, evolution, kIconKind);
  // A character whose icon file is absent still gets a picture between the two frames.
  if (!engine::FileUtils::getInstance().isFileExist(icon)) icon = kNoIcon;
  addCentred(panel, ui::sprite(icon), size);
  // Uses the back frame's scale, so the two frames stay matched even if their pictures differ in
  // width.
  addCentred(panel, ui::sprite(Manager::getPathServerCharaFrame(type, rarity, kFrameInFront)), size, frameScale);
  return panel;
}

engine::Node* NodeCommonCharaButton::createCardWithShadow(int charaId, int evolution) {
  return cardWithShadow(charaId, evolution, kLargeShadowKind, kLargeCardKind, kLargeCardTop, kLargeCardTag);
}

engine::Node* NodeCommonCharaButton::createCardWithShadowMini(int charaId, int evolution) {
  // This card carries no tag, so unlike the large one it cannot be fetched by kLargeCardTag.
  return cardWithShadow(charaId, evolution, kSmallShadowKind, kSmallCardKind, kSmallCardTop, engine::Node::INVALID_TAG);
}

// The steps shared by both kinds of card. Size, ids and rows are still unset here, so the callers
// fill them in before setUpUi.
NodeCommonCharaButton* NodeCommonCharaButton::made(Base* scene, BaseNode* parent) {
  auto* button = createForScene<NodeCommonCharaButton>(scene);
  if (!button) return nullptr;
  button->parentNode = parent;
  button->isBadgeChangeDisable = DataUser::getInstance()->isBadgeChangeDisable;
  button->setCascadeOpacityEnabled(true);
  button->getSize();
  return button;
}

NodeCommonCharaButton* NodeCommonCharaButton::createWithParent(Base* scene, BaseNode* parent, FieldMap charaRow,
                                                               FieldMap userCharaRow, float size) {
  NodeCommonCharaButton* button = made(scene, parent);
  if (!button) return nullptr;
  button->size = size;
  // Both ids are read before the rows are moved into the button, which leaves the parameters
  // unspecified.
  button->charaId = fieldOf(charaRow, "ID").asInt();
  button->userCharaId = fieldOf(userCharaRow, "ID").asInt();
  button->charaRow = std::move(charaRow);
  button->userCharaRow = std::move(userCharaRow);
  button->setUpUi();
  // setUpUi has only added empty sprites for this kind; the flag makes update fill them.
  button->isLoadLater = true;
  return button;
}

NodeCommonCharaButton* NodeCommonCharaButton::createWithParent(Base* scene, BaseNode* parent, int charaId,
                                                               int userCharaId, float size) {
  return createWithParent(scene, parent, DataMaster::getInstance()->getCharaData(charaId),
                          DataUser::getInstance()->userChara_get(userCharaId), size);
}

NodeCommonCharaButton* NodeCommonCharaButton::createMasterWithParent(Base* scene, BaseNode* parent, int charaId,
                                                                     float size) {
  NodeCommonCharaButton* button = made(scene, parent);
  if (!button) return nullptr;
  // Set before setUpUi, which branches on it. isLoadLater is not raised, because that branch loads
  // the pictures itself.
  button->buttonKind = kMasterCard;
  button->size = size;
  button->charaId = charaId;
  button->charaRow = DataMaster::getInstance()->getCharaData(charaId);
  button->setUpUi();
  return button;
}

void NodeCommonCharaButton::setUpUi() {
  charaImage = engine::Sprite::create();
  if (buttonKind == kUserCard) {
    frameImage = engine::Sprite::create();
    frontImage = engine::Sprite::create();
    addChild(frameImage, 0);
    addChild(charaImage, 1);
    // Shares z order 1 with the character picture and is drawn over it because it is added later.
    addChild(frontImage, 1);
    return;
  }
  const int type = fieldOf(charaRow, "TYPE").asInt();
  const int rare = fieldOf(charaRow, "RARE").asInt();
  // A master card has no user row to take a stage from, so it shows evolution 0.
  addChild(scaledTo(charaImage, Manager::getPathServerCharaImage(charaId, 0, kIconKind), size), 1);
  addChild(scaledTo(engine::Sprite::create(), Manager::getPathServerCharaFrame(type, rare, kFrameBehind), size), 0);
  addChild(scaledTo(engine::Sprite::create(), Manager::getPathServerCharaFrame(type, rare, kFrameInFront), size), 2);
  showRareImg(rare);
}

void NodeCommonCharaButton::setUpUiLater() {
  const float x = convertToWorldSpace(engine::Vec2(0, 0)).x;
  // Only the horizontal position counts, and both borders are excluded: in a view 960 wide, x 0
  // and 960 wait while 1 loads. The flag stays set until then, so the test repeats every frame and
  // a scrolled list loads its cards as they come in.
  if (x <= 0 || x >= visibleSize.width) return;
  isLoadLater = false;
  const int type = fieldOf(charaRow, "TYPE").asInt();
  const int rare = fieldOf(charaRow, "RARE").asInt();
  const int evolution = fieldOf(userCharaRow, "STATUS").asInt();
  scaledTo(charaImage, Manager::getPathServerCharaImage(charaId, evolution, kIconKind), size);
  scaledTo(frameImage, Manager::getPathServerCharaFrame(type, rare, kFrameBehind), size);
  scaledTo(frontImage, Manager::getPathServerCharaFrame(type, rare, kFrameInFront), size);
}

void NodeCommonCharaButton::onEnter() {
  BaseNode::onEnter();
  // Entering again must not register a second listener, or one tap would be handled twice.
  // isListenerOff takes effect only if set before the card first enters.
  if (!isListenerOff && !isListening) {
    isListening = true;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onBegan(t); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { onMoved(t); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { onEnded(t); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { press.cancelled(); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
  }
  // Outside the listener check, since a card that takes no touches still has pictures to load and
  // marks to cycle.
  scheduleUpdate();
}

void NodeCommonCharaButton::update(float) {
  if (isLoadLater) setUpUiLater();
  // The tracker counts frames, so a long press is found here, while the finger is still down.
  // isEnabled is not asked: a disabled card still opens its detail.
  if (press.step()) openDetail();
  stepStatusCycle();
  stepMarkCycle();
}

bool NodeCommonCharaButton::isOnCard(engine::Vec2 point) const { return charaImage && charaImage->hitTest(point); }

bool NodeCommonCharaButton::onBegan(engine::Touch* touch) {
  const bool onCard = isOnCard(touch->getLocation());
  press.began(touch->getLocation(), onCard);
  if (onCard) btnEffect(this);
  // Taken even when the touch starts off the card; the tracker was told where it began and decides
  // at the end.
  return true;
}

void NodeCommonCharaButton::onMoved(engine::Touch* touch) { press.moved(touch->getLocation()); }

void NodeCommonCharaButton::onEnded(engine::Touch* touch) {
  // ended is called first, so the tracker closes its press even on a disabled card.
  if (!press.ended(isOnCard(touch->getLocation())) || !isEnabled) return;
  // The scene hears of the tap only when the card has no parent node.
  if (parentNode) {
    parentNode->eventFromView("onCommonCharaTap", this);
  } else if (parentScene) {
    parentScene->eventFromView("onCommonCharaTap", this);
  }
}

void NodeCommonCharaButton::openDetail() {
  Manager::playSE(Manager::kSePositive, true);
  if (!parentScene) return;
  // The popup looks a master card up by its character id, and a user's card by the id of the
  // user's own row.
  if (buttonKind == kMasterCard) {
    engine::log("masterCharaId  %d  longTapTimer %d", charaId, PressTracker::kLongPressFrames);
    FieldMap params{{"type", kMasterDetailType}, {"masterCharaId", charaId}};
    if (isProfileMemberChange) params["IS_PROFILE_MENBER_CHANGE"] = true;
    parentScene->showCharaDetailPopup(params);
    return;
  }
  engine::log("userCharaId  %d  longTapTimer %d", userCharaId, PressTracker::kLongPressFrames);
  parentScene->showCharaDetailPopup(
      {{"type", kUserDetailType}, {"userCharaId", userCharaId}, {"toShowFavoriteBtn", isShowFavoriteBtn}});
}

void NodeCommonCharaButton::showRareImg(int rare) {
  engine::Node* stars = ui::sprite(Manager::getPathServerImage(engine::formatText("image/another/icon_star%d.png", rare)));
  stars->setAnchorPoint(engine::Vec2(0, 0.5f));
  // The card's origin is its centre: at size 100 the stars start at x -50, the left edge.
  stars->setPosition(-size / 2, kStarY);
  addChild(stars, kStarZ);
}

// evolved only decides whether a mark appears; number picks its picture.
void NodeCommonCharaButton::showEvolveImg(int evolved, int number) {
  if (evolved < 1) return;
  engine::Node* mark = ui::sprite(Manager::getPathServerImage(engine::formatText("image/lesson/icon_evo%d.png", number)));
  mark->setAnchorPoint(engine::Vec2(0, 0.5f));
  mark->setPosition(-size / 2, kEvolveMarkY);
  addChild(mark, kStarZ);
}

// Can be called repeatedly with the same value: the tag lookup prevents a second lock and makes
// unlocking an unlocked card do nothing.
void NodeCommonCharaButton::setFavoriteIcon(bool locked) {
  engine::Node* lock = getChildByTag(kLockTag);
  if (!locked) {
    if (lock) lock->removeFromParent();
    return;
  }
  if (lock) return;
  lock = ui::sprite(Manager::getPathServerImage("image/lesson/icon_key.png"));
  lock->setPosition(size / 2 - kLockInset, kStarY);
  addChild(lock, kMarkZ, kLockTag);
}

void NodeCommonCharaButton::addSelectFrame(float scale) {
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/lesson/frame_select_0.png"));
  frame->setScale(scale);
  addChild(frame, kMarkZ, kSelectFrameTag);
}

void NodeCommonCharaButton::setCharaSelected(bool selected) {
  if (selected) {
    addSelectFrame(1);
  } else if (engine::Node* frame = getChildByTag(kSelectFrameTag)) {
    frame->removeFromParent();
  }
  isSelected = selected;
}

void NodeCommonCharaButton::setCharaSaleSelected(bool selected) {
  if (selected) {
    addSelectFrame(kSaleFrameScale);
  } else if (engine::Node* frame = getChildByTag(kSelectFrameTag)) {
    frame->removeFromParent();
  }
  isSelected = selected;
}

void NodeCommonCharaButton::setCharaSelectedOrder(int order) {
  selectedOrder = order;
  // An order frame already shown is kept, so showing another number takes unsetCharaSelectedOrder
  // first.
  if (getChildByTag(kOrderFrameTag)) return;
  engine::Node* frame = ui::sprite(Manager::getPathServerImage(engine::formatText("image/lesson/frame_select_%d.png", order)));
  frame->setScale(kSaleFrameScale);
  addChild(frame, kMarkZ, kOrderFrameTag);
}

void NodeCommonCharaButton::unsetCharaSelectedOrder() {
  selectedOrder = -1;
  if (engine::Node* frame = getChildByTag(kOrderFrameTag)) frame->removeFromParent();
}

void NodeCommonCharaButton::tint(const engine::Color3B& colour) {
  for (engine::Sprite* image : {charaImage, frameImage, frontImage}) {
    // Master cards do not store their two frames in these members, so an entry may be null and
    // only the character picture is tinted.
    if (image) image->setColor(colour);
  }
}

void NodeCommonCharaButton::setEnable() {
  isEnabled = true;
  tint(engine::Color3B::WHITE);
}

void NodeCommonCharaButton::setDisable(int) {
  isEnabled = false;
  tint(kDisabledTint);
}

// Changes the colour only; whether the card takes taps stays as it was.
void NodeCommonCharaButton::setIconColor(int, const engine::Color3B& colour) { tint(colour); }

void NodeCommonCharaButton::setInPartyIcon() {
  engine::Node* mark = ui::sprite(
      Manager::getPathServerImage(engine::formatText("image/lesson/txt_team_%d.png", fieldOf(userCharaRow, "TYPE").asInt())));
  mark->setPosition(kMarkPosition);
  addChild(mark, kMarkZ, kPartyMarkTag);
}

void NodeCommonCharaButton::setLimitBreakIconOnly() {
  // The party mark uses the same position, so it makes way first, and it stays removed even if no
  // limit break mark follows.
  if (engine::Node* party = getChildByTag(kPartyMarkTag)) party->removeFromParent();
  markCycleState = 0;
  const int steps = fieldOf(userCharaRow, "LEVEL_LIMIT_BREAK").asInt();
  if (steps == 0) return;
  const std::string path = engine::formatText("image/lesson/plus_%d.png", steps);
  // A step count without a picture shows no mark: 3 needs plus_3.png to exist.
  if (!engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(path))) return;
  engine::Node* mark = ui::sprite(Manager::getPathServerImage(path));
  mark->setPosition(kMarkPosition);
  addChild(mark, kMarkZ, kLimitBreakMarkTag);
}

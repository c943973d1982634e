/*
 * Shows the two chapters of one card side by side, each a framed photo with a cell below it, and
 * either sells a chapter or starts its story. Entering only asks for the two photos, one after the
 * other; the panel is built when the second has arrived. The statuses in card decide what each
 * half shows: setReadBtn() turns them into one of four looks, and runs again after a purchase and
 * after a story. Chapters count from 0 here, but from 1 in the master data and in DataUser.
 */
#include "widgets/story/NodeMemorialStoryDetail.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/story/StoryListFrame.h"

namespace {

// Indexed by chapter, 0 for the first and 1 for the evolved one, as are kCovers and the covers,
// cells and zoomButtons that addPhoto() fills.
constexpr const char* kStatusKeys[] = {"NORMAL_STATUS", "EVOLVED_STATUS"};
constexpr const char* kCovers[] = {"image/memorial/black_before.png", "image/memorial/black_after.png"};
constexpr float kPhotoShiftX = 244;
constexpr float kPhotoLift = 40;
constexpr float kPhotoWidth = 260;
constexpr engine::Vec2 kShadowOffset{4, -4};
constexpr float kCellDrop = -60;
constexpr float kZoomInset = 30;
constexpr int kPhotoKind = 13;
constexpr int kRead = 10;
constexpr int kBought = 2;
constexpr uint8_t kGrey = 102;
constexpr uint8_t kShortTint = 127;
constexpr float kLookFadeSeconds = 0.5f;
constexpr float kPhotoFadeSeconds = 0.3f;
constexpr engine::Vec2 kTextAt{-191, -6};
constexpr engine::Vec2 kRewardAt{164, -25};
constexpr engine::Vec2 kNewBadgeAt{-180, 50};
constexpr engine::Vec2 kOpenAt{190, 0};
constexpr engine::Vec2 kFinIconAt{-180, 33};
constexpr float kHalfShiftX = 238;
constexpr float kHalfButtonDrop = -176;
constexpr const char* kInk = "363636";
constexpr const char* kAfterColour = "d6006b";
// One story point stands for 100 coins. The division drops the remainder, so a price of 5000 coins
// is 50 points and 5050 is also 50.
constexpr int kPointsPerCoin = 100;
constexpr int kStatusValue = 0;
constexpr int kCoins = 1;
constexpr int kStoryPoints = 7;
constexpr const char* kOpenedSe = "se_mission_clear";
constexpr const char* kParticle = "particle/open_lock2.plist";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// A locked chapter's cell is greyed: its text is written light to read on it.
engine::Label* cellText(engine::Node* look, const std::string& text, bool greyed = false) {
  engine::Label* label = Manager::getCommonLbl();
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setDimensions(600, 30);
  label->setTextColor(greyed ? engine::Color4B{240, 240, 240, 255} : engine::Color4B{54, 54, 54, 255});
  label->setString(text);
  label->setPosition(kTextAt);
  look->addChild(label, 1);
  return label;
}

engine::Label* inkLabel(engine::Node* parent, int size, const std::string& text, const char* colour, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setTextColor(Manager::hexToColor(colour, 255));
  label->setString(text);
  label->setPosition(at);
  parent->addChild(label, 1);
  return label;
}

}  // namespace

NodeMemorialStoryDetail* NodeMemorialStoryDetail::createWithParent(Base* scene, FieldMap card) {
  NodeMemorialStoryDetail* panel = createNode<NodeMemorialStoryDetail>();
  if (!panel) return nullptr;
  panel->parentScene = scene;
  panel->card = std::move(card);
  return panel;
}

// The status decides first, and canBuy counts only for a chapter that is not open: 10 gives the
// read look, 1 and 2 the new look, and 0 the buy look or, if the user cannot buy, the closed one.
// The results are also the tags of the layers built in getCell().
int NodeMemorialStoryDetail::lookOf(int status, bool canBuy) {
  if (status >= kRead) return kReadLook;
  if (status == 1 || status == kBought) return kNewLook;
  return canBuy ? kBuyLook : kClosedLook;
}

// Nothing is built yet. photoStage is reset before the request because the answer,
// photoImageDownloaded, is handled according to its value.
void NodeMemorialStoryDetail::onEnter() {
  BaseNode::onEnter();
  if (isEntered_) return;
  isEntered_ = true;
  getSize();
  parentScene->closeLoading();
  photoStage = 0;
  parentScene->checkPhotoImage(intOf(card, "CARD_ID"), 0);
}

int NodeMemorialStoryDetail::statusOf(int chapter) const { return intOf(card, kStatusKeys[chapter]); }

// Chapter 0 is the master's sub id 1, and chapter 1 its sub id 2.
FieldMap NodeMemorialStoryDetail::chapterRow(int chapter) const {
  return DataMaster::getInstance()->getMemorialStoryDataWithStoryIdSubId(intOf(card, "ID"), chapter + 1);
}

// Both downloads arrive under one name, and photoStage tells them apart: the first asks for the
// second photo, the second builds the panel, and a later one finds stage 2 and does nothing, so
// the panel is not built twice.
void NodeMemorialStoryDetail::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->closeMemorialStoryDetail();
  } else if (name == "photoImageDownloaded") {
    if (photoStage == 0) {
      photoStage = 1;
      parentScene->checkPhotoImage(intOf(card, "CARD_ID"), 1);
    } else if (photoStage == 1) {
      photoStage = 2;
      setUpUi();
    }
  } else if (name == "onEndMemorialStory") {
    // Playing a story may have changed the status, so the row is read anew. An empty answer leaves
    // the old row in place, since the cells need its ids and statuses.
    const FieldMap fresh = DataUser::getInstance()->getMemorialStoryDataWithCardId(intOf(card, "CARD_ID"));
    if (!fresh.empty()) card = fresh;
    setReadBtn(0, false);
    setReadBtn(1, false);
    parentScene->eventFromView("onUpdateMemorialStoryStatus", nullptr);
  }
}

void NodeMemorialStoryDetail::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  storylist::addLayer(*this);
  popup::addTouchBarrier(panelLayer, popup::kBarrierLogLine);
  if (DataUser::getInstance()->isWideScreen != 0) storylist::addPicture(panelLayer, "image/bg/bg_x0.png", centre);
  storylist::addPicture(panelLayer, "image/bg/bg11.png", centre);
  engine::Node* back = ui::imageButton(Manager::getPathServerImage(storylist::kBackImage),
                                       [this](engine::Ref* sender) { onBack(sender); });
  back->setPosition(centre.x - storylist::kBackShiftX, centre.y + storylist::kTopRowLift);
  panelLayer->addChild(back, storylist::kHeaderZ);
  slideLeftNodes.push_back(back);
  addPhoto(0);
  addPhoto(1);
  // Comes after both addPhoto() calls, whose cell, cover and zoom button it works on. Until it
  // runs, all four looks of a cell are invisible.
  setReadBtn(0, false);
  setReadBtn(1, false);
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Photo, cover, cell and zoom button are children of the frame, so only the frame has to be in
// slideRightNodes for the whole half to move.
void NodeMemorialStoryDetail::addPhoto(int chapter) {
  const float x = visibleSize.width / 2 + (chapter == 0 ? -kPhotoShiftX : kPhotoShiftX);
  engine::Node* frame = storylist::addPicture(panelLayer, "image/memorial/frame_photo.png", {x, visibleSize.height / 2 + kPhotoLift});
  slideRightNodes.push_back(frame);
  const engine::Size size = frame->getContentSize();
  const engine::Vec2 middle(size.width / 2, size.height / 2);
  storylist::addPicture(frame, "image/memorial/photo_shadow.png", middle + kShadowOffset);
  engine::Node* photo = ui::sprite(Manager::getPathServerCharaImage(intOf(card, "CARD_ID"), chapter, kPhotoKind));
  // Fits the photo to a width of 260, so one 520 wide is scaled by 0.5. A picture without width
  // keeps its scale, which avoids a division by zero.
  if (photo->getContentSize().width > 0) photo->setScale(kPhotoWidth / photo->getContentSize().width);
  photo->setPosition(middle);
  frame->addChild(photo);
  covers[static_cast<size_t>(chapter)] = storylist::addPicture(frame, kCovers[chapter], middle);
  engine::Node* cell = getCell(chapter);
  cell->setPosition(size.width / 2, kCellDrop);
  frame->addChild(cell, 2);
  cells[static_cast<size_t>(chapter)] = cell;
  engine::Node* zoom = ui::imageButton(Manager::getPathServerImage("image/lesson/btn_to_big.png"), [this, chapter](engine::Ref*) {
    Manager::playSE(Manager::kSePositive, false);
    showCharaPhotoPopup(intOf(card, "CARD_ID"), chapter);
  });
  zoom->setPosition(size.width - kZoomInset, size.height - kZoomInset);
  frame->addChild(zoom, 2);
  zoomButtons[static_cast<size_t>(chapter)] = zoom;
}

// Builds all four looks at once as transparent layers on one menu item, so a change of status
// needs only a change of opacity. The menu must stay the first child of the returned node, because
// setReadBtn() finds the item through it.
engine::Node* NodeMemorialStoryDetail::getCell(int chapter) {
  engine::MenuItemImage* item = engine::MenuItemImage::create(Manager::getPathServerImage("image/memorial/btn_dmy_cell.png"),
                                                              Manager::getPathServerImage("image/memorial/btn_dmy_cell.png"));
  // onSelected() learns the chapter from this tag.
  item->setTag(chapter);
  item->setCascadeOpacityEnabled(false);
  item->setCallback([this](engine::Ref* sender) { onSelected(sender); });
  const engine::Size size = item->getContentSize();
  const FieldMap row = chapterRow(chapter);
  const int number = chapter + 1;
  const std::string title = fieldOf(row, "TITLE").asString();
  const auto look = [&](int tag, const char* picture, bool grey) {
    engine::Node* layer = engine::Node::create();
    // Lets a fade of the layer take its picture, text and icons with it.
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(0);
    layer->setPosition(size.width / 2, size.height / 2);
    engine::Node* back = storylist::addPicture(layer, picture, {0, 0});
    if (grey) back->setColor({kGrey, kGrey, kGrey});
    item->addChild(layer, 1, tag);
    return layer;
  };
  engine::Node* read = look(kReadLook, "image/story/sell_main.png", false);
  cellText(read, engine::formatText("%d：%s", number, title.c_str()));
  engine::Node* fresh = look(kNewLook, "image/story/sell_main_new.png", false);
  cellText(fresh, engine::formatText("%d：%s", number, title.c_str()));
  engine::Node* reward = DataMaster::getInstance()->getRewadIconSprite(intOf(row, "REWARD_ITEMTYPE"), intOf(row, "REWARD_ITEMID"), -1);
  reward->setPosition(kRewardAt);
  fresh->addChild(reward, 2);
  storylist::addPicture(fresh, "image/story/icon_new.png", kNewBadgeAt, 2);
  // The title is held back until the chapter is open: the buy and closed looks show only its
  // number and question marks.
  engine::Node* buyable = look(kBuyLook, "image/story/sell_main.png", true);
  cellText(buyable, engine::formatText("%d：？？？？", number), true);
  storylist::addPicture(buyable, "image/memorial/btn_open.png", kOpenAt, 2)->setTag(kOpenPictureTag);
  // Measured from the item's centre, where each look has its origin: a height of 100 gives -50 +
  // 14 = -36, a little above the lower edge.
  const float bottom = -item->getContentSize().height / 2 + 14;
  // Exists in the second chapter's cell alone, so setReadBtn() looks up this tag only when chapter
  // is 1.
  if (chapter == 1) storylist::addPicture(buyable, "image/memorial/txt_after.png", {0, bottom}, 2)->setTag(kAfterTextTag);
  engine::Node* closed = look(kClosedLook, "image/story/sell_main.png", true);
  cellText(closed, engine::formatText("%d：？？？？", number), true);
  storylist::addPicture(closed, "image/memorial/txt_fin.png", {0, bottom}, 2);
  storylist::addPicture(closed, "image/memorial/icon_fin.png", kFinIconAt, 2);
  engine::Menu* menu = engine::Menu::create(item);
  menu->setPosition(0, 0);
  engine::Node* cell = engine::Node::create();
  cell->addChild(menu);
  return cell;
}

// Brings one half in line with its chapter's status, at once or with a fade. The status is read
// from card, which has to be updated before the call.
void NodeMemorialStoryDetail::setReadBtn(int chapter, bool animated) {
  engine::Node* cell = cells[static_cast<size_t>(chapter)];
  engine::Node* item = cell ? ui::buttonItem(cell->getChildren().front()) : nullptr;
  if (!item) return;
  const int status = statusOf(chapter);
  const int chosen = lookOf(status, DataUser::getInstance()->canBuyMemorialStory());
  const bool readable = chosen == kReadLook || chosen == kNewLook;
  if (chapter == 1) {
    engine::Node* buyable = item->getChildByTag(kBuyLook);
    // The second chapter can be bought only after the first. Until then its buy look carries the
    // after text in place of the open picture, matching the check in onSelected().
    const bool firstOpen = statusOf(0) >= 1;
    buyable->getChildByTag(kAfterTextTag)->setVisible(!firstOpen);
    buyable->getChildByTag(kOpenPictureTag)->setVisible(firstOpen);
  }
  engine::Node* cover = covers[static_cast<size_t>(chapter)];
  engine::Node* zoom = zoomButtons[static_cast<size_t>(chapter)];
  for (int tag : {kReadLook, kNewLook, kBuyLook, kClosedLook}) {
    engine::Node* look = item->getChildByTag(tag);
    if (!animated) {
      look->setOpacity(tag == chosen ? 255 : 0);
    } else if (tag == chosen) {
      look->stopAllActions();
      // The chosen look waits out the 0.5 seconds in which the others fade, then takes another 0.5
      // to appear, so two texts do not show through each other.
      look->runAction(engine::Sequence::create(engine::DelayTime::create(kLookFadeSeconds), engine::FadeIn::create(kLookFadeSeconds)));
    } else {
      look->runAction(engine::FadeOut::create(kLookFadeSeconds));
    }
  }
  // The zoom button opens the photo that the cover hides, so it is offered only once the chapter
  // is readable.
  zoom->setVisible(readable);
  ui::setButtonEnabled(zoom, readable);
  if (!animated) {
    cover->setVisible(!readable);
  } else if (readable) {
    cover->setVisible(true);
    cover->setOpacity(255);
    cover->runAction(engine::FadeOut::create(kLookFadeSeconds));
  }
}

// An open chapter, read or not, starts its story; an unopened one leads to the buy popup. A tap
// that is allowed neither passes without a sound.
void NodeMemorialStoryDetail::onSelected(engine::Ref* sender) {
  const int chapter = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::log("TAG : %d", chapter);
  DataUser* user = DataUser::getInstance();
  if (statusOf(chapter) != 0) {
    Manager::playSE(Manager::kSePositive, false);
    // Set before showMemorialStory(), because the player takes its chapter from these two fields
    // when it enters.
    user->memorialStoryId = intOf(card, "ID");
    user->memorialStoryVariant = chapter + 1;
    parentScene->showMemorialStory();
    return;
  }
  if (!user->canBuyMemorialStory()) return;
  // The evolved chapter waits for the first.
  if (chapter == 1 && statusOf(0) == 0) return;
  Manager::playSE(Manager::kSePositive, false);
  showBuyMemorialStoryPop(chapter);
}

// Offers story points on the left and coins on the right, each with the amount held and what would
// be left. isBuyPopupOpen keeps out a second popup, so whatever closes this one must clear the
// flag or it could not be opened again.
void NodeMemorialStoryDetail::showBuyMemorialStoryPop(int chapter) {
  if (isBuyPopupOpen) return;
  isBuyPopupOpen = true;
  DataUser* user = DataUser::getInstance();
  const int coins = intOf(chapterRow(chapter), "OPEN_COIN");
  const int points = coins / kPointsPerCoin;
  const popup::Frame frame = popup::open(this, kBuyPopupTag, {30, 30, 30, 204});
  popup::scaleIn(frame.content);
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  struct Half {
    float shift;
    const char* picture;
    const char* button;
    const char* unit;
    int price;
    int held;
    const char* shortText;
    bool withPoints;
  };
  const Half halves[] = {{-kHalfShiftX, "image/memorial/popup_openstorypt.png", "image/memorial/btn_open_storypt.png", "Pt",
                          points, user->userStoryPoint, "Pt不足", true},
                         {kHalfShiftX, "image/memorial/popup_opencoin.png", "image/memorial/btn_open_coin.png", "コイン", coins,
                          user->userCoin, "コイン不足", false}};
  for (const Half& half : halves) {
    engine::Node* picture = storylist::addPicture(frame.content, half.picture, {centre.x + half.shift, centre.y});
    const engine::Size size = picture->getContentSize();
    engine::Label* message = inkLabel(
        picture, 20,
        engine::formatText("%s%sを使用して、\nストーリーを開放しますか？", Manager::getCommaFormat(half.price).c_str(), half.unit),
        kInk, {(size.width - 410) / 2, size.height - 160});
    message->setDimensions(410, 70);
    message->setLineHeight(22);
    message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    // Holding 30 points at a price of 50 leaves -20, so the shortage text replaces the number and
    // the button is disabled. Holding exactly 50 leaves 0 and is enough.
    const int left = half.held - half.price;
    inkLabel(picture, 20, Manager::getCommaFormat(half.held), kInk, {size.width / 2 - 120, size.height / 2 - 40});
    inkLabel(picture, 20, left < 0 ? half.shortText : Manager::getCommaFormat(left), kAfterColour,
             {size.width / 2 + 40, size.height / 2 - 40});
    // withPoints is copied into the callback, since halves is gone by the time the button is
    // pressed.
    engine::Node* button = popup::addButton(frame.content, Manager::getPathServerImage(half.button),
                                            {centre.x + half.shift, centre.y + kHalfButtonDrop},
                                            [this, chapter, withPoints = half.withPoints] { buy(chapter, withPoints); });
    if (left < 0) {
      ui::setButtonEnabled(button, false);
      engine::Node* item = ui::buttonItem(button);
      item->setCascadeColorEnabled(true);
      item->setColor({kShortTint, kShortTint, kShortTint});
    }
  }
  engine::Node* back = ui::imageButton(Manager::getPathServerImage("image/memorial/btn_back.png"), [this](engine::Ref*) {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kBuyPopupTag);
    isBuyPopupOpen = false;
  });
  back->setPosition(visibleSize.width - 100, visibleSize.height / 2 - 266);
  frame.content->addChild(back, overlay::kPopupButtonZ);
}

// Works out the price and checks the balance again, because it also runs as the callback handed to
// the storage popup, when the balance may no longer be the one the buy popup showed.
void NodeMemorialStoryDetail::buy(int chapter, bool withPoints) {
  DataUser* user = DataUser::getInstance();
  const int coins = intOf(chapterRow(chapter), "OPEN_COIN");
  const int points = coins / kPointsPerCoin;
  if ((withPoints && user->userStoryPoint < points) || (!withPoints && user->userCoin < coins)) return;
  removeChildByTag(kBuyPopupTag);
  isBuyPopupOpen = false;
  // The new status goes into this separate row first. card and the cells change only after
  // buyMemorialStory() has accepted it, so a refused chapter still shows as unopened.
  FieldMap row = user->userMemorialStory_get(intOf(card, "ID"), intOf(card, "CARD_ID"));
  row[kStatusKeys[chapter]] = std::to_string(kBought);
  row["SYSTEM_ACCESS_TIME"] = usertime::nowText();
  // The chapter opens with its payment or not at all.
  if (!user->buyMemorialStory(row, kStatusValue, withPoints ? kStoryPoints : kCoins, withPoints ? points : coins)) return parentScene->showStorageFullPopup([this, chapter, withPoints] { buy(chapter, withPoints); });
  Manager::playSE(kOpenedSe, false);
  card[kStatusKeys[chapter]] = kBought;
  showOpenParticle(chapter);
  setReadBtn(0, true);
  // Both halves are refreshed after either purchase, because opening the first chapter brings out
  // the open picture on the second.
  setReadBtn(1, true);
  parentScene->eventFromView("onUpdateMemorialStoryStatus", nullptr);
}

// The cell sits inside the photo frame, so its origin is converted through world space into this
// node's coordinates, where the particle is added.
void NodeMemorialStoryDetail::showOpenParticle(int chapter) {
  engine::Node* cell = cells[static_cast<size_t>(chapter)];
  engine::Node* particle = ui::particleOnce(kParticle);
  if (!cell || !particle) return;
  particle->setPosition(convertToNodeSpace(cell->convertToWorldSpace({0, 0})));
  addChild(particle, 3);
}

// Shows the photo turned on its side over a dimmed screen until a tap. isPhotoPopupOpen keeps out
// a second popup, and isPhotoPopupClosable turns true only after the 0.3 second fade, so an
// earlier tap is swallowed without closing it.
void NodeMemorialStoryDetail::showCharaPhotoPopup(int charaId, int evolution) {
  if (isPhotoPopupOpen) return;
  isPhotoPopupOpen = true;
  isPhotoPopupClosable = false;
  engine::LayerColor* dim = engine::LayerColor::create({30, 30, 30, 170}, visibleSize.width, visibleSize.height);
  addChild(dim, overlay::kPopupZ, kPhotoPopupTag);
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    if (isPhotoPopupClosable) {
      isPhotoPopupOpen = false;
      Manager::playSE(Manager::kSeNegative, false);
      // Removed after the dispatch that is running this handler.
      scheduleOnce([this](float) { removeChildByTag(kPhotoPopupTag); }, 0, "closePhoto");
    }
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, dim);
  engine::Node* layer = engine::Node::create();
  layer->setCascadeOpacityEnabled(true);
  layer->setOpacity(0);
  dim->addChild(layer);
  const std::string photo = Manager::getPathServerCharaImage(charaId, evolution, kPhotoKind);
  // Without the file, the popup still opens and can be closed, only with no picture in it.
  if (!photo.empty() && engine::FileUtils::getInstance().isFileExist(photo)) {
    engine::Node* picture = ui::sprite(photo);
    picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    picture->setRotation(-90);
    layer->addChild(picture);
  }
  layer->runAction(engine::Sequence::create(engine::FadeIn::create(kPhotoFadeSeconds),
                                            engine::CallFunc::create([this] { isPhotoPopupClosable = true; })));
}

// Hands slideOut() the event name that eventFromView() answers by closing the panel. A press while
// the panel is busy is dropped.
void NodeMemorialStoryDetail::onBack(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  storylist::slideOut(*this, "onBack", Manager::kSeNegative, sender);
}

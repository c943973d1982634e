/*
 * Runs the entry menu of the friends scene and routes taps either to the parent scene or to the id
 * search popup. A button's kind, 0 to 3, serves as its tag, its index into the event and word
 * tables and part of the saved count's key, so the order of these must agree. The scene supplies
 * counts through setMenuLabel, which compares them with the saved ones and raises the flags that
 * playSound later uses up. isAnimating blocks taps while the menu leaves; isSearchOpen keeps the
 * popup single.
 */
#include "scenes/social/NodeGameFriendTop.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/FriendRow.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr int kMenus = 4;
// Also the number of kinds that have an event and a count: kMenuEvents and kCountWords hold
// entries for 0 to 2 only, so this value bounds their index.
constexpr int kSearchKind = 3;
constexpr const char* kMenuEvents[] = {"onList", "onRequesting", "onRequested"};
constexpr const char* kCountWords[] = {"友達", "申請中", "承認待ち"};
constexpr int kInviteEvent = 1;
constexpr int kInviteBadge = 10;
constexpr int kMaxSearchLength = 10;
constexpr int kPopupZ = 999999999;
const engine::Color4B kDim{30, 30, 30, 170};
// The counts' pink, deep enough to read at their size beside the ink (the brighter one does not).
constexpr const char* kCountPink = "d6006b";

// Goes from the selected main party to its first card, and from that card to the GIRL_NO that
// completes the voice file's name.
int leaderGirl() {
  DataUser* user = DataUser::getInstance();
  const int card = fieldOf(user->userParty_get(user->selectedMainPartyId), "CHARA_ID_1").asInt();
  return fieldOf(user->userChara_get(card), "GIRL_NO").asInt();
}

// One part of a count line, its right edge at right; returns its left edge.
float countPart(engine::Node* item, int tag, const std::string& text, const char* colour, float right) {
  engine::Label* label = friendrow::fittedLabel(text, 16);
  // Parts are laid from right to left: a text 16 wide with its right edge at 400 starts at 384,
  // and 384 is returned as the right edge for the next part.
  const float left = right - label->getDimensions().width;
  label->setAnchorPoint({0, 0});
  label->setTextColor(Manager::hexToColor(colour, 255));
  label->setPosition(left, 0);
  item->addChild(label, 1, tag);
  return left;
}

}  // namespace

NodeGameFriendTop* NodeGameFriendTop::createWithParent(Base* scene) { return createForScene<NodeGameFriendTop>(scene); }

void NodeGameFriendTop::onEnter() {
  BaseNode::onEnter();
  // menuLayer doubles as the mark that the menu is built, so re-entering does not add the buttons
  // again.
  if (menuLayer) return;
  getSize();
  setUpUi();
}

void NodeGameFriendTop::setUpUi() {
  menuLayer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(menuLayer);
  for (int i = 0; i < kMenus; ++i) {
    engine::Node* menu = ui::imageButton(Manager::getPathServerImage(engine::formatText("image/friend/btn_menu%d.png", i + 1)),
                                         [this](engine::Ref* item) { onMenu(item); }, i);
    // The buttons stand 128 apart, at 154, 26, -102 and -230 from the middle of the screen.
    menu->setPosition(visibleSize.width / 2 + 272, visibleSize.height / 2 + 154 - 128.0f * static_cast<float>(i));
    menuLayer->addChild(menu, 2, i);
    slideRightNodes.push_back(menu);
  }
  // Has to be entered before addInviteButton, which asks for its position by this name.
  positionTable["btn_invite"] =
      DataUser::getInstance()->isWideScreen == 1 ? engine::Vec2{140, 90} : engine::Vec2{100, visibleSize.height / 2 - 230};
  addInviteButton();
  // Both calls come after the buttons have joined slideRightNodes and slideLeftNodes; a button
  // added later would not be in those lists yet.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameFriendTop::addInviteButton() {
  // The button needs a running campaign, at least one reward for the event and a card not yet
  // recorded as full. The last is the flag NodeGameFriendInvite saves.
  if (DataUser::getInstance()->friendInvite <= 0) return;
  const int rewards = static_cast<int>(DataMaster::getInstance()->getFriendInviteRewardData(kInviteEvent).size());
  if (rewards <= 0 || AppData::getBool(engine::formatText("IS_SHOW_FRIEND_INVITE_CLEAR_%d", kInviteEvent))) return;
  const int invites = static_cast<int>(DataUser::getInstance()->userFriendInvite_get(kInviteEvent).size());
  engine::Node* menu = ui::imageButton(
      Manager::getPathServerImage(engine::formatText("image/friend/%d/btn_friend_reward.png", kInviteEvent)),
      [this](engine::Ref* item) { onFriendInvite(item); });
  menu->setPosition(gcp("btn_invite"));
  menuLayer->addChild(menu, 2);
  slideLeftNodes.push_back(menu);
  // The badge shows what is still to be earned: 8 rewards and 3 invitations give 5.
  Manager::addCountBadge(kInviteBadge, ui::buttonItem(menu), rewards - invites, {44, 124});
}

engine::Node* NodeGameFriendTop::menuItem(int kind) const {
  // Gives null before the menu is built or for a tag with no button, so callers have to test the
  // result.
  engine::Node* menu = menuLayer ? menuLayer->getChildByTag(kind) : nullptr;
  return menu ? ui::buttonItem(menu, kind) : nullptr;
}

void NodeGameFriendTop::onMenu(engine::Ref* item) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(item));
  const int kind = dynamic_cast<engine::Node*>(item)->getTag();
  if (kind == kSearchKind) {
    // The search opens over the menu and nothing slides away, so the block is lifted at once. For
    // the other kinds it stays on while the menu is hidden.
    isAnimating = false;
    if (!isSearchOpen) openSearchPopup();
    return;
  }
  if (kind < 0 || kind > kSearchKind) return;
  parentScene->eventFromView("hideLeaderCharaImg", nullptr);
  // The name handed over here is one of those that eventFromView passes on to the scene.
  hideNodes(kMenuEvents[kind]);
}

void NodeGameFriendTop::eventFromView(std::string name, engine::Ref*) {
  // Acts as a filter: only the three menu events reach the parent, while others, such as
  // onEndShowNodes, end here.
  for (const char* event : kMenuEvents) {
    if (name == event) parentScene->eventFromView(name, nullptr);
  }
}

void NodeGameFriendTop::openSearchPopup() {
  isSearchOpen = true;
  engine::Node* dim = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(dim);
  // closeSearchPopup finds the popup by this tag, so the tag must not be used for another child of
  // this node.
  addChild(dim, kPopupZ, kSearchPopupTag);
  engine::Node* layer = engine::Node::create();
  layer->setContentSize(visibleSize);
  dim->addChild(layer);
  engine::Node* frame = storylist::addPicture(layer, "image/friend/frame_kensaku.png",
                                              {visibleSize.width / 2, visibleSize.height / 2});
  const engine::Size size = frame->getContentSize();
  const std::string ownId = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  engine::Label* idLabel = Manager::getCommonLbl2(18);
  idLabel->setDimensions(416, 30);
  idLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  idLabel->setTextColor(Manager::hexToColor("363636", 255));
  idLabel->setString(ownId);
  // The callback holds its own copy of the id, since it runs long after this function has
  // returned.
  auto* idItem = engine::MenuItemLabel::create(idLabel, [this, ownId](engine::Ref*) {
    Manager::playSE(Manager::kSePositive, false);
    NativeLauncher::nativeLaunch("onClipBoard", ownId.c_str(), "", "", 0, 0, 0);
    parentScene->showPopup(
        {{"type", 0}, {"title", "あなたのID"}, {"message", "コピーしました"}, {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
  });
  engine::Menu* idMenu = engine::Menu::create(idItem);
  idMenu->setPosition(208, 169);
  frame->addChild(idMenu, 2);
  searchBox = engine::EditBox::create({420, 50}, Manager::getPathServerImage("image/btn_dmy.png"));
  searchBox->setFont("FOT-HummingStd-E.otf", 18);
  searchBox->setPlaceholderFont("FOT-HummingStd-E.otf", 18);
  searchBox->setFontColor({255, 255, 255, 255});
  searchBox->setPlaceholderFontColor({255, 255, 255, 255});
  searchBox->setPlaceHolder("入力してください");
  searchBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  searchBox->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  searchBox->setMaxLength(kMaxSearchLength);
  // The delegate's editBoxReturn does nothing, so finishing the keyboard entry does not start a
  // search; only the search button does.
  searchBox->setDelegate(this);
  searchBox->setPosition(size.width / 2 + 136, 67);
  frame->addChild(searchBox, 2);
  storylist::addButton(frame, "image/friend/btn_kensaku.png", {size.width / 2, -56},
                       [this](engine::Ref* item) { onSearch(item); }, 3);
  storylist::addButton(frame, "image/friend/btn_close.png", {size.width, size.height}, [this](engine::Ref*) {
    Manager::playSE(Manager::kSeNegative, false);
    closeSearchPopup();
  }, 3);
}

void NodeGameFriendTop::closeSearchPopup() {
  if (engine::Node* popup = getChildByTag(kSearchPopupTag)) popup->removeFromParent();
  // The input box is a descendant of the removed popup, so the pointer must not be kept. onSearch
  // tests it for null.
  searchBox = nullptr;
  isSearchOpen = false;
}

void NodeGameFriendTop::onSearch(engine::Ref* item) {
  // The text is copied out first because closeSearchPopup below gives up the box. An empty entry
  // leaves the popup open and makes no sound.
  const std::string text = searchBox ? searchBox->getText() : "";
  if (text.empty()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(item));
  closeSearchPopup();
  DataServer::getInstance()->searchServerFriendInfo(text);
}

void NodeGameFriendTop::onFriendInvite(engine::Ref* item) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(item));
  parentScene->eventFromView("showInviteNode", nullptr);
}

void NodeGameFriendTop::setMenuLabel(int kind, int count) {
  engine::Node* item = menuItem(kind);
  // The search button has no count, so kind 3 is turned away here, before kCountWords is indexed.
  if (!item || kind < 0 || kind >= kSearchKind) return;
  // Tags 1 to 3 are the parts of the count line and 4 is the new mark; clearing them lets the
  // method be called again without labels piling up.
  for (int tag = 1; tag <= kNewMarkTag; ++tag) {
    if (engine::Node* old = item->getChildByTag(tag)) old->removeFromParent();
  }
  // Built from the right edge at 400: first the unit, then the number against its left edge, then
  // the word with a gap of 4.
  const float unitLeft = countPart(item, 1, "人", "363636", 400);
  const float numberLeft = countPart(item, 2, std::to_string(count), kCountPink, unitLeft);
  countPart(item, 3, kCountWords[kind], "363636", numberLeft - 4);
  const std::string key = engine::formatText("PAST_FRIEND_COUNT%d", kind);
  const int last = AppData::getInt(key);
  // An unchanged count gets no mark, and as the loop above has removed the old one, a repeat call
  // with the same count takes the mark off.
  if (last == count) return;
  // Saved for a fall as well as a rise. After 5 drops to 3, a later 4 counts as growth and is
  // marked.
  AppData::setInt(key, count);
  if (last > count) return;
  storylist::addPicture(item, "image/friend/icon_new.png", {20, 100}, 1)->setTag(kNewMarkTag);
  // Growth in sent requests, kind 1, is marked on the button but sets no flag, so no voice
  // follows.
  if (kind == 0) isNewFriend = true;
  if (kind == 2) isNewRequest = true;
}

// Only the picture goes; the saved count was already updated by setMenuLabel, so the mark returns
// only when the count grows again.
void NodeGameFriendTop::clearNewLabel(int kind) {
  engine::Node* item = menuItem(kind);
  if (engine::Node* mark = item ? item->getChildByTag(kNewMarkTag) : nullptr) mark->removeFromParent();
}

void NodeGameFriendTop::playSound() {
  // New friends come before new requests. Each call plays one voice and clears that flag alone, so
  // if both are set, the request's voice waits for the next call.
  const char* voice = isNewFriend ? "friend/friendnew%d_1" : isNewRequest ? "friend/friendoffer%d_1" : nullptr;
  if (!voice) return;
  if (isNewFriend) {
    isNewFriend = false;
  } else {
    isNewRequest = false;
  }
  Manager::stopVOICE();
  Manager::playVOICE(engine::formatText(voice, leaderGirl()), true);
}

/*
 * Lets the player pick a guest for a live. onEnter asks the server for the guest list, and the
 * screen is built when eventFromView receives the answer: mergeGuests joins and marks the rows,
 * setSortData orders them into sortedGuests and setUpList makes one button per row. A new sort
 * order repeats the last two steps. Each row carries two faces that update fades between in turn,
 * and a tap stores the guest as selectedGuest before the screen slides out and the scene is told.
 */
#include "scenes/live/select/NodeGameLiveGuestSelect.h"

#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/social/FriendRow.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/NodeCommonScrollButton.h"
#include "widgets/live/SelectParts.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr engine::Size kWindow{1020, 474};
constexpr float kHeaderShift = 328;
constexpr float kFadeSeconds = 0.2f;
constexpr int kNotFriend = 0;
constexpr int kNewFriend = 1;
constexpr int kKnownFriend = 2;
constexpr engine::Color4B kOutline{0, 46, 70, 255};
// The sort drop-down, open, dims the list below it.
constexpr int kSortDimTag = 99999983;
constexpr int kSortDimZ = 3;
constexpr const char* kSortKeys[] = {"USER_INFO_UPDATE_TIME_STAMP", "LEADER_CHARA_VISUAL", "LEADER_CHARA_PERFORM",
                                     "LEADER_CHARA_VOCAL", "LEADER_CHARA_LIFE", "LEADER_CHARA_TOTAL",
                                     "LEADER_CHARA_LV"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

engine::Label* rowLabel(const std::string& text, int size, const engine::Vec2& at) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setAnchorPoint({0, 0.5f});
  label->enableOutline(kOutline, 2);
  label->setString(text);
  label->setPosition(at);
  return label;
}
}  // namespace

NodeGameLiveGuestSelect* NodeGameLiveGuestSelect::createWithParent(Base* scene) {
  return createForScene<NodeGameLiveGuestSelect>(scene);
}

// Orders 1 to 4 sort by one leader parameter, so the rows open on the stat face; the others open
// on the info face.
bool NodeGameLiveGuestSelect::isInfoFaceFirst(int index) { return index == 0 || index >= 5; }

FieldMapList NodeGameLiveGuestSelect::mergeGuests(FieldMapList guests, const FieldMapList& bestFriends) {
  for (const FieldMap& best : bestFriends) {
    // A best friend already listed keeps its row and gets FRIEND_TYPE 1 instead of a second row.
    const auto same = std::find_if(guests.begin(), guests.end(), [&](const FieldMap& guest) {
      return fieldOf(guest, "USER_ID").asString() == fieldOf(best, "USER_ID").asString();
    });
    if (same != guests.end()) {
      engine::log("かぶってるのでフレンド状態だけ上書き");
      (*same)["FRIEND_TYPE"] = 1;
    } else {
      // Each insertion goes to the front, so best friends A and B end up as B, A, then the guests.
      guests.insert(guests.begin(), best);
    }
  }
  const FieldMapList history = DataUser::getInstance()->userGuestHistory_get();
  for (FieldMap& guest : guests) {
    int status = kNotFriend;
    if (intOf(guest, "IS_FRIEND") == 1) {
      const std::string id = fieldOf(guest, "USER_ID").asString();
      const bool known = std::any_of(history.begin(), history.end(), [&](const FieldMap& seen) {
        return fieldOf(seen, "FRIEND_ID").asString() == id;
      });
      // A friend not found in the guest history counts as new; makeRow picks the frame and points
      // picture by this status.
      status = known ? kKnownFriend : kNewFriend;
    }
    guest["GUEST_STATUS"] = status;
    guest["TYPE"] = intOf(DataMaster::getInstance()->getCharaData(intOf(guest, "LEADER_CHARA_ID")), "TYPE");
  }
  return guests;
}

FieldMapList NodeGameLiveGuestSelect::sortGuests(const FieldMapList& guests, int index) {
  if (index >= 0 && index < static_cast<int>(std::size(kSortKeys))) {
    return DataUser::sortData(guests, kSortKeys[index], false);
  }
  // An index outside the key table, such as 7, sorts by the chosen song's type instead.
  return DataUser::customSortData(guests, DataUser::getInstance()->selectedMusicType);
}

void NodeGameLiveGuestSelect::onEnter() {
  BaseNode::onEnter();
  // onEnter may run again on the same node; the layer then exists, and building or asking twice is
  // avoided.
  if (panelLayer) return;
  getSize();
  sortIndex = AppData::getInt(kSortKey);
  storylist::addLayer(*this);
  scheduleUpdate();
  DataServer::getInstance()->getServerGuestList();
}

void NodeGameLiveGuestSelect::setSortData() {
  sortedGuests = sortGuests(guestList, sortIndex);
  AppData::setInt(kSortKey, sortIndex);
  // Must match the face makeRow leaves visible, or the first swap would fade in the face already
  // showing.
  shownFace = isInfoFaceFirst(sortIndex) ? 0 : 1;
  faceTimer = 0;
}

void NodeGameLiveGuestSelect::setUpUiLater() {
  storylist::addHeader(*this, "image/live/header_guest.png", kHeaderShift);
  storylist::addBackButton(*this, [this] {
    if (!DataUser::getInstance()->isTutorialEnd) return;
    storylist::slideOut(*this, "backToMusicSelect", Manager::kSeNegative, nullptr);
  });
  setUpList();
  sortList_ = NodeCommonACList::createWithParams(
      this, {{"type", 0}, {"default", sortIndex}, {"listCount", kSortOrders}, {"rowHeight", 60}, {"margin", 23}});
  sortList_->setPosition(visibleSize.width - 190, visibleSize.height / 2 - 280);
  panelLayer->addChild(sortList_, 4);
  slideRightNodes.push_back(sortList_);
  if (DataUser::getInstance()->isTutorialEnd) return;
  // Moved far off the screen rather than left out, so the tutorial hides the drop-down while
  // sortList_ stays valid.
  sortList_->setPosition(-99999, -99999);
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  selectparts::addTutorialHint(*this, this, "image/tutorial/popup_tutorial4.png", centre, centre + engine::Vec2(0, 160));
}

void NodeGameLiveGuestSelect::setUpList() {
  // These point into the old rows, which go away with the old window below, so update and
  // changeLayers must not find them.
  infoFaces_.clear();
  statFaces_.clear();
  // A short list still gets the full window height, so its rows, placed from the top down, start
  // at the upper edge.
  const float height = std::max(kWindow.height, kRowPitch * static_cast<float>(sortedGuests.size()));
  engine::Node* layer = engine::Node::create();
  layer->setContentSize({kWindow.width, height});
  for (size_t i = 0; i < sortedGuests.size(); ++i) {
    engine::Node* row = makeRow(sortedGuests[i], static_cast<int>(i));
    row->setPosition(kWindow.width / 2, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2);
    layer->addChild(row);
  }
  const engine::Vec2 at((visibleSize.width - kWindow.width) / 2, visibleSize.height / 2 - 240);
  if (listWindow_) {
    // The old window leaves the slide list before it is removed, so a later slide does not touch a
    // removed node. The tap shields stay from the first build.
    slideRightNodes.erase(std::remove(slideRightNodes.begin(), slideRightNodes.end(), listWindow_), slideRightNodes.end());
    listWindow_->removeFromParent();
  } else {
    storylist::addTapShields(*this, at, kWindow.height);
  }
  listLayer_ = layer;
  listWindow_ = storylist::addList(*this, layer, kWindow, at);
  faceTimer = 0;
}

engine::Node* NodeGameLiveGuestSelect::makeRow(const FieldMap& guest, int index) {
  const int status = intOf(guest, "GUEST_STATUS");
  const char* image = status == kNewFriend ? "image/live/frame_info_friend_0_3p.png" : "image/live/frame_info_friend_0_1p.png";
  NodeCommonScrollButton* row = NodeCommonScrollButton::createWithParams(
      Manager::getPathServerImage(image), [this](engine::Ref* sender) { gotoUnitSelect(sender); });
  row->setEffectEnable(false);
  // The tag is the row's place in sortedGuests, which gotoUnitSelect reads back, so rows must be
  // rebuilt after each sort.
  row->setTag(index);
  if (intOf(guest, "FRIEND_TYPE") == 1) storylist::addPicture(row, "image/live/frame_info_friend_fav.png", {0, 0}, 2);
  engine::Node* info = engine::Node::create();
  // Lets a fade on the face carry over to the pictures and figures under it.
  info->setCascadeOpacityEnabled(true);
  storylist::addPicture(info, "image/live/frame_info_friend_1.png", {0, 0});
  friendrow::addSummaryFigures(info, guest);
  engine::Node* stats = engine::Node::create();
  stats->setCascadeOpacityEnabled(true);
  storylist::addPicture(stats, "image/live/frame_info_friend_2.png", {0, 0});
  friendrow::addParameterFigures(stats, guest);
  const bool infoFirst = isInfoFaceFirst(sortIndex);
  info->setVisible(infoFirst);
  stats->setVisible(!infoFirst);
  row->addChild(info, 1);
  row->addChild(stats, 1);
  infoFaces_.push_back(info);
  statFaces_.push_back(stats);
  friendrow::addPlayerIcon(parentScene, this, row, guest);
  const std::string plate = Manager::getPathServerPlate(intOf(guest, "PLATE_ID"));
  storylist::addPicture(row, plate.empty() ? "image/another/plate_no.png" : plate, {-302, -3}, 1);
  friendrow::addRank(row, intOf(guest, "USER_RANK"));
  row->addChild(rowLabel(fieldOf(guest, "USER_NAME").asString(), 18, {-116, 24}), 1);
  const char* points = status == kNotFriend ? "image/live/txt_friend5.png"
                       : status == kNewFriend ? "image/live/txt_friend30.png"
                                              : "image/live/txt_friend10.png";
  storylist::addPicture(row, points, {411, -25}, 1);
  return row;
}

void NodeGameLiveGuestSelect::changeLayers() {
  shownFace = 1 - shownFace;
  const auto show = [](engine::Node* face) {
    face->stopAllActions();
    face->setVisible(true);
    face->setOpacity(0);
    // The wait equals the fade-out of the other face, so the old one is gone after 0.2 s and the
    // new one is full after 0.4 s.
    face->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds), engine::FadeIn::create(kFadeSeconds)));
  };
  const auto hide = [](engine::Node* face) {
    // Ends a fade still running, which would work against the new one.
    face->stopAllActions();
    face->runAction(engine::FadeOut::create(kFadeSeconds));
  };
  for (engine::Node* face : infoFaces_) shownFace == 0 ? show(face) : hide(face);
  for (engine::Node* face : statFaces_) shownFace == 1 ? show(face) : hide(face);
}

void NodeGameLiveGuestSelect::update(float) {
  if (infoFaces_.empty()) return;
  // Counts frames, not seconds, and swaps on every kFacePeriod-th one.
  if (++faceTimer > kFacePeriod - 1) {
    faceTimer = 0;
    changeLayers();
  }
}

void NodeGameLiveGuestSelect::gotoUnitSelect(engine::Ref* sender) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  // With the drop-down open a tap is not taken as a choice of guest.
  if (sortList_ && sortList_->getIsOpen()) {
    engine::log("open!!!!");
    return;
  }
  const int index = dynamic_cast<engine::Node*>(sender)->getTag();
  if (index < 0 || index >= static_cast<int>(sortedGuests.size())) return;
  DataUser::getInstance()->selectedGuest = sortedGuests[static_cast<size_t>(index)];
  storylist::slideOut(*this, "gotoUnitSelect", Manager::kSePositive, sender);
}

void NodeGameLiveGuestSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToMusicSelect" || name == "gotoUnitSelect") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onACListSelect" && sortList_) {
    sortIndex = sortList_->touchIndex;
    setSortData();
    setUpList();
  } else if (name == "onACListOpen" && !panelLayer->getChildByTag(kSortDimTag)) {
    // One dim layer at most, found by its tag; at z 3 it covers the list but stays under the
    // drop-down at z 4.
    engine::Node* dim = engine::LayerColor::create(popup::kDimColor, visibleSize.width, visibleSize.height);
    popup::addTouchBarrier(dim);
    panelLayer->addChild(dim, kSortDimZ, kSortDimTag);
  } else if (name == "onACListClose") {
    if (engine::Node* dim = panelLayer->getChildByTag(kSortDimTag)) dim->removeFromParent();
  } else if (name == "onGetGuestListComplete") {
    DataServer* server = DataServer::getInstance();
    guestList = mergeGuests(server->getGuestList(), server->getMultiSearchedfriendInfo());
    setSortData();
    // The sort comes first, since setUpList reads sortedGuests, and the nodes must exist before
    // setOutPosition and showNodes move them in.
    if (!listWindow_) setUpUiLater();
    setOutPosition();
    showNodes("onEndShowNodes");
  }
}

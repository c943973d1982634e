/*
 * Builds a small pool of discs and keeps it moving as a ring: a disc that leaves one edge comes
 * back at the other carrying a different song. Touches do not choose a song themselves; they drag
 * the discs or queue a step or a snap, and update() works the steps off frame by frame. Once
 * nothing moves and no finger is down, update() looks for the disc in the middle slot, records its
 * song, tells the parent and draws the song's details. canAction() is the gate between these
 * stages, so a new move cannot start until the last one has ended. A ring with one disc skips the
 * stepping and selection and reacts to taps alone.
 */
#include "scenes/live/select/NodeMusicSelector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "widgets/live/SelectParts.h"

namespace {
// These tags are how later calls find the parts makeDisc puts on a disc, so a part added without
// its tag cannot be shown, hidden or given a new image.
constexpr int kDiscImageTag = 1;
constexpr int kCoverTag = 2;
constexpr int kRareItemTag = 99994;
constexpr int kRareGetTag = 99995;
constexpr int kTypeFrameTag = 99996;
constexpr int kDownloadTag = 99997;
constexpr int kNewTag = 99998;
constexpr float kDiscSize = 260;
constexpr float kSnapSeconds = 0.05f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kMinScale = 0.5f;
constexpr int kTutorialSong = 2001;
constexpr int kLastTutorialPhaseWithOneDisc = 3;
constexpr engine::Vec2 kRareGetAt{-93, 102};
constexpr engine::Vec2 kRareItemAt{-93, 62};
constexpr engine::Vec2 kMarkAt{-90, 136};
constexpr float kMarkY = 276;
constexpr float kMarkX[] = {50, 130, 210};
constexpr int kDailyLive = 1;
constexpr int kEventSongLive = 2;
constexpr int kPvpLive = 3;
constexpr int kTeamScoreEvent = 3;
constexpr int kRareItemEvent = 5;
constexpr int kRareMemberEvent = 6;
constexpr float kTimeTextX = 30;
constexpr float kItemTextX = 56;
constexpr engine::Vec2 kItemIconAt{94, 20};
constexpr float kFrameTextInset = 10;
constexpr const char* kFrameInk = "363636";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// setUpUi cuts the ring to one disc under the same condition (phase below 4), so the two limits
// must change together.
bool inTutorialOneDisc() {
  const DataUser* user = DataUser::getInstance();
  return !user->isTutorialEnd && user->tutorialPhase <= kLastTutorialPhaseWithOneDisc;
}

// The dark cover of a song not open yet, clipped to the disc's round shape so that the
// ground beside the disc stays as it is.
engine::Node* lockCover() {
  auto* shape = engine::DrawNode::create();
  shape->drawSolidCircle({0, 0}, kDiscSize / 2, {1, 1, 1, 1});
  engine::ClippingNode* cover = engine::ClippingNode::create(shape);
  cover->setCascadeOpacityEnabled(true);
  engine::Node* veil = engine::LayerColor::create({0, 0, 0, 178}, kDiscSize, kDiscSize);
  // The layer is moved by half its size so that it is centred on the disc's origin, where the
  // round stencil is drawn.
  veil->setPosition(-kDiscSize / 2, -kDiscSize / 2);
  cover->addChild(veil);
  cover->setVisible(false);
  return cover;
}

// A text on a frame below the disc, from x to the frame's right edge.
engine::Label* frameText(engine::Node* frame, float x, engine::TextHAlignment alignment) {
  const engine::Size size = frame->getContentSize();
  engine::Label* label = Manager::getCommonLbl(16);
  // The width left for text is the frame's less x and the inset: a 200 wide frame with x = 30
  // leaves 160. The lower bound of 0 covers a frame narrower than that, such as one without an
  // image.
  label->setDimensions(std::max(0.0f, size.width - x - kFrameTextInset), size.height);
  label->setAlignment(alignment, engine::TextVAlignment::CENTER);
  const engine::Color4B ink = Manager::hexToColor(kFrameInk, 255);
  label->setTextColor(ink);
  label->setPosition(x, 0);
  frame->addChild(label);
  return label;
}
}  // namespace

NodeMusicSelector* NodeMusicSelector::createWithParent(BaseNode* parent, FieldMapList musicRows,
                                                       FieldMapList discSongs, bool isNormalMode) {
  auto* selector = createNode<NodeMusicSelector>();
  if (!selector) return nullptr;
  selector->parentPanel = parent;
  selector->musicRows = std::move(musicRows);
  selector->discSongs = std::move(discSongs);
  selector->isNormalMode = isNormalMode;
  return selector;
}

// The listener's callbacks capture this, so it must leave the dispatcher before the selector is
// gone.
NodeMusicSelector::~NodeMusicSelector() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
}

// Falls linearly from 1 at the middle to 0.5 at either edge. With width 960, x = 480 gives 1, x =
// 320 gives 800 / 960 = 0.83 and x = 0 gives 0.5; the floor matters for positions beyond the
// edges.
float NodeMusicSelector::scaleAt(float x, float width) {
  return std::max(kMinScale, (width - std::fabs(width / 2 - x)) / width);
}

// The nearer a disc is to the middle, the higher it is drawn, so neighbours that overlap are
// stacked towards the selected one.
int NodeMusicSelector::zOrderAt(float x, float width) { return kTopZ - static_cast<int>(std::fabs(width / 2 - x)); }

// Fades over the outermost slot on either side and reaches 0 at the very edge, which hides the
// jump when a disc changes sides. With slot 160, x = 80 gives 127.5.
float NodeMusicSelector::opacityAt(float x, float width, float slot) {
  if (x < slot) return std::max(0.0f, x / slot * 255);
  if (x > width - slot) return std::max(0.0f, (width - x) / slot * 255);
  return 255;
}

// Rounds to the closest multiple of slot: with slot 160, x = 250 is 1.56 slots and goes to 320.
float NodeMusicSelector::nearestSlot(float x, float slot) { return slot * std::round(x / slot); }

// Both ring sizes are even, so slot number discCount / 2 falls exactly on the middle: 960 / 6 =
// 160, and slot 3 is at 480.
float NodeMusicSelector::slot() const { return visibleSize.width / static_cast<float>(discCount); }

int NodeMusicSelector::wrap(int index) const {
  const int count = static_cast<int>(discSongs.size());
  if (count <= 1) return 0;
  // The remainder of a negative index is negative in C++, so count is added before the second
  // remainder: with 10 songs, -1 becomes 9 and 12 becomes 2. When there are fewer songs than
  // discs, songs repeat around the ring.
  return ((index % count) + count) % count;
}

// True when no snap, step or touch is in progress. Starting a move in between would mix two
// movements, and selecting then would report a song that is only passing the middle.
bool NodeMusicSelector::canAction() const {
  return pendingSnaps == 0 && leftSteps == 0 && rightSteps == 0 && !isTouching_;
}

// A still ring neither drags nor steps, and update() leaves it alone, so its selection has to be
// set by setUpUi.
bool NodeMusicSelector::isStill() const { return inTutorialOneDisc() || discCount == 1; }

void NodeMusicSelector::onEnter() {
  BaseNode::onEnter();
  // A second entry keeps the existing discs, selection and listener instead of building them
  // again.
  if (discLayer) return;
  getSize();
  initValues();
  setUpUi();
  listener_ = engine::EventListenerTouchOneByOne::create();
  listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
  // A cancelled touch has to run the same ending, otherwise isTouching_ would stay true and
  // canAction() would refuse every later move.
  listener_->onTouchCancelled = listener_->onTouchEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
  scheduleUpdate();
}

void NodeMusicSelector::initValues() {
  pendingSnaps = leftSteps = rightSteps = 0;
  lastCentredIndex = -1;
  difficulty = DataUser::getInstance()->selectedDifficulty;
  isTouching_ = false;
  // Must be set before setVisibleMusics, which overwrites it only when the remembered song is in
  // the list; without a match the ring starts at the first song.
  startIndex = 0;
  centredTag = 0;
  isFirstSetup_ = true;
  setVisibleMusics();
}

// Refreshes the download flag in the song rows but redraws nothing; setNewIcons has to follow for
// the discs to show a change. The start index it also updates is read only while the ring is being
// built.
void NodeMusicSelector::setVisibleMusics() {
  const DataUser* user = DataUser::getInstance();
  const int wanted = isNormalMode ? user->selectedMusicId : user->pvpSelectedMusicId;
  for (size_t i = 0; i < discSongs.size(); ++i) {
    FieldMap& song = discSongs[i];
    if (intOf(song, "ID") == wanted) startIndex = static_cast<int>(i);
    song["IS_DOWNLOADED"] = selectparts::isSongDownloaded(fieldOf(song, "MUSIC").asString());
  }
  // Gives centredMusicId a usable value until the ring first comes to rest. Later calls leave it
  // alone, so a refresh does not lose the current selection.
  if (isFirstSetup_ && !discSongs.empty()) {
    isFirstSetup_ = false;
    centredMusicId = intOf(discSongs.front(), "ID");
    engine::log("########     toSetFirstMusic [%d]     selectedMusicId[%d]", centredMusicId, wanted);
  }
}

void NodeMusicSelector::setUpUi() {
  discLayer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, kLayerHeight);
  addChild(discLayer);
  const DataUser* user = DataUser::getInstance();
  // The disc count must be final before the loop below, because slot(), isStill() and the
  // positions all depend on it.
  discCount = user->isWideScreen == 1 ? kWideDiscs : kDiscs;
  if ((user->liveType == 1 || user->liveType == 2) && discSongs.size() == 1) discCount = 1;
  if (!user->isTutorialEnd && user->tutorialPhase < 4) discCount = 1;
  for (int i = 0; i < discCount; ++i) {
    NodeMusic* disc = makeDisc(i, wrap(i + startIndex));
    disc->setPosition(slot() * static_cast<float>(i), kDiscY);
    if (isStill()) disc->setPosition(visibleSize.width / 2, kDiscY);
    discLayer->addChild(disc);
    place(disc);
  }
  setNewIcons();
  if (!isStill()) {
    // Disc 0 holds the start song but stands at the left edge, so the ring rolls in by half its
    // discs. With 6 discs that is 3 slots in 12 frames, after which the start song is in the
    // middle and checkSelection reports it.
    onRight(discCount / 2);
  } else if (inTutorialOneDisc()) {
    // In this tutorial stage the song is fixed and its details are not drawn here.
    centredMusicId = kTutorialSong;
  } else if (!discSongs.empty()) {
    centredMusicId = intOf(discSongs.front(), "ID");
    // checkSelection never runs on a still ring, so the details are drawn directly and no
    // "onDiscSelect" is sent. centredTag stays 0, which is the single disc's tag.
    showMusicProperty();
  }
}

NodeMusic* NodeMusicSelector::makeDisc(int tag, int songIndex) {
  auto* disc = createNode<NodeMusic>();
  disc->setTag(tag);
  disc->songIndex = songIndex;
  // Lets the opacity set in place() carry over to the image, marks and cover, so the disc fades as
  // a whole.
  disc->setCascadeOpacityEnabled(true);
  const int musicId = discSongs.empty() ? 0 : intOf(discSongs[static_cast<size_t>(songIndex)], "ID");
  engine::Node* image = ui::sprite(selectparts::discImage(musicId));
  // Brings images of any size to the disc's width; the test avoids a division by zero when the
  // sprite has no size.
  if (image->getContentSize().width > 0) image->setScale(kDiscSize / image->getContentSize().width);
  image->setCascadeOpacityEnabled(true);
  disc->addChild(image, 0, kDiscImageTag);
  disc->addChild(engine::Sprite::create(), 0, kTypeFrameTag);
  for (const auto& [tag, image, at] : {std::tuple{kRareGetTag, "image/live/icon_rareget.png", kRareGetAt},
                                       std::tuple{kRareItemTag, "image/live/icon_rareitem.png", kRareItemAt}}) {
    engine::Node* icon = ui::sprite(Manager::getPathServerImage(image));
    icon->setPosition(at);
    // These marks are hidden by opacity rather than visibility because showDailyEventMarks brings
    // them up with a fade.
    icon->setOpacity(0);
    disc->addChild(icon, 0, tag);
  }
  disc->addChild(lockCover(), 0, kCoverTag);
  for (const auto& [tag, image] : {std::pair{kDownloadTag, "image/live/icon_dl.png"}, std::pair{kNewTag, "image/live/icon_new.png"}}) {
    engine::Node* icon = ui::sprite(Manager::getPathServerImage(image));
    icon->setPosition(kMarkAt);
    icon->setVisible(false);
    disc->addChild(icon, 3, tag);
  }
  return disc;
}

// Has to run after any change of x, since scale, depth and opacity are all derived from it.
void NodeMusicSelector::place(NodeMusic* disc) {
  const float x = disc->getPositionX();
  if (isStill()) {
    disc->setScale(1);
    disc->setLocalZOrder(kTopZ);
    disc->setOpacity(255);
    return;
  }
  disc->setScale(scaleAt(x, visibleSize.width));
  disc->setLocalZOrder(zOrderAt(x, visibleSize.width));
  disc->setOpacity(static_cast<uint8_t>(opacityAt(x, visibleSize.width, slot())));
}

void NodeMusicSelector::setNewIcons() {
  if (!discLayer) return;
  for (engine::Node* child : discLayer->getChildren()) {
    if (auto* disc = dynamic_cast<NodeMusic*>(child)) setNewIcon(disc);
  }
}

void NodeMusicSelector::setNewIcon(NodeMusic* disc) {
  if (discSongs.empty()) return;
  const FieldMap& song = discSongs[static_cast<size_t>(disc->songIndex)];
  const int id = intOf(song, "ID");
  const FieldMap* row = nullptr;
  for (const FieldMap& candidate : musicRows) {
    // The play count belongs to a song at one difficulty, so both must match. Without such a row
    // the disc's marks stay as they were.
    if (intOf(candidate, "ID") == id && intOf(candidate, "LEVEL") == difficulty) row = &candidate;
  }
  if (!row) return;
  engine::Node* cover = disc->getChildByTag(kCoverTag);
  engine::Node* download = disc->getChildByTag(kDownloadTag);
  engine::Node* fresh = disc->getChildByTag(kNewTag);
  // A song that is not open yet shows the cover alone, whatever its download state.
  if (intOf(song, "IS_NEAREST") == 1) {
    cover->setVisible(true);
    download->setVisible(false);
    fresh->setVisible(false);
    return;
  }
  cover->setVisible(false);
  const bool downloaded = fieldOf(song, "IS_DOWNLOADED").asBool();
  download->setVisible(!downloaded);
  // The new mark needs a downloaded song and the download mark a missing one, so the two never
  // show together at their shared position.
  fresh->setVisible(downloaded && intOf(*row, "PLAY_COUNT") == 0 && isNormalMode);
}

// Shifts a disc and, past an edge, moves it a full width while its song moves by discCount, which
// keeps neighbouring discs on consecutive songs. With width 960 and 6 discs, a disc with song 2 at
// x = -10 goes to 950 with song 8, or song 1 if there are only 7. One crossing is handled per
// call, so dx must stay below the width.
void NodeMusicSelector::moveMusic(NodeMusic* disc, float dx) {
  float x = disc->getPositionX() + dx;
  int index = disc->songIndex;
  if (x < 0) {
    x += visibleSize.width;
    index += discCount;
  } else if (x > visibleSize.width) {
    x -= visibleSize.width;
    index -= discCount;
  }
  // The image and marks are replaced only on a crossing, not on each frame of movement.
  if (index != disc->songIndex) {
    disc->songIndex = wrap(index);
    ui::setSpriteImage(disc->getChildByTag(kDiscImageTag),
                       selectparts::discImage(intOf(discSongs[static_cast<size_t>(disc->songIndex)], "ID")));
    setNewIcon(disc);
  }
  disc->setPositionX(x);
  place(disc);
}

void NodeMusicSelector::moveMusics(float dx) {
  for (engine::Node* child : discLayer->getChildren()) {
    if (auto* disc = dynamic_cast<NodeMusic*>(child)) moveMusic(disc, dx);
  }
}

// Puts the discs exactly on their slots at once, which also removes rounding error gathered over
// the quarter steps.
void NodeMusicSelector::snapAll() {
  for (engine::Node* child : discLayer->getChildren()) {
    auto* disc = dynamic_cast<NodeMusic*>(child);
    if (!disc) continue;
    moveMusic(disc, nearestSlot(disc->getPositionX(), slot()) - disc->getPositionX());
  }
}

void NodeMusicSelector::setMusicPositionByIndex() {
  // onTouchEnded clears isTouching_ before it calls this; with the flag still set the snap would
  // be refused and the discs left between slots.
  if (!canAction()) return;
  // The whole snap counts once, although each disc runs the callback below. The first callback
  // brings the count to 0, and the test there keeps the others from making it negative, which
  // would block canAction() for good.
  ++pendingSnaps;
  for (engine::Node* child : discLayer->getChildren()) {
    auto* disc = dynamic_cast<NodeMusic*>(child);
    if (!disc) continue;
    const float x = nearestSlot(disc->getPositionX(), slot());
    disc->setLocalZOrder(zOrderAt(x, visibleSize.width));
    disc->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kSnapSeconds, {x, disc->getPositionY()}),
                              engine::ScaleTo::create(kSnapSeconds, scaleAt(x, visibleSize.width)),
                              engine::FadeTo::create(kSnapSeconds, static_cast<uint8_t>(opacityAt(x, visibleSize.width, slot())))),
        engine::CallFunc::create([this] {
          if (pendingSnaps > 0) --pendingSnaps;
        })));
  }
}

// Queues n slots of movement to the left, which brings songs with higher indexes to the middle.
// Returns false and changes nothing while the ring is busy.
bool NodeMusicSelector::onLeft(int n) {
  if (!canAction()) return false;
  leftSteps = kStepFrames * n;
  return true;
}

bool NodeMusicSelector::onRight(int n) {
  if (!canAction()) return false;
  rightSteps = kStepFrames * n;
  return true;
}

// The details, play counts and new marks all depend on the difficulty, so both are redrawn for the
// song already in the middle.
void NodeMusicSelector::setDifficulty(int d) {
  difficulty = d;
  showMusicProperty();
  setNewIcons();
}

void NodeMusicSelector::update(float) {
  if (isStill()) return;
  stepDiscs();
  // Snaps end on their own frame; the selection waits for the ring to stand.
  if (pendingSnaps == 0 && canAction()) checkSelection();
}

void NodeMusicSelector::stepDiscs() {
  const float quarter = slot() / kStepFrames;
  if (leftSteps > 0) {
    --leftSteps;
    // The last frame of a step snaps instead of moving. With slot 160, one step is three moves of
    // 40, so 120 in all, and the snap rounds this up to 160.
    leftSteps == 0 ? snapAll() : moveMusics(-quarter);
  }
  if (rightSteps > 0) {
    --rightSteps;
    rightSteps == 0 ? snapAll() : moveMusics(quarter);
  }
}

void NodeMusicSelector::checkSelection() {
  const int middle = discCount / 2;
  for (engine::Node* child : discLayer->getChildren()) {
    auto* disc = dynamic_cast<NodeMusic*>(child);
    // Rounding tolerates small errors in the resting position when looking for the disc on the
    // middle slot.
    if (!disc || static_cast<int>(std::round(disc->getPositionX() / slot())) != middle) continue;
    // Runs on every frame at rest, so an unchanged song must end here or the parent would be told
    // again each time.
    if (disc->songIndex == lastCentredIndex || discSongs.empty()) return;
    lastCentredIndex = disc->songIndex;
    centredTag = disc->getTag();
    const FieldMap& song = discSongs[static_cast<size_t>(disc->songIndex)];
    centredMusicId = intOf(song, "ID");
    isCentredNearest = intOf(song, "IS_NEAREST") == 1;
    // The centred fields are already up to date, so the parent can read the new song from its
    // handler. The details are drawn afterwards and so reflect what the handler changed in the
    // user data.
    if (parentPanel) parentPanel->eventFromView("onDiscSelect", this);
    hideMusicProperty();
    showMusicProperty();
    return;
  }
}

bool NodeMusicSelector::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 origin = convertToWorldSpace({0, 0});
  const engine::Vec2 at = touch->getLocation();
  // Besides touches above or below the ring, this refuses those made while the node is shifted
  // sideways from the screen's left edge, as during a horizontal slide. Returning false also means
  // that no move or end follows for that touch.
  if (!canAction() || std::fabs(origin.x) > 0.5f || at.y < origin.y || at.y > origin.y + kLayerHeight) return false;
  touchStart_ = touchLast_ = at;
  isReversed_ = false;
  isTap_ = true;
  isTouching_ = true;
  firstMoveX_ = 0;
  return true;
}

void NodeMusicSelector::onTouchMoved(engine::Touch* touch) {
  const float dx = touch->getLocation().x - touchLast_.x;
  // touchLast_ is not updated while the finger is within the slop, so the first real move includes
  // that distance and the discs catch up with the finger. A still ring always returns here, so any
  // touch on it ends as a tap.
  if ((isTap_ && std::fabs(touch->getLocation().x - touchStart_.x) < kTapSlop) || isStill()) return;
  // Turning back during a drag marks it as reversed, and onTouchEnded then settles on the nearest
  // slot instead of treating it as a swipe.
  if (!isReversed_ && ((firstMoveX_ < 0 && dx > 0) || (firstMoveX_ > 0 && dx < 0))) isReversed_ = true;
  if (firstMoveX_ == 0 && !isReversed_) firstMoveX_ = static_cast<int>(dx);
  if (isTap_) Manager::playSE("se_swipe", false);
  isTap_ = false;
  // Forgetting the last song makes checkSelection report and redraw even when the drag ends on the
  // same one, whose details are removed just below.
  lastCentredIndex = -1;
  hideMusicProperty();
  touchLast_ = touch->getLocation();
  moveMusics(dx);
}

void NodeMusicSelector::onTouchEnded(engine::Touch* touch) {
  isTouching_ = false;
  touchLast_ = touch->getLocation();
  const float x = touchLast_.x;
  const float half = slot() / 2;
  if (!isTap_) {
    const float d = touchStart_.x - x;
    // A short swipe would fall back to its old slot if merely snapped, so it gets a full step.
    // With slot 160, a 50 drag plus three moves of 40 makes 170, which snaps to 160, exactly one
    // slot. From half a slot on, the nearest slot is the right one.
    if (!isReversed_ && d > kTapSlop && d < half) {
      onLeft();
    } else if (!isReversed_ && d < -kTapSlop && d > -half) {
      onRight();
    } else {
      setMusicPositionByIndex();
    }
    return;
  }
  const float middleX = visibleSize.width / 2;
  if (isStill()) {
    if (x > middleX - kMiddleTapReach && x < middleX + kMiddleTapReach && parentPanel) {
      parentPanel->eventFromView("onDiscTap", this);
    }
    return;
  }
  // The tapped slot is compared with the middle one: with slot 160, a tap at x = 330 is slot 2, so
  // the ring moves right by 3 - 2 = 1 and brings that disc to the middle.
  const int e = static_cast<int>(std::round(x / slot()));
  const int m = discCount / 2;
  if (e < m) {
    onRight(m - e);
    Manager::playSE("se_swipe", false);
  } else if (e > m) {
    onLeft(e - m);
    Manager::playSE("se_swipe", false);
  } else if (isCentredNearest) {
    engine::log("まだこれから");
  } else {
    engine::log("#1-1 ****onDiscTap");
    if (parentPanel) parentPanel->eventFromView("onDiscTap", this);
  }
}

void NodeMusicSelector::hideMusicProperty() {
  removeChildByTag(kPropertyTag);
  if (!discLayer) return;
  // All discs are cleared, not just the centred one, because checkSelection has already moved
  // centredTag to the new disc by the time it calls this.
  for (engine::Node* child : discLayer->getChildren()) {
    for (const int tag : {kRareItemTag, kRareGetTag, kTypeFrameTag}) {
      if (engine::Node* part = child->getChildByTag(tag)) part->setOpacity(0);
    }
  }
}

void NodeMusicSelector::showMusicProperty() {
  hideMusicProperty();
  DataUser* user = DataUser::getInstance();
  const FieldMap song = DataMaster::getInstance()->getMusicTitleByDUSetting(centredMusicId, difficulty);
  // Without master data for this song and difficulty the old details stay removed and nothing
  // replaces them.
  if (song.empty()) return;
  const FieldMap record = user->userMusic_get(centredMusicId, difficulty);
  engine::Node* panel = engine::Node::create();
  panel->setContentSize({kDiscSize, kDiscSize});
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setCascadeOpacityEnabled(true);
  // With one disc, discCount / 2 is 0 and the slot formula would put the panel at the left edge,
  // so the middle is given directly.
  const float x = discCount == 1 ? visibleSize.width / 2 : slot() * static_cast<float>(discCount / 2);
  panel->setPosition(x, kDiscY);
  addChild(panel, 3, kPropertyTag);
  // A record with neither song nor difficulty counts as no record. Outside the pvp live type, such
  // a song gets the lock text in place of its details.
  const bool noRecord = intOf(record, "MUSIC_ID") == 0 && intOf(record, "DIFFICULTY") == 0;
  if (noRecord && user->liveType != kPvpLive) {
    addLockLabels(panel);
  } else {
    // The type frame and event marks are parts of the disc, not of the panel, so removing the
    // panel does not clear them; hideMusicProperty resets their opacity.
    engine::Node* middle = discLayer->getChildByTag(centredTag);
    if (middle) {
      engine::Node* frame = middle->getChildByTag(kTypeFrameTag);
      ui::setSpriteImage(frame, Manager::getPathServerImage(selectparts::discFrame(intOf(song, "TYPE"))));
      frame->runAction(engine::FadeIn::create(kFadeSeconds));
    }
    bool downloaded = false;
    for (const FieldMap& disc : discSongs) {
      if (intOf(disc, "ID") == centredMusicId) downloaded = fieldOf(disc, "IS_DOWNLOADED").asBool();
    }
    if (downloaded && isNormalMode) addRankMarks(panel, song, record);
    if (user->liveType == kDailyLive) addTimeLeft(panel, song);
    if (user->liveType == kEventSongLive) addEventItems(panel, song);
    if (middle) showDailyEventMarks(middle, song);
  }
  panel->setOpacity(0);
  panel->runAction(engine::FadeIn::create(kFadeSeconds));
}

// A song the player cannot play yet names the rank that opens it, in two lines.
void NodeMusicSelector::addLockLabels(engine::Node* panel) const {
  const DataUser* user = DataUser::getInstance();
  int openRank = 0;
  // Starts as open, so the daily and event live types, which skip the search, and songs without a
  // matching row get no lock text.
  bool open = true;
  if (user->liveType != kDailyLive && user->liveType != kEventSongLive) {
    for (const FieldMap& row : musicRows) {
      if (intOf(row, "ID") != centredMusicId || intOf(row, "LEVEL") != difficulty) continue;
      openRank = intOf(row, "OPEN_RANK");
      open = intOf(row, "IS_NEAREST") == 0;
    }
  }
  if (open) return;
  const struct {
    std::string text;
    int size;
    float y;
  } lines[] = {{engine::formatText("ランク%d", openRank), 24, 130}, {"で開放", 22, 100}};
  for (const auto& line : lines) {
    engine::Label* label = Manager::getCommonLbl2(line.size);
    label->setDimensions(kDiscSize, static_cast<float>(line.size) + 8);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setString(line.text);
    label->setPosition(0, line.y);
    panel->addChild(label);
  }
}

// A daily song's time left, on its frame below the disc.
void NodeMusicSelector::addTimeLeft(engine::Node* panel, const FieldMap& song) {
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/live/frame_time.png"));
  frame->setPosition(kDiscSize / 2, 0);
  panel->addChild(frame, 3);
  engine::Label* label = frameText(frame, kTimeTextX, engine::TextHAlignment::CENTER);
  label->setString(DataMaster::getInstance()->getDailyMusicLeftTime(song));
}

// An event song's item: its icon and how many the player holds, on its frame below the disc.
void NodeMusicSelector::addEventItems(engine::Node* panel, const FieldMap& song) {
  const DataUser* user = DataUser::getInstance();
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/live/frame_score_event_item.png"));
  frame->setPosition(kDiscSize / 2, 0);
  panel->addChild(frame, 3);
  // Both patterns hold one %d, which is filled with the event id below; a team score event takes
  // its icon from a folder of its own.
  const char* icon = user->eventType == kTeamScoreEvent ? "image/event/team_score/%d/icon_score_event_item_small.png"
                                                        : "image/event/score/%d/icon_score_event_item_small.png";
  engine::Node* item = ui::sprite(Manager::getPathServerImage(engine::formatText(icon, user->eventId)));
  item->setPosition(kItemIconAt);
  frame->addChild(item);
  const int held = intOf(DataUser::getInstance()->userScoreEventItem_get(intOf(song, "USE_ITEM_ID")), "ITEM_NUM");
  engine::Label* label = frameText(frame, kItemTextX, engine::TextHAlignment::RIGHT);
  label->setString(Manager::getCommaFormat(held));
}

// The daily events in force for the song: a rare member drop and a rare item drop light
// their marks on the middle disc, the item's below the member's or in its place.
void NodeMusicSelector::showDailyEventMarks(engine::Node* middle, const FieldMap& song) {
  bool rareMember = false;
  bool rareItem = false;
  for (const FieldMap& event : DataMaster::getInstance()->getEnableDailyEventDataByUserIdAndMusicId(
           intOf(song, "ID"), intOf(song, "TYPE"))) {
    rareMember = rareMember || intOf(event, "TYPE") == kRareMemberEvent;
    rareItem = rareItem || intOf(event, "TYPE") == kRareItemEvent;
  }
  if (engine::Node* mark = rareMember ? middle->getChildByTag(kRareGetTag) : nullptr) {
    mark->setPosition(kRareGetAt);
    mark->runAction(engine::FadeIn::create(kFadeSeconds));
  }
  if (engine::Node* mark = rareItem ? middle->getChildByTag(kRareItemTag) : nullptr) {
    // The position is set on each showing because the mark stays on the disc and may still be
    // where the last song put it. With both drops the item is at y = 62 under the member's 102;
    // alone it takes 102.
    mark->setPosition(rareMember ? kRareItemAt : kRareGetAt);
    mark->runAction(engine::FadeIn::create(kFadeSeconds));
  }
}

// Score, combo and clear marks: the last of C, B, A, S that the record reaches.
void NodeMusicSelector::addRankMarks(engine::Node* panel, const FieldMap& song, const FieldMap& record) {
  const std::array<std::string, 3> marks =
      selectparts::rankMarks(DataMaster::getInstance()->getMissionData(intOf(song, "MISSION")), record);
  for (size_t i = 0; i < marks.size(); ++i) {
    // A missing mark leaves its place empty and the others do not close up: without the second,
    // the third still stands at x = 210.
    if (marks[i].empty()) continue;
    engine::Node* mark = ui::sprite(Manager::getPathServerImage(marks[i]));
    mark->setPosition(kMarkX[i], kMarkY);
    panel->addChild(mark, 3);
  }
}

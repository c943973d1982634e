/*
 * Runs one dorm figure as two nested state machines stepped by update. The outer state starts as
 * the action number and picks walking, animation in place, a pause, a talk or the opening walk;
 * movePhase steps the walk or the opening inside it. On first entry the row is read, the pictures
 * are loaded and then she is placed, since later steps need the earlier ones. A tap goes through
 * setTouche, which saves the state; the end of the pause or setUntouche brings it back. Updates
 * finish by writing the position and the visible picture to the nodes, except during a talk.
 */
#include "widgets/dorm/HakoniwaChara.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "widgets/dorm/DormPlaces.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

constexpr int kTalkDelayFrames = 30;
constexpr int kPauseFrames = 60;
constexpr int kWalkWaitFrames = 120;
constexpr int kOpeningEndFrames = 30;
constexpr int kOpeningImageFrames = 30;
constexpr int kTargetDraws = 31;
constexpr float kLineTargetDistance = 3;
constexpr float kAreaTargetDistance = 5;
constexpr float kReachedDistance = 2;
constexpr float kOpeningSpeed = 0.5f;
constexpr float kFramesPerSpanUnit = 0.6f;
constexpr int kSubCharaOneSpan = 100;
constexpr int kSubCharaTwoSpan = 150;
constexpr int kDefaultSpan = 100;
constexpr float kSubCharaOnePoint[2] = {520, 400};
constexpr int kOpeningZ = 11;
constexpr float kFadeSeconds = 0.2f;
constexpr float kHighShare = 0.7f;
constexpr const char* kNoComment = "Vivlune";
constexpr engine::Color4B kBubbleTextColor{54, 54, 54, 255};
constexpr engine::Vec2 kUnderBubbleAt{-36, 0};
constexpr float kBubbleX = 26;
constexpr float kUnderLabelDrop = 9;
constexpr float kLabelRise = 7;
// Opening walk: the start below the screen's right edge, then three turns to the door.
constexpr engine::Vec2 kOpeningStartBase{1163, 636};
constexpr engine::Vec2 kOpeningStartStep{96, 66};
constexpr engine::Vec2 kOpeningTurns[3] = {{643, 325}, {437, 439}, {377, 387}};
// Values 1 to 3 have no name: they are the three legs of the walk, and they also index
// kOpeningTurns for the next target.
enum OpeningPhase { kOpeningBegin = 0, kOpeningWait = 4, kOpeningDone = 5 };
// kInPlace has no case of its own in updateMove; it lands in the default branch, which only
// animates.
enum MovePhase { kChoose = 0, kMoving = 1, kStanding = 2, kInPlace = 99 };

}  // namespace

// The limits are inclusive: 26 characters give size 4 with font 14, while 27 keep size 4 and drop
// to font 13.
HakoniwaChara::BubbleLook HakoniwaChara::bubbleLook(int longest) {
  if (longest <= 14) return {1, 14};
  if (longest <= 19) return {2, 14};
  if (longest <= 21) return {3, 14};
  if (longest <= 26) return {4, 14};
  if (longest <= 30) return {4, 13};
  return {5, 13};
}

HakoniwaChara* HakoniwaChara::createWithParent(Base* scene, NodeHakoniwa* panel, FieldMap detailRow) {
  return createNode<HakoniwaChara>(scene, panel, std::move(detailRow));
}

HakoniwaChara::HakoniwaChara(Base* scene, NodeHakoniwa* panel, FieldMap row)
    : detailRow(std::move(row)), scene_(scene), panel_(panel) {
  parentScene = scene;
}

void HakoniwaChara::onEnter() {
  BaseNode::onEnter();
  // A node can enter the scene again after leaving it; without this guard the pictures would be
  // added twice and her state reset.
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initValues();
  setUpUi();
  scheduleUpdate();
}

void HakoniwaChara::initValues() {
  const auto intOf = [this](const char* key) { return fieldOf(detailRow, key).asInt(); };
  charaId = intOf("CHARA_ID");
  subCharaId = intOf("SUB_CHARA_ID");
  fieldId = intOf("FIELD_ID");
  posId = intOf("POS_ID");
  actionId = intOf("ACTION_ID");
  commentTime = intOf("COMMENT_TIME");
  state = actionId;
  // With no comment time she gets no mark, and a tap can only make her pause.
  if (actionId == kAwayAction) commentTime = 0;
  posRow = detailRow;
  isSubChara = charaId == kSubChara;
  // All four corners get the same point, so code that reads corners works unchanged while she
  // stays on one spot.
  if (isSubChara && subCharaId == 1) {
    posRow["TYPE"] = kPoint;
    for (const char* n : {"1", "2", "3", "4"}) {
      posRow[std::string("X") + n] = kSubCharaOnePoint[0];
      posRow[std::string("Y") + n] = kSubCharaOnePoint[1];
    }
  }
  DataMaster* master = DataMaster::getInstance();
  commentRow = master->getHakoniwaComment(charaId, actionId);
  commentExp = fieldOf(commentRow, "EXP").asInt();
  commentSubId = fieldOf(commentRow, "SUB_ID").asInt();
  imageIndex = 1;
  const FieldMap action = master->getHakoniwaAction(charaId, actionId);
  int span = fieldOf(action, "SPAN").asInt();
  if (action.empty()) span = !isSubChara ? kDefaultSpan : subCharaId == 1 ? kSubCharaOneSpan : kSubCharaTwoSpan;
  // A span of 100 becomes 60 updates per picture, and 150 becomes 90.
  imageFrames = static_cast<int>(std::lround(static_cast<float>(span) * kFramesPerSpanUnit));
  speed = 0.05f;
  movePhase = kChoose;
  waitFrames = kPauseFrames;
  isOpening = panel_->isFirstShow;
  // This comes last because it overrides values set above. Action 1 also decides which picture set
  // addImages loads, and the state set here gives way to kOpening in placeAtStart.
  if (isOpening) {
    fieldId = posId = 0;
    commentTime = commentExp = commentSubId = 0;
    state = kWalking;
    imageFrames = kOpeningImageFrames;
    actionId = 1;
    speed = kOpeningSpeed;
  }
}

void HakoniwaChara::setUpUi() {
  setAnchorPoint({0.5f, 0});
  addImages();
  // The position must be known before isHigh can choose the side of the mark.
  placeAtStart();
  setPosition(position);
  if (commentTime != 0) markKind = isHigh() ? kMarkBelow : kMarkAbove;
  updateImage();
}

void HakoniwaChara::addImages() {
  const auto add = [this](int chara, int n, int image) {
    engine::Node* sprite = ui::sprite(Manager::getPathServerImage(
        engine::formatText("image/hakoniwa/chara%d/chara%d_%d_%d.png", chara, chara, n, image)));
    sprite->setAnchorPoint({0.5f, 0});
    addChild(sprite, 1);
    images_.push_back(sprite);
  };
  // Extra figure 2 loads 0, 1, 2 from set 2 and then 1, 2 from set 3, which puts the right-facing
  // pair at indexes 3 and 4. updateImage relies on that order.
  const bool turns = isSubChara && subCharaId == 2;
  const int n = turns ? 2 : actionId;
  for (int image = 0; image <= 2; ++image) add(charaId, n, image);
  if (turns) {
    add(charaId, 3, 1);
    add(charaId, 3, 2);
  }
}

std::vector<engine::Vec2> HakoniwaChara::corners() const {
  std::vector<engine::Vec2> points;
  for (const char* n : {"1", "2", "3", "4"}) {
    const engine::Vec2 design(fieldOf(posRow, std::string("X") + n).asFloat(), fieldOf(posRow, std::string("Y") + n).asFloat());
    points.push_back(dormplaces::exchangeSystemPos(design, visibleSize));
  }
  return points;
}

int HakoniwaChara::positionType() const { return fieldOf(posRow, "TYPE").asInt(); }

engine::Vec2 HakoniwaChara::randomPoint() const {
  const std::vector<engine::Vec2> points = corners();
  if (positionType() == kLine) return dormplaces::getRandomPos(points[0], points[1]);
  if (positionType() == kArea) return dormplaces::getRandomPos({points[0], points[1], points[2], points[3]});
  return points[0];
}

void HakoniwaChara::placeAtStart() {
  if (isOpening) {
    state = kOpening;
    // Figure 1 starts at design (1259, 702) and figure 8 at (1931, 1164). Higher numbers have
    // farther to walk at the same speed, so they arrive in a file with figure 8 last.
    position = dormplaces::exchangeSystemPos(kOpeningStartBase + kOpeningStartStep * static_cast<float>(charaId), visibleSize);
    return;
  }
  position = randomPoint();
}

bool HakoniwaChara::isHigh() const { return position.y > visibleSize.height * kHighShare; }

float HakoniwaChara::imageWidth() const { return images_.front()->getContentSize().width; }
float HakoniwaChara::imageHeight() const { return images_.front()->getContentSize().height; }
engine::Vec2 HakoniwaChara::touchPoint() const { return {position.x, position.y + imageHeight() / 2}; }

void HakoniwaChara::update(float) {
  switch (state) {
    case kWalking: updateMove(); break;
    case kAboutToTalk:
      updateIdle();
      if (++waitCount >= kTalkDelayFrames) startTalk();
      break;
    // Returning here skips the position and picture writes below, so she stays frozen until
    // setUntouche.
    case kTalking: return;
    case kPausing:
      updateIdle();
      if (++waitCount >= kPauseFrames) state = savedState;
      break;
    case kOpening: updateOpening(); break;
    // Action numbers other than kWalking have no case and animate on the spot.
    default: updateNormal(); break;
  }
  setPosition(position);
  updateImage();
}

void HakoniwaChara::chooseTarget() {
  const int type = positionType();
  if (type != kLine && type != kArea) {
    movePhase = kInPlace;
    return;
  }
  const float away = type == kLine ? kLineTargetDistance : kAreaTargetDistance;
  // The draws are capped so that a short line or small area cannot loop forever. If all 31 are too
  // near, the last one stands, and she may count as arrived at once.
  for (int draw = 0; draw < kTargetDraws; ++draw) {
    target = randomPoint();
    if (target.distance(position) > away) break;
  }
  // Only line walks set the facing; an area walk leaves it as it was.
  if (type == kLine) isFacingRight = target.x > position.x;
  movePhase = kMoving;
}

bool HakoniwaChara::walkTowardsTarget() {
  const float distance = target.distance(position);
  // The early return also keeps a zero distance out of the division below. The step is exactly
  // speed points long, far less than this limit, so she cannot jump past the target.
  if (distance <= kReachedDistance) return true;
  position += (target - position) * (speed / distance);
  updateNormal();
  return false;
}

void HakoniwaChara::updateMove() {
  switch (movePhase) {
    case kChoose:
      imageIndex = 1;
      chooseTarget();
      break;
    case kMoving:
      if (walkTowardsTarget()) {
        movePhase = kStanding;
        // With a wait of 0 an extra figure still spends one update standing, because the count is
        // raised before it is compared.
        waitFrames = isSubChara ? 0 : kWalkWaitFrames;
        waitCount = 0;
      }
      break;
    case kStanding:
      updateIdle();
      if (++waitCount >= waitFrames) {
        movePhase = kChoose;
        imageIndex = 1;
      }
      break;
    default: updateNormal(); break;
  }
}

void HakoniwaChara::updateOpening() {
  if (movePhase == kOpeningBegin) {
    imageIndex = 1;
    target = dormplaces::exchangeSystemPos(kOpeningTurns[0], visibleSize);
    movePhase = 1;
    return;
  }
  if (movePhase < kOpeningWait) {
    if (!walkTowardsTarget()) return;
    // Reaching turn 0 in phase 1 aims at turn 1, and phase 2 aims at turn 2. Phase 3 has no turn
    // left, so it only clears the counter for the closing wait.
    if (movePhase < 3) {
      target = dormplaces::exchangeSystemPos(kOpeningTurns[movePhase], visibleSize);
      if (movePhase == 2) setLocalZOrder(kOpeningZ);
    } else {
      waitCount = 0;
    }
    ++movePhase;
    return;
  }
  if (movePhase != kOpeningWait) return;
  updateIdle();
  if (++waitCount < kOpeningEndFrames) return;
  movePhase = kOpeningDone;
  imageIndex = 1;
  // The pictures are child nodes, so her own fade reaches them only when opacity cascades.
  setCascadeOpacityEnabled(true);
  NodeHakoniwa* panel = panel_;
  // Only the figure with the longest way reports the end, so the panel hears of it once, after the
  // others have had time to finish.
  const bool last = charaId == kLastOpeningChara;
  runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([panel, last] {
    if (last) panel->eventFromView("onEndOpening", nullptr);
  })));
}

void HakoniwaChara::updateNormal() {
  if (++imageCount < imageFrames) return;
  imageCount = 0;
  // The standing picture 0 also goes to 1 here, which is how an action in place resumes after a
  // pause.
  imageIndex = imageIndex == 1 ? 2 : 1;
}

void HakoniwaChara::updateIdle() {
  imageIndex = 0;
  imageCount = 0;
}

void HakoniwaChara::updateImage() {
  const bool facingRightImages = images_.size() > 3 && isFacingRight && imageIndex > 0;
  // Facing right maps 1 to 3 and 2 to 4; the standing picture 0 serves both directions.
  const size_t shown = facingRightImages ? static_cast<size_t>(imageIndex) + 2 : static_cast<size_t>(imageIndex);
  for (size_t i = 0; i < images_.size(); ++i) images_[i]->setVisible(i == shown);
}

bool HakoniwaChara::setTouche() {
  if (isSubChara) return false;
  if (commentTime != 0 && state != kAboutToTalk) {
    savedState = state;
    // The old walking target is dropped, so a walker picks a new one when she resumes.
    movePhase = kChoose;
    state = kAboutToTalk;
    waitCount = 0;
    markKind = kNoMark;
    // Clearing this lets the comment be told once by this figure; later taps fall through to the
    // pause.
    commentTime = 0;
    const std::string now = usertime::nowText();
    // A first-floor girl shown upstairs keeps her own floor in the store.
    const Variant& storedField = detailRow.count(NodeHakoniwa::kStoredFieldKey) ? detailRow.at(NodeHakoniwa::kStoredFieldKey)
                                                                                : fieldOf(detailRow, "FIELD_ID");
    // The same is written to the user data: the row keeps its place and action but loses its
    // comment.
    DataUser::getInstance()->userHakoniwaDetail_update({{"ID", fieldOf(detailRow, "ID")},
                                                        {"FIELD_ID", storedField},
                                                        {"POS_ID", fieldOf(detailRow, "POS_ID")},
                                                        {"CHARA_ID", fieldOf(detailRow, "CHARA_ID")},
                                                        {"ACTION_ID", fieldOf(detailRow, "ACTION_ID")},
                                                        {"COMMENT_TIME", 0},
                                                        {"COMMENT_ID", 0},
                                                        {"COMMENT_STATUS", 0},
                                                        {"SYSTEM_FIRST_TIME", now},
                                                        {"SYSTEM_ACCESS_TIME", now}});
    return true;
  }
  // A tap during a pause must not save kPausing as the state to return to, or she would never
  // leave it. It does not lengthen the pause either.
  if (state != kPausing) {
    savedState = state;
    movePhase = kChoose;
    waitCount = 0;
    state = kPausing;
  }
  return false;
}

void HakoniwaChara::startTalk() {
  state = kTalking;
  savedZOrder = getLocalZOrder();
  // The bubble is her child, so she has to rise above the other figures for it to show in front of
  // them; setUntouche restores the old order.
  setLocalZOrder(overlay::kPopupZ);
  std::string text = fieldOf(commentRow, "COMMENT").asString();
  if (text.empty()) text = kNoComment;
  int longest = 0;
  // "$$" separates lines in the text. The bubble is sized by the longest line, not by the whole
  // text.
  for (const std::string& line : Manager::split(text, "$$")) longest = std::max(longest, Manager::StringCount(line));
  const BubbleLook look = bubbleLook(longest);
  const bool high = isHigh();
  bubble = ui::sprite(Manager::getPathServerImage(engine::formatText(
      high ? "image/hakoniwa/pop_undertxt_%d_%d.png" : "image/hakoniwa/pop_txt_%d_%d.png", charaId, look.size)));
  // The anchor is the bubble's top edge when it hangs below her and its bottom edge when it stands
  // above, so it grows away from her.
  bubble->setAnchorPoint(high ? engine::Vec2(0.5f, 1) : engine::Vec2(0.5f, 0));
  bubble->setPosition(high ? kUnderBubbleAt : engine::Vec2(kBubbleX, imageHeight()));
  addChild(bubble, overlay::kPopupZ);
  engine::Label* label = Manager::getCommonLbl(look.fontSize);
  const engine::Size box = bubble->getContentSize();
  label->setDimensions(box.width, box.height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setLineHeight(static_cast<float>(look.fontSize + 5));
  label->setTextColor(kBubbleTextColor);
  label->setString(Manager::strReplace(text, "$$", "\n"));
  label->setPosition(0, high ? -kUnderLabelDrop : kLabelRise);
  bubble->addChild(label);
}

bool HakoniwaChara::setUntouche() {
  // During the short delay before the bubble appears she is not yet talking, so this returns false
  // and changes nothing.
  if (state != kTalking) return false;
  waitCount = 0;
  state = savedState;
  setLocalZOrder(savedZOrder);
  if (bubble) bubble->removeFromParent();
  bubble = nullptr;
  return true;
}

// Base: the screen lock while a dorm girl talks. The next touch ends her talk and grants her
// comment's experience, shown by a rising "+N" and a star flying to the header, and on a new
// rank the rank-up popup once the star has arrived.
#include <functional>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/NodeCommonHeader.h"
#include "framework/NodeCommonMiniHeader.h"
#include "framework/Ui.h"
#include "widgets/dorm/NodeHakoniwa.h"

namespace {

// Lays an invisible layer over the scene that swallows touches until a talk has been paid out. A
// touch asks the dorm panel to end the talk, and if the panel agrees, grantCommentExp credits the
// user, starts the header's count-up and launches the label and the star. From there timed actions
// carry the work: the star's sequence calls back into the scene on arrival and again after its
// rest, while a separate timer on the scene unlocks the dorm and removes the layer.
constexpr float kLockSeconds = 2;
constexpr float kFlightSeconds = 1;
constexpr float kFadeSeconds = 0.1f;
constexpr float kStarRestSeconds = 0.5f;
constexpr float kEaseOutRate = 5;
constexpr float kEaseInOutRate = 3;
constexpr int kLabelSize = 18;
constexpr float kLabelRise = 30;
constexpr float kHighLabelDrop = 50;
constexpr float kHighShare = 0.8f;
constexpr engine::Vec2 kHeaderTargetOffset{54, 44};
constexpr float kParticleScale = 0.2f;
constexpr engine::Color4B kExpTextColor{155, 235, 213, 255};
constexpr engine::Color4B kExpOutlineColor{0, 88, 156, 255};
constexpr engine::Color4B kExpShadowColor{0, 8, 156, 255};
constexpr int kExpOutlineWidth = 3;
constexpr int kExpShadowBlur = 3;

// A high start turns the motion round, so that the label stays on the screen. With a visible
// height of 640 the limit is 512: a start at y 600 puts the label at 550 and moves it down to 520,
// while a start at 300 rises to 330.
engine::Node* expLabel(int exp, engine::Vec2 start, bool high) {
  engine::Label* label = Manager::getCommonLbl(kLabelSize);
  label->setTextColor(kExpTextColor);
  label->enableOutline(kExpOutlineColor, kExpOutlineWidth);
  label->enableShadow(kExpShadowColor, engine::Size(1, -1), kExpShadowBlur);
  label->setDimensions(0, 0);
  label->setString(engine::formatText("+%d", exp));
  label->setAnchorPoint({0.5f, 0});
  label->setPosition(start.x, high ? start.y - kHighLabelDrop : start.y);
  label->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveBy::create(kFlightSeconds, {0, high ? -kLabelRise : kLabelRise}), kEaseOutRate),
      engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
  return label;
}

// arrived runs when the star has faded at the header, rested after its short rest there.
engine::Node* flyingStar(engine::Vec2 start, engine::Vec2 target, std::function<void()> arrived,
                         std::function<void()> rested) {
  engine::Node* star = ui::sprite(Manager::getPathServerImage("image/hakoniwa/star_exp.png"));
  star->setPosition(start);
  star->setCascadeOpacityEnabled(true);
  // Without the particle effect the star still flies. The effect has no end of its own and goes
  // when the star removes itself.
  if (auto* particle = engine::ParticleSystem::create(Manager::getPathServerImage("particle/p_touch.plist"))) {
    particle->setAutoRemoveOnFinish(true);
    particle->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    particle->setScale(kParticleScale);
    const engine::Size size = star->getContentSize();
    particle->setPosition(size.width / 2, size.height / 2);
    star->addChild(particle, overlay::kPopupZ);
  }
  // Counted from the launch, arrived runs at 1 + 0.1 = 1.1 seconds and rested at 1.6. Both come
  // before the lock goes at 2 seconds, so a longer flight or rest needs a longer kLockSeconds too.
  star->runAction(engine::Sequence::create(
      engine::EaseInOut::create(engine::MoveTo::create(kFlightSeconds, target), kEaseInOutRate),
      engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(std::move(arrived)),
      engine::DelayTime::create(kStarRestSeconds), engine::CallFunc::create(std::move(rested)),
      engine::RemoveSelf::create()));
  return star;
}

// The header that counts the experience up: the common one or the mini one.
template <typename Header>
void countUp(Header* header, int oldRank, int oldExp, int oldMax, const DataUser& user) {
  // The caller passes both headers without a check, and the one not in use is null.
  if (!header) return;
  header->setIncUpdate(oldRank, user.userRank, oldExp, user.userRankExp, oldMax, oldMax, user.userRankExpMax);
}

}  // namespace

void Base::toLockCommenting(bool useCommonHeader) {
  // A second call while the lock is up changes nothing, so the first call's choice of header
  // stands.
  if (getChildByTag(overlay::kCommentLockTag)) return;
  engine::LayerColor* lock = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this, useCommonHeader](engine::Touch*, engine::Event*) {
    engine::log("画面ロックを解除！！！");
    auto* panel = dynamic_cast<NodeHakoniwa*>(getChildByTag(overlay::kDormPreviewTag));
    // The experience is granted just when unlockCommenting returns true. On any other touch the
    // layer swallows it and stays.
    if (panel && panel->unlockCommenting()) grantCommentExp(*panel, useCommonHeader);
    return true;
  };
  // The listener is bound to the layer, so removing the layer also ends the touch blocking.
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, lock);
  addChild(lock, overlay::kPopupZ, overlay::kCommentLockTag);
}

void Base::grantCommentExp(NodeHakoniwa& panel, bool useCommonHeader) {
  Manager::stopVOICE();
  if (!useCommonHeader) commonMiniHeaderAnimation(true);
  const int exp = panel.commentExp;
  engine::log("Add EXP[%d]", exp);
  DataUser* user = DataUser::getInstance();
  // These are copies from before addUserExp. Read after it, they could no longer give the count-up
  // its starting point.
  const int oldRank = user->userRank;
  const int oldExp = user->userRankExp;
  const int oldMax = user->userRankExpMax;
  auto* common = useCommonHeader ? dynamic_cast<NodeCommonHeader*>(getChildByTag(overlay::kCommonHeaderTag)) : nullptr;
  auto* mini = useCommonHeader ? nullptr : dynamic_cast<NodeCommonMiniHeader*>(getChildByTag(overlay::kMiniHeaderTag));
  if (common) common->stopUpdate();
  if (mini) mini->stopUpdate();
  const bool rankUp = user->addUserExp(exp);
  user->updateUserStatus();
  countUp(common, oldRank, oldExp, oldMax, *user);
  countUp(mini, oldRank, oldExp, oldMax, *user);
  const engine::Vec2 start = panel.touchPoint;
  // The mini header's target is shifted right by one screen width: with miniHeaderPosition (-300,
  // 500) and a width of 960 the star flies to (714, 544).
  const engine::Vec2 target =
      useCommonHeader ? headerPosition + kHeaderTargetOffset
                      : engine::Vec2(miniHeaderPosition.x + visibleSize.width, miniHeaderPosition.y) + kHeaderTargetOffset;
  addChild(expLabel(exp, start, start.y > visibleSize.height * kHighShare), overlay::kPopupZ);
  // Captured by value, because the callbacks run long after this method's locals are gone.
  const auto arrived = [this, rankUp, oldRank] {
    if (rankUp) showRankUpPop(oldRank);
  };
  const auto rested = [this, useCommonHeader] {
    if (!useCommonHeader) commonMiniHeaderAnimation(false);
  };
  addChild(flyingStar(start, target, arrived, rested), overlay::kPopupZ);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLockSeconds), engine::CallFunc::create([this] {
    // The panel is looked up again by tag, as it may have been closed during the two seconds.
    if (auto* dorm = dynamic_cast<NodeHakoniwa*>(getChildByTag(overlay::kDormPreviewTag))) dorm->isLocked = false;
    removeChildByTag(overlay::kCommentLockTag);
  })));
}

/*
 * Lays the pages in a row one screen width apart and shifts the whole row so that the current page
 * is centred. Entering the stage builds everything once: the values first, then the touch blocker,
 * the pages and the arrows. An arrow or the timer in update changes currentPage and calls
 * setImgPosition, which starts the slide. While it runs, isSliding makes both arrow handlers
 * return early, and the last page's action clears the flag. Each turn also restarts the time that
 * update measures.
 */
#include "core/Manager.h"
#include "widgets/NodeCommonCharaIntroduce.h"

#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "framework/Ui.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
// The test in update is strictly greater, so with whole-second times a page turns at a difference
// of 10, not 9.
constexpr int64_t kAutoAdvanceSeconds = 9;
constexpr float kCharaFrameSeconds = 3;
constexpr int kArrowsZ = 3;
constexpr const char* kSwipeSound = "se_swipe";
}  // namespace

NodeCommonCharaIntroduce* NodeCommonCharaIntroduce::createWithParent(Base* scene, int startPage) {
  NodeCommonCharaIntroduce* node = createNode<NodeCommonCharaIntroduce>();
  if (node) {
    node->parentScene = scene;
    node->startPage = startPage;
  }
  return node;
}

void NodeCommonCharaIntroduce::onEnter() {
  BaseNode::onEnter();
  // A node can enter the stage more than once; without this guard the pages and the touch listener
  // would be added again.
  if (isBuilt) {
    return;
  }
  isBuilt = true;
  getSize();
  // Must come before setUpUi, which loops up to pageCount and steps on from currentPage 0.
  initValues();
  setUpUi();
  scheduleUpdate();
}

void NodeCommonCharaIntroduce::initValues() {
  pageCount = kPageCount;
  currentPage = 0;
  isSliding = false;
  lastPageTime = engine::Clock::now();
}

void NodeCommonCharaIntroduce::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::LayerColor* blocker = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, w, h);
  addChild(blocker);
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
    engine::log("下を触らせない！！！");
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, blocker);

  engine::Layer* layer = engine::Layer::create();
  layer->setContentSize(visibleSize);
  blocker->addChild(layer);
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg_live_1.png"));
  background->setPosition(w / 2, h / 2);
  layer->addChild(background, 0);

  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  // Filled before addPage and the arrows, which look these names up through gcp.
  positionTable["img_chara"] = wide ? engine::Vec2(166, 90) : engine::Vec2(90, 90);
  positionTable["btn_arrows_span"] = engine::Vec2(wide ? w - 252 : w - 136, 0);
  for (int number = 1; number <= pageCount; ++number) {
    addPage(number, layer);
  }
  setImgPosition(false, true);
  // Steps with wrap-around: a startPage of 10 with eight pages ends on index 2, and zero or less
  // stays on index 0.
  for (int i = 0; i < startPage; ++i) {
    currentPage = (currentPage + 1) % pageCount;
    setImgPosition(false, true);
  }
  engine::Node* arrows = ui::arrowPair("image/load/btn_left.png", "image/load/btn_right.png",
                                       gcp("btn_arrows_span").x, [this](engine::Ref* s) { onLeft(s); },
                                       [this](engine::Ref* s) { onRight(s); });
  arrows->setPosition(w / 2, h / 2);
  layer->addChild(arrows, kArrowsZ, kArrowsTag);
}

// Numbers start at 1 for the image names, while the index in pages is one lower. The character is
// a child of its page and so slides with it.
void NodeCommonCharaIntroduce::addPage(int number, engine::Node* layer) {
  const std::string n = std::to_string(number);
  engine::Node* page = ui::sprite("image/load/img_load" + n + ".png");
  page->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  layer->addChild(page);
  pages.push_back(page);
  engine::Node* chara = ui::sprite("image/smallchara/girl" + n + "_1.png");
  chara->setPosition(gcp("img_chara"));
  page->addChild(chara);
  const std::string first = "image/smallchara/girl" + n + "_1.png";
  const std::string second = "image/smallchara/girl" + n + "_2.png";
  // The page opens on the first picture, so the loop waits, swaps to the second, waits and swaps
  // back: six seconds a round.
  chara->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kCharaFrameSeconds), engine::CallFunc::create([chara, second] { ui::setSpriteImage(chara, second); }),
      engine::DelayTime::create(kCharaFrameSeconds), engine::CallFunc::create([chara, first] { ui::setSpriteImage(chara, first); }))));
}

void NodeCommonCharaIntroduce::setImgPosition(bool animate, bool fromRight) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  if (animate) {
    isSliding = true;
  }
  for (size_t n = 0; n < pages.size(); ++n) {
    // With w = 1000 and currentPage 2, page 2 lands at 500, page 3 at 1500 and page 0 at -1500.
    const float target = w / 2 + (static_cast<float>(n) - static_cast<float>(currentPage)) * w;
    engine::Node* page = pages[n];
    // Each page starts one screen away from its target, so the wrap from the last page to the
    // first also slides by a single width.
    page->setPosition(fromRight ? target + w : target - w, h / 2);
    if (!animate) {
      page->setPosition(target, h / 2);
      continue;
    }
    engine::FiniteTimeAction* move = engine::MoveTo::create(kSlideSeconds, engine::Vec2(target, h / 2));
    // All moves last equally long, so one callback on the last page is enough to end the slide.
    if (n + 1 == pages.size()) {
      page->runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { isSliding = false; })));
    } else {
      page->runAction(move);
    }
  }
}

void NodeCommonCharaIntroduce::onRight(engine::Ref*) {
  if (isSliding) {
    return;
  }
  currentPage = (currentPage + 1) % pageCount;
  lastPageTime = engine::Clock::now();
  setImgPosition(true, true);
  Manager::playSE(kSwipeSound, true);
}

void NodeCommonCharaIntroduce::onLeft(engine::Ref*) {
  if (isSliding) {
    return;
  }
  // Adding pageCount first keeps the result from going negative: from page 0, (0 + 8 - 1) % 8
  // gives 7.
  currentPage = (currentPage + pageCount - 1) % pageCount;
  lastPageTime = engine::Clock::now();
  setImgPosition(true, false);
  Manager::playSE(kSwipeSound, true);
}

void NodeCommonCharaIntroduce::update(float) {
  const int64_t now = engine::Clock::now();
  if (now - lastPageTime > kAutoAdvanceSeconds) {
    // Set here as well as in onRight, which returns early during a slide; that turn is then
    // skipped until the next interval.
    lastPageTime = now;
    onRight(nullptr);
  }
}

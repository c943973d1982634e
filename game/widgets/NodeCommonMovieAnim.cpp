/*
 * Plays numbered still pictures as one animation across the middle of the screen. Creation only
 * stores the scene and the parameters, and the first onEnter reads the movie type and builds the
 * picture, so both must be set before the node enters. The type picks frames, pace and ending: one
 * pass that finishes with an event to parentScene, or an endless loop that sends none.
 */
#include "widgets/NodeCommonMovieAnim.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"

namespace {
constexpr const char* kStoryFrame = "image/movie/movie1/img%d.png";
constexpr const char* kBackgroundFrame = "image/movie/bg/img%d.png";
}  // namespace

NodeCommonMovieAnim* NodeCommonMovieAnim::createWithParent(Base* scene, FieldMap params) {
  NodeCommonMovieAnim* node = createNode<NodeCommonMovieAnim>();
  if (!node) return nullptr;
  node->parentScene = scene;
  node->params = std::move(params);
  return node;
}

NodeCommonMovieAnim* NodeCommonMovieAnim::createWithParent(Base* scene, BaseNode* owner, FieldMap params) {
  NodeCommonMovieAnim* node = createWithParent(scene, std::move(params));
  if (!node) return nullptr;
  node->parentNode = owner;
  node->hasParentNode = true;
  return node;
}

void NodeCommonMovieAnim::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initValues();
  setUpUi();
}

void NodeCommonMovieAnim::initValues() { movieType = fieldOf(params, "MOVIE_TYPE").asInt(); }

void NodeCommonMovieAnim::setUpUi() {
  const bool story = movieType == kStoryMovie;
  const char* pattern = story ? kStoryFrame : kBackgroundFrame;
  engine::Sprite* picture = engine::Sprite::create(Manager::getPathServerImage(engine::formatText(pattern, 0)));
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  // Frame 0 sets the scale for the whole animation: a picture 568 wide on a screen 1136 wide gets
  // 2. A picture without width keeps its scale, which avoids a division by zero.
  if (picture->getContentSize().width > 0) picture->setScale(visibleSize.width / picture->getContentSize().width);
  addChild(picture);
  engine::Animation* animation = engine::Animation::create();
  for (int frame = 0; frame < (story ? kStoryFrames : kBackgroundFrames); ++frame) {
    animation->addSpriteFrameWithFile(Manager::getPathServerImage(engine::formatText(pattern, frame)));
  }
  animation->setDelayPerUnit(story ? kStoryFrameSeconds : kBackgroundFrameSeconds);
  engine::Animate* play = engine::Animate::create(animation);
  if (!story) {
    picture->runAction(engine::RepeatForever::create(play));
    return;
  }
  // With 44 frames of 1/15 second each, the event follows after about 2.9 seconds.
  picture->runAction(engine::Sequence::create(play, engine::CallFunc::create([this] {
    if (parentScene) parentScene->eventFromView("onEndMovieAnim", nullptr);
  })));
}

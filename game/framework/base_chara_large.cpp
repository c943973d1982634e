// Base: the large card picture, shown over the screen (and the character detail), turned on
// its side; a tap closes it once it has faded in.
#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"

namespace {
constexpr int kLargePictureKind = 12;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kPictureRotation = -90;
}  // namespace

void Base::showCharaLargePopup(int charaId, int evolution) {
  auto* dim = engine::LayerColor::create(popup::kDimColor, visibleSize.width, visibleSize.height);
  addChild(dim, overlay::kPopupZ);
  isCharaLargePopupOpen = false;

  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this, dim](engine::Touch*, engine::Event*) {
    if (isCharaLargePopupOpen) {
      Manager::playSE(Manager::kSeNegative, false);
      dim->removeFromParent();
    }
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, dim);

  auto* content = engine::Layer::create();
  content->setContentSize(visibleSize);
  content->setCascadeOpacityEnabled(true);
  dim->addChild(content);
  const std::string path = Manager::getPathServerCharaImage(charaId, evolution, kLargePictureKind);
  // A picture still missing leaves the dimmed screen alone, closed by the first tap.
  if (engine::FileUtils::getInstance().isFileExist(path)) {
    engine::Sprite* picture = engine::Sprite::create(path);
    picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    picture->setRotation(kPictureRotation);
    content->addChild(picture);
  }
  content->setOpacity(0);
  content->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInSeconds),
                                              engine::CallFunc::create([this] { isCharaLargePopupOpen = true; })));
}

#include "widgets/NodeCommonAgreement.h"

#include "app/Manager.h"
#include "engine/Log.h"
#include "engine/WebView.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFirstPage = "/agree1.html";
constexpr const char* kBackground = "image/another/popup_kiyaku1.png";
constexpr const char* kCloseImage = "image/another/btn_close.png";
constexpr engine::Size kPageSize{900, 420};
constexpr float kPageDrop = 240;
constexpr engine::Vec2 kCloseOffset{508, 280};
constexpr int kButtonZ = 3;
}  // namespace

NodeCommonAgreement* NodeCommonAgreement::createWithParent(Base* parent) {
  auto* panel = new NodeCommonAgreement();
  panel->parentScene = parent;
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool NodeCommonAgreement::init() {
  if (!BaseNode::init()) return false;
  getSize();
  setUpUi();
  return true;
}

void NodeCommonAgreement::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  auto* container = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, w, h);
  popup::addTouchBarrier(container);
  addChild(container, 0);

  engine::Node* background = ui::sprite(kBackground);
  background->setPosition({w / 2, h / 2});
  container->addChild(background, 0);

  pageUrl = Manager::getEnvStaticUrl(kFirstPage);
  auto* page = engine::WebView::create();
  page->setAnchorPoint({0.5f, 0});
  page->setContentSize(kPageSize);
  page->setPosition({w / 2, h / 2 - kPageDrop});
  page->loadURL(pageUrl);
  container->addChild(page, 1);

  engine::Node* close = ui::imageButton(kCloseImage, [this](engine::Ref* sender) { onBack(sender); });
  close->setPosition(engine::Vec2(w / 2, h / 2) + kCloseOffset);
  container->addChild(close, kButtonZ);
  slideRightNodes.push_back(container);
}

void NodeCommonAgreement::onBack(engine::Ref* sender) {
  if (isAnimating) {
    engine::log("Animating!!!!");
    return;
  }
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("backToTop");
}

void NodeCommonAgreement::eventFromView(std::string name, engine::Ref*) {
  if (name != "backToTop") return;
  // The slide that called us still touches the panel after this returns.
  retain();
  autorelease();
  if (parentScene) parentScene->eventFromView("onCloseAgreement", nullptr);
  removeFromParent();
}

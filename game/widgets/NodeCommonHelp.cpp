/*
 * Builds the one-page web panel back to front: the frame goes in first, the web view is centred on
 * the same point, showPage then loads into that view, and the close button comes last.
 */
#include "widgets/NodeCommonHelp.h"

#include "core/Manager.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFrame = "image/another/popup_help.png";
constexpr const char* kPage = "/help.html";
constexpr engine::Size kPageSize{900, 450};
}  // namespace

NodeCommonHelp* NodeCommonHelp::createWithParent(Base* parent) { return createForScene<NodeCommonHelp>(parent); }

void NodeCommonHelp::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  engine::Node* frame = ui::sprite(Manager::getPathServerImage(kFrame));
  frame->setPosition(centre);
  container->addChild(frame, 0);
  addWebView({0.5f, 0.5f}, kPageSize, centre);
  showPage(kPage);
  addCloseButton();
}

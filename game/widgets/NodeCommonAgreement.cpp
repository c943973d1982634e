/*
 * Lays out four terms tabs above one web view and loads the tapped tab's page into it. currentTab,
 * the tab's index in termsTabs, is also the tag onTab compares.
 */
#include "widgets/NodeCommonAgreement.h"

#include "core/Manager.h"

namespace {

const std::vector<NodeCommonWebPanel::Tab>& termsTabs() {
  static const std::vector<NodeCommonWebPanel::Tab> tabs = {
      {"/agree1.html", "image/another/txt_kiyaku1_on.png", "image/another/txt_kiyaku1_off.png",
       "image/another/popup_kiyaku1.png"},
      {"/agree2.html", "image/another/txt_kiyaku2_on.png", "image/another/txt_kiyaku2_off.png",
       "image/another/popup_kiyaku2.png"},
      {"/agree3.html", "image/another/txt_kiyaku3_on.png", "image/another/txt_kiyaku3_off.png",
       "image/another/popup_kiyaku3.png"},
      {"/agree4.html", "image/another/txt_kiyaku4_on.png", "image/another/txt_kiyaku4_off.png",
       "image/another/popup_kiyaku4.png"},
  };
  return tabs;
}

constexpr engine::Size kPageSize{900, 420};
constexpr float kPageDrop = 240;
constexpr float kTabPadding = 12;
constexpr engine::Vec2 kTabsOffset{-83, 220};

}  // namespace

NodeCommonAgreement* NodeCommonAgreement::createWithParent(Base* parent) {
  return createForScene<NodeCommonAgreement>(parent);
}

void NodeCommonAgreement::setUpUi() {
  // In a 960 by 640 view the tabs are placed at (397, 540), and the page stands on y 80 and
  // reaches up to 500, below them.
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  addTabs(termsTabs(), 0, kTabPadding, centre + kTabsOffset, [this](engine::Ref* sender) { onTab(sender); });
  addWebView({0.5f, 0}, kPageSize, {centre.x, centre.y - kPageDrop});
  showPage(termsTabs()[0].page);
  // Must agree with the 0 given to addTabs and with the page shown first.
  currentTab = 0;
  addCloseButton();
}

void NodeCommonAgreement::onTab(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  // Tapping the open tab neither plays the sound nor selects it again.
  if (!item || item->getTag() == currentTab) return;
  Manager::playSE(Manager::kSePositive, false);
  currentTab = item->getTag();
  selectTab(termsTabs(), currentTab);
}

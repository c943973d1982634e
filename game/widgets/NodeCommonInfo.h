// NodeCommonInfo: the news panel of the news popup: news, update notes and apologies of the
// static web host in three tabs, each with a mark while its page is newer than the one the
// player saw. The content waits for the page versions ("onGetInfoWebVersionComplete", which
// the screen passes on); closing sends "onCloseInfo".
#pragma once

#include <array>

#include "widgets/NodeCommonWebPanel.h"

class NodeCommonInfo : public NodeCommonWebPanel {
 public:
  static constexpr int kTabCount = 3;
  enum Tab { kNews = 0, kUpdate = 1, kSorry = 2 };

  static NodeCommonInfo* createWithParent(Base* parent);

  void eventFromView(std::string name, engine::Ref* sender) override;
  bool onShouldStartLoading(engine::WebView* view, const std::string& url) override;
  void onTab(engine::Ref* sender);

  std::array<int, kTabCount> localVersions{};
  std::array<int, kTabCount> serverVersions{};
  int currentTab = -1;
  std::array<engine::Node*, kTabCount> newMarks{};

 private:
  friend class BaseNode;
  NodeCommonInfo() : NodeCommonWebPanel("onCloseInfo", true) {}
  bool init() override;
  void setUpUi() override;
  void setUpUiLater();
  void readVersions();
  // Stores the server's version of the tab as seen; true when it was newer.
  bool markSeen(int tab);
};

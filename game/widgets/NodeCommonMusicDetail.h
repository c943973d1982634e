// NodeCommonMusicDetail: one song as a popup: its disc, title, type and credits, the days a
// daily live offers it, a buy button when it has a store address, and, once the song has
// been cleared ten times, its lyrics as page pictures fetched from the server one by one.
#pragma once

#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonMusicDetail : public BaseNode {
 public:
  static constexpr int kLyricsClears = 10;

  // params: "MUSIC_ID".
  static NodeCommonMusicDetail* createWithParent(Base* scene, FieldMap params);
  void onEnter() override;

  // Fetches the first missing page, or shows the lyrics once every page is here.
  void checkLyricsImage();
  void onMusicDetail(engine::Ref* sender);
  void onLyrics(engine::Ref* sender);
  // "配信日：" and the days of the flags set ("月" .. "日"), or empty when none is set.
  static std::string dayText(const FieldMap& dailyRow);
  // A song's "STORE_ANDROID" names a store page unless it is empty, "0" or "0.0000000".
  static bool hasStoreLink(const std::string& address);

  int musicId = 0;
  int clearCount = 0;
  int lyricsPageCount = 0;
  std::string storeUrl;
  int isLyricsShown = 0;
  engine::Node* contentLayer = nullptr;
  engine::Node* infoLayer = nullptr;
  engine::Node* lyricsLayer = nullptr;
  engine::Node* infoTab = nullptr;
  engine::Node* lyricsTab = nullptr;

 private:
  void initValues();
  void setUpUi();
  void addInfo(engine::Node* frame);
  void addLyricsTabs();
  void addDays();
  void addButtons();
  void setUpUiLater();
  void showTabs(bool lyrics, engine::Ref* sender);
  std::string pagePath(int page) const;

  FieldMap params_;
  bool isBuilt_ = false;
};

// NodeGameLiveMusicFilter: the popup that narrows a music select's songs by girl, song type
// and difficulty. It edits a copy of the user state's filter and, when closed, writes it back
// and tells its panel "musicFilterChanged" or "musicFilterNoChanged", then
// "musicFilterClosed"; the panel removes it.
#pragma once

#include <array>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonACList;

class NodeGameLiveMusicFilter : public BaseNode {
 public:
  static constexpr size_t kFlags = 9;  // all, cute, cool, fine, easy, normal, hard, expert, mother

  static NodeGameLiveMusicFilter* createWithParent(Base* scene, BaseNode* parentPanel);
  // The filter in force keeps a song row the player holds a record of (a song and difficulty
  // open to them), unless its girl, type or difficulty is hidden.
  static bool passes(const FieldMap& row);
  // "該当する楽曲がありません。": the sample stops; the popup's button sends "onCloseNoMusicError".
  static void showNoSongPopup(Base* scene);
  void onEnter() override;
  // The girl drop-down's "onACListSelect", "onACListOpen" and "onACListClose".
  void eventFromView(std::string name, engine::Ref* sender) override;

  // Flips one flag of the copy (the toggles' taps).
  void toggle(size_t index);
  // The close button: writes the copy back when it differs and reports.
  void onBack();
  // The chosen girl's name, or "ー" for all.
  void setFilterName();
  std::string girlNameText() const;
  // The drop-down row of the chosen girl: the last row is all girls.
  int changeACIndex() const;

  BaseNode* parentPanel = nullptr;
  int girlFilter = 0;
  std::array<bool, kFlags> hideFlags{};
  NodeCommonACList* girlList = nullptr;

 private:
  void initValues();
  void setUpUi();
  static std::array<bool*, kFlags> userFlags();
  void addGirlRow(engine::Node* frame);
  std::array<engine::Node*, kFlags> toggles_{};
  engine::Node* frame_ = nullptr;
  engine::Node* girlNameLabel_ = nullptr;
  engine::Node* listBlocker_ = nullptr;
};

// A girl's profile sheet: a column of frames under masks that story points uncover, one at
// a time in increasing mask number, each giving an item; her stand picture cycling through
// her costumes, her two profile voice lines and the share of masks uncovered.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class Label;
}

class NodeGameStoryPersonalProfile : public BaseNode {
 public:
  static constexpr int kOpenPopupTag = 99999973;

  static NodeGameStoryPersonalProfile* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setOpenPercentLbl();
  void showOpenPopup(int frame, const FieldMap& mask);
  // False when the store refused it; nothing changed then.
  bool uncover(int frame, const FieldMap& mask);
  void openMask(int frame, const FieldMap& mask);
  void onSelect(engine::Ref* sender);
  void onCostume(engine::Ref* sender);
  void onVoice(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  // The share of the sheet's masks uncovered, in whole percent (halves rounded up).
  static int percentOf(int uncovered, int total);
  // The same for a girl, over every frame of the profile rows.
  static int openPercent(int girl, const FieldMapList& profileRows);

  int girl = 0;
  int costumeIndex = 0;
  int totalMasks = 0;
  int uncoveredMasks = 0;
  FieldMap standRow;
  FieldMapList profileRows;
  engine::Label* percentLabel = nullptr;
  engine::Node* standPicture = nullptr;
  engine::Node* frames = nullptr;

 private:
  friend class BaseNode;
  NodeGameStoryPersonalProfile() = default;
  void initValues();
  void setUpUi();
  void setPositions();
  void setUpList();
  int progressOf(int frame) const;
  int costumeCount() const;
  std::string standOf(int index) const;
};

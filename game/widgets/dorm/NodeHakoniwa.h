// NodeHakoniwa: one room of the dorm, with the girls the schedule puts there and their comment
// marks. The dorm scene shows a floor; the home screen shows the home room as a preview with
// a button into the dorm. A tap on a girl with a comment makes her talk and locks the screen
// through the scene ("toLockCommenting"); the scene's next touch ends the talk.
#pragma once

#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class HakoniwaChara;

class NodeHakoniwa : public BaseNode {
 public:
  static constexpr int kHomePreview = 0;
  static constexpr int kFirstFloor = 1;
  static constexpr int kSecondFloor = 2;
  // Set once the opening walk has been shown.
  static constexpr const char* kShownKey = "SAVED_KEY_HAKONIWA_IS_SHOW";
  // The floor a schedule row is stored with, when the panel shows it on another floor.
  static constexpr const char* kStoredFieldKey = "STORED_FIELD_ID";
  static constexpr int kToDormButtonTag = 12;
  static constexpr int kMarkZ = 999999998;

  static NodeHakoniwa* createWithParent(Base* scene);
  explicit NodeHakoniwa(Base* scene) { parentScene = scene; }
  ~NodeHakoniwa() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // Ends the talk of the girl that talks; true when a talk was ended.
  bool unlockCommenting();

  int roomMode = kHomePreview;
  std::vector<HakoniwaChara*> charas;
  std::vector<engine::Node*> commentMarks;
  bool isFirstShow = false;
  bool isLocked = false;
  int touchIndex = -1;
  engine::Vec2 touchPoint;
  int commentExp = 0;

  engine::Node* roomLayer() const { return layer_; }

 private:
  void initValues();
  void setUpUi();
  void addBackgrounds();
  void addBg(const std::string& path, int z, int tag);
  void addToDormButton();
  FieldMapList rowsOfRoom(const FieldMapList& rows) const;
  void hideLayersUnder(const FieldMap& row);
  void placeCharas();
  // The girls the rows put in this room, and the extra figures when every girl is away.
  void placeRoomCharas(const FieldMapList& rows);
  void placeChara(FieldMap row, bool withMark);
  void addSubCharas();
  void setListener();
  bool onTouch(engine::Vec2 point);

  engine::Node* layer_ = nullptr;
  bool isBuilt_ = false;
};

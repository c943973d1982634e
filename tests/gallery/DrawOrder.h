// DrawOrder: the screen's nodes in the order they are drawn, and the pictures shown on its
// top layer (after the last layer that dims the screen, a popup's backdrop) and under it,
// each with the row of the pictures table that says what it is.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "PictureTable.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

struct ShownPicture {
  engine::Sprite* sprite = nullptr;
  // Its row; nullptr for a picture the table does not know.
  const PictureRow* row = nullptr;
  std::string relative;
  // Its place in the drawing: later pictures have higher places.
  size_t place = 0;
};

class DrawOrder {
 public:
  DrawOrder(engine::Node* scene, const PictureTable& table);

  // Its place in the drawing.
  size_t placeOf(engine::Node* node) const;
  const std::vector<ShownPicture>& topPictures() const { return top_; }
  // The shown picture the sprite draws; nullptr for one not shown.
  const ShownPicture* pictureOf(const engine::Sprite* sprite) const;
  const std::vector<ShownPicture>& lowerPictures() const { return lower_; }

 private:
  std::map<engine::Node*, size_t> places_;
  std::vector<ShownPicture> top_;
  std::vector<ShownPicture> lower_;
};

// The node is the holder or lies on it (one of its children's children ...).
bool carries(engine::Node* holder, engine::Node* node);
// A frame: a popup's or a panel's sheet, paper in a rim, which words and rows are laid on.
bool isFrame(const ShownPicture& picture);
// A frame no higher than a line of words: a plate that carries one (a count badge, a name plate).
constexpr float kLinePlateHeight = 60;
bool isLinePlate(const ShownPicture& picture);
bool isButtonPicture(const ShownPicture& picture);
// Its look ("popup", "panel"), empty for a picture the table does not know.
std::string lookOf(const ShownPicture& picture);

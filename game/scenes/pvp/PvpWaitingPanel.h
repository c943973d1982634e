// PvpWaitingPanel: what the member and party waiting panels share: a status line whose dots
// run on with each poll answer, and one box per member on a line across the panel.
#pragma once

#include <array>
#include <memory>

#include "engine/Label.h"
#include "scenes/pvp/PvpMemberBoxes.h"
#include "scenes/pvp/PvpRoomPanel.h"

class PvpWaitingPanel : public PvpRoomPanel {
 public:
  // The status line's text with one, two and three dots.
  using DotTexts = std::array<const char*, 3>;

  int dotState = 0;
  engine::Label* statusLabel = nullptr;
  std::unique_ptr<PvpMemberBoxes> boxes;

 protected:
  PvpWaitingPanel(std::string room, const DotTexts& dots) : PvpRoomPanel(std::move(room)), dots_(dots) {}

  // The status line, its three dots showing, along the foot of the panel.
  void addStatusLine(engine::Node* layer, int z);
  // The member boxes on the line at y, as many places as the event's room has.
  void addMemberBoxes(engine::Node* layer, float y,
                      std::function<void(engine::Node* box, const FieldMap& row)> decorate = {});
  // One dot more, or back to one after three.
  void stepDots();

 private:
  DotTexts dots_;
};

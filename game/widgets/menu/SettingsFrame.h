// The frame both settings panels of the menu share: a transparent layer over the screen
// that keeps every touch from what lies below, the live background where there is one, the
// header and back button sliding with the left list, and the frame, a vertical window over
// the panel's container and the cancel and OK row sliding with the right list.
#pragma once

#include <string>
#include <vector>

#include "framework/Ui.h"

namespace engine {
class ScrollView;
}
class BaseNode;

namespace settingsframe {

struct Callbacks {
  ui::TapCallback onBack;
  ui::TapCallback onCancel;
  ui::TapCallback onOk;
};

// Lays the frame on the panel (its panelLayer) and returns the window, which holds a
// container of the window's width and that height, scrolled to its top.
engine::ScrollView* build(BaseNode& panel, const std::string& header, float containerHeight, bool showScrollBar,
                          const Callbacks& callbacks);
// The downloaded copy of a picture (the packaged one when there is none), as a sprite, and
// as a one-item button tagged as given.
std::string path(const std::string& image);
engine::Node* picture(const std::string& image);
engine::Node* button(const std::string& image, ui::TapCallback onTap, int tag = -1);
// A section picture anchored by its upper left corner at (0, top) of the container.
engine::Node* addSection(engine::Node* container, const std::string& image, float top);
// One button of a choice: its tag (the value it picks) and its pictures when chosen and not.
struct Choice {
  int tag;
  const char* on;
  const char* off;
};
using Choices = std::vector<Choice>;

// Image buttons in one menu, padding apart, side by side or stacked from the top, centred
// on the menu's position; each item has its choice's tag and hands itself to the tap.
engine::Node* choiceLine(const Choices& choices, float padding, bool vertical, ui::TapCallback onTap);
// The same with one picture per button, each tagged as given.
engine::Node* buttonLine(const std::vector<std::string>& images, const std::vector<int>& tags, float padding,
                         bool vertical, ui::TapCallback onTap);
// The chosen button shows its on picture, the others their off pictures.
void showChoice(engine::Node* line, const Choices& choices, int chosenTag);

}  // namespace settingsframe

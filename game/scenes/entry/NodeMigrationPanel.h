// NodeMigrationPanel: what the seven data-transfer panels share. Each covers the screen
// with a layer that takes every touch, slides its parts in when made and out when it
// leaves, and hands every event to its host scene, which removes it and makes the next one.
#pragma once

#include <string>

#include "framework/BaseNode.h"
#include "framework/Ui.h"

class NodeMigrationPanel : public BaseNode {
 public:
  void eventFromView(std::string name, engine::Ref* sender) override;

 protected:
  explicit NodeMigrationPanel(Base* scene) { parentScene = scene; }

  // The full-screen layer of the colour, with the touch barrier.
  engine::Node* layFrame(const engine::Color4B& color);
  // The issuing panels' frame: clear layer, the live background, the transfer header.
  engine::Node* layIssueFrame();
  // A picture on the frame, in the right slide list.
  engine::Node* addCard(const std::string& image, const engine::Vec2& at, float scale = 1);
  // A button on the frame (z 3), in the right slide list, or the left one.
  engine::Node* addButton(const std::string& image, const engine::Vec2& at, ui::TapCallback onTap,
                          bool slidesLeft = false);
  // Two buttons side by side, gap apart, the pair centred on the screen.
  void centrePair(engine::Node* left, engine::Node* right, float gap);
  // The parts start out of sight and slide in.
  void slideIn();
  // False (and a log line) while the parts slide; otherwise the panel is busy from now on,
  // for a tap that leaves it.
  bool takeTap();
  // True (and a log line) while the parts slide. For a tap that opens a popup and stays:
  // busy, the panel would take no tap after the popup's no.
  bool isSliding() const;
  // Hands the event to the host scene, which may remove this panel under the call.
  void passToScene(const std::string& name);

  engine::Node* frame = nullptr;
};

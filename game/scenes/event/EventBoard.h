// EventBoard: a small news board for the home screen: on its frame, one line after the other,
// the timed event now in a phase (running, tallying or exchanging, results) with its term,
// and the daily events in force with the time they have left. Made by createWithParent; no
// screen places it yet.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"

class EventBoard : public BaseNode {
 public:
  static constexpr float kShownSeconds = 3;
  static constexpr float kFadeSeconds = 0.2f;

  struct Line {
    std::string caption;
    std::string term;
  };

  static EventBoard* createWithParent(Base* scene);
  void onEnter() override;

  void initValues();
  void setUpUi();
  void changeLayer(size_t index);
  // The lines in their order: the front daily event, the event's lines, the other daily
  // events by type.
  std::vector<Line> linesOf() const;

  int eventType = 0;
  int eventStatus = 0;
  std::vector<std::string> terms;
  FieldMapList dailyEvents;
  std::vector<engine::Node*> lineLayers;

 private:
  std::vector<Line> eventLines() const;
  static Line dailyLine(const FieldMap& row);
  bool isSetUp_ = false;
};

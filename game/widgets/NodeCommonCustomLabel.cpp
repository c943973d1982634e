/*
 * Runs a small state machine, one update per frame: waiting for the delay, counting, then ended.
 * countStep raises currentValue by a digit or by a fixed amount and rewrites the texts until the
 * target is reached. The type chooses the way of counting, the pace and whether leading zeros are
 * kept in a second label. Pausing saves the state and stops update from acting on it.
 */
#include "widgets/NodeCommonCustomLabel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/Ui.h"

namespace {

bool fourDigitType(int type) { return type == 0 || type == 7; }
bool stepType(int type) { return type == 8 || type == 9; }
bool startType(int type) { return type == 4 || type == 5 || type == 6; }

// The number of frames passed over between two steps: 0 steps on each frame, 1 on every second
// frame and 8 on every ninth.
float intervalOf(int type) {
  if (type == 6) {
    return 8;
  }
  return stepType(type) ? 0 : 1;
}

// Fills up to four digits in front of the value: 42 gives "00" and 7 gives "000".
std::string leadingZeros(int value) {
  if (value >= 1000) {
    return "";
  }
  if (value >= 100) {
    return "0";
  }
  return value >= 10 ? "00" : "000";
}

int power10(size_t place) {
  int p = 1;
  for (size_t i = 0; i < place; ++i) {
    p *= 10;
  }
  return p;
}

}  // namespace

// Raises the lowest digit that differs from the target's. From 0 to 25 the units climb to 5, then
// the tens follow: 15, 25. Lower digits already agree, so a current value below the target never
// passes it. Padding matters for zeros: from 0 to 100 the padded form jumps there in one step, the
// plain one goes 10, 20 and so on.
int NodeCommonCustomLabel::digitStep(int current, int target, bool fourDigits) {
  char t[16];
  char c[16];
  std::snprintf(t, sizeof t, fourDigits ? "%04d" : "%d", target);
  std::snprintf(c, sizeof c, fourDigits ? "%04d" : "%d", current);
  const std::string ts = t;
  const std::string cs = c;
  for (size_t place = 0; place < ts.size(); ++place) {
    const char targetDigit = ts[ts.size() - 1 - place];
    const bool currentHas = place < cs.size();
    if (!currentHas || cs[cs.size() - 1 - place] != targetDigit) {
      return current + power10(place);
    }
  }
  return current;
}

NodeCommonCustomLabel* NodeCommonCustomLabel::createWithParams(FieldMap params) {
  NodeCommonCustomLabel* node = createNode<NodeCommonCustomLabel>();
  if (node) {
    node->params = std::move(params);
  }
  return node;
}

void NodeCommonCustomLabel::onEnter() {
  BaseNode::onEnter();
  if (isBuilt) {
    return;
  }
  isBuilt = true;
  initValues();
  setUpUi();
  scheduleUpdate();
}

// Runs on first entry and overwrites what setValue or startCountUp set before it.
void NodeCommonCustomLabel::initValues() {
  labelType = fieldOf(params, "TYPE").asInt();
  targetValue = fieldOf(params, "VALUE").asInt();
  delayFrames = fieldOf(params, "DELAY").asInt();
  incValue = fieldOf(params, "INC_VALUE").asInt();
  stepInterval = intervalOf(labelType);
  // The step types stay still until startCountUp is called; the others begin their delay at once.
  countState = stepType(labelType) ? kStopped : kWaiting;
  frameCounter = 0;
  currentValue = 0;
}

void NodeCommonCustomLabel::setUpUi() {
  const ui::CountLabels labels = ui::countUpLabels(labelType, fieldOf(params, "IS_MAX").asInt() != 0);
  valueLabel = labels.value;
  zeroLabel = labels.zeros;
  if (zeroLabel) {
    addChild(zeroLabel, 0, kZeroLabelTag);
  }
  addChild(valueLabel, 1, kValueLabelTag);
  const int start = fieldOf(params, "START").asInt();
  if (startType(labelType) && start != 0) {
    // Capped at the target, so that the count never begins above it.
    currentValue = std::min(start, targetValue);
    showValue();
  }
}

void NodeCommonCustomLabel::update(float) {
  if (countState == kWaiting) {
    // A delay of 0 still uses one frame, which only changes the state.
    if (frameCounter < delayFrames) {
      ++frameCounter;
    } else {
      frameCounter = 0;
      countState = kCounting;
    }
    return;
  }
  if (countState != kCounting) {
    return;
  }
  if (static_cast<float>(frameCounter) != stepInterval) {
    ++frameCounter;
    return;
  }
  frameCounter = 0;
  countStep();
}

void NodeCommonCustomLabel::countStep() {
  if (stepType(labelType)) {
    if (currentValue < targetValue) {
      // The cap makes the last step land exactly: 95 plus 10 with a target of 100 gives 100.
      currentValue = std::min(currentValue + incValue, targetValue);
    }
  } else {
    currentValue = digitStep(currentValue, targetValue, fourDigitType(labelType));
  }
  if (fourDigitType(labelType) && currentValue >= 1) {
    showLeadingZeros();
  }
  showValue();
  if (currentValue >= targetValue) {
    countState = kEnded;
  }
}

void NodeCommonCustomLabel::showValue() {
  if (valueLabel) {
    ui::setText(valueLabel, std::to_string(currentValue));
  }
}

void NodeCommonCustomLabel::showLeadingZeros() {
  if (zeroLabel) {
    ui::setText(zeroLabel, leadingZeros(currentValue));
  }
}

// Goes back to waiting and not straight to counting, so the delay comes before the first step.
void NodeCommonCustomLabel::startCountUp() { countState = kWaiting; }

// frameCounter is left alone, so a count paused during its delay resumes at the same point of it.
void NodeCommonCustomLabel::pauseCountUp() {
  savedState = countState;
  countState = kStopped;
}

void NodeCommonCustomLabel::resumeCountUp() { countState = savedState; }

void NodeCommonCustomLabel::toEnd() {
  countState = kEnded;
  currentValue = targetValue;
  showValue();
  if (currentValue >= 1) {
    showLeadingZeros();
  }
}

// Changes the numbers only; the text follows at the next step, and an ended count stays ended.
void NodeCommonCustomLabel::setValue(int current, int target) {
  currentValue = current;
  targetValue = target;
}

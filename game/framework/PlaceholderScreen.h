// PlaceholderScreen: a screen not built yet. It shows its class name and a home button, so
// that every scene id can be switched to and left again.
#pragma once

#include <string>

#include "framework/Base.h"

class PlaceholderScreen : public Base {
 public:
  void onEnter() override;
  const std::string& getScreenName() const { return screenName_; }

  static constexpr int kNameLabelTag = 1;

 protected:
  explicit PlaceholderScreen(std::string screenName) : screenName_(std::move(screenName)) {}

 private:
  std::string screenName_;
  bool isBuilt_ = false;
};

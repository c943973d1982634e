// StoryBalloon: the speech balloon of the story players, with the speaker's name plate, the
// text typed out letter by letter and the next-line arrow, styled by the speaker's row of
// the story settings. It counts the letters shown so that the player knows when typing ends.
#pragma once

#include <string>

#include "core/Variant.h"
#include "engine/Types.h"
#include "widgets/story/StoryText.h"

namespace engine {
class Label;
class Node;
class Sprite;
}

class StoryBalloon {
 public:
  static constexpr int kTextTag = 300;
  static constexpr int kNameTag = 301;
  static constexpr int kZ = 3;
  // What a missing balloon or arrow picture shows instead.
  static constexpr const char* kPlaceholder = "image/btn_dmy.png";

  // Adds the (empty, hidden) balloon and arrow to the parent.
  StoryBalloon(engine::Node* parent, engine::Size visibleSize);

  struct Line {
    std::string detail;
    std::string name;
    FieldMap settings;  // the speaker's row of the story settings
    storytext::BalloonPlace place;
    std::string userName;
    int messageSpeed = 0;
  };
  // Removes the previous line's labels and shows this one, typing from the first letter.
  void showLine(const Line& line);
  // The labels of the line shown last go, and the count starts again.
  void clearText();
  bool isTyped() const { return lettersShown_ >= lettersTotal_; }
  int lettersShown() const { return lettersShown_; }
  int lettersTotal() const { return lettersTotal_; }
  // The arrow shows and bobs until the next line.
  void showArrow();
  void hideBalloon();
  // Far off screen, for lines that show something else.
  void moveArrowAway();
  void moveTextAway();

  engine::Sprite* balloon() const { return balloon_; }
  engine::Sprite* arrow() const { return arrow_; }
  engine::Label* textLabel() const;

 private:
  void addNamePlate(const Line& line, const storytext::BalloonStyle& style);
  void addText(const Line& line, const storytext::BalloonStyle& style);
  void placeArrow(const FieldMap& settings);

  engine::Node* parent_;
  engine::Size visible_;
  engine::Sprite* balloon_;
  engine::Sprite* arrow_;
  int lettersShown_ = 0;
  int lettersTotal_ = 0;
};

// The looks of the pack's art style. Each look paints one kind of picture (a button, a popup
// frame, a background, a girl, a card, a note...) from its table row and what it shows.
#pragma once

#include <string>

#include "PictureTable.h"
#include "art/Canvas.h"
#include "art/Subjects.h"

namespace art {

struct Picture {
  const PictureRow& row;
  const Subject& subject;
  // Path relative to the resource root, for looks that read more from it (note kinds).
  const std::string& relative;
  // The caption with "{name}" filled in.
  std::string caption;
};

// Paints the picture on a canvas of the row's size; false with the reason in error.
bool paint(const Canvas& canvas, const Picture& picture, std::string& error);
// Whether the table names a look that exists.
bool isLook(const std::string& look);

// One painter per look, grouped by topic (looks_ui.cpp, looks_scenery.cpp, looks_people.cpp,
// looks_live.cpp, looks_items.cpp, looks_dorm.cpp, looks_shooting.cpp, looks_movie.cpp).
bool paintButton(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintPopup(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintPanel(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintScorecard(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintWords(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintBadge(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintMeter(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintBlank(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintBackground(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintGirls(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintGirl(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintCard(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintCardShadow(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintCardFrame(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintModelPart(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintSparkle(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintNote(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintItem(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintPlate(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintDisc(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintRoom(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintFurniture(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintDormGirl(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintBubble(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintShooting(const Canvas& canvas, const Picture& picture, std::string& error);
bool paintMovie(const Canvas& canvas, const Picture& picture, std::string& error);

}  // namespace art

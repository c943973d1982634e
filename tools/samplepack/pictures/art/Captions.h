// The words a picture carries: its table caption with "{name}" filled by what the picture
// shows, or, for a picture without a subject, words read from its file name
// ("btn_kettei.png" says "決定").
#pragma once

#include <string>

#include "PictureTable.h"
#include "art/Subjects.h"

namespace art {

std::string captionFor(const PictureRow& row, const Subject& subject, const std::string& relative);
// The words of a file name as a player reads them.
std::string wordsOfName(const std::string& relative);

}  // namespace art

// ScreenAudit: a screen held against the sample pack and against what a player sees on it.
// Every picture on it must be in the pack (not the missing-picture stand-in) at the size its
// row of the pictures table gives; every label laid on a picture must lie inside it; no two
// buttons may overlap; and what a player reads must read (TextAudit.h): no text over text,
// enough contrast, nothing cut off, words and not identifiers, lines broken where Japanese
// allows. Each breach is one line naming the picture or the text.
#pragma once

#include <string>
#include <vector>

#include "PictureTable.h"
#include "TextAudit.h"

namespace engine {
class Node;
}

// draw gives the frame of the screen as it stands (GalleryCamera::draw).
std::vector<std::string> auditScreen(engine::Node* scene, const PictureTable& table, const FrameDrawer& draw);
// The pictures table of the sample pack's source.
const PictureTable& samplePackPictures();

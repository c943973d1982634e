// ScreenAudit: a screen held against the sample pack as a player would see it. Every picture
// on it must be in the pack (not the missing-picture stand-in) at the size its row of the
// pictures table gives; every label laid on a picture must lie inside it; no two buttons
// may overlap. Each breach is one line naming the picture.
#pragma once

#include <string>
#include <vector>

#include "PictureTable.h"

namespace engine {
class Node;
}

std::vector<std::string> auditScreen(engine::Node* scene, const PictureTable& table);
// The pictures table of the sample pack's source.
const PictureTable& samplePackPictures();

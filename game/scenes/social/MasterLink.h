// The link a mission or panel-mission row carries in "URL" and "URL_VALUE": a web address
// (a text beginning with "http"), or a scene id whose screen receives "URL_VALUE" as its jump
// target; "0" (a master number 0 reads "0.0000000") links nowhere.
#pragma once

#include "core/Variant.h"

namespace masterlink {

bool hasLink(const FieldMap& row);
// Opens the web address or goes to the scene.
void follow(const FieldMap& row);

}  // namespace masterlink

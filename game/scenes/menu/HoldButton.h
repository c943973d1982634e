// A picture that tells when a finger goes down on it and when it lifts (or is taken away),
// for buttons that repeat while held.
#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace holdbutton {

// The picture with a touch listener of its own; pressed runs on a touch that begins on it,
// released when that touch ends or is cancelled. The callbacks get the picture.
engine::Sprite* create(const std::string& image, std::function<void(engine::Node*)> pressed,
                       std::function<void(engine::Node*)> released);

}  // namespace holdbutton

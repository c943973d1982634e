// An image's pixel size from its header (PNG, JPEG), so that sprites know their size
// without a window or a decoder; the backend decodes the pixels when it draws.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Types.h"

namespace engine {

std::optional<Size> readImageSize(const std::vector<uint8_t>& bytes);

}  // namespace engine

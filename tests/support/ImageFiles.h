// The bytes of a PNG's signature and header for a picture of that size: what the engine
// reads an image's size from, without pixels behind it.
#pragma once

#include <cstdint>
#include <string>

std::string pngHeader(uint32_t width, uint32_t height);

// MasterJson: master tables as rows. A table is a JSON array of objects; numbers become
// floats, texts stay texts, and every other value (null, true, false, a list, an object)
// reads as the empty text. An element that is not an object is an empty row; where a key
// repeats, its last value holds.
#pragma once

#include <optional>
#include <string_view>

#include "core/Variant.h"
#include "data/master/PlainText.h"

namespace masterjson {

// nullopt when the text is not one JSON array. skipFirst drops element 0 (the header of
// master files).
std::optional<FieldMapList> parseRows(std::string_view text, bool skipFirst);
// The same, parsed in place.
std::optional<FieldMapList> parseRows(const PlainText& text, bool skipFirst);

}  // namespace masterjson

/*
 * Ties the library to this object's life; only a context whose initialize succeeded finalizes it.
 */
#include "audio/LibraryContext.h"

namespace audio {

LibraryContext::LibraryContext(const LibraryConfig& config) : active_(Library::getInstance().initialize(config)) {}

LibraryContext::~LibraryContext() {
  if (active_) Library::getInstance().finalize();
}

}  // namespace audio

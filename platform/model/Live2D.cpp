/*
 * One process-wide flag; calls are not counted, so a single dispose clears it.
 */
#include "model/Live2D.h"

namespace live2d {
namespace {

bool initialized = false;

}  // namespace

void Live2D::init() { initialized = true; }
void Live2D::dispose() { initialized = false; }
bool Live2D::isInitialized() { return initialized; }

}  // namespace live2d

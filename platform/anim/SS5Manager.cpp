/*
 * Hands out one shared instance, built on the first call.
 */
#include "anim/SS5Manager.h"

namespace ss {

SS5Manager* SS5Manager::getInstance() {
  static SS5Manager manager;
  return &manager;
}

}  // namespace ss

/*
 * Keeps one process-wide link pointer; replacing it does not delete the old link.
 */
#include "net/SceneLink.h"

namespace {

SceneLink* runningLink = nullptr;

}  // namespace

SceneLink* SceneLink::running() { return runningLink; }

void SceneLink::installRunning(SceneLink* link) { runningLink = link; }

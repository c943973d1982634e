// A whole live headless in a fresh writable folder (see LiveHarness).
#pragma once

#include <gtest/gtest.h>

#include "support/LiveHarness.h"
#include "support/TempDir.h"

class LiveRun : public testing::Test {
 protected:
  static constexpr float kFrame = LiveHarness::kFrame;

  WritableDirFixture dir;
  LiveHarness live{dir.path()};
  RecordingHost& host = live.host;
};

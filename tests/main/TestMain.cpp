// Every test program's entry: GoogleTest's own, with each test begun on the process state a
// new start of the program has, so that its tests pass run together, in any order
// (--gtest_shuffle), as well as one process each.
#include <gtest/gtest.h>

#include "support/ProcessState.h"

namespace {

class FreshProcessForEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { startAsFreshProcess(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessForEachTest);
  return RUN_ALL_TESTS();
}

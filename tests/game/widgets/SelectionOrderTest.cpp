/*
 * Checks that SelectionOrderObj hands out the lowest free number from 1 up to its size, and -1
 * when none is left.
 */
#include <gtest/gtest.h>

#include "framework/SelectionOrderObj.h"

TEST(SelectionOrder, numbers_are_reused_lowest_first) {
  SelectionOrderObj order(5);
  EXPECT_EQ(order.getOrder(), 1);
  EXPECT_EQ(order.getOrder(), 2);
  EXPECT_EQ(order.getOrder(), 3);
  // 1 and 3 stay taken, so the gap at 2 is filled before 4 is given out.
  order.unsetOrder(2);
  EXPECT_EQ(order.getOrder(), 2);
  EXPECT_EQ(order.getOrder(), 4);
  order.clearOrder();
  EXPECT_EQ(order.getOrder(), 1);
}

TEST(SelectionOrder, a_full_order_gives_minus_one_until_a_number_is_freed) {
  SelectionOrderObj order(3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(order.getOrder(), i);
  }
  EXPECT_EQ(order.getOrder(), -1);
  order.unsetOrder(3);
  EXPECT_EQ(order.getOrder(), 3);
  SelectionOrderObj none(0);
  EXPECT_EQ(none.getOrder(), -1);
  // Freeing a number beyond the size adds nothing to hand out.
  none.unsetOrder(1);
  EXPECT_EQ(none.getOrder(), -1);
}

// What the player pays and what they get for it, and a reward with the row that says it was
// given: each in one change of the store, kept whole or not at all. Item triples are rows
// with "ITEM_TYPE", "ITEM_ID" and "ITEM_NUM".
#include "data/user/DataUser.h"

namespace {

void grant(DataUser& user, const FieldMap& item, int sign) {
  user.addItemByType(fieldOf(item, "ITEM_TYPE").asInt(), fieldOf(item, "ITEM_ID").asInt(),
                     sign * fieldOf(item, "ITEM_NUM").asInt());
}

}  // namespace

bool DataUser::presentWithMark(const FieldMap& present, const FieldMap& mark, MarkWriter writeMark) {
  return inOneChange("present with its mark", [&] {
    if (!present.empty()) userPresent_insert(present);
    (this->*writeMark)(mark);
  });
}

bool DataUser::exchangeItem(const FieldMap& paid, const FieldMap& got, const FieldMap& mark, MarkWriter writeMark) {
  return inOneChange("exchange", [&] {
    grant(*this, paid, -1);
    grant(*this, got, 1);
    if (writeMark) (this->*writeMark)(mark);
  });
}

bool DataUser::recoverStamina(const FieldMap& paid, int stamina) {
  return inOneChange("stamina", [&] {
    grant(*this, paid, -1);
    userStamina += stamina;
    updateUserStatus();
  });
}

bool DataUser::raiseCardLimit(const FieldMap& paid, int step, std::pair<int, int>& limits) {
  return inOneChange("member limit", [&] {
    grant(*this, paid, -1);
    FieldMap info = userInfo_get();
    limits.first = fieldOf(info, "USER_CARD_MAX").asInt();
    limits.second = limits.first + step;
    info["USER_CARD_MAX"] = std::to_string(limits.second);
    userInfo_update(info);
  });
}

// The user records of the friend answers: the keys copied from the answer's user object as
// texts, and the computed ones. Which keys a record carries depends on the list it is for.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/Variant.h"

namespace net {

enum class FriendRecordKind { guest, friendList, request, search, multiSearch };

FieldMap friendRecord(const nlohmann::json& user, FriendRecordKind kind);

}  // namespace net

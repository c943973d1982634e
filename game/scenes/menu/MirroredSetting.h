// A setting of the settings store together with its user-state mirror: saving writes the
// mirror first and then the key, so the two never differ once the call returns.
#pragma once

#include "data/user/DataUser.h"

namespace mirrored {

void save(const char* key, int DataUser::*mirror, int value);
void save(const char* key, float DataUser::*mirror, float value);
void save(const char* key, bool DataUser::*mirror, bool value);

}  // namespace mirrored

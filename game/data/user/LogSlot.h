// The numbered log slots of userLogData that several features keep their numbers in.
#pragma once

#include "core/Variant.h"

class DataUser;

// The slot's row, created with every value "0" and both times now when missing.
FieldMap logSlot(DataUser& user, int id);

/*
 * Serves the server client's requests about the player by forwarding them to the DataUser and
 * DataMaster singletons, keeping no state of its own.
 */
#include "net/DataUserLink.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"

FieldMap DataUserLink::userInfo() { return DataUser::getInstance()->userInfo_get(); }

void DataUserLink::storeUserId(const std::string& userId) {
  // The row is read first so that the update carries its other columns along with the changed one.
  FieldMap row = DataUser::getInstance()->userInfo_get();
  row["USER_ID"] = userId;
  DataUser::getInstance()->userInfo_update(row);
}

void DataUserLink::storeInfoText(const std::string& column, const std::string& text) {
  FieldMap row = DataUser::getInstance()->userInfo_get();
  row[column] = text;
  DataUser::getInstance()->userInfo_update(row);
}

int DataUserLink::currentSceneId() { return DataUser::getInstance()->currentSceneId; }

void DataUserLink::clearMasterCaches() { DataMaster::getInstance()->clearCache(); }

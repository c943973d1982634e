/*
 * Picks a character's background from her master data and checks that the file exists before
 * returning its path.
 */
#include "widgets/social/CharaBackground.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/FileUtils.h"

std::string charaBackgroundPath(int charaId, int status) {
  const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
  std::string name = fieldOf(chara, "BG").asString();
  const std::string evolved = fieldOf(chara, "BG_2").asString();
  // Only status 1 asks for the evolved picture; an empty name, "0" and "0.0000000" count as none,
  // and "BG" stays.
  if (status == 1 && !evolved.empty() && evolved != "0" && evolved != "0.0000000") name = evolved;
  const std::string path = Manager::getPathServerImage("image/bg/" + name + ".png");
  return name.empty() || !engine::FileUtils::getInstance().isFileExist(path) ? Manager::getPathServerImage("image/bg/bg1.png")
                                                                               : path;
}

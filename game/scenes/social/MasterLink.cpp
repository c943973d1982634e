/*
 * Tells whether a row's link leads anywhere and follows it to the browser or to a scene.
 */
#include "scenes/social/MasterLink.h"

#include <cstdlib>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"

namespace masterlink {

bool hasLink(const FieldMap& row) {
  const std::string url = fieldOf(row, "URL").asString();
  return !url.empty() && url != "0" && url != "0.0000000";
}

// Ask hasLink first: "0" or an empty text becomes scene 0 here, as atoi returns 0 for what it
// can't read.
void follow(const FieldMap& row) {
  const std::string url = fieldOf(row, "URL").asString();
  if (url.compare(0, 4, "http") == 0) {
    engine::log("お知らせ %s", url.c_str());
    engine::openURL(url);
    return;
  }
  const int scene = std::atoi(url.c_str());
  engine::log("遷移 %d", scene);
  // Stored before the scene change, so the new screen finds its target when it starts.
  DataUser::getInstance()->jumpTargetId = fieldOf(row, "URL_VALUE").asInt();
  Manager::gotoScene(scene);
}

}  // namespace masterlink

// Base: a player's profile as a popup over the screen, and the question that puts a card on
// the player's own profile page.
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/social/NodeGameProfile.h"

namespace {
// Shows a player's profile over the screen and lets the player put a card on their own profile
// page. The showProfilePopup without arguments gathers the user's own data into a record and
// passes it to the overload, which opens the panel for whatever record it gets. The member-change
// question is a separate popup with its own tag; its yes button updates the profile row and then
// tells the screen.
constexpr int kMainPartyPriority = 1;
}

void Base::showProfilePopup() {
  DataUser* user = DataUser::getInstance();
  const FieldMap info = user->userInfo_get();
  const FieldMapList parties = user->userParty_get();
  // The fallback if no party has priority 1: the last party, or an empty map without parties.
  // Priorities 3, 1, 2 pick the second party; 3, 2 keep the last.
  FieldMap main = parties.empty() ? FieldMap{} : parties.back();
  for (const FieldMap& party : parties) {
    if (fieldOf(party, "PRIORITY").asInt() == kMainPartyPriority) {
      main = party;
      break;
    }
  }
  // The party names its first member in CHARA_ID_1; the record gets the CHARA_ID and STATUS of the
  // row found for it.
  const FieldMap leader = user->userChara_get(fieldOf(main, "CHARA_ID_1").asInt());
  showProfilePopup({{"userid", fieldOf(info, "USER_ID").asString()},
                    {"userrank", fieldOf(info, "USER_RANK").asInt()},
                    {"username", fieldOf(info, "USER_NAME").asString()},
                    {"plateid", fieldOf(info, "PLATE_ID").asInt()},
                    {"lcharaid", fieldOf(leader, "CHARA_ID").asInt()},
                    {"lcharastatus", fieldOf(leader, "STATUS").asInt()}});
}

void Base::showProfilePopup(FieldMap record) {
  if (isProfilePopupOpen) return;
  // Clears a layer left under this tag, so closing by tag can't meet two.
  removeChildByTag(overlay::kProfileTag);
  const popup::Frame frame = popup::open(this, overlay::kProfileTag);
  if (NodeGameProfile* panel = NodeGameProfile::createWithParent(this, std::move(record))) {
    frame.dim->addChild(panel, overlay::kPopupZ, overlay::kProfilePanelTag);
  }
  isProfilePopupOpen = true;
}

void Base::closeProfilePopup() {
  removeChildByTag(overlay::kProfileTag);
  isProfilePopupOpen = false;
}

void Base::showProfileMemberChangePopup(FieldMap params) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const popup::Frame frame = popup::open(this, overlay::kProfileMemberChangeTag);
  const char* form = fieldOf(params, "status").asInt() > 0 ? "進化後" : "進化前";
  engine::Node* picture = ui::sprite("image/system/popup_4.png");
  picture->setPosition(w / 2, h / 2);
  ui::addPopupHeading(picture, "プロフィール変更");
  ui::addPopupBody(picture,
                   engine::formatText("プロフィールページに\n表示されるメンバーを\n%s(%s)\nに変更しますか？",
                                      fieldOf(params, "name").asString().c_str(), form),
                   ui::kPopupBodyHeight);
  frame.content->addChild(picture);
  popup::addButton(frame.content, "image/system/btn_no.png", {w / 2 - 100, h / 2 - 170}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(overlay::kProfileMemberChangeTag);
  });
  // Copies params, since the press comes after this method has returned.
  popup::addButton(frame.content, "image/system/btn_yes.png", {w / 2 + 100, h / 2 - 170}, [this, params] {
    Manager::playSE(Manager::kSePositive, false);
    removeChildByTag(overlay::kProfileMemberChangeTag);
    DataUser* user = DataUser::getInstance();
    // Starts from the stored row and changes three fields, so the others are handed back
    // unchanged.
    FieldMap row = user->userProfileData_get();
    row["PROFILE_CHARA_ID"] = std::to_string(fieldOf(params, "masterCharaId").asInt());
    row["PROFILE_CHARA_STATUS"] = std::to_string(fieldOf(params, "status").asInt());
    row["LINK_LEADER_TO_PROFILE"] = "1";
    user->userProfileData_update(row);
    // Sent after the update, so a handler can read the new values.
    eventFromView("onProfileCharaChanged", nullptr);
  });
  popup::scaleIn(frame.content);
}

/*
 * Shows a player's profile card and lets the owner edit name and comment. onEnter draws only the
 * shade and sends a request; setUpUiLater builds the card when eventFromView receives the answer,
 * so labels, boxes and buttons are null until then. An edit runs from editBoxReturn through the
 * server's check to saveCheckedText, with pendingKind and pendingText carrying it between the
 * steps; a name also passes a confirm popup before the check. Another player's card has a report
 * button and perhaps a friend request button in place of the edit buttons.
 */
#include "widgets/social/NodeGameProfile.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/social/CharaBackground.h"

namespace {

constexpr float kFriendRequestScale = 0.8f;

constexpr const char* kDefaultComment = "よろしくお願いします！";
// Stored flag: while it is false, requestProfile posts the own profile instead of fetching it.
constexpr const char* kProfileSentKey = "IS_PROFILE_SEND";
constexpr const char* kInk = "363636";
constexpr const char* kBoxImage = "image/btn_dmy.png";
constexpr const char* kBoxFont = "font/FOT-HummingStd-E.otf";
constexpr int kStandKind = 20;
constexpr int kShadeZ = 0;
constexpr int kCardZ = 3;
constexpr int kReportReason = 100;
// Joined to the end of a kCountKinds entry to make a profile field name, as in "fullcombo" +
// "hard" = "fullcombohard". The order is also that of the card's columns from left to right.
constexpr const char* kSuffixes[] = {"easy", "normal", "hard", "expert", "mother"};
constexpr const char* kCountKinds[] = {"clearcount", "fullcombo", "playcount"};
// Heights of the count rows, in the order of kCountKinds: clear counts at 197, full combos at 107,
// play counts at 17.
constexpr float kCountRows[] = {197, 107, 17};
constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr engine::Color4B kShade{30, 30, 30, 170};

engine::Label* inkLabel(int size, const engine::Size& box, engine::TextHAlignment alignment) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setTextColor(Manager::hexToColor(kInk, 255));
  label->setDimensions(box.width, box.height);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  return label;
}

}  // namespace

NodeGameProfile* NodeGameProfile::createWithParent(Base* scene, FieldMap record) {
  return createForScene<NodeGameProfile>(scene, std::move(record));
}

void NodeGameProfile::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initPlates();
  setUpUi();
  // Comes after setUpUi, because the answer makes setUpUiLater hang the card on panelLayer, which
  // setUpUi creates.
  requestProfile();
}

void NodeGameProfile::setUpUi() {
  auto* shade = engine::LayerColor::create(kShade, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(shade);
  addChild(shade, kShadeZ);
  panelLayer = shade;
  DataUser* user = DataUser::getInstance();
  // A wide screen shows the backdrop beside the card, the widest one masks above and below.
  if (user->isWideScreen != 0) {
    engine::Node* backdrop = ui::sprite(Manager::getPathServerImage(engine::formatText("image/bg/bg_x%d.png", 0)));
    backdrop->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    shade->addChild(backdrop);
  }
  if (user->isWideScreen == 2) showTopBottomMask({0, 0, 0, 255});
}

void NodeGameProfile::requestProfile() {
  // Kept for the panel's life: copying, reporting and the friend request all use this id later.
  targetUserId = fieldOf(userRecord, "userid").asString();
  DataUser* user = DataUser::getInstance();
  isOwnProfile = fieldOf(user->userInfo_get(), "USER_ID").asString() == targetUserId;
  DataServer* server = DataServer::getInstance();
  if (!isOwnProfile) {
    server->getServerUserProfile(targetUserId);
    return;
  }
  // A true result drops the sent flag, so the branch below posts the own profile anew rather than
  // fetching it.
  if (user->checkFullComboCountByMaxCombo2()) AppData::setBool(kProfileSentKey, false);
  if (AppData::getBool(kProfileSentKey)) {
    server->getServerUserProfile(targetUserId);
  } else {
    server->postUserProfile();
  }
}

void NodeGameProfile::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetUserProfileComplete") {
    setUpUiLater();
  } else if (name == "onPostUserProfileComplete") {
    // Only the first post since the flag was dropped builds or refreshes the card. With the flag
    // already set, the event changes nothing here.
    if (!AppData::getBool(kProfileSentKey)) {
      setUpUiLater();
      AppData::setBool(kProfileSentKey, true);
    }
  } else if (name == "onBack") {
    // Held in a local, so that the second call below does not depend on the panel's own field once
    // the panel is closed.
    Base* scene = parentScene;
    if (!scene) return;
    // Closing removes this panel; the slide that called us still runs on it.
    retain();
    // Balances the retain. The hold is given up later, not at once, so the panel outlives the code
    // still running on it and is not leaked.
    autorelease();
    scene->closeProfilePopup();
    scene->eventFromView("closeProfilePopup", nullptr);
  } else if (name == "onCheckUserRegComplete") {
    saveCheckedText();
  } else if (name == "onPostUserInfoComplete") {
    // canEditName is asked anew after the save, and a no shuts the name box. The box is null until
    // the card is built, hence the test before it.
    if (nameBox && !DataUser::getInstance()->canEditName()) nameBox->setEnabled(false);
    showProfilePlate();
  } else if (name == "onSlide") {
    auto* slider = dynamic_cast<NodeCommonSlider*>(sender);
    if (!slider || !plateScroll) return;
    engine::log("SLIDER [%f]", slider->value);
    // The slider's value is a fraction and the scroll wants a percentage: 0.25 jumps to 25.
    plateScroll->jumpToPercentHorizontal(slider->value * 100);
  }
}

// The default stands in for an empty comment and also for any comment while editstatus is 1. That
// status also keeps the edit button off the own card, since addCardTexts adds it only at 0.
std::string NodeGameProfile::shownComment() const {
  const std::string comment = fieldOf(profile, "comment").asString();
  return comment.empty() || fieldOf(profile, "editstatus").asInt() == 1 ? kDefaultComment : comment;
}

void NodeGameProfile::setUpUiLater() {
  // The card is built once; a second answer only refreshes what it shows.
  profile = DataServer::getInstance()->getUserProfile();
  // commentLabel doubles as the sign that the card already stands. By now profile holds the new
  // answer, but only the comment text is redrawn from it.
  if (commentLabel) {
    commentLabel->setString(shownComment());
    return;
  }
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* background = ui::sprite(charaBackgroundPath(fieldOf(profile, "pcharaid").asInt(), fieldOf(profile, "pcharastatus").asInt()));
  background->setPosition(w / 2, h / 2);
  panelLayer->addChild(background, 0);

  engine::Node* header = ui::sprite(Manager::getPathServerImage("image/another/header_profile.png"));
  header->setPosition(w / 2 - 328, h / 2 + 270);
  panelLayer->addChild(header, kCardZ);
  engine::Node* back = ui::imageButton(Manager::getPathServerImage("image/system/btn_back.png"),
                                       [this](engine::Ref* sender) { onBack(sender); });
  back->setPosition(w / 2 - 488, h / 2 + 270);
  panelLayer->addChild(back, kCardZ);
  engine::Node* stand = ui::sprite(Manager::getPathServerCharaImage(
      fieldOf(profile, "pcharaid").asInt(), fieldOf(profile, "pcharastatus").asInt(), kStandKind));
  // Anchored at the middle of its left edge, so stand pictures of different widths all begin at
  // the same x.
  stand->setAnchorPoint(engine::Vec2(0, 0.5f));
  stand->setPosition(w / 2 - 560, h / 2 - 44);
  panelLayer->addChild(stand, 1);
  // This assignment replaces the whole list, so addMenuButtons, which appends to it, has to run
  // afterwards or its buttons would drop out of the slide.
  slideLeftNodes = {header, back, stand};
  addMenuButtons();

  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/another/frame_profile.png"));
  frame->setPosition(w / 2 + 264.5f, h / 2 - 5.5f);
  panelLayer->addChild(frame, kCardZ);
  slideRightNodes = {frame};
  addCardTexts(frame);
  setOutPosition();
  showNodes("onEndShowNodes");
}

// The album (to choose the profile's girl) and the past event ranks, on the own profile in
// the menu only.
void NodeGameProfile::addMenuButtons() {
  constexpr int kMenuTop = 230;
  constexpr int kMenuProfile = 236;
  constexpr int kMenuButtonZ = 2;
  const DataUser* user = DataUser::getInstance();
  if (!isOwnProfile || (user->currentSceneId != kMenuTop && user->currentSceneId != kMenuProfile)) return;
  const bool wide = user->isWideScreen == 1;
  const float h = visibleSize.height;
  // The second form measures from the middle of the screen: at height 640 it gives y 40 and 115,
  // the same as the fixed places, and moves with other heights. The x differs, 110 against 150.
  positionTable["btn_change"] = wide ? engine::Vec2(150, 40) : engine::Vec2(110, h / 2 - 280);
  positionTable["btn_pastrank"] = wide ? engine::Vec2(150, 115) : engine::Vec2(110, h / 2 - 205);
  const struct {
    const char* image;
    const char* place;
    const char* event;
  } buttons[] = {{"image/another/btn_prof.png", "btn_change", "onShowAlbumFromProfile"},
                 {"image/another/btn_rank.png", "btn_pastrank", "onShowPastRankFromProfile"}};
  for (const auto& [image, place, event] : buttons) {
    // The event name is captured as a pointer. It stays valid after the loop because it points to
    // a string literal, not into the local table.
    engine::Node* button = ui::imageButton(Manager::getPathServerImage(image), [this, event = event](engine::Ref* s) {
      Manager::playSE(Manager::kSePositive, false);
      btnEffect(dynamic_cast<engine::Node*>(s));
      parentScene->eventFromView(event, nullptr);
    });
    button->setPosition(gcp(place));
    panelLayer->addChild(button, kMenuButtonZ);
    slideLeftNodes.push_back(button);
  }
}

// Rank and name come from the userRecord the panel was opened with; the comment, counts and
// statuses come from the server's profile. Name and comment each get a label for display and an
// edit box above it for input.
void NodeGameProfile::addCardTexts(engine::Node* frame) {
  engine::Label* rank = Manager::getBMRankLbl();
  rank->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  rank->setHeight(60);
  rank->setString(std::to_string(fieldOf(userRecord, "userrank").asInt()));
  rank->setPosition(68, 512);
  frame->addChild(rank, 2);

  const std::string name = fieldOf(userRecord, "username").asString();
  nameBox = addEditBox(frame, {320, 50}, 22, kMaxNameLength, name, kNameTag, {304, 494});
  // The name can be typed only on the own card and only while canEditName allows it; the comment
  // box below depends on ownership alone.
  nameBox->setEnabled(isOwnProfile && DataUser::getInstance()->canEditName());
  nameLabel = inkLabel(22, {240, 30}, engine::TextHAlignment::CENTER);
  nameLabel->setAdditionalKerning(-1);
  nameLabel->setString(name);
  nameLabel->setPosition(140, 476);
  frame->addChild(nameLabel, 2);

  engine::Label* userId = inkLabel(18, {240, 30}, engine::TextHAlignment::CENTER);
  userId->setString(targetUserId);
  userId->setPosition(140, 421);
  frame->addChild(userId, 2);
  engine::Node* copy =
      ui::imageButton(Manager::getPathServerImage("image/another/btn_copy.png"), [this](engine::Ref*) { onCopy(); });
  copy->setPosition(419, 441);
  frame->addChild(copy, 2);

  // The box gets the raw comment while the label shows shownComment(), so the default text is not
  // put in the box as if the player had written it.
  commentBox = addEditBox(frame, {400, 50}, 18, kMaxCommentLength, fieldOf(profile, "comment").asString(), kCommentTag,
                          {240, 370});
  commentBox->setEnabled(isOwnProfile);
  commentLabel = inkLabel(18, {400, 200}, engine::TextHAlignment::LEFT);
  commentLabel->setLineHeight(22);
  commentLabel->setString(shownComment());
  commentLabel->setPosition(40, 180);
  frame->addChild(commentLabel, 2);

  if (isOwnProfile) {
    // Both edit buttons call onEditName, and their tag decides which box it opens.
    engine::Node* rename = ui::imageButton(Manager::getPathServerImage("image/another/btn_name_change.png"), [this](engine::Ref* s) { onEditName(s); }, kNameTag);
    rename->setPosition(419, 494);
    frame->addChild(rename, 2);
    if (fieldOf(profile, "editstatus").asInt() == 0) {
      engine::Node* edit = ui::imageButton(Manager::getPathServerImage("image/another/btn_edit.png"), [this](engine::Ref* s) { onEditName(s); }, kCommentTag);
      edit->setPosition(419, 314);
      frame->addChild(edit, 2);
    }
  } else {
    reportButton = ui::imageButton(Manager::getPathServerImage("image/another/btn_report.png"),
                                   [this](engine::Ref*) { showReportConfirm(); });
    reportButton->setPosition(419, 314);
    frame->addChild(reportButton, 2);
    // Both statuses must be 0 for the offer to appear; any other value in either one leaves the
    // button out.
    if (fieldOf(profile, "requestedstatus").asInt() == 0 && fieldOf(profile, "requestingstatus").asInt() == 0) {
      addFriendRequestButton(frame);
    }
  }

  addPlate(frame);

  for (int kind = 0; kind < 3; ++kind) {
    for (int d = 0; d < 5; ++d) {
      engine::Label* count = inkLabel(16, {240, 30}, engine::TextHAlignment::CENTER);
      count->setString(std::to_string(fieldOf(profile, std::string(kCountKinds[kind]) + kSuffixes[d]).asInt()));
      // Columns stand 91 apart, from x -58 for easy to 306 for mother (4 * 91 - 58). The boxes are
      // 240 wide and overlap, so it is the centred text that keeps the columns apart.
      count->setPosition(91.0f * static_cast<float>(d) - 58, kCountRows[kind]);
      frame->addChild(count, 2);
    }
  }
}

engine::EditBox* NodeGameProfile::addEditBox(engine::Node* frame, const engine::Size& size, float fontSize,
                                             int maxLength, const std::string& text, int tag, const engine::Vec2& at) {
  engine::EditBox* box = engine::EditBox::create(size, kBoxImage);
  box->setFont(kBoxFont, fontSize);
  // The box lies over its label and shows its text only while it is edited.
  box->setFontColor(kClear);
  box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  box->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  box->setMaxLength(maxLength);
  box->setText(text);
  // Both boxes report to this panel; the editBox methods below tell them apart by comparing with
  // nameBox, so a third box would be treated as the comment.
  box->setDelegate(this);
  box->setTag(tag);
  box->setPosition(at);
  frame->addChild(box, 3);
  return box;
}

// The slide out runs first and then reports "onBack" to eventFromView, which is where the panel is
// closed.
void NodeGameProfile::onBack(engine::Ref* sender) { slideOutOnBack(sender, "onBack"); }

void NodeGameProfile::onEditName(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Anything but the comment tag, including a sender that is no node, is treated as the name
  // button.
  if (button && button->getTag() == kCommentTag) {
    commentBox->openKeyboard();
    return;
  }
  if (!DataUser::getInstance()->canEditName()) {
    parentScene->showPopup({{"type", 7},
                            {"title", "名前変更"},
                            {"message", "月に1回までです。\n既に変更しています。"},
                            {"positiveSelector", ""},
                            {"positiveBtnTitle", "OK"}});
    return;
  }
  engine::log("onPostUserInfoComplete - 月1回までの変更をチェック");
  // The box may have been disabled when the card was built or after an earlier save, so it is
  // opened up before the keyboard.
  nameBox->setEnabled(true);
  nameBox->openKeyboard();
}

// Swaps label for box: the box's text becomes visible and the label underneath hides, so the two
// are not drawn over each other. editBoxEditingDidEnd undoes both steps.
void NodeGameProfile::editBoxEditingDidBegin(engine::EditBox* editBox) {
  editBox->setFontColor(Manager::hexToColor(kInk, 255));
  (editBox == nameBox ? nameLabel : commentLabel)->setVisible(false);
}

void NodeGameProfile::editBoxEditingDidEnd(engine::EditBox* editBox) {
  editBox->setFontColor(kClear);
  (editBox == nameBox ? nameLabel : commentLabel)->setVisible(true);
}

// Single keystrokes need no work; the text is read in editBoxReturn.
void NodeGameProfile::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void NodeGameProfile::editBoxReturn(engine::EditBox* editBox) {
  const FieldMap info = DataUser::getInstance()->userInfo_get();
  const bool isName = editBox == nameBox;
  // New input is compared with the user's stored info, not with the label, which may already show
  // text that has not been saved.
  const std::string stored = fieldOf(info, isName ? "USER_NAME" : "COMMENT").asString();
  const std::string text = editBox->getText();
  // Empty input counts as no change: the stored text returns to the box and nothing is sent.
  if (text.empty()) {
    editBox->setText(stored);
    return;
  }
  if (text == stored) return;
  // Set before any request goes out, because saveCheckedText has only these two fields to tell
  // what was checked and which text to save.
  pendingKind = isName ? kNameTag : kCommentTag;
  pendingText = text;
  if (!isName) {
    DataServer::getInstance()->checkUserRegWithName(pendingText);
    // The new comment shows at once, without waiting for the check.
    commentLabel->setString(text);
    return;
  }
  // Keeps a second popup from opening over the first. The close lambda in showNameConfirm lowers
  // the flag on either answer.
  if (nameConfirmOpen) return;
  nameConfirmOpen = true;
  showNameConfirm();
  // The card shows the new name while the popup asks; answering no puts the stored name back.
  nameLabel->setString(text);
}

void NodeGameProfile::showNameConfirm() {
  const float w = visibleSize.width;
  const popup::Frame frame = popup::open(this, kNameConfirmTag);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/another/popup_namechange.png"));
  picture->setPosition(w / 2, visibleSize.height / 2);
  ui::addPopupHeading(picture, pendingText);
  frame.content->addChild(picture);
  // Shared by both buttons so that popup and flag go together. If the flag stayed set,
  // editBoxReturn would not ask for a name again.
  const auto close = [this] {
    removeChildByTag(kNameConfirmTag);
    nameConfirmOpen = false;
  };
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_no.png"), {w / 2 - 100, 150},
                   [this, close] {
                     Manager::playSE(Manager::kSeNegative, false);
                     close();
                     const std::string old = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_NAME").asString();
                     nameBox->setText(old);
                     nameLabel->setString(old);
                   });
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_yes.png"), {w / 2 + 100, 150},
                   [this, close] {
                     Manager::playSE(Manager::kSePositive, false);
                     close();
                     // Yes only starts the check. The name itself is posted by saveCheckedText
                     // once onCheckUserRegComplete arrives.
                     DataServer::getInstance()->checkUserRegWithName(pendingText);
                   });
  popup::scaleIn(frame.content);
}

void NodeGameProfile::saveCheckedText() {
  // Either text is kept once the server has taken it (DataServer writes it then).
  if (pendingKind == kCommentTag) return DataServer::getInstance()->postUserProfile(pendingText);
  // The right to change the name is asked again at the moment of saving; on a no, nothing is
  // posted.
  if (DataUser::getInstance()->canEditName()) DataServer::getInstance()->postUserInfo(pendingText);
}

void NodeGameProfile::showReportConfirm() {
  Manager::playSE(Manager::kSePositive, false);
  const float w = visibleSize.width;
  const popup::Frame frame = popup::open(this, kReportConfirmTag);
  engine::Node* picture = ui::sprite(Manager::getPathServerImage("image/system/popup_4.png"));
  picture->setPosition(w / 2, visibleSize.height / 2);
  ui::addPopupHeading(picture, "通報");
  ui::addPopupBody(
      picture, engine::formatText("「%s」さんを\n通報しますか？", fieldOf(userRecord, "username").asString().c_str()),
      ui::kPopupBodyHeight);
  frame.content->addChild(picture);
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_no.png"), {w / 2 - 100, 150}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    // Backing out removes only the popup, and the report button stays ready for another tap.
    removeChildByTag(kReportConfirmTag);
  });
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_yes.png"), {w / 2 + 100, 150}, [this] {
    Manager::playSE(Manager::kSePositive, false);
    removeChildByTag(kReportConfirmTag);
    DataServer::getInstance()->postViolationReport(targetUserId, kReportReason, 0, 0);
    // Hidden and disabled together, so one card sends one report. Opening the profile again builds
    // a new button.
    reportButton->setVisible(false);
    ui::setButtonEnabled(reportButton, false);
  });
  popup::scaleIn(frame.content);
}

// Unlike a report, the request goes out on the tap itself, without a confirm popup.
void NodeGameProfile::addFriendRequestButton(engine::Node* frame) {
  engine::Node* request = ui::imageButton(Manager::getPathServerImage("image/friend/btn_friend_offer.png"), [this](engine::Ref* sender) {
    Manager::playSE(Manager::kSePositive, false);
    DataServer::getInstance()->postFriendRequest(targetUserId);
    if (auto* item = dynamic_cast<engine::Node*>(sender)) item->setVisible(false);
    // The field is assigned only after this lambda is made, but it is read at the tap, by which
    // time it is set.
    ui::setButtonEnabled(friendRequestButton, false);
  });
  request->setScale(kFriendRequestScale);
  request->setPosition(409, 539);
  frame->addChild(request, 2);
  friendRequestButton = request;
}

void NodeGameProfile::onCopy() {
  Manager::playSE(Manager::kSePositive, false);
  // targetUserId is a field, so the pointer from c_str() stays valid for the whole call.
  NativeLauncher::nativeLaunch("onClipBoard", targetUserId.c_str(), "", "", 0, 0, 0);
  parentScene->showPopup({{"type", 0},
                          {"title", "ID"},
                          {"message", "コピーしました"},
                          {"positiveSelector", ""},
                          {"positiveBtnTitle", "OK"}});
}

/*
 * Builds the party editor as a row of pages, one for each row of parties, and keeps page index,
 * list index and page button index the same. currentPage links the view to the data: the handlers
 * use it to pick the party they act on. A change is written to DataUser first, then parties is
 * read again and the result posted, so the local list is only a snapshot. The position change
 * learns its party through selectedMainPartyId, which has to be set before the event goes to the
 * scene. Events from child widgets come back through eventFromView.
 */
#include "scenes/lesson/NodeGameLessonPartyTop.h"

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PageView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr float kSlotY = 202;
// Measured inside the frame: the leader at 436, the others 112 further right and left in turn, so
// the table is in slot order and not in order from left to right.
constexpr float kSlotX[NodeGameLessonPartyTop::kSlots] = {436, 548, 324, 660, 212, 772, 100, 884};
constexpr float kSlotSize = 100;
constexpr float kRowY = -260;
// The page's lines under the members: the totals, the three stats under the names the frame
// carries for them, the captain skill.
constexpr float kTotalsY = 108;
constexpr float kStatsY = 58;
constexpr float kSkillY = 32;
constexpr float kLevelBoxDrop = 30;
// The name field's middle above the rename popup's lower edge.
constexpr float kNameFieldY = 66;
constexpr float kMarkSeconds = 0.2f;
constexpr float kMarkEase = 5;
constexpr uint8_t kDimButton = 2;
constexpr const char* kSeSwipe = "se_swipe";
constexpr const char* kTotalKeys[3] = {"TOTAL_VOCAL", "TOTAL_PERFORM", "TOTAL_VISUAL"};
constexpr const char* kBaseKeys[3] = {"TOTAL_VOCAL_BASE", "TOTAL_PERFORM_BASE", "TOTAL_VISUAL_BASE"};
constexpr const char* kTotalColours[3] = {"e4007f", "0068b7", "f39800"};
constexpr engine::Color4B kTotalOutline{255, 255, 255, 255};
constexpr int kTotalOutlineWidth = 2;
constexpr engine::Color4B kTotalShadow{0, 0, 0, 80};
constexpr engine::Size kTotalShadowOffset{1, -1};
// Indexed by TYPE; getPageLayout sends a type other than 2 or 3 to entry 1, so entry 0 only keeps
// the numbering.
constexpr const char* kLevelPlates[4] = {"image/live/img_levelback_cute.png", "image/live/img_levelback_cute.png",
                                         "image/live/img_levelback_cool.png", "image/live/img_levelback_fine.png"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }
std::string slotKey(int slot) { return "CHARA_ID_" + std::to_string(slot); }

// The position is relative to whatever node is passed as page, which here is the frame picture.
// The box is 10 higher than the type size, 32 for size 22, and its left middle lands on the point.
engine::Label* pageLabel(engine::Node* page, int size, const std::string& colour, const engine::Vec2& at, const std::string& text,
                         engine::TextHAlignment align = engine::TextHAlignment::LEFT, float width = 200) {
  engine::Label* label = lessonparts::label(size, colour, {width, static_cast<float>(size) + 10}, align, text);
  // Placed by its left middle, as the page's rows are measured.
  label->setIgnoreAnchorPointForPosition(false);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(at);
  page->addChild(label, 2);
  return label;
}

// The totals stand out from their boxes with a white edge and a soft shadow.
void outlined(engine::Label* label) {
  label->enableOutline(kTotalOutline, kTotalOutlineWidth);
  label->enableShadow(kTotalShadow, kTotalShadowOffset);
}

}  // namespace

NodeGameLessonPartyTop* NodeGameLessonPartyTop::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonPartyTop>(scene);
}

void NodeGameLessonPartyTop::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  parties = DataUser::getInstance()->userParty_get();
  setUpUi();
  const int selected = DataUser::getInstance()->selectedMainPartyId;
  // Party IDs are taken to run from 1 in page order, so party 3 opens page 2. With 0 the view
  // stays on the first page. The buttons are marked again because setUpUi marked them for the page
  // shown then.
  if (selected > 0) {
    engine::log("初期ページ  %d", selected - 1);
    pages->setCurrentPageIndex(selected - 1);
    markPageButtons();
  }
  parentScene->closeLoading();
}

void NodeGameLessonPartyTop::setUpUi() {
  lessonparts::addLayer(*this, true);
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  positionTable["btn_left"] = {wide ? 116.0f : 40.0f, visibleSize.height / 2};
  positionTable["btn_right"] = {visibleSize.width - (wide ? 116.0f : 40.0f), visibleSize.height / 2};
  lessonparts::addPicture(panelLayer, "image/bg/bg56.png", lessonparts::at(*this, 0, 0), 0);
  lessonparts::addTopRow(*this, "image/lesson/header_team.png", [this] { slideOutOnBack(nullptr, "backToTopFromParty"); });
  pages = engine::PageView::create();
  pages->setContentSize(visibleSize);
  pages->setAnchorPoint({0, 0});
  panelLayer->addChild(pages, 1);
  slideRightNodes.push_back(pages);
  for (size_t i = 0; i < parties.size(); ++i) {
    // If no row has PRIORITY 1, mainIndex keeps its initial 0 and the mark stands on the first
    // button.
    if (intOf(parties[i], "PRIORITY") == 1) mainIndex = static_cast<int>(i);
    pages->insertPage(getPageLayout(static_cast<int>(i)), static_cast<int>(i));
  }
  // Swipes reach the data through this listener: the party of the page turned to becomes the
  // selected one, and the buttons follow.
  pages->addEventListener([this](engine::Ref*, engine::PageView::EventType) {
    DataUser* user = DataUser::getInstance();
    user->selectedMainPartyId = intOf(parties[static_cast<size_t>(currentPage())], "ID");
    engine::log("TURNING %d  DataUser::getInstance()->selectedPartyId [%d]", currentPage(), user->selectedMainPartyId);
    markPageButtons();
  });
  slideLeftNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_team_left.png", gcp("btn_left"), [this](engine::Ref* s) {
    btnEffect(dynamic_cast<engine::Node*>(s));
    // Adding kParties before the remainder keeps the index from going negative: from page 0 it
    // gives 7, and the right arrow leads from 7 back to 0.
    turnTo((currentPage() + kParties - 1) % kParties);
  }, 3));
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_team_right.png", gcp("btn_right"), [this](engine::Ref* s) {
    btnEffect(dynamic_cast<engine::Node*>(s));
    turnTo((currentPage() + 1) % kParties);
  }, 3));
  engine::Node* numberFrame = lessonparts::addPicture(panelLayer, "image/lesson/frame_team_num.png", lessonparts::at(*this, 62, kRowY), 2);
  numberFrame->setAnchorPoint({0, 0.5f});
  slideRightNodes.push_back(numberFrame);
  float left = visibleSize.width / 2 + 64;
  for (int i = 0; i < kParties; ++i) {
    const std::string image = engine::formatText("image/lesson/btn_team%d_on.png", i + 1);
    const bool exists = engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(image));
    engine::log(exists ? "file exits  i=[%d]  %s" : "file not found!!!!!!!!!!!  i=[%d]  %s", i, image.c_str());
    engine::Node* button = lessonparts::addButton(panelLayer, image, {0, 0}, [this, i](engine::Ref*) {
      Manager::playSE(kSeSwipe, false);
      pages->scrollToPage(i);
      markPageButtons();
    }, 3, i);
    // The button is made at the origin first because its width, needed to place it by its left
    // edge, is known only afterwards.
    const float width = ui::buttonItem(button)->getContentSize().width;
    const float height = ui::buttonItem(button)->getContentSize().height;
    button->setPosition(left + width / 2, visibleSize.height / 2 + kRowY);
    mainMarkPositions[static_cast<size_t>(i)] = {left + width / 2, visibleSize.height / 2 + kRowY - height / 2 + 44};
    // The left edges stand 64, 126 and 183 right of the middle for the first three, and then 57
    // further each time.
    left += i == 0 ? 62 : 57;
    pageButtons[static_cast<size_t>(i)] = button;
    slideRightNodes.push_back(button);
  }
  mainMark = lessonparts::addPicture(panelLayer, "image/lesson/icon_main.png", mainMarkPositions[static_cast<size_t>(mainIndex)], 4);
  slideRightNodes.push_back(mainMark);
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_remove.png", lessonparts::at(*this, -429, kRowY),
                                                   [this](engine::Ref* s) { onDisband(s); }, 3));
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_position_change.png", lessonparts::at(*this, -258, kRowY),
                                                   [this](engine::Ref* s) { onPosChange(s); }, 3));
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_to_main.png", lessonparts::at(*this, -87, kRowY),
                                                   [this](engine::Ref* s) { onMainParty(s); }, 3));
  markPageButtons();
  setOutPosition();
  showNodes("onEndShowNodes");
  showHelp();
}

// Reads the row from parties, not from the table, so a caller has to refresh the list first, as
// updateParty does. Member rows are looked up by the user's card ID, then the master row by that
// card's CHARA_ID.
engine::Node* NodeGameLessonPartyTop::getPageLayout(int index) {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  const FieldMap& party = parties[static_cast<size_t>(index)];
  const FieldMap leader = user->userChara_get(intOf(party, "CHARA_ID_1"));
  const FieldMap leaderMaster = data->getCharaData(intOf(leader, "CHARA_ID"));
  const int skillId = intOf(leaderMaster, "CAPTAIN_SKILL_ID");
  const int skillSubId = intOf(leaderMaster, "CAPTAIN_SKILL_SUB_ID");
  const lessonparts::SkillText captain = lessonparts::captainSkillText(skillId, skillSubId);
  const FieldMap totals = user->getPartyInfo(intOf(party, "ID"), -1, 0, skillId, skillSubId, 0, 0, FieldMap{}, -1);
  engine::Node* page = engine::Node::create();
  page->setContentSize(visibleSize);
  page->setTag(index);
  engine::Node* frame = lessonparts::addPicture(page, "image/lesson/frame_team.png", lessonparts::at(*this, 0, 0), 1);
  const float top = frame->getContentSize().height;
  pageLabel(frame, 26, lessonparts::kInk, {30, top - 30}, std::to_string(intOf(party, "ID")));
  engine::Label* name = pageLabel(frame, 22, lessonparts::kInk, {80, top - 30}, fieldOf(party, "PARTY_NAME").asString(),
                                  engine::TextHAlignment::LEFT, 260);
  pageLabel(frame, 16, lessonparts::kInk, {40, kSkillY}, skillId == 0 ? captain.name : captain.detail,
            engine::TextHAlignment::LEFT, 600);
  const int total = intOf(totals, kTotalKeys[0]) + intOf(totals, kTotalKeys[1]) + intOf(totals, kTotalKeys[2]);
  outlined(pageLabel(frame, 20, lessonparts::kInk, {560, kTotalsY}, "ライフ " + std::to_string(intOf(totals, "TOTAL_LIFE")),
                     engine::TextHAlignment::LEFT, 160));
  outlined(pageLabel(frame, 20, lessonparts::kInk, {740, kTotalsY}, "総合力 " + std::to_string(total), engine::TextHAlignment::LEFT, 220));
  for (int i = 0; i < 3; ++i) {
    const int value = intOf(totals, kTotalKeys[i]);
    // The bracket shows how far the value is from its base: 1200 over a base of 1000 reads
    // 1200(+200), and 950 reads 950(-50), where the minus comes from the number itself.
    const int difference = value - intOf(totals, kBaseKeys[i]);
    outlined(pageLabel(frame, 18, kTotalColours[i], {560 + 140 * static_cast<float>(i), kStatsY},
                       std::to_string(value) + engine::formatText(difference >= 0 ? "(+%d)" : "(%d)", difference),
                       engine::TextHAlignment::LEFT, 130));
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    const int userCharaId = intOf(party, slotKey(slot + 1).c_str());
    const FieldMap card = user->userChara_get(userCharaId);
    NodeCommonCharaButton* button =
        NodeCommonCharaButton::createWithParent(parentScene, this, intOf(card, "CHARA_ID"), userCharaId, kSlotSize);
    // The tag carries the slot from 0 to 7 back to onSlotTap, which adds 1 for the row's key.
    button->setTag(slot);
    button->setPosition(kSlotX[slot], kSlotY);
    frame->addChild(button, 2);
    // An empty place still gets its button, so it can be tapped to be filled; only the level plate
    // and figure are left out.
    if (userCharaId == 0) continue;
    const int type = intOf(data->getCharaData(intOf(card, "CHARA_ID")), "TYPE");
    engine::Node* plate = ui::sprite(Manager::getPathServerImage(kLevelPlates[type >= 2 && type <= 3 ? type : 1]));
    plate->setPosition(kSlotX[slot], kSlotY - kSlotSize / 2 - 8);
    frame->addChild(plate, 3);
    // As on the live's unit: the level's box stands 30 under the plate's middle.
    engine::Label* level = Manager::getBMTypeLbl(type);
    level->setDimensions(kSlotSize, level->getDimensions().height);
    level->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    level->setString(engine::formatText("l%d", intOf(card, "LEVEL")));
    level->setPosition(plate->getPosition() - engine::Vec2(kSlotSize / 2, kLevelBoxDrop));
    frame->addChild(level, 4);
  }
  lessonparts::addPicture(frame, "image/live/icon_leader.png", {406, 244}, 4);
  // Names of 9 or more characters push the rename button 40 to the right to clear the text.
  lessonparts::addButton(frame, "image/lesson/btn_name.png", {name->getStringLength() < 9 ? 312.0f : 352.0f, 352},
                         [this](engine::Ref* s) { onName(s); }, 3, index);
  return page;
}

// Answers 0 while the page view has not been made, so callers need no check of their own.
int NodeGameLessonPartyTop::currentPage() const { return pages ? pages->getCurrentPageIndex() : 0; }

void NodeGameLessonPartyTop::turnTo(int page) {
  Manager::playSE(kSeSwipe, false);
  pages->scrollToPage(page);
  markPageButtons();
}

void NodeGameLessonPartyTop::markPageButtons() {
  for (int i = 0; i < kParties; ++i) {
    // Entries of the array are null until setUpUi has made their buttons, hence the check. The
    // opacity goes on the item inside the button node.
    if (engine::Node* button = pageButtons[static_cast<size_t>(i)]) ui::buttonItem(button)->setOpacity(i == currentPage() ? 255 : kDimButton);
  }
}

// Rebuilds just the page in view, since name, leader, totals and members are all baked into it
// when it is made. The index is taken before the page is removed, as the view may settle on
// another one while it is gone, and is set again after the insert.
void NodeGameLessonPartyTop::updateParty() {
  const int page = currentPage();
  parties = DataUser::getInstance()->userParty_get();
  pages->removePageAtIndex(page);
  pages->insertPage(getPageLayout(page), page);
  pages->setCurrentPageIndex(page);
  markPageButtons();
  engine::log("#123-1");
  DataServer::getInstance()->postPartyInfo();
}

void NodeGameLessonPartyTop::onSlotTap(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  auto* button = dynamic_cast<NodeCommonCharaButton*>(sender);
  if (!button) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  DataUser* user = DataUser::getInstance();
  const FieldMap& party = parties[static_cast<size_t>(currentPage())];
  // The tapped place is left in DataUser in these three fields before hideNodes starts the way
  // out. A button with tag 2 reads CHARA_ID_3; an empty place gives 0.
  user->selectedMainPartyId = intOf(party, "ID");
  user->partyEditPosition = button->getTag();
  user->partyEditCharaId = intOf(party, slotKey(button->getTag() + 1).c_str());
  engine::log("touch index %d  at page %d", button->getTag(), currentPage());
  parentScene->showLoading();
  hideNodes("onCharaList");
}

void NodeGameLessonPartyTop::onPosChange(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  // The position change panel loads its party by this ID as it enters, so a stale value would open
  // another team.
  DataUser::getInstance()->selectedMainPartyId = intOf(parties[static_cast<size_t>(currentPage())], "ID");
  parentScene->eventFromView("onPosChange", nullptr);
}

void NodeGameLessonPartyTop::onMainParty(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const int page = currentPage();
  if (page == mainIndex) return;
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(page + 1);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (intOf(party, slotKey(slot).c_str()) != 0) continue;
    parentScene->showPopup({{"type", 0}, {"title", "メイン設定"}, {"message", "メンバーがかけているチームは\nメインに設定できません。"}, {"positiveSelector", ""}});
    return;
  }
  // The loop writes the other rows too, not just the new main one, so that PRIORITY 1 is left on a
  // single party and the old main party loses it.
  for (size_t i = 0; i < parties.size(); ++i) {
    FieldMap row = parties[i];
    row["PRIORITY"] = static_cast<int>(i) == page ? 1 : 0;
    user->userParty_update(row);
  }
  mainIndex = page;
  // A second choice within 0.2 seconds would otherwise leave two moves pulling at the mark.
  mainMark->stopAllActions();
  engine::log("btnPos[mainPartyIndex]  %f  %f", mainMarkPositions[static_cast<size_t>(page)].x, mainMarkPositions[static_cast<size_t>(page)].y);
  mainMark->runAction(engine::EaseOut::create(engine::MoveTo::create(kMarkSeconds, mainMarkPositions[static_cast<size_t>(page)]), kMarkEase));
  AppData::setInt("selectedMainPartyId", intOf(party, "ID"));
  // The loop changed copies, so parties still holds the old priorities; without this read,
  // onDisband would go on refusing the former main party and let the new one through.
  parties = user->userParty_get();
  engine::log("#123-2");
  DataServer::getInstance()->postPartyInfo();
}

void NodeGameLessonPartyTop::onDisband(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const FieldMap& party = parties[static_cast<size_t>(currentPage())];
  if (intOf(party, "PRIORITY") == 1) {
    parentScene->showPopup({{"type", 0}, {"title", "チーム解散"}, {"message", "メインのチームは\n解散できません。"}, {"positiveSelector", ""}});
    return;
  }
  // The popup's data names only a selector, not a party, so the team to disband is left in
  // selectedMainPartyId before the question appears.
  DataUser::getInstance()->selectedMainPartyId = intOf(party, "ID");
  parentScene->showPopup({{"type", 1},
                          {"title", "チーム解散"},
                          {"message", "チームを解散しますか？"},
                          {"negativeSelector", ""},
                          {"positiveSelector", "onTeamReset"}});
}

void NodeGameLessonPartyTop::onName(engine::Ref* sender) {
  if (isNamePopupOpen) return;
  isNamePopupOpen = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const int page = currentPage();
  const popup::Frame frame = popup::open(this, kNamePopupTag);
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_name.png", lessonparts::at(*this, 0, 0), 1);
  const std::string current = fieldOf(parties[static_cast<size_t>(page)], "PARTY_NAME").asString();
  nameField = engine::EditBox::create({420, 50}, "image/btn_dmy.png");
  nameField->setMaxLength(kMaxNameLength);
  nameField->setFont("FOT-HummingStd-E.otf", 22);
  nameField->setPlaceholderFont("FOT-HummingStd-E.otf", 22);
  // White on the dark field, as the game's other text fields are typed.
  nameField->setFontColor(engine::Color3B::WHITE);
  nameField->setPlaceholderFontColor(engine::Color3B::WHITE);
  nameField->setPlaceHolder(current);
  nameField->setText(current);
  nameField->setPosition(picture->getContentSize().width / 2, kNameFieldY);
  picture->addChild(nameField, 2);
  const float below = lessonparts::at(*this, 0, 0).y - picture->getContentSize().height / 2 - 40;
  popup::addButton(frame.content, "image/lesson/btn_team_cancel.png", {visibleSize.width / 2 - 90, below}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    // The edit box goes with the popup, so the pointer is cleared along with it and the decision
    // button's null check holds.
    removeChildByTag(kNamePopupTag);
    nameField = nullptr;
    isNamePopupOpen = false;
  });
  popup::addButton(frame.content, "image/lesson/btn_team_decision.png", {visibleSize.width / 2 + 90, below},
                   [this] { finishName(nameField ? nameField->getText() : ""); });
}

void NodeGameLessonPartyTop::finishName(const std::string& text) {
  isNamePopupOpen = false;
  // An empty name is refused silently: the popup stays, and the flag goes back up because it is
  // still open.
  if (text.empty()) {
    isNamePopupOpen = true;
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  removeChildByTag(kNamePopupTag);
  nameField = nullptr;
  // A copy of the row is changed and stored; updateParty then reloads the list, redraws the page
  // and posts, so none of that is repeated here.
  FieldMap party = parties[static_cast<size_t>(currentPage())];
  party["PARTY_NAME"] = text;
  DataUser::getInstance()->userParty_update(party);
  updateParty();
}

void NodeGameLessonPartyTop::showHelp() {
  const std::string key = engine::formatText("IS_SHOW_TUTORIAL_%d", kHelpPhase);
  if (AppData::getBool(key)) return;
  // The flag goes up before the help is made, so it is offered once even if createWithParent
  // returns null. Phase and step are likewise set before the help is created.
  AppData::setBool(key, true);
  DataUser::getInstance()->tutorialPhase = kHelpPhase;
  DataUser::getInstance()->tutorialStep = 1;
  if (NodeCommonTutorial* help = NodeCommonTutorial::createWithParent(parentScene, this, {})) {
    // Hung on the scene rather than on this node, which is why eventFromView removes it from
    // parentScene.
    parentScene->addChild(help, overlay::kPopupZ, kHelpTag);
  }
}

// Taps on members end here; the two names used when the nodes slide out are passed up to the scene
// without a sender. Other names, apart from the help's, are dropped.
void NodeGameLessonPartyTop::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onCommonCharaTap") {
    onSlotTap(sender);
  } else if (name == "onCharaList" || name == "backToTopFromParty") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onTutorialNext") {
    parentScene->removeChildByTag(kHelpTag);
  }
}

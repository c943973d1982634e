/*
 * Runs the lesson screen of one base card. The partner ids, coin cost and experience of the
 * selection are shared through DataUser, while the chosen programs and their counts stay in this
 * node. Set-up loads the base card, builds the layout and lets updateSozaiInfo fill the partner
 * area. The lesson button leads to onConfirmLesson, which checks the open tab's selection before
 * doLesson turns it into an order for the store. A stored lesson clears the selection and a
 * refused one leaves it; gotoAnimation later brings the labels into line.
 */
#include "scenes/lesson/NodeGameLessonLessonBase.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/CardGrowthStore.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/lesson/GameLessonTopScene.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr int kCharaDetailTag = 99999997;
constexpr float kPartnerIconSize = 98;
constexpr float kCardScale = 0.75f;
// Rows of four, three and four icons, the middle row set in by 60. Columns are 116 apart, which
// leaves 18 between icons of size 98. The array has kMaxLessonPartners entries: a smaller limit
// would not compile with these eleven positions, and a larger one would put the extra icons at 0,
// 0.
constexpr engine::Vec2 kPartnerGrid[growth::kMaxLessonPartners] = {{70, 300},  {186, 300}, {302, 300}, {418, 300},
                                                                   {130, 197}, {246, 197}, {362, 197}, {70, 94},
                                                                   {186, 94},  {302, 94},  {418, 94}};
// The first index is the tab's tag; the second is 1 for the open tab and 0 for the other.
constexpr const char* kTabPictures[2][2] = {{"image/lesson/btn_lesson_left_off.png", "image/lesson/btn_lesson_left_on.png"},
                                            {"image/lesson/btn_lesson_right_off.png", "image/lesson/btn_lesson_right_on.png"}};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeGameLessonLessonBase* NodeGameLessonLessonBase::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonLessonBase>(scene);
}

void NodeGameLessonLessonBase::onEnter() {
  BaseNode::onEnter();
  // The values come first, because setUpUi draws the card from baseRow and works with the master
  // row.
  lessonparts::enterOnce(*this, isSetUp_, [this] {
    initValues();
    setUpUi();
    // The callback ignores the elapsed time; step counts its own calls to pace the repeat.
    schedule([this](float) { step(); }, 0, "hold");
  });
}

void NodeGameLessonLessonBase::initValues() {
  DataUser* user = DataUser::getInstance();
  hasRarePartner = false;
  baseRow = user->userChara_get(user->lessonBaseCharaId);
  baseMaster = DataMaster::getInstance()->getCharaData(intOf(baseRow, "CHARA_ID"));
  // expToCap is derived from baseRow, so the two must be renewed together, as doLesson does after
  // a stored lesson.
  expToCap = user->getMaxLvNeedExp(baseRow, baseMaster);
}

void NodeGameLessonLessonBase::setUpUi() {
  lessonparts::addLayer(*this, true);
  lessonparts::addDownloadedBackground(panelLayer, "image/bg/bg11.png", lessonparts::at(*this, 0, 0));
  lessonparts::addTopRow(*this, "image/lesson/header_lesson.png", [this] { onBack(nullptr); });
  slideLeftNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/txt_targetmember.png", lessonparts::at(*this, -348, 210), 1));
  baseCard = NodeCommonCharaButton::createCardWithShadow(intOf(baseRow, "CHARA_ID"), intOf(baseRow, "STATUS"));
  baseCard->setScale(kCardScale);
  baseCard->setPosition(lessonparts::at(*this, -280.5f, -47));
  panelLayer->addChild(baseCard, 1);
  slideLeftNodes.push_back(baseCard);
  slideLeftNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_lesson.png", lessonparts::at(*this, 392, -270),
                                                  [this](engine::Ref* s) { onConfirmLesson(s); }, 3));
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/txt_opponent.png", lessonparts::at(*this, 72, 210), 1));
  engine::Node* tabFrame = lessonparts::addPicture(panelLayer, "image/lesson/frame_lesson_before.png", lessonparts::at(*this, 271.5f, 214), 1);
  slideRightNodes.push_back(tabFrame);
  const engine::Size tabSize = tabFrame->getContentSize();
  // The buttons sit half a unit beyond the quarter points: in a frame 400 wide they are at 99.5
  // and 300.5. The loop index is also the button's tag, which onTabBtn reads back as the tab.
  for (int tag = 0; tag < 2; ++tag) {
    tabButtons[tag] = lessonparts::addButton(tabFrame, kTabPictures[tag][tag == kPartners ? 1 : 0],
                                             {tabSize.width / 2 + (tag == 0 ? -1.0f : 1.0f) * (tabSize.width / 4 + 0.5f), tabSize.height / 2},
                                             [this](engine::Ref* s) { onTabBtn(s); }, 1, tag);
  }
  // Both partner frames share one spot and one handler; updateSozaiInfo shows at most one of them.
  emptyFrame = lessonparts::addButton(panelLayer, "image/lesson/frame_lesson_opp1.png", lessonparts::at(*this, 222, 0),
                                      [this](engine::Ref* s) { onSozaiSelectBtn(s); }, 1);
  filledFrame = lessonparts::addButton(panelLayer, "image/lesson/frame_lesson_opp2.png", lessonparts::at(*this, 222, 0),
                                       [this](engine::Ref* s) { onSozaiSelectBtn(s); }, 1);
  partnerIcons = engine::Node::create();
  // The icons hang on the button's item, so kPartnerGrid is in that item's coordinates and the
  // icons vanish with the filled frame.
  engine::Node* filledItem = ui::buttonItem(filledFrame);
  filledItem->addChild(partnerIcons, 1);
  programFrame = lessonparts::addPicture(panelLayer, "image/lesson/frame_lesson_program.png", lessonparts::at(*this, 222, 0), 1);
  programFrame->setVisible(false);
  setUpItemList();
  for (engine::Node* node : {emptyFrame, filledFrame, programFrame}) slideRightNodes.push_back(node);
  // The experience stands on the partners' frame's lower rim: white, edged in ink, to read on it.
  expLabel = lessonparts::label(16, "ffffff", {240, 30});
  expLabel->enableOutline(engine::Color4B{54, 54, 54, 255}, 2);
  expLabel->setPosition(lessonparts::at(*this, 152, -180));
  panelLayer->addChild(expLabel, 2);
  slideRightNodes.push_back(expLabel);
  engine::Node* footer = lessonparts::addPicture(panelLayer, "image/lesson/frame_lesson_under1.png", lessonparts::at(*this, 222, -212), 1);
  slideRightNodes.push_back(footer);
  coinLabel = lessonparts::label(16, lessonparts::kInk, {200, 30});
  coinLabel->setAnchorPoint({0, 0});
  coinLabel->setPosition(78, 4);
  footer->addChild(coinLabel);
  costLabel = lessonparts::label(16, lessonparts::kInk, {200, 30});
  costLabel->setAnchorPoint({0, 0});
  costLabel->setPosition(330, 4);
  footer->addChild(costLabel);
  setBaseCharaInfo();
  // Sliding starts after both slide lists are filled; a node added to them later would miss this
  // placing.
  setOutPosition();
  showNodes("onEndShowNodes");
  updateSozaiInfo();
}

void NodeGameLessonLessonBase::updateLabels() {
  DataUser* user = DataUser::getInstance();
  coinLabel->setString(Manager::getCommaFormat(user->userCoin));
  // Coins equal to the cost are enough: at a cost of 500, a stock of 500 keeps the ink colour and
  // 499 turns to the short one. onConfirmLesson compares the same way.
  lessonparts::setColour(coinLabel, user->userCoin < user->lessonCoinCost ? lessonparts::kShort : lessonparts::kInk);
  costLabel->setString(Manager::getCommaFormat(user->lessonCoinCost));
}

// Redraws the partner area from the ids in DataUser and the open tab, so both must be set before
// the call. The icons are rebuilt from nothing each time.
void NodeGameLessonLessonBase::updateSozaiInfo() {
  DataUser* user = DataUser::getInstance();
  updateLabels();
  hasRarePartner = false;
  const std::vector<int>& partners = user->lessonMaterialCharaIds;
  const bool showFrames = tab == kPartners;
  emptyFrame->setVisible(showFrames && partners.empty());
  filledFrame->setVisible(showFrames && !partners.empty());
  partnerIcons->removeAllChildren();
  // Without partners the rare flag stays false and the experience text is blank, not 0.
  if (partners.empty()) {
    expLabel->setString("");
    return;
  }
  expLabel->setString(Manager::getCommaFormat(user->lessonMaterialExp));
  // The second bound keeps the index inside kPartnerGrid if the list is ever longer than the
  // limit.
  for (size_t i = 0; i < partners.size() && i < static_cast<size_t>(growth::kMaxLessonPartners); ++i) {
    const FieldMap card = user->userChara_get(partners[i]);
    NodeCommonCharaButton* icon =
        NodeCommonCharaButton::createWithParent(parentScene, this, intOf(card, "CHARA_ID"), partners[i], kPartnerIconSize);
    // The icon gives up its own listener, as a tap in this area is meant for the frame's button
    // behind it.
    icon->removeListener();
    icon->setPosition(kPartnerGrid[i]);
    partnerIcons->addChild(icon);
  }
  hasRarePartner = choosesRarePartner();
}

bool NodeGameLessonLessonBase::choosesRarePartner() const {
  DataUser* user = DataUser::getInstance();
  for (const int id : user->lessonMaterialCharaIds) {
    const int charaId = intOf(user->userChara_get(id), "CHARA_ID");
    // RARE belongs to the master row, so the owned card's id is first turned into its CHARA_ID. A
    // value of 1 passes and 2 already counts as rare; one such partner is enough.
    if (intOf(DataMaster::getInstance()->getCharaData(charaId), "RARE") > 1) return true;
  }
  return false;
}

// Looks the partners' rows up by id at each call, but takes the base card from baseRow, which is
// only as fresh as its last load.
float NodeGameLessonLessonBase::getSkillLvUpPercent() const {
  FieldMapList partners;
  for (const int id : DataUser::getInstance()->lessonMaterialCharaIds) partners.push_back(DataUser::getInstance()->userChara_get(id));
  return growth::partnerSkillChance(baseRow, partners);
}

float NodeGameLessonLessonBase::getLvKeisuByItem(int skillValue) const {
  return growth::programUnitChance(intOf(baseMaster, "RARE"), intOf(baseRow, "SKILL_LEVEL"), skillValue);
}

void NodeGameLessonLessonBase::popup(const std::string& title, const std::string& message) {
  lessonparts::notice(*parentScene, title, message);
}

// The checks run from the most basic to the question: a selection, enough coins, then rare
// partners. The program tab has no coin check; onTabBtn sets the cost to 0 when that tab opens.
void NodeGameLessonLessonBase::onConfirmLesson(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  if (tab == kPrograms) {
    // Either gain is enough, so programs that raise only the skill chance can be used with an
    // experience of 0.
    if (user->lessonMaterialExp != 0 || programChance != 0) {
      engine::log("onConfirmLesson ----- TO LESSON DIRECT");
      doLesson();
    } else {
      popup("プログラム", "プログラムを選んでください。");
    }
  } else if (user->lessonMaterialCharaIds.empty()) {
    popup("相手がいません", "練習相手を選んでください。");
  } else if (user->userCoin < user->lessonCoinCost) {
    // The flag is worked out again here, so the question rests on the ids as they are at the tap.
    popup("コイン不足", "レッスンを行うための\nコインが不足しています。");
  } else if (hasRarePartner = choosesRarePartner(); !hasRarePartner) {
    doLesson();
  } else {
    // doLesson is not called on this path; the lesson waits for the popup's positive selector,
    // while the negative one is empty.
    parentScene->showPopup({{"type", 1},
                            {"title", "警告"},
                            {"message", "練習相手のメンバーに\n★★以上のレアメンバーが\n含まれています。\nよろしいですか？"},
                            {"negativeSelector", ""},
                            {"positiveSelector", "onLessonConfirmed"}});
  }
}

// The store checks the order again and writes it in one transaction; the partners it used
// are reported, and the hub's chain ends in the animation.
void NodeGameLessonLessonBase::doLesson() {
  DataUser* user = DataUser::getInstance();
  growth::LessonOrder order;
  order.baseId = intOf(baseRow, "ID");
  // Just one of the two lists is filled, according to the open tab. Programs with nothing chosen
  // are left out of the order.
  if (tab == kPartners) order.partnerIds = user->lessonMaterialCharaIds;
  if (tab == kPrograms) {
    for (const Program& program : programs) {
      if (program.chosen > 0) order.programs.emplace_back(intOf(program.master, "ID"), program.chosen);
    }
  }
  const growth::Outcome outcome = growth::CardGrowthStore::train(order);
  // A refusal returns before anything is cleared, so the player's selection survives it.
  if (!outcome.done()) {
    engine::log("lesson refused (%d)", static_cast<int>(outcome.refusal));
    popup("レッスン", "レッスンを行えませんでした。");
    return;
  }
  // The chain is begun before the used cards are posted, so it is already under way when the
  // report goes out.
  if (auto* hub = dynamic_cast<GameLessonTopScene*>(parentScene)) hub->beginGrowthChain();
  DataServer::getInstance()->postDeletedChara(outcome.leftCards);
  user->lessonCoinCost = 0;
  user->lessonMaterialExp = 0;
  user->lessonMaterialCount = 0;
  user->lessonMaterialCharaIds.clear();
  programChance = 0;
  // The counts are brought up to date in memory: 5 owned with 2 chosen become 3 and 0. The labels
  // keep the old numbers until gotoAnimation.
  for (Program& program : programs) {
    program.owned -= program.chosen;
    program.chosen = 0;
  }
  // The lesson changed the stored card, so the row and the experience left to the cap are read
  // again for the status panel and the next lesson.
  baseRow = user->userChara_get(order.baseId);
  expToCap = user->getMaxLvNeedExp(baseRow, baseMaster);
}

// Sends the list update before the animation request, then redraws this panel from the state
// doLesson left. It has to run after doLesson, or the old selection would still be there.
void NodeGameLessonLessonBase::gotoAnimation() {
  parentScene->eventFromView("updateListByLesson", nullptr);
  parentScene->eventFromView("gotoLessonAnimation", nullptr);
  for (Program& program : programs) {
    if (program.ownedLabel) program.ownedLabel->setString(std::to_string(program.owned));
    if (program.chosenLabel) program.chosenLabel->setString("0");
  }
  tintPlusButtons(false);
  updateSozaiInfo();
  setBaseCharaInfo();
}

void NodeGameLessonLessonBase::onTabBtn(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  // The sender is the item inside the button, and the tag sits on its parent. Without either, the
  // partner tab is assumed.
  const int tag = item && item->getParent() ? item->getParent()->getTag() : kPartners;
  if (tag == tab) return;
  DataUser* user = DataUser::getInstance();
  // The tab changes before the redraw, since updateSozaiInfo decides by it which frames may show.
  tab = tag;
  if (tab == kPrograms) {
    emptyFrame->setVisible(false);
    filledFrame->setVisible(false);
    programFrame->setVisible(true);
    // Partners and programs are never mixed: their ids, cost and experience go before programs are
    // chosen.
    user->lessonMaterialCharaIds.clear();
    user->lessonCoinCost = 0;
    user->lessonMaterialExp = 0;
    user->lessonMaterialCount = 0;
    expLabel->setString("");
    updateLabels();
  } else {
    // The ids were emptied when the program tab opened, so the empty frame appears here.
    updateSozaiInfo();
    programFrame->setVisible(false);
    for (Program& program : programs) {
      program.chosen = 0;
      if (program.chosenLabel) program.chosenLabel->setString("0");
    }
    user->lessonMaterialExp = 0;
    programChance = 0;
    expLabel->setString("");
    tintPlusButtons(false);
  }
  setBaseCharaInfo();
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  for (int t = 0; t < 2; ++t) {
    ui::setButtonImage(ui::buttonItem(tabButtons[t]), Manager::getPathServerImage(kTabPictures[t][t == tab ? 1 : 0]));
  }
}

void NodeGameLessonLessonBase::onSozaiSelectBtn(engine::Ref* sender) {
  if (parentScene->getChildByTag(kCharaDetailTag)) {
    engine::log("キャラ詳細表示中なので頒布しない");
    return;
  }
  if (lessonparts::isBusy(*this)) return;
  // Marks the node as animating before the slide starts, after the isBusy test above has let this
  // tap through.
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->showLoading();
  // The event name given here is one that eventFromView passes on unchanged to the scene.
  hideNodes("onLessonSozaiSelect");
}

void NodeGameLessonLessonBase::onBack(engine::Ref* sender) { slideOutOnBack(sender, "onBack"); }

void NodeGameLessonLessonBase::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("backToCharaListFromLessonBase", nullptr);
  } else if (name == "onLessonSozaiSelect") {
    parentScene->eventFromView(name, nullptr);
  }
}

// A held index below 0 means no button is held. With the counter at 0 an item is used on every
// third call; from kFirstRepeat, -12, the first use comes on the 15th, a longer wait before
// repeating.
void NodeGameLessonLessonBase::step() {
  if (heldPlus < 0 && heldMinus < 0) return;
  if (++holdCounter < kRepeatPeriod) return;
  holdCounter = 0;
  // Plus wins if both buttons are held.
  heldPlus >= 0 ? usePlusItem() : useMinusItem();
}

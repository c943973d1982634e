// Base: the card detail popup, opened by a long press on a character button: the card on
// both sides with a flip, its stats, love and skills, the lock against sale, the large
// picture and the memorial story.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonLoveMeter.h"

namespace {

// The values of "type" in the popup's parameters. 22 means a card the player owns, found by
// "userCharaId"; 23 means a card from the master data, found by "masterCharaId".
constexpr int kUserCard = 22;
constexpr int kMasterCard = 23;
constexpr int kTutorialPhaseWithDetail = 5;
// Stored in afterDownloadTask before the large picture is requested.
constexpr int kCharaLargeTask = 1;
constexpr int kLargePictureKind = 12;
constexpr const char* kLargePictureFolder = "image/chara/large/";
constexpr int kMaxSkillLevel = 10;
constexpr float kCardScale = 0.9f;
constexpr float kCardTurn = -4;
constexpr float kExpBarWidth = 134;
constexpr float kExpBarHeight = 16;
constexpr float kButtonRowDrop = 282;
constexpr float kTopRowRise = 254;
constexpr float kTopRowStep = 68;
constexpr int kTextZ = 4;
constexpr int kIconZ = 5;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kFlipSeconds = 0.1f;
constexpr float kFlipEndSeconds = 0.05f;
constexpr engine::Color4B kTextColour{16, 16, 16, 255};
constexpr engine::Color4B kNameEdge{0x1d, 0x1d, 0x1d, 255};

// What the popup shows of one card, from the user's row or the master's initial values.
struct Shown {
  int charaId = 0;
  int userCharaId = 0;
  bool isUser = false;
  // 0 for a card that has not evolved; other values choose the evolved love cap and rarity icon.
  int status = 0;
  FieldMap master;
  // The player's own row; it stays empty for a master card.
  FieldMap card;
  // The ones given here to level, love and skill level are what a master card shows, since
  // shownCard sets those only from a user's row.
  int level = 1;
  int levelCap = 0;
  int stats[4] = {0, 0, 0, 0};
  int love = 1;
  int loveCap = 0;
  int skillLevel = 1;
};

// Gathers the values from one of two sources, so that the drawing code need not ask which it was.
// Only type 22 takes the user's row; every other type is treated as a master card.
Shown shownCard(const FieldMap& params) {
  DataMaster* data = DataMaster::getInstance();
  Shown shown;
  shown.isUser = fieldOf(params, "type").asInt() == kUserCard;
  const char* statKeys[] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};
  if (shown.isUser) {
    shown.userCharaId = fieldOf(params, "userCharaId").asInt();
    shown.card = DataUser::getInstance()->userChara_get(shown.userCharaId);
    shown.charaId = fieldOf(shown.card, "CHARA_ID").asInt();
    shown.master = data->getCharaData(shown.charaId);
    shown.status = fieldOf(shown.card, "STATUS").asInt();
    shown.level = fieldOf(shown.card, "LEVEL").asInt();
    shown.levelCap = data->getMaxLevelByRareForUser(shown.card);
    for (int i = 0; i < 4; ++i) shown.stats[i] = fieldOf(shown.card, statKeys[i]).asInt();
    shown.love = fieldOf(shown.card, "LOVE").asInt();
    // An evolved card has a higher-stage cap column of its own, so the status has to be read
    // before this.
    shown.loveCap = fieldOf(shown.master, shown.status != 0 ? "EVO_SINMITSU_MAX" : "SINMITSU_MAX").asInt();
    shown.skillLevel = fieldOf(shown.card, "SKILL_LEVEL").asInt();
    return shown;
  }
  shown.charaId = fieldOf(params, "masterCharaId").asInt();
  shown.master = data->getCharaData(shown.charaId);
  shown.levelCap = data->getMaxLevelByRareForMaster(fieldOf(shown.master, "RARE").asInt(), 0);
  // Initial values sit under the same names with a suffix, such as "LIFE_INIT" for "LIFE".
  for (int i = 0; i < 4; ++i) shown.stats[i] = fieldOf(shown.master, std::string(statKeys[i]) + "_INIT").asInt();
  shown.loveCap = fieldOf(shown.master, "SINMITSU_MAX").asInt();
  return shown;
}

// Adds one left-aligned label whose lower left corner is at the given point of the frame. The
// label is returned so that callers can still change its colour, outline or line height.
engine::Label* text(engine::Node* frame, const std::string& value, int fontSize, engine::Vec2 at, float width,
                    float height) {
  engine::Label* label = Manager::getCommonLbl(fontSize);
  label->setDimensions(width, height);
  label->setAlignment(engine::TextHAlignment::LEFT);
  label->setAnchorPoint(engine::Vec2(0, 0));
  label->setTextColor(kTextColour);
  label->setAdditionalKerning(-1);
  label->setString(value);
  label->setPosition(at);
  frame->addChild(label, kTextZ);
  return label;
}

// The skill's name and detail: none, not supported in this version, or the row's texts.
std::pair<std::string, std::string> skillTexts(int skillId, const FieldMap& row, const std::string& suffix) {
  if (skillId == 0) return {"なし", ""};
  // A row with ID -1 stands for a skill this version doesn't know. Id 0 is settled above, so a
  // card without a skill never gets this notice.
  if (fieldOf(row, "ID").asInt() == -1) return {"", "※このバージョンでは対応していません"};
  return {fieldOf(row, "NAME").asString() + suffix, fieldOf(row, "DETAIL").asString()};
}

// The returned word goes into two file names, the status frame's and the attribute icon's, so both
// pictures must exist for each word. Type 1 and any unknown type give "cute".
std::string statusFrame(int type) {
  if (type == 2) return "cool";
  if (type == 3) return "fine";
  return "cute";
}

// Rarity 3 gives "icon_sr.png", or "icon_srplus.png" when evolved. Values outside 2 to 4 fall back
// to "n", which also keeps the index inside the array.
std::string rarityIcon(int rare, bool evolved) {
  const char* names[] = {"n", "r", "sr", "ur"};
  const char* name = rare >= 2 && rare <= 4 ? names[rare - 1] : names[0];
  return engine::formatText("image/system/icon_%s%s.png", name, evolved ? "plus" : "");
}

void addTexts(engine::Node* frame, const Shown& shown) {
  const std::string name = fieldOf(shown.master, "NAME").asString();
  engine::Label* nameLabel = text(frame, name, 22, {158, 432}, 500, 30);
  nameLabel->setTextColor(engine::Color4B{255, 255, 255, 255});
  nameLabel->enableOutline(kNameEdge, 2);
  nameLabel->enableShadow(kNameEdge, engine::Size(1, -1), 2);
  text(frame, engine::formatText("%d/%d", shown.level, shown.levelCap), 22, {150, 379}, 500, 30);
  // In the order of the stats array: LIFE above VOCAL on the left, PERFORM above VISUAL on the
  // right.
  const engine::Vec2 statPlaces[] = {{150, 323}, {150, 280}, {396, 323}, {396, 280}};
  for (int i = 0; i < 4; ++i) text(frame, std::to_string(shown.stats[i]), 22, statPlaces[i], 500, 30);
  text(frame, engine::formatText("%d/%d", shown.love, shown.loveCap), 22, {150, 225}, 500, 30);

  DataMaster* data = DataMaster::getInstance();
  const int skillId = fieldOf(shown.master, "SKILL_ID").asInt();
  const auto skill = skillTexts(skillId,
                                data->getSkill(skillId, fieldOf(shown.master, "SKILL_SUB_ID").asInt(), shown.skillLevel),
                                engine::formatText("（Lv.%d/%d）", shown.skillLevel, kMaxSkillLevel));
  text(frame, skill.first, 22, {150, 170}, 500, 30);
  text(frame, skill.second, 18, {30, 110}, 400, 50)->setLineHeight(22);
  const int captainId = fieldOf(shown.master, "CAPTAIN_SKILL_ID").asInt();
  const auto captain =
      skillTexts(captainId, data->getCaptainSkill(captainId, fieldOf(shown.master, "CAPTAIN_SKILL_SUB_ID").asInt()), "");
  text(frame, captain.first, 22, {150, 61}, 500, 30);
  text(frame, captain.second, 18, {30, 3}, 500, 50)->setLineHeight(22);
}

// Draws the experience bar and the love meter. It reads LEVEL_EXP from the player's row, so it is
// called only for an owned card.
void addMeters(engine::Node* frame, const Shown& shown) {
  DataMaster* data = DataMaster::getInstance();
  const int rare = fieldOf(shown.master, "RARE").asInt();
  const bool atCap = shown.level >= shown.levelCap;
  // At the level cap there is no next step, so the last one is looked up instead; the bar is drawn
  // full in that case anyway.
  const int need = data->getNextExpByRare(atCap ? shown.level - 1 : shown.level, rare);
  // 50 of 200 points fill 33.5 of the 134 units. A need of 0 or less also gives a full bar, which
  // avoids dividing by zero, and the minimum stops surplus points from running past the end.
  const float filled = atCap || need <= 0
                           ? kExpBarWidth
                           : std::min(kExpBarWidth, kExpBarWidth * static_cast<float>(fieldOf(shown.card, "LEVEL_EXP").asInt()) /
                                                        static_cast<float>(need));
  engine::Node* bar = ui::sprite("image/system/bar_chara_exp.png");
  bar->setAnchorPoint(engine::Vec2(0, 0.5f));
  bar->setPosition(262, 396);
  // The bar is cropped, not scaled, so its picture isn't squeezed; the anchor on its left edge
  // makes it grow to the right.
  ui::setTextureRect(bar, engine::Rect(0, 0, filled, kExpBarHeight));
  frame->addChild(bar, kTextZ);
  if (NodeCommonLoveMeter* meter = NodeCommonLoveMeter::createWithParams(
          {{"VALUE", shown.love}, {"MAX", shown.loveCap}, {"IS_SHOW_BG", false}})) {
    meter->setPosition(299.5f, 241);
    frame->addChild(meter, kTextZ);
  }
}

// The two-step turn of a card picture: it folds to nothing, or unfolds after the other.
void foldAway(engine::Node* card) {
  // Ends a flip that is still running, so quick taps don't leave two sequences changing the same
  // scale.
  card->stopAllActions();
  // The width runs through 0 to its mirror image in 0.1 s, then back to 0 in 0.05 s.
  card->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kFlipSeconds, -kCardScale, kCardScale), engine::ScaleTo::create(kFlipEndSeconds, 0, kCardScale),
      engine::CallFunc::create([card] {
        // The full scale is put back as the card is hidden, so it isn't left at zero width.
        card->setScale(kCardScale);
        card->setVisible(false);
      })));
}

void unfold(engine::Node* card) {
  card->stopAllActions();
  card->setScale(0, kCardScale);
  // Waits 0.15 s, exactly the length of foldAway, and only then shows the card and widens it.
  // Changing a duration in one of the two functions means changing the other, or the cards overlap
  // or leave a gap.
  card->runAction(engine::Sequence::create(engine::DelayTime::create(kFlipSeconds + kFlipEndSeconds),
                                           engine::Show::create(),
                                           engine::ScaleTo::create(kFlipEndSeconds, kCardScale, kCardScale)));
}

}  // namespace

// Turns the parameters into a Shown, opens the popup under kCharaDetailTag and builds the card,
// texts and buttons on its content layer. The button handlers run long after this returns, so they
// copy the ids they need and reach the cards and buttons through members of Base.
void Base::showCharaDetailPopup(FieldMap params) {
  DataUser* user = DataUser::getInstance();
  // Until the tutorial has ended, phases up to and including 5 refuse the popup; phase 6 lets it
  // open.
  if (!user->isTutorialEnd && user->tutorialPhase <= kTutorialPhaseWithDetail) return;
  if (isPopupOpen) return;
  const int type = fieldOf(params, "type").asInt();
  // An id of 0 means there is no card to show, as with an empty slot, and nothing is opened.
  if ((type == kUserCard && fieldOf(params, "userCharaId").asInt() == 0) ||
      (type == kMasterCard && fieldOf(params, "masterCharaId").asInt() == 0)) {
    return;
  }
  const Shown shown = shownCard(params);
  popupParams = params;
  // Kept beside the caller's parameters; the large-picture button later overwrites both with the
  // card and the side on show.
  popupParams["saved_masterCharaId"] = shown.charaId;
  popupParams["saved_status"] = shown.status;
  // Set only after all the refusals, and cleared at the end of the closing animation.
  isPopupOpen = true;

  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const float x0 = w / 2;
  const popup::Frame frame = popup::open(this, overlay::kCharaDetailTag);
  if (user->isWideScreen) {
    engine::Node* wide = ui::sprite("image/bg/bg_x0.png");
    wide->setPosition(w / 2, h / 2);
    frame.content->addChild(wide, 0);
  }
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg56.png"));
  background->setPosition(w / 2, h / 2);
  frame.content->addChild(background);

  const std::string attribute = statusFrame(fieldOf(shown.master, "TYPE").asInt());
  engine::Node* status = ui::sprite("image/system/frame_status_" + attribute + ".png");
  status->setPosition(x0 + 230, h / 2 + 10);
  frame.content->addChild(status);
  engine::Node* icon = ui::sprite("image/live/icon_" + attribute + ".png");
  icon->setPosition(46, 452);
  status->addChild(icon, kIconZ);
  engine::Node* rarity = ui::sprite(rarityIcon(fieldOf(shown.master, "RARE").asInt(), shown.status != 0));
  rarity->setPosition(110, 452);
  status->addChild(rarity, kIconZ);
  addTexts(status, shown);
  if (shown.isUser) addMeters(status, shown);

  const bool rotate = fieldOf(params, "toRotate").asBool();
  // Both sides are created on the same spot, 0 for the normal and 1 for the evolved picture; from
  // here on visibility decides which one is seen.
  detailCardNormal = NodeCommonCharaButton::createCardWithShadow(shown.charaId, 0);
  detailCardEvolved = NodeCommonCharaButton::createCardWithShadow(shown.charaId, 1);
  for (engine::Node* card : {detailCardNormal, detailCardEvolved}) {
    card->setPosition(x0 - 248, h / 2 - 24);
    card->setScale(kCardScale);
    if (rotate) card->setRotation(kCardTurn);
    frame.content->addChild(card);
  }

  const bool memberChange = fieldOf(params, "IS_PROFILE_MENBER_CHANGE").asBool();
  const float rowY = h / 2 - kButtonRowDrop;
  const float flipX = x0 + (memberChange ? 98 : 248);
  // An owned card must itself have evolved to be turned. For a master card the player's album
  // entry decides, and its status must be exactly 1.
  const bool mayFlip = shown.isUser ? shown.status != 0
                                    : fieldOf(user->userAlbum_get(shown.charaId), "STATUS").asInt() == 1;
  if (mayFlip) {
    detailToEvolvedButton = popup::addButton(frame.content, Manager::getPathServerImage("image/lesson/btn_torev_on.png"), {flipX, rowY}, [this] {
      Manager::playSE(Manager::kSePositive, false);
      // The buttons change places at once, while the cards take 0.2 s to turn.
      detailToNormalButton->setVisible(true);
      detailToEvolvedButton->setVisible(false);
      detailCardEvolved->stopAllActions();
      foldAway(detailCardNormal);
      unfold(detailCardEvolved);
    });
    detailToNormalButton = popup::addButton(frame.content, "image/lesson/btn_rerev_on.png", {flipX, rowY}, [this] {
      Manager::playSE(Manager::kSePositive, false);
      detailToEvolvedButton->setVisible(true);
      detailToNormalButton->setVisible(false);
      detailCardNormal->stopAllActions();
      foldAway(detailCardEvolved);
      unfold(detailCardNormal);
    });
    // An owned card that can flip has evolved, so it opens on its evolved side. A master card
    // opens on the normal side.
    const bool evolvedSide = shown.isUser;
    detailToEvolvedButton->setVisible(!evolvedSide);
    detailCardNormal->setVisible(!evolvedSide);
    detailToNormalButton->setVisible(evolvedSide);
    detailCardEvolved->setVisible(evolvedSide);
  } else {
    // These members outlive the popup, so pointers from an earlier one are cleared when this card
    // gets no flip buttons.
    detailToEvolvedButton = nullptr;
    detailToNormalButton = nullptr;
    engine::Node* off = ui::sprite(Manager::getPathServerImage("image/lesson/btn_torev_off.png"));
    off->setPosition(flipX, rowY);
    frame.content->addChild(off, kIconZ);
    detailCardEvolved->setVisible(false);
  }

  // For a member change this button moves left from 418 to 258, as the change button takes the
  // outer place; the flip button has moved to 98 for the same reason.
  popup::addButton(frame.content, memberChange ? "image/system/btn_back2.png" : "image/system/btn_ok.png",
                   {x0 + (memberChange ? 258 : 418), rowY}, [this] {
                     Manager::playSE(Manager::kSePositive, false);
                     closeCharaDetailPopup();
                     // The close has only begun here: the listener runs while the popup is still
                     // shrinking and isPopupOpen is still true.
                     eventFromView("onCloseCharaDetailPopup", this);
                   });
  if (memberChange) {
    const std::string name = fieldOf(shown.master, "NAME").asString();
    const int charaId = shown.charaId;
    popup::addButton(frame.content, "image/system/btn_change.png", {x0 + 418, rowY}, [this, name, charaId, mayFlip] {
      Manager::playSE(Manager::kSePositive, false);
      // Read at the tap, so the side on show is the one passed on. In the first 0.15 s of a flip
      // that is still the old side.
      const bool evolvedShowing = mayFlip && detailCardEvolved->isVisible();
      showProfileMemberChangePopup({{"name", name}, {"masterCharaId", charaId}, {"status", evolvedShowing ? 1 : 0}});
    });
  }

  const float topY = h / 2 + kTopRowRise;
  // The top row is filled from the right in steps of 68. With the lock button the places are 436
  // for the lock, 368 for the large picture and 300 for the story; without it the other two move
  // up to 436 and 368.
  float largeX = x0 + 436;
  if (fieldOf(params, "toShowFavoriteBtn").asBool()) {
    detailFavorite = fieldOf(shown.card, "FAVORITE").asInt();
    const int userCharaId = shown.userCharaId;
    detailProtectButton = popup::addButton(
        frame.content, detailFavorite == 1 ? "image/lesson/btn_protect_on.png" : "image/lesson/btn_protect_off.png",
        {largeX, topY}, [this, userCharaId] {
          detailFavorite = detailFavorite == 1 ? 0 : 1;
          Manager::playSE(detailFavorite == 1 ? Manager::kSePositive : Manager::kSeNegative, false);
          onCharaFavorite(detailFavorite == 1, userCharaId);
          DataUser* owner = DataUser::getInstance();
          // The row is fetched again at each tap and only FAVORITE is changed, so values updated
          // since the popup opened aren't overwritten by the older copy.
          FieldMap row = owner->userChara_get(userCharaId);
          row["FAVORITE"] = detailFavorite;
          owner->userChara_update(row, true);
          ui::setButtonImage(ui::buttonItem(detailProtectButton), detailFavorite == 1 ? "image/lesson/btn_protect_on.png"
                                                                                      : "image/lesson/btn_protect_off.png");
        });
    largeX -= kTopRowStep;
  }
  const int charaId = shown.charaId;
  // Shows the large picture of the side on view, at once if its file is there, otherwise after
  // asking the server for it.
  popup::addButton(frame.content, "image/lesson/btn_to_big.png", {largeX, topY}, [this, charaId, mayFlip] {
    Manager::playSE(Manager::kSePositive, false);
    auto& files = engine::FileUtils::getInstance();
    // Made before any request, so the folder is there when the picture arrives.
    files.createDirectory(files.getWritablePath() + "resource/" + kLargePictureFolder);
    const int index = mayFlip && detailCardEvolved->isVisible() ? 1 : 0;
    // Stored before the file test, so popupParams names the chosen card and side on both paths.
    popupParams["saved_masterCharaId"] = charaId;
    popupParams["saved_status"] = index;
    if (files.isFileExist(Manager::getPathServerCharaImage(charaId, index, kLargePictureKind))) {
      showCharaLargePopup(charaId, index);
      return;
    }
    // Set before the request goes out, so the task is already known however soon the download
    // ends.
    afterDownloadTask = kCharaLargeTask;
    // The server's names count sides from 1: the evolved side of card 12 has index 1 and is
    // requested as "chara12_2".
    DataServer::getInstance()->requestImage(engine::formatText("chara%d_%d", charaId, index + 1), kLargePictureFolder);
  });
  if (shown.isUser && DataMaster::getInstance()->isMemorialStoryExistsWithCardId(charaId)) {
    // Brings the story's status up to date before the button that reads the story's data can be
    // tapped.
    user->checkAndUpdateUserMemorialStoryStatus(charaId);
    popup::addButton(frame.content, "image/memorial/btn_history_story.png", {largeX - kTopRowStep, topY},
                     [this, charaId] {
                       Manager::playSE(Manager::kSePositive, false);
                       showMemorialStoryDetail(DataUser::getInstance()->getMemorialStoryDataWithCardId(charaId));
                     });
  }
  popup::scaleIn(frame.content);
}

// Shrinks the popup for 0.1 s and then removes it. Without an open popup it does nothing and
// leaves isPopupOpen alone.
void Base::closeCharaDetailPopup() {
  engine::Node* popup = getChildByTag(overlay::kCharaDetailTag);
  if (!popup) return;
  // Without its tag the shrinking popup can't be found again, so a second call in that time
  // doesn't start another closing.
  popup->setTag(engine::Node::INVALID_TAG);
  popup->runAction(engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, 0.0000001f),
                                            engine::CallFunc::create([this, popup] {
                                              popup->removeFromParent();
                                              // Cleared only once the node is gone, so
                                              // showCharaDetailPopup refuses a new card during the
                                              // shrinking.
                                              isPopupOpen = false;
                                            })));
}

/*
 * Plays the opening animation of a draw, then presents the drawn cards one after another and goes
 * on to the result scene. presentationStage steers it: 0 is the opening, 1 a card's stage picture
 * with the girl on it, 2 the card itself. endSS closes the opening and checkNextIndex picks the
 * next step for cardIndex; each card effect raises the index and calls checkNextIndex again. The
 * rows come from DataUser's gachaResults, which have to stay unchanged while the scene runs,
 * because they are read again by index at each step.
 */
#include "scenes/gacha/GameGachaAnimationScene.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/SS5Manager.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "framework/Ui.h"

namespace {
constexpr int kResultScene = 52;
constexpr int kEffectBuffer = 1024;
constexpr int kOnlyOpening = 1;
constexpr int kItemRow = 1;
constexpr int kCardPicture = 10;
constexpr int kStandPicture = 20;
constexpr int kTopZ = 999999999;
constexpr const char* kProject = "ssbp/gacha/NewProject.ssbp";

// A row without a stage picture may hold an empty text or a zero in either of these two spellings.
bool hasStage(const std::string& bg) { return !bg.empty() && bg != "0" && bg != "0.0000000"; }

const FieldMap& rowAt(int index) { return DataUser::getInstance()->gachaResults[static_cast<size_t>(index)]; }

// Goes from the card's ID through its master row to the number used for the girl's voices.
int girlOf(const FieldMap& row) { return fieldOf(DataMaster::getInstance()->getCharaData(fieldOf(row, "ID").asInt()), "NO").asInt(); }

// which selects the first or second caption picture. Rarities other than 3 and 4 get the dummy
// picture for both, so the caller can build two captions in any case.
const char* rarityCaption(int rare, int which) {
  if (rare == 3) return which == 1 ? "image/gacha/txt_srget1.png" : "image/gacha/txt_srget2.png";
  if (rare == 4) return which == 1 ? "image/gacha/txt_urget1.png" : "image/gacha/txt_urget2.png";
  return "image/btn_dmy.png";
}

const char* raritySound(int rare) {
  switch (rare) {
    case 4: return "se_gacha_ur";
    case 3: return "se_gacha_sr";
    case 2: return "se_gacha_r";
    default: return "se_gacha_n";
  }
}
}  // namespace

engine::Scene* GameGachaAnimationScene::createScene() { return createSceneWith<GameGachaAnimationScene>(); }

void GameGachaAnimationScene::onEnter() {
  Base::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  // This comes first because setUpUi chooses the opening by drawGachaType.
  initValues();
  setUpUi();
  setListener();
  scheduleUpdate();
}

void GameGachaAnimationScene::initValues() {
  DataUser* user = DataUser::getInstance();
  isFromScout_ = user->isGachaFromScout;
  // Outside the scout the type comes from the master data and the results keep the order they were
  // drawn in.
  if (isFromScout_ == 0) {
    drawGachaType = fieldOf(DataMaster::getInstance()->getGachaData(user->selectedGachaId), "GACHA_TYPE").asInt();
    return;
  }
  // Cards before items: the presentation ends at the first item.
  user->gachaResults = DataUser::sortData(user->gachaResults, "TYPE", false);
  // After the sort, an item in front means there is no card to present, so only the opening is
  // played; the same holds for an empty result.
  const bool noCard = user->gachaResults.empty() || fieldOf(user->gachaResults.front(), "TYPE").asInt() == kItemRow;
  drawGachaType = noCard ? kOnlyOpening : 0;
}

void GameGachaAnimationScene::setUpUi() {
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  engine::Node* background = ui::sprite(Manager::getPathServerImage("image/bg/bg_gacha_stream.png"));
  background->setPosition(centre);
  const float width = background->getContentSize().width;
  // A picture without a width would make the scale a division by zero.
  if (width > 0) background->setScale(visibleSize.width / width);
  addChild(background, 0);
  ss::SS5Manager::getInstance()->createEffectBuffer(kEffectBuffer);
  const std::string project = ss::ResourceManager::getInstance()->addData(Manager::getPathServerImage(kProject));
  const size_t rows = DataUser::getInstance()->gachaResults.size();
  // An opening-only draw has its own animation whatever the number of rows; otherwise one row and
  // several rows differ in both animation and sound.
  if (drawGachaType == kOnlyOpening) {
    openingAnimation = "gacya2/anime";
    openingSeName_ = "se_gacha_other";
  } else if (rows <= 1) {
    openingAnimation = "gacya1/anime";
    openingSeName_ = "se_gacha_premium1";
  } else {
    openingAnimation = "gacya_BG/anime";
    openingSeName_ = "se_gacha_premium11";
  }
  player = ss::Player::create(nullptr);
  player->setData(project);
  player->play(openingAnimation, 1, 0);
  player->setPosition(centre);
  player->setPlayEndCallback([this](ss::Player* p) { playEndCallback(p); });
  addChild(player, 1);
  const bool wide = DataUser::getInstance()->isWideScreen != 0;
  skipButton_ = ui::imageButton(Manager::getPathServerImage("image/story/btn_skip.png"), [this](engine::Ref* sender) { onSkip(sender); });
  skipButton_->setPosition(centre.x + 493, wide ? visibleSize.height - 30 : centre.y + 290);
  addChild(skipButton_, 2);
}

void GameGachaAnimationScene::setListener() {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    onTouchBegan();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void GameGachaAnimationScene::update(float) {
  // A handle of -1 means no opening sound is held, so it is started once and not on each frame.
  // The first update after the stage leaves 0 stops it and resets the handle.
  if (presentationStage == 0) {
    if (player && openingSeHandle_ == -1) openingSeHandle_ = Manager::playSE(openingSeName_, true);
    return;
  }
  if (openingSeHandle_ != -1) {
    Manager::stopSe(openingSeHandle_);
    openingSeHandle_ = -1;
  }
}

void GameGachaAnimationScene::playEndCallback(ss::Player*) { endSS(); }

void GameGachaAnimationScene::endSS() {
  // Both the player's end report and the skip button lead here; a cleared player shows that the
  // opening has already been closed.
  if (!player) return;
  engine::log("ssplayer->stop(); =========================");
  // The end report comes from the player's own step: it must outlive the call.
  player->stop();
  // Retaining before the removal keeps the player alive without a parent, and autorelease gives
  // that reference back later, once the call has returned.
  player->retain();
  player->removeFromParent();
  player->autorelease();
  player = nullptr;
  ss::ResourceManager::getInstance()->removeAllData();
  if (drawGachaType == kOnlyOpening) {
    onEnd();
    return;
  }
  checkNextIndex();
}

void GameGachaAnimationScene::checkNextIndex() {
  const int rows = static_cast<int>(DataUser::getInstance()->gachaResults.size());
  // Ends after the last row, or after the card that was marked as standing before an item.
  if (cardIndex >= rows || stopAfterCard_) {
    onEnd();
    return;
  }
  const FieldMap& row = rowAt(cardIndex);
  isLastCard_ = cardIndex == rows - 1;
  // For card, card, item, the second card sets the mark, and the next call ends the presentation
  // with cardIndex at 2, so the item is not shown.
  if (cardIndex + 1 < rows && fieldOf(rowAt(cardIndex + 1), "TYPE").asInt() == kItemRow) stopAfterCard_ = true;
  if (hasStage(fieldOf(row, "BG").asString())) {
    // The stage effect plays the girl's voice itself, so the card after it gets the rarity sound
    // instead.
    voiceOnCard_ = false;
    startStageEffect();
    return;
  }
  // Without a stage picture, only the final card to be shown speaks; those before it get the
  // rarity sound.
  voiceOnCard_ = isLastCard_ || stopAfterCard_;
  startCardEffect();
}

void GameGachaAnimationScene::startStageEffect() {
  presentationStage = 1;
  const FieldMap& row = rowAt(cardIndex);
  // The layer of an earlier card stays attached, emptied, when its stage ran to the end untouched,
  // so it is removed here.
  if (stageLayer_) stageLayer_->removeFromParent();
  stageLayer_ = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(stageLayer_, 0);
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  engine::Node* stage = ui::sprite(Manager::getPathServerImage("image/bg/" + fieldOf(row, "BG").asString() + ".png"));
  stage->setPosition(centre);
  stageLayer_->addChild(stage, 0);
  // On a wide screen a stage picture up to 1136 wide gets a filler behind it, at z -1.
  if (DataUser::getInstance()->isWideScreen != 0 && stage->getContentSize().width <= 1136) {
    engine::Node* filler = ui::sprite(Manager::getPathServerImage("image/bg/bg_x0.png"));
    filler->setPosition(centre);
    stageLayer_->addChild(filler, -1);
  }
  engine::Node* stand = ui::sprite(Manager::getPathServerCharaImage(fieldOf(row, "ID").asInt(), 0, kStandPicture));
  stand->setPosition(stage->getContentSize().width / 2, stage->getContentSize().height / 2);
  stage->addChild(stand, 1);
  // The stage fades in within 0.2 seconds. The girl follows from 0.5 to 0.8, her voice and the
  // particles start then, and 3.5 seconds later the card takes over.
  stage->setOpacity(0);
  stage->runAction(engine::FadeIn::create(0.2f));
  stand->setOpacity(0);
  const int girl = girlOf(row);
  stand->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::FadeIn::create(0.3f), engine::CallFunc::create([girl, stage] {
        // The lowest random bit picks one of two voices: for girl 3, "gacha/gacha_girl3" or the
        // same name with "_2".
        const bool second = (engine::Random::next() & 1u) != 0;
        Manager::playVOICE("gacha/gacha_girl" + std::to_string(girl) + (second ? "_2" : ""), false);
        if (engine::Node* effect = ui::particleOnce("particle/gacha_effect.plist")) {
          effect->setPosition(stage->getContentSize().width / 2, stage->getContentSize().height / 2);
          stage->addChild(effect, kTopZ);
        }
      }),
      engine::DelayTime::create(3.5f), engine::CallFunc::create([this] {
        if (stageLayer_) stageLayer_->removeAllChildren();
        // The card starts from here only while the stage is still showing; a touch may already
        // have moved on to it.
        if (presentationStage == 1) startCardEffect();
      })));
}

void GameGachaAnimationScene::onTouchBegan() {
  // A touch shortens the stage picture only; during the opening and the card effect it changes
  // nothing.
  if (presentationStage != 1) return;
  if (stageLayer_) {
    stageLayer_->removeFromParent();
    stageLayer_ = nullptr;
  }
  Manager::stopVOICE();
  startCardEffect();
}

void GameGachaAnimationScene::startCardEffect() {
  // Leaving stage 1 before anything else makes further touches, and the stage's timed handover,
  // pass without starting this card again.
  presentationStage = 2;
  const FieldMap& row = rowAt(cardIndex);
  const int rare = fieldOf(row, "RARE").asInt();
  if (drawGachaType != kOnlyOpening && voiceOnCard_) {
    Manager::playRandomVOICE(girlOf(row), 10);
  } else {
    Manager::playSE(raritySound(rare), false);
  }
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer, 0);
  engine::Node* radiation = ui::sprite(Manager::getPathServerImage("image/gacha/radiation.png"));
  radiation->setPosition(centre);
  radiation->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
  layer->addChild(radiation, 0);
  engine::Node* card = ui::sprite(Manager::getPathServerCharaImage(fieldOf(row, "ID").asInt(), 0, kCardPicture));
  card->setPosition(centre);
  card->setOpacity(0);
  // The card begins invisible at double size, then fades in while shrinking to 0.95, slightly
  // overshooting on the way because of the ease.
  card->setScale(2);
  layer->addChild(card, 1);
  engine::Node* newMark = ui::sprite(Manager::getPathServerImage("image/gacha/icon_new1.png"));
  newMark->setPosition(centre.x + 157, centre.y + 270.5f);
  newMark->setOpacity(0);
  layer->addChild(newMark, 2);
  const engine::Vec2 captionAt[] = {{centre.x - 270, centre.y + 112}, {centre.x + 228, centre.y - 176.5f}};
  // A caption takes 0.1 + 0.3 + 0.3 = 0.7 seconds, so the second one starts just as the first has
  // settled.
  float delay = 0;
  for (int which = 1; which <= 2; ++which) {
    engine::Node* caption = ui::sprite(Manager::getPathServerImage(rarityCaption(rare, which)));
    caption->setPosition(captionAt[which - 1]);
    caption->setOpacity(0);
    caption->setScale(0.01f);
    layer->addChild(caption, 2);
    caption->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.1f),
                                                engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.3f, 1.0f)));
    delay += 0.7f;
  }
  // The last row's card is held longer: 0.5 + 1.5 = 2 seconds, or 4.4 when it is new, against 1
  // and 1.8 for the others.
  const bool last = isLastCard_;
  const bool isNew = fieldOf(row, "IS_NEW").asBool();
  std::vector<engine::FiniteTimeAction*> steps = {
      engine::Spawn::create(engine::FadeIn::create(0.3f), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0.95f))),
      engine::CallFunc::create([layer, centre] {
        if (engine::Node* effect = ui::particleOnce("particle/game_card_effect.plist")) {
          effect->setPosition(centre);
          layer->addChild(effect, kTopZ);
        }
      }),
      engine::DelayTime::create(last ? 1.5f : 0.5f)};
  if (isNew) {
    steps.push_back(engine::CallFunc::create([newMark] {
      newMark->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f),
                                                  engine::EaseBounceOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
    }));
    steps.push_back(engine::DelayTime::create(last ? 2.4f : 0.8f));
  }
  // The layer holds everything drawn for this card, so removing it clears the screen at once. The
  // index has to rise before checkNextIndex, or the same card would be shown again.
  steps.push_back(engine::CallFunc::create([this, layer] {
    layer->removeFromParent();
    ++cardIndex;
    checkNextIndex();
  }));
  card->runAction(engine::Sequence::create(steps));
}

void GameGachaAnimationScene::onSkip(engine::Ref*) {
  // Skipping the opening only closes it, and the cards still follow; a skip during a stage or a
  // card goes straight to the result.
  if (presentationStage == 0) {
    endSS();
    return;
  }
  onEnd();
}

void GameGachaAnimationScene::onEnd() {
  // The skip button can end the scene while a card's sequence is still running towards its own
  // end; the flag lets the scene change happen once.
  if (hasEnded_) return;
  hasEnded_ = true;
  Manager::gotoScene(kResultScene);
}

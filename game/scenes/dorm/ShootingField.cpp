/*
 * Runs the shooting game's field: background, player's craft and shots, scheduled objects, enemy
 * shots, and the life and coin display. buildSchedule comes before setUpUi, which reads the screen
 * size, difficulty and life count it sets. After that, updateObjects plays one frame and
 * updateLabels brings the display in line with lives and coins. Objects and enemy shots hold only
 * a tag, which leads to their sprite in spritesByTag_. The steps of a frame share
 * invincibleFrames, which keeps a single touch from costing a life on each frame.
 */
#include "scenes/dorm/ShootingField.h"

#include <algorithm>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"

namespace {

constexpr int kBackLayerZ = 0;
constexpr float kTileSpacing = 640;
// Share of the scroll speed per layer: at speed 10 the layers move 3, 6 and 10 a frame, so the
// first seems farthest away.
constexpr float kLayerShares[3] = {0.3f, 0.6f, 1.0f};
constexpr int kTiltStep = 2;
constexpr int kTiltMax = 10;
constexpr int kTiltShown = 2;
constexpr int kBlinkPeriod = 10;
constexpr int kBlinkHalf = 5;
constexpr uint8_t kBlinkOpacity = 127;
constexpr float kLifeIconX = 38;
constexpr float kLifeIconStep = 45;
constexpr float kLifeIconY = 35;
constexpr engine::Vec2 kCoinLabelAt{222, 19};
constexpr float kCoinLabelWidth = 200;
constexpr float kCoinLabelHeight = 50;
constexpr float kCoinLabelKerning = -9;
// The master's background speed is in tenths: 35 there means 3.5 a frame.
constexpr float kBackgroundSpeedUnit = 10;
constexpr int kSmallCoinImage = 1;
constexpr int kSmallCoinValue = 10;
constexpr int kLargeCoinValue = 100;
constexpr int kShotDownCoinValue = 10;
constexpr float kRowSpacing = 60;
constexpr int kRingShots = 12;
// Twelve shots 30 degrees apart close the full circle.
constexpr float kRingStep = 30;
// Straight left, then 30 degrees above and 30 degrees below it.
constexpr float kFanAngles[3] = {270, 300, 240};
constexpr int kHitPriority = 4;
constexpr int kKillPriority = 3;
constexpr int kLabelSoundPriority = 4;
enum Pattern { kSingle = 1, kRow = 2, kFan = 3, kRing = 4, kSpiralRing = 5 };

// Difficulty 1 and any unlisted value read the EASY_HP column.
const char* hpColumn(int difficulty) {
  switch (difficulty) {
    case 2: return "NORMAL_HP";
    case 3: return "HARD_HP";
    case 4: return "EXPERT_HP";
    case 5: return "MOTHER_HP";
    default: return "EASY_HP";
  }
}

// Reads the column as a fraction and cuts it, so 12.7 becomes 12.
int wholeOf(const FieldMap& row, const char* key) { return static_cast<int>(fieldOf(row, key).asFloat()); }

void playSe(const char* cue, int priority) { CRIUtil::playAudioByNameSe(cue, priority); }

}  // namespace

ShootingField::ShootingField(engine::Node& layer, Host& host) : layer_(layer), host_(host) {}

// The listener's callbacks hold this object, so it has to go before the object does. The sprites
// hang on the layer, which this class only refers to, and are therefore taken off one by one;
// slots of sprites already removed are null.
ShootingField::~ShootingField() {
  if (listener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
  for (engine::Node* sprite : spritesByTag_) {
    if (sprite) sprite->removeFromParent();
  }
  for (engine::Node* shot : playerShots) shot->removeFromParent();
}

void ShootingField::buildSchedule(int difficulty) {
  difficulty_ = difficulty;
  size_ = engine::Director::getInstance()->getVisibleSize();
  lives = maxLives = 3;
  // No real count is -1, so the first updateLabels writes both displays; being below the true
  // count, it also sounds no damage.
  shownLives = -1;
  coins = 0;
  shownCoins = -1;
  DataMaster* master = DataMaster::getInstance();
  scrollSpeed = static_cast<float>(master->getAfBgSpeed(difficulty)) / kBackgroundSpeedUnit;
  touchId = -1;
  fireInterval = 0.1f;
  playerShotSpeed = 20;
  fireTimer = 0;
  nextTag = kFirstTag;
  objects.clear();
  for (const FieldMap& row : master->getAfEnemyTime(difficulty)) {
    auto object = std::make_unique<FlyingObject>();
    object->kind = fieldOf(row, "ENEMY_TYPE").asInt();
    object->imageId = fieldOf(row, "ENEMY_ID").asInt();
    object->attackType = wholeOf(row, "ATTACK_TYPE");
    object->attackSpan = wholeOf(row, "ATTACK_SPAN");
    object->appearAt = wholeOf(row, "AT");
    object->stay = fieldOf(row, "STAY").asInt();
    object->stopX = fieldOf(row, "POSX").asFloat();
    object->laneY = fieldOf(row, "POSY").asFloat();
    object->shotSpeed = fieldOf(row, "BULLET_SPEED").asFloat();
    object->shotTurn = fieldOf(row, "BULLET_RADIAN").asFloat();
    // Everything moves at the full scroll speed, in step with the nearest background layer.
    object->speed = scrollSpeed;
    if (object->kind == FlyingObject::kEnemy) {
      // Hit points depend on both the enemy and the difficulty. Blocks and coins keep the default
      // of 1, which nothing here lowers.
      object->hp = fieldOf(master->getAfEnemy(object->imageId), hpColumn(difficulty)).asInt();
      object->value = kShotDownCoinValue;
    } else if (object->kind == FlyingObject::kCoin) {
      // Image 1 is worth 10, any other coin image 100.
      object->value = object->imageId == kSmallCoinImage ? kSmallCoinValue : kLargeCoinValue;
    }
    objects.push_back(std::move(object));
  }
}

void ShootingField::setUpUi() {
  for (int layer = 0; layer < 3; ++layer) {
    for (int tile = 0; tile < 3; ++tile) {
      engine::Node* sprite = ui::sprite(Manager::getPathServerImage(
          engine::formatText("image/shooting/bg%d_%d_%d.png", difficulty_, tile + 1, layer + 1)));
      // With the anchor on the left edge, x is where a tile begins: 0, 640 and 1280.
      sprite->setAnchorPoint({0, 0.5f});
      sprite->setPosition(kTileSpacing * static_cast<float>(tile), size_.height / 2);
      layer_.addChild(sprite, kBackLayerZ);
      backLayers[static_cast<size_t>(layer)][static_cast<size_t>(tile)] = sprite;
    }
  }
  player = ui::sprite(Manager::getPathServerImage("image/shooting/player.png"));
  player->setPosition(player->getContentSize().width, size_.height / 2);
  layer_.addChild(player, 0);
  // The three craft pictures lie on one spot and moveCraft shows one at a time; the tilted ones
  // start hidden.
  for (engine::Node** tilted : {&playerUp, &playerDown}) {
    *tilted = ui::sprite(Manager::getPathServerImage(tilted == &playerUp ? "image/shooting/player_up.png"
                                                                         : "image/shooting/player_down.png"));
    (*tilted)->setPosition(player->getPosition());
    (*tilted)->setVisible(false);
    layer_.addChild(*tilted, 0);
  }
  header = ui::sprite(Manager::getPathServerImage("image/shooting/frame_header.png"));
  header->setAnchorPoint({0, 0});
  header->setPosition(0, size_.height - header->getContentSize().height);
  layer_.addChild(header, kHeaderZ);
  lifeIcons.clear();
  // Each life is a lit icon on top of an unlit one. Only the lit ones are kept in lifeIcons, since
  // hiding one is enough to uncover the unlit icon below.
  for (int i = 0; i < maxLives; ++i) {
    const engine::Vec2 at(kLifeIconX + kLifeIconStep * static_cast<float>(i), kLifeIconY);
    engine::Node* off = ui::sprite(Manager::getPathServerImage("image/shooting/hp_off.png"));
    off->setPosition(at);
    header->addChild(off);
    engine::Node* on = ui::sprite(Manager::getPathServerImage("image/shooting/hp_on.png"));
    on->setPosition(at);
    header->addChild(on);
    lifeIcons.push_back(on);
  }
  coinLabel = Manager::getBMLbl("font_shooting_score");
  coinLabel->setAlignment(engine::TextHAlignment::LEFT);
  coinLabel->setDimensions(kCoinLabelWidth, kCoinLabelHeight);
  coinLabel->setAdditionalKerning(kCoinLabelKerning);
  coinLabel->setPosition(kCoinLabelAt);
  coinLabel->setString(engine::formatText("%05d", coins));
  header->addChild(coinLabel);
}

// One finger steers. touchId holds the finger that came down first, or -1 for none, and further
// fingers are ignored until that one is lifted.
void ShootingField::setListener() {
  listener_ = engine::EventListenerTouchAllAtOnce::create();
  listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      if (touchId == -1) touchId = touch->getId();
    }
  };
  listener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the drag waits for play: a finger put down earlier has already claimed touchId and
    // steers as soon as play begins.
    if (!host_.isPlaying()) return;
    for (engine::Touch* touch : touches) {
      if (touch->getId() != touchId) continue;
      dragX = touch->getDelta().x;
      dragY = touch->getDelta().y;
    }
  };
  listener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
      if (touch->getId() == touchId) touchId = -1;
    }
  };
  // A cancelled touch must free touchId too, or no new finger could take over the craft.
  listener_->onTouchesCancelled = listener_->onTouchesEnded;
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, &layer_);
}

void ShootingField::updateStages() {
  for (size_t layer = 0; layer < backLayers.size(); ++layer) {
    for (engine::Node* tile : backLayers[layer]) {
      if (!tile) continue;
      tile->setPositionX(tile->getPositionX() - kLayerShares[layer] * scrollSpeed);
      // Shifting by a fixed width, instead of setting a fixed x, keeps the overshoot past the
      // edge, so the tiles of a layer stay evenly spaced.
      if (tile->getBoundingBox().getMaxX() < 0) tile->setPositionX(tile->getPositionX() + wrapWidth);
    }
  }
}

// The order matters. The craft moves before anything is tested against it, a new player shot
// already moves in the frame it is fired, and so does a volley that stepObjects has just added.
// Lives are looked at last, when all hits of the frame are in.
void ShootingField::updateObjects(float dt) {
  moveCraft();
  blink();
  autoFire(dt);
  movePlayerShots();
  stepObjects();
  stepEnemyShots();
  if (lives <= 0) host_.failGame();
}

void ShootingField::moveCraft() {
  // The craft's position, not its whole picture, is held within the screen.
  const engine::Vec2 at(std::clamp(player->getPositionX() + dragX, 0.0f, size_.width),
                        std::clamp(player->getPositionY() + dragY, 0.0f, size_.height));
  // Hidden pictures move along, so a change of tilt does not make the craft jump. The hit tests
  // also use player's box while a tilted picture is showing.
  for (engine::Node* craft : {player, playerUp, playerDown}) craft->setPosition(at);
  // A tilt grows by 2 a frame and fades by 1. One frame of dragging gives 2, which is not yet
  // shown; the second gives 4 and is. From the full 10 it takes eight still frames to level out.
  tiltDown = dragY < 0 ? std::min(tiltDown + kTiltStep, kTiltMax) : std::max(tiltDown - 1, 0);
  tiltUp = dragY > 0 ? std::min(tiltUp + kTiltStep, kTiltMax) : std::max(tiltUp - 1, 0);
  playerDown->setVisible(tiltDown > kTiltShown);
  // Downward tilt wins while both counters are above the threshold, so exactly one picture is
  // visible.
  playerUp->setVisible(tiltDown <= kTiltShown && tiltUp > kTiltShown);
  player->setVisible(tiltDown <= kTiltShown && tiltUp <= kTiltShown);
  // Without this the craft would keep gliding by the last drag after the finger stops.
  dragX = dragY = 0;
}

void ShootingField::blink() {
  uint8_t opacity = 255;
  if (invincibleFrames > 0) {
    --invincibleFrames;
    // Of every ten counts, remainders 6 to 9 are dimmed and 0 to 5 are shown in full.
    if (invincibleFrames % kBlinkPeriod > kBlinkHalf) opacity = kBlinkOpacity;
  }
  for (engine::Node* craft : {player, playerUp, playerDown}) craft->setOpacity(opacity);
}

void ShootingField::autoFire(float dt) {
  fireTimer += dt;
  // The time must exceed the interval: with steps of 0.03 and an interval of 0.1, the fourth step
  // fires. The timer restarts from 0, so one call fires one shot at most.
  if (fireTimer <= fireInterval) return;
  fireTimer = 0;
  engine::Node* shot = ui::sprite(imagePath("image/shooting/player_att.png"));
  shot->setPosition(player->getPosition());
  layer_.addChild(shot, kPlayerShotZ);
  playerShots.push_back(shot);
}

void ShootingField::movePlayerShots() {
  // Going backwards lets a shot be erased without skipping the next one; stepObjects and stepEnemy
  // do the same.
  for (size_t i = playerShots.size(); i-- > 0;) {
    engine::Node* shot = playerShots[i];
    shot->setPositionX(shot->getPositionX() + playerShotSpeed);
    if (shot->getPositionX() + shot->getContentSize().width > size_.width) {
      shot->removeFromParent();
      playerShots.erase(playerShots.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void ShootingField::stepObjects() {
  const float time = host_.currentSongTime();
  for (size_t i = objects.size(); i-- > 0;) {
    FlyingObject& object = *objects[i];
    object.updateProceesing(time);
    const bool known = object.kind == FlyingObject::kEnemy || object.kind == FlyingObject::kBlock ||
                       object.kind == FlyingObject::kCoin;
    // Objects of other kinds get no sprite and touch nothing.
    if (!known) continue;
    if (object.state == FlyingObject::kGone) {
      removeSprite(object.tag);
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (object.state != FlyingObject::kActive) continue;
    if (object.kind == FlyingObject::kEnemy) {
      stepEnemy(object);
      continue;
    }
    const bool coin = object.kind == FlyingObject::kCoin;
    engine::Node* sprite =
        spriteOf(object, engine::formatText(coin ? "image/shooting/coin%d.png" : "image/shooting/block%d.png", object.imageId));
    sprite->setPosition(object.x, object.y);
    if (!coin) {
      // The block stays after a hit. The invincible frames are what keep a lasting overlap from
      // taking a life each frame.
      if (invincibleFrames == 0 && meetsCraft(sprite)) hitPlayer();
      continue;
    }
    // Coins are collected during invincible frames as well.
    if (meetsCraft(sprite)) {
      coins += object.value;
      // The tag lives in the object, so the sprite has to go before the object is erased.
      removeSprite(object.tag);
      objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Steps an active enemy: it draws it, tests it against the craft, lets the player's shots wear it
// down and then fires a waiting volley. Ramming the craft costs the enemy nothing.
void ShootingField::stepEnemy(FlyingObject& enemy) {
  engine::Node* sprite = spriteOf(enemy, engine::formatText("image/shooting/enemy%d.png", enemy.imageId));
  sprite->setPosition(enemy.x, enemy.y);
  if (invincibleFrames == 0 && meetsCraft(sprite)) hitPlayer();
  const engine::Rect box = sprite->getBoundingBox();
  for (size_t i = playerShots.size(); i-- > 0;) {
    engine::Node* shot = playerShots[i];
    if (!shot->getBoundingBox().intersectsRect(box)) continue;
    shot->removeFromParent();
    playerShots.erase(playerShots.begin() + static_cast<std::ptrdiff_t>(i));
    --enemy.hp;
    playSe("att", kHitPriority);
    if (enemy.hp <= 0) {
      shootDown(enemy);
      // The object is a coin from here on, so the remaining shots fly past it.
      break;
    }
  }
  if (enemy.attackRequest > 0) {
    fire(enemy);
    // One request gives one volley; left standing, it would fire again on the next frame.
    enemy.attackRequest = 0;
  }
}

// Turns the enemy into a coin in place, keeping object, tag and position; stepObjects treats it as
// a coin from the next frame. The tag is valid because stepEnemy has fetched the sprite first.
void ShootingField::shootDown(FlyingObject& enemy) {
  playSe("kill", kKillPriority);
  enemy.hp = 0;
  ui::setSpriteImage(spritesByTag_[static_cast<size_t>(enemy.tag - kFirstTag)], imagePath("image/shooting/coin1.png"));
  // Left at kPhaseNotEntered, the coin would be put back at the right edge by drift instead of
  // falling where the enemy was.
  enemy.coinPhase = FlyingObject::kPhaseEntering;
  enemy.kind = FlyingObject::kCoin;
}

void ShootingField::fire(const FlyingObject& enemy) {
  switch (enemy.attackRequest) {
    case kRow:
      // An enemy at height 284 fires this row at 224, 284 and 344.
      for (float dy : {-kRowSpacing, 0.0f, kRowSpacing}) addShot(enemy, Bullet::kStraight, enemy.y + dy, 0);
      break;
    case kFan:
      for (float angle : kFanAngles) addShot(enemy, Bullet::kAngled, enemy.y, angle);
      break;
    case kRing:
    case kSpiralRing:
      for (int i = 0; i < kRingShots; ++i) {
        const float angle = kRingStep * static_cast<float>(i);
        if (enemy.attackRequest == kSpiralRing) engine::log(" R : %f", angle);
        addShot(enemy, enemy.attackRequest == kRing ? Bullet::kAngled : Bullet::kSpiral, enemy.y, angle);
      }
      break;
    // Any other positive attack type, kSingle included, fires one straight shot.
    default: addShot(enemy, Bullet::kStraight, enemy.y, 0); break;
  }
}

void ShootingField::addShot(const FlyingObject& enemy, int kind, float y, float angle) {
  auto shot = std::make_unique<Bullet>();
  shot->kind = kind;
  shot->imageId = enemy.imageId;
  shot->x = enemy.x;
  shot->y = y;
  shot->endX = Bullet::kEndX;
  shot->speed = enemy.shotSpeed;
  shot->angle = angle;
  if (kind == Bullet::kSpiral) {
    // The centre is a copy, so the spiral does not follow the enemy. Radius starts at 0: with
    // speed 10 and turn 1, the shot given angle 30 is at angle 31 and radius 10 after its first
    // frame.
    shot->centreX = enemy.x;
    shot->centreY = enemy.y;
    shot->turn = enemy.shotTurn;
  }
  enemyShots.push_back(std::move(shot));
}

void ShootingField::stepEnemyShots() {
  const engine::Rect screen(0, 0, size_.width, size_.height);
  const engine::Rect craft = player->getBoundingBox();
  for (size_t i = enemyShots.size(); i-- > 0;) {
    Bullet& shot = *enemyShots[i];
    // A shot gets its sprite on its first step, not when it is fired.
    engine::Node* sprite = spriteOf(shot);
    shot.move();
    sprite->setPosition(shot.x, shot.y);
    const engine::Rect box = sprite->getBoundingBox();
    bool gone = false;
    // A hit uses up the shot. hitPlayer sets the invincible frames at once, so further shots
    // touching the craft in this pass fly on without harm.
    if (invincibleFrames == 0 && craft.intersectsRect(box)) {
      hitPlayer();
      gone = true;
    } else if (shot.kind == Bullet::kAngled) {
      // An angled shot may leave by any side, so its box is tested against the whole screen; isOut
      // knows no end for it.
      gone = !box.intersectsRect(screen);
    } else {
      gone = shot.isOut(size_.width);
    }
    if (!gone) continue;
    removeSprite(shot.tag);
    // The emptied slot keeps the list's length unchanged during the loop; the sprite went first
    // because its tag is in the shot.
    enemyShots[i].reset();
  }
  // The shots of a volley go together: one pass closes the gaps.
  std::erase(enemyShots, nullptr);
}

// Keeps each resolved path, so sprites made during play look it up in the manager only the first
// time.
const std::string& ShootingField::imagePath(const std::string& relative) {
  const auto found = imagePaths_.find(relative);
  if (found != imagePaths_.end()) return found->second;
  return imagePaths_.emplace(relative, Manager::getPathServerImage(relative)).first->second;
}

// Makes the sprite on first use, so objects still waiting for their second have none. The slot in
// spritesByTag_ is the tag minus kFirstTag; taking a tag and appending the sprite must therefore
// stay paired, here and in the overload below.
engine::Node* ShootingField::spriteOf(FlyingObject& object, const std::string& image) {
  if (object.tag >= kFirstTag) return spritesByTag_[static_cast<size_t>(object.tag - kFirstTag)];
  engine::Node* sprite = ui::sprite(imagePath(image));
  object.tag = nextTag++;
  layer_.addChild(sprite, kObjectZ, object.tag);
  spritesByTag_.push_back(sprite);
  return sprite;
}

engine::Node* ShootingField::spriteOf(Bullet& shot) {
  if (shot.tag >= kFirstTag) return spritesByTag_[static_cast<size_t>(shot.tag - kFirstTag)];
  engine::Node* sprite = ui::sprite(imagePath(engine::formatText("image/shooting/enemy%d_att.png", shot.imageId)));
  shot.tag = nextTag++;
  layer_.addChild(sprite, kEnemyShotZ, shot.tag);
  spritesByTag_.push_back(sprite);
  return sprite;
}

void ShootingField::removeSprite(int& tag) {
  if (tag < kFirstTag) return;
  engine::Node*& sprite = spritesByTag_[static_cast<size_t>(tag - kFirstTag)];
  if (sprite) sprite->removeFromParent();
  // The slot is emptied, not erased, because erasing would shift the slots of all later tags.
  // Resetting the caller's tag makes a second call do nothing.
  sprite = nullptr;
  tag = -1;
}

bool ShootingField::meetsCraft(const engine::Node* sprite) const {
  return player->getBoundingBox().intersectsRect(sprite->getBoundingBox());
}

// Does not look at invincibleFrames itself: callers test it first. Lives stop at 0.
void ShootingField::hitPlayer() {
  lives = std::max(lives - 1, 0);
  invincibleFrames = kHitInvincibleFrames;
}

void ShootingField::updateLabels() {
  // Comparing with the last shown value limits text changes and sounds to frames where something
  // changed.
  if (coins != shownCoins) {
    shownCoins = coins;
    coinLabel->setString(engine::formatText("%05d", coins));
    if (host_.isPlaying()) playSe("coin", kLabelSoundPriority);
  }
  if (lives != shownLives) {
    if (shownLives > lives && host_.isPlaying()) playSe("damage", kLabelSoundPriority);
    shownLives = lives;
    // With 2 lives left, icons 0 and 1 stay lit and icon 2 is hidden.
    for (size_t i = 0; i < lifeIcons.size(); ++i) lifeIcons[i]->setVisible(static_cast<int>(i) < lives);
  }
}

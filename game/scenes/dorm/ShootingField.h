// ShootingField: the play field of the shooting mini-game on its scene's layer: the spawn
// schedule, the scrolling background, the craft under the player's drag with its automatic
// fire, the enemies' shot patterns, the hits, lives and coins, and the header that shows
// them. The scene steps it while the game is played and learns of a lost game through its
// host.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "scenes/dorm/Bullet.h"
#include "scenes/dorm/FlyingObject.h"

namespace engine {
class Label;
}

class ShootingField {
 public:
  // What the field needs of its scene.
  class Host {
   public:
    virtual ~Host() = default;
    virtual float currentSongTime() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void failGame() = 0;
  };

  static constexpr int kFirstTag = 1000;
  static constexpr int kHitInvincibleFrames = 180;
  static constexpr int kObjectZ = 3;
  static constexpr int kPlayerShotZ = 4;
  static constexpr int kEnemyShotZ = 5;
  static constexpr int kHeaderZ = 6;

  ShootingField(engine::Node& layer, Host& host);
  ~ShootingField();
  ShootingField(const ShootingField&) = delete;
  ShootingField& operator=(const ShootingField&) = delete;

  // The field's values and the objects of the difficulty's schedule.
  void buildSchedule(int difficulty);
  void setUpUi();
  void setListener();
  void updateStages();
  void updateObjects(float dt);
  void updateLabels();

  int lives = 3, maxLives = 3, shownLives = -1;
  int coins = 0, shownCoins = -1;
  float scrollSpeed = 0;
  float wrapWidth = 1920;
  std::array<std::array<engine::Node*, 3>, 3> backLayers{};
  engine::Node* player = nullptr;
  engine::Node* playerUp = nullptr;
  engine::Node* playerDown = nullptr;
  int tiltUp = 0, tiltDown = 0;
  int touchId = -1;
  float dragX = 0, dragY = 0;
  int invincibleFrames = 0;
  std::vector<std::unique_ptr<FlyingObject>> objects;
  int nextTag = kFirstTag;
  std::vector<engine::Node*> playerShots;
  float fireInterval = 0.1f, fireTimer = 0;
  float playerShotSpeed = 20;
  std::vector<std::unique_ptr<Bullet>> enemyShots;
  engine::Node* header = nullptr;
  std::vector<engine::Node*> lifeIcons;
  engine::Label* coinLabel = nullptr;

 private:
  void moveCraft();
  void blink();
  void autoFire(float dt);
  void movePlayerShots();
  void stepObjects();
  void stepEnemy(FlyingObject& enemy);
  void shootDown(FlyingObject& enemy);
  void fire(const FlyingObject& enemy);
  void stepEnemyShots();
  // The object's sprite, made on its first active frame; nullptr before.
  engine::Node* spriteOf(FlyingObject& object, const std::string& image);
  engine::Node* spriteOf(Bullet& shot);
  // A picture's path, looked up on disk once per game.
  const std::string& imagePath(const std::string& relative);
  void removeSprite(int& tag);
  bool meetsCraft(const engine::Node* sprite) const;
  void hitPlayer();
  void addShot(const FlyingObject& enemy, int kind, float y, float angle);

  engine::Node& layer_;
  Host& host_;
  engine::Size size_;
  int difficulty_ = 1;
  std::shared_ptr<engine::EventListenerTouchAllAtOnce> listener_;
  // Sprites by child tag, so that a frame looks none up in the layer's children.
  std::vector<engine::Node*> spritesByTag_;
  std::unordered_map<std::string, std::string> imagePaths_;
};

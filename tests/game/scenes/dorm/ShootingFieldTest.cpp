// The shooting game's play field on a headless layer with small spawn schedules. Pictures
// are missing here, so every sprite is the 100 x 100 placeholder.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/master/DataMaster.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/dorm/ShootingField.h"
#include "support/EngineFixture.h"

namespace {

// Runs the play field frame by frame without a scene loop: each test primes schedule rows, lets
// start() build the field from them, sets positions, counters or song time directly, then calls
// step() and reads the field's own state. The stub host supplies the song clock and the playing
// flag and counts reported losses. step() does not move that clock, so anything timed in song
// seconds waits until a test sets host.time. The tables have to be primed before the field is
// built, and the field has to go before the layer and host it was given.
struct StubHost : ShootingField::Host {
  float time = 0;
  bool playing = true;
  int failed = 0;
  float currentSongTime() const override { return time; }
  bool isPlaying() const override { return playing; }
  void failGame() override { ++failed; }
};

constexpr float kFrame = 1.0f / 60;
// The scroll per frame that SPEED 60 yields, a tenth of the table's figure. It fits difficulty 1
// only; difficulty 3 has SPEED 80 and scrolls by 8.
constexpr float kScroll = 6;

class ShootingFieldTest : public EngineFixture {
 protected:
  // The tables begin with an empty object that yields no record: four schedule rows behind it make
  // four objects. Rows added here have to keep it in front.
  ShootingFieldTest() {
    DataMaster* master = DataMaster::getInstance();
    master->clearCache();
    master->primeTable("master_af_bg_speed.json", R"([{}, {"LEVEL":1,"SPEED":60}, {"LEVEL":3,"SPEED":80}])");
    master->primeTable("master_af_enemy.json", R"([{}, {"ID":1,"EASY_HP":1,"NORMAL_HP":2,"HARD_HP":3,
        "EXPERT_HP":4,"MOTHER_HP":5}, {"ID":2,"EASY_HP":9,"NORMAL_HP":9,"HARD_HP":9,"EXPERT_HP":9,"MOTHER_HP":9}])");
    engine::Scene* scene = runScene();
    layer = engine::Layer::create();
    scene->addChild(layer);
  }
  ~ShootingFieldTest() override {
    // The field refers to the layer, so it is released here, before the base fixture is torn down.
    // DataMaster is shared by the whole process, and clearing it keeps these tables out of later
    // tests.
    field.reset();
    DataMaster::getInstance()->clearCache();
  }

  // The schedule rows of difficulty 1, then the field built on them.
  void start(const std::string& rows, int difficulty = 1) {
    // The difficulty is part of the table's name, so difficulty 3 primes
    // master_af_enemy_time3.json. Without rows the text is a bare "[{}]", because a comma with
    // nothing after it would not be valid JSON.
    ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_af_enemy_time" + std::to_string(difficulty) + ".json",
                                                      rows.empty() ? "[{}]" : "[{}," + rows + "]"));
    // On a second start() in one test, the new field is constructed before the assignment destroys
    // the old one, so for a moment both exist on the same layer.
    field = std::make_unique<ShootingField>(*layer, host);
    field->buildSchedule(difficulty);
    field->setUpUi();
    field->setListener();
    field->updateLabels();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      field->updateStages();
      field->updateObjects(kFrame);
    }
  }

  // The index counts the objects still in the list, so it shifts once an earlier one is removed.
  FlyingObject& object(size_t index) { return *field->objects.at(index); }

  engine::Node* spriteOf(int tag) const { return layer->getChildByTag(tag); }

  // The craft put over a point.
  void craftAt(engine::Vec2 point) {
    // The drag is an offset from where the craft stands, not a target, and one frame uses it up.
    // The field clamps the result, so a point outside the screen ends on its edge.
    field->dragX = point.x - field->player->getPositionX();
    field->dragY = point.y - field->player->getPositionY();
    step();
  }

  engine::Layer* layer = nullptr;
  StubHost host;
  std::unique_ptr<ShootingField> field;
};

// A schedule row; overrides replace the defaults by column.
std::string row(int type, int id, float at, float y, const std::map<std::string, float>& overrides = {}) {
  std::map<std::string, float> columns = {{"ENEMY_TYPE", static_cast<float>(type)}, {"ENEMY_ID", static_cast<float>(id)},
                                          {"AT", at}, {"POSY", y}, {"POSX", 700}, {"STAY", 60}, {"ATTACK_TYPE", 0},
                                          {"ATTACK_SPAN", 600}, {"BULLET_SPEED", 5}, {"BULLET_RADIAN", 2}};
  // A key that is not among the defaults is added as a further column.
  for (const auto& [key, value] : overrides) columns[key] = value;
  std::string text = "{";
  // Only the opening brace means size 1 and so no comma before the first column. to_string writes
  // six decimals, which makes type 1 "1.000000".
  for (const auto& [key, value] : columns) text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + std::to_string(value);
  return text + "}";
}

TEST_F(ShootingFieldTest, the_schedule_takes_its_rows_with_the_difficulty_s_hit_points_and_coin_values) {
  start(row(1, 1, 1, 300) + "," + row(3, 1, 2, 300) + "," + row(3, 2, 3, 300) + "," + row(2, 1, 4, 300), 3);
  EXPECT_FLOAT_EQ(field->scrollSpeed, 8);
  ASSERT_EQ(field->objects.size(), 4u);
  EXPECT_EQ(object(0).hp, 3) << "HARD_HP on difficulty 3";
  EXPECT_EQ(object(0).value, 10);
  EXPECT_EQ(object(1).value, 10);
  EXPECT_EQ(object(2).value, 100);
  EXPECT_EQ(object(3).hp, 1);
  EXPECT_FLOAT_EQ(object(3).speed, 8);
}

// AT is cut to its whole second: 12.9 starts at 12.0, while 11.99 is still too early.
TEST_F(ShootingFieldTest, an_object_comes_into_play_in_the_first_frame_its_whole_second_is_reached) {
  start(row(2, 1, 12.9f, 300));
  host.time = 11.99f;
  step();
  EXPECT_EQ(object(0).state, FlyingObject::kWaiting);
  EXPECT_EQ(object(0).tag, -1);
  host.time = 12.0f;
  step();
  EXPECT_EQ(object(0).state, FlyingObject::kActive);
  ASSERT_NE(spriteOf(object(0).tag), nullptr);
  // The object already moves in the frame it enters, so it is first seen one scroll step left of
  // the entry point.
  EXPECT_FLOAT_EQ(object(0).x, FlyingObject::kEntryX - kScroll);
  EXPECT_EQ(spriteOf(object(0).tag)->getPosition(), engine::Vec2(object(0).x, 300));
}

TEST_F(ShootingFieldTest, an_enemy_enters_holds_at_its_stop_and_leaves_after_its_stay) {
  start(row(1, 2, 0, 500, {{"STAY", 30}}));
  // Rounded up because the last step may be shorter than a full 6: the enemy is set on its stop
  // instead of running past it.
  const int toStop = static_cast<int>(std::ceil((FlyingObject::kEntryX - 700) / kScroll));
  step(toStop);
  EXPECT_EQ(object(0).enemyPhase, FlyingObject::kPhaseHolding);
  EXPECT_FLOAT_EQ(object(0).x, 700);
  // A hundred frames do not end the stay, since STAY is measured in song time and host.time is
  // still 0.
  step(100);
  EXPECT_FLOAT_EQ(object(0).x, 700);
  host.time = 30;
  step();
  EXPECT_EQ(object(0).enemyPhase, FlyingObject::kPhaseLeaving);
  EXPECT_FLOAT_EQ(object(0).x, 700 - kScroll);
  // The enemy stands at 694 after its first leaving frame; 201 more frames of 6 take it to -512,
  // beyond the -500 where it is dropped.
  step(static_cast<int>((700 + 500) / kScroll) + 1);
  EXPECT_TRUE(field->objects.empty()) << "gone past x -500";
}

TEST_F(ShootingFieldTest, a_shot_down_enemy_still_fires_its_pending_pattern_then_drifts_left_as_a_ten_coin_pickup) {
  // The span of 5000 keeps the ring from firing during the 60 frames of approach, so the twelve
  // shots counted later come from the frame of the hit. Enemy 1 has one hit point on difficulty 1,
  // which a single shot takes.
  start(row(1, 1, 0, 500, {{"ATTACK_TYPE", 4}, {"ATTACK_SPAN", 5000}}));
  step(60);
  // The reference stays good after the hit because the same object turns into the pickup, keeping
  // its tag.
  FlyingObject& enemy = object(0);
  // A player shot on the enemy and the attack due in the next frame.
  engine::Node* shot = engine::Sprite::create("image/shooting/player_att.png");
  // Placed one scroll step ahead, where the enemy will be once it has moved in the coming frame.
  shot->setPosition(enemy.x - kScroll, enemy.y);
  layer->addChild(shot, ShootingField::kPlayerShotZ);
  field->playerShots.push_back(shot);
  enemy.attackCounter = enemy.attackSpan - 1;
  step();
  EXPECT_EQ(enemy.kind, FlyingObject::kCoin);
  EXPECT_EQ(enemy.hp, 0);
  EXPECT_EQ(enemy.value, 10);
  EXPECT_EQ(field->enemyShots.size(), 12u) << "the ring was still fired";
  auto* sprite = dynamic_cast<engine::Sprite*>(spriteOf(enemy.tag));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture()->getName(), "image/shooting/coin1.png");
  const float x = enemy.x;
  step();
  EXPECT_FLOAT_EQ(enemy.x, x - kScroll);
}

TEST_F(ShootingFieldTest, a_blinking_craft_picks_up_coins_while_blocks_enemies_and_shots_pass_through) {
  // The enemy's stop is put at 0 so that it is still flying in when it is moved to the craft; with
  // the default 700 it would already be past its stop.
  start(row(3, 2, 0, 320) + "," + row(2, 1, 0, 320) + "," + row(1, 2, 0, 320, {{"POSX", 0}}));
  host.time = 0;
  step();
  field->invincibleFrames = 170;
  for (size_t i = 0; i < field->objects.size(); ++i) {
    // One scroll step right of the craft, so that the next frame's move brings each object exactly
    // onto it. The bullet below does the same with its own speed of 5.
    object(i).x = field->player->getPositionX() + kScroll;
  }
  Bullet* bullet = new Bullet();
  bullet->x = field->player->getPositionX() + 5;
  bullet->y = 320;
  bullet->speed = 5;
  bullet->endX = Bullet::kEndX;
  field->enemyShots.emplace_back(bullet);
  step();
  EXPECT_EQ(field->coins, 100);
  EXPECT_EQ(field->lives, 3);
  EXPECT_EQ(field->enemyShots.size(), 1u) << "the shot passed through";
  EXPECT_EQ(field->objects.size(), 2u) << "only the coin left";
}

TEST_F(ShootingFieldTest, two_hits_in_one_frame_cost_one_life_and_start_the_blinking) {
  start(row(2, 1, 0, 320));
  step();
  object(0).x = field->player->getPositionX() + kScroll;
  Bullet* bullet = new Bullet();
  bullet->x = field->player->getPositionX() + 5;
  bullet->y = 320;
  bullet->speed = 5;
  bullet->endX = Bullet::kEndX;
  field->enemyShots.emplace_back(bullet);
  // Block and shot both reach the craft in this frame. The block takes the life and starts the
  // invincible count, so the shot meets a craft that cannot be hurt: three lives become two, not
  // one.
  step();
  EXPECT_EQ(field->lives, 2);
  EXPECT_EQ(field->invincibleFrames, ShootingField::kHitInvincibleFrames);
  EXPECT_EQ(field->enemyShots.size(), 1u) << "a shot that does no harm is not used up";
  step();
  EXPECT_EQ(field->player->getOpacity(), 127) << "179 % 10 is above 5";
  // The count falls to 0 in the next frame, which must bring back full opacity.
  field->invincibleFrames = 1;
  step();
  EXPECT_EQ(field->player->getOpacity(), 255);
}

TEST_F(ShootingFieldTest, the_lost_game_is_reported_when_the_last_life_goes) {
  start(row(2, 1, 0, 320));
  field->lives = 1;
  // This frame brings the block into play; it can touch the craft only after that.
  step();
  object(0).x = field->player->getPositionX() + kScroll;
  step();
  EXPECT_EQ(field->lives, 0);
  EXPECT_EQ(host.failed, 1);
}

// Pattern 7 stands for a number without a pattern of its own here and fires the same single
// straight shot as pattern 1.
TEST_F(ShootingFieldTest, each_pattern_fires_its_shots) {
  struct Case {
    int pattern;
    size_t shots;
    int kind;
  };
  for (const Case& c : {Case{1, 1, Bullet::kStraight}, Case{2, 3, Bullet::kStraight}, Case{3, 3, Bullet::kAngled},
                        Case{4, 12, Bullet::kAngled}, Case{5, 12, Bullet::kSpiral}, Case{7, 1, Bullet::kStraight}}) {
    start(row(1, 2, 0, 500, {{"ATTACK_TYPE", static_cast<float>(c.pattern)}, {"ATTACK_SPAN", 1}, {"POSX", 600}}));
    step(static_cast<int>((FlyingObject::kEntryX - 600) / kScroll) + 1);
    // With a span of 1 the enemy fires each frame, so earlier shots are dropped and one more frame
    // leaves exactly one volley.
    field->enemyShots.clear();
    step();
    ASSERT_EQ(field->enemyShots.size(), c.shots) << c.pattern;
    EXPECT_EQ(field->enemyShots.front()->kind, c.kind) << c.pattern;
    if (c.pattern == 2) {
      // The three shots lie 60 apart around the enemy's height of 500.
      EXPECT_FLOAT_EQ(field->enemyShots[0]->y, 440);
      EXPECT_FLOAT_EQ(field->enemyShots[2]->y, 560);
    }
    if (c.pattern == 5) {
      // Twelve shots are spread 30 degrees apart, so the last starts at 11 * 30 = 330. New shots
      // move in the frame they are fired, which adds the turn of 2 and a radius of 5.
      EXPECT_FLOAT_EQ(field->enemyShots[11]->angle, 330 + 2) << "start angle, turned once";
      EXPECT_FLOAT_EQ(field->enemyShots[11]->radius, 5);
    }
  }
}

TEST_F(ShootingFieldTest, an_angled_shot_fired_right_of_the_screen_is_removed_at_once) {
  // The span of 1 makes the pattern due in the entry frame, while the enemy is still right of the
  // screen.
  start(row(1, 2, 0, 320, {{"ATTACK_TYPE", 3}, {"ATTACK_SPAN", 1}}));
  step();
  EXPECT_TRUE(field->enemyShots.empty());
}

TEST_F(ShootingFieldTest, a_row_of_another_kind_never_shows_anything) {
  start(row(9, 1, 0, 320));
  step(400);
  ASSERT_EQ(field->objects.size(), 1u);
  EXPECT_EQ(object(0).tag, -1);
}

TEST_F(ShootingFieldTest, the_craft_follows_the_drag_up_to_the_screen_edges_and_tilts) {
  start("");
  craftAt({-400, 2000});
  EXPECT_EQ(field->player->getPosition(), engine::Vec2(0, 640));
  EXPECT_EQ(field->playerUp->getPosition(), engine::Vec2(0, 640));
  craftAt({5000, -50});
  // The second call drags down again with the craft already at y 0, so the downward drag lasts two
  // frames after the climb.
  craftAt({5000, -50});
  EXPECT_EQ(field->player->getPosition(), engine::Vec2(1136, 0));
  EXPECT_TRUE(field->playerDown->isVisible());
  EXPECT_FALSE(field->player->isVisible());
  step(2);
  EXPECT_TRUE(field->player->isVisible()) << "level again once the dive counter falls";
}

TEST_F(ShootingFieldTest, a_touch_drags_the_craft_only_while_the_game_is_played) {
  start("");
  const engine::Vec2 from = field->player->getPosition();
  backend.touchBegan(3, {500, 300});
  backend.touchBegan(4, {700, 300});
  backend.touchMoved(4, {800, 400});
  backend.touchMoved(3, {530, 280});
  step();
  EXPECT_EQ(field->player->getPosition(), from + engine::Vec2(30, -20)) << "the first touch steers, the second does not";
  host.playing = false;
  backend.touchMoved(3, {600, 280});
  step();
  EXPECT_EQ(field->player->getPosition(), from + engine::Vec2(30, -20));
  // The end of a touch is taken even when the game is not being played; otherwise id 3 would stay
  // held.
  backend.touchEnded(3, {600, 280});
  EXPECT_EQ(field->touchId, -1);
}

TEST_F(ShootingFieldTest, shots_leave_the_field_where_their_motion_ends) {
  start("");
  Bullet straight;
  straight.x = -490;
  straight.speed = 10;
  straight.endX = Bullet::kEndX;
  straight.move();
  EXPECT_TRUE(straight.isOut(1136)) << "one that stops exactly on its end goes too";
  Bullet spiral;
  spiral.kind = Bullet::kSpiral;
  spiral.speed = 100;
  spiral.turn = 359;
  spiral.angle = 2;
  // Each move adds 359 and wraps: 2 becomes 1, then 360, and 351 after eleven moves. The radius is
  // then 1100, inside the width of 1136, and the twelfth move makes it 1200.
  for (int i = 0; i < 11; ++i) spiral.move();
  EXPECT_GT(spiral.angle, 0);
  EXPECT_LE(spiral.angle, 360);
  EXPECT_FALSE(spiral.isOut(1136));
  spiral.move();
  EXPECT_TRUE(spiral.isOut(1136));
  field->fireTimer = 0.1f;
  step();
  ASSERT_EQ(field->playerShots.size(), 1u);
  // The long interval prevents a second shot, so an empty list shows that the first one left.
  field->fireInterval = 1000;
  step(60);
  EXPECT_TRUE(field->playerShots.empty()) << "player shots go at the right edge";
}

TEST_F(ShootingFieldTest, background_tiles_scroll_by_layer_and_wrap_once_past_the_left_edge) {
  start("");
  engine::Node* nearTile = field->backLayers[2][0];
  engine::Node* farTile = field->backLayers[0][0];
  step();
  EXPECT_FLOAT_EQ(nearTile->getPositionX(), -kScroll);
  EXPECT_FLOAT_EQ(farTile->getPositionX(), -0.3f * kScroll);
  const float width = nearTile->getContentSize().width;
  // From -99 with the 100 wide placeholder, the step of 6 reaches -105, past the edge, and
  // wrapWidth is added to that so the overshoot is kept.
  nearTile->setPositionX(-width + 1);
  step();
  EXPECT_FLOAT_EQ(nearTile->getPositionX(), -width + 1 - kScroll + field->wrapWidth);
}

TEST_F(ShootingFieldTest, labels_follow_coins_and_lives) {
  start("");
  EXPECT_EQ(field->coinLabel->getString(), "00000");
  field->coins = 120;
  field->lives = 1;
  field->updateLabels();
  EXPECT_EQ(field->coinLabel->getString(), "00120");
  EXPECT_TRUE(field->lifeIcons[0]->isVisible());
  EXPECT_FALSE(field->lifeIcons[1]->isVisible());
  EXPECT_FALSE(field->lifeIcons[2]->isVisible());
}

}  // namespace

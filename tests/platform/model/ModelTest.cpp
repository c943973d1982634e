/*
 * Drives the puppet model through time without drawing it: motions, blinking, expressions, pose
 * and physics write parameters, and the tests read back those parameters or the placed parts. The
 * tests that need a model build it from one shared JSON text. Time is passed in as plain
 * milliseconds, so no test waits and each expected value can be worked out by hand. The last test
 * feeds the loaders broken text and expects null from each.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ALive2DModel.h"
#include "model/EyeBlinkMotion.h"
#include "model/Live2DMotion.h"
#include "model/MotionQueueManager.h"
#include "model/framework/L2DExpressionMotion.h"
#include "model/framework/L2DPhysics.h"
#include "model/framework/L2DPose.h"

namespace {

// The order of the parts matters: tests index placedParts() with 1 for the mouth, 2 for arm_down
// and 3 for arm_up. The mouth's binding scales its height of 40 by 0.25 to 1, so by 10 to 40.
constexpr const char* modelJson = R"({
  "canvas": {"width": 1000, "height": 2000},
  "parameters": [
    {"id": "PARAM_ANGLE_X", "min": -30, "max": 30, "default": 0},
    {"id": "PARAM_HAIR", "min": -30, "max": 30},
    {"id": "PARAM_EYE_L_OPEN", "default": 1}, {"id": "PARAM_EYE_R_OPEN", "default": 1},
    {"id": "PARAM_MOUTH_OPEN_Y"}, {"id": "PARAM_ARM", "min": 0, "max": 1}],
  "parts": [
    {"id": "body", "texture": 0, "x": 100, "y": 100, "width": 800, "height": 1800},
    {"id": "mouth", "texture": 1, "x": 450, "y": 500, "width": 100, "height": 40,
     "bindings": [{"param": "PARAM_MOUTH_OPEN_Y", "property": "scaleY", "from": 0.25, "to": 1}]},
    {"id": "arm_down", "texture": 0, "x": 0, "y": 0, "width": 10, "height": 10},
    {"id": "arm_up", "texture": 0, "x": 0, "y": 0, "width": 10, "height": 10}]})";

std::unique_ptr<live2d::Live2DModelOpenGL> loadModel() {
  return std::unique_ptr<live2d::Live2DModelOpenGL>(live2d::Live2DModelOpenGL::loadModel(modelJson));
}

// PARAM_ANGLE_X from 0 to "to" over one second, at 10 fps.
std::unique_ptr<live2d::Live2DMotion> ramp(float to) {
  std::string curve;
  // Eleven values at 10 fps put the last one at exactly one second: ramp(30) gives 0, 3, 6 and so
  // on up to 30.
  for (int frame = 0; frame <= 10; ++frame) curve += (frame ? "," : "") + std::to_string(to * frame / 10);
  const std::string text = R"({"fps": 10, "curves": {"PARAM_ANGLE_X": [)" + curve + "]}}";
  return std::unique_ptr<live2d::Live2DMotion>(live2d::Live2DMotion::loadMotion(text));
}

// One frame as the tests run it: parameters are loaded first, then the queue writes on top.
// Without that first step an additive expression of 5 would climb to 10 and 15 over the next
// frames.
float frameParam(live2d::ALive2DModel& model, live2d::MotionQueueManager& queue, int64_t now, const char* id) {
  model.loadParam();
  queue.updateParam(model, now);
  return model.getParamFloat(id);
}

}  // namespace

TEST(ModelMotion, fades_in_plays_its_curve_and_finishes_without_loop) {
  auto model = loadModel();
  auto motion = ramp(30);
  // Fades are switched off so that the raw curve value comes through; a fade weight would scale
  // the expected 15.
  motion->setFadeIn(0);
  motion->setFadeOut(0);
  live2d::MotionQueueManager queue;
  // The queue gets a bare pointer while the unique_ptr keeps ownership. The motion is declared
  // before the queue and so outlives it.
  queue.startMotion(motion.get(), false);
  // The motion's time starts with its first update, not with startMotion: 1000 is its zero, 1500
  // is frame 5 with the value 15, and 2000 is the end.
  EXPECT_FLOAT_EQ(frameParam(*model, queue, 1000, "PARAM_ANGLE_X"), 0);
  EXPECT_NEAR(frameParam(*model, queue, 1500, "PARAM_ANGLE_X"), 15, 0.01);
  EXPECT_FALSE(queue.isFinished());
  frameParam(*model, queue, 2000, "PARAM_ANGLE_X");
  EXPECT_TRUE(queue.isFinished());
}

TEST(ModelMotion, a_looping_motion_wraps_and_never_finishes) {
  auto model = loadModel();
  auto motion = ramp(30);
  motion->setFadeIn(0);
  motion->setLoop(true);
  live2d::MotionQueueManager queue;
  queue.startMotion(motion.get(), false);
  frameParam(*model, queue, 0, "PARAM_ANGLE_X");
  // 2500 ms into a one-second loop leaves 500 ms, which is frame 5 again.
  EXPECT_NEAR(frameParam(*model, queue, 2500, "PARAM_ANGLE_X"), 15, 0.01);
  EXPECT_FALSE(queue.isFinished());
}

TEST(ModelMotion, a_new_motion_cross_fades_with_the_one_it_replaces) {
  auto model = loadModel();
  auto a = ramp(30);
  auto b = ramp(-30);
  a->setLoop(true);
  b->setLoop(true);
  a->setFadeIn(0);
  live2d::MotionQueueManager queue;
  queue.startMotion(a.get(), false);
  frameParam(*model, queue, 0, "PARAM_ANGLE_X");
  EXPECT_NEAR(frameParam(*model, queue, 1000, "PARAM_ANGLE_X"), 0, 0.01);  // wrapped to frame 0
  queue.startMotion(b.get(), false);
  // This update gives b its start time of 1000. The check at 1500 is then 500 ms into both fades,
  // which keep their default lengths, and works out as 7.5 * 0.5 - 7.5 = -3.75.
  frameParam(*model, queue, 1000, "PARAM_ANGLE_X");
  // Half-way: a at +15 with weight 0.5, then b at -15 blended in with weight 0.5.
  EXPECT_NEAR(frameParam(*model, queue, 1500, "PARAM_ANGLE_X"), (15 * 0.5f) * 0.5f + -15 * 0.5f, 0.05);
  // a has faded out and gone; b alone, wrapped past its end.
  EXPECT_NEAR(frameParam(*model, queue, 2250, "PARAM_ANGLE_X"), -7.5, 0.05);
}

TEST(ModelEyeBlink, blinks_once_every_interval) {
  auto model = loadModel();
  live2d::EyeBlinkMotion blink;
  blink.setInterval(5000);
  blink.scheduleNextBlink(0);
  struct Case { int64_t at; float open; };
  // Around the blink due at 5000 the eye is half shut at 5050, shut at 5120, half open again at
  // 5225 and open at 5300. The times must rise, because one blink object carries its state through
  // all cases.
  for (const Case c : {Case{0, 1}, Case{4999, 1}, Case{5050, 0.5f}, Case{5120, 0}, Case{5225, 0.5f}, Case{5300, 1},
                       Case{9999, 1}, Case{10120, 0}, Case{15120, 0}}) {
    model->loadParam();
    blink.setParam(*model, c.at);
    EXPECT_NEAR(model->getParamFloat("PARAM_EYE_L_OPEN"), c.open, 0.01) << c.at;
    EXPECT_NEAR(model->getParamFloat("PARAM_EYE_R_OPEN"), c.open, 0.01) << c.at;
  }
}

TEST(ModelExpression, add_multiply_and_set_apply_once_per_frame) {
  auto model = loadModel();
  std::unique_ptr<live2d::framework::L2DExpressionMotion> expression(live2d::framework::L2DExpressionMotion::loadJson(
      R"({"fadeIn": 0, "params": [{"id": "PARAM_ANGLE_X", "value": 5},
          {"id": "PARAM_EYE_L_OPEN", "value": 0.5, "calc": "multiply"},
          {"id": "PARAM_MOUTH_OPEN_Y", "value": 0.3, "calc": "set"}]})"));
  ASSERT_TRUE(expression);
  live2d::MotionQueueManager queue;
  queue.startMotion(expression.get(), false);
  // Three frames show that nothing piles up: 0 + 5 stays 5, and 1 * 0.5 stays 0.5 where a repeated
  // multiply would give 0.25.
  for (int frame = 0; frame < 3; ++frame) {
    frameParam(*model, queue, frame * 16, "PARAM_ANGLE_X");
    EXPECT_FLOAT_EQ(model->getParamFloat("PARAM_ANGLE_X"), 5);
    EXPECT_FLOAT_EQ(model->getParamFloat("PARAM_EYE_L_OPEN"), 0.5);
    EXPECT_FLOAT_EQ(model->getParamFloat("PARAM_MOUTH_OPEN_Y"), 0.3f);
  }
  // An expression holds until it is replaced, unlike a motion without loop.
  EXPECT_FALSE(queue.isFinished());
}

TEST(ModelPuppet, the_mouth_part_opens_with_its_parameter_and_the_pose_shows_one_arm) {
  auto model = loadModel();
  auto pose = live2d::framework::L2DPose::load(R"({"groups": [{"param": "PARAM_ARM", "parts": ["arm_down", "arm_up"]}]})");
  ASSERT_TRUE(pose);
  // Measures the drawn height by sending the part's lower and upper edge through its transform.
  // The part is fetched anew on each call, so the value follows the latest update().
  auto mouthHeight = [&] {
    const auto& mouth = model->placedParts()[1];
    return mouth.transform.apply({0, mouth.size.height}).y - mouth.transform.apply({0, 0}).y;
  };
  model->setParamFloat("PARAM_MOUTH_OPEN_Y", 1.0f);
  model->setParamFloat("PARAM_ARM", 1.0f);
  // The pose turns PARAM_ARM into part opacities, and update() then places the parts, so the pose
  // has to come first. A value of 1 picks the second part of the group, arm_up.
  pose->updateParam(*model);
  model->update();
  EXPECT_FLOAT_EQ(mouthHeight(), 40);
  EXPECT_FLOAT_EQ(model->placedParts()[2].opacity, 0);
  EXPECT_FLOAT_EQ(model->placedParts()[3].opacity, 1);
  model->setParamFloat("PARAM_MOUTH_OPEN_Y", 0.0f);
  model->update();
  // At 0 the binding gives a scale of 0.25, and 40 * 0.25 = 10.
  EXPECT_FLOAT_EQ(mouthHeight(), 10);
  // The mouth stays centred on its place as it opens.
  const auto& mouth = model->placedParts()[1];
  // The middle of the mouth lies at 500 + 40 / 2 = 520; scaling from an edge instead would shift
  // it.
  EXPECT_FLOAT_EQ(mouth.transform.apply({50, 20}).y, 520);
}

TEST(ModelPhysics, the_hair_swings_towards_the_head_and_settles) {
  auto model = loadModel();
  auto physics = live2d::framework::L2DPhysics::load(
      R"({"springs": [{"source": "PARAM_ANGLE_X", "target": "PARAM_HAIR", "stiffness": 60, "damping": 12}]})");
  ASSERT_TRUE(physics);
  float early = 0;
  // Steps of 16 ms, about 60 frames a second; the last one is at 2992.
  for (int64_t t = 0; t <= 3000; t += 16) {
    model->setParamFloat("PARAM_ANGLE_X", 20);
    physics->updateParam(*model, t);
    // Sampled at the seventh step, 6 * 16 = 96. A step size that does not divide 96 would leave
    // early at 0 and fail the first check below.
    if (t == 96) early = model->getParamFloat("PARAM_HAIR");
  }
  EXPECT_GT(early, 0);
  // Still short of 20 at this point: the hair must lag behind the head and not copy its angle.
  EXPECT_LT(early, 20);
  EXPECT_NEAR(model->getParamFloat("PARAM_HAIR"), 20, 0.1);
}

TEST(ModelFiles, broken_files_load_as_nothing) {
  // In turn: no text, a list instead of an object, a canvas without width, a parameter whose range
  // is empty, a part without a place, and a binding to the property "hue".
  for (const char* text : {"", "[]", R"({"canvas": {"width": 0, "height": 1}})",
                           R"({"canvas": {"width": 1, "height": 1}, "parameters": [{"id": "P", "min": 1, "max": 1}]})",
                           R"({"canvas": {"width": 1, "height": 1}, "parts": [{"id": "a", "texture": 0}]})",
                           R"({"canvas": {"width": 1, "height": 1}, "parts": [{"id": "a", "texture": 0, "x": 0, "y": 0,
                              "width": 1, "height": 1, "bindings": [{"param": "P", "property": "hue", "from": 0, "to": 1}]}]})"}) {
    EXPECT_EQ(live2d::Live2DModelOpenGL::loadModel(text), nullptr) << text;
  }
  // A rate of 0 fps would leave a curve without any duration, so it is refused at loading.
  EXPECT_EQ(live2d::Live2DMotion::loadMotion(R"({"fps": 0, "curves": {}})"), nullptr);
  EXPECT_EQ(live2d::Live2DMotion::loadMotion(R"({"curves": {"P": "x"}})"), nullptr);
  EXPECT_EQ(live2d::framework::L2DExpressionMotion::loadJson(R"({"params": [{"id": "P", "value": 1, "calc": "pow"}]})"),
            nullptr);
  // A fade has to be a whole number that fits its type: one is far too large, one has a fraction
  // and one is a string.
  for (const char* fade : {R"({"fadeOut": 3055500000000000000000000008854481732025333983, "params": []})",
                           R"({"fadeIn": 1.5, "params": []})", R"({"fadeIn": "300", "params": []})"}) {
    EXPECT_EQ(live2d::framework::L2DExpressionMotion::loadJson(fade), nullptr) << fade;
  }
  // 1e40 is a valid JSON number but far beyond any integer index, so it must be refused before it
  // is converted.
  EXPECT_EQ(live2d::Live2DModelOpenGL::loadModel(R"({"canvas": {"width": 1, "height": 1}, "parts": [{"id": "a",
      "texture": 1e40, "x": 0, "y": 0, "width": 1, "height": 1}]})"), nullptr);
  EXPECT_EQ(live2d::framework::L2DPose::load("{}"), nullptr);
  // The spring names a source but no target, so there is nothing for it to move.
  EXPECT_EQ(live2d::framework::L2DPhysics::load(R"({"springs": [{"source": "A"}]})"), nullptr);
}

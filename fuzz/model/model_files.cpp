// Feeds arbitrary text as every kind of model file, and runs what loads for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Log.h"
#include "model/ALive2DModel.h"
#include "model/EyeBlinkMotion.h"
#include "model/Live2DMotion.h"
#include "model/MotionQueueManager.h"
#include "model/framework/L2DExpressionMotion.h"
#include "model/framework/L2DPhysics.h"
#include "model/framework/L2DPose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogSink([](const std::string&) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // All five loaders run on every input before the model is checked, so text that is no model
  // still reaches the motion, expression, pose and physics parsers.
  std::unique_ptr<live2d::Live2DModelOpenGL> model(live2d::Live2DModelOpenGL::loadModel(text));
  std::unique_ptr<live2d::Live2DMotion> motion(live2d::Live2DMotion::loadMotion(text));
  std::unique_ptr<live2d::framework::L2DExpressionMotion> expression(
      live2d::framework::L2DExpressionMotion::loadJson(text));
  auto pose = live2d::framework::L2DPose::load(text);
  auto physics = live2d::framework::L2DPhysics::load(text);
  if (!model) return 0;
  // The queue is handed raw pointers to the motion and the expression. Declared after their
  // owners, it is destroyed before them.
  live2d::MotionQueueManager queue;
  if (motion) queue.startMotion(motion.get(), false);
  if (expression) queue.startMotion(expression.get(), false);
  live2d::EyeBlinkMotion blink;
  // Eight steps, with now running from 0 to 1750. Each step goes through motions, blink, pose and
  // physics in turn, and update() comes last so that it works on the values they all leave.
  for (int64_t now = 0; now < 2000; now += 250) {
    model->loadParam();
    queue.updateParam(*model, now);
    blink.setParam(*model, now);
    if (pose) pose->updateParam(*model);
    if (physics) physics->updateParam(*model, now);
    model->update();
  }
  return 0;
}

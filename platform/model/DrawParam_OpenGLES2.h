// The model renderer's global drawing settings. The stand-in draws through the engine's
// renderer, so these only record what start-up asked for.
#pragma once

namespace live2d {

class DrawParam_OpenGLES2 {
 public:
  // Framebuffer-fetch shaders, where the GPU offers them.
  static void setExtShaderMode(bool extMode, bool extPremultipliedAlpha);
  // Rebuilds the shaders after the GL context was lost.
  static void reloadShader();

  static bool isExtShaderMode();
  static int shaderReloadCount();
};

}  // namespace live2d

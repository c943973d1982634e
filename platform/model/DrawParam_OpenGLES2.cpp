/*
 * Keeps the shader mode flag and a reload counter in file-local variables that the static setters
 * write and the getters read back.
 */
#include "model/DrawParam_OpenGLES2.h"

namespace live2d {
namespace {

bool extShaderMode = false;
int reloads = 0;

}  // namespace

void DrawParam_OpenGLES2::setExtShaderMode(bool extMode, bool) { extShaderMode = extMode; }
void DrawParam_OpenGLES2::reloadShader() { ++reloads; }
bool DrawParam_OpenGLES2::isExtShaderMode() { return extShaderMode; }
int DrawParam_OpenGLES2::shaderReloadCount() { return reloads; }

}  // namespace live2d

/*
 * Routes the audio library to scripted devices made by a factory, and the engine's own sound to
 * one recording engine, then gives callers access to both.
 */
#include "backend/headless/headless_audio.h"

#include "audio/Library.h"
#include "backend/headless/headless_audio_device.h"
#include "backend/headless/headless_audio_engine.h"

namespace engine::headless {
namespace {

// Does not own the engine; currentAudioEngine hands it out only while it is the installed one.
RecordingAudioEngine* recording = nullptr;

}  // namespace

void installAudio() {
  audio::Library::setDeviceFactory([] { return std::make_unique<ScriptedOutputDevice>(); });
  auto engine = std::make_unique<RecordingAudioEngine>();
  recording = engine.get();
  AudioEngine::install(std::move(engine));
}

ScriptedOutputDevice* currentOutputDevice() { return ScriptedOutputDevice::current(); }

void advanceAudio(double seconds) {
  if (ScriptedOutputDevice* device = currentOutputDevice()) device->advanceSeconds(seconds);
}

RecordingAudioEngine* currentAudioEngine() {
  return &AudioEngine::getInstance() == recording ? recording : nullptr;
}

}  // namespace engine::headless

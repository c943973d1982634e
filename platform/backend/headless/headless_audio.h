// Sound for headless runs and tests: the audio library plays into a scripted device, and
// the engine's audio engine records instead of playing. The backend's frame step advances
// the device by the frame time, so the playback time moves with the frames.
#pragma once

namespace engine::headless {

class ScriptedOutputDevice;
class RecordingAudioEngine;

void installAudio();
// The scripted device the audio library plays into now; null before it starts or after it stops.
ScriptedOutputDevice* currentOutputDevice();
RecordingAudioEngine* currentAudioEngine();
// One frame's worth of sound for the scripted device, if the audio library runs on one.
void advanceAudio(double seconds);

}  // namespace engine::headless

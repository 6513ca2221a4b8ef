#pragma once
// Writes mono samples as a 16-bit PCM WAV file (the sound test's output, for measuring
// the effects with ordinary audio tools).
//
// Usage:
//   std::string error;
//   if (!WriteWav("effects.wav", samples, kAudioSampleRate, &error)) { print(error); }

#include <string>
#include <vector>

namespace gw {

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string* error);

// The 16-bit value a sample is written as (-1 .. 1 onto -32767 .. 32767, rounded).
int WavSample(float sample);

}  // namespace gw

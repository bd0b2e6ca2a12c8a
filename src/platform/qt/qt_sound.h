// Wave sounds through ALSA: the parser of the embedded 16-bit (or 8-bit) PCM WAV files, the
// count of playback devices, and the small worker thread that plays sounds asynchronously. The
// worker's request slot is its only state, guarded inside qt_sound.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Types

struct WaveData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;  // 8 or 16
  const unsigned char* samples = nullptr;
  std::size_t sampleBytes = 0;  // whole frames only
};

// ---------------------------------------------------------------------------------------------
// Functions

// Reads a RIFF WAVE file held in memory: PCM, 1 or 2 channels, 8 or 16 bits. False for anything
// else or for bytes that do not hold their chunks; never reads outside the buffer.
bool parseWave(const unsigned char* data, std::size_t size, WaveData& out);

}  // namespace tavrin

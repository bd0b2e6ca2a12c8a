// Sound through ALSA. The device count is the number of playback devices of the sound cards,
// so a machine without sound never opens a device. Asynchronous sounds go to one worker thread
// (a new sound cuts the one playing short, as the program expects); a synchronous sound first
// stops the worker's sound, then plays on the calling thread.
#include "platform/qt/qt_sound.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/qt/qt_internal.h"
#include "resources/embedded_resources.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

constexpr unsigned LatencyMicroseconds = 100000;
constexpr std::size_t FramesPerWrite = 1024;
constexpr std::size_t ChunkHeader = 8;

// ---------------------------------------------------------------------------------------------
// Module state

std::mutex SoundMutex;  // guards the request slot and the worker below
std::condition_variable SoundRequested;
std::condition_variable SoundIdle;
int RequestedSound = 0;      // the sound the worker plays next; 0: none
bool WorkerPlaying = false;
bool WorkerStopping = false;  // the worker thread ends
std::atomic<bool> CutShort{false};  // the sound playing now stops at its next block
std::thread Worker;
int DeviceCount = -1;         // counted once; -1 until then

// ---------------------------------------------------------------------------------------------
// Functions

std::uint32_t readLittle32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint16_t readLittle16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

int countPlaybackDevices() {
  int count = 0;
  int card = -1;
  while (snd_card_next(&card) == 0 && card >= 0) {
    snd_ctl_t* control = nullptr;
    const std::string name = "hw:" + std::to_string(card);
    if (snd_ctl_open(&control, name.c_str(), 0) < 0) continue;
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_malloc(&info);
    int device = -1;
    while (snd_ctl_pcm_next_device(control, &device) == 0 && device >= 0) {
      snd_pcm_info_set_device(info, static_cast<unsigned>(device));
      snd_pcm_info_set_subdevice(info, 0);
      snd_pcm_info_set_stream(info, SND_PCM_STREAM_PLAYBACK);
      if (snd_ctl_pcm_info(control, info) >= 0) ++count;
    }
    snd_pcm_info_free(info);
    snd_ctl_close(control);
  }
  return count;
}

// Plays a wave to its end or until cutShort is raised; false when it could not be played.
bool playWave(const WaveData& wave, const std::atomic<bool>* cutShort) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  const snd_pcm_format_t format = wave.bitsPerSample == 16 ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U8;
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(wave.channels),
                         static_cast<unsigned>(wave.sampleRate), 1, LatencyMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(wave.channels * wave.bitsPerSample / 8);
  const std::size_t frames = wave.sampleBytes / frameBytes;
  std::size_t written = 0;
  bool stopped = false;
  while (written < frames) {
    if (cutShort != nullptr && cutShort->load()) {
      stopped = true;
      break;
    }
    const std::size_t block = std::min(FramesPerWrite, frames - written);
    snd_pcm_sframes_t result = snd_pcm_writei(pcm, wave.samples + written * frameBytes, block);
    if (result < 0) result = snd_pcm_recover(pcm, static_cast<int>(result), 1);
    if (result < 0) {
      stopped = true;
      break;
    }
    written += static_cast<std::size_t>(result);
  }
  if (stopped) {
    snd_pcm_drop(pcm);
  } else {
    snd_pcm_drain(pcm);
  }
  snd_pcm_close(pcm);
  return true;
}

bool findWave(int resourceId, WaveData& wave) {
  const ResourceBytes bytes = findResource(ResourceKind::Sound, resourceId);
  return parseWave(bytes.data, bytes.size, wave);
}

void workerLoop() {
  std::unique_lock lock(SoundMutex);
  for (;;) {
    SoundRequested.wait(lock, [] { return RequestedSound != 0 || WorkerStopping; });
    if (WorkerStopping) return;
    const int sound = RequestedSound;
    RequestedSound = 0;
    WorkerPlaying = true;
    CutShort = false;
    lock.unlock();
    WaveData wave;
    if (findWave(sound, wave)) playWave(wave, &CutShort);
    lock.lock();
    WorkerPlaying = false;
    SoundIdle.notify_all();
  }
}

// Stops the worker's sound and waits until the worker is idle. Called with the lock held.
void silenceWorker(std::unique_lock<std::mutex>& lock) {
  RequestedSound = 0;
  CutShort = true;
  SoundIdle.wait(lock, [] { return !WorkerPlaying; });
}

}  // namespace

bool parseWave(const unsigned char* data, std::size_t size, WaveData& out) {
  out = WaveData{};
  if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  WaveData wave;
  bool haveFormat = false;
  std::size_t at = 12;
  while (size - at >= ChunkHeader) {
    const unsigned char* chunk = data + at;
    const std::size_t length = readLittle32(chunk + 4);
    const std::size_t body = at + ChunkHeader;
    if (length > size - body) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return false;
      const unsigned char* format = data + body;
      if (readLittle16(format) != 1) return false;  // PCM only
      wave.channels = readLittle16(format + 2);
      wave.sampleRate = static_cast<int>(readLittle32(format + 4));
      wave.bitsPerSample = readLittle16(format + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      if (wave.channels < 1 || wave.channels > 2 || wave.sampleRate <= 0 ||
          (wave.bitsPerSample != 8 && wave.bitsPerSample != 16))
        return false;
      const std::size_t frameBytes = static_cast<std::size_t>(wave.channels * wave.bitsPerSample / 8);
      wave.samples = data + body;
      wave.sampleBytes = length / frameBytes * frameBytes;
      out = wave;
      return true;
    }
    // Chunks are padded to an even length.
    const std::size_t next = length + (length & 1);
    if (next > size - body) return false;
    at = body + next;
  }
  return false;
}

int alsaPlaybackDeviceCount() {
  std::lock_guard lock(SoundMutex);
  if (DeviceCount < 0) DeviceCount = countPlaybackDevices();
  return DeviceCount;
}

bool playWaveResource(int resourceId, bool synchronous) {
  if (alsaPlaybackDeviceCount() == 0) return false;
  WaveData wave;
  if (!findWave(resourceId, wave)) return false;
  std::unique_lock lock(SoundMutex);
  if (synchronous) {
    if (Worker.joinable()) silenceWorker(lock);
    lock.unlock();
    return playWave(wave, nullptr);
  }
  if (!Worker.joinable()) {
    WorkerStopping = false;
    Worker = std::thread(workerLoop);
  }
  if (WorkerPlaying) CutShort = true;
  RequestedSound = resourceId;
  SoundRequested.notify_all();
  return true;
}

void stopSound() {
  std::unique_lock lock(SoundMutex);
  if (!Worker.joinable()) return;
  silenceWorker(lock);
  WorkerStopping = true;
  SoundRequested.notify_all();
  lock.unlock();
  Worker.join();
  lock.lock();
  WorkerStopping = false;
}

}  // namespace tavrin

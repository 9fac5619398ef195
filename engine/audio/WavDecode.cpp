/*
 * Turns WAV bytes into a mono clip in two stages. DecodeWav first walks the chunks, noting the
 * format and where the samples lie, and only then validates and converts, so the two chunks may
 * come in either order. Sample converts one value of one channel to a float.
 */
#include "engine/audio/WavDecode.h"

#include <cstdint>
#include <cstring>

namespace rw {
namespace {
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

float Sample(const unsigned char* p, int bits, bool isFloat) {
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 maps to -1 and 255 to 127/128.
    case 8: return (p[0] - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word, then the shift back down spreads the sign bit:
      // FF FF FF becomes -1, not 16777215.
      int32_t v = static_cast<int32_t>(p[0] << 8 | p[1] << 16 | static_cast<uint32_t>(p[2]) << 24) >> 8;
      return v / 8388608.0f;
    }
    default: {
      uint32_t u = U32(p);
      if (isFloat) {
        float f;
        std::memcpy(&f, &u, sizeof f);
        // NaN, the one value unequal to itself, becomes silence.
        return f != f ? 0.0f : f < -1 ? -1.0f : f > 1 ? 1.0f : f;
      }
      return static_cast<int32_t>(u) / 2147483648.0f;
    }
  }
}
}  // namespace

AudioClipPtr DecodeWav(std::string_view bytes, std::string name) {
  auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return nullptr;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= n;) {
    uint32_t size = U32(b + pos + 4);
    size_t body = pos + 8;
    if (size > n - body) size = static_cast<uint32_t>(n - body);  // a truncated last chunk keeps what is there
    if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16) {
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      bits = U16(b + body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b + body + 24);  // extensible: the sub-format's tag
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      data = b + body;
      dataSize = size;
    }
    // Chunks are padded to an even length, and the pad byte is not counted in size.
    pos = body + size + (size & 1);
  }
  bool isFloat = format == 3;
  if (!data || (format != 1 && !isFloat) || channels < 1 || channels > 16 || rate < 1000 || rate > 384000) return nullptr;
  if ((isFloat && bits != 32) || (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)) return nullptr;
  size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  // Division drops an incomplete last frame: 1002 bytes of 16-bit stereo, at 4 bytes a frame, give
  // 250 frames. The checks above ensure that frameBytes is not zero.
  size_t frames = dataSize / frameBytes;
  if (frames == 0 || frames > static_cast<size_t>(rate) * MaxDecodedSeconds) return nullptr;
  std::vector<float> samples(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += Sample(data + f * frameBytes + c * (bits / 8), bits, isFloat);
    samples[f] = sum / channels;
  }
  return MakeClip(std::move(name), static_cast<int>(rate), std::move(samples));
}

}  // namespace rw

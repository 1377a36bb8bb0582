// Little-endian fields of fixed-layout records, put and got one by one at their offsets.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline void PutI16(std::string& b, size_t at, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  b[at] = static_cast<char>(u & 0xFF);
  b[at + 1] = static_cast<char>(u >> 8);
}

inline void PutI32(std::string& b, size_t at, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline void PutF32(std::string& b, size_t at, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  PutI32(b, at, static_cast<int32_t>(u));
}

inline void PutBytes(std::string& b, size_t at, const char* data, size_t n) {
  std::memcpy(b.data() + at, data, n);
}

inline int16_t GetI16(std::string_view b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) |
                              (static_cast<uint16_t>(static_cast<uint8_t>(b[at + 1])) << 8));
}

inline int32_t GetI32(std::string_view b, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

// A single read from a file; a NaN or infinity (a damaged record) reads as 0.
inline float GetF32(std::string_view b, size_t at) {
  uint32_t u = static_cast<uint32_t>(GetI32(b, at));
  float v;
  std::memcpy(&v, &u, 4);
  return std::isfinite(v) ? v : 0.0f;
}

inline void GetBytes(std::string_view b, size_t at, char* data, size_t n) {
  std::memcpy(data, b.data() + at, n);
}

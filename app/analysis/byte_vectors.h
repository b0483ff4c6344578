#pragma once
// Eight or sixteen pixels at a time for the row kernels of dark subtraction, detection and
// smoothing, in the compiler's generic vectors: plain SSE2 on x86-64, with the same arithmetic as
// one pixel at a time. Loads and stores go through memcpy, so rows need no alignment.

#include <cstdint>
#include <cstring>

namespace corvane {

inline constexpr int kBytesPerVector = 16;
inline constexpr int kWordsPerVector = 8;

using ByteVector = std::uint8_t __attribute__((vector_size(16)));
using ByteMask = std::int8_t __attribute__((vector_size(16)));   // a comparison of byte vectors
using HalfByteVector = std::uint8_t __attribute__((vector_size(8)));
using WordVector = std::uint16_t __attribute__((vector_size(16)));
using WordMask = std::int16_t __attribute__((vector_size(16)));  // a comparison of word vectors

inline ByteVector LoadBytes(const std::uint8_t* pixels) {
  ByteVector v;
  std::memcpy(&v, pixels, sizeof v);
  return v;
}

inline void StoreBytes(std::uint8_t* pixels, ByteVector v) { std::memcpy(pixels, &v, sizeof v); }

inline WordVector LoadWords(const std::uint16_t* words) {
  WordVector v;
  std::memcpy(&v, words, sizeof v);
  return v;
}

inline void StoreWords(std::uint16_t* words, WordVector v) { std::memcpy(words, &v, sizeof v); }

// Eight bytes widened to words.
inline WordVector LoadBytesAsWords(const std::uint8_t* pixels) {
  HalfByteVector v;
  std::memcpy(&v, pixels, sizeof v);
  return __builtin_convertvector(v, WordVector);
}

// Eight words of 0..255 narrowed to bytes and stored.
inline void StoreWordsAsBytes(std::uint8_t* pixels, WordVector v) {
  const HalfByteVector bytes = __builtin_convertvector(v, HalfByteVector);
  std::memcpy(pixels, &bytes, sizeof bytes);
}

// All ones in the lanes where a comparison holds.
inline WordVector LanesOf(WordMask mask) { return reinterpret_cast<WordVector>(mask); }
inline ByteVector LanesOf(ByteMask mask) { return reinterpret_cast<ByteVector>(mask); }

// Whether any lane of a byte vector is not 0.
inline bool AnyLaneSet(ByteVector v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace corvane

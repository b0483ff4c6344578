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
using HalfByteVector = std::uint8_t __attribute__((vector_size(8)));
using WordVector = std::uint16_t __attribute__((vector_size(16)));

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

// All ones in the lanes where a comparison holds. Chosen by lane width, not by overloads: clang
// types a byte comparison as a vector of char, which converts to either mask type.
template <typename Mask>
inline auto LanesOf(Mask mask) {
  if constexpr (sizeof(mask[0]) == 1) {
    return reinterpret_cast<ByteVector>(mask);
  } else {
    static_assert(sizeof(mask[0]) == 2, "a comparison of byte or word vectors");
    return reinterpret_cast<WordVector>(mask);
  }
}

// Whether any lane of a byte vector is not 0.
inline bool AnyLaneSet(ByteVector v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace corvane

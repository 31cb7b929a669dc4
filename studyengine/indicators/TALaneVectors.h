// The vector types of one pass of L lanes of doubles, as the window kernels take them: 2 lanes
// (SSE2, every x86-64 processor) or 8 (AVX-512, chosen at run time where the processor has it).
#pragma once

#include <cstdint>

template <int L>
struct TALaneVectors;
template <>
struct TALaneVectors<2> {
  typedef double D __attribute__((vector_size(16)));
  typedef int64_t I __attribute__((vector_size(16)));
  typedef int32_t W __attribute__((vector_size(8)));
  typedef uint64_t U __attribute__((vector_size(16)));
  typedef int32_t W4 __attribute__((vector_size(16)));
};
template <>
struct TALaneVectors<8> {
  typedef double D __attribute__((vector_size(64)));
  typedef int64_t I __attribute__((vector_size(64)));
  typedef int32_t W __attribute__((vector_size(32)));
  typedef uint64_t U __attribute__((vector_size(64)));
  typedef int32_t W4 __attribute__((vector_size(64)));
};

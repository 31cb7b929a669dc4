#include "CCPUEnhancement.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <emmintrin.h>
#include <xmmintrin.h>
#define VESK_X86 1
#endif

namespace {

constexpr int kPlainLimit = 2048;

// Word-and-byte paths: the fallback of every routine and the path for small blocks.
void PlainCopy(void* destination, const void* source, int count) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  const int words = count / 4;
  for (int i = 0; i < words; ++i) std::memcpy(d + 4 * i, s + 4 * i, 4);
  for (int i = words * 4; i < count; ++i) d[i] = s[i];
}

void PlainZero(void* destination, int count) {
  auto* d = static_cast<unsigned char*>(destination);
  const int words = count / 4;
  const uint32_t zero = 0;
  for (int i = 0; i < words; ++i) std::memcpy(d + 4 * i, &zero, 4);
  for (int i = words * 4; i < count; ++i) d[i] = 0;
}

bool Aligned(const void* p, uintptr_t to) { return (reinterpret_cast<uintptr_t>(p) & (to - 1)) == 0; }

// 64-byte blocks of 8-byte moves when both addresses allow it.
void Copy8(void* destination, const void* source, int count) {
  if (!Aligned(destination, 8) || !Aligned(source, 8)) return PlainCopy(destination, source, count);
  auto* d = static_cast<uint64_t*>(destination);
  const auto* s = static_cast<const uint64_t*>(source);
  const int blocks = count / 64;
  for (int b = 0; b < blocks; ++b, d += 8, s += 8) {
    const uint64_t v0 = s[0], v1 = s[1], v2 = s[2], v3 = s[3], v4 = s[4], v5 = s[5], v6 = s[6], v7 = s[7];
    d[0] = v0, d[1] = v1, d[2] = v2, d[3] = v3, d[4] = v4, d[5] = v5, d[6] = v6, d[7] = v7;
  }
  auto* db = reinterpret_cast<unsigned char*>(d);
  const auto* sb = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < count % 64; ++i) db[i] = sb[i];
}

void Zero8(void* destination, int count) {
  if (!Aligned(destination, 8)) return PlainZero(destination, count);
  auto* d = static_cast<uint64_t*>(destination);
  const int blocks = count / 64;
  for (int b = 0; b < blocks; ++b, d += 8) d[0] = d[1] = d[2] = d[3] = d[4] = d[5] = d[6] = d[7] = 0;
  auto* db = reinterpret_cast<unsigned char*>(d);
  for (int i = 0; i < count % 64; ++i) db[i] = 0;
}

#ifdef VESK_X86
// 128-byte blocks: prefetch ahead, eight aligned 16-byte loads, eight non-temporal stores.
void CopySse2(void* destination, const void* source, int count) {
  if (!Aligned(destination, 16) || !Aligned(source, 16)) return Copy8(destination, source, count);
  auto* d = static_cast<__m128i*>(destination);
  const auto* s = static_cast<const __m128i*>(source);
  const int blocks = count / 128;
  for (int b = 0; b < blocks; ++b, d += 8, s += 8) {
    _mm_prefetch(reinterpret_cast<const char*>(s + 8), _MM_HINT_NTA);
    const __m128i v0 = _mm_load_si128(s), v1 = _mm_load_si128(s + 1), v2 = _mm_load_si128(s + 2),
                  v3 = _mm_load_si128(s + 3), v4 = _mm_load_si128(s + 4), v5 = _mm_load_si128(s + 5),
                  v6 = _mm_load_si128(s + 6), v7 = _mm_load_si128(s + 7);
    _mm_stream_si128(d, v0), _mm_stream_si128(d + 1, v1), _mm_stream_si128(d + 2, v2), _mm_stream_si128(d + 3, v3);
    _mm_stream_si128(d + 4, v4), _mm_stream_si128(d + 5, v5), _mm_stream_si128(d + 6, v6), _mm_stream_si128(d + 7, v7);
  }
  auto* db = reinterpret_cast<unsigned char*>(d);
  const auto* sb = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < count % 128; ++i) db[i] = sb[i];
  _mm_sfence();
}

void CopySse(void* destination, const void* source, int count) {
  if (!Aligned(destination, 16) || !Aligned(source, 16)) return Copy8(destination, source, count);
  auto* d = static_cast<float*>(destination);
  const auto* s = static_cast<const float*>(source);
  const int blocks = count / 128;
  for (int b = 0; b < blocks; ++b, d += 32, s += 32) {
    _mm_prefetch(reinterpret_cast<const char*>(s + 32), _MM_HINT_NTA);
    __m128 v[8];
    for (int k = 0; k < 8; ++k) v[k] = _mm_load_ps(s + 4 * k);
    for (int k = 0; k < 8; ++k) _mm_stream_ps(d + 4 * k, v[k]);
  }
  auto* db = reinterpret_cast<unsigned char*>(d);
  const auto* sb = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < count % 128; ++i) db[i] = sb[i];
  _mm_sfence();
}

void ZeroSse2(void* destination, int count) {
  if (!Aligned(destination, 16)) return Zero8(destination, count);
  auto* d = static_cast<__m128i*>(destination);
  const __m128i zero = _mm_setzero_si128();
  const int blocks = count / 128;
  for (int b = 0; b < blocks; ++b, d += 8)
    for (int k = 0; k < 8; ++k) _mm_stream_si128(d + k, zero);
  auto* db = reinterpret_cast<unsigned char*>(d);
  for (int i = 0; i < count % 128; ++i) db[i] = 0;
  _mm_sfence();
}
#endif

}  // namespace

void (*CCPUEnhancement::fast_memcpy)(void*, const void*, int) = nullptr;
void (*CCPUEnhancement::fast_zero_memory)(void*, int) = nullptr;

// Set while the library loads, before any caller can run.
const unsigned CCPUEnhancement::CPUCapabilities = CCPUEnhancement::GetCPUCapabilities();

CCPUEnhancement::CCPUEnhancement() { InitCPUEnhancement(); }
CCPUEnhancement::~CCPUEnhancement() = default;

unsigned CCPUEnhancement::GetCPUCapabilities() {
  static bool created = false;
  if (!created) {
    created = true;
    static CCPUEnhancement instance;  // its constructor asks again, past this step
  }
  unsigned bits = 0;
#ifdef VESK_X86
  unsigned eax, ebx, ecx, edx;
  // __get_cpuid reports false when the processor has no CPUID or not that leaf.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    if (edx & (1u << 23)) bits |= CPU_MMX;
    if (edx & (1u << 25)) bits |= CPU_SSE;
    if (edx & (1u << 26)) bits |= CPU_SSE2;
  }
  if (__get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) && (edx & (1u << 31))) bits |= CPU_3DNOW;
#endif
  return bits;
}

void CCPUEnhancement::InitCPUEnhancement() {
  const unsigned caps = GetCPUCapabilities();
#ifdef VESK_X86
  if (caps & CPU_SSE2) {
    fast_memcpy = CopySse2;
    fast_zero_memory = ZeroSse2;
    return;
  }
  if (caps & CPU_SSE) {
    fast_memcpy = CopySse;
    fast_zero_memory = Zero8;
    return;
  }
#endif
  if (caps & CPU_MMX) {
    fast_memcpy = Copy8;
    fast_zero_memory = Zero8;
    return;
  }
  fast_memcpy = nullptr;
  fast_zero_memory = nullptr;
}

void CCPUEnhancement::FastMemoryCopy(void* destination, const void* source, int count) {
  if (count <= 0) return;
  if (count > kPlainLimit && fast_memcpy) return fast_memcpy(destination, source, count);
  PlainCopy(destination, source, count);
}

void CCPUEnhancement::FastZeroMemory(void* destination, int count) {
  if (count <= 0) return;
  if (count > kPlainLimit && fast_zero_memory) return fast_zero_memory(destination, count);
  PlainZero(destination, count);
}

// The C library's heap already gives 16-byte alignment on this platform, for resizes too.
static_assert(alignof(std::max_align_t) >= 16, "the heap must give 16-byte alignment");

void* CCPUEnhancement::AllocMemory(unsigned count) { return std::malloc(count ? count : 1); }

void* CCPUEnhancement::ReAllocMemory(void* block, unsigned count) { return std::realloc(block, count ? count : 1); }

void CCPUEnhancement::FreeMemory(void*& block) {
  if (!block) return;
  std::free(block);
  block = nullptr;
}

#undef VESK_X86

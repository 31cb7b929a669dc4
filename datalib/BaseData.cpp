#include "BaseData.h"

#include <bit>
#include <cstring>
#include <new>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "Compression.h"

namespace VeskDataGroup {

namespace {

constexpr uint32_t kMethodGZ = 0x20205A47u;   // "GZ  "
constexpr uint32_t kMethodRAW = 0x20574152u;  // "RAW "
constexpr size_t kHeaderBytes = 32;
constexpr uint64_t kDeflateMostRatio = 1032;
constexpr uint64_t kGzipFraming = 1024;

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// ---- base ----------------------------------------------------------------------------------

CBaseData::CBaseData() { InitializeCriticalSection(&m_csLock); }

CBaseData::~CBaseData() { DeleteCriticalSection(&m_csLock); }

CBaseData::ESaveResult CBaseData::Save(CFile*) const { return eSaveNotSupported; }
CBaseData::ELoadResult CBaseData::Load(CFile*) { return eLoadNotSupported; }

void CBaseData::SetTimeStamp() { SetTimeStamp(Platform::NowTimeB()); }

void CBaseData::SetTimeStamp(const __timeb64& stamp) {
  m_tTimeStamp = stamp;
  ++m_nChangeCount;
}

void CBaseData::StampFromLoad(const __timeb64& stamp) { SetTimeStamp(stamp); }

int CBaseData::SetUpdateMask(uint32_t mask) {
  if (mask == 0) return 0;
  // Lowest bit first, one step per set bit, gathered on the stack and copied in once: the list
  // keeps its room from write to write, so nothing is counted, cleared or allocated per write.
  uint8_t orders[32];
  uint8_t* out = orders;
  for (uint32_t rest = mask; rest != 0; rest &= rest - 1) *out++ = static_cast<uint8_t>(std::countr_zero(rest));
  m_vUpdateMask.assign(orders, out);
  return 1;
}

int CBaseData::ClearUpdateMask() {
  m_vUpdateMask.clear();
  return 1;
}

CBaseData::ESaveResult CBaseData::SaveBlock(CFile* file, const std::vector<uint8_t>& raw) const {
  if (!file) return eSaveNoFile;
  if (m_tTimeStamp.time == 0 && m_tTimeStamp.millitm == 0) return eSaveNothing;

  std::vector<uint8_t> stored;
  uint32_t method = kMethodRAW;
  try {
    CMemFile source(const_cast<BYTE*>(raw.data()), static_cast<UINT>(raw.size()));
    CMemFile packed;
    if (VeskUtility::Compress(kMethodGZ, &source, &packed) && packed.GetLength() < raw.size()) {
      stored.assign(packed.GetBufferPtrForRead(), packed.GetBufferPtrForRead() + packed.GetLength());
      method = kMethodGZ;
    } else {
      CMemFile plainSource(const_cast<BYTE*>(raw.data()), static_cast<UINT>(raw.size()));
      CMemFile plain;
      if (!VeskUtility::Compress(kMethodRAW, &plainSource, &plain)) return eSaveStoreFailed;
      stored.assign(plain.GetBufferPtrForRead(), plain.GetBufferPtrForRead() + plain.GetLength());
    }
  } catch (CException* e) {
    e->Delete();
    return eSaveStoreFailed;
  }

  uint8_t header[kHeaderBytes] = {};
  PutU32(header + 0, eDataTag);
  PutU32(header + 4, static_cast<uint32_t>(stored.size()));
  PutU32(header + 8, method);
  PutU32(header + 12, static_cast<uint32_t>(raw.size()));
  uint64_t seconds = static_cast<uint64_t>(m_tTimeStamp.time);
  PutU32(header + 16, static_cast<uint32_t>(seconds));
  PutU32(header + 20, static_cast<uint32_t>(seconds >> 32));
  PutU16(header + 24, m_tTimeStamp.millitm);
  PutU16(header + 26, static_cast<uint16_t>(m_tTimeStamp.timezone));
  PutU16(header + 28, static_cast<uint16_t>(m_tTimeStamp.dstflag));
  file->Write(header, kHeaderBytes);
  if (!stored.empty()) file->Write(stored.data(), static_cast<UINT>(stored.size()));
  return eSaveOK;
}

CBaseData::ELoadResult CBaseData::LoadBlock(CFile* file, std::vector<uint8_t>* raw, __timeb64* stamp,
                                            ULONGLONG* start) {
  if (!file) return eLoadNoFile;
  const ULONGLONG begin = file->GetPosition();
  *start = begin;
  auto back = [&](ELoadResult result) {
    file->Seek(static_cast<LONGLONG>(begin), CFile::begin);
    return result;
  };

  uint8_t header[kHeaderBytes];
  if (file->Read(header, kHeaderBytes) != kHeaderBytes || GetU32(header) != eDataTag) return back(eLoadDamaged);
  const int32_t storedLength = static_cast<int32_t>(GetU32(header + 4));
  const uint32_t method = GetU32(header + 8);
  const int32_t rawLength = static_cast<int32_t>(GetU32(header + 12));
  if (storedLength < 0 || rawLength < 0) return back(eLoadDamaged);

  // A stated length the stored bytes cannot give is refused before anything is inflated: deflate
  // makes at most 1032 bytes of one, and a plain block is its own length.
  if (method == kMethodRAW && rawLength != storedLength) return back(eLoadDamaged);
  if (method == kMethodGZ &&
      static_cast<uint64_t>(rawLength) > static_cast<uint64_t>(storedLength) * kDeflateMostRatio + kGzipFraming)
    return back(eLoadDamaged);

  // The payload must be in the file before anything is allocated for it.
  const ULONGLONG length = file->GetLength();
  const ULONGLONG after = begin + kHeaderBytes;
  if (length < after || length - after < static_cast<ULONGLONG>(storedLength)) return back(eLoadNoFile);

  std::vector<uint8_t> stored;
  try {
    stored.resize(static_cast<size_t>(storedLength));
  } catch (const std::bad_alloc&) {
    return back(eLoadNoMemory);
  }
  if (storedLength > 0 && file->Read(stored.data(), static_cast<UINT>(storedLength)) != static_cast<UINT>(storedLength))
    return back(eLoadNoFile);

  try {
    CMemFile source(stored.data(), static_cast<UINT>(stored.size()));
    CMemFile target;
    // Never more than the header states: a small block cannot make us inflate a large one.
    if (!VeskUtility::Uncompress(method, &source, &target, static_cast<ULONGLONG>(rawLength))) return back(eLoadDamaged);
    if (target.GetLength() != static_cast<ULONGLONG>(rawLength)) return back(eLoadDamaged);
    raw->assign(target.GetBufferPtrForRead(), target.GetBufferPtrForRead() + target.GetLength());
  } catch (CException* e) {
    e->Delete();
    return back(eLoadDamaged);
  } catch (const std::bad_alloc&) {
    return back(eLoadNoMemory);
  }

  stamp->time = static_cast<int64_t>(static_cast<uint64_t>(GetU32(header + 16)) |
                                     static_cast<uint64_t>(GetU32(header + 20)) << 32);
  stamp->millitm = GetU16(header + 24);
  stamp->timezone = static_cast<int16_t>(GetU16(header + 26));
  stamp->dstflag = static_cast<int16_t>(GetU16(header + 28));
  return eLoadOK;
}

// ---- free functions ------------------------------------------------------------------------

uint32_t OrderToMask(uint8_t order) { return order < 32 ? 1u << order : 0u; }

uint8_t MaskToOrder(uint32_t mask) {
  for (uint8_t n = 0; n < 8; ++n)
    if (mask & (1u << n)) return n;
  return 255;
}

uint8_t MasksCount(uint32_t mask) { return static_cast<uint8_t>(__builtin_popcount(mask)); }

uint8_t MasksToOrders(uint32_t mask, uint8_t* orders, unsigned capacity, uint32_t allowed) {
  if (!orders || capacity == 0) return 0;
  uint8_t count = 0;
  const uint32_t both = mask & allowed;
  for (uint8_t n = 0; n < 32 && count < capacity; ++n)
    if (both & (1u << n)) orders[count++] = n;
  return count;
}

uint8_t MasksToOrdersFixed(uint32_t mask, uint8_t* orders, uint32_t allowed) {
  return MasksToOrders(mask, orders, 32, allowed);
}

CBaseData::EDataTag ParseDataTag(CFile* file) {
  if (!file) return CBaseData::eNoTag;
  const ULONGLONG at = file->GetPosition();
  uint8_t tag[4];
  const UINT got = file->Read(tag, 4);
  file->Seek(static_cast<LONGLONG>(at), CFile::begin);
  return got == 4 && GetU32(tag) == CBaseData::eDataTag ? CBaseData::eDataTag : CBaseData::eNoTag;
}

int Compress(uint32_t method, CFile* source, CFile* target) { return VeskUtility::Compress(method, source, target); }

int Uncompress(uint32_t method, CFile* source, CFile* target) {
  return VeskUtility::Uncompress(method, source, target);
}

}  // namespace VeskDataGroup

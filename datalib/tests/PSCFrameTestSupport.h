// Frame building for the push-stream tests, written from the wire layouts (little-endian, three
// header forms) with zlib for the compressed payloads, and a frame queue that records what the
// cutter hands it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PSC/PSCFrameCutter.h"
#include "TestSupport.h"

namespace PSCTest {

using Bytes = std::vector<uint8_t>;

inline void PutLe32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

using VeskTest::FromHex;

inline Bytes Seven(uint8_t channel, uint8_t type, char tag, const Bytes& payload) {
  Bytes out{channel, type, static_cast<uint8_t>(tag)};
  PutLe32(out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes Fourteen(uint8_t channel, uint8_t type, const char* tag, const Bytes& payload,
                      uint32_t rawLength = 0xFFFFFFFFu) {
  Bytes out{channel, type};
  out.insert(out.end(), tag, tag + 4);
  PutLe32(out, static_cast<uint32_t>(payload.size()));
  PutLe32(out, rawLength);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

inline Bytes Prefix(uint8_t channel, uint8_t type, const Bytes& payload) {
  Bytes out{channel, type};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// windowBits: 15 zlib, 31 gzip, -15 raw deflate.
inline Bytes Deflate(const Bytes& data, int windowBits) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, data.size()) + 32);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct SQueuedFrame {
  int channel;
  int type;
  std::string tag;
  uint32_t length;
  uint32_t rawLength;
  bool hasPayload;
  Bytes payload;
};

class CRecordingQueue : public PSC::IPSCFrameQueue {
 public:
  int EnqueuePushFrame(const PSC::SPushFrameHeader& header, const BYTE* payload) override {
    SQueuedFrame f;
    f.channel = header.byChannel;
    f.type = header.byMessageType;
    f.tag.assign(reinterpret_cast<const char*>(&header.dwTag), 4);
    f.length = header.dwLength;
    f.rawLength = header.dwRawLength;
    f.hasPayload = payload != nullptr;
    if (payload) f.payload.assign(payload, payload + header.dwLength);
    frames.push_back(f);
    return accept;
  }
  std::vector<SQueuedFrame> frames;
  int accept = 1;
};

}  // namespace PSCTest

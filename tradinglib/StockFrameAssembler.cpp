#include "StockFrameAssembler.h"

StockFrameAssembler::EResult StockFrameAssembler::Feed(char byte) {
  if (!m_bInFrame) {
    if (byte == 0x02) {
      m_bInFrame = true;
      m_strFrame.assign(1, byte);
    }
    return eNothing;
  }
  m_strFrame.push_back(byte);
  if (m_strFrame.size() > kMaxFrame) {
    Reset();
    return eOverflow;
  }
  if (byte == 0x03) {
    m_bInFrame = false;
    return eFrame;
  }
  return eNothing;
}

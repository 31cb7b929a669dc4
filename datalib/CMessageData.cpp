#include "CMessageData.h"

#include <cstring>

#include "DateTimeTextFormat.h"

IMPLEMENT_DYNCREATE(CMessageData, CObject)

CMessageData::CMessageData(const CMessageData& other)
    : CObject(),
      m_lTime(other.m_lTime),
      m_lSerialNo(other.m_lSerialNo),
      m_strTitle(other.m_strTitle),
      m_eContentType(other.m_eContentType),
      m_strContent(other.m_strContent) {}

CMessageData* CMessageData::Clone() const { return new CMessageData(*this); }

int CMessageData::SetTime(LONG time) {
  if (time != -1 && !VeskUtility::IsValidTime(time)) return 0;
  m_lTime = time;
  return 1;
}

int CMessageData::SetSerialNo(LONG serialNo) {
  m_lSerialNo = serialNo;
  return 1;
}

int CMessageData::SetContentType(EMessageContentType type) {
  m_eContentType = type;
  return 1;
}

int CMessageData::SetText(CString& target, const char* text, int length) {
  if (length == 0) {
    target.Empty();
    return 1;
  }
  if (!text) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  target = CString(text, length);
  return 1;
}

int CMessageData::SetTitle(const char* text, int length) { return SetText(m_strTitle, text, length); }
int CMessageData::SetContent(const char* text, int length) { return SetText(m_strContent, text, length); }

int CMessageData::SetNewsGroup(const std::vector<BYTE>& groups) {
  m_vNewsGroup = groups;
  return 1;
}

int CMessageData::GetNewsGroup(std::vector<BYTE>& groups) const {
  groups = m_vNewsGroup;
  return 1;
}

int CMessageData::GetIsThisGroup(int group) const {
  if (group == 0) return 1;
  for (BYTE g : m_vNewsGroup)
    if (g == group) return 1;
  return 0;
}

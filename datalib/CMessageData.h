// One news item, announcement or alert message pushed by the quote server: its time, serial
// number, title, news groups and content (text or web address). Owned by its bucket of the
// message repository; made on the UI thread by the message decoder's flush.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "platform/Wnd.h"

enum EMessageContentType : int32_t {
  eMessageContentNone = 0,
  eMessageContentText = 1,
  eMessageContentAddress = 2,
};

class CMessageData : public CObject {
  DECLARE_DYNCREATE(CMessageData)

 public:
  CMessageData() = default;
  // Copies every field but the news groups, as Clone does.
  CMessageData(const CMessageData& other);
  ~CMessageData() override = default;

  virtual CMessageData* Clone() const;

  // -1 or a valid packed time; 0 and no change otherwise.
  int SetTime(LONG time);
  int SetSerialNo(LONG serialNo);
  int SetContentType(EMessageContentType type);
  // Length 0 empties; otherwise a null text gives 0; a negative length measures the text.
  int SetTitle(const char* text, int length);
  int SetContent(const char* text, int length);
  int SetNewsGroup(const std::vector<BYTE>& groups);
  int GetNewsGroup(std::vector<BYTE>& groups) const;
  // 1 for group 0; 0 without groups; else whether the group is one of them.
  int GetIsThisGroup(int group) const;

  LONG GetTime() const { return m_lTime; }
  LONG GetSerialNo() const { return m_lSerialNo; }
  const char* GetTitle() const { return m_strTitle; }
  int GetTitleLength() const { return m_strTitle.GetLength(); }
  const char* GetContent() const { return m_strContent; }
  int GetContentLength() const { return m_strContent.GetLength(); }
  EMessageContentType GetContentType() const { return m_eContentType; }

 private:
  static int SetText(CString& target, const char* text, int length);

  LONG m_lTime = -1;
  LONG m_lSerialNo = -1;
  CString m_strTitle;
  std::vector<BYTE> m_vNewsGroup;
  EMessageContentType m_eContentType = eMessageContentNone;
  CString m_strContent;
};

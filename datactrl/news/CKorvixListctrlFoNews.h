// CKorvixListctrlFoNews: the virtual report list of the news list. It keeps only the message keys
// of one news stream in display order and reads each row's message from the data library when it
// is drawn. UI thread; a child of its CKorvixNews, which owns it.
#pragma once

#include <deque>

#include "CKorvixNewsReportList.h"
#include "platform/CString.h"

class CMessageData;

class CKorvixListctrlFoNews : public CKorvixNewsReportList {
  DECLARE_DYNAMIC(CKorvixListctrlFoNews)
 public:
  enum EColumn : int { eColMarginLeft = 0, eColTime, eColSerial, eColTitle, eColMarginRight, eColumnCount };

  CKorvixListctrlFoNews();

  int GetMessageMarket() const { return m_nMarket; }
  void SetMessageMarket(int market) { m_nMarket = market; }
  int GetMessageType() const { return m_nType; }
  void SetMessageType(int type) { m_nType = type; }
  int GetMessageGroup() const { return m_nGroup; }
  void SetMessageGroup(int group) { m_nGroup = group; }
  int GetIsSelfGroup() const { return m_nIsSelfGroup; }
  void SetIsSelfGroup(int on) { m_nIsSelfGroup = on; }
  std::deque<uint32_t>& GetNewsDQ() { return m_keys; }
  std::deque<int>& GetSelfGroupDQ() { return m_selfGroups; }

  int CheckIsThisGroup(const CMessageData* message) const;
  int GetNewsIsNewest(int ascending) const;
  void SetSelIndexChange(int row, int flag) override;
  // The message of a display row when it is still in the store and of the bound group.
  CMessageData* GetRowMessage(int row) const;
  CString GetCellText(int row, int column) const;

  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  void OnRowSelected(int row) override { TellOwnerPicked(0, row); }

  DECLARE_MESSAGE_MAP()

 private:
  std::deque<uint32_t> m_keys;
  int m_nMarket = 0;
  int m_nType = 0;
  int m_nGroup = 0;
  int m_nIsSelfGroup = 0;
  std::deque<int> m_selfGroups;
};

// The trade broadcast boxes of the main frame's extra-information strip: remarkable trades scroll
// through an auto-paging list. CKorvixTradeBroadcastBox is their shared body (the list and its
// columns, the start-up second, the two-speed pacing of waiting rows, the frame);
// CKorvixBigTickVolDisplay shows the big-volume trades the data library announces,
// CKorvixSelfStockAutoDisplay the large ticks of the user's favourites. UI thread; children of the
// strip, which owns them.
#pragma once

#include <map>
#include <set>

#include "CKorvixAutoTurnListctrl.h"
#include "CKorvixControlWnd.h"
#include "platform/CString.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

class CKorvixTradeBroadcastBox : public CKorvixControlWnd {
 public:
  static constexpr UINT kNormalPeriod = 50;
  static constexpr UINT kBurstPeriod = 1;
  static constexpr int kBurstRows = 20;
  static constexpr UINT kStartUpMs = 1000;

  // What tells the two boxes apart.
  struct SLook {
    const char* windowName;
    const char* title;
    const char* captions[4];
    int widths[4];
    COLORREF headerText;
    COLORREF updateLine;
    UINT_PTR pushTimer;
    UINT_PTR startUpTimer;
  };

  explicit CKorvixTradeBroadcastBox(const SLook& look);

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  using CWnd::Create;

  CKorvixAutoTurnListctrl& GetList() { return m_list; }
  UINT GetPushPeriod() const { return m_uPushPeriod; }
  bool IsPushTimerRunning() const { return m_uPushTimer != 0; }
  int IsStartUp() const { return m_bStartUp; }

 protected:
  void CreateColumns();
  // Hands a filled row to the list (at once or behind the waiting rows) and starts the pacing.
  void OfferRow(const CKorvixAutoTurnListctrl::SAutoListData& row, int queue);
  static bool IsRowFilled(const CKorvixAutoTurnListctrl::SAutoListData& row);
  // The box's own part of creation and destruction.
  virtual void OnBoxCreate() {}
  virtual void OnBoxDestroy() {}

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnGotoPVChart(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CKorvixAutoTurnListctrl m_list;

 private:
  void StartPushTimer(UINT period);
  void StopTimers();

  const SLook& m_look;
  UINT_PTR m_uPushTimer = 0;
  UINT m_uPushPeriod = kNormalPeriod;
  int m_bStartUp = 1;
};

class CKorvixBigTickVolDisplay : public CKorvixTradeBroadcastBox {
 public:
  CKorvixBigTickVolDisplay();

  // One big-volume record (OrderType::STickVolumeByPSC's eight words) into a row.
  void AssignData(const int32_t* record);
  static int GetPriceStatus(int32_t price, int32_t reference, int32_t ceiling, int32_t floor);
  void DoRegisterCommodity(uint32_t commodityId);
  void DoUnRegisterCommodity(uint32_t commodityId);
  BOOL UnregisterCommodityID() override;
  const std::set<uint32_t>& GetRegistered() const { return m_registered; }

 protected:
  void OnBoxCreate() override;
  void OnBoxDestroy() override;
  afx_msg LRESULT OnVeskMsgIn(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterAfterClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAutoListRegister(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAutoListUnregister(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::set<uint32_t> m_registered;
};

class CKorvixSelfStockAutoDisplay : public CKorvixTradeBroadcastBox {
 public:
  CKorvixSelfStockAutoDisplay();

  void UpdateCommonPriceVolumeData(uint32_t commodityId, const VeskDataGroup::CCommonPriceVolumeData& record,
                                   uint32_t mask);
  BOOL RegisterCommodityID() override;
  BOOL UnregisterCommodityID() override;
  void DoRegisterCommodity(uint32_t commodityId);
  void DoUnRegisterCommodity(uint32_t commodityId);
  bool GetIsCommodityInRegisterMap(uint32_t commodityId) const;
  void CheckSelfGroupByNewToOld(const CString& group, const std::vector<uint32_t>& ids);
  void CheckSelfGroupByOldToNew(const CString& group, const std::vector<uint32_t>& ids);
  const std::map<CString, std::map<uint32_t, CString>>& GetGroups() const { return m_groups; }

 protected:
  void OnBoxCreate() override;
  void OnBoxDestroy() override;
  void LoadGroups();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelfSelectChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSaveBeforeClear(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRegisterAfterClear(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::map<CString, std::map<uint32_t, CString>> m_groups;
  CString m_strLastKey;
};

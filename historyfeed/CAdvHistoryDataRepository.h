// Supplies the 20-day historical volatility of commodities to the data library: a warrant
// group's underlying stock gets it from the quote server (a warrant-group registration), any
// other commodity from its day bars fetched through the query engine and computed here. Results
// go into the commodity's property, never back to the caller. UI thread only; one per process,
// owned by the history-data manager, which destroys its notification window and then deletes it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "HistoryRecords.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CPSCAsyncTAQueryData;

class CAdvHistoryDataRepository {
 public:
  // Hidden sink of the query answers and warrant-group values; owned by the repository's owner.
  class CNotifyWnd : public CWnd {
   public:
    explicit CNotifyWnd(CAdvHistoryDataRepository* owner) : m_pOwner(owner) {}
    ~CNotifyWnd() override;
    virtual BOOL Create();
    using CWnd::Create;
    LRESULT OnHistoryVolatilityDataIn(WPARAM wParam, LPARAM lParam);
    LRESULT OnWarrantGroupIn(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CAdvHistoryDataRepository* m_pOwner;
  };

  CAdvHistoryDataRepository() = default;
  virtual ~CAdvHistoryDataRepository();

  int Initialize(const char* url);
  void RequestHistoryVolatility(uint32_t commodity);
  int OnHistoryQueryReply(int kind, CPSCAsyncTAQueryData* query);
  void UpdateHistoryVolatility(uint32_t commodity);
  int32_t CalculateHistoryVolatility(uint32_t commodity) const;

  CNotifyWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
  // The manager destroys the window before it deletes the repository.
  void DestroyNotifyWnd();
  const std::map<uint32_t, std::deque<_StTa>>& GetHistoryBars() const { return m_mapHistoryBars; }
  const std::map<uint32_t, int32_t>& GetHistoryVolatilities() const { return m_mapHistoryVolatility; }
  int GetPort() const { return m_nPort; }

 private:
  CNotifyWnd* m_pNotifyWnd = nullptr;
  CString m_strHost;
  CString m_strUser;
  CString m_strPassword;
  int m_nPort = 0;
  std::map<uint32_t, std::deque<_StTa>> m_mapHistoryBars;
  std::map<uint32_t, int32_t> m_mapHistoryVolatility;
};

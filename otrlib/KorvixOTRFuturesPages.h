// The pages and the day's fee figures of a futures order list: shared by the futures list and the
// broker edition's futures-and-options list, each counting its own shown rows.
#pragma once

#include "KorvixOTRFee.h"
#include "platform/CString.h"

class CKorvixOTRFuturesPages {
 public:
  void setOnePageCount(int rows) { m_pageRows = rows; }
  int getOnePageCount() const { return m_pageRows; }
  int getCurrentPage() const { return m_page; }
  int getPagesTotalCount() const;
  int getPageFirstRecNo(int page);
  int moveFirstPageCount();
  int movePriorPageCount();
  int moveNextPageCount();
  int moveLastPageCount();

  int getProcedure(const CString& productCode) const { return m_fee.getProcedure(productCode); }
  int getExchange(const CString& productCode) const { return static_cast<int>(m_fee.getExchange(productCode)); }
  int getContract(const CString& productCode) const { return m_fee.getContract(productCode); }
  int getTotalFee() const { return m_fee.getTotalFee(); }
  int getTotalTax() const { return m_fee.getTotalTax(); }

 protected:
  CKorvixOTRFuturesPages() = default;
  CKorvixOTRFuturesPages(const CKorvixOTRFuturesPages&) = default;
  CKorvixOTRFuturesPages& operator=(const CKorvixOTRFuturesPages&) = default;
  virtual ~CKorvixOTRFuturesPages() = default;
  virtual int ShownRows() const = 0;

  KorvixOTRProtocol::TCalFOFee m_fee;  // copied with the list, so a copy keeps its own totals
  int m_pageRows = 0;
  int m_page = 0;
};

#include "KorvixOTRFuturesPages.h"

#include "KorvixOTRListTools.h"

int CKorvixOTRFuturesPages::getPagesTotalCount() const { return KorvixOTRLists::PageCount(ShownRows(), m_pageRows); }

int CKorvixOTRFuturesPages::getPageFirstRecNo(int page) {
  return KorvixOTRLists::PageFirstRecNo(ShownRows(), m_pageRows, page, m_page);
}

int CKorvixOTRFuturesPages::moveFirstPageCount() { return m_page = 0; }
int CKorvixOTRFuturesPages::movePriorPageCount() { return KorvixOTRLists::PagePrior(ShownRows(), m_pageRows, m_page); }
int CKorvixOTRFuturesPages::moveNextPageCount() { return KorvixOTRLists::PageNext(ShownRows(), m_pageRows, m_page); }
int CKorvixOTRFuturesPages::moveLastPageCount() { return m_page = getPagesTotalCount() - 1; }

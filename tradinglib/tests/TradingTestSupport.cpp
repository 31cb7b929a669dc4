#include "TradingTestSupport.h"

namespace TradingTest {
BEGIN_MESSAGE_MAP(ResultWnd, CWnd)
ON_MESSAGE(WM_KORVIX_TRADING_RESULT, OnTradingResult)
ON_MESSAGE(WM_KORVIX_ORDER_LOG_RELOAD, OnReload)
END_MESSAGE_MAP()
}  // namespace TradingTest

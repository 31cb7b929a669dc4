// The windows registered for the data streams that the quote-server data handler serves itself
// (news details, stock news, margin data, chip data, exchange data...): per stream, a key text
// to the ordered set of windows, with the stream's message. Every stream can be unregistered,
// and a window that no longer exists is dropped the first time a send finds it. Owned by the
// message handler; used on the UI thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

enum EVeskStream : int {
  eStreamNewsDetail = 0,
  eStreamStockNews,
  eStreamStockNewsContent,
  eStreamMarginData,
  eStreamRegionPrice,
  eStreamStockAnalysis,
  eStreamPublicNews,
  eStreamREGBroker,
  eStreamWarrantInfo,
  eStreamWarrantGroup,
  eStreamF9Data,
  eStreamPriceDataAfterClear,
  eStreamBrokerInvestItem,
  eStreamInvestReport,
  eStreamExchangeTick,
  eStreamExchange,
  eStreamCount
};

class CVeskStreamRegistry {
 public:
  // The message a stream's windows receive.
  static UINT StreamMessage(EVeskStream stream);

  // 1 when added, 0 when the window is null, the stream unknown or the window already there.
  int Register(EVeskStream stream, HWND window, const std::string& key);
  // 1 when removed, 0 when it was not registered.
  int Unregister(EVeskStream stream, HWND window, const std::string& key);
  // Removes the window from every stream and key; the number of registrations removed. With
  // `emptied`, the (stream, key) pairs that lost their last window are appended to it.
  int RemoveWindow(HWND window, std::vector<std::pair<EVeskStream, std::string>>* emptied = nullptr);
  // The live windows under the key, ascending; dead ones are dropped on the way.
  std::vector<HWND> Windows(EVeskStream stream, const std::string& key);
  // Sends the stream's message to every live window under the key; how many received it.
  int Send(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam);
  size_t Count(EVeskStream stream, const std::string& key) const;
  // Each (stream, key) the window is registered under.
  std::vector<std::pair<EVeskStream, std::string>> KeysOf(HWND window) const;
  void Clear();

  // Keys built from the registration arguments.
  static std::string Key(long long a);
  static std::string Key(long long a, long long b);
  static std::string Key(long long a, long long b, long long c);

 private:
  using CWindowSet = std::set<HWND>;
  std::map<std::string, CWindowSet> m_streams[eStreamCount];
};

#include "VeskStreamRegistry.h"

#include "VeskDataMessages.h"
#include "platform/WindowApi.h"

UINT CVeskStreamRegistry::StreamMessage(EVeskStream stream) {
  static const UINT kMessages[eStreamCount] = {
      WM_VESK_NEWS_DETAIL_IN,   WM_VESK_STOCK_NEWS,       WM_VESK_STOCK_NEWS_CONTENT, WM_VESK_MARGIN_DATA_IN,
      WM_VESK_BROKER_INVEST_IN, WM_VESK_STOCK_ANALYSIS_IN, WM_VESK_REGION_PRICE_IN,   WM_VESK_REG_INFO_IN,
      WM_VESK_WARRANT_INFO_IN,  WM_VESK_WARRANT_GROUP_IN, WM_VESK_F9_DATA_IN,         WM_VESK_PRICE_DATA_IN,
      WM_VESK_INVEST_REPORT_IN, WM_VESK_INVEST_REPORT_IN, WM_VESK_EXCHANGE_TICK_IN,   WM_VESK_EXCHANGE_IN,
  };
  return stream >= 0 && stream < eStreamCount ? kMessages[stream] : 0;
}

int CVeskStreamRegistry::Register(EVeskStream stream, HWND window, const std::string& key) {
  if (!window || stream < 0 || stream >= eStreamCount) return 0;
  return m_streams[stream][key].insert(window).second ? 1 : 0;
}

int CVeskStreamRegistry::Unregister(EVeskStream stream, HWND window, const std::string& key) {
  if (stream < 0 || stream >= eStreamCount) return 0;
  auto it = m_streams[stream].find(key);
  if (it == m_streams[stream].end() || it->second.erase(window) == 0) return 0;
  if (it->second.empty()) m_streams[stream].erase(it);
  return 1;
}

int CVeskStreamRegistry::RemoveWindow(HWND window, std::vector<std::pair<EVeskStream, std::string>>* emptied) {
  int removed = 0;
  for (int index = 0; index < eStreamCount; ++index) {
    auto& stream = m_streams[index];
    for (auto it = stream.begin(); it != stream.end();) {
      const size_t erased = it->second.erase(window);
      removed += static_cast<int>(erased);
      if (!it->second.empty()) {
        ++it;
        continue;
      }
      if (erased && emptied) emptied->emplace_back(static_cast<EVeskStream>(index), it->first);
      it = stream.erase(it);
    }
  }
  return removed;
}

std::vector<HWND> CVeskStreamRegistry::Windows(EVeskStream stream, const std::string& key) {
  std::vector<HWND> live;
  if (stream < 0 || stream >= eStreamCount) return live;
  auto it = m_streams[stream].find(key);
  if (it == m_streams[stream].end()) return live;
  for (auto w = it->second.begin(); w != it->second.end();) {
    if (::IsWindow(*w)) {
      live.push_back(*w);
      ++w;
    } else {
      w = it->second.erase(w);
    }
  }
  if (it->second.empty()) m_streams[stream].erase(it);
  return live;
}

int CVeskStreamRegistry::Send(EVeskStream stream, const std::string& key, WPARAM wParam, LPARAM lParam) {
  // A copy, so a window may unregister while it handles the message.
  const std::vector<HWND> windows = Windows(stream, key);
  int sent = 0;
  for (HWND w : windows) {
    if (!::IsWindow(w)) continue;
    ::SendMessage(w, StreamMessage(stream), wParam, lParam);
    ++sent;
  }
  return sent;
}

size_t CVeskStreamRegistry::Count(EVeskStream stream, const std::string& key) const {
  if (stream < 0 || stream >= eStreamCount) return 0;
  auto it = m_streams[stream].find(key);
  return it == m_streams[stream].end() ? 0 : it->second.size();
}

void CVeskStreamRegistry::Clear() {
  for (auto& stream : m_streams) stream.clear();
}

std::string CVeskStreamRegistry::Key(long long a) { return std::to_string(a); }
std::string CVeskStreamRegistry::Key(long long a, long long b) { return Key(a) + ":" + std::to_string(b); }
std::string CVeskStreamRegistry::Key(long long a, long long b, long long c) {
  return Key(a, b) + ":" + std::to_string(c);
}

std::vector<std::pair<EVeskStream, std::string>> CVeskStreamRegistry::KeysOf(HWND window) const {
  std::vector<std::pair<EVeskStream, std::string>> keys;
  for (int stream = 0; stream < eStreamCount; ++stream)
    for (const auto& [key, windows] : m_streams[stream])
      if (windows.count(window)) keys.emplace_back(static_cast<EVeskStream>(stream), key);
  return keys;
}

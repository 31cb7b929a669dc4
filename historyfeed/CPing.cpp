#include "CPing.h"

#include <atomic>
#include <cstdio>

#include "CGlobalSetting.h"
#include "VeskDataMessages.h"
#include "platform/WindowApi.h"

namespace {

std::atomic<uint16_t> g_pingIdentifier{1};
std::atomic<uint16_t> g_pingSequence{1};
constexpr DWORD kPingWaitMs = 1000;

}  // namespace

std::string CPing::FormatResult(const Platform::SPingResult& result, unsigned tcpPort) {
  char text[256];
  switch (result.outcome) {
    case Platform::SPingResult::Reply:
      std::snprintf(text, sizeof text, "Reply[%d] from: %s: bytes=%d time=%ldms TTL=%d", 1,
                    static_cast<const char*>(result.responder), result.bytes, static_cast<long>(result.roundTripMs),
                    result.ttl);
      break;
    case Platform::SPingResult::TimedOut:
      std::snprintf(text, sizeof text, "Request Timed Out");
      break;
    default:
      return std::string();
  }
  std::string line(text);
  // Without the right to send ICMP the host is probed with a TCP connect; say so.
  if (result.probe == Platform::EPingProbe::TcpConnect) line += " (TCP connect probe to port " + std::to_string(tcpPort) + ")";
  return line;
}

void CPing::Ping(const char* host, CWnd* window) {
  m_pNotifyWnd = window;
  PingToWindow(host, window ? window->GetSafeHwnd() : nullptr);
}

void CPing::PingToWindow(const char* host, HWND window) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  const unsigned tcpPort = settings.GetPSCServerPort();
  const Platform::EPingProbe probe =
      settings.IsPingTcpProbeOnly() ? Platform::EPingProbe::TcpConnect : Platform::EPingProbe::Auto;
  const uint16_t identifier = g_pingIdentifier.fetch_add(1);
  const uint16_t sequence = g_pingSequence.fetch_add(1);
  const Platform::SPingResult result = Platform::PingHost(host, kPingWaitMs, probe, tcpPort, identifier, sequence);
  const std::string line = FormatResult(result, tcpPort);
  if (line.empty() || !window || !::IsWindow(window)) return;
  ::SendMessage(window, WM_KORVIX_PSC_LOG, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

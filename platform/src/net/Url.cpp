#include "platform/Url.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

namespace Platform {

namespace {

int UrlHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool UrlDecodePart(const std::string& in, CString& out) {
  std::string decoded;
  decoded.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      decoded.push_back(in[i]);
      continue;
    }
    if (i + 2 >= in.size()) return false;
    const int high = UrlHexValue(in[i + 1]);
    const int low = UrlHexValue(in[i + 2]);
    if (high < 0 || low < 0) return false;
    decoded.push_back(static_cast<char>(high << 4 | low));
    i += 2;
  }
  out = decoded.c_str();
  return decoded.find('\0') == std::string::npos;
}

}  // namespace

UINT DefaultPortOfScheme(const char* scheme) {
  if (!scheme) return 0;
  if (strcasecmp(scheme, "http") == 0) return 80;
  if (strcasecmp(scheme, "https") == 0) return 443;
  if (strcasecmp(scheme, "ftp") == 0) return 21;
  return 0;
}

BOOL SplitUrl(const char* url, SUrlParts& parts) {
  if (!url) return FALSE;
  const std::string text(url);
  const size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string::npos || schemeEnd == 0) return FALSE;
  const std::string scheme = text.substr(0, schemeEnd);
  for (char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return FALSE;
  const size_t authorityStart = schemeEnd + 3;
  size_t authorityEnd = text.find_first_of("/?#", authorityStart);
  if (authorityEnd == std::string::npos) authorityEnd = text.size();
  const std::string authority = text.substr(authorityStart, authorityEnd - authorityStart);
  // The last "@" ends the user part, so a raw "@" in a password still splits the right way.
  const size_t at = authority.rfind('@');
  std::string userInfo, hostPort = authority;
  if (at != std::string::npos) {
    userInfo = authority.substr(0, at);
    hostPort = authority.substr(at + 1);
  }
  SUrlParts result;
  result.scheme = scheme.c_str();
  if (at != std::string::npos) {
    const size_t colon = userInfo.find(':');
    if (!UrlDecodePart(userInfo.substr(0, colon), result.user)) return FALSE;
    if (colon != std::string::npos && !UrlDecodePart(userInfo.substr(colon + 1), result.password)) return FALSE;
  }
  const size_t portColon = hostPort.rfind(':');
  std::string host = hostPort;
  result.port = DefaultPortOfScheme(scheme.c_str());
  if (portColon != std::string::npos) {
    host = hostPort.substr(0, portColon);
    const std::string port = hostPort.substr(portColon + 1);
    if (port.empty() || port.size() > 5) return FALSE;
    unsigned value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return FALSE;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return FALSE;
    result.port = value;
  }
  if (host.empty() || !UrlDecodePart(host, result.host) || result.host.IsEmpty()) return FALSE;
  result.path = authorityEnd < text.size() ? text.substr(authorityEnd).c_str() : "/";
  parts = result;
  return TRUE;
}

CString EscapeUrlComponent(const char* text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return CString(out.c_str());
}

}  // namespace Platform

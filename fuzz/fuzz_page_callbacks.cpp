// links: VeskAdvCtrl platform
// The page callback object on any name and argument list a page could pass: names of any bytes,
// arguments of every variant type in any number, method and property calls. Beyond not
// crashing: a message goes to the panel only for a known name with arguments of the right types,
// and every text it carries is readable to its end.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CImpIDispatch.h"

namespace {

class FuzzPanel : public CWnd {
 public:
  FuzzPanel() { CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
  size_t texts = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_VESK_WEB_ADD_STOCK && message <= WM_VESK_WEB_SAVE_STOCK) {
      if (!lParam) __builtin_trap();
      texts += std::strlen(reinterpret_cast<const char*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

const char* const kFuzzNames[] = {"CB_IsOurCustomBrowser", "CB_ClickStock",  "CB_ClickStockTA",
                                  "CB_ClickStockChart",    "CB_ClickAddStock", "CB_SaveStock",
                                  "CB_InitializeCombox",   "CB_ChangeCombox"};
const VARTYPE kFuzzTypes[] = {VT_EMPTY, VT_NULL, VT_I2, VT_I4,  VT_R4,  VT_R8,  VT_DATE, VT_BSTR, VT_ERROR,
                              VT_BOOL,  VT_I1,   VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT,  VT_UINT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static FuzzPanel panel;
  auto* external = new CImpIDispatch(&panel);
  size_t at = 2;
  // A known name, or raw bytes as the name.
  std::string name;
  if (data[0] < 200) {
    name = kFuzzNames[data[0] % 8];
  } else {
    const size_t n = data[1] < size - at ? data[1] : size - at;
    name.assign(reinterpret_cast<const char*>(data + at), n);
    at += n;
  }
  const WORD flags = static_cast<WORD>((data[1] & 3) ? (data[1] & 3) : DISPATCH_METHOD);
  std::vector<VARIANT> args;
  while (at + 10 <= size && args.size() < 8) {
    VARIANT v;
    v.vt = kFuzzTypes[data[at] % (sizeof kFuzzTypes / sizeof kFuzzTypes[0])];
    std::memcpy(&v.llVal, data + at + 1, 8);
    const size_t textLength = data[at + 9] % 16;
    at += 10;
    const size_t n = textLength < size - at ? textLength : size - at;
    if (v.vt == VT_BSTR) v.bstrVal = CString(reinterpret_cast<const char*>(data + at), static_cast<int>(n));
    at += n;
    args.push_back(v);
  }
  std::vector<char> nameBuffer(name.begin(), name.end());
  nameBuffer.push_back('\0');
  LPOLESTR names[] = {nameBuffer.data()};
  DISPID id = 0;
  const HRESULT found = external->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (found == S_OK && (id < 1 || id > 8)) __builtin_trap();
  if (found != S_OK && id != DISPID_UNKNOWN) __builtin_trap();
  DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  VARIANT result;
  const size_t before = panel.texts;
  if (external->Invoke(found == S_OK ? id : static_cast<DISPID>(data[0]), IID_NULL, 0, flags, &params, &result,
                       nullptr, nullptr) != S_OK)
    __builtin_trap();
  // Texts only come from string arguments.
  bool anyText = false;
  for (const VARIANT& v : args) anyText = anyText || v.vt == VT_BSTR;
  if (panel.texts != before && !anyText) __builtin_trap();
  external->Release();
  return 0;
}

// Global memory blocks and the clipboard.
#include "platform/Clipboard.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ole/ClipboardBackend.h"
#include "platform/Messages.h"
#include "platform/Thread.h"
#include "platform/Utf.h"
#include "platform/WindowApi.h"

namespace {

struct GlobalBlock {
  std::vector<char> bytes;
  int locks = 0;
};

struct GlobalStore {
  std::mutex mutex;
  std::map<HGLOBAL, std::unique_ptr<GlobalBlock>> blocks;
};

GlobalStore& Globals() {
  static GlobalStore* store = new GlobalStore;
  return *store;
}

GlobalBlock* FindBlockLocked(HGLOBAL h) {
  auto& s = Globals();
  auto it = s.blocks.find(h);
  return it == s.blocks.end() ? nullptr : it->second.get();
}

// The in-process clipboard of a headless run.
class HeadlessClipboard : public Platform::ClipboardBackend {
 public:
  void Publish(const Platform::ClipboardContents& contents) override {
    std::lock_guard lock(mutex_);
    contents_ = contents;
  }
  Platform::ClipboardContents Read() override {
    std::lock_guard lock(mutex_);
    return contents_;
  }

 private:
  std::mutex mutex_;
  Platform::ClipboardContents contents_;
};

struct ClipboardState {
  std::mutex mutex;
  std::unique_ptr<Platform::ClipboardBackend> backend = std::make_unique<HeadlessClipboard>();
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  DWORD openThread = 0;
  bool changed = false;           // set while open: published on close
  Platform::ClipboardContents pending;
  std::map<UINT, HGLOBAL> handedOut;  // blocks given by GetClipboardData, freed when the contents change
  // Registered format names under a lock of their own: backends name formats while the
  // clipboard's lock is held.
  std::mutex namesMutex;
  std::map<std::string, UINT> names;  // lower-case name -> number
  std::map<UINT, std::string> namesById;
  UINT nextFormat = 0xC000;
};

ClipboardState& Clip() {
  static ClipboardState* state = new ClipboardState;
  return *state;
}

void DropHandedOutLocked(ClipboardState& s) {
  for (auto& [format, block] : s.handedOut) ::GlobalFree(block);
  s.handedOut.clear();
}

// CF_TEXT and CF_UNICODETEXT stand for each other.
void AddSynthesised(Platform::ClipboardContents& c) {
  if (c.count(CF_TEXT) && !c.count(CF_UNICODETEXT)) {
    const std::vector<char>& t = c[CF_TEXT];
    const std::u16string w = Platform::Utf8ToUtf16(std::string(t.data(), ::strnlen(t.data(), t.size())));
    std::vector<char> out((w.size() + 1) * 2, 0);
    std::memcpy(out.data(), w.data(), w.size() * 2);
    c[CF_UNICODETEXT] = std::move(out);
  } else if (c.count(CF_UNICODETEXT) && !c.count(CF_TEXT)) {
    const std::vector<char>& t = c[CF_UNICODETEXT];
    std::u16string w(t.size() / 2, u'\0');
    std::memcpy(w.data(), t.data(), w.size() * 2);
    w.resize(std::char_traits<char16_t>::length(w.c_str()));
    const std::string u = Platform::Utf16ToUtf8(w);
    std::vector<char> out(u.begin(), u.end());
    out.push_back('\0');
    c[CF_TEXT] = std::move(out);
  }
}

bool OpenedByCaller(const ClipboardState& s) { return s.open && s.openThread == ::GetCurrentThreadId(); }

}  // namespace

// ---- global memory -------------------------------------------------------------------------------------------

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  auto block = std::make_unique<GlobalBlock>();
  block->bytes.assign(std::max<SIZE_T>(bytes, 1), 0);  // always zeroed: no stale bytes travel
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  auto* h = static_cast<HGLOBAL>(block.get());
  s.blocks.emplace(h, std::move(block));
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL h, SIZE_T bytes, UINT) {
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  GlobalBlock* b = FindBlockLocked(h);
  if (!b || b->locks > 0) return nullptr;  // a locked block would move under its user
  b->bytes.resize(std::max<SIZE_T>(bytes, 1), 0);
  return h;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  auto it = s.blocks.find(h);
  if (it == s.blocks.end()) return h;
  s.blocks.erase(it);
  return nullptr;
}

LPVOID GlobalLock(HGLOBAL h) {
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  GlobalBlock* b = FindBlockLocked(h);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h) {
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  GlobalBlock* b = FindBlockLocked(h);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL h) {
  auto& s = Globals();
  std::lock_guard lock(s.mutex);
  GlobalBlock* b = FindBlockLocked(h);
  return b ? b->bytes.size() : 0;
}

// ---- the clipboard -------------------------------------------------------------------------------------------

BOOL OpenClipboard(HWND owner) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (s.open && !OpenedByCaller(s)) return FALSE;
  s.open = true;
  s.opener = owner;
  s.openThread = ::GetCurrentThreadId();
  s.changed = false;
  return TRUE;
}

BOOL CloseClipboard() {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (!OpenedByCaller(s)) return FALSE;
  if (s.changed) {
    AddSynthesised(s.pending);
    s.backend->Publish(s.pending);
    s.pending.clear();
  }
  s.open = false;
  s.opener = nullptr;
  s.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (!OpenedByCaller(s)) return FALSE;
  DropHandedOutLocked(s);
  s.pending.clear();
  s.changed = true;
  s.owner = s.opener;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (!OpenedByCaller(s) || !data) return nullptr;
  const SIZE_T size = ::GlobalSize(data);
  if (!size) return nullptr;
  if (!s.changed) {
    // Adding to what is there without emptying it first.
    s.pending = s.backend->Read();
    s.changed = true;
  }
  const char* bytes = static_cast<const char*>(::GlobalLock(data));
  s.pending[format] = std::vector<char>(bytes, bytes + size);
  ::GlobalUnlock(data);
  // The clipboard owns the block from here on.
  ::GlobalFree(data);
  if (format == CF_TEXT) s.pending.erase(CF_UNICODETEXT);
  if (format == CF_UNICODETEXT) s.pending.erase(CF_TEXT);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (!OpenedByCaller(s)) return nullptr;
  Platform::ClipboardContents contents = s.changed ? s.pending : s.backend->Read();
  AddSynthesised(contents);
  auto it = contents.find(format);
  if (it == contents.end()) return nullptr;
  if (auto old = s.handedOut.find(format); old != s.handedOut.end()) ::GlobalFree(old->second);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, it->second.size());
  std::memcpy(::GlobalLock(block), it->second.data(), it->second.size());
  ::GlobalUnlock(block);
  s.handedOut[format] = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  Platform::ClipboardContents contents = s.backend->Read();
  AddSynthesised(contents);
  return contents.count(format) != 0;
}

int CountClipboardFormats() {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  Platform::ClipboardContents contents = s.backend->Read();
  AddSynthesised(contents);
  return static_cast<int>(contents.size());
}

UINT EnumClipboardFormats(UINT format) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (!OpenedByCaller(s)) return 0;
  Platform::ClipboardContents contents = s.backend->Read();
  AddSynthesised(contents);
  auto it = format ? contents.upper_bound(format) : contents.begin();
  return it == contents.end() ? 0 : it->first;
}

UINT RegisterClipboardFormat(LPCSTR name) {
  if (!name || !*name) return 0;
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto& s = Clip();
  std::lock_guard lock(s.namesMutex);
  if (auto it = s.names.find(key); it != s.names.end()) return it->second;
  if (s.nextFormat > 0xFFFF) return 0;
  const UINT id = s.nextFormat++;
  s.names[key] = id;
  s.namesById[id] = name;
  return id;
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int maxCount) {
  auto& s = Clip();
  std::lock_guard lock(s.namesMutex);
  auto it = s.namesById.find(format);
  if (it == s.namesById.end() || !buffer || maxCount <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(it->second.size()), maxCount - 1);
  std::memcpy(buffer, it->second.data(), static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

HWND GetClipboardOwner() {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  return s.owner;
}

HWND GetOpenClipboardWindow() {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  return s.open ? s.opener : nullptr;
}

namespace Platform {

ClipboardBackend& CurrentClipboardBackend() { return *Clip().backend; }

void SetClipboardBackend(std::unique_ptr<ClipboardBackend> backend) {
  auto& s = Clip();
  std::lock_guard lock(s.mutex);
  if (backend) s.backend = std::move(backend);
}

UINT FindClipboardFormat(const char* name) {
  if (!name || !*name) return 0;
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto& s = Clip();
  std::lock_guard lock(s.namesMutex);
  auto it = s.names.find(key);
  return it == s.names.end() ? 0 : it->second;
}

}  // namespace Platform

// FontHolderBase: the life cycle both font holders share: GDI+ is started while the holder is
// initialised, the defaults are read and the fonts made on Initialize, and the fonts are freed
// on Finalize. The holder supplies those two steps. UI thread only; the owning holder is a
// member of the UI object pool, which initialises and finalises it.
#pragma once

struct HeldFont;

class FontHolderBase {
 public:
  static unsigned char GetDefaultCharSet() { return 136; }
  int IsInitialized() const { return m_bInitialized; }

 protected:
  FontHolderBase() = default;
  virtual ~FontHolderBase() = default;
  FontHolderBase(const FontHolderBase&) = delete;
  FontHolderBase& operator=(const FontHolderBase&) = delete;

  // 0 when already in that state.
  int Initialize();
  int Finalize();

  // Reads the default file and makes the fonts (GDI+ is running).
  virtual void LoadDefaults() = 0;
  // Frees the fonts (GDI+ is still running).
  virtual void Clear() = 0;

  // A held font's unit size, into optional pointers or references.
  static void PutUnit(const HeldFont& font, long* width, long* height);
  static void PutUnit(const HeldFont& font, int& width, int& height);

  int m_bInitialized = 0;
};

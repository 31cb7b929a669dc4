// CVeskUIObjectSingletonPool: the process-wide pool through which every library reaches the
// shared UI objects: the two icon managers, the palette, the two font holders, the bitmap
// manager and the toolbar, profile and risk-control settings. One static object, created on the
// first Instance() and destroyed by the library's exit handler; using it after that reports a
// dead reference. The application shell initialises it at start-up and finalises it at shutdown.
// UI thread only: the first Instance() must not race with another.
#pragma once

class CVeskIconMgr;
class CKorvixIconMgr;
class CVeskPalette;
class CVeskFontHolder;
class CKorvixFontHolder;
class CVeskBitmapMgr;
class CVeskToolBarMgr;
class CVeskProfileMgr;
class CVeskRiskControlMgr;

class CVeskUIObjectSingletonPool {
 public:
  // After destruction: shows "CVeskUIObjectSingletonPool Dead Reference Detected" and raises the
  // user exception instead of returning.
  static CVeskUIObjectSingletonPool& Instance() {
    if (sm_pInstance) return *sm_pInstance;
    if (!sm_bDestroyed) {
      CreateObject();
      return *sm_pInstance;
    }
    ThrowException("CVeskUIObjectSingletonPool Dead Reference Detected");
  }

  // 1 when every member initialised; 0 when already initialised or a member failed (the members
  // already initialised are then finalised again).
  int Initialize();
  // 1 when it was initialised; 0 otherwise.
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }

  CVeskIconMgr* GetVeskIconMgr() const { return m_pVeskIconMgr; }
  CKorvixIconMgr* GetKorvixIconMgr() const { return m_pKorvixIconMgr; }
  CVeskPalette* GetVeskPalette() const { return m_pVeskPalette; }
  CVeskFontHolder* GetVeskFontHolder() const { return m_pVeskFontHolder; }
  CKorvixFontHolder* GetKorvixFontHolder() const { return m_pKorvixFontHolder; }
  CVeskBitmapMgr* GetVeskBitmapMgr() const { return m_pVeskBitmapMgr; }
  CVeskToolBarMgr* GetVeskToolBarMgr() const { return m_pVeskToolBarMgr; }
  CVeskProfileMgr* GetVeskProfileMgr() const { return m_pVeskProfileMgr; }
  CVeskRiskControlMgr* GetVeskRiskControlMgr() const { return m_pVeskRiskControlMgr; }

 private:
  CVeskUIObjectSingletonPool();
  ~CVeskUIObjectSingletonPool();
  CVeskUIObjectSingletonPool(const CVeskUIObjectSingletonPool&) = delete;
  CVeskUIObjectSingletonPool& operator=(const CVeskUIObjectSingletonPool&) = delete;

  static void CreateObject();
  static void DestroyObject();
  static void DestroyAtExit();
  [[noreturn]] static void ThrowException(const char* text);
  // Finalises every member that exists and is initialised, last member first.
  void ReleaseMembers();

  static CVeskUIObjectSingletonPool* sm_pInstance;
  static int sm_bDestroyed;

  int m_bInitialized = 0;
  CVeskIconMgr* m_pVeskIconMgr = nullptr;
  CKorvixIconMgr* m_pKorvixIconMgr = nullptr;
  CVeskPalette* m_pVeskPalette = nullptr;
  CVeskFontHolder* m_pVeskFontHolder = nullptr;
  CKorvixFontHolder* m_pKorvixFontHolder = nullptr;
  CVeskBitmapMgr* m_pVeskBitmapMgr = nullptr;
  CVeskToolBarMgr* m_pVeskToolBarMgr = nullptr;
  CVeskProfileMgr* m_pVeskProfileMgr = nullptr;
  CVeskRiskControlMgr* m_pVeskRiskControlMgr = nullptr;
};

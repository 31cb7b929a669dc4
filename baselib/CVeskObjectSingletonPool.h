// CVeskObjectSingletonPool: the process-wide pool of the non-UI services: the type-library
// holder, the module manager, the account store, the module default settings and the web page
// settings. One static object, created on the first Instance() and destroyed by the library's
// exit handler; using it after that reports a dead reference. The application shell initialises
// it after the UI pool and finalises it before. UI thread only.
#pragma once

class CTypeLibHolder;
class CVeskModuleMgr;
class CVeskAccountMgr;
class CVeskModuleDefaultSetting;
class CKorvixWebF9Setting;

class CVeskObjectSingletonPool {
 public:
  // After destruction: shows "CVeskObjectSingletonPool Dead Reference Detected" and raises the
  // user exception instead of returning.
  static CVeskObjectSingletonPool& Instance() {
    if (sm_pInstance) return *sm_pInstance;
    if (!sm_bDestroyed) {
      CreateObject();
      return *sm_pInstance;
    }
    ThrowException("CVeskObjectSingletonPool Dead Reference Detected");
  }

  int Initialize();
  int Finalize();
  int IsInitialized() const { return m_bInitialized; }

  CTypeLibHolder* GetTypeLibHolder() const { return m_pTypeLibHolder; }
  CVeskModuleMgr* GetVeskModuleMgr() const { return m_pVeskModuleMgr; }
  CVeskAccountMgr* GetVeskAccountMgr() const { return m_pVeskAccountMgr; }
  CVeskModuleDefaultSetting* GetVeskModuleDefaultSetting() const { return m_pVeskModuleDefaultSetting; }
  CKorvixWebF9Setting* GetKorvixWebF9Setting() const { return m_pKorvixWebF9Setting; }

 private:
  CVeskObjectSingletonPool();
  ~CVeskObjectSingletonPool();
  CVeskObjectSingletonPool(const CVeskObjectSingletonPool&) = delete;
  CVeskObjectSingletonPool& operator=(const CVeskObjectSingletonPool&) = delete;

  static void CreateObject();
  static void DestroyObject();
  static void DestroyAtExit();
  [[noreturn]] static void ThrowException(const char* text);
  // Undoes whatever is initialised, last member first.
  void ReleaseMembers();

  static CVeskObjectSingletonPool* sm_pInstance;
  static int sm_bDestroyed;

  int m_bInitialized = 0;
  CTypeLibHolder* m_pTypeLibHolder = nullptr;
  CVeskModuleMgr* m_pVeskModuleMgr = nullptr;
  CVeskAccountMgr* m_pVeskAccountMgr = nullptr;
  CVeskModuleDefaultSetting* m_pVeskModuleDefaultSetting = nullptr;
  CKorvixWebF9Setting* m_pKorvixWebF9Setting = nullptr;
};

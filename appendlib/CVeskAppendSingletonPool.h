// The add-on pool: the process-wide owner of the drag service. One static object, created on the
// first Instance() and destroyed at process exit; using it after that reports a dead reference.
// The main program initialises it after its first frame is shown and finalises it at exit.
// UI thread only.
#pragma once

class CVeskDragDrop;

class CVeskAppendSingletonPool {
 public:
  // After destruction: shows "CVeskAppendSingletonPool Dead Reference Detected" and abandons the
  // current operation.
  static CVeskAppendSingletonPool& Instance();

  // Reads the DDE column list and initialises the drag service; 0 when already initialised or
  // the service fails.
  int Initialize();
  // 0 when not initialised.
  int Finalize();
  int IsInited() const { return m_bInited; }
  CVeskDragDrop* GetVeskDragDrop() const { return m_pDragDrop; }

 private:
  CVeskAppendSingletonPool();
  ~CVeskAppendSingletonPool();
  CVeskAppendSingletonPool(const CVeskAppendSingletonPool&) = delete;
  CVeskAppendSingletonPool& operator=(const CVeskAppendSingletonPool&) = delete;

  static void CreateObject();
  static void DestroyObject();
  static void DestroyAtExit();
  [[noreturn]] static void ThrowException(const char* text);

  static CVeskAppendSingletonPool* sm_pInst;
  static int sm_bDestroyed;

  int m_bInited = 0;
  CVeskDragDrop* m_pDragDrop = nullptr;
};

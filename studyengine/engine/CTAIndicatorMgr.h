// CTAIndicatorMgr: creates the indicator panes by type number and destroys them. One manager per
// process, made on the first Instance() and never re-made after it is destroyed at exit. It keeps
// no list of panes: a pane belongs to the caller from CreateIndicator to DestoryIndicator.
// UI thread only; the one-time construction is guarded by a plain flag.
#pragma once

#include "KorvixTATypes.h"

class CTAIndicatorBaseClass;

class CTAIndicatorMgr {
 public:
  static CTAIndicatorMgr& Instance();
  // The pane of `type`, constructed only (no type set, nothing loaded); null for a number
  // without a pane.
  CTAIndicatorBaseClass* CreateIndicator(EIndicatorType type) const;
  void DestoryIndicator(CTAIndicatorBaseClass* indicator) const;

  CTAIndicatorMgr(const CTAIndicatorMgr&) {}
  CTAIndicatorMgr& operator=(const CTAIndicatorMgr&) { return *this; }

 private:
  CTAIndicatorMgr() = default;
  virtual ~CTAIndicatorMgr();

  static void CreateObject();
  static void DestroyObject();
  [[noreturn]] static void ExceptionControl();

  static CTAIndicatorMgr* m_pInstance;
  static int m_IsDestoryed;
};

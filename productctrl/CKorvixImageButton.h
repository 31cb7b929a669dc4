// CKorvixImageButton: a static control showing one of two bitmap files, switched by its owner
// (SetBtnActive / SetBtnNormal). UI thread; a member of its owner; it owns the bitmap it shows
// and frees it when a new one replaces it and when its window is destroyed.
#pragma once

#include <string>

#include "platform/Controls.h"

class CKorvixImageButton : public CStatic {
  DECLARE_DYNCREATE(CKorvixImageButton)

 public:
  CKorvixImageButton() = default;

  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetNormalImage(const std::string& path, int width, int height);
  void SetActiveImage(const std::string& path, int width, int height);
  virtual void SetBtnActive();
  virtual void SetBtnNormal();

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPicture(const std::string& path, int width, int height);
  void SwitchPicture(const std::string& path, int width, int height);

  std::string m_strNormalPath;
  int m_nNormalWidth = 50;
  int m_nNormalHeight = 25;
  std::string m_strActivePath;
  int m_nActiveWidth = 50;
  int m_nActiveHeight = 25;
};

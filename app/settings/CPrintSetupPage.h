// The print page of the settings sheet: colour, black-and-white or colour-on-white printing,
// stored on every OK once the page has been shown. UI thread; made and ended with the sheet.
#pragma once

#include "platform/PropertySheet.h"

class CPrintSetupPage : public CPropertyPage {
 public:
  enum { IDD = 205 };
  enum : UINT { IDC_COLOR = 1381, IDC_MONO = 1382, IDC_COLOR_ON_WHITE = 1409 };

  CPrintSetupPage();
  BOOL OnInitDialog() override;
  void OnOK() override;
};

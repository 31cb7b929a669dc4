// The catalogue of every panel the program can show, kept as one table of rows (number, code,
// title, view class name), and the placeholder panel that stands in for a row whose view class
// is not part of the program yet. The rows enter the registry once, on its first use; the
// placeholder view lives in a pane on the UI thread and is destroyed with its window.
#pragma once

#include <cstddef>

#include "CKorvixBaseView.h"
#include "PanelId.h"
#include "platform/FrameWnd.h"

class PanelRegistry;
struct PanelRegistration;

struct PanelCatalogueRow {
  PanelId id;
  const char* code;
  const char* title;
  const char* className;
};

// The whole catalogue, in menu order.
const PanelCatalogueRow* GetPanelCatalogueRows(size_t& count);
// Enters every row into the registry; a row's class is looked up by name when first needed.
void RegisterPanelCatalogue(PanelRegistry& registry);
// The placeholder's class, prepared so that the next placeholder created shows this row.
CRuntimeClass* PreparePlaceholderView(const PanelRegistration& row);

// A panel of its own kind not built yet: a base view whose status bar says which panel it is and
// that it is not available yet; the page shows its code and title.
class CKorvixPanelPlaceholderView : public CKorvixBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CKorvixPanelPlaceholderView)
 public:
  CKorvixPanelPlaceholderView();
  PanelId GetPanelId() const override { return m_panelId; }
  IPanelIdentity* GetPanelIdentity() override { return this; }
  IPanelIdentity* GetIdentityObject() override { return this; }
  const CString& GetPanelCode() const { return m_code; }
  const CString& GetPanelTitle() const { return m_title; }
  // The status bar's words for a panel not available yet.
  static CString NotAvailableText(const CString& code, const CString& title);
  void OnDraw(CDC* pDC) override;
  void OnInitialUpdate() override;

 private:
  PanelId m_panelId = 0;
  CString m_code;
  CString m_title;
};

// The catalogue of every panel the program can show, kept as one table of rows (number, code,
// title, view class name), and the placeholder view that stands in for a row whose view class
// is not part of the program yet. The rows enter the registry once, on its first use; the
// placeholder view lives in a pane on the UI thread and is destroyed with its window.
#pragma once

#include <cstddef>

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

class CKorvixPanelPlaceholderView : public CView {
  DECLARE_DYNCREATE(CKorvixPanelPlaceholderView)
 public:
  CKorvixPanelPlaceholderView();
  PanelId GetPanelId() const { return m_panelId; }
  const CString& GetPanelCode() const { return m_code; }
  const CString& GetPanelTitle() const { return m_title; }
  void OnDraw(CDC* pDC) override;

 private:
  PanelId m_panelId = 0;
  CString m_code;
  CString m_title;
};

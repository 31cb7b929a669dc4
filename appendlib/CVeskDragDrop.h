// The drag service for quote rows: the windows registered as drag sources and drop targets, the
// DDE run state, and the text a dragged row carries (a row of spreadsheet link formulas while
// the DDE server runs, else the symbol) with the label that follows the pointer. Owned by the
// add-on pool, initialised and finalised with it. UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CWnd;
class COleDataSource;
class CVeskOleDropSource;
class CVeskOleDropTarget;

class CVeskDragDrop {
  friend class CVeskAppendSingletonPool;

 public:
  CVeskDragDrop();
  virtual ~CVeskDragDrop();
  CVeskDragDrop(const CVeskDragDrop&) = delete;
  CVeskDragDrop& operator=(const CVeskDragDrop&) = delete;

  // A window registered twice keeps its first entry.
  void RegisterDragDrop(CWnd* window, BOOL source, BOOL target);
  void UnRegisterDragDrop(CWnd* window);
  BOOL IsRegistered(CWnd* window, BOOL* source = nullptr, BOOL* target = nullptr) const;

  // A commodity drag: nothing happens before initialisation or for an unknown commodity.
  void OnSetSourceData(uint32_t commodityId, uint16_t eventCode);
  // A text drag with a number after the text.
  void OnSetSourceData(const char* text, uint32_t number, uint16_t eventCode);
  void SetDDERunStatus(BOOL running) { m_bDDERunning = running ? 1 : 0; }
  // The drop target made by the most recent registration, null when it made none.
  CVeskOleDropTarget* GetOleTarget() const { return m_pLastTarget; }
  int GetDDERunStatus() const { return m_bDDERunning; }

  // The text and label of the most recent drag.
  const CString& GetDragText() const { return m_strDragText; }
  const CString& GetLabelText() const { return m_strLabelText; }

 protected:
  // The drag text of a symbol. A symbol that could break out of a link formula (a quote, tab, CR
  // or LF) is carried as the plain symbol.
  CString SetStringForDDE(const char* symbol) const;

 private:
  struct SRegistration {
    BOOL source;
    BOOL target;
    CVeskOleDropTarget* dropTarget;
  };
  // Offers the text and the module event, runs the drag and hides the label afterwards.
  void RunDrag(const CString& label, int32_t kind, uint16_t eventCode, uint32_t value, const char* text);
  int Initialize();
  int Finalize();

  int m_bInited = 0;
  COleDataSource* m_pDataSource = nullptr;
  CVeskOleDropSource* m_pDropSource = nullptr;
  CVeskOleDropTarget* m_pLastTarget = nullptr;
  int m_bDDERunning = 0;
  std::map<CWnd*, SRegistration> m_registered;
  CString m_strDragText;
  CString m_strLabelText;
};

// The process-wide table of panels: every panel's row (number, code, title, view class), the
// page tables of the function-key menus and the tool-bar list. Built on the first Instance()
// call, which enters the whole panel catalogue; filled further by the start-up loaders; read
// afterwards. UI thread only, no lock. Ends at program exit.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "PanelId.h"
#include "platform/CString.h"

struct CRuntimeClass;

struct PanelRegistration {
  PanelId id = 0;
  CString code;
  CString title;
  // The view's class once known; null while the row's class has not been loaded (see
  // PanelRegistry::GetViewClass).
  CRuntimeClass* runtimeClass = nullptr;
  // The class name the row names, by which a class loaded later is found.
  CString className;
};

struct PanelPage {
  uint16_t quickCode = 0;
  CString pageText;
};

struct PanelPageItem {
  uint16_t quickCode = 0;
  CString item;
};

struct PanelPageGroup {
  CString name;
  int firstQuickCode = 0;
};

struct ToolBarItem {
  CString text;
  CString iconPath;
  int quickCode = 0;
};

// Cuts a page text into its menu, submenu and item (two to four comma-separated fields).
bool SplitPageText(const CString& pageText, CString& menu, CString& submenu, CString& item);

class PanelRegistry {
 public:
  // The program's registry, holding the whole catalogue.
  static PanelRegistry& Instance();

  // An empty registry (tests and the catalogue's own filling).
  PanelRegistry();
  PanelRegistry(const PanelRegistry&) = delete;
  PanelRegistry& operator=(const PanelRegistry&) = delete;

  // False and nothing changes when id is already registered by a class; a catalogue row that
  // still waits for its class takes the class (true).
  bool Register(PanelId id, const char* code, const char* title, CRuntimeClass* runtimeClass);
  // A catalogue row: the view class is found by name when first needed.
  bool RegisterByClassName(PanelId id, const char* code, const char* title, const char* className);

  const PanelRegistration* FindPanel(PanelId id) const;
  size_t GetPanelCount() const { return m_panels.size(); }
  const std::map<PanelId, std::unique_ptr<PanelRegistration>>& GetPanels() const { return m_panels; }
  // The class the frame creates for id: the row's class, or, while that class is not loaded,
  // the placeholder view that shows the row's code and title. Null for an unregistered id.
  CRuntimeClass* GetViewClass(PanelId id);
  // Whether the row's own class is loaded (false for a placeholder or an unregistered id).
  bool HasOwnViewClass(PanelId id);

  bool IsOrderLoginPanel(PanelId id) const;
  const std::vector<PanelId>& GetOrderLoginPanels() const { return m_orderLoginPanels; }

  // Page tables of the function-key menus.
  void AddPage(int quickCode, const CString& pageText);
  CString GetPageText(int quickCode) const;
  bool AddPageGroup(int firstQuickCode, const CString& name);
  void BuildPageIndex();
  bool GetCodeList(int quickCode, std::deque<PanelPageItem>& out) const;
  size_t GetPageCount() const { return m_pages.size(); }
  const PanelPage* GetPage(size_t index) const;
  const std::deque<PanelPageGroup>& GetPageGroups() const { return m_pageGroups; }
  const std::map<int, CString>& GetPageTexts() const { return m_pageTexts; }
  // Drops the page tables (a new reading of the panel settings).
  void ClearPages();

  // Tool bar.
  bool LoadToolBarMenu();
  bool LoadDefaultToolBar();
  void GetDefaultToolBarItems(std::vector<ToolBarItem>& out);
  void FillDefaultToolBarCodes();
  const std::vector<ToolBarItem>& GetToolBarItems() const { return m_toolBarItems; }
  const std::vector<uint16_t>& GetDefaultToolBarCodes() const { return m_defaultToolBarCodes; }

 private:
  ToolBarItem MakeToolBarItem(int quickCode, bool withIcon) const;

  std::map<CString, std::multimap<CString, PanelPageItem>> m_pageIndex;
  std::vector<PanelId> m_orderLoginPanels;
  std::vector<ToolBarItem> m_toolBarItems;
  std::map<PanelId, std::unique_ptr<PanelRegistration>> m_panels;
  std::map<int, CString> m_pageTexts;
  std::deque<PanelPage> m_pages;
  std::deque<PanelPageGroup> m_pageGroups;
  std::vector<uint16_t> m_defaultToolBarCodes;
};

// The shared pointer to the program's registry, filled on first use.
PanelRegistry* GetPanelRegistry();

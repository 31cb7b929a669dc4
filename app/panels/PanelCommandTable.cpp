#include "PanelCommandTable.h"

#include "CUserSetting.h"

namespace {

struct QuickCodeRange {
  int firstCode;
  int lastCode;
  unsigned x, y, firstZ;
  bool (*allowed)(const PanelSwitches&);  // null: always present
};

bool QcAlways(const PanelSwitches&) { return true; }
bool QcTwOdd(const PanelSwitches& s) { return s.twOddPanel; }
bool QcReg(const PanelSwitches& s) { return s.regPanel; }
bool QcHk(const PanelSwitches& s) { return s.hkPanel; }
bool QcSh(const PanelSwitches& s) { return s.shPanel; }
bool QcSz(const PanelSwitches& s) { return s.szPanel; }
bool QcInvest(const PanelSwitches& s) { return s.investReport; }
bool QcSmart(const PanelSwitches& s) { return s.smartSelectStock; }
bool QcTwf2(const PanelSwitches& s) { return s.twf2Panel; }
bool QcGft(const PanelSwitches& s) { return s.gftPanel; }
bool QcWeb(const PanelSwitches& s) { return s.afterHoursWebPanel; }
bool QcWebHk(const PanelSwitches& s) { return s.afterHoursWebPanel && s.hkPanel; }
bool QcWebSh(const PanelSwitches& s) { return s.afterHoursWebPanel && s.shPanel; }
bool QcWebSz(const PanelSwitches& s) { return s.afterHoursWebPanel && s.szPanel; }
bool QcRealNews(const PanelSwitches& s) { return s.twRealNews; }
bool QcFinanceNews(const PanelSwitches& s) { return s.twFinanceNews; }

// The first item of the rotation that shows the panel, or null.
RotationItem* CommandTableRotationItem(PanelRotation* rotation, PanelId panel) {
  if (!rotation) return nullptr;
  for (RotationItem& item : rotation->items)
    if (item.panel == panel) return &item;
  return nullptr;
}

// Every page of the groups F1 to F10 and F12; F11 depends on several switches at once and is
// built in code below.
const QuickCodeRange kQuickCodeRanges[] = {
    {10101, 10135, 1, 1, 1, QcAlways},   {10140, 10140, 1, 1, 99, QcTwOdd},  {10141, 10164, 1, 2, 1, QcAlways},
    {10165, 10167, 1, 2, 32, QcAlways},  {10170, 10175, 1, 2, 25, QcAlways}, {10177, 10177, 1, 2, 31, QcAlways},
    {10178, 10178, 1, 2, 35, QcAlways},  {10199, 10199, 1, 2, 99, QcTwOdd},  {10176, 10176, 1, 3, 1, QcReg},
    {10181, 10182, 1, 4, 1, QcHk},       {10185, 10185, 1, 5, 1, QcSh},      {10186, 10186, 1, 6, 1, QcSz},
    {10190, 10190, 3, 2, 1, QcAlways},   {10191, 10191, 3, 2, 3, QcAlways},  {10192, 10192, 3, 2, 2, QcAlways},
    {10193, 10198, 1, 9, 3, QcAlways},
    {10201, 10232, 2, 1, 1, QcAlways},   {10241, 10254, 2, 2, 1, QcHk},      {10261, 10274, 2, 3, 1, QcSh},
    {10281, 10294, 2, 4, 1, QcSz},
    {10301, 10301, 3, 1, 0, QcAlways},   {10302, 10305, 3, 1, 2, QcAlways},  {10306, 10306, 3, 3, 1, QcHk},
    {10307, 10307, 3, 1, 7, QcAlways},   {10310, 10311, 3, 1, 10, QcAlways}, {10341, 10342, 3, 4, 1, QcAlways},
    {10351, 10357, 3, 5, 1, QcAlways},   {10361, 10363, 3, 6, 1, QcAlways},  {10371, 10371, 3, 7, 1, QcInvest},
    {10372, 10372, 3, 7, 2, QcSmart},    {10381, 10381, 3, 8, 1, QcSh},      {10385, 10385, 3, 8, 5, QcSz},
    {10411, 10413, 4, 1, 1, QcAlways},   {10481, 10481, 4, 8, 1, QcAlways},  {10491, 10491, 4, 9, 1, QcAlways},
    {10511, 10511, 5, 1, 1, QcAlways},   {10521, 10521, 5, 2, 1, QcAlways},  {10531, 10531, 5, 3, 1, QcAlways},
    {10610, 10614, 6, 1, 0, QcAlways},   {10621, 10627, 6, 2, 1, QcAlways},  {10631, 10631, 6, 3, 1, QcTwf2},
    {10633, 10633, 6, 3, 3, QcTwf2},     {10641, 10641, 6, 4, 1, QcTwf2},    {10691, 10691, 6, 9, 1, QcGft},
    {10701, 10701, 7, 1, 1, QcAlways},   {10741, 10743, 7, 4, 1, QcAlways},
    {10801, 10815, 8, 1, 1, QcAlways},   {10821, 10835, 8, 2, 1, QcAlways},
    {10901, 10910, 9, 1, 1, QcWeb},      {10918, 10919, 9, 1, 11, QcWeb},    {10911, 10917, 9, 2, 1, QcWeb},
    {10926, 10929, 9, 2, 8, QcWeb},      {10921, 10925, 9, 3, 1, QcWeb},     {10920, 10920, 9, 3, 6, QcWeb},
    {10942, 10943, 9, 3, 7, QcWeb},      {10931, 10941, 9, 4, 1, QcWeb},     {10951, 10967, 9, 5, 1, QcWeb},
    {10971, 10982, 9, 6, 1, QcWebHk},    {10983, 10984, 9, 7, 1, QcWebSh},   {10985, 10986, 9, 7, 3, QcWebSz},
    {11001, 11001, 10, 0, 1, QcAlways},  {11011, 11011, 10, 1, 1, QcAlways}, {11012, 11012, 10, 1, 2, QcHk},
    {11013, 11013, 10, 1, 3, QcSh},      {11014, 11014, 10, 1, 4, QcSz},     {11031, 11032, 10, 3, 1, QcAlways},
    {11041, 11043, 10, 4, 1, QcAlways},
    {11211, 11211, 12, 1, 1, QcAlways},  {11212, 11212, 12, 1, 2, QcRealNews}, {11213, 11213, 12, 1, 3, QcFinanceNews},
    {11214, 11214, 12, 1, 4, QcHk},      {11215, 11215, 12, 2, 1, QcAlways}, {11217, 11217, 12, 4, 1, QcAlways},
    {11218, 11218, 12, 5, 1, QcAlways},
};

CString CommandCodeText(int code) {
  CString text;
  text.Format("%d", code);
  return text;
}

constexpr PanelId P11(unsigned y, unsigned z) { return MakePanelId(11, y, z); }

}  // namespace

PanelCommandTable& PanelCommandTable::Instance() {
  static PanelCommandTable* table = [] {
    static PanelCommandTable global(PanelSwitches::FromGlobalSetting());
    global.m_followGlobalSettings = true;
    return &global;
  }();
  return *table;
}

void PanelCommandTable::RefreshSwitches() {
  if (m_followGlobalSettings) m_switches = PanelSwitches::FromGlobalSetting();
}

const PanelSwitches& PanelCommandTable::GetSwitches() {
  RefreshSwitches();
  return m_switches;
}

PanelCommandTable::PanelCommandTable(const PanelSwitches& switches) : m_switches(switches) {
  for (int g = 1; g <= 12; ++g) {
    CString key, section;
    key.Format("F%d", g);
    section.Format("1%02d", g);
    m_functionKeyNames[key] = FunctionKeyGroupCommand(g);
    m_groupSections[section] = FunctionKeyGroupCommand(g);
  }
  RebuildSubCommands();
  RebuildQuickCodes();
  BuildKeyTables();
}

void PanelCommandTable::BuildGroupDefaults() {
  const PanelSwitches& s = m_switches;
  m_groupDefaults.clear();
  auto set = [this](int g, PanelId p) { m_groupDefaults[FunctionKeyGroupCommand(g)] = p; };
  set(1, MakePanelId(1, 1, 1));
  set(2, MakePanelId(2, 1, 1));
  set(3, MakePanelId(3, 1, 0));
  set(4, MakePanelId(4, 1, 1));
  set(5, MakePanelId(5, 1, 1));
  set(6, MakePanelId(6, 1, 0));
  set(7, MakePanelId(7, 1, 1));
  set(8, MakePanelId(8, 1, 1));
  set(9, MakePanelId(9, 1, 1));
  set(10, MakePanelId(10, 0, 1));
  if (s.qvStyle) {
    if (s.otrPage) set(11, P11(1, 8));
    else if (s.foOtrPage) set(11, P11(1, 12));
  } else {
    if (s.otrPage) set(11, P11(1, 1));
    else if (s.foOtrPage) set(11, P11(1, 4));
    else if (s.hkOtrPage) set(11, P11(4, 4));
  }
  if (s.twRealNews) set(12, MakePanelId(12, 1, 2));
}

void PanelCommandTable::RebuildSubCommands() {
  RefreshSwitches();
  // The groups' first pages follow the switches as the sub-commands do.
  BuildGroupDefaults();
  const PanelSwitches& s = m_switches;
  m_subCommands.clear();
  auto set = [this](int command, unsigned x, unsigned y, unsigned z) { m_subCommands[command] = MakePanelId(x, y, z); };
  set(32846, 1, 2, 1);
  if (s.regPanel) set(32847, 1, 3, 1);
  if (s.hkPanel) set(32848, 1, 4, 1);
  set(32853, 2, 1, 2);
  set(32854, 2, 1, 3);
  set(32855, 2, 1, 4);
  for (int c : {32860, 32861, 32862}) set(c, 3, 1, 0);
  set(32867, 4, 8, 1);
  set(32868, 4, 1, 1);
  set(32869, 4, 9, 1);
  set(32874, 5, 2, 1);
  set(32875, 5, 3, 1);
  set(32876, 5, 1, 1);
  set(32881, 6, 1, 2);
  set(32882, 6, 1, 3);
  set(32883, 6, 2, 1);
  for (int c : {32888, 32889}) set(c, 7, 1, 1);
  set(32890, 7, 4, 1);
  set(32895, 8, 2, 1);
  for (int c : {32896, 32897}) set(c, 8, 1, 1);
  if (s.afterHoursWebPanel) {
    set(32902, 9, 2, 1);
    set(32903, 9, 3, 1);
    if (s.hkPanel) set(32904, 9, 6, 1);
  }
  set(32909, 10, 1, 1);
  set(32910, 10, 3, 1);
  set(32911, 10, 4, 1);
  // Shift and Ctrl with F11: the first order-report page switch that is on decides.
  if (s.otrPage) {
    if (s.twBalPage) set(32916, 11, 1, 2);
    set(32917, 11, 1, 1);
  } else if (s.foOtrPage) {
    if (s.futureBalPage) set(32916, 11, 4, 1);
    set(32917, 11, 1, 4);
  } else if (s.hkOtrPage) {
    if (s.showBalance) set(32916, 11, 4, 4);
    set(32917, 11, 1, 7);
  }
  if (s.otrPage || s.foOtrPage || s.hkOtrPage) set(32918, 11, 3, 1);
  if (s.stockTrade == 1) set(32921, 11, 9, 2);
  if (s.futureTrade == 1) set(32920, 11, 9, 3);
  // Without the real-time news F12 has no default page of its own, and Shift+F12 still opens
  // the finance news.
  if (s.twFinanceNews || !s.twRealNews) set(32923, 12, 1, 3);
  if (s.hkPanel) set(32925, 12, 1, 4);
}

void PanelCommandTable::RebuildQuickCodes() {
  RefreshSwitches();
  const PanelSwitches& s = m_switches;
  m_quickCodes.clear();
  for (const QuickCodeRange& r : kQuickCodeRanges) {
    if (r.allowed && !r.allowed(s)) continue;
    for (int code = r.firstCode; code <= r.lastCode; ++code)
      m_quickCodes[CommandCodeText(code)] = MakePanelId(r.x, r.y, r.firstZ + static_cast<unsigned>(code - r.firstCode));
  }
  auto set = [this](int code, PanelId p) { m_quickCodes[CommandCodeText(code)] = p; };
  if (s.otrPage) {
    set(11112, P11(3, 1));
    if (s.qvStyle) {
      for (int i = 0; i < 4; ++i) set(11114 + i, P11(1, 8 + static_cast<unsigned>(i)));
      if (s.twBalPage) set(11120, P11(1, 14));
    } else {
      set(11101, P11(1, 1));
      set(11122, P11(1, 16));
      set(11191, P11(9, 1));
      set(11192, P11(9, 2));
      if (s.twBalPage) set(11107, P11(1, 2));
      if (s.subAccount) set(11121, P11(1, 15));
    }
    if (!s.hideCustomerDetail) set(11113, P11(2, 2));
  }
  if (s.hkOtrPage) {
    set(11106, P11(1, 7));
    if (s.hkBalPage) set(11111, P11(4, 4));
    set(11112, P11(3, 1));
    if (!s.hideCustomerDetail) set(11113, P11(2, 2));
  }
  if (s.foOtrPage) {
    set(11112, P11(3, 1));
    if (s.futuPreorder) set(11194, P11(9, 4));
    if (s.futureTrade) {
      set(11193, P11(9, 3));
      set(11196, P11(9, 6));
    }
    if (s.qvStyle) {
      set(11118, P11(1, 12));
      set(11119, P11(1, 13));
      set(11124, P11(4, 5));
    } else {
      set(11102, P11(1, 4));
      set(11103, P11(1, 6));
      set(11104, P11(1, 3));
      set(11105, P11(1, 5));
      set(11195, P11(9, 5));
      if (s.fortmc) set(11123, P11(1, 17));
      if (s.futureBalPage) set(11108, P11(4, 1));
      if (s.optionBalPage) set(11109, P11(4, 2));
      if (s.dOptionBalPage) set(11110, P11(4, 3));
      if (!s.hideCustomerDetail) set(11113, P11(2, 2));
    }
  }
  if (s.foCombinPage) {
    set(11125, P11(1, 18));
    set(11126, P11(4, 6));
  }
}

int32_t PanelCommandTable::ReadIncluded(const CString& keyName, PanelId panel, bool offByDefault) const {
  if (keyName != "F11") return 1;
  CString key;
  key.Format("%u", panel);
  return VeskConfig::CUserSetting::Instance().GetInt(key, offByDefault ? 0 : 1, "F11");
}

void PanelCommandTable::RebuildFunctionKeyPanels() {
  RefreshSwitches();
  m_rotations.clear();
  for (const auto& [keyName, codes] : m_rotationCodes) {
    if (codes.empty()) continue;
    auto name = m_functionKeyNames.find(keyName);
    if (name == m_functionKeyNames.end()) continue;
    const int group = name->second;
    PanelRotation rotation;
    for (const CString& code : codes) {
      auto found = m_quickCodes.find(code);
      if (found == m_quickCodes.end()) continue;
      const bool offByDefault = code == "11125" || code == "11126";
      rotation.items.push_back({found->second, ReadIncluded(keyName, found->second, offByDefault), 1});
    }
    auto def = m_groupDefaults.find(group);
    if (def != m_groupDefaults.end()) rotation.current = def->second;
    else rotation.current = rotation.items.empty() ? 0 : rotation.items.front().panel;
    m_rotations[group] = std::move(rotation);
  }
}

bool PanelCommandTable::NextRotationPage(const PanelRotation& rotation, PanelId& next) const {
  const auto& items = rotation.items;
  const int count = static_cast<int>(items.size());
  int position = -1;
  for (int i = 0; i < count; ++i)
    if (items[static_cast<size_t>(i)].panel == rotation.current) {
      position = i;
      break;
    }
  auto usable = [](const RotationItem& item) { return item.included == 1 && item.enabled == 1; };
  for (int i = position + 1; i < count; ++i)
    if (usable(items[static_cast<size_t>(i)])) {
      next = items[static_cast<size_t>(i)].panel;
      return true;
    }
  for (int i = 0; i < count; ++i)
    if (usable(items[static_cast<size_t>(i)])) {
      next = items[static_cast<size_t>(i)].panel;
      return true;
    }
  return false;
}

bool PanelCommandTable::ResolveMenuCommand(int command, PanelId& panel) {
  RefreshSwitches();
  auto sub = m_subCommands.find(command);
  if (sub != m_subCommands.end()) {
    panel = sub->second;
    const int group = (command - kFirstFunctionKeyCommand) / 7 + 1;
    if (group >= 1 && group <= 12) {
      CString keyName;
      keyName.Format("F%d", group);
      auto name = m_functionKeyNames.find(keyName);
      if (name != m_functionKeyNames.end()) {
        auto rotation = m_rotations.find(name->second);
        if (rotation != m_rotations.end()) rotation->second.current = panel;
        m_lastGroupCommand = name->second;
      }
    }
    return true;
  }
  auto rotation = m_rotations.find(command);
  if (rotation == m_rotations.end()) return false;
  if (command == FunctionKeyGroupCommand(9) && !m_switches.afterHoursWebPanel) return false;
  if (command == FunctionKeyGroupCommand(11) && !m_switches.otrPage && !m_switches.hkOtrPage && !m_switches.foOtrPage)
    return false;
  if (command != m_lastGroupCommand) {
    panel = rotation->second.current;
    m_lastGroupCommand = command;
    return true;
  }
  PanelId next = 0;
  if (!NextRotationPage(rotation->second, next)) return false;
  rotation->second.current = next;
  panel = next;
  return true;
}

PanelId PanelCommandTable::FindPanelByQuickCode(int quickCode) const {
  auto found = m_quickCodes.find(CommandCodeText(quickCode));
  return found == m_quickCodes.end() ? static_cast<PanelId>(-1) : found->second;
}

bool PanelCommandTable::FindQuickCode(PanelId panel, CString& quickCode) const {
  for (const auto& [code, p] : m_quickCodes)
    if (p == panel) {
      quickCode = code;
      return true;
    }
  return false;
}

bool PanelCommandTable::SetCommandPanel(int groupCommand, PanelId panel) {
  auto rotation = m_rotations.find(groupCommand);
  if (rotation == m_rotations.end()) return false;
  rotation->second.current = panel;
  m_lastGroupCommand = groupCommand;
  return true;
}

bool PanelCommandTable::RememberTypedPanel(const CString& typedText, PanelId panel) {
  if (typedText.GetLength() < 5) return false;
  auto section = m_groupSections.find(typedText.Left(3));
  if (section == m_groupSections.end()) return false;
  return SetCommandPanel(section->second, panel);
}

bool PanelCommandTable::FindCommandURL(const CString& command, CString& url) const {
  for (const auto& [key, address] : m_commandURLs)
    if (key.CompareNoCase(command) == 0) {
      url = address;
      return true;
    }
  return false;
}

PanelRotation* PanelCommandTable::FindKeyRotation(const CString& keyName) {
  auto name = m_functionKeyNames.find(keyName);
  if (name == m_functionKeyNames.end()) return nullptr;
  auto rotation = m_rotations.find(name->second);
  return rotation == m_rotations.end() ? nullptr : &rotation->second;
}

void PanelCommandTable::AddRotationPanel(const CString& keyName, PanelId panel) {
  PanelRotation* rotation = FindKeyRotation(keyName);
  if (!rotation || CommandTableRotationItem(rotation, panel)) return;
  const bool offByDefault = panel == P11(1, 18) || panel == P11(4, 6);
  rotation->items.push_back({panel, ReadIncluded(keyName, panel, offByDefault), 1});
}

void PanelCommandTable::RemoveRotationPanel(const CString& keyName, PanelId panel) {
  PanelRotation* rotation = FindKeyRotation(keyName);
  if (!rotation) return;
  for (auto it = rotation->items.begin(); it != rotation->items.end(); ++it)
    if (it->panel == panel) {
      rotation->items.erase(it);
      return;
    }
}

void PanelCommandTable::SetRotationPanelIncluded(const CString& keyName, PanelId panel, int32_t included) {
  if (RotationItem* item = CommandTableRotationItem(FindKeyRotation(keyName), panel)) item->included = included;
}

void PanelCommandTable::SetRotationPanelEnabled(const CString& keyName, PanelId panel, int32_t enabled) {
  if (RotationItem* item = CommandTableRotationItem(FindKeyRotation(keyName), panel)) item->enabled = enabled;
}

bool PanelCommandTable::GetF11Rotation(std::deque<RotationItem>& out) const {
  auto rotation = m_rotations.find(FunctionKeyGroupCommand(11));
  if (rotation == m_rotations.end()) return false;
  out = rotation->second.items;
  return true;
}

void PanelCommandTable::RefreshOrderFunctionKeyPanels(bool loggedIn) {
  RefreshSwitches();
  const PanelSwitches& s = m_switches;
  const CString f11 = "F11";
  const int32_t login = loggedIn ? 1 : 0;
  // Present: added when missing and enabled as given; absent: taken out of the rotation.
  auto place = [&](PanelId p, bool present, int32_t enabled) {
    if (!present) {
      RemoveRotationPanel(f11, p);
      return;
    }
    AddRotationPanel(f11, p);
    SetRotationPanelEnabled(f11, p, enabled);
  };
  place(P11(9, 4), s.futuPreorder == 1, login);
  place(P11(9, 3), s.futureTrade == 1, login);
  place(P11(9, 6), s.futureTrade == 1, login);
  if (s.qvStyle) return;
  place(P11(9, 2), s.stockTrade == 1, login);
  place(P11(9, 1), s.stockTrade == 1, login);
  place(P11(1, 18), s.foCombinPage, 1);
  place(P11(4, 6), s.foCombinPage, 1);
}

void PanelCommandTable::EnableOrderFunctionKeyPanels(bool loggedIn) {
  RefreshSwitches();
  const PanelSwitches& s = m_switches;
  const CString f11 = "F11";
  SetRotationPanelEnabled(f11, P11(9, 4), s.futuPreorder == 1 ? 1 : 0);
  const int32_t futures = loggedIn && s.futureTrade == 1 ? 1 : 0;
  SetRotationPanelEnabled(f11, P11(9, 3), futures);
  SetRotationPanelEnabled(f11, P11(9, 6), futures);
  if (s.qvStyle && s.stockTrade) return;
  const int32_t stocks = loggedIn && s.stockTrade == 1 ? 1 : 0;
  SetRotationPanelEnabled(f11, P11(9, 2), stocks);
  SetRotationPanelEnabled(f11, P11(9, 1), stocks);
  SetRotationPanelEnabled(f11, P11(1, 17), s.fortmc == 1 ? 1 : 0);
  const int32_t combined = s.foCombinPage ? 1 : 0;
  SetRotationPanelEnabled(f11, P11(1, 18), combined);
  SetRotationPanelEnabled(f11, P11(4, 6), combined);
}

const PanelRotation* PanelCommandTable::GetRotation(int groupCommand) const {
  auto found = m_rotations.find(groupCommand);
  return found == m_rotations.end() ? nullptr : &found->second;
}

bool PanelCommandTable::GetGroupDefault(int groupCommand, PanelId& panel) const {
  auto found = m_groupDefaults.find(groupCommand);
  if (found == m_groupDefaults.end()) return false;
  panel = found->second;
  return true;
}

bool PanelCommandTable::GetSubCommand(int command, PanelId& panel) const {
  auto found = m_subCommands.find(command);
  if (found == m_subCommands.end()) return false;
  panel = found->second;
  return true;
}

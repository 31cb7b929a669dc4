// The favourites lists: twelve named groups of commodity identifiers kept in the private template
// folder's "MSimpleSelfSel\Favorite.ini", with a rolling and a dated Base64 backup refreshed after
// every good save, recovery of a damaged file, import and export of ".sel" files through the file
// boxes, and a one-time take-over of the older product's lists. The data holder owns the one
// instance and starts and stops it with the library; every call, box and change notice (sent to
// the registered windows in ascending handle order) is on the UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/IVeskSelfSelectRepository.h"

class CVeskCommodityRepository;
class CVeskSetting;

class CVeskSelfSelectRepository : public IVeskSelfSelectRepository {
 public:
  static constexpr size_t kGroupCount = 12;
  static constexpr size_t kMaxGroupSize = 200;

  // templateFolder: the private template folder (null: the configured one); publicConfigFolder:
  // where "FavoriteDefault.ini" lies (null: the configured one); commodities: the symbols'
  // repository (null: the data holder's).
  explicit CVeskSelfSelectRepository(const char* templateFolder = nullptr, const char* publicConfigFolder = nullptr,
                                     const CVeskCommodityRepository* commodities = nullptr);

  int Start() override;
  int Stop() override;
  int RegisterWindow(HWND window) override;
  int UnregisterWindow(HWND window) override;
  void UpdateNotify() override;
  int GetGroupList(std::vector<CString>& out) override;
  int SetGroupFocus(const char* group, int focus) override;
  int GetGroupFocus(CString& group, int& focus) override;
  void ClearAll() override;
  void ClearGroup(const char* group) override;
  int GetCommodityList(const char* group, std::vector<uint32_t>& out) override;
  int InsertGroup(const char* group, const std::vector<uint32_t>* ids, int notify) override;
  int DeleteGroup(const char* group, int notify) override;
  // 0 also when another group already has the new name.
  int RenameGroup(const char* group, const char* newName) override;
  int InsertCommodity(const char* group, uint32_t referenceId, uint32_t commodityId) override;
  int AppendCommodity(const char* group, uint32_t commodityId) override;
  int AppendCommodityByIndex(uint32_t groupIndex, uint32_t commodityId) override;
  int DeleteCommodity(const char* group, uint32_t commodityId) override;
  int InsertCommodities(const char* group, uint32_t referenceId, const std::vector<uint32_t>& ids) override;
  int AppendCommodities(const char* group, const std::vector<uint32_t>& ids, int notify) override;
  // 0 when an identifier is not in the group; the group is then left as it was.
  int DeleteCommodities(const char* group, const std::vector<uint32_t>& ids) override;
  uint32_t GetPrevCommodityID(const char* group, uint32_t commodityId) override;
  uint32_t GetNextCommodityID(const char* group, uint32_t commodityId) override;
  // From a chosen file: 0 when cancelled or when the file does not decode to a sound favourites
  // set (the lists and "Favorite.ini" then stay as they were).
  int Import(int fromFile) override;
  int Export() override;
  int Save() override;
  void GetGroupNameByIndex(int index, CString& out) override;

  // ".sel" files: the text's lines (each ended by one LF) in Base64, a CR LF after every 76
  // characters. 0 when a file cannot be opened (decoding: when nothing decodes).
  static int EncodeFileToSel(const char* source, const char* destination);
  static int DecodeSelToFile(const char* source, const char* destination);
  static std::string EncodeSelText(const std::string& text);
  // Skips every character outside the alphabet and stops at a NUL; false when nothing decodes.
  static bool DecodeSelText(const std::string& encoded, std::string& text);

  // What a load had to do (the wParam of the recovery notice): 0 nothing, 2 defaults after a
  // failed repair, 3 restored from the rolling backup, 4 groups repaired.
  int GetLoadOutcome() const { return m_nLoadOutcome; }
  int IsStarted() const { return m_bStarted; }
  CString FavoriteFilePath() const;
  CString BackupFilePath() const;
  // "Export<yyyymmdd>_<hhmmss>.sel" from the trading date and the quote time (the local clock
  // while no quote time is known).
  CString MakeExportFileName() const;

 protected:
  // The commodity that the older product's key (market id << 16 | system number) names.
  virtual uint32_t CommodityIDByServerKey(uint32_t serverKey) const;
  // The latest quote-server time of day (packed), or a value below 1 when none is known.
  virtual LONG QuoteTime() const;
  // Deletes the older product's parameter file (FALSE when it stays).
  virtual BOOL DeletePravexParamFile(const char* path) const;

 private:
  typedef std::unordered_map<std::string, std::vector<uint32_t>> GroupTable;

  int Save(const char* path, int action, const CString& detail);
  int Load(const char* path, int action);
  int ReadFavoriteFile(const char* path);
  // Fills table and order from a loaded settings object; true when the set is sound (12 groups,
  // at least one commodity).
  bool ParseFavorites(const CVeskSetting& setting, GroupTable& table, std::deque<std::string>& order) const;
  void LoadDefault();
  int RevertFromBackup(const char* path);
  int RepairGroups();
  void DeleteExpiredBackups() const;
  void ParseSymbolList(const char* text, std::vector<uint32_t>& out, size_t limit) const;
  CString SymbolOf(uint32_t commodityId) const;
  bool HasAnyCommodity() const;
  std::vector<uint32_t>* FindGroup(const char* group);
  void Notify(WPARAM kind, const char* group) const;
  // After a good import, to every registered window.
  void NotifyImported() const;
  const CVeskCommodityRepository* Commodities() const;
  CString TemplateFolder() const;
  CString TemplateFile(const char* name) const;

  // The older product's lists (first start after moving over).
  void ConvertSelfPravexToKorvix();
  int ReadPravexList(const char* path, int already, std::string& listText, int& declared) const;
  std::vector<std::string> ReadPravexGroupNames() const;
  bool WritePravexGroups(const std::vector<std::string>& lists, std::string& warnings);
  void DetetePravexDirFile();
  bool PravexAlreadyConverted() const;
  void RememberPravexConverted() const;

  int m_bStarted = 0;
  int m_bRecoveryNotice = 0;
  GroupTable m_mapGroups;
  std::deque<std::string> m_dqGroupOrder;
  std::set<HWND> m_setWindows;
  CString m_strFocusGroup;
  int m_nFocusIndex = -1;
  int m_nLoadOutcome = 0;
  CString m_strTemplateFolder;
  CString m_strPublicConfigFolder;
  const CVeskCommodityRepository* m_pCommodities;
};

// One market item (stock, warrant, index, future, option, foreign security, rate): its fixed
// identity, its reference properties (the CCommodityProperty base) and its data store of
// market-data records, created on first need. Created and deleted only by the commodity
// repository; everyone else holds plain pointers. Identity fields are set while the market
// profiles load and only read afterwards; the store pointer is guarded by its own lock because
// the UI thread and the quote-server worker both reach it.
#pragma once

#include <cstdint>
#include <mutex>

#include "BaseData.h"
#include "CCommodityProperty.h"
#include "EMarketType.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

namespace VeskDataGroup {
class CVeskDataMgr;
}

constexpr uint32_t kNoCommodityID = 0xFFFFFFFFu;

class CVeskCommodity : public CObject, public CCommodityProperty {
  DECLARE_DYNAMIC(CVeskCommodity)
  friend class CVeskCommodityRepository;

 public:
  // Null for a market type outside 1 to 24 or a null symbol, name or identifier text.
  static CVeskCommodity* CreateCommodity(EMarketType type, LONG dot, const char* symbol, const char* name,
                                         const char* id, const char* easyId);

  uint32_t GetCommodityID() const { return m_nCommodityID; }
  EMarketType GetType() const { return m_eType; }
  LONG GetDot() const { return m_nDot; }
  LONG GetDivisor() const { return m_nDivisor; }
  // Refused for a negative dot.
  BOOL SetDot(LONG dot);

  const char* GetSymbol() const { return m_strSymbol; }
  const char* GetName() const { return m_strName; }
  const char* GetID() const { return m_strID; }
  const char* GetEasyID() const { return m_strEasyID; }
  const char* GetISINCode() const { return m_strISINCode; }
  int GetSymbolLength() const { return m_strSymbol.GetLength(); }
  int GetNameLength() const { return m_strName.GetLength(); }
  int GetIDLength() const { return m_strID.GetLength(); }
  int GetEasyIDLength() const { return m_strEasyID.GetLength(); }
  int GetISINCodeLength() const { return m_strISINCode.GetLength(); }
  // Set by the profile loaders.
  void SetISINCode(const char* code) { m_strISINCode = code; }

  virtual BOOL IsValid() const { return m_nCommodityID != kNoCommodityID ? TRUE : FALSE; }
  BOOL ExistData(VeskDataGroup::EDataGroupType group) const;

  // The record of a group (the store is created when missing; the record never is); null for
  // a group of 22 or more. Public here: the exported group query and the decoders reach it.
  virtual VeskDataGroup::CBaseData* GetData(VeskDataGroup::EDataGroupType group) const;
  VeskDataGroup::CBaseData* CreateData(VeskDataGroup::EDataGroupType group);
  // Removes and releases the group's record; the store goes with its last record.
  void DestroyData(VeskDataGroup::EDataGroupType group);
  // The store itself with a reference for the caller (give it back with Release), created
  // when missing; for readers that pin records through CPinnedData.
  VeskDataGroup::CVeskDataMgr* AcquireDataMgr() const;
  // Pins the group's record in the store under the store lock, so the store cannot end in
  // between; *store is the store holding the pin (give it back with (*store)->UnpinData(record)).
  // Null, and *store null, without such a record; a missing store is not made.
  VeskDataGroup::CBaseData* PinData(VeskDataGroup::EDataGroupType group, VeskDataGroup::CVeskDataMgr** store) const;

 protected:
  CVeskCommodity(EMarketType type, LONG dot);
  ~CVeskCommodity() override;

 private:
  VeskDataGroup::CVeskDataMgr* GetDataMgr() const;  // caller holds m_storeLock
  static VeskDataGroup::CVeskDataMgr* CreateDataMgr();
  static void DestroyDataMgr(VeskDataGroup::CVeskDataMgr*& store);

  EMarketType m_eType;
  uint32_t m_nCommodityID = kNoCommodityID;
  LONG m_nDot = 0;
  LONG m_nDivisor = 1;
  CString m_strSymbol;
  CString m_strName;
  CString m_strID;
  CString m_strEasyID;
  CString m_strISINCode;
  mutable VeskDataGroup::CVeskDataMgr* m_pDataMgr = nullptr;
  mutable std::mutex m_storeLock;
};

// One option strategy laid over every suitable option of one option series: each suitable option
// or option pair is a row, each row has one or two legs (an option with its action, trade price
// and underlying price). The caller builds the rows, feeds prices in, and reads the figures of a
// row: premium, break-even points, maximum profit and loss, margin, target prices, payoff at
// expiry and a payoff picture. Created by COptionTacticFactory and owned by its caller; used from
// one thread (the data library's), no locks.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <utility>

#include "VeskFuturesType.h"
#include "platform/Wnd.h"

class CImage;

class CTacticBase : public CObject {
  DECLARE_DYNAMIC(CTacticBase)

 public:
  // What TransOptionInfoIndex gives for a row and identifier that name no leg; never a leg key.
  static constexpr uint32_t kNoLegKey = 0xFFFFFFFFu;
  // Folder of the pictures under the public template folder.
  static constexpr const char* kPictureFolder = "VeskFuturesLib";

  CTacticBase();
  ~CTacticBase() override;

  virtual int Initialize() { return 1; }
  virtual int Finalize() { return 1; }
  // Two-leg strategies: 1 when the identifier is the row's second leg.
  virtual int IsSecondCommodityId(unsigned row, uint32_t optionId) const { return 0; }
  // Loads the payoff picture into the image and writes the row's numbers on it; 1 drawn, 0 not.
  virtual int DrawTacticPicture(unsigned row, CImage* image) const = 0;
  virtual int GetTacticCount() const = 0;
  // Legs per row when ready (1 or 2), 0 otherwise.
  virtual int GetTacticLegCount() const = 0;
  // Writes the row's leg identifiers in leg order into ids (room for two); returns how many.
  virtual int GetTacticCommodityIds(unsigned row, int unused, uint32_t* ids) const = 0;
  virtual LONG GetLegTargetPrice(unsigned row, uint32_t optionId) const = 0;
  virtual LONG CalcTacticExpectedReturn(unsigned row) const = 0;
  virtual LONG CalcTacticProbability(unsigned row) const = 0;
  virtual LONG CalcTacticProfitMultiple(unsigned row) const = 0;
  // Loads the strategy's small picture; 1 loaded, 0 not.
  virtual int LoadTacticIcon(CImage* image) const = 0;
  virtual int BuildTacticList() = 0;
  // Appends the row's break-even points (points).
  virtual void CalcPLBPoint(unsigned row, std::list<LONG>& points) const = 0;
  // Money; flag 0 when the premium is paid, 1 when received. -1: not applicable.
  virtual LONG CalcPremium(unsigned row, int& flag) const { return -1; }
  // Points; -1: unbounded or not applicable.
  virtual LONG CalcMaxProfit(unsigned row) const { return -1; }
  virtual LONG CalcMaxLost(unsigned row) const { return -1; }
  // Money; -1: no margin.
  virtual LONG CalcMargin(unsigned row) const { return -1; }

  void SetOptionSector(unsigned sector) { m_nOptionSector = sector; }
  void SetOptionSerise(LONG series) { m_nOptionSerise = series; }
  void SetStrikePriceThreshold(LONG threshold) { m_nStrikePriceThreshold = threshold; }
  // 0 and nothing changed when lower > upper; equal bounds are accepted.
  int SetStrikeRange(LONG upper, LONG lower);
  // 0 without building when the range is empty (lower == upper); otherwise rebuilds, 1.
  int UpdateTacticCommodity();
  // Set on every leg of that option, in every row; 1 also when no leg matched.
  int SetUnderlyingPrice(uint32_t optionId, LONG price);
  int SetOptionTradePrcie(uint32_t optionId, LONG price);

  // The leg key of a row's leg: a key of its own for every (row, option) leg, so legs of
  // different rows never share a record; kNoLegKey when the option is no leg of that row.
  uint32_t TransOptionInfoIndex(unsigned row, uint32_t optionId) const;
  // "買進買權", "賣出買權", "買進賣權" or "賣出賣權"; null for a missing key or no action.
  const char* GetTacticActionString(uint32_t key) const;

  LONG GetPremium(unsigned row, int& flag) const { return CalcPremium(row, flag); }
  LONG GetMaxProfit(unsigned row) const { return CalcMaxProfit(row); }
  LONG GetMaxLost(unsigned row) const { return CalcMaxLost(row); }
  LONG GetMargin(unsigned row) const { return CalcMargin(row); }
  LONG GetExpectedReturn(unsigned row) const { return CalcTacticExpectedReturn(row); }
  // Empties the list, then appends the row's break-even points.
  void GetPLBPoint(unsigned row, std::list<LONG>& points) const;

  // Payoff per unit at expiry of the row's legs together, in points, with the underlying at each
  // of `count` prices (points), from the legs' trade prices. 0 when the row does not exist.
  int GetPayoffCurve(unsigned row, const LONG* prices, int count, LONG* payoffs) const;
  int GetPayoffAtExpiry(unsigned row, LONG price, LONG& payoff) const {
    return GetPayoffCurve(row, &price, 1, &payoff);
  }

 protected:
  LONG GetStrikePriceUpperBound() const { return m_nStrikePriceUpperBound; }
  LONG GetStrikePriceLowerBound() const { return m_nStrikePriceLowerBound; }
  LONG GetStrikePriceThreshold() const { return m_nStrikePriceThreshold; }
  LONG GetOptionSerise() const { return m_nOptionSerise; }

  void ClearContainerData();
  // The key for a new leg of a row (the existing one when the leg was keyed before).
  uint32_t IssueLegKey(unsigned row, uint32_t optionId);
  // Keeps the first leg stored under a key.
  void InsertTacticToContainer(uint32_t key, const VeskFuturesType::SOptionInfo& leg);
  // Inserts {option, action, 0, 0, 0, 0} as a leg of the row.
  void InsertLeg(unsigned row, uint32_t optionId, VeskFuturesType::ETacticAction action);
  int IsCommodityReady() const { return m_bReady; }
  // 1 with the leg copied; 0 and the record untouched when there is none.
  int QueryOptionData(uint32_t key, VeskFuturesType::SOptionInfo& leg) const;
  // The leg of a row as a record; a missing leg reads as {0xFFFFFFFF, none, 0, 0, 0, 0}.
  VeskFuturesType::SOptionInfo QueryRowLeg(unsigned row, uint32_t optionId) const;
  // The options of the option sector (market type 11) in the data library's order; 0 when none.
  int GetOptionCommodityList(std::list<uint32_t>& options) const;

  LONG CalcExpectedReturn(unsigned row) const { return GetExpectedReturn(row); }
  LONG CalcProbability(uint32_t optionId, LONG price) const { return 0; }
  LONG CalcProfitMultiple(unsigned, LONG, LONG) const { return -1; }
  // Bought legs: value raised by 3.5 per cent (integer); other legs: the option's strike (points).
  LONG CalcTargetPrice(const VeskFuturesType::SOptionInfo& leg, LONG value) const;

  // Picture helpers: load a file of the picture folder into the image (0 and the image untouched
  // when it is missing or unreadable), and write numbers "%d" in red, centred on one line, in
  // their boxes (a box of no width is skipped).
  static int LoadTemplatePicture(const char* fileName, CImage* image);
  static void DrawFigures(CImage& image, const RECT* boxes, const LONG* values, int count);

 private:
  LONG m_nStrikePriceUpperBound = 0;
  LONG m_nStrikePriceLowerBound = 0;
  LONG m_nStrikePriceThreshold = 0;
  std::map<uint32_t, VeskFuturesType::SOptionInfo> m_mapOptionInfo;  // leg key -> leg
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_mapLegKey;     // (row, option) -> leg key
  int m_bReady = 0;
  unsigned m_nOptionSector = 0;
  LONG m_nOptionSerise = 0;
};

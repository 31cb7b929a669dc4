#include "KorvixOTRFee.h"

#include <memory>

#include "CGlobalSetting.h"
#include "CLogCtrl.h"
#include "ConfigPaths.h"
#include "CVeskSetting.h"
#include "KorvixOTRFSpec.h"
#include "KorvixOTRUtiTools.h"

namespace KorvixOTRProtocol {

TCalFOFee::TCalFOFee() {
  const auto& reader = KorvixOTRFSpec::CKorvixOTRFSpec::Instance();
  const unsigned long count = reader.GetKeyListCount("FEE_TYPE");
  if (count == 0) return;
  const char* names[KorvixOTRFSpec::CKorvixOTRFSpec::kMaxKeys] = {};
  reader.GetKeyList("FEE_TYPE", names);
  const unsigned long used = count < KorvixOTRFSpec::CKorvixOTRFSpec::kMaxKeys ? count : KorvixOTRFSpec::CKorvixOTRFSpec::kMaxKeys;
  for (unsigned long i = 0; i < used; ++i) {
    if (!names[i]) break;
    TFeeType row;
    row.Name = names[i];
    row.Guarantee = reader.QueryInteger(row.Name, "Guarantee", 0);
    row.Procedure = reader.QueryInteger(row.Name, "Procedure", 0);
    row.Exchange = reader.QueryInteger(row.Name, "Exchange", 0);
    row.Contract = reader.QueryInteger(row.Name, "Contract", 0);
    m_table.push_back(row);
  }
}

const TFeeType* TCalFOFee::find(const CString& productCode) const {
  CString code = productCode;
  code.Trim();
  for (const TFeeType& row : m_table)
    if (row.Name == code) return &row;
  return nullptr;
}

int TCalFOFee::getGuarantee(const CString& code) const {
  const TFeeType* row = find(code);
  return row ? row->Guarantee : 0;
}
int TCalFOFee::getProcedure(const CString& code) const {
  const TFeeType* row = find(code);
  return row ? row->Procedure : 0;
}
int TCalFOFee::getContract(const CString& code) const {
  const TFeeType* row = find(code);
  return row ? row->Contract : 0;
}
double TCalFOFee::getExchange(const CString& code) const {
  const TFeeType* row = find(code);
  return row ? row->Exchange / 100000.0 : 0.0;
}

void TCalFOFee::clear() {
  m_totalFee = 0;
  m_totalTax = 0;
}

void TCalFOFee::addLegs(char recKind, const CString& symbol, double price, int qty, const CString& symbol2,
                        double price2) {
  if (recKind == 'O') return;
  CString code1 = symbol, code2 = symbol2;
  code1.Trim();
  code2.Trim();
  int fee = 0;
  double tax = 0;
  if (!code1.IsEmpty() && !code2.IsEmpty()) {
    fee = qty * (getProcedure(symbol) + getProcedure(symbol2));
    tax = qty * (price * getExchange(symbol) * getContract(symbol)) +
          qty * (price2 * getExchange(symbol2) * getContract(symbol2));
  } else {
    fee = getProcedure(symbol) * qty;
    tax = price * getExchange(symbol) * getContract(symbol) * qty;
  }
  m_totalFee += fee;
  m_totalTax += static_cast<int>(tax);
}

void TCalFOFee::add(const TFutureOT& r) { addLegs(r.RecKind, r.Symbol, r.Price, r.Qty, r.Symbol2, r.Price2); }

void TCalFOFee::fill(const std::vector<TFutureOT>& records) {
  for (const TFutureOT& r : records) add(r);
}

void TCalFOFee::add_QV(const TFutureOT2& r) { addLegs(r.RecKind, r.Symbol, r.Price, r.Qty, r.Symbol2, r.Price2); }

void TCalFOFee::fill_QV(const std::vector<TFutureOT2>& records) {
  for (const TFutureOT2& r : records) add_QV(r);
}

// ---- stock fee-rate table ----

namespace {

struct SFeeRateDefaults {
  double exchange, debenture, maxCredit, minLend;
};
constexpr SFeeRateDefaults kFeeRateTSE{0.005, 0.0015, 0.6, 0.9};
constexpr SFeeRateDefaults kFeeRateOTC{0.003, 0.001, 0.5, 0.9};
constexpr const char* kFeeRateTaxKeys[6] = {"Stocks", "Deb", "BeneficiaryCF", "Warrant", "DepositoryREC", "CBRights"};
constexpr double kFeeRateTaxDefaults[6] = {0.003, 0.001, 0.001, 0.001, 0.001, 0.003};

// Without a file every key reads as missing, so each value takes its default.
void FeeRateReadTiers(const CVeskSetting& ini, const char* section, double* bounds, double* rates,
                      double& defRate, double defaultRate) {
  for (int i = 0; i < 10; ++i) {
    CString key;
    key.Format("%d", i + 1);
    const char* raw = ini.QueryString(section, key.GetString(), "");
    const CString text(raw ? raw : "");
    const int comma = text.Find(',');
    const CString first = comma < 0 ? text : text.Left(comma);
    bounds[i] = KorvixOTRUtiTools::ToDoubleDef(first, 0) * 10000;
    rates[i] = comma < 0 ? 0 : KorvixOTRUtiTools::ToDoubleDef(text.Mid(comma + 1), 0);
  }
  defRate = ini.QueryDouble(section, "Rate", defaultRate);
}

void FeeRateReadMarket(const CVeskSetting& ini, TMarketFeeRate& out, const char* exchangeSection,
                       const char* debentureSection, const char* ratioKey, const SFeeRateDefaults& d) {
  FeeRateReadTiers(ini, exchangeSection, out.ExchangeBound, out.ExchangeRate, out.ExchangeDefRate, d.exchange);
  FeeRateReadTiers(ini, debentureSection, out.DebentureBound, out.DebentureRate, out.DebentureDefRate, d.debenture);
  out.MaxCreditRate = ini.QueryDouble("dMaxCreditRate", ratioKey, d.maxCredit);
  out.MinLendBondSecurityRate = ini.QueryDouble("dMinLendBondSecurityRate", ratioKey, d.minLend);
}

TStockFeeRate& FeeRateRecord() {
  static TStockFeeRate record;
  return record;
}

void FeeRateLogMissing(const CString& path) {
  VeskConfig::CLogCtrl log;
  log.CreateLog(VeskConfig::GetPrivateLogDir(), "OTRBank", "log", 7, TRUE);
  log.SetLogLevel(VeskConfig::CGlobalSetting::Instance().GetOTRLogLevel());
  log.WriteLogInLevel(1, "stock fee rates: cannot read (%s), default rates used", path.GetString());
}

}  // namespace

int LoadStockFeeRate() {
  CVeskSetting ini(0);
  CString path;
  int loaded = 0;
  if (VeskConfig::GetPublicConfigFilePath(path, "Basic", "FEERATE.INI", nullptr, nullptr) && !path.IsEmpty())
    loaded = ini.LoadFile(path.GetString()) ? 1 : 0;
  if (!loaded) FeeRateLogMissing(path);
  TStockFeeRate record;
  FeeRateReadMarket(ini, record.TSE, "TSEdExchangeFeeRate", "TSEdDebentureFeeRate", "TSERate", kFeeRateTSE);
  FeeRateReadMarket(ini, record.OTC, "OTCdExchangeFeeRate", "OTCdDebentureFeeRate", "OTCRate", kFeeRateOTC);
  for (int i = 0; i < 6; ++i) {
    record.TSETaxRate[i] = ini.QueryDouble("TSEdExchangeTaxRate", kFeeRateTaxKeys[i], kFeeRateTaxDefaults[i]);
    record.OTCTaxRate[i] = ini.QueryDouble("OTCdExchangeTaxRate", kFeeRateTaxKeys[i], kFeeRateTaxDefaults[i]);
  }
  FeeRateRecord() = record;
  return loaded;
}

TStockFeeRate* GetStockFeeRate() {
  static const bool loadedOnce = (LoadStockFeeRate(), true);
  (void)loadedOnce;
  return &FeeRateRecord();
}

}  // namespace KorvixOTRProtocol

// The futures order link's reply parsers: login and query replies in XML, order replies as a
// line of "|"-separated fields.
#include <strings.h>

#include "TradeFutureSocket.h"
#include "TradingMessages.h"
#include "platform/XmlDom.h"

namespace {

// Walks the element children of `parent` from the first, stopping at the first child that is
// not an element (what follows it is not read).
template <class Visit>
void FutReplyWalkElements(IXMLDOMNode* parent, Visit visit) {
  XmlPtr<IXMLDOMNode> node(parent->GetFirstChild());
  while (node && node->GetNodeType() == NODE_ELEMENT) {
    visit(node->GetNodeName(), node->GetText());
    node.reset(node->GetNextSibling());
  }
}

struct FutReplyTag {
  const char* tag;
  size_t offset;
};

template <class TRecord, size_t N>
void FutReplySetByTag(TRecord& record, const FutReplyTag (&table)[N], const CString& tag, const CString& value,
                      bool matchCase) {
  for (const FutReplyTag& entry : table) {
    const bool same = matchCase ? tag.str() == entry.tag : strcasecmp(tag.GetString(), entry.tag) == 0;
    if (same) {
      *reinterpret_cast<CString*>(reinterpret_cast<char*>(&record) + entry.offset) = value;
      return;
    }
  }
}

#define FUT_REPLY_FIELD(Type, name) {#name, offsetof(Type, str##name)}
const FutReplyTag kFutNameTags[] = {
    FUT_REPLY_FIELD(TradingType::SQNameRet, IDNO),  FUT_REPLY_FIELD(TradingType::SQNameRet, BRANCH),
    FUT_REPLY_FIELD(TradingType::SQNameRet, ACCOUNT), FUT_REPLY_FIELD(TradingType::SQNameRet, NAME),
    FUT_REPLY_FIELD(TradingType::SQNameRet, SALES), FUT_REPLY_FIELD(TradingType::SQNameRet, OBHNO),
    FUT_REPLY_FIELD(TradingType::SQNameRet, OSALES)};
const FutReplyTag kFutCurrencyTags[] = {FUT_REPLY_FIELD(TradingType::SQCurrencyRet, TYPE),
                                        FUT_REPLY_FIELD(TradingType::SQCurrencyRet, CURRENCY),
                                        FUT_REPLY_FIELD(TradingType::SQCurrencyRet, NAME)};
#define FUT_FIN(name) FUT_REPLY_FIELD(TradingType::SQFinancialRet, name)
const FutReplyTag kFutFinancialTags[] = {
    FUT_FIN(EQUITY),        FUT_FIN(CASH_FORWARD),  FUT_FIN(ACCOUNTING),    FUT_FIN(COMMISSION_ALL),
    FUT_FIN(TAX_RATE),      FUT_FIN(GRANTAL),       FUT_FIN(PREMIUM),       FUT_FIN(BALANCE),
    FUT_FIN(BOND_AMT),      FUT_FIN(ALL_FULL_IM),   FUT_FIN(OPEN_GL_YES),   FUT_FIN(FLOAT_MARGIN),
    FUT_FIN(ALL_IM),        FUT_FIN(ALL_MM),        FUT_FIN(CANUSE_MARGIN), FUT_FIN(COVERED_IM),
    FUT_FIN(NOBOND_AMT),    FUT_FIN(ALL_RISK_RATE), FUT_FIN(REDUCE_IM),     FUT_FIN(FLOAT_PREMIUM),
    FUT_FIN(TOTAL_VALUE),   FUT_FIN(CALL_MARGIN),   FUT_FIN(ORDER_IM),      FUT_FIN(COVERED_OIM),
    FUT_FIN(ORDER_PREMIUM), FUT_FIN(RISK_RATE),     FUT_FIN(DAYTRADE_RISK), FUT_FIN(EQUITY2),
    FUT_FIN(CANUSE_MARGIN2), FUT_FIN(CANDRAW_MARGIN), FUT_FIN(UPDATE_TIME), FUT_FIN(BOND_MARGIN),
    FUT_FIN(INCREASE_IM)};
#undef FUT_FIN
#define FUT_PRE(name) FUT_REPLY_FIELD(TradingType::SQPreOrderRet, name)
const FutReplyTag kFutPreOrderTags[] = {
    FUT_PRE(RESERVE_KIND), FUT_PRE(RESERVE_DATE),    FUT_PRE(RESERVE_TIME), FUT_PRE(TRADE_DATE),
    FUT_PRE(RESERVE_SNO),  FUT_PRE(EXCHANGE),        FUT_PRE(COMMODITY_TYPE), FUT_PRE(COMMODITY_FNAME),
    FUT_PRE(BS),           FUT_PRE(COMMODITY),       FUT_PRE(CP),           FUT_PRE(MONTH),
    FUT_PRE(STRIKE_PRICE), FUT_PRE(LOTS),            FUT_PRE(ORDER_TYPE),   FUT_PRE(PRICE),
    FUT_PRE(NEW_OFFSET),   FUT_PRE(ORDER_CONDITION), FUT_PRE(STATUS_CODE),  FUT_PRE(STATUS),
    FUT_PRE(MODIFIABLE),   FUT_PRE(ERROR_MSG)};
#undef FUT_PRE
#undef FUT_REPLY_FIELD

// Fills `result` from the reply: status from Root/mod, one record per Root/records/record.
template <class TResult, class TRecord>
void FutReplyReadQuery(IXMLDOMDocument* doc, TResult& result,
                       void (*setField)(TRecord&, const CString&, const CString&)) {
  int success = 0;
  CString message = "XML Error";
  if (XmlPtr<IXMLDOMNode> mod(doc->SelectSingleNode("Root/mod")); mod) {
    FutReplyWalkElements(mod.get(), [&](const CString& tag, const CString& text) {
      if (tag.str() == "RETC" && text.str() == "00000") success = 1;
      if (tag.str() == "EMSG") message = text;
    });
  }
  result.nSuccess = success;
  result.strMessage = message;
  XmlPtr<IXMLDOMNodeList> records(doc->SelectNodes("Root/records/record"));
  if (!records) return;
  for (long i = 0; i < records->GetLength(); ++i) {
    XmlPtr<IXMLDOMNode> element(records->GetItem(i));
    TRecord record;
    if (element)
      FutReplyWalkElements(element.get(), [&](const CString& tag, const CString& text) {
        if (tag.str() == "ErrMsg")
          result.strMessage = text;
        else
          setField(record, tag, text);
      });
    result.vecRecords.push_back(std::move(record));
  }
}

}  // namespace

void TradeFutureSocket::SetNameField(TradingType::SQNameRet& r, const CString& tag, const CString& value) {
  FutReplySetByTag(r, kFutNameTags, tag, value, true);
}
void TradeFutureSocket::SetCurrencyField(TradingType::SQCurrencyRet& r, const CString& tag, const CString& value) {
  FutReplySetByTag(r, kFutCurrencyTags, tag, value, true);
}
void TradeFutureSocket::SetFinancialField(TradingType::SQFinancialRet& r, const CString& tag, const CString& value) {
  FutReplySetByTag(r, kFutFinancialTags, tag, value, false);
}
void TradeFutureSocket::SetPreOrderField(TradingType::SQPreOrderRet& r, const CString& tag, const CString& value) {
  FutReplySetByTag(r, kFutPreOrderTags, tag, value, false);
}

void TradeFutureSocket::ResetOrderResult() {
  m_orderResult.nCmdType = 99;
  m_orderResult.nSuccess = 0;
  m_orderResult.strRetCode.Empty();
  m_orderResult.strRetInfo.Empty();
  m_orderResult.strMessage.Empty();
  m_orderResult.strKey.Empty();
}

#define FUT_REPLY_RESET(Name, member) \
  void TradeFutureSocket::Name() {    \
    member.nSuccess = 0;              \
    member.strMessage = "XML Error";  \
    member.vecRecords.clear();        \
  }
FUT_REPLY_RESET(ResetNameResult, m_nameResult)
FUT_REPLY_RESET(ResetCurrencyResult, m_currencyResult)
FUT_REPLY_RESET(ResetFinancialResult, m_financialResult)
FUT_REPLY_RESET(ResetPreOrderResult, m_preOrderResult)
#undef FUT_REPLY_RESET

bool TradeFutureSocket::PrepareXml(const std::string& text) {
  if (!m_pXmlDoc) m_pXmlDoc.reset(IXMLDOMDocument::Create());
  return m_pXmlDoc && m_pXmlDoc->LoadXml(text.c_str());
}

void TradeFutureSocket::ParseLoginReply(const std::string& text, const CString& key) {
  ResetOrderResult();
  m_orderResult.nCmdType = TradingType::eFutCmdLogin;
  XmlPtr<IXMLDOMNode> root;
  if (PrepareXml(text)) root.reset(m_pXmlDoc->SelectSingleNode("Root"));
  if (!root) {
    // A login reply that cannot be read refuses the login: the link ends here, so the chain
    // waiting on it does not hang.
    m_bLoggedIn = 0;
    m_nState = TradingType::eTradeIdle;
    Close();
    RaiseEvent(TradingType::eEvtLoginRefused, key);
    return;
  }
  FutReplyWalkElements(root.get(), [this](const CString& tag, const CString& value) {
    if (tag.str() == "RETC") m_orderResult.nSuccess = value.str() == "0004" ? 1 : 0;
    if (tag.str() == "EMSG") m_orderResult.strMessage = value;
    if (tag.str() == "DATA") m_orderResult.strData = value;
  });
  m_bLoggedIn = m_orderResult.nSuccess;
  UpdateState();
  RaiseEvent(m_orderResult.nSuccess ? TradingType::eEvtLoginOK : TradingType::eEvtLoginRefused, key);
}

void TradeFutureSocket::ParseQueryReply(const std::string& text, const CString& key, const CString& queryCode) {
  const std::string& code = queryCode.str();
  if (code == "DS001") ResetNameResult();
  if (code == "FA004") ResetCurrencyResult();
  if (code == "FA003") ResetFinancialResult();
  if (code == "R0005") ResetPreOrderResult();
  if (PrepareXml(text)) {
    if (code == "DS001") FutReplyReadQuery(m_pXmlDoc.get(), m_nameResult, &SetNameField);
    if (code == "FA004") FutReplyReadQuery(m_pXmlDoc.get(), m_currencyResult, &SetCurrencyField);
    if (code == "FA003") FutReplyReadQuery(m_pXmlDoc.get(), m_financialResult, &SetFinancialField);
    if (code == "R0005") FutReplyReadQuery(m_pXmlDoc.get(), m_preOrderResult, &SetPreOrderField);
  }
  FinishQuery(key, queryCode);
}

void TradeFutureSocket::FinishQuery(const CString& key, const CString& queryCode) {
  UpdateState();
  const std::string& code = queryCode.str();
  if (code == "DS001") RaiseEvent(TradingType::eEvtNameQuery, key);
  if (code == "FA004") RaiseEvent(TradingType::eEvtCurrencyQuery, key);
  if (code == "FA003") RaiseEvent(TradingType::eEvtFinancialQuery, key);
  if (code == "R0005") RaiseEvent(TradingType::eEvtPreOrderQuery, key);
}

void TradeFutureSocket::ParseOrderReply(const std::string& text, const CString& key) {
  ResetOrderResult();
  m_orderResult.nCmdType = TradingType::eFutCmdOrder;
  CString* fields[] = {&m_orderResult.strKey, &m_orderResult.strRetCode, &m_orderResult.strRetInfo};
  size_t from = 0;
  bool complete = true;
  for (CString* field : fields) {
    const size_t bar = text.find('|', from);
    if (bar == std::string::npos) {
      m_orderResult.strMessage = CString(text.substr(from));
      complete = false;
      break;
    }
    *field = CString(text.substr(from, bar - from));
    from = bar + 1;
  }
  if (complete) {
    const size_t bar = text.find('|', from);
    m_orderResult.strMessage = CString(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
  }
  m_orderResult.nSuccess = m_orderResult.strRetCode.str() == "00000000" ? 1 : 0;
  UpdateState();
  RaiseEvent(TradingType::eEvtOrderReply, key);
}

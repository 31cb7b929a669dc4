// The one way the emerging-board displays read the data library's emerging-board record: which
// of its share values are which, its best bid and ask brokers and its contacts, with the
// fixed-width texts of the wire turned into display text (a character cut by the field's width is
// dropped, never shown half). Stateless; any thread.
#pragma once

#include <deque>

#include "ServiceRecords.h"

namespace REGBrokerRecord {

int32_t EmployeeBonusShares(const OrderType::SERGBroker& record);
int32_t PaidNewShares(const OrderType::SERGBroker& record);
int32_t FreeSubscriptionShares(const OrderType::SERGBroker& record);

// A broker standing at the best bid or ask, as shown.
struct SREGBrokerVolume {
  int32_t nQuantity = 0;
  CString strBroker;
};
std::deque<SREGBrokerVolume> BidBrokers(const OrderType::SERGBroker& record);
std::deque<SREGBrokerVolume> AskBrokers(const OrderType::SERGBroker& record);
// The contacts as shown; the side is -1 until the company report orders them.
std::deque<OrderType::SREGBrokerContact> Contacts(const OrderType::SERGBroker& record);

// A fixed-width field's text (the data library hands it over in the program's own UTF-8) as display
// text: a character the field's width cut short is dropped.
CString DisplayText(const CString& field);

}  // namespace REGBrokerRecord

#include "REGBrokerRecord.h"


namespace REGBrokerRecord {

int32_t EmployeeBonusShares(const OrderType::SERGBroker& record) { return record.nValue5; }
int32_t PaidNewShares(const OrderType::SERGBroker& record) { return record.nValue6; }
int32_t FreeSubscriptionShares(const OrderType::SERGBroker& record) { return record.nValue8; }

CString DisplayText(const CString& field) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(field.GetString());
  const size_t length = static_cast<size_t>(field.GetLength());
  // Walk the characters by their first byte's length; one the field cut short ends the text.
  size_t at = 0;
  while (at < length) {
    const unsigned char byte = bytes[at];
    const size_t size = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (at + size > length) break;
    at += size;
  }
  return CString(field.GetString(), static_cast<int>(at));
}

namespace {
std::deque<SREGBrokerVolume> Brokers(const std::deque<OrderType::SREGBrokerItem>& items) {
  std::deque<SREGBrokerVolume> out;
  for (const auto& item : items) out.push_back({item.nQuantity, DisplayText(item.strBroker)});
  return out;
}
}  // namespace

std::deque<SREGBrokerVolume> BidBrokers(const OrderType::SERGBroker& record) { return Brokers(record.bids); }
std::deque<SREGBrokerVolume> AskBrokers(const OrderType::SERGBroker& record) { return Brokers(record.asks); }

std::deque<OrderType::SREGBrokerContact> Contacts(const OrderType::SERGBroker& record) {
  std::deque<OrderType::SREGBrokerContact> out;
  for (const auto& contact : record.contacts) {
    OrderType::SREGBrokerContact shown;
    shown.strBroker = DisplayText(contact.strBroker);
    shown.strContact = DisplayText(contact.strContact);
    shown.strPhone = DisplayText(contact.strPhone);
    shown.nValue = -1;
    out.push_back(shown);
  }
  return out;
}

}  // namespace REGBrokerRecord

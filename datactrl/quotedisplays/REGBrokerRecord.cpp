#include "REGBrokerRecord.h"

#include <string>

#include "platform/CodePage.h"

namespace REGBrokerRecord {

int32_t EmployeeBonusShares(const OrderType::SERGBroker& record) { return record.nValue5; }
int32_t PaidNewShares(const OrderType::SERGBroker& record) { return record.nValue6; }
int32_t FreeSubscriptionShares(const OrderType::SERGBroker& record) { return record.nValue8; }

CString DisplayText(const CString& big5) {
  std::string bytes(big5.GetString(), static_cast<size_t>(big5.GetLength()));
  // Walk the characters: a lead byte (0x81..0xFE) takes the next byte with it.
  size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x81 && byte <= 0xFE) {
      if (at + 1 >= bytes.size()) {
        bytes.resize(at);
        break;
      }
      at += 2;
    } else {
      ++at;
    }
  }
  return CString(Platform::Big5ToUtf8(bytes).c_str());
}

namespace {
std::deque<SBrokerVolume> Brokers(const std::deque<OrderType::SERGBrokerItem>& items) {
  std::deque<SBrokerVolume> out;
  for (const auto& item : items) out.push_back({item.nQuantity, DisplayText(item.strBroker)});
  return out;
}
}  // namespace

std::deque<SBrokerVolume> BidBrokers(const OrderType::SERGBroker& record) { return Brokers(record.bids); }
std::deque<SBrokerVolume> AskBrokers(const OrderType::SERGBroker& record) { return Brokers(record.asks); }

std::deque<OrderType::SERGBrokerContact> Contacts(const OrderType::SERGBroker& record) {
  std::deque<OrderType::SERGBrokerContact> out;
  for (const auto& contact : record.contacts) {
    OrderType::SERGBrokerContact shown;
    shown.strBroker = DisplayText(contact.strBroker);
    shown.strContact = DisplayText(contact.strContact);
    shown.strPhone = DisplayText(contact.strPhone);
    shown.nValue = -1;
    out.push_back(shown);
  }
  return out;
}

}  // namespace REGBrokerRecord

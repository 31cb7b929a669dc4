#include "NewsGroups.h"

#include <iterator>

#include "CMessageData.h"
#include "VeskTextHelpers.h"

namespace KorvixNews {
namespace {

const SNewsGroup kRealTimeGroups[] = {
    {0, "全部新聞"},   {1, "國內政經"},   {2, "中國政經"}, {3, "產業動態"}, {4, "未上市新聞"}, {5, "電子科技"},
    {6, "傳統產業"},   {7, "基金新聞"},   {8, "證金法人"}, {9, "個股動態"}, {10, "國際政經"},  {11, "債券新聞"},
    {12, "國際股市"},  {13, "國際報價"},  {14, "國內報價"}, {15, "股市評論"}, {16, "財經評論"}, {17, "藝文新聞"},
    {18, "體育新聞"},  {19, "娛樂新聞"},  {20, "財經排行"}, {21, "其他新聞"}, {22, "國內外氣象"}, {999, "自選分類"},
};

const SNewsGroup kFinanceGroups[] = {
    {0, "全部新聞"},  {1, "國內政經"},  {2, "台灣股市"},   {3, "中國政經"},   {4, "大陸股市"},  {5, "香港政經"},
    {6, "香港股市"},  {7, "國際政經"},  {8, "國際股市"},   {9, "國際期匯"},   {10, "傳統產業"}, {11, "金融產業"},
    {12, "生化科技"}, {13, "半導體業"}, {14, "電腦周邊"},  {15, "光電設備"},  {16, "通訊網路"}, {17, "基材元件"},
    {18, "通路維修"}, {19, "資訊服務"}, {20, "存託憑證"},  {21, "期權新聞"},  {22, "債票券新聞"}, {23, "未上市新聞"},
    {24, "興櫃新聞"}, {25, "基金新聞"}, {26, "其他新聞"},  {999, "自選分類"},
};

const SNewsGroup kHongKongGroups[] = {
    {0, "全部新聞"},  {1, "中國經濟"},  {2, "監管機構"},  {3, "外國經濟"},  {4, "香港經濟"},  {5, "業績公布"},
    {6, "業務狀況"},  {7, "基建業務"},  {8, "地產業務"},  {9, "經紀活動"},  {10, "中國業務"}, {11, "海外業務"},
    {12, "市場走勢"}, {13, "收購合併"}, {14, "人事架構"}, {15, "股權變動"}, {16, "上市掛牌"}, {17, "融資集資"},
    {18, "發備兌證"}, {19, "財政結構"}, {20, "訴訟澄清"}, {21, "公司評析"}, {22, "其他分類"}, {23, "能源"},
    {24, "公用事業"}, {25, "消費品"},   {26, "保健"},     {27, "金融"},     {28, "工業"},     {29, "物料"},
    {30, "電訊"},     {31, "資訊科技"}, {32, "香港"},     {33, "中國"},     {34, "其他區域"}, {35, "日本"},
    {36, "亞太區"},   {37, "美洲"},     {38, "歐洲"},     {39, "貨幣"},     {40, "債券"},     {41, "證券"},
    {42, "衍生產品"}, {43, "基金"},     {44, "貴金屬"},   {45, "保留"},     {46, "外匯"},     {47, "保留"},
    {48, "其他"},     {999, "自選分類"},
};

}  // namespace

SNewsGroupTable GroupTable(int market) {
  if (market == 3) return {kRealTimeGroups, static_cast<int>(std::size(kRealTimeGroups))};
  if (market == 5) return {kFinanceGroups, static_cast<int>(std::size(kFinanceGroups))};
  return {kHongKongGroups, static_cast<int>(std::size(kHongKongGroups))};
}

const char* TitlePrefix(int market) {
  switch (market) {
    case 3: return "時報新聞 - ";
    case 4: return "港股新聞 - ";
    case 5: return "財訊新聞 - ";
    default: return "";
  }
}

int NewsSource(int market) {
  switch (market) {
    case 3: return 34;
    case 4: return 96;
    case 5: return 54;
    default: return 0;
  }
}

bool KeywordMatches(const CString& keyword, const char* title) {
  const CString pattern = "*" + keyword + "*";
  return VeskUtility::WildcardMatchA(pattern, title ? title : "") != FALSE;
}

int InShownGroups(const CMessageData* message, int isSelfGroup, int group, const std::deque<int>& selfGroups) {
  if (!message) return 0;
  if (isSelfGroup == 0) return message->GetIsThisGroup(group) ? 1 : 0;
  if (isSelfGroup != 1) return 0;
  for (int own : selfGroups)
    if (message->GetIsThisGroup(own)) return 1;
  return 0;
}

}  // namespace KorvixNews

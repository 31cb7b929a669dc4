// The news groups of the three news markets (number and name, in the order the chooser and the
// settings dialogs offer them), the view-title prefixes and news source codes, and the keyword
// rule every news list filters with. Constant tables; any thread.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/CString.h"

class CMessageData;

namespace KorvixNews {

struct SNewsGroup {
  int number;
  const char* name;
};

struct SNewsGroupTable {
  const SNewsGroup* groups;
  int count;
};

// Market 3 and 5 have their own tables; every other market reads the Hong Kong table.
SNewsGroupTable GroupTable(int market);
// "時報新聞 - " and so on; empty for a market that is none of 3, 4 and 5.
const char* TitlePrefix(int market);
// The source code the news date is kept under: 34, 96 or 54; 0 for other markets.
int NewsSource(int market);
// The title matches when "*" + keyword + "*" matches it as a wildcard (byte-wise, case-sensitive).
bool KeywordMatches(const CString& keyword, const char* title);
// 1 when a message belongs to the one group shown (isSelfGroup 0) or to any of the user's own
// groups (isSelfGroup 1); 0 otherwise.
int InShownGroups(const CMessageData* message, int isSelfGroup, int group, const std::deque<int>& selfGroups);

}  // namespace KorvixNews

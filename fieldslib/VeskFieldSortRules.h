// The sort rules of the reports: for every sortable quote field the value that orders two rows
// and how two such values compare, and the two sorts that apply them (the option chain's rows by
// one side, a plain list of commodity identifiers). Each sort reads every row's key once, under
// its records' pin and lock, and stable-sorts that snapshot. Stateless; UI thread.
#pragma once

#include <vector>

#include "VeskOptionItems.h"
#include "platform/WinTypes.h"

class CVeskCommodity;

// side 'C' sorts by the calls, anything else by the puts; rows without an option on that side
// go last both ways. A field without a rule for the option rows leaves them as they are.
void SortOptionRowsByField(std::vector<TOPTITEMINFO>& rows, uint32_t field, BOOL ascending, char side);
// A field without a rule for identifier lists leaves the list as it is.
void SortCommodityIDsByField(std::vector<unsigned>& ids, uint32_t field, BOOL ascending);
// The sortable reports' one sort: their row list [first, last) by the field, in place, ascending
// unless the flag is 0; the same rules.
void SortCommodityListByField(unsigned* first, unsigned* last, uint32_t field, BOOL ascending);
// A warrant's premium in percent from its own and its target's price (both real and nonzero):
// call warrants over the strike, put warrants under it, 0 for any other commodity. The exercise
// ratio (scaled by 1000) is not checked: a ratio of 0 gives an infinite premium.
double WarrantPremiumPercent(const CVeskCommodity* warrant, double warrantPrice, double targetPrice);

// The title an export of a commodity's display takes.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// `base`, then "_name(symbol)" when the data library knows the commodity.
CString CommodityExportTitle(const char* base, UINT commodityId);

// What a display may include of the data library: must compile.
#include "IVeskDataHandler.h"
#include "QuoteServerLink.h"
#include "ServiceRecords.h"
#include "VeskDataInterface.h"
#include "services/CCommodityRanking.h"

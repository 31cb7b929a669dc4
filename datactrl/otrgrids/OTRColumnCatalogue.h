// The fixed catalogues of the account report grids' columns: each row names a column by its COL_
// key, gives its header caption and the field type number a report switches on (0: none). The
// base grid and the extended grid have a catalogue each, with their own type numbering. Constant
// data, any thread.
#pragma once

#include <cstddef>

struct SOTRCatalogueRow {
  const char* key;
  const char* caption;
  int type;  // 0: the key has a caption but no field type
};

struct SOTRCatalogue {
  const SOTRCatalogueRow* rows;
  size_t count;
};

const SOTRCatalogue& OTRBaseCatalogue();
const SOTRCatalogue& OTRExtendedCatalogue();

// The one CSV writer of the list exports: fields separated and followed by ",", lines ended by
// "\n". A field that holds a comma, quote or line break is quoted, and one that a spreadsheet
// would take for a formula gets a leading apostrophe. Stateless; any thread.
#pragma once

#include "platform/CString.h"

// Appends `field` and its trailing comma to `line`.
void AppendVeskCsvField(CString& line, const CString& field);

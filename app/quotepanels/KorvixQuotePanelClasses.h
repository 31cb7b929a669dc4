// Every numbered panel class of the quote panels, for the program and its tests: the runtime
// classes the panel registry finds by name. Read-only table; any thread.
#pragma once

#include <cstddef>

struct CRuntimeClass;

CRuntimeClass* const* GetQuotePanelClasses(size_t& count);

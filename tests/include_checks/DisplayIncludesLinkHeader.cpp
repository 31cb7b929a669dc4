// A display that reaches into the data library's quote-server link: must not compile.
#include "PSC/PSCDataHandler.h"

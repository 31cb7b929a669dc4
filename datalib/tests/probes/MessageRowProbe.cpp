// A quote message's row. With WITH_BODY its decoder follows it and the probe links; without, the
// row stands alone and the probe must not link.
#include "PSC/PSCDecodeSupport.h"

namespace PSC {

#ifdef WITH_BODY
PSC_MESSAGE(42, 99, 4) { return length >= layout.minLength ? 1 : 0; }
#else
PSC_MESSAGE(42, 99, 4);
#endif

}  // namespace PSC

// A quote message's row. With WITH_BODY its decoder follows it and the probe links; without, the
// row stands alone and the probe must not link.
#include "PSC/PSCDecodeSupport.h"

namespace PSC {

PSC_MESSAGE(42, 99, 4);
#ifdef WITH_BODY
int UpdateData_C42M99(IPSCSession& session, const SWireMessageLayout& layout, const BYTE* payload, DWORD length) {
  return length >= layout.minLength ? 1 : 0;
}
#endif

}  // namespace PSC

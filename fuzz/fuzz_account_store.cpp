// links: VeskLib
// The account store is read back from an archive on disk: any bytes must end in entries, the
// store's error box with the user exception, or an archive exception; never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "CVeskAccountMgr.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<CObject> store(CVeskAccountMgr::CreateObject());
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load, 64);
  try {
    store->Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  Platform::ClearMessageBoxLog();
  return 0;
}

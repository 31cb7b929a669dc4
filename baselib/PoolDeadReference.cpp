#include "PoolDeadReference.h"

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

void ThrowPoolDeadReference(const char* text) {
  AfxMessageBox(text, MB_ICONERROR);
  AfxThrowUserException();
}

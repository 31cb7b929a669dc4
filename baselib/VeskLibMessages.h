// Window messages of the modules that more than one library above this one sends or receives:
// the module event a drop source posts (appendlib) and the trees, tabs and splitters take
// (advctrl, fieldslib, datactrl). Here because it is the lowest library all of them link.
#pragma once

#define WM_VESK_RECV_MODULE_EVENT 24585

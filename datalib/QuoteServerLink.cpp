#include "QuoteServerLink.h"

#include "PSC/PSCDataHandler.h"
#include "PSC/PSCNotifyWnd.h"
#include "VeskDataInterface.h"

namespace VeskDataLib {

IVeskDataHandler* CreateQuoteServerDataHandler() { return PSC::CreatePSCDataHandler(); }

EQuoteLoginState GetQuoteLoginState() {
  const IVeskDataHandler* handler = GetMDLibDataHandler();
  return handler ? handler->GetQuoteLoginState() : EQuoteLoginState::eNotSent;
}

bool IsQuoteReconnectPending() { return PSC::CPSCNotifyWnd::IsReconnectPending() != FALSE; }

}  // namespace VeskDataLib

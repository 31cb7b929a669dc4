// What the program and the displays may ask of the quote-server link, which is otherwise the
// data library's own: the handler to install, where its login stands and whether a
// reconnection is waiting. UI thread.
#pragma once

class IVeskDataHandler;

// Where the login at the quote server stands.
enum class EQuoteLoginState {
  eNotSent,  // no login sent yet
  eSent,     // sent and not refused: the link is up or coming up
  eRefused,  // the server refused the login
};

namespace VeskDataLib {

// A new quote-server data handler, the factory SetMDLibDataHandlerFactory takes (the library
// installs it itself when it is loaded).
IVeskDataHandler* CreateQuoteServerDataHandler();

// The login of the library's data handler; eNotSent before there is one.
EQuoteLoginState GetQuoteLoginState();

// True while a lost quote link waits for its reconnection.
bool IsQuoteReconnectPending();

}  // namespace VeskDataLib

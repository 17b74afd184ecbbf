// The X server that a display name reaches, as one text: two names of one
// server (":0" and ":0.0", "localhost:0" and "unix:0") give the same key.
#pragma once

#include <string>

namespace pelandra::posix {

// "host:number" from a name of the form [protocol/][host]:number[.screen]:
// the protocol and the screen are dropped, and every name of this machine
// ("", "unix", "localhost", "127.0.0.1", "::1") is the empty host. A name
// that is not of that form is its own key.
std::string display_server_key(const std::string& display);

}  // namespace pelandra::posix

// Server selection dialog. There is one embedded instance, so for now the
// dialog has no user interface and answers cancel (2).
#pragma once

#include <functional>

// mode 0 start-up, 2 change of server; server and password are in/out
// buffers (261 and 129 bytes). 1 confirmed, 2 cancelled, negative failure.
int Dll_DispSrvChooser(int mode, const char* product, char* server, char* password);

namespace srvchooser {
// Tests: answers the dialog in place of the user (null restores cancel).
using Answer = std::function<int(int mode, char* server, char* password)>;
void SetAnswer(Answer answer);
}  // namespace srvchooser

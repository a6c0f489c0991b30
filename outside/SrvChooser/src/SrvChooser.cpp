// The server dialog without a user interface: cancel, unless a test answers.
#include "SrvChooser.h"

#include <mutex>

namespace {
std::mutex g_lock;
srvchooser::Answer& Hook() {
  static srvchooser::Answer a;
  return a;
}
}  // namespace

int Dll_DispSrvChooser(int mode, const char*, char* server, char* password) {
  if (!server || !password) return -1;
  srvchooser::Answer a;
  {
    std::lock_guard l(g_lock);
    a = Hook();
  }
  return a ? a(mode, server, password) : 2;
}

namespace srvchooser {
void SetAnswer(Answer answer) {
  std::lock_guard l(g_lock);
  Hook() = std::move(answer);
}
}  // namespace srvchooser

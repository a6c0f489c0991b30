// Linked into every test executable: the message manager calls this when
// it is asked to show an id its table has no text for, and the test that
// asked fails, naming the id.
#include "wm_msgcheck.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
std::atomic<int> g_allowed{0};
}

extern "C" void WmTestUnregisteredMessage(long id) {
  if (g_allowed.load() == 0) ADD_FAILURE() << "message id " << id << " has no text in the message table";
}

namespace wmtest {
AllowUnregisteredMessages::AllowUnregisteredMessages() { ++g_allowed; }
AllowUnregisteredMessages::~AllowUnregisteredMessages() { --g_allowed; }
}  // namespace wmtest

// The port in use.
#include "DataPort.h"

namespace dacr {

DataPort& DataAcrPort();  // DataAcrPort.cpp

namespace {
DataPort* g_test = nullptr;
}

DataPort& Port() { return g_test ? *g_test : DataAcrPort(); }

void SetPortForTest(DataPort* port) { g_test = port; }

}  // namespace dacr

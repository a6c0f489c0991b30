// User-environment switches, kept as saved settings of kind 0.
#include "ClKankyoMgr.h"

#include "ClSaveMgr.h"

// Reads and writes the title-bar switch through ClSaveMgr on each call.
ClKankyoMgr* ClKankyoMgr::pInstance = nullptr;

ClKankyoMgr* ClKankyoMgr::Instance() {
  if (!pInstance) pInstance = new ClKankyoMgr;
  return pInstance;
}

void ClKankyoMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

int ClKankyoMgr::IsDispTitleBar() const {
  int value = 1;
  // Any result other than 0 from GetSaveData falls back to 1, so the title bar shows by default.
  return ClSaveMgr::Instance()->GetSaveData(0, "KANKYO01", &value, sizeof value) == 0 ? value : 1;
}

void ClKankyoMgr::SetDispTitleBar(int show) {
  int value = show ? 1 : 0;
  ClSaveMgr::Instance()->SetSaveData(0, "KANKYO01", &value, sizeof value);
}

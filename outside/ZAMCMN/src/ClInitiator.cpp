// First and last steps of a run: the data root, the session and the look
// before the main frame; the common managers after it.
#include "ClInitiator.h"

#include <string>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "com/textconv.h"
#include "win/dataroot.h"

// Runs the start-up and shut-down steps through two singletons made on first use. Execute1
// prepares the data root and creates four managers, Execute2 has the look manager make its first
// fonts, and ClTerminator::Execute releases the managers at the end.
ClInitiator* ClInitiator::pInstance = nullptr;
ClTerminator* ClTerminator::pInstance = nullptr;

ClInitiator* ClInitiator::Instance() {
  if (!pInstance) pInstance = new ClInitiator;
  return pInstance;
}
void ClInitiator::Release() {
  delete pInstance;
  pInstance = nullptr;
}
ClTerminator* ClTerminator::Instance() {
  if (!pInstance) pInstance = new ClTerminator;
  return pInstance;
}
void ClTerminator::Release() {
  delete pInstance;
  pInstance = nullptr;
}

// With show at 0 a failure is still kept as detail text and returned as -10045, but no message is
// displayed.
long ClInitiator::Execute1(int show, int) {
  std::string error;
  wp::PrepareDataRoot(&error);
  if (!error.empty()) {
    ClMsgMgr::Instance()->SetDtlMsg(wpcom::Utf8ToCp932(error).c_str());
    if (show) ClMsgMgr::Instance()->DispErrMsg(nullptr, -10045, 0, "");
    return -10045;
  }
  ClEnvMgr::Instance();
  ClFileMgr::Instance();
  ClMenuMgr::Instance();
  ClGyomuMgr::Instance();
  return kGoOn;
}

long ClInitiator::Execute2(int) {
  ClLookMgr* look = ClLookMgr::Instance();
  // Both getters make their font on the first call, so a font that cannot be created is noticed
  // here.
  return look->GetSystemFont() && look->GetDialogCFont() ? 0 : -10000;
}

long ClTerminator::Execute() {
  // Deletes the shared fonts, so nothing may still be drawing with them.
  ClLookMgr::Release();
  // Goes before ClSaveMgr, through which it reads and writes its switches.
  ClKankyoMgr::Release();
  ClMenuMgr::Release();
  ClGyomuMgr::Release();
  ClSaveMgr::Release();
  ClFileMgr::Release();
  ClEnvMgr::Release();
  return 0;
}

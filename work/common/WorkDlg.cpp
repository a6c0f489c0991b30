// What the library's dialogs share.
#include "common/WorkDlg.h"

#include "ClMsgMgr.h"

void WorkShowError(CWnd* owner, long code) {
  if (code < 0) ClMsgMgr::Instance()->DispErrMsg(owner, code, 0, "");
}

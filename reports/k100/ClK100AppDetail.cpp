// The status detail's rules (see the header).
#include "ClK100AppDetail.h"

#include <cstring>
#include <vector>

#include "ClK100Proc.h"
#include "K100DlgParts.h"
#include "StPSRecords.h"

// Both the pointer and the count are tested, so a non-null result can be dereferenced.
const StPSAppInfo* ClK100AppDetail::FirstApp(const StPSListAppInfo& list) {
  return list.Apps && list.AppCount > 0 ? list.Apps.get() : nullptr;
}

// A null code is treated as empty text and falls through to the portal's name.
std::string ClK100AppDetail::StatusText(const char* code, const char* name) {
  const std::string c = code ? code : "";
  if (c == "006" || c == "010") return "取下済み";
  if (c == "013" || c == "014") return "取下処理中";
  return K100CutText(name, 20);
}

bool ClK100AppDetail::ReapplyAllowed(long targetKind, const StPSAppInfo* app) {
  return targetKind != 1 && (!app || std::strcmp(app->StatusCode, "004") == 0);
}

StK100DetailButtons ClK100AppDetail::Buttons(long status, long targetKind, const StPSAppInfo* app) {
  StK100DetailButtons b;
  if (status == -999) return b;
  // Here `app` is not consulted at all, and reapply stays off.
  if (status == -998) {
    b.withdraw = b.notices = true;
    return b;
  }
  // Without an application record the withdrawal keeps its template state (enabled).
  b.withdraw = app ? app->Cancelable != 0 : true;
  b.notices = app && app->NoticeCount > 0;
  b.reapply = ReapplyAllowed(targetKind, app);
  return b;
}

StK100CancelApp ClK100AppDetail::CancelRecord(long status, long targetKind, const std::string& procedureName,
                                              const std::string& number, const StPSAppInfo* app) {
  StK100CancelApp c;
  c.destination = ClK100Proc::GetTargetName(targetKind);
  // Without an application only the destination is filled. This return also guarantees that `app`
  // is non-null where the second status test below dereferences it.
  if (status != -998 && !app) return c;
  c.procedureName = procedureName;
  c.number = number;
  c.status = status;
  // For -998 the arrival number, procedure code and reason flag keep their defaults, since they
  // come from the application record.
  if (status != -998) {
    c.arrival = app->ArrivalNum;
    c.procedureCode = app->ProcedureCode;
    c.reasonAllowed = app->CancelReasonAllowed;
  }
  return c;
}

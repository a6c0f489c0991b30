// What the status detail 9401 shows and allows for one application: the
// status text, the state of its three action buttons and the withdrawal
// record it hands to dialog 9437. The portal's answer is the first
// application of its application list (none when the list is empty).
#pragma once

#include <string>

#include "ClK100CnclAppD.h"

struct StPSAppInfo;
struct StPSListAppInfo;

struct StK100DetailButtons {
  bool withdraw = false;  // 取下(F4)
  bool notices = false;   // 詳細を表示(F8)
  bool reapply = false;   // 再申請(F5)
};

class ClK100AppDetail {
 public:
  // The portal's application of a list result, or null.
  static const StPSAppInfo* FirstApp(const StPSListAppInfo& list);
  // "006"/"010" 取下済み, "013"/"014" 取下処理中, otherwise the portal's
  // name (at most 20 bytes, cut at a whole character).
  static std::string StatusText(const char* code, const char* name);
  // Off the union, and with no application record or its status "004".
  static bool ReapplyAllowed(long targetKind, const StPSAppInfo* app);
  static StK100DetailButtons Buttons(long status, long targetKind, const StPSAppInfo* app);
  // The record for the withdrawal dialog.
  static StK100CancelApp CancelRecord(long status, long targetKind, const std::string& procedureName,
                                      const std::string& number, const StPSAppInfo* app);
};

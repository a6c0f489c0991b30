// Dialog range checks: thin forwarders to CCheck::DataCheck.
#include <wlib/dlgsubcheck.h>

#include <wlib/check.h>
#include <win/cstring.h>

// The LONG and double forms do the work; the others convert their arguments and end up here. The
// result is reduced to exactly TRUE or FALSE.
BOOL CDlgSubCheck::ValueCheck(const char* t, LONG lo, LONG hi) { return CCheck().DataCheck(t, lo, hi) ? TRUE : FALSE; }
BOOL CDlgSubCheck::ValueCheck(const char* t, double lo, double hi) {
  return CCheck().DataCheck(t, lo, hi) ? TRUE : FALSE;
}
// The casts choose the LONG overload. With plain short arguments the call would pick this function
// again and never return.
BOOL CDlgSubCheck::ValueCheck(const char* t, short lo, short hi) { return ValueCheck(t, LONG(lo), LONG(hi)); }
BOOL CDlgSubCheck::ValueCheck(const char* t, float lo, float hi) { return ValueCheck(t, double(lo), double(hi)); }
// Only the string is unwrapped here; the type of the bounds selects the next overload.
BOOL CDlgSubCheck::ValueCheck(const CString& t, short lo, short hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSubCheck::ValueCheck(const CString& t, LONG lo, LONG hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSubCheck::ValueCheck(const CString& t, float lo, float hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSubCheck::ValueCheck(const CString& t, double lo, double hi) { return ValueCheck(t.GetString(), lo, hi); }

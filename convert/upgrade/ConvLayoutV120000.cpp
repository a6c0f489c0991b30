// The layout steps of the bands from 12.00.00 to 16.01.00: the spouse and
// dependant bands run the category steps of the conversion (layout/).
#include <string>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"

long ClDataConvertProc::ConvLayoutV120000() { return ConvNtlkV120000(); }

// The 2015 statutory-report rows were marked for submission by default.
long ClDataConvertProc::ConvNtlkV120000() {
  ClDataAcr acr;
  const std::string sql =
      "update NTLKT set NTLKT_PresentYouhi = 0 where NTLKT_PresentYouhi = 1 and NTLKT_NenchoYY = " + std::to_string(2015);
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140000(int merge) {
  if (merge == 0) {
    if (long r = ConvSjimV140000(); r < 0) return r;
    if (long r = ConvImdtV140000(); r < 0) return r;
    if (long r = ConvHtdtV140000(); r < 0) return r;
    if (long r = ConvSsimV140000(); r < 0) return r;
  }
  if (long r = ResetNhuyHaiguV140000(); r < 0) return r;
  if (long r = ResetShedHaiguV140000(); r < 0) return r;
  const long r = ResetNdatHaiguV140000();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140100() {
  const long r = ResetKfuyV140100();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140200() {
  if (long r = ResetSkdaV140200(); r < 0) return r;
  const long r = ResetGhdaV140200();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvLayoutV140300() {
  const long r = ResetNdatGenV140300();
  return r < 0 ? r : 0;
}

// 15.00.00 changed no data.
long ClDataConvertProc::ConvLayoutV150000(int) { return 0; }

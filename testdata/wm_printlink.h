// The print link a test that prints needs: the management database's
// report ids (KMNKT) as a new installation has them, the report files
// installed in the program folder, and the print manager that the screens
// print through. Call with ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "db/zamdb.h"
#include "print/PrnMgr.h"
#include "win/codepage.h"

namespace wmtest {

// The table's rows as a new installation's management database has them,
// in place of what it held.
inline void CopyModelRows(IZAMDatabase* mng, const char* table) {
  ASSERT_NE(mng, nullptr);
  ASSERT_EQ(mng->Execute(_bstr_t((std::string("DELETE FROM ") + table).c_str())), S_OK) << table;
  for (const CoreInitialRow* r = CoreInitialRows(0); r->table; ++r)
    if (std::string(r->table) == table) {
      const std::string sql = std::string("insert into ") + table + " values(" + r->values + ")";
      ASSERT_EQ(mng->Execute(_bstr_t(sql.c_str())), S_OK) << wp::Cp932ToUtf8(sql);
    }
}

inline void InstallPrintLink(IZAMDatabase* mng) {
  CopyModelRows(mng, "KMNKT");
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(ClPrnMgr::InstallReportFiles(), 0) << wp::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  ASSERT_NE(ClPrnMgr::Instance(), nullptr);
}

}  // namespace wmtest

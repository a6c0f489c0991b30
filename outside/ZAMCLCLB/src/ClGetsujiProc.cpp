// Nursing-care age changes (see ClGetsujiProc.h).
#include "ClGetsujiProc.h"

#include <cstdio>
#include <string>

#include "ClDataAcr.h"
#include "win/afxwnd.h"
#include "win/wnd.h"
#include "win/globalmem.h"

namespace {

long Each(HGLOBAL rows, long count, const char* set) {
  if (count <= 0) return 0;
  if (!rows) return -10007;
  const char* p = static_cast<const char*>(GlobalLock(rows));
  long r = 0;
  ClDataAcr acr;
  for (long i = 0; i < count && r == 0; ++i) {
    const auto* head = reinterpret_cast<const StGETSUJIAGEHEAD*>(p + i * ClGetsujiProc::kRowSize);
    char sql[256];
    std::snprintf(sql, sizeof sql, "UPDATE SHEDT SET %s, SHEDT_UpdateYMD = GetDate() WHERE SHEDT_ShainID = %d", set,
                  head->ShainID);
    r = acr.CallSQLWrite(1, sql, 0);
  }
  GlobalUnlock(rows);
  return r;
}

}  // namespace

long ClGetsujiProc::UpdateKaigo40(long, HGLOBAL rows, long count, long) {
  return Each(rows, count, "SHEDT_KaigoType = CASE WHEN SHEDT_KaigoType = 0 THEN 1 ELSE SHEDT_KaigoType END");
}

long ClGetsujiProc::UpdateKaigo65(CWnd*, long, HGLOBAL rows, long count, long) {
  return Each(rows, count,
              "SHEDT_KaigoType = CASE SHEDT_KaigoType WHEN 1 THEN 0 WHEN 3 THEN 2 ELSE SHEDT_KaigoType END");
}

ClGetuKaiD::ClGetuKaiD(CWnd* owner, const StGETSUJIKAIGO* record, long, long payYmd, long)
    : m_owner(owner), m_record(record), m_payYmd(payYmd) {}

INT_PTR ClGetuKaiD::DoModal() {
  if (!m_record) return -10007;
  std::string text;
  char line[96];
  std::snprintf(line, sizeof line, "支給日 %04ld/%02ld/%02ld で介護保険の区分が変わる社員です。\n", m_payYmd / 10000,
                m_payYmd / 100 % 100, m_payYmd % 100);
  text += line;
  const struct {
    HGLOBAL rows;
    long count;
    const char* what;
  } lists[] = {{m_record->Kaigo40, m_record->Count40, "40歳到達（徴収開始）"},
               {m_record->Kaigo65, m_record->Count65, "65歳到達（徴収終了）"}};
  for (const auto& l : lists) {
    if (l.count <= 0 || !l.rows) continue;
    text += std::string("\n") + l.what + "\n";
    const char* p = static_cast<const char*>(GlobalLock(l.rows));
    for (long i = 0; i < l.count; ++i) {
      const auto* h = reinterpret_cast<const StGETSUJIAGEHEAD*>(p + i * ClGetsujiProc::kRowSize);
      std::snprintf(line, sizeof line, "  %06d %.30s\n", h->ShainID, h->Name);
      text += line;
    }
    GlobalUnlock(l.rows);
  }
  text += "\n介護保険区分を更新してもよろしいですか？";
  HWND owner = m_owner ? m_owner->GetSafeHwnd() : nullptr;
  return ::MessageBox(owner, text.c_str(), "介護保険区分の更新", MB_OKCANCEL | MB_ICONQUESTION);
}

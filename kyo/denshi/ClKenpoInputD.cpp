// Dialog 10573 and the date functions exported beside it.
#include "ClKenpoInputD.h"

#include <cstring>
#include <new>
#include <thread>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "KyoDlg.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "res/ZAMBKYO_res.h"
#include "win/clock.h"
#include "win/oledate.h"

namespace {
// BeginTrans, CommitTrans and RollbackTrans must all be given this same slot, or a rollback would
// miss the updates it is meant to undo.
constexpr unsigned short kSlot = 16;
// The office number is stored under this fixed key whatever m_code is, so a change made under one
// function code shows up under the others.
constexpr long kOffice = 6100;
}  // namespace

// kKyoFuncKeyMsg is also the id handed to InitDll in OnInitDialog; the two must stay the same for
// function keys to reach OnDlgKeyDown.
BEGIN_MESSAGE_MAP(ClKenpoInputD, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_BN_CLICKED(IDC_KI_EXEC, OnExec)
  ON_EN_SETFOCUS(IDC_KI_JIGYOSHO, OnSetfocusEdit)
  ON_EN_SETFOCUS(IDC_KI_ITEMNAME, OnSetfocusEdit)
  ON_EN_SETFOCUS(IDC_KI_ITEMVALUE, OnSetfocusEdit)
END_MESSAGE_MAP()

ClKenpoInputD::ClKenpoInputD(CWnd* parent, long functionCode)
    : CDialog(IDD_BKYO_KENPOINPUT, parent), m_code(functionCode) {}

ClKenpoInputD::~ClKenpoInputD() { delete m_pSub; }

INT_PTR ClKenpoInputD::DoModal() {
  // The guard has to live until the modal loop returns, because the dialog template is looked up
  // in the module it selects.
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

// The pairs follow no arithmetic pattern (6010 gives 6103, 6030 gives 6101), so a new code needs
// its own case. GetDlgit and UpdateDlgit turn the -1 into -10007.
long ClKenpoInputD::ConvertTypeToKino(long code) {
  switch (code) {
    case 6010: return 6103;
    case 6020: return 6104;
    case 6030: return 6101;
    case 6040: return 6102;
    case 6050: return 6106;
    case 6080: return 6105;
    default: return -1;
  }
}

// Each failure ends the dialog with a negative code, which DoModal hands to its caller; a saved
// entry ends it with IDOK instead.
BOOL ClKenpoInputD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  // The limits are one less than the slices of m_szData (5, 11 and 81 bytes), which leaves room
  // for the terminating zero.
  SendDlgItemMessage(IDC_KI_JIGYOSHO, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessage(IDC_KI_ITEMNAME, EM_LIMITTEXT, 10, 0);
  SendDlgItemMessage(IDC_KI_ITEMVALUE, EM_LIMITTEXT, 80, 0);
  if (!m_pSub->InitDll(this, KyoModule(), IDD_BKYO_KENPOINPUT, kKyoFuncKeyMsg, 0, 0, 0, 0, 1)) {
    EndDialog(-10005);
    return FALSE;
  }
  m_pSub->SetFep(IDC_KI_ITEMNAME, 0, 3, 4, 0, 0);
  m_pSub->SetFep(IDC_KI_ITEMVALUE, 0, 3, 4, 0, 0);
  if (long r = DataToView()) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    EndDialog(static_cast<int>(r));
    return FALSE;
  }
  return TRUE;
}

long ClKenpoInputD::GetDlgit() {
  const long kino = ConvertTypeToKino(m_code);
  if (kino < 0) return -10007;
  std::memset(m_szData, 0, sizeof m_szData);
  // m_szData holds three texts back to back: the office number at 0, the item name at 5 and the
  // item value at 16. ViewToData relies on the same offsets.
  const struct {
    long kino, branch;
    char* dst;
    size_t size;
  } rows[] = {{kOffice, 1, m_szData, 5}, {kino, 1, m_szData + 5, 11}, {kino, 2, m_szData + 16, 81}};
  for (const auto& row : rows) {
    StDLGIINFO d{};
    long n = 0;
    // A row that is absent or cannot be read leaves its slice as the empty text from the memset,
    // and the loop goes on to the next row.
    if (ClGyomuMgr::Instance()->GetDlgitInfo(row.kino, row.branch, &d, &n) != 0 || n == 0) continue;
    std::strncpy(row.dst, d.SaveData, row.size - 1);
    // strncpy writes no terminator when the source fills the space, so the last byte is set by
    // hand.
    row.dst[row.size - 1] = 0;
  }
  return 0;
}

long ClKenpoInputD::DataToView() {
  if (long r = GetDlgit()) return r;
  if (*JigyoshoNo()) SetDlgItemText(IDC_KI_JIGYOSHO, JigyoshoNo());
  if (*ItemName()) SetDlgItemText(IDC_KI_ITEMNAME, ItemName());
  if (*ItemValue()) SetDlgItemText(IDC_KI_ITEMVALUE, ItemValue());
  return 0;
}

bool ClKenpoInputD::ViewToData() {
  if (!UpdateData(TRUE)) return false;
  std::memset(m_szData, 0, sizeof m_szData);
  GetDlgItemText(IDC_KI_JIGYOSHO, m_szData, 5);
  GetDlgItemText(IDC_KI_ITEMNAME, m_szData + 5, 11);
  GetDlgItemText(IDC_KI_ITEMVALUE, m_szData + 16, 81);
  return true;
}

// The row is read first just to learn whether it exists: UpdateDlgit gets 1 when one was found and
// 0 when there is none.
long ClKenpoInputD::UpdateDlgitInternal(long kino, long branch, const char* text) {
  StDLGIINFO d{};
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kino, branch, &d, &n)) return r;
  return ClGyomuMgr::Instance()->UpdateDlgit(kino, branch, n >= 1 ? 1 : 0, text, 0);
}

// The three rows in one transaction.
long ClKenpoInputD::UpdateDlgit() {
  const long kino = ConvertTypeToKino(m_code);
  // The code is checked before BeginTrans, so an unknown one leaves no transaction open.
  if (kino < 0) return -10007;
  if (long r = ClDataAcr::BeginTrans(kSlot)) return r;
  long r = UpdateDlgitInternal(kOffice, 1, JigyoshoNo());
  if (r == 0) r = UpdateDlgitInternal(kino, 1, ItemName());
  if (r == 0) r = UpdateDlgitInternal(kino, 2, ItemValue());
  if (r != 0) {
    ClDataAcr::RollbackTrans(kSlot);
    return r;
  }
  // Here a negative result alone counts as failure, unlike the calls above, where any nonzero
  // value stops the work.
  if (long c = ClDataAcr::CommitTrans(kSlot); c < 0) {
    ClDataAcr::RollbackTrans(kSlot);
    return c;
  }
  return 0;
}

// When saving fails the dialog stays open with the input intact, so the user can try again.
void ClKenpoInputD::OnExec() {
  if (!ViewToData()) return;
  if (long r = UpdateDlgit()) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, nullptr);
    return;
  }
  EndDialog(IDOK);
}

void ClKenpoInputD::OnSetfocusEdit() {
  if (CWnd* f = GetFocus()) f->SendMessage(EM_SETSEL, 0, -1);
}

// Enter is passed to the helper as key 13 and the base class is not called, so Enter by itself
// does not close the dialog here.
void ClKenpoInputD::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClKenpoInputD::OnCancel() {
  // A zero result from the helper keeps the dialog open.
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  CDialog::OnCancel();
}

LRESULT ClKenpoInputD::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F12) OnExec();
  else if (key == VK_ESCAPE) OnCancel();
  return 0;
}

namespace {
// The day of the year (1 January is 1) and the year's length through the
// automation date; -1 when the date cannot be one.
long DayOfYear(int y, int m, int d) {
  COleDateTime t(y, m, d, 0, 0, 0);
  return t.GetStatus() == COleDateTime::valid ? t.GetDayOfYear() : -1;
}
long YearLength(int y) { return DayOfYear(y, 12, 31); }
}  // namespace

// Counts days from 1 January of `year`, which is day 0. For 2023 and 1 March 2024 that is 365 + 61
// - 1 = 425; for 2025 and 31 December 2024 it is -366 + 366 - 1 = -1.
long DayFromYear(long year, SYSTEMTIME date) {
  const long y = date.wYear;
  long days = 0;
  if (year <= y) {
    for (long k = year; k < y; ++k) days += YearLength(static_cast<int>(k));
  } else {
    for (long k = y; k < year; ++k) days -= YearLength(static_cast<int>(k));
  }
  return days + DayOfYear(date.wYear, date.wMonth, date.wDay) - 1;
}

int64_t TimeSpan(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  // Both dates are counted from the same year, so the difference holds across a year's end. From
  // 23:59:59.900 to 00:00:00.100 the next day, the negative field differences fold into the one
  // day and leave 200 ms.
  const int64_t days = DayFromYear(from.wYear, to) - DayFromYear(from.wYear, from);
  return ((((days * 24 + (to.wHour - from.wHour)) * 60 + (to.wMinute - from.wMinute)) * 60 +
           (to.wSecond - from.wSecond)) *
              1000 +
          (to.wMilliseconds - from.wMilliseconds));
}

void Wait(double seconds) {
  SYSTEMTIME start{}, now{};
  GetLocalTime(&start);
  for (;;) {
    GetLocalTime(&now);
    const int64_t span = TimeSpan(start, now);
    // A negative span means the local clock was set back; returning then avoids waiting until it
    // catches up.
    if (span < 0 || static_cast<double>(span) >= seconds * 1000.0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

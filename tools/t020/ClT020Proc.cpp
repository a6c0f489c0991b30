// The processing object's settings: loading them from the company's saved
// items of function 9020 (or the user's saved record), their defaults,
// and the forwarders to the access object.
#include "t020/ClT020Proc.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClSaveMgr.h"
#include "TblRecords.h"
#include "t020/ClT020Access.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wlib/conv.h"

namespace {

constexpr long kT020Kino = 9020;


// One saved item: 1 with its text, 0 when it has none, or the failure.
int T020Item(long item, std::string* text) {
  StDLGIINFO rec{};
  long r = ClGyomuMgr::Instance()->GetDlgitInfo(kT020Kino, item, &rec);
  if (r == -10028) return 0;
  if (r < 0) return static_cast<int>(r);
  rec.SaveData[sizeof rec.SaveData - 1] = '\0';
  if (!rec.SaveData[0]) return 0;
  *text = rec.SaveData;
  return 1;
}

int32_t T020Number(const std::string& text) {
  CConv conv;
  LONG v = 0;
  conv.Convert(text.c_str(), &v);
  return static_cast<int32_t>(v);
}

}  // namespace

// The default settings file goes beside the program as the print manager's
// forms do, when the object that reads it is made.
ClT020Proc::ClT020Proc() : m_comp(new StCOMPINFO{}) { InstallDefaults(); }

ClT020Proc::~ClT020Proc() { EndBridgeProcess(); }

long ClT020Proc::Eigyo() const { return m_comp->EigyoKeitai; }
long ClT020Proc::Gyoushu() const { return m_comp->Gyoushu; }

// The journal is the user's: his documents folder, not the data folder
// every user of the machine shares.
CString ClT020Proc::DefaultFolder() const {
  CString folder;
  if (ClFileMgr::Instance()->GetMyDocumentsPath(folder) != 1) folder = wp::DocumentsFolderWin().c_str();
  ClFileMgr::AddBackSlash(folder);
  return folder;
}

int ClT020Proc::LoadCompanySettings(int* complete) {
  *complete = 0;
  StT0200001& r = m_rec;
  // Items 3 to 15 are the record's 13 numbers from offset 518, unaligned.
  auto number = [&r](long item, int32_t v) {
    std::memcpy(reinterpret_cast<char*>(&r) + offsetof(StT0200001, FromYear) + (item - 3) * 4, &v, 4);
  };
  for (long item = 1; item <= 15; ++item) {
    const long stored = item == 11 && r.Format >= 26 ? 16 : item;
    std::string text;
    int got = T020Item(stored, &text);
    if (got < 0) return got;
    if (got == 0) return 0;
    if (item == 1) T020Copy(r.Folder, text.c_str());
    else if (item == 2) T020Copy(r.OutFile, text.c_str());
    else if (item == 13 || item == 14) number(item, text == "1" ? 1 : 0);
    else number(item, T020Number(text));
  }
  *complete = 1;
  return 0;
}

int ClT020Proc::Init() {
  m_access.reset(new (std::nothrow) ClT020Access);
  if (!m_access) return -10000;
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(m_comp.get()); r < 0) return static_cast<int>(r);
  long ym = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&ym, &first); r < 0) return static_cast<int>(r);
  const CString folder = DefaultFolder();
  m_ledvioFormat = 0;
  m_fromCompany = 1;
  int complete = 0;
  int rc = LoadCompanySettings(&complete);
  if ((rc == 0 && complete == 0) || m_rec.Format < 12) {
    StT0200001 saved{};
    rc = static_cast<int>(ClSaveMgr::Instance()->GetSaveData(2, "T0200001", &saved, sizeof saved));
    if (rc == 0) {
      // A record written elsewhere may lack its terminators.
      saved.Folder[sizeof saved.Folder - 1] = '\0';
      saved.OutFile[sizeof saved.OutFile - 1] = '\0';
      m_rec = saved;
    }
  }
  char* compFolder = m_comp->AccorvaDataFolder;
  compFolder[sizeof m_comp->AccorvaDataFolder - 1] = '\0';
  if (rc != 0 || !compFolder[0] || std::strcmp(compFolder, m_rec.Folder) != 0) {
    m_fromCompany = 0;
    if (std::strncmp(compFolder, "ON ", 3) == 0) compFolder[0] = '\0';
    T020Copy(m_rec.OutFile, (folder + "siwake.txt").GetString());
    m_rec.Format = 63;
    m_rec.Numbering = 1;
    m_rec.StartNo = 0;
    m_rec.TaxMethod = 3;
    m_rec.TaxRate = 1;
    m_rec.BumonMap = 0;
    m_rec.Husen1 = m_rec.Husen2 = 0;
    m_rec.TekiyoMode = 0;
  }
  T020Copy(m_rec.Folder, compFolder);
  m_rec.FromYear = m_rec.ToYear = static_cast<int32_t>(ym / 100);
  m_rec.FromMonth = m_rec.ToMonth = static_cast<int32_t>(ym % 100);
  m_gengo = m_comp->GengoHyoji;
  m_direct = 0;
  m_directFolder[0] = '\0';
  return 0;
}

int ClT020Proc::ResetSettings() {
  long ym = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&ym, &first); r < 0) return static_cast<int>(r);
  T020Copy(m_rec.OutFile, (DefaultFolder() + "siwake.txt").GetString());
  m_rec.Format = 63;
  m_rec.Numbering = 1;
  m_rec.StartNo = 0;
  m_rec.TaxMethod = 3;
  std::string text;
  if (T020Item(16, &text) == 1) {
    m_rec.TaxRate = ym >= 201910 ? 3 : T020Number(text);
  } else if (ym >= 201910) {
    m_rec.TaxRate = 3;
  } else if (ym >= 201404) {
    m_rec.TaxRate = 2;
  } else {
    m_rec.TaxRate = T020Item(11, &text) == 1 ? T020Number(text) : 1;
  }
  m_rec.BumonMap = 0;
  m_rec.Husen1 = m_rec.Husen2 = 0;
  m_rec.TekiyoMode = 0;
  m_rec.FromYear = m_rec.ToYear = static_cast<int32_t>(ym / 100);
  m_rec.FromMonth = m_rec.ToMonth = static_cast<int32_t>(ym % 100);
  return 0;
}

void ClT020Proc::FormatYmd(double date, char* out) {
  if (!out) return;
  if (date == 0) {
    out[0] = '\0';
    return;
  }
  m_conv.ConvSeireki(out, static_cast<LONG>(wp::DateToYmd(date)), 3);
}

#define T020_ACCESS(expr)            \
  do {                               \
    if (!m_access) return -10008;    \
    return m_access->expr;           \
  } while (0)

int ClT020Proc::GetTaishou(long fromYm, long toYm, StT020TAISHOUINFO** out) {
  if (!out) return -10007;
  T020_ACCESS(GetTaishou(fromYm, toYm, out));
}
int ClT020Proc::UpdateCompt() { T020_ACCESS(UpdateCompt(m_rec.Folder)); }
int ClT020Proc::GetSystemSsett(StT020SSETTINFO** out) {
  if (!out) return -10007;
  T020_ACCESS(GetSsett(0, out, Eigyo(), Gyoushu()));
}
int ClT020Proc::GetFreeSsett(StT020SSETTINFO** out) {
  if (!out) return -10007;
  T020_ACCESS(GetSsett(1, out, Eigyo(), Gyoushu()));
}
int ClT020Proc::UpdateSsett(const StT020SSETTINFO* row, DATE time) {
  if (!row) return -10007;
  T020_ACCESS(UpdateSsett(row, time));
}
int ClT020Proc::GetBumon(StT020BUMONINFO** out) {
  if (!out) return -10007;
  T020_ACCESS(GetBumon(out));
}
int ClT020Proc::UpdateBsett(const StT020BUMONINFO* row, DATE time) {
  if (!row) return -10007;
  T020_ACCESS(UpdateBsett(row, time));
}
int ClT020Proc::InsertBsett(const StBSETTINFO* row, DATE time) {
  if (!row) return -10007;
  T020_ACCESS(InsertBsett(row, time));
}
int ClT020Proc::DeleteAllBsett() { T020_ACCESS(DeleteAllBsett()); }
int ClT020Proc::RefreshBsett() {
  if (!m_access) return -10008;
  StT020BUMONINFO* depts = nullptr;
  const int nd = m_access->GetBumon(&depts);
  if (nd < 0) return nd;
  std::unique_ptr<StT020BUMONINFO[]> ownDepts(depts);
  StBSETTINFO* rows = nullptr;
  const int nr = m_access->GetAllBsett(&rows);
  if (nr < 0) return nr;
  std::unique_ptr<StBSETTINFO[]> ownRows(rows);
  if (nr == 0) return 0;
  // All or nothing: a failed insert must not leave the mappings deleted.
  return ClT020Access::InTransaction([&]() -> int {
    if (int r = m_access->DeleteAllBsett(); r < 0) return r;
    const DATE now = ClT020Access::Now();
    for (int i = 0; i < nr; ++i) {
      StBSETTINFO& b = rows[i];
      for (int d = 0; d < nd; ++d) {
        if (depts[d].BumonID != b.JournalDeptCode1) continue;
        b.DaiIchiCode = depts[d].DaiIchiCode;
        b.ChuIchiCode = depts[d].ChuIchiCode;
        b.ShoIchiCode = depts[d].ShoIchiCode;
        b.JournalDeptCode2 = depts[d].KaikeiCode;
        T020Copy(b.JournalDeptName, depts[d].KaikeiName);
        if (int r = m_access->InsertBsett(&b, now); r < 0) return r;
        break;
      }
    }
    return 0;
  });
}
int ClT020Proc::SsettCount() { T020_ACCESS(SsettCount()); }
int ClT020Proc::SupplyBsett() { T020_ACCESS(SupplyBsett()); }
int ClT020Proc::GetSiwakePay(StT020SIWAKEINFO** out, long key1, long key2) {
  if (!out) return -10007;
  T020_ACCESS(GetSiwakePay(out, key1, key2, m_rec.TekiyoMode));
}
int ClT020Proc::GetSiwakeBonus(StT020SIWAKEINFO** out, long key) {
  if (!out) return -10007;
  T020_ACCESS(GetSiwakeBonus(out, key, m_rec.TekiyoMode));
}
int ClT020Proc::GetSiwakeAjust(StT020SIWAKEINFO** out, const char* date) {
  if (!out || !date) return -10007;
  T020_ACCESS(GetSiwakeAjust(out, date, m_rec.TekiyoMode));
}
int ClT020Proc::GetTekiyo(long shainType, long shikyu, long eigyo, long gyoushu, long kari, long kariHojo, long kashi,
                          long kashiHojo, char* out) {
  if (!out) return -10007;
  T020_ACCESS(GetTekiyo(shainType, shikyu, eigyo, gyoushu, kari, kariHojo, kashi, kashiHojo, out));
}
int ClT020Proc::GetNotExistFreeSsett(int** out) {
  if (!out) return -10007;
  T020_ACCESS(GetNotExistFreeSsett(out, Eigyo(), Gyoushu()));
}
int ClT020Proc::GetNotExistFreeItem(int** out) {
  if (!out) return -10007;
  T020_ACCESS(GetNotExistFreeItem(out));
}

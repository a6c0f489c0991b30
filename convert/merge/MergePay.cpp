// The importers of the merged company's results: pay, bonus and year-end
// rows from the payroll source, attendance, work records and time-card
// comparisons from the personnel source. Each table comes from one
// product; rows keep their employee ids. Year-end rows are also made for
// the personnel-only employees, for every year they were employed.
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"
#include "win/oledate.h"

using convmerge::MergeAsItIs;
using convmerge::MergeFrame;
using convmerge::MergeOneKind;
using convmerge::MergeProgress;

namespace {
ClTblAcr* MergePayAcr() { return ClTblAcr::Instance(); }

// The older year-end row and its extension, as the holders give them.
constexpr size_t kMergePayNdatp = 1419;
constexpr size_t kMergePayNda2p = 68;
constexpr size_t kMergePayBhedp = 396;
constexpr size_t kMergePayBskjp = 82;
constexpr size_t kMergePayBbnkp = 195;
// Older attendance rows shorter than the current records: the columns
// they lack are 0 until the layout steps set them.
constexpr size_t kMergePaySkin1 = 128;
constexpr size_t kMergePaySknt1 = 200;

template <size_t N>
struct MergePayRow {
  unsigned char bytes[N];
};

// A table of one kind taken as it is, announced row by row.
template <class Rec, class Insert>
long MergePaySame(ClConvTblReader* reader, IZAMDatabase* db, const char* kind, Insert insert, const char* what,
                  long company, long companies, ClScaleDlg* dlg, size_t size = sizeof(Rec)) {
  const MergeProgress p{dlg, what, companies, company};
  return MergeOneKind<Rec, Rec>(reader, db, nullptr, kind, MergeAsItIs<Rec>(), insert, what ? &p : nullptr, size);
}

int32_t MergePayInt(const void* row, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<const char*>(row) + at, sizeof v);
  return v;
}
}  // namespace

long ClDataConvertProc::MergePhed(int withPayroll, long payrollVersion, long company, long companies,
                                  ClScaleDlg* dlg) {
  if (!withPayroll) return 0;
  const MergeProgress p{dlg, "給与情報", companies, company};
  // The register's marks read once for the table's rows, not searched a row.
  ClConvPayMarks marks;
  return MergeOneKind<StConvPHEDP, StPHEDINFO>(
      m_reader, m_zamSrvDB, nullptr, "PHEDP",
      [payrollVersion, &marks](const StConvPHEDP& in, StPHEDINFO* out, int32_t) {
        return ClConvRecord().MakePhedInfo(in, payrollVersion, out, marks);
      },
      [](StPHEDINFO* rec) { return MergePayAcr()->InsertPhedInfo(rec, 0); }, &p);
}

long ClDataConvertProc::MergePskj(int withPayroll, long company, long companies, ClScaleDlg* dlg) {
  if (!withPayroll) return 0;
  return MergePaySame<StPSKJINFO>(m_reader, m_zamSrvDB, "PSKJP",
                                  [](StPSKJINFO* r) { return MergePayAcr()->InsertPskjInfo(r, 0); },
                                  "給与-支給/控除情報", company, companies, dlg);
}

long ClDataConvertProc::MergePkin(int withPayroll, long company, long companies, ClScaleDlg* dlg) {
  if (!withPayroll) return 0;
  return MergePaySame<StPKININFO>(m_reader, m_zamSrvDB, "PKINP",
                                  [](StPKININFO* r) { return MergePayAcr()->InsertPkinInfo(r, 0); }, "給与-勤怠情報",
                                  company, companies, dlg);
}

long ClDataConvertProc::MergePbnk(int withPayroll, long company, long companies, ClScaleDlg* dlg) {
  if (!withPayroll) return 0;
  return MergePaySame<StPBNKINFO>(m_reader, m_zamSrvDB, "PBNKP",
                                  [](StPBNKINFO* r) { return MergePayAcr()->InsertPbnkInfo(r, 0); }, "給与-銀行情報",
                                  company, companies, dlg);
}

long ClDataConvertProc::MergeBhed(int withPayroll, long payrollVersion) {
  if (!withPayroll) return 0;
  ClConvPayMarks marks;
  return MergeOneKind<MergePayRow<kMergePayBhedp>, StBHEDINFO>(
      m_reader, m_zamSrvDB, nullptr, "BHEDP",
      [payrollVersion, &marks](const MergePayRow<kMergePayBhedp>& in, StBHEDINFO* out, int32_t) {
        return ClConvRecord().MakeBhedInfo(in.bytes, payrollVersion, out, marks);
      },
      [](StBHEDINFO* rec) { return MergePayAcr()->InsertBhedInfo(rec, 0); });
}

long ClDataConvertProc::MergeBskj(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<MergePayRow<kMergePayBskjp>, StBSKJINFO>(
      m_reader, m_zamSrvDB, nullptr, "BSKJP",
      [](const MergePayRow<kMergePayBskjp>& in, StBSKJINFO* out, int32_t) {
        return ClConvRecord().MakeBskjInfo(in.bytes, out);
      },
      [](StBSKJINFO* rec) { return MergePayAcr()->InsertBskjInfo(rec, 0); });
}

long ClDataConvertProc::MergeBkin(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<StConvBKINP, StBKININFO>(
      m_reader, m_zamSrvDB, nullptr, "BKINP",
      [](const StConvBKINP& in, StBKININFO* out, int32_t) { return ClConvRecord().MakeBkinInfo(in, out); },
      [](StBKININFO* rec) { return MergePayAcr()->InsertBkinInfo(rec, 0); });
}

long ClDataConvertProc::MergeBbnk(int withPayroll) {
  if (!withPayroll) return 0;
  return MergeOneKind<MergePayRow<kMergePayBbnkp>, StBBNKINFO>(
      m_reader, m_zamSrvDB, nullptr, "BBNKP",
      [](const MergePayRow<kMergePayBbnkp>& in, StBBNKINFO* out, int32_t) {
        return ClConvRecord().MakeBbnkInfo(in.bytes, out);
      },
      [](StBBNKINFO* rec) { return MergePayAcr()->InsertBbnkInfo(rec, 0); });
}

long ClDataConvertProc::MergeNdat(int withPayroll, const std::vector<StMergeShain*>* list, long payYm, long startYm,
                                  long payrollVersion, long payBasis) {
  if (!list) return -10007;
  if (withPayroll) {
    MergeFrame f(m_reader, {"NDATP", "NDA2P"});
    if (long r = f.Create(2); r < 0) return f.Finish(r);
    int32_t rows = 0, rows2 = 0;
    if (long r = f.Open(m_zamSrvDB, 1, "NDATP", &rows); r < 0) return f.Finish(r);
    if (payrollVersion > 19999)
      if (long r = f.Open(m_zamSrvDB, 2, "NDA2P", &rows2); r < 0) return f.Finish(r);
    // The extensions by year and employee, read once: the first of a key wins.
    std::map<std::pair<int32_t, int32_t>, MergePayRow<kMergePayNda2p>> second;
    for (int32_t i = 0; i < rows2; ++i) {
      MergePayRow<kMergePayNda2p> row;
      if (long r = f.Next("NDA2P", &row, sizeof row)) return f.Finish(r);
      second.emplace(std::make_pair(MergePayInt(&row, 0), MergePayInt(&row, 4)), row);
    }
    for (int32_t i = 0; i < rows; ++i) {
      MergePayRow<kMergePayNdatp> row;
      if (long r = f.Next("NDATP", &row, sizeof row)) return f.Finish(r);
      const auto match = second.find({MergePayInt(&row, 0), MergePayInt(&row, 4)});
      static const MergePayRow<kMergePayNda2p> kNone{};
      StNDATINFO out;
      std::memset(&out, 0, sizeof out);
      const bool found = match != second.end();
      if (long r = f.Transformed("NDATP", ClConvRecord().MakeNdatInfo(row.bytes, (found ? match->second : kNone).bytes,
                                                                     found, &out)))
        return f.Finish(r);
      if (long r = f.Written("NDATP", MergePayAcr()->InsertNdatInfo(&out, 0)); r < 0) return f.Finish(r);
    }
    if (long r = f.Finish(0); r < 0) return r;
  }
  // A personnel-only employee gets a row for each year from the
  // introduction on in which it was employed: hired by the year's end and
  // not gone before the pay date of the year's first pay month.
  for (const StMergeShain* e : *list) {
    if (!e || e->Origin != 1) continue;
    StSHEDINFO shed;
    std::memset(&shed, 0, sizeof shed);
    shed.ShainID = e->ShainID;
    // An employee that cannot be read again gets no row of made-up marks.
    if (long r = MergePayAcr()->SearchShedInfo(&shed); r <= 0) return r < 0 ? r : -10100;
    for (long y = startYm / 100; y <= payYm / 100; ++y) {
      StPCNTINFO pcnt;
      std::memset(&pcnt, 0, sizeof pcnt);
      long count = 0;
      if (long r = ClGyomuMgr::Instance()->GetPcntInfo(&pcnt, shed.GroupID, &count); r < 0) return r;
      double refDate = 0, payDate = 0;
      long closeStatus = 0, payStatus = 0;
      ClGyomuMgr::GetDayDATE(payBasis == 0 ? 1 : 0, y - 1, 11, pcnt.CloseDay, pcnt.PayDay, pcnt.NextMonthPayFlag,
                             &refDate, &payDate, &closeStatus, &payStatus, 1, 0);
      DATE yearEnd = 0;
      wp::PartsToDate(static_cast<int>(y), 12, 31, 0, 0, 0, &yearEnd);
      const double hired = shed.NyushaYMD, left = shed.TaishokuYMD;
      const double halfSecond = 0.5 / 86400;
      const bool employed =
          (hired == 0 || hired <= yearEnd + halfSecond) && (left == 0 || left >= refDate - halfSecond);
      if (!employed) continue;
      StNDATINFO out;
      std::memset(&out, 0, sizeof out);
      out.NenchoYY = static_cast<int32_t>(y);
      out.ShainID = e->ShainID;
      if (shed.ZeihyoType == 1) out.ShinkokushoTeishutsuYN = 1, out.NenchoType = 1;
      if (long r = MergePayAcr()->InsertNdatInfo(&out, 0); r < 0) {
        m_reader->SetProgressMsg("NDATP", 2);
        return r;
      }
    }
  }
  return 0;
}

long ClDataConvertProc::MergeNbnk(int withPayroll) {
  if (!withPayroll) return 0;
  return MergePaySame<StNBNKINFO>(m_reader, m_zamSrvDB, "NBNKP",
                                  [](StNBNKINFO* r) { return MergePayAcr()->InsertNbnkInfo(r, 0); }, nullptr, 0, 0,
                                  nullptr);
}

long ClDataConvertProc::MergeSkin(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StSKININFO>(m_reader, m_qelSrvDB, "SKIN1",
                                  [](StSKININFO* r) { return MergePayAcr()->InsertSkinInfo(r, 0); }, "社員-勤怠情報",
                                  company, companies, dlg, kMergePaySkin1);
}

long ClDataConvertProc::MergeSknt(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StSKNTINFO>(m_reader, m_qelSrvDB, "SKNT1",
                                  [](StSKNTINFO* r) { return MergePayAcr()->InsertSkntInfo(r, 0); },
                                  "社員-勤怠合計情報", company, companies, dlg, kMergePaySknt1);
}

long ClDataConvertProc::MergeSreg(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StSREGINFO>(m_reader, m_qelSrvDB, "SREG1",
                                  [](StSREGINFO* r) { return MergePayAcr()->InsertSregInfo(r, 0); },
                                  "社員-作業台帳情報", company, companies, dlg);
}

long ClDataConvertProc::MergeSwcl(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StSWCLINFO>(m_reader, m_qelSrvDB, "SWCL1",
                                  [](StSWCLINFO* r) { return MergePayAcr()->InsertSwclInfo(r, 0); },
                                  "社員-予定実績情報", company, companies, dlg);
}

long ClDataConvertProc::MergeSwod(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StSWODINFO>(m_reader, m_qelSrvDB, "SWOD1",
                                  [](StSWODINFO* r) { return MergePayAcr()->InsertSwodInfo(r, 0); },
                                  "社員-作業表示順情報", company, companies, dlg);
}

long ClDataConvertProc::MergeSdut(int withPersonnel, long personnelVersion, long company, long companies,
                                  ClScaleDlg* dlg) {
  // The first personnel version kept no working hours of its own.
  if (!withPersonnel || personnelVersion != 20000) return 0;
  return MergePaySame<StSDUTINFO>(m_reader, m_qelSrvDB, "SDUT1",
                                  [](StSDUTINFO* r) { return MergePayAcr()->InsertSdutInfo(r, 0); },
                                  "社員勤務時間情報", company, companies, dlg);
}

long ClDataConvertProc::MergeTran(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StTRANINFO>(m_reader, m_qelSrvDB, "TRAN1",
                                  [](StTRANINFO* r) { return MergePayAcr()->InsertTranInfo(r, 0); },
                                  "転送結果保存情報", company, companies, dlg);
}

long ClDataConvertProc::MergeCmpr(int withPersonnel, long company, long companies, ClScaleDlg* dlg) {
  if (!withPersonnel) return 0;
  return MergePaySame<StCMPRINFO>(m_reader, m_qelSrvDB, "CMPR1",
                                  [](StCMPRINFO* r) { return MergePayAcr()->InsertCmprInfo(r, 0); },
                                  "照合マスター情報", company, companies, dlg);
}

// The importers of the merged company's own record and its employees: the
// company row, the employee rows matched by employee id across the two
// products, and the pictures (the personnel product's with their images,
// a placeholder row for each payroll-only employee).
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "ClConvRecord.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClGlobalArray.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClShainImage.h"
#include "ClTblAcr.h"
#include "MergeFrame.h"
#include "_CDataMgr.h"
#include "win/globalmem.h"

using convmerge::MergeFrame;

// One employee picture from the source to the company being built (copy/ConvCopyTable.cpp).
long ConvCopyPicture(IZAMDatabase* src, long shain, long history, long sub, long order);

namespace {
// The older employee rows, as the holders give them.
constexpr size_t kMergeCompShedpSize = 1951;
constexpr size_t kMergeCompShe2pSize = 72;
constexpr size_t kMergeCompShed1Size = 914;

int32_t MergeCompFirstId(const void* row) {
  int32_t id = 0;
  std::memcpy(&id, row, sizeof id);
  return id;
}

// Scans `kind` (rows of `rows`) from its first row until `match` holds of
// the row copied into `buffer`; the buffer then holds the last row read.
template <class Match>
long MergeCompScan(ClConvTblReader* reader, const char* kind, int32_t rows, void* buffer, size_t size, Match match,
                   bool* found) {
  *found = false;
  for (int32_t i = 0; i < rows; ++i) {
    if (long r = i == 0 ? reader->MoveFirstKind(kind) : reader->MoveNextKind(kind); r < 0) return r;
    const void* row = reader->GetKindRecord(kind);
    if (!row) {
      reader->SetProgressMsg(kind, 0);
      return -10007;
    }
    std::memcpy(buffer, row, size);
    if (match(buffer)) {
      *found = true;
      return 0;
    }
  }
  return 0;
}

// The picture of a picture row just written, from the personnel source to
// the company database being built.
long MergeCompCopyPicture(IZAMDatabase* src, const StSPICINFO& row) {
  return ConvCopyPicture(src, row.ShainID, row.HistoryID, row.SubID, row.Order);
}
}  // namespace

long ClDataConvertProc::MergeComp(int withPayroll, int withPersonnel, long companyNo, long nenchoYear,
                                  long payDayMonth, long payBasis, long payYm, long* shahoChoshuHoho,
                                  long closingDay, long payDay, long payrollVersion, char* companyName) {
  if (!shahoChoshuHoho || !companyName) return -10007;
  MergeFrame f(m_reader, {"COMPP", "COM2P", "COM3P", "COM4P", "COM5P", "COMP1"});
  if (long r = f.Clear("DELETE FROM COMPT"); r < 0) return f.Finish(r);
  if (long r = f.Create(6); r < 0) return f.Finish(r);
  StConvCompSources in;
  std::memset(&in, 0, sizeof in);
  struct Ext {
    const char* kind;
    long after;  // opened from the version above this one
    void* buffer;
    size_t size;
    int32_t rows;
  } exts[] = {{"COM2P", 10100, &in.com2, sizeof in.com2, 0},
              {"COM3P", 10201, &in.com3, sizeof in.com3, 0},
              {"COM4P", 19999, &in.com4, sizeof in.com4, 0},
              {"COM5P", 29999, &in.com5, sizeof in.com5, 0}};
  int32_t rowsP = 0, rows1 = 0;
  if (withPayroll) {
    if (long r = f.Open(m_zamSrvDB, 1, "COMPP", &rowsP); r < 0) return f.Finish(r);
    int slot = 2;
    for (Ext& e : exts) {
      if (payrollVersion > e.after)
        if (long r = f.Open(m_zamSrvDB, slot, e.kind, &e.rows); r < 0) return f.Finish(r);
      ++slot;
    }
  }
  if (withPersonnel)
    if (long r = f.Open(m_qelSrvDB, 6, "COMP1", &rows1); r < 0) return f.Finish(r);
  if (withPayroll && rowsP > 0) {
    if (long r = f.Next("COMPP", &in.comp, sizeof in.comp)) return f.Finish(r);
    for (Ext& e : exts) {
      bool found = false;
      auto sameCompany = [&](const void* row) { return MergeCompFirstId(row) == in.comp.Key; };
      if (long r = MergeCompScan(m_reader, e.kind, e.rows, e.buffer, e.size, sameCompany, &found); r < 0)
        return f.Finish(r);
      // Another company's row is none of this one's.
      if (!found) std::memset(e.buffer, 0, e.size);
    }
  }
  if (withPersonnel && rows1 > 0)
    if (long r = f.Next("COMP1", &in.comp1, sizeof in.comp1)) return f.Finish(r);
  StCOMPINFO out;
  std::memset(&out, 0, sizeof out);
  // The company row's texts name the payroll table whichever source it came from.
  if (long r = f.Transformed("COMPP", ClConvRecord().MakeCompInfo(withPayroll, withPersonnel, in, &out, companyNo,
                                                                 nenchoYear, payDayMonth, payBasis, payYm,
                                                                 closingDay, payDay)))
    return f.Finish(r);
  if (long r = f.Written("COMPP", ClTblAcr::Instance()->InsertCompInfo(&out, 0)); r < 0) return f.Finish(r);
  *shahoChoshuHoho = out.ShahoChoshuHoho;
  std::snprintf(companyName, 260, "%s", out.CompanyName);
  return f.Finish(0);
}

long ClDataConvertProc::MergeShed(int withPayroll, int withPersonnel, long payrollVersion,
                                  std::vector<StMergeShain*>* list, long company, long companies, ClScaleDlg* dlg) {
  if (!list) return -10007;
  MergeFrame f(m_reader, {"SHEDP", "SHE2P", "SHED1"});
  if (long r = f.Create(3); r < 0) return f.Finish(r);
  int32_t rowsP = 0, rows2 = 0, rows1 = 0;
  if (withPayroll) {
    if (long r = f.Open(m_zamSrvDB, 1, "SHEDP", &rowsP); r < 0) return f.Finish(r);
    if (payrollVersion > 10100)
      if (long r = f.Open(m_zamSrvDB, 2, "SHE2P", &rows2); r < 0) return f.Finish(r);
  }
  if (withPersonnel)
    if (long r = f.Open(m_qelSrvDB, 3, "SHED1", &rows1); r < 0) return f.Finish(r);
  // The extension and personnel rows read once and looked up by employee
  // id (the first row of an id wins, as a scan from the first row would).
  std::map<int32_t, std::vector<char>> second;
  std::vector<std::vector<char>> personnel;
  std::map<int32_t, size_t> personnelOf;
  for (int32_t i = 0; i < rows2; ++i) {
    std::vector<char> row(kMergeCompShe2pSize);
    if (long r = f.Next("SHE2P", row.data(), row.size())) return f.Finish(r);
    second.emplace(MergeCompFirstId(row.data()), std::move(row));
  }
  for (int32_t i = 0; i < rows1; ++i) {
    std::vector<char> row(kMergeCompShed1Size);
    if (long r = f.Next("SHED1", row.data(), row.size())) return f.Finish(r);
    personnelOf.emplace(MergeCompFirstId(row.data()), personnel.size());
    personnel.push_back(std::move(row));
  }
  const std::vector<char> none2(kMergeCompShe2pSize), none1(kMergeCompShed1Size), noneP(kMergeCompShedpSize);
  std::vector<char> shedp(kMergeCompShedpSize);
  std::set<int32_t> payrollIds;
  auto write = [](StSHEDINFO* rec) { return ClTblAcr::Instance()->InsertShedInfo(rec, 0); };
  for (int32_t i = 0; i < rowsP; ++i) {
    convmerge::ShowProgress(dlg, "社員情報(Wagemontデータ)", companies, company, i + 1, rowsP);
    if (long r = f.Next("SHEDP", shedp.data(), shedp.size())) return f.Finish(r);
    const int32_t id = MergeCompFirstId(shedp.data());
    payrollIds.insert(id);
    const auto two = second.find(id);
    const auto one = personnelOf.find(id);
    const bool with2 = two != second.end(), matched = one != personnelOf.end();
    StSHEDINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed("SHEDP", ClConvRecord().MakeShedInfo(
                                            withPayroll, shedp.data(), (with2 ? two->second : none2).data(),
                                            (matched ? personnel[one->second] : none1).data(), &out, 1, with2,
                                            matched, list)))
      return f.Finish(r);
    if (long r = f.Written("SHEDP", write(&out)); r < 0) return f.Finish(r);
  }
  for (size_t i = 0; i < personnel.size(); ++i) {
    convmerge::ShowProgress(dlg, "社員情報(Laborvaneデータ)", companies, company, static_cast<long>(i) + 1, rows1);
    if (payrollIds.count(MergeCompFirstId(personnel[i].data()))) continue;  // written by the payroll pass
    StSHEDINFO out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed("SHED1", ClConvRecord().MakeShedInfo(withPayroll, noneP.data(), none2.data(),
                                                                   personnel[i].data(), &out, 0, 0, 1, list)))
      return f.Finish(r);
    if (long r = f.Written("SHED1", write(&out)); r < 0) return f.Finish(r);
  }
  return f.Finish(0);
}

long ClDataConvertProc::MergeSskj(int withPayroll, const std::vector<StMergeShain*>* list, long company,
                                  long companies, ClScaleDlg* dlg) {
  if (!list) return -10007;
  {
    MergeFrame f(m_reader, {"SSKJP"});
    if (long r = f.Create(1); r < 0) return f.Finish(r);
    // Without payroll items the personnel-only employees get none either.
    if (!withPayroll) return f.Finish(0);
    int32_t rows = 0;
    if (long r = f.Open(m_zamSrvDB, 1, "SSKJP", &rows); r < 0) return f.Finish(r);
    for (int32_t i = 0; i < rows; ++i) {
      convmerge::ShowProgress(dlg, "社員-支給/控除情報(Wagemontデータ)", companies, company, i + 1, rows);
      StSSKJINFO row;
      if (long r = f.Next("SSKJP", &row, sizeof row)) return f.Finish(r);
      if (long r = f.Written("SSKJP", ClTblAcr::Instance()->InsertSskjInfo(&row, 0)); r < 0) return f.Finish(r);
    }
    if (long r = f.Finish(0); r < 0) return r;
  }
  // A personnel-only employee gets the company's own items of pay group 1.
  HGLOBAL block = nullptr;
  int32_t items = 0;
  if (long r = m_reader->ReadGroupItems(m_zamSrvDB, &block, &items); r != 0) {
    ClMsgMgr::Instance()->SetDtlMsg("ZAM:項目マスターとグループ別項目マスターの読み込み");
    return r;
  }
  long result = 0;
  if (items > 0 && block) {
    const auto* rows = static_cast<const unsigned char*>(GlobalLock(block));
    const long entries = static_cast<long>(list->size());
    for (long i = 0; rows && i < entries && result == 0; ++i) {
      convmerge::ShowProgress(dlg, "社員-支給/控除情報(Laborvaneデータ)", companies, company, i + 1, entries);
      const StMergeShain* e = (*list)[static_cast<size_t>(i)];
      if (!e || e->Origin != 1) continue;
      for (int32_t k = 0; k < items && result == 0; ++k) {
        const unsigned char* item = rows + static_cast<size_t>(k) * convreader::kGroupItemRowSize;
        StSSKJINFO out;
        std::memset(&out, 0, sizeof out);
        out.ShainId = e->ShainID;
        std::memcpy(out.ItemId, item, sizeof out.ItemId - 1);
        out.GroupID = 1;
        std::memcpy(&out.ItemSetting1, item + 9, 4);
        std::memcpy(&out.ItemSetting2, item + 13, 4);
        if (long r = ClTblAcr::Instance()->InsertSskjInfo(&out, 0); r < 0) {
          m_reader->SetProgressMsg("SSKJP", 2);
          result = r;
        }
      }
    }
    if (rows) GlobalUnlock(block);
  }
  if (block) GlobalFree(block);
  return result;
}

long ClDataConvertProc::MergeSpic(int withPersonnel, const std::vector<StMergeShain*>* list, long company,
                                  long companies, ClScaleDlg* dlg) {
  if (!list) return -10007;
  {
    MergeFrame f(m_reader, {"SPIC1"});
    if (long r = f.Create(1); r < 0) return f.Finish(r);
    int32_t rows = 0;
    if (withPersonnel) {
      if (long r = f.Open(m_qelSrvDB, 1, "SPIC1", &rows); r < 0) return f.Finish(r);
      for (int32_t i = 0; i < rows; ++i) {
        convmerge::ShowProgress(dlg, "社員-画像情報(Laborvaneデータ)", companies, company, i + 1, rows);
        StSPICINFO in;
        if (long r = f.Next("SPIC1", &in, sizeof in)) return f.Finish(r);
        StSPICINFO out;
        std::memset(&out, 0, sizeof out);
        if (long r = f.Transformed("SPIC1", ClConvRecord().MakeSpicInfo(in, &out))) return f.Finish(r);
        if (long r = f.Written("SPIC1", ClTblAcr::Instance()->InsertSpicInfo(&out, 0)); r < 0) return f.Finish(r);
        if (long r = f.Written("SPIC1", MergeCompCopyPicture(m_qelSrvDB, out)); r < 0) return f.Finish(r);
      }
    }
    if (long r = f.Finish(0); r < 0) return r;
  }
  // A payroll-only employee gets the empty picture row the personnel
  // product would have held.
  const long entries = static_cast<long>(list->size());
  for (long i = 0; i < entries; ++i) {
    convmerge::ShowProgress(dlg, "社員-画像情報(Wagemontデータ)", companies, company, i + 1, entries);
    const StMergeShain* e = (*list)[static_cast<size_t>(i)];
    if (!e || e->Origin != 0) continue;
    StSPICINFO out;
    std::memset(&out, 0, sizeof out);
    out.ShainID = e->ShainID;
    out.HistoryID = 1005;
    out.SubID = 140;
    out.DiscreteNo = 1005 * 1000 + 140;
    out.Order = 1;
    if (long r = ClTblAcr::Instance()->InsertSpicInfo(&out, 0); r < 0) {
      m_reader->SetProgressMsg("SPIC1", 2);
      return r;
    }
  }
  return 0;
}

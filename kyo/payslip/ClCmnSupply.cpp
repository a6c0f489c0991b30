// The six payslip layouts: object names and part flags of one page.
// The five stock forms carry the statement twice (copies 1 and 2).
#include "ClCmnSupply.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "ClMsgMgr.h"
#include "print/PrnMgr.h"

const size_t ClCmnKF210Supply::kMaxObjects = 302;
const size_t ClCmnKF211Supply::kMaxObjects = 338;
const size_t ClCmnKF230Supply::kMaxObjects = 392;
const size_t ClCmnKF231Supply::kMaxObjects = 322;
const size_t ClCmnKF232Supply::kMaxObjects = 432;
const size_t ClCmnA4YOKOSupply::kMaxObjects = 358;

void ClSupplyPage::Flag(const char* part, int on) { flags.push_back(StFLAGINFO{part, on}); }

void ClSupplyPage::Obj(const CString& name, const CString& text) {
  StOBJINFO o{};
  o.strName = name;
  o.strValue = text;
  objs.push_back(o);
}

long ClSupplyPage::Send(size_t capacity) {
  StFLAGINFO* f = new (std::nothrow) StFLAGINFO[flags.size()];
  StOBJINFO* o = f ? new (std::nothrow) StOBJINFO[capacity] : nullptr;
  if (!f || !o) {
    delete[] f;
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  for (size_t i = 0; i < flags.size(); ++i) f[i] = flags[i];
  for (size_t i = 0; i < objs.size() && i < capacity; ++i) {
    o[i].strName = objs[i].strName;
    o[i].strValue = objs[i].strValue;
  }
  StFORMINFO form{};
  form.nFlagCount = static_cast<int32_t>(flags.size());
  form.nObjCount = static_cast<int32_t>(capacity);
  form.pFlag = f;
  form.pObj = o;
  ClPrnMgr::Instance()->SetFormData(&form);
  delete[] f;
  delete[] o;
  return 0;
}

namespace {

CString N(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
CString N(const char* fmt, ...) {
  char buf[64];
  va_list a;
  va_start(a, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, a);
  va_end(a);
  return buf;
}

bool Amount(const CString& s) { return !s.IsEmpty() && s != "0"; }

// The levy objects of one copy (suffix "%d" of the copy, or none).
void Levy(const StCMNPRINTFIELD& c, ClSupplyPage& pg, const CString& nameObj, const CString& kinObj) {
  const bool amount = Amount(c.strKodomoKin);
  const bool name = c.nKodomoMode == 0 || c.nKodomoMode == 2 || (c.nKodomoMode == 3 && amount);
  const bool kin = c.nKodomoMode == 0 || ((c.nKodomoMode == 2 || c.nKodomoMode == 3) && amount);
  if (name) pg.Obj(nameObj, "健康保険内の子育て支援金");
  if (kin) pg.Obj(kinObj, c.strKodomoKin);
}

void TaxReduction(const StCMNPRINTFIELD& c, ClSupplyPage& pg) {
  if (!Amount(c.strTaxReduction)) return;
  pg.Obj("PayTaxReductionKinName", "定額減税");
  pg.Obj("PayTaxReductionKin", c.strTaxReduction);
}

// Title/value rows: `tfmt` and `vfmt` take (row) after any leading numbers
// the caller bakes in through the lambda.
template <class Name>
void Rows(ClSupplyPage& pg, const StPRNPAIR* pairs, int n, Name name) {
  for (int r = 1; r <= n; ++r) {
    pg.Obj(name(true, r), pairs[r - 1].strTitle);
    pg.Obj(name(false, r), pairs[r - 1].strValue);
  }
}

// KF230 and KF232, copy c.
void Kf23x(const StCMNPRINTFIELD& cm, const StKF230PRINTFIELD& r, int c, bool kf232, int p, ClSupplyPage& pg) {
  const int R = p == 1 ? 15 : 19, kin = p == 3 ? 20 : R, pay = p == 3 ? 22 : R;
  pg.Obj(N("Title%02d%04d%d", p, cm.nTitleSize, c), cm.strTitle);
  pg.Obj(N("CompanyName%02d0001%d", p, c), cm.strCompany);
  if (kf232) pg.Obj(N("Syozoku%02d0001%d", p, c), cm.strBumon);
  else pg.Obj(N("Syozoku%02d000%d%d", p, cm.nBumonKind, c), cm.strBumon);
  pg.Obj(N("Code%02d0001%d", p, c), cm.strCode);
  pg.Obj(N("Yakusyoku%02d000%d%d", p, cm.nYakuKind, c), cm.strYaku);
  pg.Obj(N("Name%02d%04d%d", p, cm.nNameSize, c), cm.strName);
  if (!kf232 || c == 1) {
    const CString* m[] = {&cm.strMsg1, &cm.strMsg2, &cm.strMsg3, &cm.strMsg4, &cm.strMsg5};
    for (int i = 0; i < 5; ++i) pg.Obj(N("Message%02d%04d%d", p, i + 1, c), *m[i]);
  }
  pg.Obj(N("Nengo%02d0001%d", p, c), cm.strNengo);
  pg.Obj(N("Year%02d0001%d", p, c), cm.strYear);
  pg.Obj(N("Month%02d0001%d", p, c), cm.strMonth);
  pg.Obj(N("Date%02d0001%d", p, c), cm.strDay);
  auto col = [&](int t, int v) {
    return [=](bool title, int row) { return N("D%02d%02d%02d%d", p, title ? t : v, row, c); };
  };
  Rows(pg, r.Kintai, kin, col(1, 2));
  Rows(pg, r.KintaiEx, 3, col(18, 19));
  Rows(pg, r.Shikyu, pay, col(3, 4));
  pg.Obj(N("D%02d04%02d%d", p, pay + 1, c), r.strShikyuTotal);
  Rows(pg, r.Kojo, pay, col(5, 6));
  pg.Obj(N("D%02d06%02d%d", p, pay + 1, c), r.strKojoTotal);
  Rows(pg, r.Sonota1, 3, col(7, 8));
  pg.Obj(N("D%02d0804%d", p, c), r.strSonota1Total);
  pg.Obj(N("D%02d0901%d", p, c), r.strSashihiki);
  Rows(pg, r.Sonota2, 3, col(10, 11));
  pg.Obj(N("D%02d1104%d", p, c), r.strSonota2Total);
  pg.Obj(N("D%02d1201%d", p, c), r.strGenkin);
  pg.Obj(N("D%02d1301%d", p, c), r.strGenbutsu);
  Rows(pg, r.GroupA, 3, col(14, 15));
  Rows(pg, r.GroupB, 2, col(16, 17));
}

int Kf23xPart(const StKF230PRINTFIELD& r, const ClSupplyStyle& st) {
  if (st.part >= 1 && st.part <= 3) return st.part;
  return r.nRowCount < 16 ? 1 : r.nRowCount < 20 ? 2 : 3;
}

void Kf23xPage(const StCMNPRINTFIELD& cm, const StKF230PRINTFIELD& r, bool kf232, const ClSupplyStyle& st,
               ClSupplyPage& pg) {
  const int p = Kf23xPart(r, st);
  pg.Flag("Data1", p == 1);
  pg.Flag("Data2", p == 2);
  pg.Flag("Data3", p == 3);
  pg.Flag("Data4", 1);
  for (int c = 1; c <= st.copies; ++c) {
    Kf23x(cm, r, c, kf232, p, pg);
    Levy(cm, pg, N("PayKodomoShienKinName%d", c), N("PayKodomoShienKin%d", c));
  }
}

// The rows shared by KF210 and KF211, copy c.
template <class Rec>
void Kf21xRows(const Rec& r, int c, ClSupplyPage& pg) {
  auto col = [&](int t, int v) {
    return [=](bool title, int row) { return N("D%02d%02d%01d", title ? t : v, row, c); };
  };
  Rows(pg, r.Kintai, 16, col(1, 2));
  Rows(pg, r.Shikyu, 15, col(3, 4));
  pg.Obj(N("D0416%01d", c), r.strShikyuTotal);
  Rows(pg, r.Kojo, 15, col(5, 6));
  pg.Obj(N("D0616%01d", c), r.strKojoTotal);
  Rows(pg, r.Sonota1, 3, col(7, 8));
  pg.Obj(N("D0804%01d", c), r.strSonota1Total);
  pg.Obj(N("D0901%01d", c), r.strSashihiki);
  Rows(pg, r.Sonota2, 3, col(10, 11));
  pg.Obj(N("D1104%01d", c), r.strSonota2Total);
  pg.Obj(N("D1201%01d", c), r.strGenkin);
  pg.Obj(N("D1301%01d", c), r.strGenbutsu);
}

void Kf21xHead(const StCMNPRINTFIELD& cm, int c, ClSupplyPage& pg) {
  pg.Obj(N("Title%d_%d", c, cm.nTitleSize), cm.strTitle);
  pg.Obj(N("CompanyName%d", c), cm.strCompany);
  pg.Obj(N("Shozoku%d", c), cm.strBumon);
  pg.Obj(N("Code%d", c), cm.strCode);
  pg.Obj(N("Yakusyoku%d%d", cm.nYakuKind, c), cm.strYaku);
  pg.Obj(N("Name%d_%d", c, cm.nNameSize), cm.strName);
}

void Kf21xDate(const StCMNPRINTFIELD& cm, int c, ClSupplyPage& pg) {
  pg.Obj(N("Nengo%d", c), cm.strNengo);
  pg.Obj(N("Year%d", c), cm.strYear);
  pg.Obj(N("Month%d", c), cm.strMonth);
  pg.Obj(N("Date%d", c), cm.strDay);
}

const char* const kRuikeiTitles[3] = {"課税支給累計", "社保控除累計", "所得税累計"};

}  // namespace

void ClCmnKF230Supply::MakePage(const StCMNPRINTFIELD& cmn, const StKF230PRINTFIELD& rec, ClSupplyPage& page,
                                const ClSupplyStyle& style) {
  Kf23xPage(cmn, rec, false, style, page);
  TaxReduction(cmn, page);
}

void ClCmnKF232Supply::MakePage(const StCMNPRINTFIELD& cmn, const StKF232PRINTFIELD& rec, ClSupplyPage& page,
                                const ClSupplyStyle& style) {
  Kf23xPage(cmn, rec, true, style, page);
  const int p = Kf23xPart(rec, style);
  for (int r = 1; style.breakdown && r <= 20; ++r) {
    page.Obj(N("T01%02d_%d", r, p), rec.Fuuto[r - 1].strTitle);
    page.Obj(N("T02%02d_%d", r, p), rec.Fuuto[r - 1].strValue);
  }
  TaxReduction(cmn, page);
}

void ClCmnKF210Supply::MakePage(const StCMNPRINTFIELD& cmn, const StKF210PRINTFIELD& rec, ClSupplyPage& page,
                                const ClSupplyStyle& style) {
  for (const char* f : {"Data", "Data2", "Data3"}) page.Flag(f, 1);
  const CString* ytd[3] = {&rec.strRuikeiShikyu, &rec.strRuikeiShaho, &rec.strRuikeiTax};
  for (int c = 1; c <= style.copies; ++c) {
    Kf21xHead(cmn, c, page);
    const CString* m[] = {&cmn.strMsg1, &cmn.strMsg2, &cmn.strMsg3, &cmn.strMsg4, &cmn.strMsg5};
    for (int i = 0; i < 5; ++i) page.Obj(N("MessageS%d%d", i + 1, c), *m[i]);
    for (int i = 0; i < 3; ++i)
      if (!ytd[i]->IsEmpty()) {
        page.Obj(N("H030%d%d", i + 1, c), kRuikeiTitles[i]);
        page.Obj(N("H040%d%d", i + 1, c), *ytd[i]);
      }
    if (!rec.strKenpo.IsEmpty()) page.Obj(N("Kenpo%d", c), rec.strKenpo);
    Kf21xDate(cmn, c, page);
    Kf21xRows(rec, c, page);
    Levy(cmn, page, N("PayKodomoShienKinName%d", c), N("PayKodomoShienKin%d", c));
  }
  TaxReduction(cmn, page);
}

void ClCmnKF211Supply::MakePage(const StCMNPRINTFIELD& cmn, const StKF211PRINTFIELD& rec, ClSupplyPage& page,
                                const ClSupplyStyle& style) {
  for (const char* f : {"Data", "Data2", "Data3"}) page.Flag(f, 1);
  const CString* ytd[3] = {&rec.strRuikeiShikyu, &rec.strRuikeiShaho, &rec.strRuikeiTax};
  bool anyYtd = false;
  const bool kenpo = !rec.strKenpo1.IsEmpty() && !rec.strKenpo2.IsEmpty();
  for (int c = 1; c <= style.copies; ++c) {
    Kf21xHead(cmn, c, page);
    if (c == 1) {
      const CString* m[] = {&cmn.strMsg1, &cmn.strMsg2, &cmn.strMsg3, &cmn.strMsg4, &cmn.strMsg5};
      for (int i = 0; i < 5; ++i) page.Obj(N("Message%d%d", i + 1, c), *m[i]);
      // The year-to-date block has no copy number: set once.
      for (int i = 0; i < 3; ++i)
        if (!ytd[i]->IsEmpty()) {
          anyYtd = true;
          page.Obj(N("T033%d", i + 4), kRuikeiTitles[i]);
          page.Obj(N("T043%d", i + 4), *ytd[i]);
        }
      if (kenpo) {
        page.Obj("Kenpo1", rec.strKenpo1);
        page.Obj("Kenpo12", rec.strKenpo2);
      }
    } else if (kenpo) {
      page.Obj("Kenpo2", rec.strKenpo1 + " " + rec.strKenpo2);
    }
    Kf21xDate(cmn, c, page);
    Kf21xRows(rec, c, page);
    Levy(cmn, page, N("PayKodomoShienKinName%d", c), N("PayKodomoShienKin%d", c));
  }
  for (int r = 1; r <= 32; ++r) {
    page.Obj(N(anyYtd ? "T03%02d" : "T01%02d", r), rec.Fuuto[r - 1].strTitle);
    page.Obj(N(anyYtd ? "T04%02d" : "T02%02d", r), rec.Fuuto[r - 1].strValue);
  }
  TaxReduction(cmn, page);
}

void ClCmnKF231Supply::MakePage(const StCMNPRINTFIELD& cmn, const StKF231PRINTFIELD& rec, ClSupplyPage& page,
                                const ClSupplyStyle& style) {
  page.Flag("Data", 1);
  page.Flag("Data2", 1);
  for (int c = 1; c <= style.copies; ++c) {
    page.Obj(N("Title01%04d%d", cmn.nTitleSize, c), cmn.strTitle);
    page.Obj(N("CompanyName010001%d", c), cmn.strCompany);
    page.Obj(N("Syozoku01000%d%d", cmn.nBumonKind, c), cmn.strBumon);
    page.Obj(N("Code010001%d", c), cmn.strCode);
    page.Obj(N("Yakusyoku01000%d%d", cmn.nYakuKind, c), cmn.strYaku);
    page.Obj(N("Name01%04d%d", cmn.nNameSize, c), cmn.strName);
    const CString* m[] = {&cmn.strMsg1, &cmn.strMsg2, &cmn.strMsg3, &cmn.strMsg4, &cmn.strMsg5};
    for (int i = 0; i < 5; ++i) page.Obj(N("Message01%04d%d", i + 1, c), *m[i]);
    page.Obj(N("Nengo010001%d", c), cmn.strNengo);
    page.Obj(N("Year010001%d", c), cmn.strYear);
    page.Obj(N("Month010001%d", c), cmn.strMonth);
    page.Obj(N("Date010001%d", c), cmn.strDay);
    auto col = [&](int t, int v) {
      return [=](bool title, int row) { return N("D01%02d%02d%d", title ? t : v, row, c); };
    };
    Rows(page, rec.Kintai, 14, col(1, 2));
    Rows(page, rec.Shikyu, 20, col(3, 4));
    page.Obj(N("D010421%d", c), rec.strShikyuTotal);
    Rows(page, rec.Kojo, 20, col(5, 6));
    page.Obj(N("D010621%d", c), rec.strKojoTotal);
    Rows(page, rec.Sonota, 3, col(9, 10));
    for (int i = 0; i < 4; ++i) page.Obj(N("D01100%d%d", i + 4, c), rec.strSingle[i]);
    Rows(page, rec.Last, 4, col(7, 8));
    Levy(cmn, page, N("PayKodomoShienKinName%d", c), N("PayKodomoShienKin%d", c));
  }
  TaxReduction(cmn, page);
}

void ClCmnA4YOKOSupply::MakePage(const StCMNPRINTFIELD& cmn, const StA4YOKOPRINTFIELD& rec, ClSupplyPage& page,
                                 const ClSupplyStyle&) {
  const bool large = rec.nSize == 1, six = rec.nGroup6 == 1;
  page.Flag("Frame", !large);
  page.Flag("Data", !large);
  page.Flag("Frame2", !large && six);
  page.Flag("Data2", !large && six);
  page.Flag("Frame3", large);
  page.Flag("Data3", large);
  page.Flag("Frame4", large && six);
  page.Flag("Data4", large && six);
  page.Flag("Data5", 1);
  const char* s = large ? "_02" : "";
  const CString daimei = cmn.strTitle + "明細一覧";
  page.Obj(N("Daimei%s", s), daimei);
  page.Obj(N("Daimei2%s", s), CString(' ', (daimei.GetLength() + 1) / 2 + 1));
  page.Obj(N("CompanyName%s", s), cmn.strCompany);
  page.Obj(N("Shozoku%s", s), cmn.strBumon);
  page.Obj(N("Code%s", s), cmn.strCode);
  page.Obj(N("Yakusyoku%s", s), cmn.strYaku);
  page.Obj(N("Name%s", s), cmn.strName);
  page.Obj(N("Nengo%s", s), cmn.strNengo);
  page.Obj(N("Year%s", s), cmn.strYear);
  page.Obj(N("Month%s", s), cmn.strMonth);
  page.Obj(N("Day%s", s), cmn.strDay);
  auto grp = [&](int g) {
    return [=](bool title, int row) { return N(title ? "T%02d%02d%s" : "D%02d%02d%s", g, row, s); };
  };
  Rows(page, rec.G1, large ? 44 : 33, grp(1));
  Rows(page, rec.G2, large ? 60 : 48, grp(2));
  Rows(page, rec.G3, large ? 48 : 36, grp(3));
  Rows(page, rec.G4, 12, grp(4));
  page.Obj(N("T0500%s", s), rec.strG5Head);
  Rows(page, rec.G5, 3, grp(5));
  if (six) Rows(page, rec.G6, 4, grp(6));
  Levy(cmn, page, "PayKodomoShienKinName", "PayKodomoShienKin");
  TaxReduction(cmn, page);
}

#define WM_SUPPLY_PRINT(Cls, Rec)                                \
  long Cls::PrintOut(StCMNPRINTFIELD* cmn, Rec* rec) {           \
    if (!cmn || !rec) return -10007;                             \
    ClSupplyPage page;                                           \
    try {                                                        \
      page.objs.reserve(kMaxObjects);                            \
      MakePage(*cmn, *rec, page);                                \
    } catch (const std::bad_alloc&) {                            \
      ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。"); \
      ClPrnMgr::Instance()->SetErrCode(-10450);                  \
      return -10450;                                             \
    }                                                            \
    return page.Send(kMaxObjects);                               \
  }
WM_SUPPLY_PRINT(ClCmnKF210Supply, StKF210PRINTFIELD)
WM_SUPPLY_PRINT(ClCmnKF211Supply, StKF211PRINTFIELD)
WM_SUPPLY_PRINT(ClCmnKF230Supply, StKF230PRINTFIELD)
WM_SUPPLY_PRINT(ClCmnKF231Supply, StKF231PRINTFIELD)
WM_SUPPLY_PRINT(ClCmnKF232Supply, StKF232PRINTFIELD)
WM_SUPPLY_PRINT(ClCmnA4YOKOSupply, StA4YOKOPRINTFIELD)
#undef WM_SUPPLY_PRINT

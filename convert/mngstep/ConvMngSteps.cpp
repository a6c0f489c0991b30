// The upgrade steps of a converted management database: the menu master
// (new functions, captions, positions, form indexes, the mask filter), the
// users, the environment row and the eras, each named after the version
// below which it applies. They write through the table accessor or plain
// statements on the management database, inside the caller's transaction.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "db/zamdb.h"
#include "TblDef.h"
#include "win/oledate.h"
#include "win/profile.h"

namespace {

// Chooses the 14 numbers MngFill stores from Value6 to Value19. PrintId has no table there, so
// such a row keeps them all at zero and carries little more than its number and print id.
enum class MngPattern { Function, Separator, Special, PrintId };

// One menu row to be written. `no` and `kino` together are the key the searches use, `group` and
// `position` become Value1 and Value2, and `x` counts only for the Function pattern.
struct MngRow {
  int32_t no, kino, group, position;
  const char* caption;
  const char* letter;
  MngPattern pattern;
  int32_t x;
  bool accessCode;  // the access code of row (67, 5020)
  const char* printId;
};

// Builds the whole record from nothing, so whatever the row does not name is zero or empty. Texts
// too long for their field are cut by snprintf and stay terminated.
void MngFill(const MngRow& r, const char* accessCode, StKMNKINFO* rec) {
  std::memset(rec, 0, sizeof *rec);
  rec->No = r.no;
  rec->KinoNo = r.kino;
  rec->Value1 = r.group;
  rec->Value2 = r.position;
  std::snprintf(rec->Caption, sizeof rec->Caption, "%s", r.caption);
  std::snprintf(rec->AccessKey, sizeof rec->AccessKey, "%s", r.letter);
  int32_t v[14] = {};
  static const int32_t function[14] = {1, 1, 1, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0};
  static const int32_t separator[14] = {1, -2, 0, 0, 0, 1, 255, 0, 0, 0, 0, 0, 0, 0};
  static const int32_t special[14] = {1, 1, 1, 2, 0, 1, 255, 0, 0, 0, 0, 0, 0, 1};
  // The comma keeps both parts under the condition: the table is copied first, then its last
  // number is replaced by the row's x, which ends up in Value19. Row 164 stores 1 there, row 172
  // stores 0.
  if (r.pattern == MngPattern::Function) std::memcpy(v, function, sizeof v), v[13] = r.x;
  if (r.pattern == MngPattern::Separator) std::memcpy(v, separator, sizeof v);
  if (r.pattern == MngPattern::Special) std::memcpy(v, special, sizeof v);
  // Stored by name: the packed record's fields are not aligned for a pointer.
  rec->Value6 = v[0], rec->Value7 = v[1], rec->Value8 = v[2], rec->Value9 = v[3], rec->Value10 = v[4];
  // The sixth number goes to MaskFilter, which sits between Value10 and Value12: 255 for a
  // Function row, 1 for a Separator or Special row, 0 for a PrintId row.
  rec->MaskFilter = v[5], rec->Value12 = v[6], rec->Value13 = v[7], rec->Value14 = v[8], rec->Value15 = v[9];
  rec->Value16 = v[10], rec->Value17 = v[11], rec->Value18 = v[12], rec->Value19 = v[13];
  // With a null code, as MngInsertMissing passes, KeyCode stays empty even for a row that asks for
  // one, such as 177.
  if (r.accessCode && accessCode) std::snprintf(rec->KeyCode, sizeof rec->KeyCode, "%s", accessCode);
  std::snprintf(rec->PrintID, sizeof rec->PrintID, "%s", r.printId);
}

const MngRow kRow164 = {164, 5014, 4, 3, "扶養控除申告書入力", "F", MngPattern::Function, 1, true, "A021"};
const MngRow kRow165 = {165, 5016, 4, 4, "保険料控除申告書入力", "H", MngPattern::Function, 1, true, "A022"};
const MngRow kRow166 = {166, 0, 4, 5, "", "", MngPattern::Separator, 0, false, ""};
const MngRow kRow167 = {167, 0, 4, 18, "", "", MngPattern::Separator, 0, false, ""};
const MngRow kRow168 = {168, 5120, 4, 19, "年末調整Taskpilot", "B", MngPattern::Function, 1, false, "A120"};
const MngRow kRow169 = {169, 1130, 0, 14, "Vaultmere勤怠連携", "V", MngPattern::Function, 1, false, ""};
const MngRow kRow170 = {170, 0, 0, 15, "", "", MngPattern::Separator, 0, false, ""};
const MngRow kRow171 = {171, 1140, 1, 22, "マイナンバー設定", "D", MngPattern::Special, 0, false, ""};
const MngRow kRow923 = {923, 0, 0, 0, "", "", MngPattern::PrintId, 0, false, "A081"};
const MngRow kRow172 = {172, 0, 12, 8, "製品Ｑ＆Ａ", "P", MngPattern::Function, 0, false, ""};
const MngRow kRow173 = {173, 0, 2, 13, "", "", MngPattern::Separator, 0, false, ""};
const MngRow kRow174 = {174, 3110, 2, 14, "住民税設定", "J", MngPattern::Function, 0, false, ""};
const MngRow kRow175 = {175, 0, 12, 14, "TevarinVaultmere", "B", MngPattern::Function, 0, false, ""};
const MngRow kRow176 = {176, 0, 12, 6, "サポートアシスト", "W", MngPattern::Function, 0, false, ""};
const MngRow kRow177 = {177, 5018, 4, 5, "配偶者控除等申告書入力", "C", MngPattern::Function, 1, false, "A023"};

// ConvMngMenuV140000 walks this list with a fixed count of 5 and numbers the rows from 924, so a
// change of its length has to be made there too.
const char* const kPrintIdsV140000[] = {"PC02", "PC03", "PC04", "PC05", "PC06"};

// Inserts a row the menu lacks. A failed search is the step's failure: an
// insert on top of a row it could not see could only fail or duplicate.
long MngInsertMissing(const MngRow& r) {
  StKMNKINFO rec;
  MngFill(r, nullptr, &rec);
  const long found = ClTblAcr::Instance()->SearchKmnkInfo(&rec);
  if (found < 0) return found;
  if (found > 0) return 0;
  // The search worked on this same record, so it is filled afresh and the insert does not depend
  // on what the search left in it. A row already present is never touched, even if its contents
  // differ.
  MngFill(r, nullptr, &rec);
  const long w = ClTblAcr::Instance()->InsertKmnkInfo(&rec, 0);
  return w < 0 ? w : 0;
}

// Reads the row, lets `change` change it and writes it back. A row the
// menu lacks stays missing: an update of it would change no row.
template <class F>
long MngChange(int32_t no, int32_t kino, F change) {
  StKMNKINFO rec{};
  rec.No = no;
  rec.KinoNo = kino;
  const long found = ClTblAcr::Instance()->SearchKmnkInfo(&rec);
  // Zero, a row not found, goes back as success and a negative result as the failure.
  if (found <= 0) return found;
  // The key is set again before the change, so the update goes to the row asked for whatever the
  // search put into the record.
  rec.No = no;
  rec.KinoNo = kino;
  change(rec);
  const long w = ClTblAcr::Instance()->UpdateKmnkInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long MngCaption(int32_t no, int32_t kino, const char* caption) {
  return MngChange(no, kino, [&](StKMNKINFO& r) { std::snprintf(r.Caption, sizeof r.Caption, "%s", caption); });
}

// Value20 is a zero-based index among a report's forms; ConvMngPrintIndexV60000 compares it with
// the number of forms.
long MngFormIndex(int32_t no, int32_t kino, int32_t index) {
  return MngChange(no, kino, [&](StKMNKINFO& r) { r.Value20 = index; });
}

struct MngKey {
  int32_t no, kino;
};

// The rows of the list get the positions first, first + 1, ...
long MngPositions(const std::vector<MngKey>& rows, int32_t first) {
  // The number moves on even when a row is missing, because MngChange then returns 0. The later
  // rows keep their fixed places and a gap remains.
  for (const MngKey& k : rows)
    if (long r = MngChange(k.no, k.kino, [&](StKMNKINFO& rec) { rec.Value2 = first; }); r < 0) return r;
    else ++first;
  return 0;
}

// Results that are not negative count as success and are folded to 0, so callers need only test
// for less than zero.
long MngSql(const char* sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(0, sql, 0);
  return r < 0 ? r : 0;
}

// The function codes of the mask filter, in the order of the updates.
const int32_t kMaskFiltered[] = {
    13100, 13110, 3020,  3030,  3040,  3050,  3060,  3070,  3080,  3090,  3100,  3110,  4010,  4020,  4030,  4040,
    4050,  4060,  5014,  5016,  5018,  5020,  5030,  5040,  5050,  5070,  5080,  5090,  5100,  5110,  5120,  6010,
    6020,  6030,  6040,  6050,  6060,  6070,  6080,  7010,  7020,  7030,  8010,  8020,  8030,  8050,  8060,  8070,
    8090,  13010, 13040, 13050, 13080, 13090, 14010, 14030, 14040, 14060, 14070, 5010,  15010, 15030, 15050, 15070,
    15090, 15110, 15130, 15150, 15160, 9020,  9030,  9040,  9050,  9060,  9070,  9110,  9080};
static_assert(sizeof kMaskFiltered / sizeof kMaskFiltered[0] == 77, "77 filtered functions");

}  // namespace

// These three pass the accessor's own result on, so a found row is a positive number here, not the
// 0 the local helpers would return.
long ClDataConvertProc::SearchKmnkInfo(StKMNKINFO* rec) { return ClTblAcr::Instance()->SearchKmnkInfo(rec); }
long ClDataConvertProc::UpdateKmnkInfo(StKMNKINFO* rec) { return ClTblAcr::Instance()->UpdateKmnkInfo(rec, 0); }
long ClDataConvertProc::DeleteKmnkInfo(StKMNKINFO* rec) { return ClTblAcr::Instance()->DeleteKmnkInfo(rec, 0); }

// Rows are matched by function code alone, so each row sharing a listed code gets the filter. The
// first failure stops the loop, and undoing the updates before it is left to the caller's
// transaction.
long ClDataConvertProc::SetMenuMaskFilter(long filter) {
  for (int32_t code : kMaskFiltered) {
    char sql[128];
    std::snprintf(sql, sizeof sql, "update KMNKT set KMNKT_MaskFilter = %ld where KMNKT_KinoNo = %ld", filter,
                  static_cast<long>(code));
    if (long r = MngSql(sql); r < 0) return r;
  }
  return 0;
}

long ClDataConvertProc::ConvMngMenuV50000() {
  if (long r = MngSql("update KMNKT set KMNKT_Caption = '操作ログ表示'where KMNKT_No = 144 and KMNKT_KinoNo = 9070"); r < 0)
    return r;
  return MngSql("update KMNKT set KMNKT_Caption = '電子申告'where KMNKT_No = 105 and KMNKT_KinoNo = 8090");
}

// Rows 164 and 165 take over the access code of row (67, 5020), so that row is read before they
// are built. If it is missing they get an empty code.
long ClDataConvertProc::ConvMngMenuV60000() {
  StKMNKINFO from{};
  from.No = 67;
  from.KinoNo = 5020;
  const long had = ClTblAcr::Instance()->SearchKmnkInfo(&from);
  if (had < 0) return had;
  char code[sizeof from.KeyCode] = {};
  // One byte less than the field is copied, so the zeroed last byte ends the text even when the
  // field is full.
  if (had > 0) std::memcpy(code, from.KeyCode, sizeof code - 1);
  // This one search for row 164 decides for all three rows: found, they are all updated; not
  // found, they are all inserted.
  StKMNKINFO probe;
  MngFill(kRow164, code, &probe);
  const long found = ClTblAcr::Instance()->SearchKmnkInfo(&probe);
  if (found < 0) return found;
  for (const MngRow* row : {&kRow164, &kRow165, &kRow166}) {
    StKMNKINFO rec;
    MngFill(*row, code, &rec);
    const long w = found > 0 ? ClTblAcr::Instance()->UpdateKmnkInfo(&rec, 0) : ClTblAcr::Instance()->InsertKmnkInfo(&rec, 0);
    if (w < 0) return w;
  }
  // The new rows hold places 3 to 5 of the group, so the older ones follow from 6: row 67 gets 6,
  // row 68 gets 7, and row 78 ends at 17.
  return MngPositions({{67, 5020}, {68, 0}, {69, 0}, {70, 5030}, {71, 5040}, {72, 5050}, {73, 0}, {74, 5070},
                       {75, 5080}, {76, 5090}, {77, 5100}, {78, 5110}},
                      6);
}

long ClDataConvertProc::ConvMngKkanV60000() {
  StKKANINFO env{};
  const long found = ClTblAcr::Instance()->SearchKkanInfo(&env);
  // Without an environment row there is nothing to set, and the 0 is returned as success.
  if (found <= 0) return found;
  env.Value9 = 1;  // the column after the older layout's 293 bytes
  const long w = ClTblAcr::Instance()->UpdateKkanInfo(&env, 0);
  return w < 0 ? w : 0;
}

// Works in two passes: first FormDeck.ini is completed for a fixed list of print ids, then each
// menu row with a print id has its form index checked against the file. It has to run after
// ConvMngMenuV60000, whose rows 164 and 165 bring print ids of their own.
long ClDataConvertProc::ConvMngPrintIndexV60000() {
  const dacr::TableDef& t = dacr::TableOf<StKMNKINFO>();
  ClDataAcr acr;
  long rows = 0;
  std::vector<ZAMBINDINFO> bind(t.bind, t.bind + t.columnCount);
  if (long r = acr.CreateRecordset(0, "select * from KMNKT where KMNKT_PrintID <> '' order by KMNKT_No asc",
                                   bind.data(), t.columnCount, t.BindBytes(), &rows);
      r < 0)
    return r;
  CString deck;
  ClFileMgr::Instance()->GetExePath(deck);
  ClFileMgr::AddBackSlash(deck);
  deck += "FormDeck.ini";
  // The print ids the steps themselves write have no report in this
  // program but PC08: each the settings lack gets the least the check
  // needs, one form and the first as its default, so the index it carries
  // can only be that one. A print id of the older menu the settings lack
  // still fails below.
  std::vector<const char*> ids = {kRow164.printId, kRow165.printId, kRow168.printId, kRow923.printId,
                                  kRow177.printId, "PC08", "A024"};
  ids.insert(ids.end(), std::begin(kPrintIdsV140000), std::end(kPrintIdsV140000));
  for (const char* id : ids) {
    // Room for two characters and the terminator. The default "ERROR" is therefore cut to "ER",
    // which is why only two characters are compared, and a NUM can have two digits at most.
    char num[3] = {};
    GetPrivateProfileString(id, "NUM", "ERROR", num, sizeof num, deck);
    if (std::strncmp(num, "ER", 2) != 0) continue;
    // The file lies outside the database transaction, so a rollback leaves these entries in place.
    // A later run finds NUM there and skips the id.
    if (!WritePrivateProfileString(id, "NUM", "1", deck) || !WritePrivateProfileString(id, "INDEX", "0", deck)) {
      char detail[400];
      std::snprintf(detail, sizeof detail, "%s\r\n以上のファイルを書き込めません。", static_cast<const char*>(deck));
      ClMsgMgr::Instance()->SetDtlMsg(detail);
      return -10015L;
    }
  }
  // The print id the report settings lack is named.
  auto missing = [&](const char* id, const char* key) {
    char detail[160];
    std::snprintf(detail, sizeof detail, "FormDeck.ini に帳票 %s の %s がありません。", id, key);
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return -10400L;
  };
  for (long i = 0; i < rows; ++i) {
    StKMNKINFO rec{};
    if (long r = acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), i); r < 0) return r;
    char num[3] = {}, index[3] = {};
    GetPrivateProfileString(rec.PrintID, "NUM", "ERROR", num, sizeof num, deck);
    if (std::strncmp(num, "ER", 2) == 0) return missing(rec.PrintID, "NUM");
    // An index in range is kept: with NUM 3 the values up to 2 pass, while 3 is replaced by the
    // report's INDEX.
    if (rec.Value20 <= std::atoi(num) - 1) continue;
    GetPrivateProfileString(rec.PrintID, "INDEX", "ERROR", index, sizeof index, deck);
    if (std::strncmp(index, "ER", 2) == 0) return missing(rec.PrintID, "INDEX");
    rec.Value20 = std::atoi(index);
    if (long w = ClTblAcr::Instance()->UpdateKmnkInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

// The caption set here is replaced in ConvMngMenuV80000, so a database old enough for both steps
// ends with the later text. Only their order ensures that.
long ClDataConvertProc::ConvMngMenuV70000() {
  if (long r = MngCaption(40, 2140, "マスターデータ取り込み"); r < 0) return r;
  if (long r = MngFormIndex(80, 6010, 0); r < 0) return r;
  return MngFormIndex(81, 6020, 0);
}

// Rows 167 and 168 take places 18 and 19, directly behind row 78, which ConvMngMenuV60000 put at
// 17.
long ClDataConvertProc::ConvMngMenuV80000() {
  if (long r = MngCaption(40, 2140, "他社製品データ取り込み"); r < 0) return r;
  if (long r = MngInsertMissing(kRow167); r < 0) return r;
  return MngInsertMissing(kRow168);
}

long ClDataConvertProc::ConvMngMenuV90000() {
  const MngKey rows[] = {{42, 3020}, {43, 3030}, {57, 4020}, {58, 4030}, {141, 9050}, {142, 9060}};
  for (const MngKey& k : rows) {
    StKMNKINFO rec{};
    rec.No = k.no;
    rec.KinoNo = k.kino;
    const long found = ClTblAcr::Instance()->SearchKmnkInfo(&rec);
    if (found < 0) return found;
    // Only an index of exactly 2 becomes 5; another value is not written back. A second run finds
    // 5 and changes nothing.
    if (found == 0 || rec.Value20 != 2) continue;
    rec.Value20 = 5;
    if (long w = ClTblAcr::Instance()->UpdateKmnkInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

long ClDataConvertProc::ConvMngMenuV100000() {
  // Rows 15 to 18 move to places 16 to 19 first, which frees 14 and 15 for the two rows inserted
  // next.
  if (long r = MngPositions({{15, 0}, {16, 0}, {17, 0}, {18, 0}}, 16); r < 0) return r;
  if (long r = MngInsertMissing(kRow169); r < 0) return r;
  return MngInsertMissing(kRow170);
}

long ClDataConvertProc::ConvMngMenuV110000() { return MngFormIndex(90, 6080, 3); }

long ClDataConvertProc::ConvMngMenuV110100() { return MngInsertMissing(kRow171); }

// There is no condition, so the flag is reset in the row of every user.
long ClDataConvertProc::ConvMngKrysV110100() { return MngSql("update KRYST set KRYST_MyNumUser = 0"); }

long ClDataConvertProc::ConvMngMenuV130000() {
  if (long r = MngInsertMissing(kRow923); r < 0) return r;
  // Rows 159 to 163 go to places 9 to 13, leaving 8 for row 172. Row 175 later follows them at 14.
  if (long r = MngPositions({{159, 0}, {160, 0}, {161, 10010}, {162, 0}, {163, 0}}, 9); r < 0) return r;
  return MngInsertMissing(kRow172);
}

long ClDataConvertProc::ConvMngMenuV140000() {
  for (const MngRow* row : {&kRow173, &kRow174, &kRow175})
    if (long r = MngInsertMissing(*row); r < 0) return r;
  for (int i = 0; i < 5; ++i) {
    const MngRow row = {924 + i, 0, 0, 0, "", "", MngPattern::PrintId, 0, false, kPrintIdsV140000[i]};
    if (long r = MngInsertMissing(row); r < 0) return r;
  }
  // These rows have function code 0, so the zeroed KinoNo completes their key. Row 15, the first
  // of the four rows moved in ConvMngMenuV100000, stays and gets a new caption.
  for (int32_t no : {16, 17}) {
    StKMNKINFO rec{};
    rec.No = no;
    if (long r = ClTblAcr::Instance()->DeleteKmnkInfo(&rec, 0); r < 0) return r;
  }
  return MngCaption(15, 0, "ダイレクトメニュー表示・消去");
}

long ClDataConvertProc::ConvMngCalendarMenuV140000() {
  const long r = ClTblAcr::Instance()->DeleteCalendarMenuInfo(1110, 0);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvMngMenuV140200() {
  if (long r = MngInsertMissing(kRow176); r < 0) return r;
  // With row 176 at place 6 the others follow from 7: 157 at 7, 158 at 8, 172 at 9, and so on to
  // 175 at 15. Row 172 thereby moves behind 158.
  return MngPositions({{157, 0}, {158, 0}, {172, 0}, {159, 0}, {160, 0}, {161, 10010}, {162, 0}, {163, 0}, {175, 0}}, 7);
}

long ClDataConvertProc::ConvMngMenuV140300() {
  if (long r = MngInsertMissing(kRow177); r < 0) return r;
  // Row 177 takes place 5, which separator 166 held, so the whole group moves down by one: 166 to
  // 6, row 67 to 7, row 78 to 18, and rows 167 and 168 to 19 and 20.
  return MngPositions({{166, 0}, {67, 5020}, {68, 0}, {69, 0}, {70, 5030}, {71, 5040}, {72, 5050}, {73, 0}, {74, 5070},
                       {75, 5080}, {76, 5090}, {77, 5100}, {78, 5110}, {167, 0}, {168, 5120}},
                      6);
}

// The era table as the copy left it gets 令和 where it lacks it, after its
// last era. The eras it holds keep their numbers and names: every stored
// date's era text is read through them, so 平成 replaced would move every
// date of 1989-2019 into 昭和. A row that begins on 1 May 2019 under
// another name is the older program's stand-in for the era and takes the
// name.
long ClDataConvertProc::ConvMngKgenV150000() {
  const dacr::TableDef& t = dacr::TableOf<StKGENINFO>();
  ClDataAcr acr;
  long rows = 0;
  // The bindings are copied, so the recordset is given its own set and not the shared table
  // definition's.
  std::vector<ZAMBINDINFO> bind(t.bind, t.bind + t.columnCount);
  if (long r = acr.CreateRecordset(0, "select * from KGENT order by KGENT_GengoNo asc", bind.data(), t.columnCount,
                                   t.BindBytes(), &rows);
      r < 0)
    return r;
  SYSTEMTIME st{};
  st.wYear = 2019;
  st.wMonth = 5;
  st.wDay = 1;
  DATE reiwa = 0;
  SystemTimeToVariantTime(&st, &reiwa);
  // A GengoNo of 0 means that no row beginning on 1 May 2019 was met. The test after the loop
  // relies on this, so stored era numbers have to be nonzero.
  StKGENINFO era{};
  int32_t last = 0;
  for (long i = 0; i < rows; ++i) {
    StKGENINFO rec{};
    if (long r = acr.GetCacheData(sizeof rec, reinterpret_cast<char*>(&rec), i); r < 0) return r;
    // Nothing has been written at this point, so a table that already holds the era is left
    // exactly as it was, and the step can be repeated.
    if (std::strcmp(rec.GengoName, "令和") == 0) return 0;
    if (rec.KaishiDate == reiwa) era = rec;
    last = std::max(last, rec.GengoNo);
  }
  std::snprintf(era.GengoName, sizeof era.GengoName, "%s", "令和");
  std::snprintf(era.Ryakugo, sizeof era.Ryakugo, "%s", "R");
  if (era.GengoNo) {
    const long w = ClTblAcr::Instance()->UpdateKgenInfo(&era, 0);
    return w < 0 ? w : 0;
  }
  // The new number follows the highest one found: with eras 1 to 4 it becomes 5, in an empty table
  // 1.
  era.GengoNo = last + 1;
  era.KaishiDate = reiwa;
  const long w = ClTblAcr::Instance()->InsertKgenInfo(&era, 0);
  return w < 0 ? w : 0;
}

long ClDataConvertProc::ConvMngSteps(long s, int payrollPath) {
  // The personnel path runs every step but the payroll path's own,
  // whatever the version.
  if (payrollPath && s < 40000) return 0;
  struct Step {
    long below;
    bool payrollOnly;
    long (ClDataConvertProc::*run)();
  };
  // The order of the entries matters, since later steps build on rows and places set by earlier
  // ones: row 172 is inserted at 130000 and moved at 140200. The personnel path may meet rows that
  // are there already, which is why the inserts search first.
  static const Step steps[] = {
      {50000, false, &ClDataConvertProc::ConvMngMenuV50000},
      {60000, false, &ClDataConvertProc::ConvMngMenuV60000},
      {60000, false, &ClDataConvertProc::ConvMngKkanV60000},
      {60000, true, &ClDataConvertProc::ConvMngPrintIndexV60000},
      {70000, false, &ClDataConvertProc::ConvMngMenuV70000},
      {80000, false, &ClDataConvertProc::ConvMngMenuV80000},
      {90000, false, &ClDataConvertProc::ConvMngMenuV90000},
      {100000, false, &ClDataConvertProc::ConvMngMenuV100000},
      {110000, false, &ClDataConvertProc::ConvMngMenuV110000},
      {110100, false, &ClDataConvertProc::ConvMngMenuV110100},
      {110100, false, &ClDataConvertProc::ConvMngKrysV110100},
      {130000, false, &ClDataConvertProc::ConvMngMenuV130000},
      {140000, false, &ClDataConvertProc::ConvMngMenuV140000},
      {140000, false, &ClDataConvertProc::ConvMngCalendarMenuV140000},
      {140200, false, &ClDataConvertProc::ConvMngMenuV140200},
      {140300, false, &ClDataConvertProc::ConvMngMenuV140300},
      {150000, true, &ClDataConvertProc::ConvMngKgenV150000},
      {190000, false, &ClDataConvertProc::AddMenuPC08},
      {200000, false, &ClDataConvertProc::AddMenuA024},
  };
  for (const Step& st : steps) {
    // A step applies only below its version: with 110000 the payroll path skips ConvMngMenuV110000
    // and starts at ConvMngMenuV110100. The personnel path never compares versions and leaves out
    // just the two payroll-only steps.
    if (payrollPath && s >= st.below) continue;
    if (!payrollPath && st.payrollOnly) continue;
    if (long r = (this->*st.run)(); r < 0) return r;
  }
  return 0;
}

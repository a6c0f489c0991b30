// Data access of the personnel record screen: the kqel_sp_J010_* calls, the
// work-group list, the personal-number order exchange, the three overtime
// code moves and the transaction calls. A thin layer over ClDataAcr: it
// builds the call texts (every record value as an SQL literal), names the
// bindings and hands results back. Callers hold the processing object's
// data lock around every call.
#pragma once

#include "J010Records.h"
#include "win/cstring.h"
#include "win/types.h"

class ClDataAcr;
class ClMem;
class ClImgAcr;
struct IZAMDatabase;

class ClJ010AcsBase {
 public:
  ClJ010AcsBase();
  virtual ~ClJ010AcsBase();
  ClJ010AcsBase(const ClJ010AcsBase&) = delete;
  ClJ010AcsBase& operator=(const ClJ010AcsBase&) = delete;

  // Queries: "open" on the caller's accessor; rows come with FetchRows.
  long GetWorkGroupList(ClMem* block, long first, long* count);
  // The departments of the general department list, into the block.
  long GetBumonList(ClMem* block, long* count);
  long ListShain(ClDataAcr* acr, const UStJ010COND& cond, long* rows);
  long GetSsim(ClDataAcr* acr, long shain, long section, long* rows);
  long GetSsimBumon(ClDataAcr* acr, long shain, long* rows);
  long GetSsimPrint(ClDataAcr* acr, long shain, long section, long* rows);
  long GetSsimPrintPart(ClDataAcr* acr, long shain, long section, long row, long* rows);
  long CountSsim(ClDataAcr* acr, long shain, long* rows);
  long SelectSpic(ClDataAcr* acr, long shain, long section, long* rows);
  long CountSsimRows(long shain, long section);
  long CountShed();
  // The next `count` rows of the open result into records first.. of the
  // block (its unit is the record stride).
  long FetchRows(ClDataAcr* acr, ClMem* block, long first, long count);

  // Writes, inside the caller's transaction.
  long UpdateFusen(long shain, long value);
  long InsertSpic(const StSPICINFO& row);
  long UpdateSpic(const StSPICINFO& row);
  long ClearImage(long shain, long section, long detail, long order);
  long GenerateSsim(long shain, long section, long row, long picture);
  long DeleteSsim(long shain, long section, long row);
  long NumberSsim(long shain, long section, long from, long to);
  long ExchangeSsim(long shain, long section, long a, long b);
  // Cells at a stride of one cached cell, at most ten a call.
  long UpdateSsim10(const StJ010CELL* cells, long n);
  long InsertSsim(const StJ010CELL& cell);
  long UpdateSzanShainId(long oldCode, long newCode, int flag);
  long UpdatePzanShainId(long oldCode, long newCode, int flag);
  long UpdateTmesShainId(long oldCode, long newCode, int flag);
  long ExchangeDispOrderMnht(long shain, long second, long a, long b, int flag);

  long BeginTrans();
  long CommitTrans();
  long RollbackTrans();

  // The call texts, for the calls above and their tests.
  static CString ListCall(const UStJ010COND& cond);
  static CString CellArgs(const StSSIMINFO& c);

 private:
  long Open(ClDataAcr* acr, const char* text, int binding, long* rows);
  long Write(const char* text);
  long Pair(const char* ssim, const char* spic, long shain, long section, long a, long b, bool four);
  long Count(const char* text);
  long Plain(const char* format, long oldCode, long newCode, int flag);
  ClDataAcr* m_pAcr;
  char m_szSql[4096];
};

class ClJ010Access : public ClJ010AcsBase {
 public:
  ClJ010Access() = default;
  ~ClJ010Access() override = default;
};

// Photo-store holder for one read or write of a picture's bytes, keyed by
// the picture row's employee, section, sub id and order.
class ClJ010ImgAcs {
 public:
  ClJ010ImgAcs();
  ~ClJ010ImgAcs();
  ClJ010ImgAcs(const ClJ010ImgAcs&) = delete;
  ClJ010ImgAcs& operator=(const ClJ010ImgAcs&) = delete;
  bool IsReady() const;
  long Open(IZAMDatabase* db, long shain, long section, long sub, long order, long* size);
  long Read(void* buffer, long count, long* read);
  long Write(const void* buffer, long count, long* written);
  long Close();

 private:
  ClImgAcr* m_pImgAcr;
};

// Bank transfer data of one transfer run: the transfers of a caller's
// query grouped by paying account (the company's account the money leaves)
// and by receiving bank, the display rows of the transfer screens, the
// request and list pages, and the bank-association transfer file.
// Records are byte-packed as the query binds and the dialogs keep them.
#pragma once

#include <utility>
#include <string>
#include <vector>

#include "win/types.h"

class ClDataAcr;
class ClScaleDlg;
struct StCOMPINFO;
struct StKYOBANKDATA;
struct StFORMINFO;

#pragma pack(push, 1)
// One transfer row of the query, 20 columns as bound.
struct __attribute__((packed)) StBPAYRSDATA {
  int32_t ShainCode;
  char ShainText[31];
  int32_t BumonCode;
  CY Kin1, Kin2, Kin3;
  int32_t MotoBankCode, MotoShitenCode, MotoKamoku, MotoKozaNo;
  char ClientCode[11];
  char ClientName[31];
  char ClientKana[31];
  int32_t SakiBankCode, SakiShitenCode, SakiKamoku, SakiKozaNo;
  char Name[31];
  char Kana[31];
  int32_t KinSelect;  // 1-3: which amount this row transfers
};
struct __attribute__((packed)) StBPAYDISPINDEX {
  int32_t Row;   // transfer row; for a subtotal row its subtotal record
  int32_t Bank;  // bank-list entries, 0 when not found
  int32_t Shiten;
  int32_t Kind;  // 0 paying-account header, 1 transfer, 2 subtotal
};
struct __attribute__((packed)) StBPAYSUBTOTALDATA {
  int32_t HeadIndex, Bank, Shiten, Kamoku, KozaNo;
  char ClientCode[11];
  int32_t Count;
  CY Total;
  int32_t BankCode, ShitenCode;
};
// One display row of the transfer screens and the printed lists.
struct __attribute__((packed)) StBPAYMTRXDATA {
  char BankName[31], BankKana[31], BankCode[5];
  char ShitenName[31], ShitenKana[31], ShitenCode[6];
  char Kamoku[5], KozaNo[11], ShainCode[7];
  char Name[31], Kana[31];
  CY Kin;
};
// One paying account that the print and file dialogs offer.
struct __attribute__((packed)) StBPAYMOTOBANKCOMBODATA {
  int32_t BankCode;
  char BankName[31];
  int32_t ShitenCode;
  char ShitenName[31];
  int32_t Kamoku, KozaNo;
  char ClientCode[11];
  char BankKana[31], ShitenKana[31];
};
struct __attribute__((packed)) StDLGITGINKOUID {
  int32_t GinkouID;
};
// Options of the transfer file.
struct __attribute__((packed)) StBPAYFDDATA {
  int32_t FurikomiYMD;
  StBPAYMOTOBANKCOMBODATA Moto;
  char FileName[261];
  int32_t CrLf, Eof, Comma;
};
// Options of the transfer requests and lists.
struct __attribute__((packed)) StBPAYPRNDATA {
  int32_t FurikomiYMD;
  StBPAYMOTOBANKCOMBODATA Moto;
  int32_t SakiTotal;  // 1: arranged by receiving bank
  int32_t AllNames;   // 1: bank and branch names on every list line
  StBPAYMOTOBANKCOMBODATA IraiBank;
};
#pragma pack(pop)
static_assert(sizeof(StBPAYRSDATA) == 234 && sizeof(StBPAYSUBTOTALDATA) == 51 && sizeof(StBPAYMTRXDATA) == 228);
static_assert(sizeof(StBPAYMOTOBANKCOMBODATA) == 151 && sizeof(StBPAYFDDATA) == 428 && sizeof(StBPAYPRNDATA) == 314);

// One request or list page: its group, whether the group ends on it, lines.
struct StBPAYPRNPAGEDATA {
  long Group = 0;
  long Last = 0;
  std::vector<StBPAYDISPINDEX> Lines;
};

class ClBankPayAccess {
 public:
  ClBankPayAccess() = default;
  virtual ~ClBankPayAccess();
  ClBankPayAccess(const ClBankPayAccess&) = delete;
  ClBankPayAccess& operator=(const ClBankPayAccess&) = delete;

  long CreateRecordset(const char* text, long* count);
  long GetData(long index, StBPAYRSDATA* rec);
  long CreateRecordsetSaki(const char* text, long* count);
  long GetDataSaki(long index, StBPAYRSDATA* rec);
  long CreateRecordSetDLGIT(long function, long* count);
  long GetDLGITGinkouID(long index, StDLGITGINKOUID* rec);

 private:
  long Open(ClDataAcr** acr, const char* text, long* count);
  template <class T>
  long Copy(ClDataAcr* acr, long index, T* rec);
  ClDataAcr* m_moto = nullptr;
  ClDataAcr* m_saki = nullptr;
  ClDataAcr* m_dlgit = nullptr;
};

class ClBankPayProc {
 public:
  ClBankPayProc();
  virtual ~ClBankPayProc();
  ClBankPayProc(const ClBankPayProc&) = delete;
  ClBankPayProc& operator=(const ClBankPayProc&) = delete;

  long Init();
  long CreateRecordset(const char* text);
  long CreateRecordsetSaki(const char* text);
  long GetDataCnt(int detail) const;
  long GetData(StBPAYMTRXDATA* row, long index, int detail, int full, int names);
  long GetTotalData(long* count, CY* total) const;
  long GetCompMotoBankData(std::vector<StBPAYMOTOBANKCOMBODATA*>* list);
  long GetMotoBankShainCnt(const StBPAYMOTOBANKCOMBODATA& choice, long* count) const;
  long GetPageArrOfs(const StBPAYMOTOBANKCOMBODATA& choice, long* index) const;
  static long CheckEffectiveRange(long date, long from, long to);
  long CreateRecordSetDLGIT(long function, long* count);
  long GetDLGITGinkouID(long index, StDLGITGINKOUID* rec);
  void Release();

  // The transfer file of the options' paying account (kind 1 bonus). A
  // zero-yen transfer is no record of the file; *missing becomes 1 when a
  // bank or branch name could not be converted, and UnconvertedNames()
  // then names the transfers.
  long WriteFBData(const StBPAYFDDATA* fd, ClScaleDlg* scale, long* missing, long kind);
  const std::string& UnconvertedNames() const { return m_unconverted; }

  // Printing.
  long GetMaxPage(const StBPAYPRNDATA* prn, long list, int detail, long* first) const;
  long GetMaxPageSaki(const StBPAYPRNDATA* prn, long list, int detail, long* first) const;
  void SetKF212FormData(long page, const StBPAYPRNDATA* prn, long first, long pages);
  void SetKF212FormDataSaki(long page, const StBPAYPRNDATA* prn, long unused, long pages);
  void SetNormalFormData(long kind, long page, const StBPAYPRNDATA* prn, long era, const char* title, int detail,
                         const char* group);
  void SetNormalFormDataSaki(long kind, long page, const StBPAYPRNDATA* prn, long era, const char* title, int detail,
                             const char* group);
  // The font pair of a line by the longer name: 1 up to 14 bytes, 2 up to
  // 22, 3 above.
  static int JudgeFont(const char* bank, const char* shiten);
  // Where a filled page goes: the print manager's page of the job.
  virtual void HandPage(StFORMINFO* page);

  // Read-only views for the callers' grids and the tests.
  long GetBankCount() const { return m_bankCnt; }
  const StKYOBANKDATA* GetBank(long index) const;
  const std::vector<StBPAYDISPINDEX>& DispIndex() const { return m_disp; }
  const std::vector<StBPAYSUBTOTALDATA>& SubTotals() const { return m_sub; }
  const std::vector<StBPAYPRNPAGEDATA>& Pages() const { return m_pages; }
  const std::vector<StBPAYPRNPAGEDATA>& PagesSaki() const { return m_pagesSaki; }
  const std::vector<StBPAYPRNPAGEDATA>& ListPagesSaki() const { return m_listSaki; }
  const std::vector<StBPAYSUBTOTALDATA>& SubTotalsSaki() const { return m_subSaki; }
  const StBPAYRSDATA* Row(long index) const;
  const StBPAYRSDATA* RowSaki(long index) const;
  long GetFurikomiKind(const StBPAYRSDATA& rec) const;

 protected:
  ClBankPayAccess* m_access = nullptr;
  StCOMPINFO* m_comp = nullptr;

 private:
  long Load(bool saki, const char* text, std::vector<StBPAYRSDATA>* rows);
  long LoadBanks(const std::vector<StBPAYRSDATA>& rows);
  long MakeBankInfo();
  long MakeBankInfoSaki();
  void GetOffsets(long bank, long shiten, int32_t* bankIdx, int32_t* shitenIdx) const;
  void DispBankName(StBPAYMTRXDATA* row, const StBPAYDISPINDEX& cur, const StBPAYDISPINDEX* prev,
                    const std::vector<StBPAYRSDATA>& rows, int full, int names) const;
  long GetDataSaki(StBPAYMTRXDATA* row, const StBPAYDISPINDEX* cur, const StBPAYDISPINDEX* prev, int full, int names);
  long FindGroup(const StBPAYMOTOBANKCOMBODATA& choice) const;
  long CheckFBData(long group, const StBPAYFDDATA& fd) const;
  void ReleaseMoto();
  void ReleaseSaki();

  std::vector<StBPAYPRNPAGEDATA> m_pages;
  long m_bankCnt = 0;
  StKYOBANKDATA* m_bank = nullptr;
  std::vector<std::pair<int32_t, int32_t>> m_bankKeys;  // the codes m_bank was read for, sorted
  std::string m_unconverted;  // of the last WriteFBData, one line a transfer
  long m_count = 0;
  CY m_total{};
  std::vector<StBPAYSUBTOTALDATA> m_sub;
  std::vector<StBPAYDISPINDEX> m_disp;
  long m_choices = 0;
  long m_countSaki = 0;
  CY m_totalSaki{};
  std::vector<StBPAYPRNPAGEDATA> m_pagesSaki;
  std::vector<StBPAYPRNPAGEDATA> m_listSaki;
  std::vector<StBPAYSUBTOTALDATA> m_subSaki;
  std::vector<StBPAYRSDATA> m_rows;      // paying side, grouped
  std::vector<StBPAYRSDATA> m_rowsSaki;  // receiving side, grouped
  int m_allNames = 0;
};

// The amount a row transfers by its selector (0 for another selector).
CY BankPayAmount(const StBPAYRSDATA& rec);

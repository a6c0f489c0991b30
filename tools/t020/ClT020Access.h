// Data access of the journal export: every read and write of the journal
// settings (SSETT), the department mapping (BSETT), the company's export
// folder and the journal source rows is one call of a kwen_sp_T020_
// procedure through ClDataAcr. Reads allocate their arrays with new[];
// the caller frees them with delete[]. No state.
#pragma once

#include <functional>
#include <string>

#include "t020/T020Types.h"

struct StBSETTINFO;

class ClT020Access {
 public:
  ClT020Access();
  ~ClT020Access() = default;

  // Runs `body` in transaction 16: committed on 0, rolled back otherwise.
  static int InTransaction(const std::function<int()>& body);

  int GetTaishou(long fromYm, long toYm, StT020TAISHOUINFO** out);
  int UpdateCompt(const char* folder);
  int GetSsett(int freeFlag, StT020SSETTINFO** out, long eigyo, long gyoushu);
  int GetFreeMasterSsett(StT020SSETTINFO** out, long eigyo, long gyoushu);
  int UpdateSsett(const StT020SSETTINFO* row, DATE time);
  int DeleteAllSsett();
  int InsertSsett(const StT020SSETTINFO* row);
  int ReplaceAllSsett(const StT020PRGREC* rows, long count);
  int InsertFreeSsett(const StT020PRGREC* rows, long count, const int* codes, long codeCount, long eigyo,
                      long gyoushu);
  // Every row again after an empty table, in one transaction; rows whose
  // stored code is one of `skip` are left out.
  int ReinsertSsett(const StT020SSETTINFO* rows, long count, const int* skip, long skipCount);
  int DeleteAllBsett();
  int GetBumon(StT020BUMONINFO** out);
  int UpdateBsett(const StT020BUMONINFO* row, DATE time);
  int SsettCount();
  int SupplyBsett();
  int GetSiwakePay(StT020SIWAKEINFO** out, long key1, long key2, int tekiyoMode);
  int GetSiwakeBonus(StT020SIWAKEINFO** out, long key, int tekiyoMode);
  int GetSiwakeAjust(StT020SIWAKEINFO** out, const char* date, int tekiyoMode);
  int GetTekiyo(long shainType, long shikyu, long eigyo, long gyoushu, long kari, long kariHojo, long kashi,
                long kashiHojo, char* out);
  int GetNotExistFreeSsett(int** out, long eigyo, long gyoushu);
  int GetNotExistFreeItem(int** out);
  int GetAllBsett(StBSETTINFO** out);
  int InsertBsett(const StBSETTINFO* row, DATE time);

  // The call texts, for the callers that log them and for the tests.
  static std::string Quoted(const char* text);
  static DATE Now();  // local time, whole seconds
  static std::string DateText(DATE d);
  static std::string InsertText(const StT020SSETTINFO& row, DATE time);
  static std::string InsertText5(long shikyu, long itemType, long eigyo, long gyoushu, long code, DATE time,
                                 const int32_t (*codes)[4], const char (*texts)[31], size_t textStride);
  const std::string& LastText() const { return m_last; }

 private:
  template <class T>
  int Read(const std::string& text, const void* bind, int columns, T** out, bool allAtOnce = false);
  int Write(const std::string& text, int flag);
  int ReadCodes(const std::string& text, int** out);
  int InsertAll(const StT020PRGREC* rows, long count);

  std::string m_last;
};

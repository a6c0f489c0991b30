// The ledger window's processor: the bonus processor with what only this
// window uses: the group item settings (GITMT) by item kind, looked up by
// item id; the company's display mode (one employee or the list); the two
// message lines of the bonus header; the texts of the information line and
// the employee list. Results: 0 or a negative message id.
#pragma once

#include <cstdint>

#include "ClR020Proc.h"
#include "r025/ClR025Access.h"
#include "wlib/conv.h"

struct StITEMJOININFO;

class ClR025Proc : public ClR020Proc {
 public:
  // The message lines hold at most this many bytes of text.
  enum { kMessageBytes = 60 };

  ClR025Proc();
  ~ClR025Proc() override;

  long InitData();
  long ReadGitmInfo(long group, long kind, long third, long fourth);
  // 0 found (row copied), -10007 bad id, -10008 no rows of the kind,
  // -10102 not among them; the row is written only when found.
  long SearchGitmInfo(const char* itemId, StGITMINFO* row) const;

  long GetListMode() const;
  // The mode is kept in the company record only once it is stored.
  long SetListMode(long mode);
  const char* GetCompanyName() const;

  // Copies of at most `size` - 1 bytes, never splitting a character.
  void GetKojinMessage1(char* out, size_t size) const;
  void GetKojinMessage2(char* out, size_t size) const;
  // Stored cut at 60 bytes on a character boundary.
  void SetKojinMessage1(const char* text);
  void SetKojinMessage2(const char* text);
  void GetBhedTotals(CY* furikomi, CY* sonota, CY* taxable, CY* labour) const;
  void GetBasebonusKin(CY* out) const;

  const char* GetBasepayTypeText(long n) const;
  const char* GetZeihyoTypeText(long n) const;
  const char* GetStatusText(long n) const;
  const char* GetBasebonusText(long n, CY amount);
  void GetRetireMark(long n, char* name, size_t nameSize, char* mark, size_t markSize) const;

  void FindKintaiItem(const char* itemId, StITEMJOININFO* out) const { FindItem(0, itemId, out); }
  void FindShikyuItem(const char* itemId, StITEMJOININFO* out) const { FindItem(1, itemId, out); }
  void FindKojoItem(const char* itemId, StITEMJOININFO* out) const { FindItem(2, itemId, out); }

  static const char* GetKintaiSysFreeText(const StITEMJOININFO& r);
  const char* GetKintaiKindText(const StITEMJOININFO& r);
  static const char* GetShikyuSysFreeText(const StITEMJOININFO& r) { return GetKintaiSysFreeText(r); }
  static const char* GetShikyuKindText(const StITEMJOININFO& r);
  static const char* GetShikyuTaxationText(const StITEMJOININFO& r);
  static const char* GetShikyuHyojunText(const StITEMJOININFO& r);
  static const char* GetShikyuRohoText(const StITEMJOININFO& r);
  static const char* GetShikyuGenbutsuText(const StITEMJOININFO& r);
  static const char* GetKojoSysFreeText(const StITEMJOININFO& r) { return GetKintaiSysFreeText(r); }
  static const char* GetKojoKindText(const StITEMJOININFO& r) { return GetShikyuKindText(r); }
  static const char* GetKojoShahoShokiboText(const StITEMJOININFO& r);

  // Whether the fixed income-tax reduction applies to the current employee
  // in this round (0), and a reduction entered by hand: more than is left
  // of the employee's reduction keeps the stored amount; 0 or an error.
  long CheckReduction();
  long TakeBonusTaxReductionKin(CY amount);
  // The status code of employee n (low byte), -1 out of range.
  long GetStatusCode(long n) const;
  long GetGitmCount(long kind) const { return kind >= 1 && kind <= 4 ? m_lGitmCount[kind - 1] : 0; }
  ClR025Access& R025Access() { return m_r025Access; }

 private:
  void FindItem(int kind, const char* itemId, StITEMJOININFO* out) const;
  bool StaffRow(long n, StR020STAFFIDX* row) const;
  void SetMessage(bool second, const char* text);
  void GetMessage(bool second, char* out, size_t size) const;

  ClR025Access m_r025Access;
  CConv m_conv;
  HGLOBAL m_hGitm[4] = {};
  long m_lGitmCount[4] = {};
  char m_szBasebonus[64] = {};
  char m_szKintaiKind[64] = {};
};

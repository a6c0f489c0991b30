// The past payroll ledger's dialogs: the conditions (9107: year,
// department, the two display options), the create dialog (9108: the
// month a new month is copied from, checked before the window copies) and
// the fixed tax reduction entry (9444: each month's tax before the
// reduction, the reduction and the tax withheld, saved in one transaction).
#pragma once

#include <cstdint>
#include <string>

#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;
class ClT050Proc;
struct StSHEDINFO;
struct StT050060FNDIDS;
struct StT050060MAKIDS;

#pragma pack(push, 1)
// The window's conditions; the past bonus ledger keeps the same layout.
struct __attribute__((packed)) StT050060FNDCOND {
  int32_t Year;
  int32_t BumonID;  // 0 the whole company
  char BumonName[21];
  int32_t ShowAll;
  int32_t HideZero;
};
#pragma pack(pop)

class ClT050FndD : public CDialog, public CDlgSub {
 public:
  // years: the processing object's year list, newest first; western 0
  // shows era years; kind 1 the pay ledger's template (9107), 2 the bonus
  // ledger's (9109).
  ClT050FndD(CWnd* parent, StT050060FNDCOND* cond, const int* years, int yearCount, int western, int kind = 1);
  ~ClT050FndD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Set();

  StT050060FNDCOND* m_cond;
  const int* m_years;
  int m_yearCount;
  int m_western;
  const StT050060FNDIDS* m_ids;
  CDialogSub* m_sub = nullptr;
  ClStatictip* m_tips[3] = {};
};

class ClT050MakD : public CDialog, public CDlgSub {
 public:
  ClT050MakD(CWnd* parent, ClT050Proc* proc, long shainId, const char* name, long toYM, long* fromYM, int western);
  ~ClT050MakD() override;
  INT_PTR DoModal() override;

 protected:
  // The bonus ledger's twin (kind 2, template 9110): keys are year x 100 +
  // payment 1-5; it gives its own default source and checks.
  ClT050MakD(CWnd* parent, long shainId, const char* name, long toKey, long* fromKey, int western, int kind);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual long DefaultSource() const;
  // 開始: the checks, then Store.
  virtual void Start();
  // The source stored for the caller and the dialog ended with IDOK.
  void Store(long from);

  // The year part of a year-month as the dialog shows it; false when it
  // cannot be formatted.
  bool YearText(long ym, char* out, size_t size);
  void NormaliseYear();

  ClT050Proc* m_proc;
  long m_shainId;
  const char* m_name;
  long m_toYM;
  long* m_fromYM;
  int m_western;
  const StT050060MAKIDS* m_ids;
  CDialogSub* m_sub = nullptr;
};

// What both past ledgers' fixed tax reduction entries share: per row (a
// month or a bonus payment) the income tax before the reduction, the
// reduction and the tax withheld, checked as they are left; the whole
// reduction, what pay and bonuses took of it and what remains, which may
// not be negative. 設定 saves in one transaction; the caller's flags change
// only once that was stored, and a failed save keeps the dialog open with
// what was typed.
class ClT050060GenzeiD : public CDialog, public CDlgSub {
 public:
  ~ClT050060GenzeiD() override;
  INT_PTR DoModal() override;

  // Whether row 1-n was locked at start-up.
  bool Locked(int row) const { return row >= 1 && row <= m_form.rows && m_locked[row - 1]; }

 protected:
  struct Form {
    UINT dlg;
    int rows;
    UINT set, firstLabel;
    const char* help;
    long remainMsg;
  };
  // changed: the caller's flags, one a row; a row whose figures changed
  // gets 1 once its save was stored, and none is cleared.
  ClT050060GenzeiD(CWnd* parent, const Form& form, int* changed);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // After the keyboard base: the reads, the texts and the locks; a
  // negative result is shown and ends the dialog.
  virtual long Start() = 0;
  virtual UINT EditId(int row, int column) const = 0;
  virtual void CalcTotal() = 0;
  virtual long SaveData(int* flags) = 0;

  void TakeEdits();
  void DispData();
  bool CheckRemain();
  void OnKillfocusAmount(UINT id);
  void OnSetBtn();
  // The text slot and upper limit of an edit; null for another id.
  std::string* SlotOf(UINT id, int64_t* limit);
  static std::string AmountText(int64_t stored);
  static bool ParseAmount(const std::string& text, int64_t* stored);

  Form m_form;
  int* m_changed;
  CDialogSub* m_sub = nullptr;
  std::string m_pre[12], m_red[12], m_tax[12], m_label[4];
  bool m_locked[12] = {};
};

class ClT050TeigakuGenzeiD : public ClT050060GenzeiD {
 public:
  // changed: the caller's twelve month flags, January first.
  ClT050TeigakuGenzeiD(CWnd* parent, ClT050Proc* proc, const StSHEDINFO& shain, long year, int* changed);
  ~ClT050TeigakuGenzeiD() override;

 protected:
  long Start() override;
  UINT EditId(int month, int column) const override;
  void CalcTotal() override;
  long SaveData(int* flags) override;

 private:
  long LoadData();
  long ReadIncomeTax();
  void LockRows();

  ClT050Proc* m_proc;
  StSHEDINFO* m_shain;  // the dialog's own copy
  long m_year;
};

// The certificate screen's dialogs: the search (22178), the options of the
// four documents (22174-22177) with their shared print range, and the
// dismissal reasons (22308). Each edits copies and writes back on OK only.
#pragma once

#include <vector>

#include "J040Records.h"
#include "Statictip.h"
#include "win/afxwnd.h"

class CDialogSub;
class CCheckListBox;
class ClJ040Conv;
class ClJ040Proc;

// Edits a private copy of the search conditions. Call SetConv and SetCond before DoModal, and take
// the result with GetCond after IDOK.
class ClJ040ShuD : public CDialog {
 public:
  explicit ClJ040ShuD(CWnd* parent);
  ~ClJ040ShuD() override;
  void SetConv(ClJ040Conv* conv) { m_conv = conv; }
  void SetCond(const StJ040COND& cond);
  void GetCond(StJ040COND* cond) const { *cond = m_cond; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The default OK command runs the same checks as the start button instead of closing the dialog
  // directly.
  void OnOK() override { OnStart(); }
  void OnCancel() override;

 private:
  void ShowCond();
  void OnStart();
  void KindChanged();
  void EnableRetire();
  long Code(int id);
  long Date(int id);
  void ShowCode(int id);
  void ShowDate(int id);
  // Created in OnInitDialog and deleted by the destructor, so it is null until the dialog has been
  // opened.
  CDialogSub* m_sub = nullptr;
  ClJ040Conv* m_conv = nullptr;
  StJ040COND m_cond{};
  ClStatictip m_tip;
};

// The four option dialogs: the print range group and the print date, with
// each document's own controls in the hooks.
class ClJ040PrnBase : public CDialog {
 public:
  // The help pointer is kept, not the text, so it must stay valid as long as the dialog; the
  // derived classes pass literals.
  ClJ040PrnBase(UINT id, CWnd* parent, const char* help);
  ~ClJ040PrnBase() override;
  void SetProc(ClJ040Proc* proc) { m_proc = proc; }
  void SetConv(ClJ040Conv* conv) { m_conv = conv; }
  // Keeps the caller's record by pointer. It must outlive the dialog, and OnSet replaces its
  // contents on success.
  void SetPrnInfo(StJ040PRNINFO* prn) { m_prn = prn; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSet(); }

  // The document's own part: set up, checked before the range (false:
  // refused, the message shown), stored into the copy, clicks and keys.
  virtual void InitOwn() {}
  // An override that returns false must have called Refuse, because OnSet then stops without a
  // message of its own.
  virtual bool CheckOwn() { return true; }
  // Writes into the record passed in, not m_prn, since the range may still be added to that copy
  // before it is taken over.
  virtual void StoreOwn(StJ040PRNINFO*) {}
  virtual void CommandOwn(int, int) {}
  virtual void KeyOwn(UINT) {}
  // Must return the date field inside the record passed in: OnSet calls it with its copy,
  // OnInitDialog with m_prn. The field has to hold 27 bytes.
  virtual char* DateOf(StJ040PRNINFO* prn) = 0;

  void Refuse(long code, int focus);
  void Enable(int id, bool on);
  CDialogSub* m_sub = nullptr;
  ClJ040Proc* m_proc = nullptr;
  ClJ040Conv* m_conv = nullptr;
  StJ040PRNINFO* m_prn = nullptr;

 private:
  void OnSet();
  void EnableRange();
  bool CheckRange(std::vector<int32_t>* rows, long* from, long* to);
  long Code(int id);
  UINT m_id;
  const char* m_help;
  CCheckListBox* m_list = nullptr;
  // Numeric employee codes, one per list row and in the same order; CheckRange depends on equal
  // indexes.
  std::vector<long> m_codes;
};

class ClJ040PrnD1 : public ClJ040PrnBase {
 public:
  explicit ClJ040PrnD1(CWnd* parent);

 protected:
  void InitOwn() override;
  bool CheckOwn() override;
  void StoreOwn(StJ040PRNINFO* prn) override;
  void CommandOwn(int id, int code) override;
  char* DateOf(StJ040PRNINFO* prn) override { return prn->JireiDate; }

 private:
  long Numbering();
};

// Has no options of its own, so it supplies just its date field and leaves the other hooks empty.
class ClJ040PrnD2 : public ClJ040PrnBase {
 public:
  explicit ClJ040PrnD2(CWnd* parent);

 protected:
  char* DateOf(StJ040PRNINFO* prn) override { return prn->ZaishokuDate; }
};

class ClJ040PrnD3 : public ClJ040PrnBase {
 public:
  explicit ClJ040PrnD3(CWnd* parent);

 protected:
  void InitOwn() override;
  void StoreOwn(StJ040PRNINFO* prn) override;
  void CommandOwn(int id, int code) override;
  void KeyOwn(UINT key) override;
  char* DateOf(StJ040PRNINFO* prn) override { return prn->TaishokuDate; }

 private:
  void Reasons();
};

// Opened from ClJ040PrnD3 on the same record. Call SetParam before DoModal, as OnInitDialog reads
// the record unchecked.
class ClJ040PrnD3Reason : public CDialog {
 public:
  explicit ClJ040PrnD3Reason(CWnd* parent);
  ~ClJ040PrnD3Reason() override;
  void SetParam(StJ040PRNINFO* prn) { m_prn = prn; }
  // The six dismissal kinds' texts.
  static const char* KindText(long kind);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSet(); }
  void OnCancel() override;

 private:
  void OnSet();
  CDialogSub* m_sub = nullptr;
  StJ040PRNINFO* m_prn = nullptr;
};

class ClJ040PrnD4 : public ClJ040PrnBase {
 public:
  explicit ClJ040PrnD4(CWnd* parent);

 protected:
  void InitOwn() override;
  bool CheckOwn() override;
  void StoreOwn(StJ040PRNINFO* prn) override;
  void CommandOwn(int id, int code) override;
  char* DateOf(StJ040PRNINFO* prn) override { return prn->MeiboDate; }

 private:
  void EnableModes();
  void ShowYM(int id);
  // Sets ok in either case; the returned month is meaningful just when ok is true.
  long YM(int id, bool* ok);
};

// Input-method control and the dialog edit subclass.
// CFep opens the input method of one control in full-width native or in
// half-width katakana mode and closes it again, restoring the mode bits it
// changed. CEditSub is what CDlgSb attaches to the edits of a dialog: it
// hands the keys back to the dialog, applies the edit's input-method mode
// whenever it gets the focus, and can feed the reading of what is composed
// into a linked reading edit as half-width katakana.
#pragma once

#include <wlib/ctlbases.h>

class CDlgSb;
struct HIMC__;

// Posted by an edit to itself to switch its input method on at once.
#define WM_EDITSUB_FEPON 10524

class CFep {
 public:
  CFep() = default;
  int FepOn(CWnd* window, short a, short b, short kana);
  void KanaOn(CWnd* window, short a, short b) { FepOn(window, a, b, 1); }
  void FepOff();
  static void FepAbsOff(CWnd* window);
  static void FepAbsOff(HWND window);

 private:
  CWnd* m_pWnd = nullptr;
  HIMC__* m_hImc = nullptr;
  int m_bOpened = 0;
  short m_nSaved = 0;
};

// The reading link shared by CEditSub and CEditStr: the reading buffer and
// the composed reading, with the limit of the reading field.
struct EditKanaLink {
  char reading[1024] = {};
  char composed[1024] = {};
  int composing = 0;
  // Returns true when the message was handled (it has then been passed to
  // the default window procedure).
  bool Handle(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, CWnd* field, UINT limit, LRESULT* result);
};

class CEditSub : public CEdit {
 public:
  explicit CEditSub(int selectMode = 0) : m_nSelMode(selectMode) {}
  ~CEditSub() override;
  int Init(CDlgSb* owner, HWND window, UINT position, short wantReturn);
  int SetFep(short onNow, short reservedA, short reservedB, short kanaMode, CWnd* readingField);
  void FepAbsOff();
  void SetSelectMode(int mode) { m_nSelMode = mode; }
  CWnd* GetReadingField() const { return m_pKana; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg LRESULT OnFepOn(WPARAM, LPARAM);

 private:
  int m_nPos = 0;
  HWND m_hWndCtl = nullptr;
  CDlgSb* m_pOwner = nullptr;
  CFep* m_pFep = nullptr;
  short m_nResA = 0;
  short m_nResB = 0;
  short m_nKana = 0;
  int m_bFepOn = 0;
  short m_nWantReturn = 0;
  CWnd* m_pKana = nullptr;
  EditKanaLink m_link;
  int m_nSelMode = 0;
};

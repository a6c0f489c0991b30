// CDlgSub: the small utility object a dialog holds next to its CDlgSb:
// centring on the screen, a temporary switch of the help file and help
// context, range checks and number texts (thin forwarders to CCheck and
// CConv).
#pragma once

#include <win/types.h>

class CDialog;
class CString;

class CDlgSub {
 public:
  CDlgSub();
  ~CDlgSub();
  CDlgSub(const CDlgSub&) = delete;
  CDlgSub& operator=(const CDlgSub&) = delete;

  void ChangeHelp(DWORD helpContext, UINT* helpContextVariable);
  void CenteringDialog(CDialog* dialog);

  BOOL ValueCheck(const char* text, short minimum, short maximum);
  BOOL ValueCheck(CString text, short minimum, short maximum);
  BOOL ValueCheck(const char* text, LONG minimum, LONG maximum);
  BOOL ValueCheck(CString text, LONG minimum, LONG maximum);
  BOOL ValueCheck(const char* text, float minimum, float maximum);
  BOOL ValueCheck(CString text, float minimum, float maximum);
  BOOL ValueCheck(const char* text, double minimum, double maximum);
  BOOL ValueCheck(CString text, double minimum, double maximum);

  void CommaStr(char* buffer, short value);
  void CommaStr(char* buffer, LONG value);
  void CommaStr(char* buffer, float value, short decimals);
  void CommaStr(char* buffer, double value, short decimals);
  void KanjiCopy(BYTE* destination, BYTE* source, short length);

 private:
  const char* m_pszSavedHelp = nullptr;
  UINT m_nSavedContext = 0;
  UINT* m_pContext = nullptr;
};

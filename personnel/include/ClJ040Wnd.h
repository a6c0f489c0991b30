// The notices and certificates screen (J040, 13040): the employees of a
// search, and for them the transfer notice, the employment and retirement
// certificates and the worker register, printed as J040-J043.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/BaseWnd.h"

class ClJ040Proc;
class ClJ040Conv;
struct StJ040COND;
struct StJ040PRNINFO;

class ClJ040Wnd : public ClBaseWnd {
 public:
  ClJ040Wnd();
  ~ClJ040Wnd() override;

  // Runs the search first; non-zero when the window exists. Every other
  // ending has deleted the object.
  int Create(const char* title, long style) override;

  // For tests and the print owner.
  long GetShainCount() const { return m_count; }
  ClJ040Proc* GetProc() const { return m_proc; }
  const StJ040COND& GetCond() const;
  StJ040PRNINFO* GetPrnInfo() const { return m_prn; }
  // The cells the grid shows for list row n (columns 1 to 6) and its colour.
  long RowTexts(long n, std::vector<std::string>* cells, unsigned long* colour, long* fusen);

  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  long CreateDataAfter() override;
  void OnF1Key() override;
  void OnF5Key() override;
  void OnF8Key() override;
  void OnClose() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;

 private:
  long MakePrintList();
  void SetDefaults();
  void ShowKind();

  long m_count = 0;
  ClJ040Proc* m_proc = nullptr;
  ClJ040Conv* m_conv = nullptr;
  StJ040COND* m_cond = nullptr;
  StJ040PRNINFO* m_prn = nullptr;
  std::vector<int32_t> m_list;
  std::string m_title;
};

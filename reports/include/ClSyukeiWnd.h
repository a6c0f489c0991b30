// The window of the salary and bonus tallies, one implementation: the
// conditions dialog before the window exists, one tally into the
// processing object, a grid with fixed heading columns that asks for its
// rows 50 at a time, a grand-total line, F7 for new conditions and a
// reload on a change broadcast. What the two windows differ in is a
// StSyukeiWndKind; ClK020Wnd and ClK030Wnd are it made with their kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClSyukeiProc.h"
#include "frame/BaseWnd.h"
#include "wlib/intermtrx.h"

struct StSyukeiWndKind;


// The conditions of either tally by field name.
struct StSyukeiJoken {
  long jun, from, to, group, bumon, kbn, zeroShain, shainKbn, allItem, zeroItem, fromMonth, toMonth;
};

class ClSyukeiWnd : public ClBaseWnd {
 public:
  enum { kCols = kSyukeiCols, kPage = 50, kCell = 35 };
  ~ClSyukeiWnd() override;

  // Non-zero when the window exists; every other ending has deleted it.
  int Create(const char* title, long style) override;
  long CreateData() override;
  long CreateCtrl() override;
  int InitMtrx() override;
  void ShowMtrxTotal(CDC* dc) override;
  void ReloadData() override;
  void OnF1Key() override;
  void OnF7Key() override;
  // F8: the print dialog and the output chosen, kind 0 (items by employee).
  void OnF8Key() override;
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  // The salary tally's saved subtitle, or the default of the period
  // (stored when nothing or another period was saved).
  long LoadSubTitle();
  // The detail button of the print dialog: the item pages' dialog.
  long SetShousaiBtnFlag(WPARAM wParam, LPARAM lParam) override;
  long PrnShousai(WPARAM wParam, LPARAM lParam) override;
  StSYUKEISUBTITLE& SubTitle() { return m_SubTitle; }
  // The rows of the tally, every item column included, to a file or the
  // clipboard through the text-output dialog.
  void OnF9Key() override;
  long OnMtrxOutData(WPARAM wParam, LPARAM lParam) override;
  long OnBtnClicked(WPARAM wParam, LPARAM lParam) override;

  // The cells of grid row `row` and its colour (0x00BBGGRR), moving the
  // page when the row is outside it; alignment[1..2] get the alignment
  // set for heading columns 1 and 2 (0 not set). 0 or a negative id.
  long RowTexts(long row, std::vector<std::string>* cells, unsigned long* colour, int alignment[3]);
  // The totals line: column, alignment and text of each cell drawn.
  struct TotalCell {
    int col, align;
    std::string text;
  };
  std::vector<TotalCell> TotalTexts();
  // Screen (0) or print (1) forms of the period, department and pay-group texts.
  void GetJokenStr(std::string* kikan, std::string* bumon, std::string* group, int forPrint);

  // For tests.
  ClSyukeiProc* GetProc() const { return m_pProc; }
  StSyukeiJoken Joken() const;
  StK020JOKEN& Joken020() { return m_Joken20; }
  StK030JOKEN& Joken030() { return m_Joken30; }
  long GetRowCnt() const { return m_nRowCnt; }
  long GetShainCnt() const { return m_nShainCnt; }
  long GetDispColCnt() const { return m_nDispColCnt; }
  long GetDispItemCnt() const { return m_nDispItemCnt; }
  long GetItemOverFlag() const { return m_nItemOverFlag; }
  long GetMtrxTopRow() const { return m_nMtrxTop; }
  long GetPageReads() const { return m_nPageReads; }
  long GetFixedCols() const { return Joken().jun == 0 ? 2 : 3; }
  const char* ShownTitle(int i) const { return i >= 0 && i < kCols ? m_pShown[i] : ""; }
  const char* AllTitle(int i) const { return i >= 0 && i < kCols ? m_pAll[i] : ""; }
  const StSYUKEIPRNSHAIN& PrnShain() const { return m_PrnShain; }
  const StSYUKEIPRNBUMON& BumonList() const { return m_BumonList; }
  std::string TitleBarText() const { return GetTitleText(); }
  const char* HeadingText(int i) const { return i >= 0 && i < 2 ? m_CtrlItem[i].label : ""; }

 protected:
  explicit ClSyukeiWnd(const StSyukeiWndKind& kind);

 private:
  // The tax-reduction record's detail dialog; what a detail dialog's
  // result makes of the print dialog's request (failures shown, 0).
  long RunGenzeiDialog(CWnd* parent);
  long PrnShousaiResult(CWnd* parent, long r);
  // 0 chosen, -1 cancelled or failed (shown), -10007 no record.
  long DispJokenDlg(void* record);
  long SyukeiData();
  long MakeMidashi();
  long ReadMtrxData();
  long InitPrnShain();
  void SetMtrxFormat();
  void SetTitleJun();
  void SetFuncBarKeyState();
  void Rebuild(int fromF7);
  void Show(long id);
  void SetHeadings(const std::string& kikan, const std::string& bumon, const std::string& group);
  void PutJoken(const StSyukeiJoken& j);

  const StSyukeiWndKind& m_kind;
  ClSyukeiProc* m_pProc = nullptr;
  StSYUKEIROW* m_pMtrxBuf = nullptr;
  long m_nMtrxTop = 0;
  long m_nMtrxMax = kPage;
  long m_nRowCnt = 0, m_nShainCnt = 0, m_nItemCnt = 0, m_nDispItemCnt = 0, m_nItemOverFlag = 0;
  char m_szCompName[81] = {};
  long m_nGengou = 0;
  StK020JOKEN m_Joken20{};
  StK030JOKEN m_Joken30{};
  StSYUKEIPRNSHAIN m_PrnShain{};
  StSYUKEISUBTITLE m_SubTitle{};
  StSYUKEIPRNITEMLIST m_PrnItem;
  HGLOBAL m_hShainList = nullptr;
  long m_nPrnKind = 0;
  StSYUKEIPRNBUMON m_BumonList{};
  long m_nPrnArrange = 0;
  long m_nItemColCnt = 0, m_nDispColCnt = 0;
  long m_nPageReads = 0;
  std::string m_title;
  // The screen tables: shown and all column titles, alignments, cell formats.
  std::vector<std::string> m_shown, m_all;
  char* m_pShown[kCols] = {};
  char* m_pAll[kCols] = {};
  short m_nAlign[kCols] = {};
  MTRX_DLINE m_Format[kCols] = {};
};

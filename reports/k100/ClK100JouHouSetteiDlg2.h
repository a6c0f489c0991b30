// Dialog 9342 "申請-情報入力(２／２)", page 2 of the applicant data: the
// receiving office (a pension office by prefecture and municipality, or a
// union from a list that can be narrowed), the company, its representative
// and the person who applies. 申請する checks and saves the page through
// the submission, which ends the page as its result says.
#pragma once

#include <string>
#include <vector>

#include "Statictip.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"
#include "wlib/editsub.h"

class ClK100Proc;
struct ITevarinZip;
struct StK100CSVROW;
struct StK100SHINSEIINFO;
struct StK100TEISHUTSUAREA;
struct StK100TEISHUTSUSAKI;

class ClK100JouHouSetteiDlg2 : public CDialog, public CDlgSub {
 public:
  // The zip component is made here: without it the page cannot send, and
  // the constructor throws a CFileException naming "Tevarin.Zip.dll".
  ClK100JouHouSetteiDlg2(CWnd* parent, StK100SHINSEIINFO* rec, std::vector<StK100CSVROW>* rows,
                         const std::string& csvFolder, ClK100Proc* proc);
  ~ClK100JouHouSetteiDlg2() override;
  INT_PTR DoModal() override;

  long SaveInputs();
  long CheckInputs();
  static const char* LegalFormName(long index);
  const std::string& CsvFolder() const { return m_csvFolder; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override;
  void OnSubmit();
  void OnPrev();
  void OnHelp();
  void OnCopyRepresentative();
  void OnFilter();
  void OnPartialMatch();
  void OnPrefChange();
  void OnCityChange();
  void OnLegalChange();
  void OnKindChange();
  void OnSetFocusEdit(UINT id);
  void OnKillFocusEdit(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadSavedInputs();
  void InitLists();
  void FillMunicipalities(long pref);
  void FillOffices(long pref, long city);
  void FilterUnions(const std::string& text);
  long FindTargetIndex(long id, long kind);
  void EnableCorporateControls(long corporate);
  void EnableUnionFilter(bool checked);
  long LoadInputs();
  void FillFromCompany();
  std::string Text(UINT id);
  long Sel(UINT id);
  void Enable(UINT id, BOOL on);

  CWnd* m_parent;
  StK100SHINSEIINFO* m_rec;
  std::vector<StK100CSVROW>* m_rows;
  std::string m_baseFolder, m_csvFolder;
  ClK100Proc* m_proc;
  ITevarinZip* m_zip = nullptr;
  ClStatictip m_tip;
  CFep m_fep;
  std::vector<StK100TEISHUTSUAREA> m_areas;
  std::vector<StK100TEISHUTSUSAKI> m_offices, m_unions;
  long m_lastPref = -1;
  std::string m_kept[160];
};

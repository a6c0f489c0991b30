// The business-form collection (J050, 13050): a category and a document
// with its picture; a numbered copy of its template in the documents
// folder, an existing workbook or the template itself opened in the
// desktop's spreadsheet program.
#pragma once

#include <string>
#include <vector>

#include "win/afxwnd.h"

class CDialogSub;
class CKsmDIB;
struct J050Catalogue;

class ClJ050Dlg : public CDialog {
 public:
  explicit ClJ050Dlg(CWnd* parent);
  ~ClJ050Dlg() override;
  // 1: opened from the part-time menu (パート関係の手続書類 first).
  void SetPartMode(int partMode) { m_part = partMode ? 1 : 0; }

  // For tests: the folders, the mode and whether a picture is shown.
  const std::string& TemplateFolder() const { return m_templates; }
  const std::string& OutputFolder() const { return m_output; }
  int Mode() const { return m_mode; }
  bool HasPicture() const { return m_loaded; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { Run(); }
  void OnCancel() override { EndDialog(IDCANCEL); }

 private:
  void Fail(long code);
  void FillDocuments();
  void LoadPicture();
  void Paint();
  void ModeChanged();
  void Browse();
  void Run();
  std::string Document() const;

  CDialogSub* m_sub = nullptr;
  CKsmDIB* m_dib = nullptr;
  bool m_loaded = false;
  std::string m_templates, m_output;
  J050Catalogue* m_cat = nullptr;
  long m_category = 0;
  int m_mode = 0;
  bool m_remembered = false;
  int m_part = 0;
};

// Dialog 9412 "申請-メッセージ確認": one notice of an application with its
// official documents, saved together into a folder the clerk picks
// (一括取得). An application still to be re-applied has no notice at the
// portal: its rejection text is made from the reference query's errors.
#pragma once

#include <memory>
#include <string>

#include "win/afxwnd.h"
#include "wlib/listctrlsub.h"

class ClK100Proc;
struct StPSMessageAppInfo;
struct StPSReferenceNumberInfo;

struct StK100NoticeInput {
  std::string noticeId;
  long calendar = 0, targetKind = 0, status = -1;
  std::string procedureName, destination, number;
};

class ClK100MsgAppD : public CDialog {
 public:
  ClK100MsgAppD(CWnd* parent, const StK100NoticeInput& in, const StPSMessageAppInfo* notice);
  ~ClK100MsgAppD() override;
  INT_PTR DoModal() override;
  // The rejection text of a reference query's errors, lines whole.
  static std::string RejectionText(const StPSReferenceNumberInfo& ref, ClK100Proc* proc);
  const std::string& SaveFolder() const { return m_folder; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnDownload();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();

  StK100NoticeInput m_in;
  std::unique_ptr<StPSMessageAppInfo> m_notice;
  ClK100Proc* m_proc = nullptr;
  ClListCtrlSub m_list;
  std::string m_folder;
  long m_docs = 0, m_rows = 0;
};

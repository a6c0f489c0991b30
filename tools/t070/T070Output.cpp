// The distribution's slip pages on their forms and the preview of a run:
// the pages are laid out by the payslip layouts of the shared library (one
// copy a page), bound into the form by the print library's page binding,
// and written through the object's own report-form engine.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <list>
#include <new>
#include <string>
#include <vector>

#include "ClCmnSupply.h"
#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClT070Proc.h"
#include "FormEng.h"
#include "Pagesmith.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "print/FormPage.h"
#include "print/PrnMgr.h"
#include "win/process.h"
#include "win/afxwnd.h"
#include "win/dataroot.h"
#include "win/paths.h"

namespace {

// One slip a page; the KF230 family in the part that holds 22 rows.
ClSupplyStyle T070SlipStyle() {
  ClSupplyStyle s;
  s.copies = 1;
  s.part = 3;
  return s;
}

constexpr long kT070Aborted = 27624;
constexpr const char* kT070PreviewFolder = "C:\\Temp\\Wagemont\\T070Preview\\";
constexpr long kT070OutputFailed = -27602;

}  // namespace

void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF210PRINTFIELD& rec, ClSupplyPage& page) {
  ClCmnKF210Supply::MakePage(cmn, rec, page, T070SlipStyle());
}
void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF211PRINTFIELD& rec, ClSupplyPage& page) {
  ClCmnKF211Supply::MakePage(cmn, rec, page, T070SlipStyle());
}
void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF230PRINTFIELD& rec, ClSupplyPage& page) {
  ClCmnKF230Supply::MakePage(cmn, rec, page, T070SlipStyle());
}
void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF231PRINTFIELD& rec, ClSupplyPage& page) {
  ClCmnKF231Supply::MakePage(cmn, rec, page, T070SlipStyle());
}
void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF232PRINTFIELD& rec, int fuutoOption,
                              ClSupplyPage& page) {
  ClSupplyStyle s = T070SlipStyle();
  s.breakdown = fuutoOption == 0;
  ClCmnKF232Supply::MakePage(cmn, rec, page, s);
}
void ClT070Proc::MakeSlipPage(const StCMNPRINTFIELD& cmn, const StA4YOKOPRINTFIELD& rec, ClSupplyPage& page) {
  ClCmnA4YOKOSupply::MakePage(cmn, rec, page, T070SlipStyle());
}

long ClT070Proc::SendPage(ClSupplyPage& page) {
  StFORMINFO form{};
  form.nFlagCount = static_cast<int32_t>(page.flags.size());
  form.nObjCount = static_cast<int32_t>(page.objs.size());
  form.pFlag = page.flags.empty() ? nullptr : page.flags.data();
  form.pObj = page.objs.data();
  SetFormData(form);
  return 0;
}

#define WM_T070_PRINTOUT(Fn, Rec, Build, Printer)                          \
  long ClT070Proc::Fn(const StCMNPRINTFIELD& cmn, const Rec& rec) {        \
    if (m_nPrnMgrOutput) {                                                 \
      StCMNPRINTFIELD c = cmn;                                             \
      Rec r = rec;                                                         \
      return Printer().PrintOut(&c, &r);                                   \
    }                                                                      \
    ClSupplyPage page;                                                     \
    try {                                                                  \
      Build;                                                               \
    } catch (const std::bad_alloc&) {                                      \
      ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");      \
      ClPrnMgr::Instance()->SetErrCode(-10450);                            \
      return -10450;                                                       \
    }                                                                      \
    return SendPage(page);                                                 \
  }
WM_T070_PRINTOUT(PrintOutKF210, StKF210PRINTFIELD, MakeSlipPage(cmn, rec, page), ClCmnKF210Supply)
WM_T070_PRINTOUT(PrintOutKF211, StKF211PRINTFIELD, MakeSlipPage(cmn, rec, page), ClCmnKF211Supply)
WM_T070_PRINTOUT(PrintOutKF230, StKF230PRINTFIELD, MakeSlipPage(cmn, rec, page), ClCmnKF230Supply)
WM_T070_PRINTOUT(PrintOutKF231, StKF231PRINTFIELD, MakeSlipPage(cmn, rec, page), ClCmnKF231Supply)
WM_T070_PRINTOUT(PrintOutKF232, StKF232PRINTFIELD, MakeSlipPage(cmn, rec, m_nFuutoOption, page), ClCmnKF232Supply)
WM_T070_PRINTOUT(PrintOutA4YOKO, StA4YOKOPRINTFIELD, MakeSlipPage(cmn, rec, page), ClCmnA4YOKOSupply)
#undef WM_T070_PRINTOUT

void ClT070Proc::FillSlipFields(long ordinal, int layout, const StPBPRNSTATE& settings, int kind) {
  if (kind != kPay && kind != kBonus) return;
  if (layout < 1 || layout > 6) layout = 1;
  if (kind == kPay) {
    if (layout == 6) FillPaySlipA4YOKO(ordinal, settings);
    else if (layout <= 2) FillPaySlipKF210(ordinal, layout - 1, settings);
    else if (layout == 4) FillPaySlipKF231(ordinal, 3, settings);
    else FillPaySlipKF230(ordinal, layout - 1, settings);
    return;
  }
  if (layout == 6) FillBonusSlipA4YOKO(ordinal, settings);
  else FillBonusSlip(ordinal, layout - 1, settings);
}

void ClT070Proc::SetFormData(const StFORMINFO& page) {
  CString path;
  ClFileMgr::Instance()->GetExePath(path);
  ClFileMgr::AddBackSlash(path);
  path += "pform\\" + m_form.strForm + ".crf";
  if (path.GetLength() >= 260) {
    ClMsgMgr::Instance()->SetDtlMsg("対象となるフォームファイルのパスがファイル名として長すぎます。");
    return;
  }
  for (IDispatch** p : {&m_pObjects, &m_pForm})
    if (*p) {
      (*p)->Release();
      *p = nullptr;
    }
  if (!m_pEngine) {
    ClMsgMgr::Instance()->SetDtlMsg("帳票エンジンがありません。");
    return;
  }
  try {
    prn::ApplyFormPage(m_pEngine, path, m_shoshiki, m_shoshiki.nFirstPage, m_nPdfOutput, page, &m_pForm,
                       &m_pObjects);
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
  }
}

long ClT070Proc::CreateEngine() {
  if (m_pEngine) return 0;
  formeng::Register();
  const HRESULT hr = CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&m_pEngine));
  if (FAILED(hr) || !m_pEngine) {
    m_pEngine = nullptr;
    ClMsgMgr::Instance()->SetDtlMsg(hr);
    return kT070OutputFailed;
  }
  return 0;
}

void ClT070Proc::ReleaseEngine() {
  for (IDispatch** p : {&m_pObjects, &m_pForm, &m_pEngine})
    if (*p) {
      (*p)->Release();
      *p = nullptr;
    }
}

bool ClT070Proc::OutputSlipPage(long ordinal, const StT070OUTPUTREQ& req) {
  // A failed fill must not leave the page before it in the form.
  for (IDispatch** p : {&m_pObjects, &m_pForm})
    if (*p) {
      (*p)->Release();
      *p = nullptr;
    }
  if (req.nKind == kPay || req.nKind == kBonus) {
    FillSlipFields(ordinal, m_nLayout + 1, req.slip, req.nKind);
  } else {
    MakeWithholdingSlip(req.nYear, ordinal, 0, 0, req.yearEndSelection);
  }
  // A fill that opened no form has nothing to output: its detail stays.
  if (!m_pForm) return false;
  prn::OutputFormPage(m_pEngine, m_pForm, req.shoshiki);
  return true;
}

long ClT070Proc::WriteEmployeePdf(long ordinal, const StT070OUTPUTREQ& req) {
  return WritePagesPdf({ordinal}, req, nullptr);
}

long ClT070Proc::WritePagesPdf(const std::vector<long>& ordinals, const StT070OUTPUTREQ& req, ClScaleDlg* progress) {
  m_nPdfOutput = 1;
  m_lGroup = req.lGroup;
  if (CreateEngine() != 0) return kT070OutputFailed;
  try {
    wpcom::Invoke(m_pEngine, formeng::kResetDocument, DISPATCH_METHOD, nullptr, {});
    wpcom::Invoke(m_pEngine, formeng::kBeginPdf, DISPATCH_METHOD, nullptr,
                  {wpcom::VarI4(1), wpcom::VarBstr(req.strPath)});
    const double step = ordinals.empty() ? 0 : 100.0 / static_cast<double>(ordinals.size());
    for (size_t i = 0; i < ordinals.size(); ++i) {
      const long p = static_cast<long>(i) + 1;
      if (progress) {
        char text[64];
        std::snprintf(text, sizeof text, "%ld ページ目を出力中...", p);
        progress->DispScaleMsg(text);
      }
      if (!OutputSlipPage(ordinals[i], req)) {
        ReleaseEngine();
        return kT070OutputFailed;
      }
      if (progress) {
        progress->DispScale(static_cast<long>(static_cast<double>(p) * step));
        if (progress->CheckAbort()) {
          ReleaseEngine();
          return kT070Aborted;
        }
      }
      wpcom::Invoke(m_pForm, formeng::kClearPage, DISPATCH_METHOD, nullptr, {});
    }
    if (progress) progress->EndScale();
    wpcom::Invoke(m_pEngine, formeng::kEndPdf, DISPATCH_METHOD, nullptr, {});
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    ReleaseEngine();
    return kT070OutputFailed;
  }
  return 0;
}

long ClT070Proc::WritePreviewPdf(const StT070OUTPUTREQ& req) {
  ClScaleDlg progress(32775, req.pParent);
  progress.StartScale(req.pParent, "PDF出力", "PDF出力準備中...", 1, "中断");
  std::vector<long> ordinals;
  for (const StPDFSPLITINFO& e : ClPrnMgr::Instance()->PDFSplits())
    if (e.nSelect) ordinals.push_back(e.nFirstPage);
  const long written = WritePagesPdf(ordinals, req, &progress);
  progress.EndScale();
  if (written != 0) return written;
  ReleaseEngine();
  // The preview is not protected: the tool only rewrites it whole.
  const std::string host = static_cast<const char*>(req.strPath);
  if (pagesmith::Result r = pagesmith::Protect("", host, host); !r) {
    ClMsgMgr::Instance()->SetDtlMsg(r.detail.c_str());
    return kT070OutputFailed;
  }
  HWND owner = req.pParent ? req.pParent->GetSafeHwnd() : nullptr;
  const auto shown =
      reinterpret_cast<intptr_t>(ShellExecute(owner, "open", req.strPath, nullptr, nullptr, SW_SHOWMAXIMIZED));
  if (shown <= 32) ClMsgMgr::Instance()->DispErrMsg(req.pParent, -33017, 0, nullptr, req.strPath.GetString());
  return 0;
}

long ClT070Proc::MakePreviewFolder(CString& folder, bool fresh) {
  const std::string host = wp::ToHostPath(kT070PreviewFolder);
  std::error_code ec;
  // What an earlier run left (it ended without closing its screen) goes
  // first: those previews carry no password.
  if (!host.empty() && fresh) std::filesystem::remove_all(host, ec);
  if (host.empty() || ec || !wp::MakePrivateFolders(host) || ::chmod(host.c_str(), 0700) != 0) {
    ClMsgMgr::Instance()->SetDtlMsg((std::string("FilePath : ") + kT070PreviewFolder).c_str());
    return -10015;
  }
  folder = kT070PreviewFolder;
  return 0;
}

void ClT070Proc::RemovePreviewFolder() {
  const std::string host = wp::ToHostPath(kT070PreviewFolder);
  std::error_code ec;
  if (!host.empty()) std::filesystem::remove_all(host, ec);
}

// The print manager's protocol with the owner window: preparation and the
// print dialog, the passes of print and preview through the report view,
// the page producer with its cache of drawn pages, and the logs.
#include "print/PrnMgr.h"

#include <cstdio>
#include <cstring>

#include "CChildWinInfo.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "frame/BaseWnd.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "prnint.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "win/globalmem.h"
#include "win/mbcs.h"

// The one shared manager. Instance() fills it on first use and Release() empties it again, so a
// later Instance() starts over with a fresh object.
ClPrnMgr* ClPrnMgr::pInstance = nullptr;

namespace {

// Set through SetViewMaker(). StartPrint and StartPreview test it for null and report -10404
// instead of calling through it.
ClPrnViewMaker g_viewMaker = nullptr;

// What the screen framework asks of the print library.
class PrintLink final : public ClBasePrintLink {
 public:
  // Goes through Instance(), which builds the manager if none exists, so the null test covers only
  // a failed allocation.
  void SetShoshikiFlag(unsigned long flags) override {
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->SetShoshikiFlag(flags);
  }
  long GetPaperSizeString(CString& paper) override {
    ClPrnMgr* m = ClPrnMgr::Instance();
    return m ? m->GetPaperSizeString(paper) : -10000;
  }
};
PrintLink g_link;

HWND Hwnd(CWnd* w) { return w ? w->GetSafeHwnd() : nullptr; }

}  // namespace

// Can return null, because the object is allocated with nothrow new. The framework gets its link
// only once a manager exists to answer it.
ClPrnMgr* ClPrnMgr::Instance() {
  if (!pInstance) {
    pInstance = new (std::nothrow) ClPrnMgr;
    if (pInstance) ClBaseWnd::SetPrintLink(&g_link);
  }
  return pInstance;
}

// The link is withdrawn together with the pointer. A framework call arriving later through the
// link would reach Instance() and quietly build a new manager.
void ClPrnMgr::Release() {
  if (pInstance == this) {
    pInstance = nullptr;
    ClBaseWnd::SetPrintLink(nullptr);
  }
  delete this;
}

// The report settings and forms go into the program folder on first use; a
// failure leaves its detail and shows when a report's settings are read.
ClPrnMgr::ClPrnMgr() {
  formeng::Register();
  InstallReportFiles();
}

ClPrnMgr::~ClPrnMgr() {
  ClearJob();
  ReleaseEngine();
}

void ClPrnMgr::SetViewMaker(ClPrnViewMaker maker) { g_viewMaker = maker; }

// Only the upper end is limited: 40000 becomes 32767, while a negative count is stored as given.
// RequestMaxPage zeroes this field, messages the owner and returns what it then finds here.
void ClPrnMgr::SetMaxPage(long count) { m_lMaxPage = count > 32767 ? 32767 : count; }

// Writes the dialog's own 16-bit page fields, so both ends are limited: 40000 becomes 32767 and -5
// becomes 0. With setRange the selection becomes 1 to n. A last page of 0 makes DispPrnDlg refuse
// the output with -10405.
void ClPrnMgr::SetMaxPage2(long count, bool setRange) {
  const uint16_t n = static_cast<uint16_t>(count > 32767 ? 32767 : count < 0 ? 0 : count);
  m_stShoshiki.pd.SetMaxPage(n);
  if (setRange) {
    m_stShoshiki.pd.SetFromPage(1);
    m_stShoshiki.pd.SetToPage(n);
  }
}

void ClPrnMgr::SetProgId(const CString& id) { m_strChohyoID = id; }

// The return value is either the menu index or a negative error code. On an error m_nChohyoIndex
// keeps its old value, although the report id has already been replaced.
long ClPrnMgr::GetChohyoPos() {
  m_strChohyoID = m_szChohyoID;
  short index = -1;
  if (long r = ReadChohyoInfo(&m_stChohyo, -1, &index)) return r;
  m_nChohyoIndex = index;
  return index;
}

// Indexes 2 to 4 start from 6, the others from 3, and the screen then takes off 2, 1 or nothing.
// Index 3 on screen 4020 gives 6 - 1 = 5; index 0 on screen 3020 gives 3 - 2 = 1.
long ClPrnMgr::GetPriftKubun(long index, long screen) {
  long k = index == 2 || index == 3 || index == 4 ? 6 : 3;
  if (screen == 3020 || screen == 3030 || screen == 9050) k -= 2;
  else if (screen == 4020 || screen == 4030 || screen == 9060) k -= 1;
  return k;
}

// Swaps each listed character for its full-width form, so the result can be longer in bytes than
// the input. Null gives an empty string.
CString ClPrnMgr::ReplaceFileNameChar(const char* text) {
  static const struct {
    char c;
    const char* wide;
  } kMap[] = {{'\\', "￥"}, {'/', "／"}, {':', "："}, {'*', "＊"}, {'?', "？"}, {'"', "”"}, {'<', "＜"}, {'>', "＞"},
              {'|', "｜"},  {'#', "＃"}, {'{', "｛"}, {'}', "｝"}, {'%', "％"}, {'&', "＆"}, {'~', "～"}, {'\'', "’"}};
  std::string out;
  const std::string s = text ? text : "";
  for (size_t i = 0; i < s.size(); ++i) {
    // A trail byte may equal one of the characters: copy whole characters.
    if (IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size()) {
      // The post-increment steps over the trail byte, and the loop's own increment then moves on
      // to the next character.
      out += s.substr(i++, 2);
      continue;
    }
    const char* wide = nullptr;
    for (const auto& m : kMap)
      if (m.c == s[i]) wide = m.wide;
    if (wide) out += wide;
    else out += s[i];
  }
  return CString(out.c_str());
}

void ClPrnMgr::ClearStrArray(CStringArray& a) { a.RemoveAll(); }

// ReadChohyoInfo takes the report from m_strChohyoID, so the job's id is put there for the call
// and the current one restored whether or not the read succeeds. With no job id the current report
// is read.
long ClPrnMgr::ReadJobChohyoInfo(StChohyoFormInfo* info) {
  const CString current = m_strChohyoID;
  if (!m_strJobID.IsEmpty()) m_strChohyoID = m_strJobID;
  const long r = ReadChohyoInfo(info, -1, nullptr);
  m_strChohyoID = current;
  return r;
}

// The current report's paper, or the last job's once its owner has
// cleared the report id (the end of a job that found the paper wrong).
long ClPrnMgr::GetPaperSizeString(CString& paper) {
  StChohyoFormInfo info{};
  if (long r = m_strChohyoID.IsEmpty() ? ReadJobChohyoInfo(&info) : ReadChohyoInfo(&info, -1, nullptr)) return r;
  static const char* kNames[] = {"", "Ａ４", "Ｂ４", "Ａ５", "Ａ３", "Ｂ５"};
  // ReadChohyoInfo packs the size into the high byte and the orientation into the low one. 0x0201
  // gives code 2, the third entry of kNames. A code outside 1 to 5 leaves paper as it was and
  // still returns 0.
  const int code = (info.nPaper >> 8) & 0xFF;
  if (code >= 1 && code <= 5) paper = kNames[code];
  return 0;
}

// ---- the job

void ClPrnMgr::ClearMetaList() {
  // The list owns its metafile handles. Callers of GetPageMeta hold borrowed copies, which are
  // dead after this, so no view may still be drawing from them.
  for (auto& m : m_MetaList) DeleteEnhMetaFile(m.hMeta);
  m_MetaList.clear();
}

// Drops everything a job holds apart from the engine and the settings block. Setting the end flag
// back to 1 makes the next EndJob a full one.
void ClPrnMgr::ClearJob() {
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  if (m_hPrnDC) {
    DeleteDC(m_hPrnDC);
    m_hPrnDC = nullptr;
  }
  ClearPDFBList();
  ClearPDFSList();
  ClearMetaList();
  m_nEndFlag = 1;
}

// Answers 0 when the printer exists, -10401 when there is none or the list can't be read, and
// -10402 when the named one is missing. A null name only asks whether there is a printer at all.
// Names must match exactly, case included.
long ClPrnMgr::CheckPrinter(const char* name) {
  DWORD needed = 0, count = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  // The first call only reports the size needed. At least one byte is allocated so that data()
  // stays a usable pointer when that size is 0.
  std::vector<BYTE> buf(needed ? needed : 1);
  if (!EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buf.data(), needed, &needed, &count))
    return -10401;
  if (count == 0) return -10401;
  if (!name) return 0;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buf.data());
  for (DWORD i = 0; i < count; ++i)
    if (std::strcmp(info[i].pPrinterName, name) == 0) return 0;
  return -10402;
}

// Asks the owner for its page count. SendMessage returns only after the owner has handled the
// message, so the answer can be read from the fields right after it. Without an owner, or with one
// that sets nothing, the result is 0.
long ClPrnMgr::RequestMaxPage(short index) {
  m_nEntryPages = 1;
  m_lMaxPage = 0;
  if (HWND h = Hwnd(m_pOwner))
    ::SendMessage(h, WM_PRNMGR_MAXPAGE, static_cast<WPARAM>(static_cast<LONG_PTR>(index == -1 ? m_nChohyoIndex : index)), 0);
  // An entry length other than 1, set while the owner was answering, means the bookmark and split
  // entries span several pages each and need new page numbers.
  if (m_nEntryPages != 1) RenumberEntries(m_nEntryPages);
  return m_lMaxPage;
}

// The message is sent, not posted: the owner edits the block in place, and DispPrnDlg passes a
// local variable that would be gone by the time a posted message arrived.
void ClPrnMgr::SendShoshikiMsg(short index, StSHOSHIKIINFO* block) {
  if (HWND h = Hwnd(m_pOwner))
    ::SendMessage(h, WM_PRNMGR_SHOSHIKI, static_cast<WPARAM>(static_cast<LONG_PTR>(index)), reinterpret_cast<LPARAM>(block));
}

void ClPrnMgr::MakeDialogTexts() {
  char text[256];
  std::snprintf(text, sizeof text, "%sを印刷します。", static_cast<const char*>(m_stChohyo.strName));
  m_strMessage = text;
  m_strPrinter = prn::DeviceOf(m_hDevMode).c_str();
  m_strChohyoTitle = prn::CutText(m_stChohyo.strTypeName, 53).c_str();
}

// Outputs that need no real device fall back to the virtual printer when
// the saved printer is gone; its paper and orientation are kept.
void ClPrnMgr::FallBackToVirtualPrinter() {
  HGLOBAL dm = nullptr, dn = nullptr;
  int paper = m_stChohyo.nPaper;
  // The new blocks are made before the old ones are freed, so a failure here leaves the job's
  // device settings as they were.
  if (!prn::MakeDeviceBlocks(wp::kVirtualPrinter, paper, &dm, &dn)) return;
  if (m_hDevMode) {
    // Copies and collation are carried over along with the paper, as StartPrint reads both passes
    // and copies from this block.
    if (const auto* old = static_cast<const DEVMODEA*>(GlobalLock(m_hDevMode))) {
      auto* neu = static_cast<DEVMODEA*>(GlobalLock(dm));
      neu->dmPaperSize = old->dmPaperSize;
      neu->dmOrientation = old->dmOrientation;
      neu->dmCopies = old->dmCopies;
      neu->dmCollate = old->dmCollate;
      GlobalUnlock(dm);
    }
    GlobalUnlock(m_hDevMode);
  }
  prn::FreeBlock(&m_hDevMode);
  prn::FreeBlock(&m_hDevNames);
  m_hDevMode = dm;
  m_hDevNames = dn;
  // CheckPrinter and MakePrinterDC go by the names in m_stShoshiki2, so these must follow the new
  // device block.
  prn::NamesFromDevNames(m_hDevNames, &m_stShoshiki2);
}

// Replaces the DC of an earlier job. GetPageMeta records its pages against this DC, so it has to
// match the device mode chosen in the dialog. Returns -10450 when no DC could be made.
long ClPrnMgr::MakePrinterDC() {
  if (m_hPrnDC) DeleteDC(m_hPrnDC);
  m_hPrnDC = nullptr;
  const auto* dm = m_hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_hDevMode)) : nullptr;
  if (dm) m_hPrnDC = CreateDCA(nullptr, m_stShoshiki2.szDeviceName, nullptr, dm);
  if (m_hDevMode) GlobalUnlock(m_hDevMode);
  return m_hPrnDC ? 0 : -10450;
}

// Returns the dialog's choice for StartOutput, or a negative code. On a positive output choice the
// device blocks and the printer DC are ready; the failures after the dialog clear the job before
// returning.
int ClPrnMgr::DispPrnDlg(CWnd* owner, const char* reportId, int detailButton, const char* extraMessage) {
  m_pOwner = owner;
  m_strChohyoID = reportId ? reportId : "";
  m_nDetailBtn = detailButton;
  m_nImageMode = 0;
  // A preview's reopen belongs to its own owner and report: any other
  // report's dialog is prepared from that report's settings.
  if (m_bReopen && (Hwnd(owner) != m_hJobOwner || m_strChohyoID != m_strJobID)) {
    m_bReopen = false;
    ClearJob();
  }
  // Kept for two later uses: the reopen test above on the next call, and ReadJobChohyoInfo once
  // the current id has been emptied.
  m_strJobID = m_strChohyoID;
  m_hJobOwner = Hwnd(owner);
  // After a preview, EndJob leaves the settings and device blocks in place, so a reopen skips the
  // reading and shows the dialog with the choices made before. Otherwise everything is read
  // afresh.
  if (!m_bReopen) {
    ClearMetaList();
    m_nEndFlag = 1;
    if (long r = CheckPrinter(nullptr)) return static_cast<int>(r);
    short index = -1;
    if (long r = ReadChohyoInfo(&m_stChohyo, -1, &index)) return static_cast<int>(r);
    m_nChohyoIndex = index;
    int loaded = 0;
    if (long r = ReadPrnFile(m_stChohyo, &m_stShoshiki, &m_stShoshiki2, &m_hDevMode, &m_hDevNames, index, &loaded))
      return static_cast<int>(r);
    // The owner edits a copy, which is taken over only when no saved file was loaded. Saved
    // settings therefore win over the owner's defaults.
    StSHOSHIKIINFO copy = m_stShoshiki;
    // All bits are set before the owner is asked, so an owner that leaves the flags alone gets the
    // full set.
    m_ulShoshikiFlag = 0xFFFFFFFF;
    SendShoshikiMsg(index, &copy);
    if (!loaded) m_stShoshiki = copy;
  }
  m_bReopen = false;
  MakeDialogTexts();
  // The owner receives the address of m_nDetailBtn and can change the button's state before the
  // dialog appears.
  if (HWND h = Hwnd(m_pOwner))
    ::SendMessage(h, WM_PRNMGR_SHOUSAIBTN, reinterpret_cast<WPARAM>(&m_nDetailBtn),
                  static_cast<LPARAM>(m_nChohyoIndex));
  const int r = RunPrintDialog(owner, extraMessage);
  // An output was chosen but there is no last page, so nothing could be printed.
  if (r >= kPrnPrint && r <= kPrnPdf && m_stShoshiki.pd.ToPage() == 0) {
    ClearJob();
    return -10405;
  }
  if (r == kPrnPrint || r == kPrnPreview || r == kPrnImage) m_nPdfOutput = 0;
  // Anything outside the four outputs, such as a cancel or an error code, ends the job and goes
  // back to the caller unchanged.
  if (r < kPrnPrint || r > kPrnPdf) {
    ClearJob();
    return r;
  }
  long c = CheckPrinter(m_stShoshiki2.szDeviceName);
  // Only image and PDF output may switch to the virtual printer. Print and preview with a missing
  // printer end with -10402 below.
  if (c == -10402 && (r == kPrnImage || r == kPrnPdf)) {
    FallBackToVirtualPrinter();
    c = CheckPrinter(m_stShoshiki2.szDeviceName);
  }
  if (c < 0) {
    ClearJob();
    return static_cast<int>(c);
  }
  if (MakePrinterDC() != 0) {
    ClearJob();
    ClMsgMgr::Instance()->SetDtlMsg("プリンターのデバイスコンテキストが作成できませんでした。");
    return -10450;
  }
  return r;
}

// Lets the owner show its detail settings and takes up a changed page count. Returns 0, the
// owner's own negative answer, the error it left in m_lErrCode, or -10405 when no pages remain.
long ClPrnMgr::DispDetailSetting(CWnd* parent) {
  LRESULT a = 0;
  if (HWND h = Hwnd(m_pOwner))
    a = ::SendMessage(h, WM_PRNMGR_SHOUSAI, reinterpret_cast<WPARAM>(Hwnd(parent)), static_cast<LPARAM>(m_nChohyoIndex));
  const long answer = static_cast<long>(a);
  if (answer < 0) return answer;
  // The error is handed over once and cleared. Left in place, it would make GetPageMeta refuse
  // every page not yet drawn and be reported again by EndJob.
  if (m_lErrCode < 0) {
    const long e = m_lErrCode;
    m_lErrCode = 0;
    return e;
  }
  if (answer != 1) return 0;
  // Read before RequestMaxPage, which resets the field to 0.
  const long before = m_lMaxPage;
  const long now = RequestMaxPage(-1);
  if (now == 0) return -10405;
  if (now == before) return 0;
  StPRNDLGIMAGE& pd = m_stShoshiki.pd;
  // A different count makes the old selection meaningless, so the range becomes the whole report
  // and copies and collation go back to a single set. The device mode gets the same values to stay
  // in step with the dialog fields.
  pd.SetMaxPage(static_cast<uint16_t>(now));
  pd.SetToPage(static_cast<uint16_t>(now));
  pd.SetFromPage(1);
  pd.SetCopies(1);
  pd.SetFlags(pd.Flags() & ~(kPdPageNums | kPdCollate));
  if (auto* dm = m_hDevMode ? static_cast<DEVMODEA*>(GlobalLock(m_hDevMode)) : nullptr) {
    dm->dmCopies = 1;
    dm->dmCollate = DMCOLLATE_FALSE;
    GlobalUnlock(m_hDevMode);
  }
  return 0;
}

// ---- engine and pages

long ClPrnMgr::CreateEngine() {
  // An engine that is already there is kept, so callers may ask before every pass. A failure has
  // shown its message by the time this returns, which is why StartPrint and StartPreview then
  // simply return 0.
  if (m_pEngine) return 0;
  const HRESULT hr = CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&m_pEngine));
  if (FAILED(hr) || !m_pEngine) {
    m_pEngine = nullptr;
    ClMsgMgr::Instance()->SetDtlMsg(hr);
    ClMsgMgr::Instance()->DispErrMsg(nullptr, -10000, 0, nullptr);
    return -10000;
  }
  return 0;
}

// Lets go of the objects and the form before the engine they were used with. The loop takes the
// members' addresses so that each is set to null, which makes a second call harmless.
void ClPrnMgr::ReleaseEngine() {
  for (IDispatch** p : {&m_pObjects, &m_pForm, &m_pEngine})
    if (*p) {
      (*p)->Release();
      *p = nullptr;
    }
}

// Returns the page's metafile from the cache, or has the owner supply the page and stores the
// result. The handle stays the manager's and must not be deleted by the caller. Null means
// failure, with the reason left in the error code or the message detail.
HENHMETAFILE ClPrnMgr::GetPageMeta(long page, RECT* frame) {
  for (const auto& m : m_MetaList)
    if (m.nPage == page) {
      if (frame) *frame = m_rcFrame;
      return m.hMeta;
    }
  m_lCurPage = page;
  if (HWND h = Hwnd(m_pOwner))
    ::SendMessage(h, WM_PRNMGR_FORMDATA, static_cast<WPARAM>(page), static_cast<LPARAM>(m_nChohyoIndex));
  // Any error still pending stops the page, whether the owner has just set it or it came from an
  // earlier page. It stays set until EndJob reports it.
  if (m_lErrCode != 0) return nullptr;
  if (m_nImageMode) {
    HENHMETAFILE meta = LoadImagePage(page);
    if (!meta) return nullptr;
    if (frame) *frame = m_rcFrame;
    m_MetaList.push_back({page, meta});
    return meta;
  }
  if (!m_pEngine || !m_pForm) {
    ClMsgMgr::Instance()->SetDtlMsg("メタファイルを取得できません。\r\nLAST ERROR:0");
    m_lErrCode = -10450;
    return nullptr;
  }
  // The printer DC is the reference device, so the page is recorded with that device's resolution.
  // The frame is measured in hundredths of a millimetre.
  HDC mdc = CreateEnhMetaFileA(m_hPrnDC, nullptr, &m_rcFrame, nullptr);
  if (!mdc) {
    ClMsgMgr::Instance()->SetDtlMsg("メタファイルのデバイスコンテキストが作成できません。");
    m_lErrCode = -10450;
    return nullptr;
  }
  bool drawn = true;
  try {
    VARIANT dc;
    VariantInit(&dc);
    // The handle travels to the engine as a 64-bit integer, wide enough for a pointer-sized value.
    dc.vt = VT_I8;
    dc.llVal = reinterpret_cast<intptr_t>(mdc);
    wpcom::Invoke(m_pEngine, formeng::kDrawPage, DISPATCH_METHOD, nullptr, {dc});
    VARIANT settings;
    VariantInit(&settings);
    wpcom::Invoke(m_pEngine, formeng::kOutputSettings, DISPATCH_PROPERTYGET, &settings, {});
    // The settings variant holds a reference to an object. The inner handler clears it before
    // passing the exception on, and the normal path clears it after the call.
    try {
      wpcom::Invoke(settings.pdispVal, formeng::kZoom, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI2(100)});
    } catch (...) {
      VariantClear(&settings);
      throw;
    }
    VariantClear(&settings);
    // Ends the page and empties the form so the next page starts blank. An exception while drawing
    // skips both steps.
    wpcom::Invoke(m_pForm, formeng::kEndPage, DISPATCH_METHOD, nullptr, {});
    wpcom::Invoke(m_pForm, formeng::kClearPage, DISPATCH_METHOD, nullptr, {});
  } catch (const _com_error& e) {
    ClMsgMgr::Instance()->SetDtlMsg(e);
    m_lErrCode = -10450;
    drawn = false;
  }
  // The metafile DC is closed on every path, a failed page too.
  HENHMETAFILE meta = CloseEnhMetaFile(mdc);
  // A half-drawn page is thrown away and never enters the cache, where it would be taken for a
  // finished one.
  if (!drawn) {
    if (meta) DeleteEnhMetaFile(meta);
    return nullptr;
  }
  if (!meta) {
    ClMsgMgr::Instance()->SetDtlMsg("メタファイルを取得できません。\r\nLAST ERROR:0");
    m_lErrCode = -10450;
    return nullptr;
  }
  if (frame) *frame = m_rcFrame;
  m_MetaList.push_back({page, meta});
  return meta;
}

// Closes one pass of a job. With the end flag at 0 more output follows: only the engine goes, the
// flag returns to 1, and the drawn pages and device blocks stay for the next pass without the
// owner being told. Otherwise the job is wound up and the owner notified.
void ClPrnMgr::EndJob(int preview) {
  ReleaseEngine();
  if (m_nEndFlag == 0) {
    m_nEndFlag = 1;
    return;
  }
  // Only a preview of drawn pages can be reopened; an image set or a print can't. A pending error
  // cancels the reopen further down.
  m_bReopen = m_nImageMode ? false : preview != 0;
  if (!preview) {
    prn::FreeBlock(&m_hDevMode);
    prn::FreeBlock(&m_hDevNames);
    ClearPDFBList();
    ClearPDFSList();
  }
  ClearMetaList();
  if (m_lErrCode != 0) m_bReopen = false;
  // Posted, so the owner handles it after the view has finished closing. It carries the error code
  // and whether this was a preview, and has to go out before the code is cleared.
  if (HWND h = Hwnd(m_pOwner))
    ::PostMessage(h, WM_PRNMGR_END, static_cast<WPARAM>(static_cast<LONG_PTR>(m_lErrCode)), preview ? 1 : 0);
  m_lErrCode = 0;
  // A shown image set ends with its job; its owner stays for the settings round trip.
  m_nImageMode = 0;
  m_pImageInfo = nullptr;
}

// ---- print and preview

long ClPrnMgr::StartOutput(int choice, long commandId) {
  switch (choice) {
    case kPrnPrint: return StartPrint();
    case kPrnPreview: return StartPreview();
    case kPrnImage: return SaveImage(commandId);
    case kPrnPdf: return StartPDF(commandId);
    default: return choice < 0 ? choice : 0;
  }
}

// Prints collated copies by running the whole job once per copy. Returns 0 on failure too, since
// errors are shown here or reach the owner through EndJob.
long ClPrnMgr::StartPrint() {
  if (CreateEngine() != 0) return 0;
  StPRNDLGIMAGE& pd = m_stShoshiki.pd;
  int passes = 1;
  if (pd.Flags() & kPdCollate) {
    if (auto* dm = m_hDevMode ? static_cast<DEVMODEA*>(GlobalLock(m_hDevMode)) : nullptr) {
      // Three collated copies become three passes of one copy each. Leaving dmCopies at 3 would
      // print nine.
      passes = dm->dmCopies > 1 ? dm->dmCopies : 1;
      dm->dmCopies = 1;
      GlobalUnlock(m_hDevMode);
    }
    pd.SetCopies(1);
    pd.SetFlags(pd.Flags() & ~kPdCollate);
  }
  // The range counts both ends: pages 3 to 7 are 7 - 3 + 1 = 5. Without a range the last page is
  // the count.
  const long pages = (pd.Flags() & kPdPageNums) ? pd.ToPage() - pd.FromPage() + 1 : pd.ToPage();
  // The device names block goes with the job; the log names the printer from it.
  const std::string device = m_stShoshiki2.szDeviceName;
  if (!g_viewMaker) {
    ClMsgMgr::Instance()->DispErrMsg(m_pOwner, -10404, 0, nullptr);
    ReleaseEngine();
    ClearJob();
    return 0;
  }
  for (int pass = 1; pass <= passes; ++pass) {
    // Every pass but the last is marked unfinished, so EndJob keeps the cached pages and device
    // blocks and the owner hears of the end once.
    if (pass < passes) m_nEndFlag = 0;
    // EndJob released the engine at the end of the previous pass.
    if (pass > 1 && CreateEngine() != 0) return 0;
    ClPrnJobView* view = g_viewMaker(false);
    if (!view) break;
    view->BeginJob(0, &m_stShoshiki, m_hDevMode, m_hDevNames, m_stChohyo.strName, m_nImageMode);
  }
  LogOutput(10400, pages * passes, device);
  return 0;
}

long ClPrnMgr::StartPreview() {
  if (CreateEngine() != 0) return 0;
  const StPRNDLGIMAGE& pd = m_stShoshiki.pd;
  // The logged count includes copies: pages 3 to 7 in two copies give 10.
  const long pages = ((pd.Flags() & kPdPageNums) ? pd.ToPage() - pd.FromPage() + 1 : pd.ToPage()) * pd.Copies();
  const std::string device = m_stShoshiki2.szDeviceName;
  if (!g_viewMaker) {
    ClMsgMgr::Instance()->DispErrMsg(m_pOwner, -10404, 0, nullptr);
    ReleaseEngine();
    ClearJob();
    return 0;
  }
  // BeginJob returns once the preview is open. The job itself ends later, when the preview closes
  // and EndJob runs.
  if (ClPrnJobView* view = g_viewMaker(true))
    view->BeginJob(1, &m_stShoshiki, m_hDevMode, m_hDevNames, m_stChohyo.strName, m_nImageMode);
  LogOutput(10401, pages, device);
  return 0;
}

void ClPrnMgr::LogOutput(long event, long pages, const std::string& device) {
  // The screen's number comes from the owner window, with m_lCallID as the substitute. If both are
  // -1 nothing is logged.
  long code = CChildWinInfo().GetChildWindowID(m_pOwner);
  if (code == -1) code = m_lCallID;
  if (code == -1) return;
  auto write = [&](ClOpLog* log) {
    log->SetArray(m_stChohyo.strTypeName);
    log->SetArray(pages);
    log->SetArray(device.c_str());
    log->InsertLogData(code, event, 5, 0, 0);
  };
  write(ClLogMgr::Instance());
  // Output from these screens is written a second time, to the other log.
  static const long kNumberScreens[] = {5020, 5080, 5090, 5100, 6010, 6020, 6030, 6040, 6050, 6080};
  for (long c : kNumberScreens)
    if (c == code) write(ClMnLogMgr::Instance());
}

// ---- PDF lists

long ClPrnMgr::SetPDFBMarkData(long page, long number, long third, long fourth, const char* title) {
  StPDFBMARKINFO b{};
  b.nSelect = 1;
  b.nPage = static_cast<int32_t>(page);
  b.nNumber = static_cast<int32_t>(number);
  b.nValue3 = static_cast<int32_t>(third);
  b.nValue4 = static_cast<int32_t>(fourth);
  // The title is cut before the copy so that the cut is left to CutText; snprintf then bounds it
  // to the field.
  std::snprintf(b.szTitle, sizeof b.szTitle, "%s", prn::CutText(title, 40).c_str());
  try {
    m_PDFBList.push_back(b);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

// Adds one split entry with its first and last page. Running out of memory comes back as -10000
// instead of an exception. RequestMaxPage may renumber the pages later.
long ClPrnMgr::SetPDFSplitData(const CString& code, const CString& name, int first, int last) {
  StPDFSPLITINFO s{};
  s.nSelect = 1;
  std::snprintf(s.szCode, sizeof s.szCode, "%s", prn::CutText(code, 19).c_str());
  std::snprintf(s.szName, sizeof s.szName, "%s", prn::CutText(name, 260).c_str());
  s.nFirstPage = first;
  s.nLastPage = last;
  try {
    m_PDFSList.push_back(s);
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  return 0;
}

void ClPrnMgr::ClearPDFBList() { m_PDFBList.clear(); }
void ClPrnMgr::ClearPDFSList() { m_PDFSList.clear(); }

// Gives each entry, in list order, a block of unit pages. With unit 3 the bookmarks fall on pages
// 1, 4 and 7 and the splits cover 1-3, 4-6 and 7-9, so entries must have been added in page order.
void ClPrnMgr::RenumberEntries(long unit) {
  long k = 0;
  for (auto& b : m_PDFBList) b.nPage = static_cast<int32_t>(k++ * unit + 1);
  k = 0;
  for (auto& s : m_PDFSList) {
    s.nFirstPage = static_cast<int32_t>(k * unit + 1);
    s.nLastPage = static_cast<int32_t>((k + 1) * unit);
    ++k;
  }
}

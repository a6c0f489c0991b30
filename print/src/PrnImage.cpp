// Page-image sets: a report kept as one metafile per page (B0001.emf ...),
// a copy of its printer settings (B.prn, with the current-format marker)
// and an index file (B.pri, CP932 INI) naming them; reading an index,
// loading a set's settings and showing it again in the preview. Also the
// paper of the report (or of the shown set) for a device mode.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CChildWinInfo.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClGyomuMgr.h"
#include "FormEng.h"
#include "TblRecords.h"
#include "_CLoginMgr.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "print/PrnMgr.h"
#include "print/ShoshikiDlg.h"
#include "prnint.h"
#include "win/afxdlgs.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/shell.h"
#include "wlib/check.h"
#include "wlib/convymd.h"
#include "ClScaleDlg.h"

namespace {

const char kSection[] = "イメージ管理ファイル";
int g_keepSettings = 0;  // the preview's settings button asks the next show to take the file whole

// On cancel the path stays untouched and false comes back, which SaveImage takes as the user
// backing out, not as an error.
bool ChooseWithDialog(CWnd* owner, const char* defaultName, CString* path) {
  CFileDialog dlg(FALSE, "pri", defaultName, 0x2100E, "イメージ管理ファイル (*.pri)|*.pri||", owner);
  if (dlg.DoModal() != IDOK) return false;
  *path = dlg.GetPathName();
  return true;
}
ClPrnMgr::ClImageFileChooser g_chooser = &ChooseWithDialog;

// The format must hold exactly one %s, for arg; text beyond the buffer is cut.
void Detail(const char* fmt, const char* arg) {
  char text[1024];
  std::snprintf(text, sizeof text, fmt, arg);
  ClMsgMgr::Instance()->SetDtlMsg(text);
}

// The folder of a path with its separating backslash: double-byte aware,
// so a trail byte 0x5C is never taken for a separator.
std::string FolderOf(const std::string& path) {
  // The scan runs from the front because only then is it known whether a byte is a lead or a trail
  // byte. "C:\out\B.pri" yields "C:\out\"; a name without a separator yields an empty folder.
  size_t cut = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '\\' || path[i] == ':') cut = i;
  }
  std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  // Ends in a real backslash, else one is added.
  bool ends = false;
  for (size_t i = 0; i < folder.size(); ++i) {
    const bool lead = IsDBCSLeadByte(static_cast<BYTE>(folder[i])) && i + 1 < folder.size();
    ends = !lead && folder[i] == '\\';
    if (lead) ++i;
  }
  if (!folder.empty() && !ends) folder += '\\';
  return folder;
}

// Only plain names of the set's own folder with its extensions may go when
// a set is replaced; an index may have been edited by hand.
bool DeletableName(const std::string& folder, const std::string& full) {
  // The comparison is byte for byte, so the folder must be spelled just as FolderOf gave it.
  // GetPRIFileInfo puts that same folder before the names it reads, which makes them match when
  // the index lies there.
  if (full.size() <= folder.size() || full.compare(0, folder.size(), folder) != 0) return false;
  const std::string name = full.substr(folder.size());
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) return false;
  // Four characters of extension and at least one of name are needed; the check also keeps the
  // subtraction below from wrapping around.
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  // The cast to unsigned char is needed because tolower is undefined for the negative values a
  // double-byte character would give.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".emf" || ext == ".prn";
}

bool Exists(const char* winPath) { return GetFileAttributes(winPath) != INVALID_FILE_ATTRIBUTES; }

// Deletes a file; a missing one is no failure.
bool Remove(const char* winPath) {
  // True means that the file is gone, whether deleted now or absent before. A read-only or open
  // file gives another error and so false.
  if (DeleteFile(winPath)) return true;
  return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
}

// The index is kept in memory while the pages are drawn and goes to disk in
// one atomic write at the end (also after an abort or a failure, with the
// keys so far): a write per key rewrote the growing file a thousand times,
// and a set cut short by a crash has no index to read back.
class IndexKeys {
 public:
  // Keys are kept in the order of the calls, and nothing checks for a key added twice.
  void Add(const char* key, const std::string& value) {
    list_ += key;
    list_ += '=';
    list_ += value;
    list_ += '\0';
  }
  // The section call expects a list closed by an empty string, hence the extra NUL: two entries go
  // out as "a=1", NUL, "b=2", NUL, NUL. It replaces the whole section, so one call has to carry
  // the full list.
  bool Write(const char* pri) const { return WritePrivateProfileSection(kSection, (list_ + '\0').c_str(), pri); }

 private:
  std::string list_;  // "key=value" entries, each NUL-terminated
};

}  // namespace

// Passing null puts the standard file dialog back, so g_chooser can be called without a check.
void ClPrnMgr::SetImageFileChooser(ClImageFileChooser chooser) { g_chooser = chooser ? chooser : &ChooseWithDialog; }

// The paths are char arrays made with new[] in GetPRIFileInfo and stored as untyped pointers, so
// the cast has to come before delete[]. The other fields stay as they are, and a second call finds
// an empty list.
void ClPrnMgr::ClearImageInfo(StPRNIMAGEINFO* info) {
  if (!info) return;
  for (INT_PTR i = 0; i < info->arPagePath.GetSize(); ++i) delete[] static_cast<char*>(info->arPagePath[i]);
  info->arPagePath.RemoveAll();
}

// In image mode the paper comes from the index of the shown set, or from the current report when
// no set is there. Otherwise the job's settings are read afresh, and a failure there returns
// before the device mode is touched.
long ClPrnMgr::SetPaperToDevMode(DEVMODEA* dm, int imageMode) {
  if (!dm) return -10007;
  int paper = m_stChohyo.nPaper;
  if (imageMode) {
    if (m_pImageInfo) paper = m_pImageInfo->nSize;
  } else {
    StChohyoFormInfo info{};
    if (long r = ReadJobChohyoInfo(&info)) return r;
    paper = info.nPaper;
  }
  prn::ApplyPaper(dm, paper);
  return 0;
}

// ---- reading an index file --------------------------------------------------------------------------

long ClPrnMgr::GetPRIFileInfo(const char* path, StPRNIMAGEINFO* info, int full) {
  if (!path || !info) return -10007;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  const std::string folder = FolderOf(path);
  char buf[301];
  const wp::ProfileReader index(path);  // read once: a set has a key per page
  // A key is missing when it reads as the default "error"; only then is the
  // value cut to what is read of it (a 4-byte read would cut the default).
  auto read = [&](const char* key, DWORD size) {
    index.GetString(kSection, key, "error", buf, sizeof buf);
    if (std::strcmp(buf, "error") == 0) return false;
    // The size counts the closing NUL, so 9 for the date keeps eight characters. A value that
    // reads "error" itself counts as missing.
    if (size <= sizeof buf) buf[size - 1] = '\0';
    return true;
  };
  auto missing = [&](const char* what) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s\r\n以上のファイルから%sキーが見つかりません。", path, what);
    msg->SetDtlMsg(text);
    return -10015L;
  };
  if (!read("日付", 9)) return missing("日付");
  info->lDate = static_cast<int32_t>(std::atol(buf));
  if (!read("利用者ID", 21)) return missing("利用者ID");
  std::snprintf(info->szUserID, sizeof info->szUserID, "%s", buf);
  if (!read("帳票名", 51)) return missing("帳票名");
  std::snprintf(info->szChohyoName, sizeof info->szChohyoName, "%s", buf);
  // Without full only date, user and report name are filled, and the page list and count keep
  // their former state.
  if (!full) return 0;
  if (!read("帳票タイプ", 61)) return missing("帳票タイプ");
  std::snprintf(info->szTypeName, sizeof info->szTypeName, "%s", buf);
  if (!read("サイズ", 4)) return missing("サイズ");
  // The paper is written in hexadecimal by SaveImage and must be read in base 16: paper 12 stands
  // in the index as "c".
  info->nSize = static_cast<int16_t>(std::strtol(buf, nullptr, 16));
  if (!read("ページ数", 5)) return missing("ページ数");
  char* end = nullptr;
  const long pages = std::strtol(buf, &end, 10);
  if (pages < 1 || end == buf) {
    msg->SetDtlMsg("ページ数キーの値が数値以外、または０以下は指定できません。");
    return -10015;
  }
  if (!read("設定ファイル", 300)) return missing("設定ファイル");
  if (folder.size() + std::strlen(buf) > 260) {
    msg->SetDtlMsg("読み込んだ設定キーのファイル名とパスの長さの合計がファイル名として長すぎます。");
    return -10015;
  }
  std::snprintf(info->szPrnPath, sizeof info->szPrnPath, "%s%s", folder.c_str(), buf);
  // An info that is used again still owns the paths of its last set; they are freed here before
  // the list is filled anew.
  ClearImageInfo(info);
  long count = pages;
  for (long n = 1; n <= pages; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "ページ%ld", n);
    if (!read(key, 300)) {
      // A page without a key lowers the count and leaves no gap in the list: with four pages
      // announced and key 3 absent, the count is 3 and the file of page 4 is shown as page 3. This
      // is how a set cut short by an abort stays readable.
      --count;
      continue;
    }
    if (folder.size() + std::strlen(buf) > 260) {
      char text[256];
      std::snprintf(text, sizeof text, "読み込んだページ%ldキーのファイル名とパスの長さの合計がファイル名として長すぎます。", n);
      msg->SetDtlMsg(text);
      ClearImageInfo(info);
      return -10015;
    }
    // The check above limits folder and name to 260 characters together, so 300 bytes hold them
    // with the NUL. The list takes over the array, and ClearImageInfo frees it.
    char* p = new (std::nothrow) char[300];
    if (!p) {
      ClearImageInfo(info);
      return -10000;
    }
    std::snprintf(p, 300, "%s%s", folder.c_str(), buf);
    info->arPagePath.Add(p);
  }
  info->lPageCount = static_cast<int32_t>(count);
  return 0;
}

// ---- showing a set again ---------------------------------------------------------------------------

HENHMETAFILE ClPrnMgr::LoadImagePage(long page) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  // Pages count from 1 and the list from 0. A page outside the list gets an empty path and ends in
  // the same not-found error as a file that is gone.
  const INT_PTR i = page - 1;
  const char* file = m_pImageInfo && i >= 0 && i < m_pImageInfo->arPagePath.GetSize()
                         ? static_cast<const char*>(m_pImageInfo->arPagePath[i])
                         : "";
  HENHMETAFILE meta = *file ? GetEnhMetaFile(file) : nullptr;
  if (!meta) {
    if (!*file || !Exists(file)) {
      Detail("%s\r\n以上のファイルが見つかりません。", file);
    } else {
      // A damaged page file is named, so the user knows which.
      char text[512];
      std::snprintf(text, sizeof text, "メタファイルを取得できません。\r\nLAST ERROR:%d\r\n%s", 13, file);
      msg->SetDtlMsg(text);
    }
    m_lErrCode = -10450;
    return nullptr;
  }
  ENHMETAHEADER h{};
  // The handle is still ours at this point and has to be deleted on this way out; on success it
  // passes to the caller.
  if (GetEnhMetaFileHeader(meta, sizeof h, &h) == 0) {
    DeleteEnhMetaFile(meta);
    msg->SetDtlMsg("メタファイルのヘッダーが取得できません。");
    m_lErrCode = -10450;
    return nullptr;
  }
  // The frame of the stored page replaces the one in m_rcFrame, the same field SetFormData fills
  // for a page drawn fresh.
  m_rcFrame = RECT{h.rclFrame.left, h.rclFrame.top, h.rclFrame.right, h.rclFrame.bottom};
  return meta;
}

// With keep the file's device mode and names replace the caller's whole. Without it the defaults
// are built first, and the file then contributes its block, orientation and paper size, while the
// printer blocks stay the default ones.
long ClPrnMgr::LoadImageSettings(StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names, HGLOBAL* devMode, HGLOBAL* devNames,
                                 int keep) {
  if (!block || !names || !devMode || !devNames || !m_pImageInfo) return -10007;
  if (!keep)
    if (long r = SetDefaultPrnInfo(m_stChohyo, block, names, devMode, devNames, 0)) return r;
  const char* path = m_pImageInfo->szPrnPath;
  if (!Exists(path)) {
    Detail("%s\r\n以上のファイルが見つかりません。", path);
    return -10015;
  }
  prn::PrnFile f;
  if (!prn::LoadPrnFile(path, &f)) return -10400;
  *block = f.block;
  if (!keep) {
    // The page range saved with the set gives way to one made from the page count requested now.
    const long pages = RequestMaxPage(0);
    prn::ResetRange(&block->pd, pages);
  }
  HGLOBAL dm = prn::BlockOf(f.devMode);
  if (!dm) return -10000;
  auto* fileDm = static_cast<DEVMODEA*>(GlobalLock(dm));
  if (keep) {
    // The old block is freed only now that the new one exists, and the caller's handle then takes
    // over dm.
    prn::FreeBlock(devMode);
    // A stored copy count of 0 becomes 1.
    fileDm->dmCopies = static_cast<short>(block->pd.Copies() ? block->pd.Copies() : 1);
    GlobalUnlock(dm);
    *devMode = dm;
  } else {
    // The caller may hold no device mode, in which case nothing is carried over. Copies go to 1
    // here, whatever the file says.
    if (auto* held = *devMode ? static_cast<DEVMODEA*>(GlobalLock(*devMode)) : nullptr) {
      held->dmOrientation = fileDm->dmOrientation;
      held->dmPaperSize = fileDm->dmPaperSize;
      held->dmCopies = 1;
      GlobalUnlock(*devMode);
    }
    GlobalUnlock(dm);
    // In this branch the file's block was only a source, so it is freed here.
    prn::FreeBlock(&dm);
  }
  if (keep) {
    HGLOBAL dn = prn::BlockOf(f.devNames);
    if (!dn) {
      // The device mode was already taken over above; it is given up too, so that it is not left
      // paired with the names of another printer.
      prn::FreeBlock(devMode);
      return -10400;
    }
    prn::FreeBlock(devNames);
    *devNames = dn;
  }
  // This comes after the blocks are settled, because the fallback derives the names from the
  // device names now in force.
  if (f.hasNames) *names = f.names;
  else prn::NamesFromDevNames(*devNames, names);
  // Files written before the marker kept their margins in millimetres.
  if (!f.marker) {
    // A margin of 5 in such a file becomes 50, the scale that OutputFormPage expects. This must
    // follow the copy of the block, which would overwrite it.
    block->lLeftMargin *= 10;
    block->lTopMargin *= 10;
  }
  return 0;
}

long ClPrnMgr::DispOldChohyo(CWnd* owner, StPRNIMAGEINFO* info) {
  // A call without an owner only asks for a new show: it sets the flag and posts a message to the
  // window remembered from the last show. Posting returns at once, so the caller finishes before
  // the reprint begins.
  if (!owner) {
    g_keepSettings = 1;
    if (m_pImageOwner && ::IsWindow(m_pImageOwner->GetSafeHwnd()))
      ::PostMessage(m_pImageOwner->GetSafeHwnd(), WM_PRNMGR_REPRINT, 0, 0);
    return 0;
  }
  m_pImageOwner = m_pOwner = owner;
  // A null info shows the last set again. Only the pointer is kept, so the info must outlive the
  // preview.
  if (info) m_pImageInfo = info;
  if (!m_pImageInfo) return -10007;
  m_nImageMode = 1;
  ClearMetaList();
  m_nEndFlag = 1;
  if (long r = CheckPrinter(nullptr)) return r;
  // The report's description comes from the index and must be in place before LoadImageSettings,
  // which builds the default settings from m_stChohyo.
  m_stChohyo.strName = m_pImageInfo->szChohyoName;
  m_stChohyo.strTypeName = m_pImageInfo->szTypeName;
  m_stChohyo.nPaper = m_pImageInfo->nSize;
  m_stChohyo.strForm = "";
  const long r = LoadImageSettings(&m_stShoshiki, &m_stShoshiki2, &m_hDevMode, &m_hDevNames, g_keepSettings);
  // The request holds for one load and is cleared before the result is looked at, so a failed load
  // does not carry it into the next show.
  g_keepSettings = 0;
  if (r < 0) {
    ClearJob();
    return r;
  }
  // The message gets a copy, so whatever its receiver writes there does not reach the settings
  // just loaded.
  StSHOSHIKIINFO scratch = m_stShoshiki;
  SendShoshikiMsg(0, &scratch);
  const long c = CheckPrinter(m_stShoshiki2.szDeviceName);
  // Code -10402 is not final: it leads to the default printer below, while other negative codes
  // end the job.
  if (c < 0 && c != -10402) {
    ClearJob();
    return c;
  }
  if (c == -10402) {
    // The set's printer is gone: the default printer with the set's paper.
    HGLOBAL dm = nullptr, dn = nullptr;
    // The set's own blocks are freed only when both replacements were made; if that fails they
    // stay in use and MakePrinterDC decides.
    if (prn::MakeDeviceBlocks(wp::DefaultPrinterName().c_str(), m_stChohyo.nPaper, &dm, &dn)) {
      prn::FreeBlock(&m_hDevMode);
      prn::FreeBlock(&m_hDevNames);
      m_hDevMode = dm;
      m_hDevNames = dn;
      prn::NamesFromDevNames(m_hDevNames, &m_stShoshiki2);
    }
  }
  if (MakePrinterDC() != 0) {
    ClearJob();
    ClMsgMgr::Instance()->SetDtlMsg("プリンターのデバイスコンテキストが作成できませんでした。");
    return -10450;
  }
  StartPreview();
  return 0;
}

long ClPrnMgr::DispImageShoshikiDlg(CWnd* parent) {
  ClShoshikiDlg dlg(parent, m_stShoshiki, m_stShoshiki2, &m_hDevMode, &m_hDevNames, m_pImageInfo);
  return static_cast<long>(dlg.DoModal());
}

// ---- writing a set ------------------------------------------------------------------------------------

long ClPrnMgr::ImageDefaultName(CString* name) {
  *name = m_stChohyo.strName;
  // From here on a dated name is tried. Where no company, year, bonus or pay month is set, the
  // plain report name assigned above stands and the result is still 0.
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  if (company <= 0) return 0;  // no company data open
  long gengou = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&gengou); r < 0) return r;
  auto dateText = [&](long ymd, size_t cut, CString* out) {
    CConvYmd conv;
    // A gengou of 0 picks the Japanese era calendar, another value the western one.
    const int r = gengou == 0 ? conv.ConvWareki(*out, static_cast<LONG>(ymd), 3) : conv.ConvSeireki(*out, static_cast<LONG>(ymd), 3);
    if (r < 0) return static_cast<long>(r);
    // The cut counts bytes from the end of the text and is skipped when the text is shorter than
    // that.
    if (static_cast<size_t>(out->GetLength()) >= cut) *out = out->Left(out->GetLength() - static_cast<int>(cut));
    return 0L;
  };
  const char letter = m_strChohyoID.IsEmpty() ? '\0' : m_strChohyoID[0];
  char text[256];
  CString d;
  if (letter == 'A') {
    StNCNTINFO n{};
    if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&n); r < 0) return r;
    long y = n.CurrentAdjustYear;
    if (y == 0) return 0;
    if (m_strChohyoID == "A020" && m_nChohyoIndex == 2 && m_nNextYear == 1) ++y;
    // The day is there only to make a full date: year 2023 is converted as 20231231 and the last 8
    // bytes are dropped again.
    if (long r = dateText(y * 10000 + 1231, 8, &d)) return r;
    std::snprintf(text, sizeof text, "%s %s", d.GetString(), m_stChohyo.strName.GetString());
  } else if (letter == 'R') {
    StBCNTINFO b{};
    if (long r = ClGyomuMgr::Instance()->GetBcntInfo(&b); r < 0) return r;
    const long p = b.CurrentBonusCount;
    if (p == 0) return 0;
    // The value holds the year and a running number: 202302 gives 202302 / 100 = 2023, hence the
    // date 20231231, and 202302 % 100 = 2 for the number in the name.
    if (long r = dateText(p / 100 * 10000 + 1231, 8, &d)) return r;
    std::snprintf(text, sizeof text, "%s%ld回 %s", d.GetString(), p % 100, m_stChohyo.strName.GetString());
  } else if (letter == 'S') {
    long group = 0, ym = 0, day = 0;
    if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day); r < 0) return r;
    if (ym == 0) return 0;
    // Month 202403 becomes 20240301, and the last 4 bytes of its text go.
    if (long r = dateText(ym * 100 + 1, 4, &d)) return r;
    std::snprintf(text, sizeof text, "%s %s", d.GetString(), m_stChohyo.strName.GetString());
  } else {
    return 0;
  }
  *name = text;
  return 0;
}

// The steps are choosing the name, removing an old set, writing the settings file, drawing the
// pages and writing the index last. Return value 0 covers a finished set, an abort and a cancelled
// file dialog.
long ClPrnMgr::SaveImage(long commandId) {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  CString def;
  if (long r = ImageDefaultName(&def)) {
    ClearJob();
    return r;
  }
  CString chosen;
  if (!g_chooser(m_pOwner, ReplaceFileNameChar(def), &chosen)) {
    EndJob(1);  // the owner opens the print dialog again
    return 0;
  }
  // B: the chosen name without its extension; the files end .pri, .prn, .emf.
  std::string path = chosen.GetString();
  const std::string folder = FolderOf(path);
  std::string base = path.substr(folder.size());
  // Only the last extension goes, so "B.x.pri" keeps "B.x". A plain search is enough, since 0x2E
  // is not a trail byte in CP932.
  if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.erase(dot);
  const std::string pri = folder + base + ".pri";
  int exists = 0;
  unsigned driveType = 0;
  if (const int c = CCheck().CheckFileName(pri.c_str(), &exists, nullptr, &driveType); c < 0) {
    ClearJob();
    return c;
  }
  if (driveType == DRIVE_REMOTE) {
    ClearJob();
    return -10452;
  }
  ClScaleDlg scale(commandId, m_pOwner);
  scale.StartScale(m_pOwner, "イメージ出力", "イメージ出力準備中...", 1, "中断");
  // To be used once the progress window is open; the exits above it need only ClearJob. The code
  // is passed through, so the caller can return it directly.
  auto fail = [&](long code) {
    scale.EndScale();
    ReleaseEngine();
    ClearJob();
    return code;
  };
  // An old set of that name goes first, its own files only.
  if (Exists(pri.c_str())) {
    // Checked before anything is deleted, so a set with a write-protected index stays whole.
    if (GetFileAttributes(pri.c_str()) & FILE_ATTRIBUTE_READONLY) {
      Detail("%s\r\n以上のファイルは読み取り専用のため削除できません。", pri.c_str());
      return fail(-10032);
    }
    StPRNIMAGEINFO old{};
    if (GetPRIFileInfo(pri.c_str(), &old, 1) == 0) {
      std::vector<std::string> files;
      for (INT_PTR i = 0; i < old.arPagePath.GetSize(); ++i) files.push_back(static_cast<const char*>(old.arPagePath[i]));
      files.push_back(old.szPrnPath);
      // The paths are copied into strings first and the info is freed here, so the exits in the
      // loop below have nothing to release.
      ClearImageInfo(&old);
      for (const std::string& f : files) {
        if (!DeletableName(folder, f)) continue;
        if (!Remove(f.c_str())) {
          Detail("%s\r\n以上のファイルは読み取り専用、または開いているため削除できません。", f.c_str());
          return fail(-10032);
        }
      }
    } else {
      // An index that cannot be read names no files to delete; its error text is emptied and only
      // the index itself is replaced.
      msg->SetDtlMsg("");
    }
    // The old index goes last: when a page file cannot be deleted, the index that names the
    // remaining ones is still there.
    if (!Remove(pri.c_str())) {
      Detail("%s\r\n以上のファイルは読み取り専用、または開いているため削除できません。", pri.c_str());
      return fail(-10032);
    }
  }
  const std::string prnName = base + ".prn";
  if (WritePrnFile(m_stChohyo, m_stShoshiki, m_stShoshiki2, m_hDevMode, m_hDevNames, (folder + prnName).c_str(), 1) != 0) {
    Detail("%s\r\n以上のファイルを作成できません。", (folder + prnName).c_str());
    return fail(-10033);
  }
  const StPRNDLGIMAGE& pd = m_stShoshiki.pd;
  long first = 1, last = pd.MaxPage();
  // Pages 3 to 5 give a count of 3, and their files are numbered 0001 to 0003.
  if (pd.Flags() & kPdPageNums) first = pd.FromPage(), last = pd.ToPage();
  const long count = last - first + 1;
  LONG today = 0;
  CConvYmd().GetNowDate(&today);
  char user[64] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  char size[16], num[16], date[16];
  // The cast to 16 bits keeps a negative paper number from being widened to eight hexadecimal
  // digits.
  std::snprintf(size, sizeof size, "%x", static_cast<unsigned>(static_cast<uint16_t>(m_stChohyo.nPaper)));
  std::snprintf(num, sizeof num, "%ld", count);
  std::snprintf(date, sizeof date, "%ld", static_cast<long>(today));
  const std::pair<const char*, std::string> keys[] = {
      {"日付", date}, {"利用者ID", user}, {"帳票名", m_stChohyo.strName.GetString()},
      {"帳票タイプ", m_stChohyo.strTypeName.GetString()}, {"サイズ", size}, {"ページ数", num}, {"設定ファイル", prnName}};
  IndexKeys index;
  for (const auto& k : keys) index.Add(k.first, k.second);
  // A failure from here on still leaves the index of the pages written so far.
  auto failWithIndex = [&](long code) {
    index.Write(pri.c_str());
    return fail(code);
  };
  if (!m_pEngine) {
    const HRESULT hr = CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                        reinterpret_cast<void**>(&m_pEngine));
    if (FAILED(hr) || !m_pEngine) {
      // The pointer is reset so that ReleaseEngine, called through fail, finds no half-made
      // engine.
      m_pEngine = nullptr;
      msg->SetDtlMsg(hr);
      return failWithIndex(-10000);
    }
  }
  long result = 10404;
  for (long i = first; i <= last; ++i) {
    // n numbers the files and index keys from 1, while i stays the report's own page number for
    // the owner and the progress text.
    const long n = i - first + 1;
    char text[128];
    std::snprintf(text, sizeof text, "%ld ページ目を出力中...", i);
    scale.DispScaleMsg(text);
    m_lCurPage = i;
    // SendMessage returns only when the owner's window has handled the request, so an error set by
    // SetFormData meanwhile can be read right below. A posted message would let the page be drawn
    // before its data is bound.
    if (HWND h = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr)
      ::SendMessage(h, WM_PRNMGR_FORMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(m_nChohyoIndex));
    if (m_lErrCode != 0) {
      const long e = m_lErrCode;
      m_lErrCode = 0;
      return failWithIndex(e);
    }
    char page[32];
    std::snprintf(page, sizeof page, "%04ld.emf", n);
    const std::string emfName = base + page, emf = folder + emfName;
    // This has to follow the request for the data, because SetFormData sets m_rcFrame from the
    // page's form.
    HDC mdc = CreateEnhMetaFile(m_hPrnDC, emf.c_str(), &m_rcFrame, nullptr);
    if (!mdc) {
      msg->SetDtlMsg("メタファイルのデバイスコンテキストが作成できません。");
      return failWithIndex(-10033);
    }
    // An engine fault is noted here and not returned at once, since the metafile must be closed on
    // both ways before its handle can be deleted.
    bool drawn = true;
    try {
      VARIANT dc;
      VariantInit(&dc);
      dc.vt = VT_I8;
      dc.llVal = reinterpret_cast<intptr_t>(mdc);
      wpcom::Invoke(m_pEngine, formeng::kDrawPage, DISPATCH_METHOD, nullptr, {dc});
      VARIANT settings, orient;
      VariantInit(&settings);
      VariantInit(&orient);
      wpcom::Invoke(m_pEngine, formeng::kOutputSettings, DISPATCH_PROPERTYGET, &settings, {});
      // A VARIANT has no destructor, so the reference in settings is released by hand before the
      // exception goes on to the outer handler.
      try {
        wpcom::Invoke(settings.pdispVal, formeng::kZoom, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI2(100)});
        if (m_pForm) wpcom::Invoke(m_pForm, formeng::kOrientation, DISPATCH_PROPERTYGET, &orient, {});
        // Without a form orient is still empty, which converts to 0 and so gives orientation 1.
        VariantChangeType(&orient, &orient, 0, VT_I4);
        wpcom::Invoke(settings.pdispVal, formeng::kOutputOrientation, DISPATCH_PROPERTYPUT, nullptr,
                      {wpcom::VarI2(orient.vt == VT_I4 && orient.lVal == 2 ? 2 : 1)});
      } catch (...) {
        VariantClear(&settings);
        throw;
      }
      VariantClear(&settings);
      if (m_pForm) {
        wpcom::Invoke(m_pForm, formeng::kEndPage, DISPATCH_METHOD, nullptr, {});
        wpcom::Invoke(m_pForm, formeng::kClearPage, DISPATCH_METHOD, nullptr, {});
      }
    } catch (const _com_error& e) {
      msg->SetDtlMsg(e);
      drawn = false;
    }
    HENHMETAFILE meta = CloseEnhMetaFile(mdc);
    if (!drawn) {
      if (meta) DeleteEnhMetaFile(meta);
      return failWithIndex(-10450);
    }
    if (!meta) {
      msg->SetDtlMsg("イメージ出力先の容量が不足している可能性があります。");
      return failWithIndex(-10450);
    }
    // For a metafile on disk this frees the handle only and the .emf stays. Left out, it would
    // keep one handle open per page.
    if (!DeleteEnhMetaFile(meta)) {
      msg->SetDtlMsg("メタファイルオブジェクトの破棄ができません。");
      return failWithIndex(-10450);
    }
    char key[32];
    std::snprintf(key, sizeof key, "ページ%ld", n);
    // The key is added only after the page file is complete, so the index does not name a page
    // that failed.
    index.Add(key, emfName);
    scale.DispScale(i * 100 / last);
    // The abort is looked at between pages, and the index is still written below. Stopped after 4
    // of 10 pages it announces 10 but names 4, and GetPRIFileInfo comes to 10 - 6 = 4.
    if (scale.CheckAbort()) {
      result = 10405;
      break;
    }
  }
  if (!index.Write(pri.c_str())) {
    msg->SetDtlMsg("");
    return fail(-10033);
  }
  scale.EndScale();
  ReleaseEngine();
  msg->DispNmlMsg(m_pOwner, result, nullptr);
  // The log: the owner's function code, else the call id.
  long code = CChildWinInfo().GetChildWindowID(m_pOwner);
  if (code == -1) code = m_lCallID;
  const std::string prnPath = folder + prnName;
  // Worked out before ClearJob, because pd refers into the job's own settings and is no copy.
  const long logged = static_cast<long>(pd.ToPage()) - pd.FromPage() + 1;
  ClearJob();
  if (code != -1) {
    auto write = [&](ClOpLog* log) {
      log->SetArray(m_stChohyo.strTypeName);
      log->SetArray(logged);
      log->SetArray(prnPath.c_str());
      log->InsertLogData(code, 10402, 5, 0, 0);
    };
    write(ClLogMgr::Instance());
    static const long kNumberScreens[] = {5020, 5080, 5090, 5100, 6010, 6020, 6030, 6040, 6050, 6080};
    // The screens in this list get the same entry in a second log as well.
    for (long c : kNumberScreens)
      if (c == code) write(ClMnLogMgr::Instance());
  }
  return 0;
}

// What the labour-insurance window tests share: whether a message box
// showed a message, the print link (wm_printlink.h), the print dialog's
// answer that writes a PDF file, and the PDF written by
// F8 with what the boxes said when it is missing.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ClMsgMgr.h"
#include "CoreModel.h"
#include "com/textconv.h"
#include "db/zamdb.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_printlink.h"

namespace labourtest {

inline bool Shown(const WmTestDriver& drv, long id) {
  char text[1024] = {};
  ClMsgMgr::Instance()->GetMsgString(id, text, nullptr, 0);
  const std::string want = std::string(text).substr(0, 30);
  for (const auto& b : drv.MessageBoxes())
    if (b.text.find(want) != std::string::npos) return true;
  return false;
}

inline char* PdfTarget() {
  static char path[261] = "";
  return path;
}
// The print dialog's choice: a PDF file at PdfTarget().
inline int PdfAnswer(ClPrnMgr* m, CWnd*, const char*) {
  std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", PdfTarget());
  m->PdfSettings().nAction = 4;
  return kPrnPdf;
}

// F8 by `press` answered with a PDF at `windowsPath`; the file on disk.
template <class Press>
std::string PrintToPdf(WmTestDriver& drv, const char* windowsPath, Press press) {
  ClPrnMgr::SetDialogRunner(&PdfAnswer);
  std::snprintf(PdfTarget(), 261, "%s", windowsPath);
  press();
  drv.Pump();
  ClPrnMgr::SetDialogRunner(nullptr);
  const std::string host = wp::ToHostPath(windowsPath);
  std::string shown;
  for (const auto& b : drv.MessageBoxes()) shown += wpcom::Cp932ToUtf8(b.text.c_str()) + " | ";
  EXPECT_TRUE(std::filesystem::exists(host)) << shown << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  return host;
}

}  // namespace labourtest

// The text-output dialog flow of the bonus entry screens' F9, shared by the
// list form and both ledger windows: the stored settings (delimiter,
// quotes, selection, output kind and path) read, a path in My Documents
// when none is stored, the dialog run over the employee-line accessor, the
// chosen modes and column order given to the heading and title accessors,
// the writer run, the settings stored back after it, and the output's name
// for the operation log.
#pragma once

#include <functional>

#include "BonusTextFormats.h"
#include "win/cstring.h"

class CWnd;

namespace bonustext {

struct ExportSettings {
  const char* saveKey;        // the stored settings, e.g. "R0300001"
  const char* fileName;       // the default file in My Documents
  bool timeTexts = false;     // the dialog offers time texts (h:mm)
  const char* dialogId = "";  // with timeTexts: the dialog's own save id
  long parentId = 0;          // with timeTexts: the screen it belongs to
};

struct ExportResult {
  long code = 0;         // 0, or the error the screen shows
  bool written = false;  // the user chose OK and the writer ran
  long kind = 0;         // the output kind chosen (0: file)
  CString logName;       // the output's name, when the writer succeeded
};

// Runs the dialog over `set` (built by the caller). `useTimeTexts` runs
// when the user asked for time texts; a negative code ends the flow there.
// `write` gets the output kind and path and returns the writer's code.
ExportResult RunExport(CWnd* owner, TextSet& set, const ExportSettings& settings, const std::function<long()>& useTimeTexts,
                       const std::function<long(long kind, const char* path)>& write);

}  // namespace bonustext

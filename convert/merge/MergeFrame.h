// The frame every importer of the merged conversion runs: clear the target
// table, make the reader's recordset objects, open the kinds in order,
// walk their rows into zeroed buffers, transform or take them as they are,
// write, and on every way out close each kind the importer may have opened
// and release the recordset objects. Failures leave the detail text that
// names the table and the phase (the reader's for reading; transforming
// and writing here).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "ClConvTblReader.h"

struct IZAMDatabase;
class ClScaleDlg;

namespace convmerge {

class MergeFrame {
 public:
  // `kinds`: every kind the importer may open, closed at the end.
  MergeFrame(ClConvTblReader* reader, std::initializer_list<const char*> kinds);
  ~MergeFrame();
  MergeFrame(const MergeFrame&) = delete;
  MergeFrame& operator=(const MergeFrame&) = delete;

  // The clearing statement on the company database (through ClDataAcr).
  long Clear(const char* sql);
  long Create(int count);
  long Open(IZAMDatabase* db, int slot, const char* kind, int32_t* rows);
  // The next row of the kind into `buffer`, zeroed first.
  long Next(const char* kind, void* buffer, size_t size);
  // A transform's result (non-zero: the transforming phase's text) and a
  // write's (negative: the writing phase's), passed on.
  long Transformed(const char* kind, long result);
  long Written(const char* kind, long result);
  // Closes every kind and releases; `result` unless it is 0 and a close
  // failed.
  long Finish(long result);

 private:
  ClConvTblReader* m_reader;
  const char* m_kinds[6] = {};
  int m_count = 0;
  bool m_finished = false;
};

// The progress text of a row (or list entry) `at` of `of` of the company
// `company` of `companies`, naming `what`; nothing without a dialog.
void ShowProgress(ClScaleDlg* dlg, const char* what, long companies, long company, long at, long of);

// Rows of a kind whose layout is the current record's (or its first
// part), taken as they are.
template <class Rec>
auto MergeAsItIs() {
  return [](const Rec& in, Rec* out, int32_t) {
    std::memcpy(out, &in, sizeof in);
    return 0L;
  };
}

// Where an importer announces its rows.
struct MergeProgress {
  ClScaleDlg* dlg;
  const char* what;
  long companies, company;
};

// The rows of one kind, each from a zeroed buffer (of which the row fills
// `size` bytes: an older row shorter than the current record leaves the
// rest 0) into a zeroed target through `make(source, &target, i)` and
// written by `write(&target)`, each announced when `progress` is given.
template <class Src, class Out, class Make, class Write>
long MergeEachRow(MergeFrame& f, const char* kind, int32_t rows, Make make, Write write,
                  const MergeProgress* progress = nullptr, size_t size = sizeof(Src)) {
  for (int32_t i = 0; i < rows; ++i) {
    if (progress) ShowProgress(progress->dlg, progress->what, progress->companies, progress->company, i + 1, rows);
    Src src;
    std::memset(&src, 0, sizeof src);
    if (long r = f.Next(kind, &src, size)) return r;
    Out out;
    std::memset(&out, 0, sizeof out);
    if (long r = f.Transformed(kind, make(src, &out, i))) return r;
    if (long r = f.Written(kind, write(&out)); r < 0) return r;
  }
  return 0;
}

// The whole frame of a table of one kind on one connection.
template <class Src, class Out, class Make, class Write>
long MergeOneKind(ClConvTblReader* reader, IZAMDatabase* db, const char* clear, const char* kind, Make make,
                  Write write, const MergeProgress* progress = nullptr, size_t size = sizeof(Src)) {
  MergeFrame f(reader, {kind});
  if (clear)
    if (long r = f.Clear(clear); r < 0) return f.Finish(r);
  if (long r = f.Create(1); r < 0) return f.Finish(r);
  int32_t rows = 0;
  if (long r = f.Open(db, 1, kind, &rows); r < 0) return f.Finish(r);
  return f.Finish(MergeEachRow<Src, Out>(f, kind, rows, make, write, progress, size));
}

}  // namespace convmerge

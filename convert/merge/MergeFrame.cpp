// The importer frame of the merged conversion (see MergeFrame.h).
#include "MergeFrame.h"

#include <cstdio>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClScaleDlg.h"

namespace convmerge {

// Passes an importer's calls on to the reader and keeps the names of the kinds it has to close.
// Create is the call that turns a null reader into -10007; Open and Next use the pointer
// unchecked, so an importer must stop when Create fails. Finish does its work once: m_finished
// turns the destructor's later call into a no-op, and that call covers a frame left without
// Finish. The kind names are kept as bare pointers and must outlive the frame.
MergeFrame::MergeFrame(ClConvTblReader* reader, std::initializer_list<const char*> kinds) : m_reader(reader) {
  for (const char* k : kinds)
    if (m_count < 6) m_kinds[m_count++] = k;
}

MergeFrame::~MergeFrame() { Finish(0); }

long MergeFrame::Clear(const char* sql) {
  ClDataAcr acr;
  return acr.CallSQLWrite(1, sql, 0);
}

long MergeFrame::Create(int count) { return m_reader ? m_reader->CreateDatabases(count) : -10007; }

long MergeFrame::Open(IZAMDatabase* db, int slot, const char* kind, int32_t* rows) {
  *rows = 0;
  return m_reader->OpenKind(db, slot, rows, kind);
}

long MergeFrame::Next(const char* kind, void* buffer, size_t size) {
  std::memset(buffer, 0, size);
  if (long r = m_reader->MoveNextKind(kind); r < 0) return r;
  const void* row = m_reader->GetKindRecord(kind);
  if (!row) {
    m_reader->SetProgressMsg(kind, 0);
    return -10007;
  }
  std::memcpy(buffer, row, size);
  return 0;
}

long MergeFrame::Transformed(const char* kind, long result) {
  if (result != 0) m_reader->SetProgressMsg(kind, 1);
  return result;
}

// Unlike in Transformed, a positive result counts as success here, and the row hook runs for it.
long MergeFrame::Written(const char* kind, long result) {
  if (result < 0) m_reader->SetProgressMsg(kind, 2);
  else if (convhook::MergeRow) convhook::MergeRow(kind);
  return result;
}

long MergeFrame::Finish(long result) {
  if (m_finished || !m_reader) return result;
  m_finished = true;
  long closed = 0;
  // A failed close doesn't stop the loop, so the remaining kinds are still closed; the first
  // failure is the one kept.
  for (int i = 0; i < m_count; ++i) {
    const long r = m_reader->CloseKind(m_kinds[i]);
    if (r < 0 && closed == 0) closed = r;
  }
  m_reader->ReleaseDatabases();
  return result != 0 ? result : closed;
}

void ShowProgress(ClScaleDlg* dlg, const char* what, long companies, long company, long at, long of) {
  if (!dlg) return;
  char text[512];
  std::snprintf(text, sizeof text,
                "コンバート元の %ld 社中 %ld 社目のデータをコンバート中です。\n%s %ld/%ld をコンバートしています。 ",
                companies, company, what, at, of);
  dlg->DispScaleMsg(text);
}

}  // namespace convmerge

// Progress forwarding to the registered sink.
#include "_CUtyProgress.h"

#include "com/comdef.h"
#include "win/clock.h"

// Keeps one event sink with its flags and range, and forwards a position to it only while bit 0 of
// the flags is set.
long _CUtyProgress::Advise(_ICoreEvents* sink, int flags, long start, long end) {
  m_sink = sink;
  m_flags = flags;
  m_start = start;
  m_end = end;
  return reinterpret_cast<long>(sink);
}

void _CUtyProgress::Unadvise(long) { m_sink = nullptr; }

long _CUtyProgress::Progress(long position, const char* text) {
  long hr = 0;
  if (m_sink && (m_flags & 1)) {
    // With a range of 0 to 100, position 130 goes out as 100.
    if (position < m_start) position = m_start;
    if (position > m_end) position = m_end;
    _bstr_t b(text ? text : "");
    hr = m_sink->Progress(position, b.GetBSTR());
  }
  Sleep(0);
  return hr;
}

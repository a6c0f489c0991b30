// _CUtyProgress: forwards the progress of a long database operation to the
// event sink that the caller registered (the data manager's event object).
#pragma once

#include "com/com.h"

// The sink interface: one operation after those of IUnknown.
struct _ICoreEvents : IUnknown {
  virtual HRESULT Progress(long position, BSTR text) = 0;

 protected:
  ~_ICoreEvents() = default;
};

class _CUtyProgress {
 public:
  _CUtyProgress() = default;
  _CUtyProgress(const _CUtyProgress&) = default;
  _CUtyProgress& operator=(const _CUtyProgress&) = default;
  virtual ~_CUtyProgress() = default;

  // Returns the sink as the cookie; a second Advise replaces the first.
  long Advise(_ICoreEvents* sink, int flags, long start, long end);
  void Unadvise(long cookie);
  _ICoreEvents* GetEventObject(int) const { return m_sink; }
  // Clamps the position to the range and calls the sink when flag bit 0
  // is set; always yields. Returns the sink's HRESULT, else 0.
  long Progress(long position, const char* text);
  long GetStartValue() const { return m_start; }
  long GetEndValue() const { return m_end; }
  long GetRange() const { return m_end - m_start; }

 private:
  _ICoreEvents* m_sink = nullptr;
  long m_start = 0;
  long m_end = 0;
  int m_flags = 0;
};

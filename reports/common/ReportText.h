// What the report screens' texts share: a CP932 text cut after a mark
// (whole characters only), a text put into an export record's field, and
// the export target (a file or the clipboard) with its layouts attached.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

class ClTextAccessor;
class ClTextTarget;

namespace reporttext {

// The text up to and with the first `mark`; all of it without one.
std::string CutAfter(const char* text, const char* mark);
// `text` into the field at `offset` of `size` bytes with its NUL, cut at
// the last whole character that fits.
void Put(ClTextAccessor* a, long offset, long size, const std::string& text);
// Kind 0 the file at `path` (new or replaced), else the clipboard: 0,
// -10000 or -10500 (nothing left open then).
long Open(long kind, const char* path, std::initializer_list<ClTextAccessor*> layouts,
          std::unique_ptr<ClTextTarget>* out);

}  // namespace reporttext

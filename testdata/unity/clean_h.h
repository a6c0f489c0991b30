// A header of clean_a.cpp only: its names live in a namespace no file of
// the batch opens, so clean_b.cpp's file-local one of the same name is
// another name.
#pragma once

namespace cleanh {
inline int Twice(int v) { return 2 * v; }
}  // namespace cleanh

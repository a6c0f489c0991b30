// A header of clash_a.cpp only: its name meets clash_b.cpp's file-local one
// when the two files share a batch.
#pragma once
#include <string>

inline std::string Shown(const char8_t* s) { return reinterpret_cast<const char*>(s); }

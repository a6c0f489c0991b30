// What the personnel page builders share: a page as named texts (with the
// shading property where it is set) handed to the print manager with the
// "Frame" and "Data" parts switched on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PsnlPrintObj {
  std::string name, value;
  bool shaded = false;  // "FillPattern" 12
  int32_t row = 0, col = 0;  // a cell of a table object, both from 1
};

// 0, or -10450 with the detail "メモリの確保に失敗しました。" and the print
// manager's error code set.
// The frames with their print flags; by default "Frame" and "Data" on.
long PsnlSendPage(const std::vector<PsnlPrintObj>& objs, long room,
                  const std::vector<std::pair<std::string, int>>& frames = {{"Frame", 1}, {"Data", 1}});

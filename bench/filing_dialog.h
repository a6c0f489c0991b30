// The filing runs' progress dialog as a run shows it, with nothing
// written: its fixed waits and its drawing, which the benchmarks take off
// a run's time (a raw read shows no dialog).
#pragma once

#include "frame/ScaleDlg.h"

namespace benchrun {

// One company line `sub` for each of `companies`.
inline void FilingDialogAlone(const char* sub, long companies) {
  auto* scale = new CScaleDlg(nullptr);
  scale->SetMode(2, 0, 1);
  scale->SetOwnerFlag(1);
  scale->CreateScale();
  if (scale->GetSafeHwnd()) scale->SetWindowText("Wagemont");
  scale->SetMainMsg("処理中です。しばらくお待ちください....");
  scale->SetPos(0);
  for (long i = 0; i < companies; ++i) {
    scale->SetSubMsg(sub);
    scale->SetPos(static_cast<short>(i * 100 / companies));
  }
  scale->SetPos(100);
  scale->EndScale();
  if (scale->GetSafeHwnd()) scale->DestroyWindow();
  delete scale;
}

}  // namespace benchrun

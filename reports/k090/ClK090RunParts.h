// What the filing writers' runs share: the run log (bytes as given, the
// lines' CR LF the caller's) and the progress dialog, both gone with the
// run. Private to the filing writers.
#pragma once

#include <cstdio>
#include <new>
#include <string>

#include "frame/ScaleDlg.h"
#include "win/files.h"

class K090RunLog {
 public:
  ~K090RunLog() { Close(); }
  bool Open(const std::string& path) {
    file_ = wp::fopen_win(path.c_str(), "wb");
    return file_ != nullptr;
  }
  void Put(const std::string& text) {
    if (file_) std::fputs(text.c_str(), file_);
  }
  void Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  FILE* file_ = nullptr;
};

class K090RunProgress {
 public:
  ~K090RunProgress() { End(); }
  bool Start() {
    dlg_ = new (std::nothrow) CScaleDlg(nullptr);
    if (!dlg_) return false;
    dlg_->SetMode(2, 0, 1);
    dlg_->SetOwnerFlag(1);
    if (!dlg_->CreateScale()) return false;
    dlg_->SetWindowText("Wagemont");
    dlg_->SetMainMsg("処理中です。しばらくお待ちください....");
    dlg_->SetPos(0);
    return true;
  }
  void Show(const std::string& sub, short pos) {
    if (!dlg_) return;
    dlg_->SetSubMsg(sub.c_str());
    dlg_->SetPos(pos);
  }
  void End() {
    if (!dlg_) return;
    dlg_->SetPos(100);
    dlg_->EndScale();
    if (dlg_->GetSafeHwnd()) dlg_->DestroyWindow();
    delete dlg_;
    dlg_ = nullptr;
  }

 private:
  CScaleDlg* dlg_ = nullptr;
};

// What a report window test sets and gives back: the application object,
// the Reiwa era, era dates, the company's data period and a main frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ClGyomuMgr.h"
#include "win/afxwnd.h"
#include "wlib/convymd.h"
#include "wm_testwnd.h"

struct WndEnv {
  void Up(long now, long first) {
    static CWinApp* app = new CWinApp("K020");
    (void)app;
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) eras.assign(list, list + n);
    StKGENINFO reiwa{};
    reiwa.GengoNo = 5, reiwa.KaishiDate = 43586;  // 2019-05-01
    std::snprintf(reiwa.GengoName, sizeof reiwa.GengoName, "%s", "令和");
    std::snprintf(reiwa.Ryakugo, sizeof reiwa.Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(&reiwa, 1);
    ClGyomuMgr::Instance()->GetGengou(&gengou);
    ClGyomuMgr::Instance()->SetGengou(0);
    ClGyomuMgr::Instance()->GetNowYM(&savedNow, &savedFirst);
    ClGyomuMgr::Instance()->SetNowYM(now, first);
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(wmtest::MakeMainFrame(frame, 1100, 700));
  }
  void Down() {
    if (frame) wmtest::EndMainFrame(frame);
    frame = nullptr;
    ClGyomuMgr::Instance()->SetNowYM(savedNow, savedFirst);
    ClGyomuMgr::Instance()->SetGengou(gengou);
    CConvYmd::InstallGengoList(eras.data(), long(eras.size()));
  }
  CMDIFrameWnd* frame = nullptr;
  long savedNow = 0, savedFirst = 0, gengou = 0;
  std::vector<StKGENINFO> eras;
};


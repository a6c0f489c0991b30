// The five eras of the company model, installed in the era cache for the
// life of a filing test.
#pragma once

#include <cstdio>
#include <vector>

#include "TblRecords.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

class K090TestEras {
 public:
  K090TestEras() {
    long n = 0;
    if (StKGENINFO* list = CConvYmd::GetGengoList(&n)) saved_.assign(list, list + n);
    struct Era {
      int no, y, m, d;
      const char *name, *letter;
    };
    const Era eras[] = {{1, 1868, 9, 8, "明治", "M"},
                        {2, 1912, 7, 30, "大正", "T"},
                        {3, 1926, 12, 25, "昭和", "S"},
                        {4, 1989, 1, 8, "平成", "H"},
                        {5, 2019, 5, 1, "令和", "R"}};
    std::vector<StKGENINFO> list;
    for (const Era& e : eras) {
      StKGENINFO k{};
      k.GengoNo = e.no;
      k.KaishiDate = COleDateTime(e.y, e.m, e.d, 0, 0, 0).m_dt;
      std::snprintf(k.GengoName, sizeof k.GengoName, "%s", e.name);
      std::snprintf(k.Ryakugo, sizeof k.Ryakugo, "%s", e.letter);
      list.push_back(k);
    }
    CConvYmd::InstallGengoList(list.data(), static_cast<long>(list.size()));
  }
  ~K090TestEras() { CConvYmd::InstallGengoList(saved_.data(), static_cast<long>(saved_.size())); }
  K090TestEras(const K090TestEras&) = delete;
  K090TestEras& operator=(const K090TestEras&) = delete;

 private:
  std::vector<StKGENINFO> saved_;
};


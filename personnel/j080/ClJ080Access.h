// The employee list's reads: the kqel_sp_J080_* procedures through the data
// accessor, seven result sets kept for row reads by number.
#pragma once

#include <vector>

#include "J080Records.h"

class ClDataAcr;
struct ZAMBINDINFO;
struct StJ080COND;
struct StSHEDINFO;
struct StIMDTINFO;
struct StSGRPINFO;
struct StBUMNINFO;
struct StSPICINFO;
struct StSINFINFO;

class ClJ080Access {
 public:
  ClJ080Access();
  virtual ~ClJ080Access();
  ClJ080Access(const ClJ080Access&) = delete;
  ClJ080Access& operator=(const ClJ080Access&) = delete;

  // The procedure of a display form (0-2) and order position (0-5) of the
  // full list of six; null for the two that do not exist.
  static const char* ShainDataName(long form, long order);
  // The 17 arguments of the ShainData procedures from the conditions and
  // the department codes, as the call text carries them.
  static void ShainDataArgs(const StJ080COND& cond, const int32_t dept[3], char* out, size_t size);

  long OpenShainList(long order, long form, const StJ080COND* cond, long* count);
  long CountShainList(const StJ080COND* cond, long* count);
  long GetShainData(long row, StSHEDINFO* rec);
  long OpenRirekiInfo(long code, long* count);
  long FindRirekiInfo(StJ080RIREKI* rec, long count, long item);
  long OpenRirekiInfo2(long code, long* count);
  long GetRirekiInfo(StJ080RIREKI* rec, long row);
  long ReadRirekiInfo3(long code, long section, long item, long item2, long number, StJ080RIREKI* rec);
  // Rows of three values side by side into room for `room` values; the row
  // count, or -10007 when they do not fit (nothing copied).
  long ReadRirekiInfo4(long code, long section, long item1, long item2, long item3, StJ080RIREKI* recs, long room);
  // The same with room for every row: the row count.
  long ReadRirekiInfo4(long code, long section, long item1, long item2, long item3, std::vector<StJ080RIREKI>* recs);
  long OpenKoumokuInfo(long kind, long* count);
  long GetKoumokuInfo(StIMDTINFO* rec, long row);
  long OpenSgrptInfo(long* count);
  long GetSgrptInfo(StSGRPINFO* rec, long row);
  long OpenRirekiMeisaiInfo(long* count);
  long ReadBumonInfo(StBUMNINFO* rec, long id);
  long ReadSpictData(StSPICINFO* rec, long code, long item);
  long OpenSinfInfo(long* count);
  long GetSinfInfo(StSINFINFO* rec, long row);
  long OpenSdetInfo(long number, long* count);
  long GetSdetInfo(StJ080SDET* rec, long row);

 private:
  enum { kShain, kSinf, kSdet, kRireki, kKoumoku, kSgrp, kMeisai, kKept };
  long Open(int slot, long a, long b, const char* text, const void* bind, unsigned long cols, long* count);
  long Read(int slot, long size, void* rec, long row);
  long ReadOne(const char* text, const ZAMBINDINFO* bind, unsigned long cols, void* rec, long size);
  long Rireki4(long code, long section, long i1, long i2, long i3, ClDataAcr* acr, long* rows);
  long Shain(long order, long form, const StJ080COND* cond, long* count, bool keep);
  ClDataAcr* m_acr[kKept] = {};
};

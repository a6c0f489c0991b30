// What the time-recorder import's parsers, processing and dialogs pass
// between them: the format kinds, the 181-byte work record of
// "timedata.dat" and the three list records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

namespace d060 {

constexpr int kFormats = 8;
// List texts (CP932 in the build), by format kind.
extern const char* const kFormatName[kFormats];
// Saved format code of each kind (DLGIT 14060 branch 2) and back.
extern const int kSavedCode[kFormats];
int KindOfSavedCode(int code);
// Recorder kind (CMPRT_Type): 2 Amano, 1 MAX, 3 fixed.
inline int RecorderKind(int format) { return format <= 3 ? 2 : format <= 6 ? 1 : 3; }
// The kind format recognition gives for a chosen list entry.
inline int ExpectedKind(int format) { return format >= 4 && format <= 6 ? 4 : format; }

// A date text as yyyymmdd (0 when it is none).
long YmdOf(const char* text);
// yyyymmdd as the text the procedures take ("yyyy/mm/dd").
std::string Slash(long ymd);

}  // namespace d060

#pragma pack(push, 1)
struct __attribute__((packed)) StD060TIMEDATA {
  int32_t LineNo;        // MAX and fixed: the source line
  int32_t GotoLineNo;    // Amano: the line of each stamp kind
  int32_t LeaveLineNo;
  int32_t OutLineNo;
  int32_t ReturnLineNo;
  char Code[48];
  int32_t CodeNo1;
  int32_t CodeNo2;
  char Name[46];
  char Date[11];  // yyyy/mm/dd
  char GotoTime[6];
  char LeaveTime[6];
  char DutyOutTime[6];
  char OverworkOutTime[6];
  char OutTime1[6];
  char ReturnTime1[6];
  char OutTime2[6];
  char ReturnTime2[6];
};
struct __attribute__((packed)) StD060NOTSHOUGOUINFO {
  char Code[48];
  char Name[128];
};
struct __attribute__((packed)) StD060SHEDTINFO {
  int32_t ShainID;
  int32_t WorkGroupID;
  char Name[31];
};
struct __attribute__((packed)) StD060SHOUGOUINFO {
  char Code[48];
  char Name[128];
  int32_t ShainID;
  int32_t WorkGroupID;
  char ShainName[31];
};
#pragma pack(pop)

static_assert(sizeof(StD060TIMEDATA) == 181 && offsetof(StD060TIMEDATA, Code) == 20 &&
              offsetof(StD060TIMEDATA, CodeNo1) == 68 && offsetof(StD060TIMEDATA, Name) == 76 &&
              offsetof(StD060TIMEDATA, Date) == 122 && offsetof(StD060TIMEDATA, GotoTime) == 133 &&
              offsetof(StD060TIMEDATA, DutyOutTime) == 145 && offsetof(StD060TIMEDATA, OutTime1) == 157 &&
              offsetof(StD060TIMEDATA, ReturnTime2) == 175);
static_assert(sizeof(StD060SHEDTINFO) == 39 && sizeof(StD060NOTSHOUGOUINFO) == 176 &&
              sizeof(StD060SHOUGOUINFO) == 215);

namespace d060 {
using CodeList = std::list<StD060NOTSHOUGOUINFO>;
using PairList = std::list<StD060SHOUGOUINFO>;
using ShainList = std::list<StD060SHEDTINFO>;
// The touched months of a run: {employee, yyyymm}.
struct TouchedMonth {
  long shain, ym;
};
}  // namespace d060

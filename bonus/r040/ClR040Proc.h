// The bonus bank-transfer processor: the shared bank-transfer processor
// with the group reader of the bonus transfers and the screen's text
// export (header TR040OH, column titles TR041OH, body TR040OB).
#pragma once

#include <cstddef>
#include <memory>

#include "ClBankPay.h"
#include "ClTextAccessor.h"
#include "StR040COND.h"

class ClR040Access;

namespace r040text {

#pragma pack(push, 1)
struct __attribute__((packed)) HeadRecord {
  char bonusName[51], group[49], detail[18], zero[30], payDate[28];
};
struct __attribute__((packed)) TitleRecord {
  char bank[31], shiten[31], kamoku[5], koza[9], shain[11], name[31], kin[12];
};
struct __attribute__((packed)) BodyRecord {
  char bank[31], shiten[31], kamoku[5], koza[9], shain[11], name[31];
  CY kin;
};
#pragma pack(pop)
static_assert(sizeof(HeadRecord) == 176 && sizeof(TitleRecord) == 130 && sizeof(BodyRecord) == 126);

// The three layouts over their own records.
struct Layouts {
  HeadRecord head{};
  TitleRecord title{};
  BodyRecord body{};
  std::unique_ptr<ClTextAccessor> headAcr, titleAcr, bodyAcr;
};
// Builds the three accessors; false when memory is short.
bool Make(Layouts* out);

}  // namespace r040text

// The transfer calls: kind 0 the paying side, 1 the receiving side, 2 the
// receiving side of one paying account (`moto`); the "3" forms when zero
// amounts are shown. Always the round, the count and 99 id slots.
void R040CallText(char* out, size_t size, int kind, int showZero, const StR040COND& cond,
                  const StBPAYMOTOBANKCOMBODATA* moto = nullptr);

class ClR040Proc : public ClBankPayProc {
 public:
  ClR040Proc();
  ~ClR040Proc() override;

  long CreateAccess();
  long GetGroup(long* count, long* ids);
  // target 0 a file at `path`, otherwise the clipboard. 0, -10000, -10500
  // or the negative result of GetData.
  long WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* body, long target, const char* path,
                 const char* bonusName, long payDate, const char* groupCaption, int detail, int showZero, long era);
  ClR040Access* GetAccess() const { return m_r040; }

 private:
  ClR040Access* m_r040 = nullptr;
};

// The data access of the salary and bonus tallies: one stored-procedure
// call per operation through the data accessor, the result sets kept on
// their own accessors for reading by row number until the next call of
// the same kind. What differs between the two tallies is a StSyukeiKind.
#pragma once

#include <cstdint>

class ClDataAcr;
struct ZAMBINDINFO;
struct StK020SYUKEILAYOUT;
struct SyukeiBind;

// What the salary (K020) and the bonus (K030) tally's access differ in.
struct StSyukeiKind {
  const char* id;        // "K020", "K030": the procedures' infix
  int accessors;         // kept result sets (16, 14)
  long sizing[16];       // the accessors' sizing values, in slot order
  bool bonus;            // employee group last, no group selection of items
  const char* hed;       // header procedure
  unsigned long hedCols;
  long hedSize;
  const char* kin;       // item-row procedures
  const char* sku;
  const char* koj;
  const char* kinNames;  // row-name procedures
  const char* skuNames;
  const char* kojNames;
  const char* kinNow;    // now-item procedures
  const char* skuNow;
  const char* kojNow;
  const char* ndatArgs;  // the fixed arguments before the period
  unsigned long ndatCols;
  long ndatSize;
  long smd2Key;          // form keys of the form settings
  long bumonName;        // name width of GetBumonCode
};

extern const StSyukeiKind kK020Kind;
extern const StSyukeiKind kK030Kind;

class ClSyukeiAccess {
 public:
  // Slots of the kept result sets (K030 has no group name lists; its
  // slots 13 and 14 hold the row names of all groups).
  enum Slot {
    kBumn, kShain, kHed, kKin, kSku, kKoj, kNdat, kKinNames, kSkuNames, kKojNames, kSmd2, kGroupItem,
    kNoSelect0, kNoSelect1, kKinGroup, kSkjGroup, kSlots
  };

  explicit ClSyukeiAccess(const StSyukeiKind& kind);
  virtual ~ClSyukeiAccess();
  ClSyukeiAccess(const ClSyukeiAccess&) = delete;
  ClSyukeiAccess& operator=(const ClSyukeiAccess&) = delete;

  const StSyukeiKind& Kind() const { return m_kind; }

  long ReadBumnInfo(long dai, long chu, long sho, long* count);
  // Pay group 0 = all.
  long ReadShainInfo(long group, long from, long to, long shainKbn, long* count);
  long ReadHedInfo(long from, long to, long shainKbn, long* count);
  long ReadKinInfo(long from, long to, long shainKbn, long* count);
  long ReadSkuInfo(long from, long to, long shainKbn, long* count);
  long ReadKojInfo(long from, long to, long shainKbn, long* count);
  long GetNdatInfo(long from, long to, long* count);
  long ReadKinRowsName(long from, long to, long kind, long* count);
  long ReadSkuRowsName(long from, long to, long kind, long* count);
  long ReadKojRowsName(long from, long to, long kind, long* count);
  long ReadSmd2Info(long* count);
  long ReadGroupItemInfo(long group, long* count);  // K020 only
  // K020: selection 0 or 1 on slots of their own; K030: no selection.
  long ReadGroupItemInfoNoSelect(long select, long* count);
  // K020: the names of one group; K030: of all groups (group unused).
  long ReadKinRowsNameGroup(long group, long from, long to, long* count);
  long ReadSkjRowsNameGroup(long group, long from, long to, long* count);

  // Row n (from 0) of a kept result set into rec (size bytes).
  long GetCacheData(Slot slot, long row, void* rec, long size);

  long GetItemItem(void* rec, const char* code, long* count);
  long GetBumonCode(long* dai, long* chu, long* sho, char* name, long bumonId, long* count);
  long ReadSyukeiLayout(StK020SYUKEILAYOUT* rec, long* count);
  long UpdateSyukeiLayout(const StK020SYUKEILAYOUT* rec);
  long GetKinNowItem(char* name, const char* code);
  long GetSkuNowItem(char* name, const char* code);
  long GetKojNowItem(char* name, const char* code);
  // Bonus rounds of the years up to `year`: list[0] the count, list[1..160]
  // year x 100 + round, list[161..320] the payment months. 1 when none.
  long SyouyoSiharaiData(long year, int32_t* list);

  // The text of the last call.
  const char* LastCall() const { return m_sql; }

 private:
  long Format(const char* fmt, ...);
  long Period(Slot slot, const char* proc, long from, long to, long third, const SyukeiBind& bind, long* count);
  long List(Slot slot, const ZAMBINDINFO* bind, unsigned long cols, long* count);
  long First(const ZAMBINDINFO* bind, unsigned long cols, void* rec, long size, long* count);
  long NowItem(const char* proc, char* name, const char* code);

  const StSyukeiKind& m_kind;
  ClDataAcr* m_acr[kSlots] = {};
  char m_sql[512] = {};
};

// Data object of the history-item screen: the access object, the rules
// above single procedure calls (renumbering before reading item details,
// proposing a new code, counting a code's uses, dates in the company's
// era setting) and the change broadcast after every write.
#pragma once

#include "win/types.h"
#include "wlib/convymd.h"

class ClJ110Access;
struct StSJIMINFO;
struct StIMDTINFO;
struct StHISTINFO;
struct StHTDTINFO;

class ClJ110Proc : public CConvYmd {
 public:
  ClJ110Proc();
  ~ClJ110Proc();
  long Init();
  long ReadItemInfo(long* count);
  long GetItemData(StSJIMINFO* rec, long row);
  long ReadImdtInfo(long* count, long item);
  long GetImdtData(StIMDTINFO* rec, long row);
  long ReadHistInfo(long* count);
  long GetHistData(StHISTINFO* rec, long row);
  long ReadHtdtInfo(long* count, long hist);
  long GetHtdtData(StHTDTINFO* rec, long row);
  long MoveImdt(long a, long b);
  // 1 when the detail exists; a failed read counts as existing (shown).
  long ExistImdtID(long item, long code);
  long ExistHtdtID(long hist, long code);
  long GetUseCount(long item, long code, long* uses, long* ownerUses);
  long DeleteDetail(short kind, long id, long code, long uses, long ownerUses);
  long SaveItem(short mode, const StSJIMINFO* rec);
  long SaveImdt(short mode, const StIMDTINFO* rec);
  long SaveHist(short mode, const StHISTINFO* rec);
  long SaveHtdt(short mode, const StHTDTINFO* rec);
  long GetNewSubID(short kind, long id, long* code);
  long FormatDate(char* ymd);
  ClJ110Access* Access() const { return m_access; }
  // The masks of the last broadcast.
  const int32_t* LastNotice() const { return m_notice; }

 private:
  void Broadcast(int32_t second, int32_t third);
  ClJ110Access* m_access = nullptr;
  int32_t m_notice[4] = {};
};

// One field of a definition record's layout.
struct StJ110COLINFO {
  const char* title;
  const char* mnemonic;
  short input;       // 0 Japanese input, 1 none, 2 digits only, 3 kana of the previous field
  short right;       // right aligned
  short length;      // bytes; integer digits of an amount
  short pulldown;    // chosen from list `list`
  short kind;        // 0 text, 1 date, 2 amount >= 0, 3 signed amount, 4 name filling the next field
  short key;         // the record's code
  short checks;      // 1 code, 2 required, 4 character check, 8 not before the previous date
  short column;      // shown as a grid column
  int32_t field;     // record field code
  int32_t list;      // code list of a pull-down
  const char* sample;  // width sample
};

// kind 0 items, 1 history sections, 2 the details of item `id`, 3 history
// details: 0 with the layout, -1 for another kind or an item outside
// 1001..1026.
long GetJ110ColumnInfo(short kind, long id, const StJ110COLINFO** layout, short* count);

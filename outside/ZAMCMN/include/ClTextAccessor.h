// Text accessor of the common library: a column table over a record buffer
// that turns the record into one CP932 text line for a file or the
// clipboard (Write), or a line read back into the record (Read). Columns
// are chosen and ordered by an order list kept per user (LoadOrder and
// SaveOrder). The targets are in ClTextFile.h.
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// One column. kind 0: NUL-terminated text of `size` bytes, at most `length`
// bytes written; kind 1: binary, size 4 an int32, size 8 currency (whole
// units times 10000). `selected` 1: chosen when the user saved no order.
struct __attribute__((packed)) StTAFormat {
  char name[72];
  int32_t length;
  int32_t reserved;  // always 0
  int32_t offset;
  int32_t size;
  int32_t kind;
  int32_t selected;
};
struct __attribute__((packed)) StTAOrder {
  int32_t column;
};
#pragma pack(pop)
static_assert(sizeof(StTAFormat) == 96, "StTAFormat is a 96-byte record");
static_assert(sizeof(StTAOrder) == 4, "StTAOrder is a 4-byte record");

class ClTextTarget;

class ClTextAccessor {
 public:
  enum delimiter { delimFixed = 0, delimComma = 1, delimTab = 2, delimSpace = 3 };
  enum quote { quoteNone = 0, quoteSingle = 1, quoteDouble = 2 };

  // `id` names the layout (and the saved order); the table is copied.
  ClTextAccessor(const char* id, const StTAFormat* format, long count, void* record);
  // Same; columns reaching outside the record's `recordSize` bytes are
  // refused when written or read.
  ClTextAccessor(const char* id, const StTAFormat* format, long count, void* record, long recordSize);
  virtual ~ClTextAccessor();
  ClTextAccessor(const ClTextAccessor&) = delete;
  ClTextAccessor& operator=(const ClTextAccessor&) = delete;

  const char* GetID() const { return m_id; }
  // The accessor's own copy of the table; callers may change it in place.
  StTAFormat* GetFormat() { return m_format.data(); }
  long GetFormatCount() const { return m_count; }
  // The record the columns are read from and written into.
  unsigned char* GetRecord() const { return m_record; }
  // Columns in use: 0..n-1, n at most the count built. 0 or -10007.
  long SetFormatCount(long n);
  // Rotates columns from..to (inclusive) left by n, so that the n columns
  // at `from` end up at `to`. 0 or -10007.
  long RotateFormat(long from, long to, long n);
  // The name (cut to 71 bytes on a character), the decimals of a currency
  // column (0 to 4) and the mask (on: written empty). 0 or -10007.
  long SetName(long column, const char* text);
  long SetFraction(long column, long decimals);
  long SetMask(long column, int on);

  void SetMode(delimiter d, quote q);
  delimiter GetDelimiter() const { return m_delim; }
  quote GetQuote() const { return m_quote; }

  // The order list: the caller's buffer (at least GetFormatCount entries)
  // and the number of columns in it; a null buffer uses the accessor's own.
  void SetOrder(StTAOrder* order, long count);
  StTAOrder* GetOrder() { return m_order; }
  long GetOrderCount() const { return m_orderCount; }
  // 0: every column in table order; 1: the columns of the order list.
  int GetSelectFlag() const { return m_select; }
  void SetSelectFlag(int flag) { m_select = flag ? 1 : 0; }
  // Per user under the layout id (key n != 0: id + "#n"). Load: 0 a saved
  // order, 1 none or damaged (the columns whose selected is 1); Save: 0 or
  // ClSaveMgr's code.
  long LoadOrder(unsigned long key);
  long SaveOrder(unsigned long key) const;

  // The record as one line to the attached target: 0, or -10500 with the
  // cause as the message detail.
  long Write();
  // The next line of the attached target into the record: 0 a record, 1
  // the end, -10500 with the cause. Columns the line lacks read as empty.
  long Read();
  // The number of fields of the last line Read gave (0 before any).
  long GetReadFieldCount() const { return m_readFields; }

 private:
  friend class ClTextTarget;
  struct Extra {
    int decimals = 0;
    bool masked = false;
  };
  void Init(const char* id, const StTAFormat* format, long count, void* record, long recordSize);
  bool ColumnList(std::vector<int>* out) const;
  long CheckColumn(int column) const;

  char m_id[32] = {};
  std::vector<StTAFormat> m_format;
  std::vector<Extra> m_extra;
  long m_built = 0;
  long m_count = 0;
  unsigned char* m_record = nullptr;
  long m_recordSize = -1;  // unknown
  delimiter m_delim = delimComma;
  quote m_quote = quoteDouble;
  StTAOrder* m_order = nullptr;
  long m_orderCount = 0;
  long m_orderCapacity = 0;
  std::vector<StTAOrder> m_ownOrder;
  int m_select = 0;
  ClTextTarget* m_target = nullptr;
  long m_readFields = 0;
};

// The employee list's text layouts: heading line (TJ080OH), body line
// (TJ080OB, 381 fields) and total line (TJ080OF), and the one table of the
// body fields that both the layouts and the export's history procedure
// read. Offsets are computed from the widths when a layout is built.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ClTextAccessor.h"

// Where a body field's value comes from.
enum J080Source : uint8_t {
  kJ080List,     // a text of the list row (arg: J080ListText index), or the code (arg -1)
  kJ080Text,     // history value row arg: its text
  kJ080Date,     // its date as a date text
  kJ080Ym,       // its date as a year-month text
  kJ080Year,     // the first 4 bytes of its date text
  kJ080Code,     // its code value
  kJ080Amount,   // its amount
  kJ080Special,  // computed: arg names which (see ClJ080Proc::FillBody)
};
enum J080Kind : uint8_t { kJ080KindText, kJ080KindInt, kJ080KindAmount };

struct J080BodyField {
  const char* name;  // CP932, "<section>-<detail>"
  int16_t length;
  J080Kind kind;
  J080Source source;
  int16_t arg;
};

enum { kJ080Fields = 381, kJ080HeadSize = 6213, kJ080BodySize = 8958, kJ080TotalSize = 21 };

// Text into a field of `size` bytes, cut on a character, the rest zeroed.
void J080Put(char* dst, size_t size, const char* src);

// The 381 body fields in order.
const J080BodyField* J080BodyFields();
// The heading name of field i (five differ from the body's).
const char* J080HeadName(int i);

class TJ080Layout : public ClTextAccessor {
 public:
  long FieldCount() const { return GetFormatCount(); }
  // Name of field i of the static table; "" out of range.
  const char* Name(long i) const;
  long GetLength(long i);
  void SetLength(long i, long length);
  char* Record() { return m_rec; }
  long Offset(long i) { return i >= 0 && i < FieldCount() ? GetFormat()[i].offset : -1; }

 protected:
  TJ080Layout(const char* id, const StTAFormat* table, long count, char* record, long size);
  char* m_rec;
  const StTAFormat* m_table;
};

class TJ080OH : public TJ080Layout {
 public:
  TJ080OH();
 private:
  char m_record[kJ080HeadSize] = {};
};
class TJ080OB : public TJ080Layout {
 public:
  TJ080OB();
 private:
  char m_record[kJ080BodySize] = {};
};
class TJ080OF : public TJ080Layout {
 public:
  TJ080OF();
 private:
  char m_record[kJ080TotalSize] = {};
};

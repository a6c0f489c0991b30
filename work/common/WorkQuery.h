// The statement steps the attendance screens' access classes share.
#pragma once

class ClDataAcr;
class CString;

namespace workquery {

// yyyymmdd as the quoted date-time text of a call's argument.
CString DateArg(long ymd);
// Runs the statement into a new row cache kept in *slot (the old one goes);
// *count its rows. 0 or the accessor's error.
long Keep(ClDataAcr** slot, long kind, long hint, const char* text, const void* bind, int columns, long* count);
// Runs the statement and copies its first row into `row` when there is one
// and `row` is given; *count the rows. 0 or the accessor's error.
long First(const char* text, const void* bind, int columns, long size, void* row, long* count);

// After a staff list of the choice came back empty: calls the choice's
// no-work-group procedure with the list's arguments and gives -31008 when
// it finds anybody, else 0.
long NoGroupOnly(const char* procedure, const char* args);

}  // namespace workquery

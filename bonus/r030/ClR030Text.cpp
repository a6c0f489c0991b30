// The list form's statements and text export (see ClR030Proc.h).
#include "ClR030Proc.h"

long ClR030Proc::OutputText(ClTextAccessor*, ClTextAccessor*, ClTextAccessor*, long, const char*, const long*) {
  return -10500;
}

long ClR030Proc::SetPrintShain(long, StPBPRNSTATE*, long*, char*, char*) { return -10450; }

void ClR030Proc::EndPrintShain() {}

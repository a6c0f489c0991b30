// Two routines of the salary tally screens that other screens use as they
// are: the open company's name, and an employee code read from an edit.
#pragma once

class CWnd;

class ClK020Proc {
 public:
  // The company name into out (at least 81 bytes); -10007 for a null
  // buffer, else the business manager's result.
  static long GetCompName(char* out);
};

class ClK020PrnD3 {
 public:
  // The edit's text as a whole number (commas allowed; 0 when empty or no
  // number), written back as six digits; returns the number.
  static long GetEditShainCode(CWnd* dialog, int editId);
};

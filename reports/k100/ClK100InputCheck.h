// The checks of the two applicant pages over the work record, in the
// pages' order: the first failing field with its message id, the control
// that gets the focus and the message's argument (a limit or a label).
// The pages copy their controls into a record and show the result.
#pragma once

#include <string>
#include <vector>

class CWnd;
struct StK100SHINSEIINFO;

struct StK100CheckResult {
  long id = 0;           // 0 when everything passes
  unsigned focus = 0;    // the control to put the focus on
  long limit = 0;        // the %d of the message, 0 when none
  std::string label;     // the %s of the message, empty when none
};

class ClK100InputCheck {
 public:
  // Page 1 (office, owner, submission date, attorney and certificate).
  static StK100CheckResult Page1(const StK100SHINSEIINFO& rec);
  // Page 2 (destination, company, representative, applicant).
  static StK100CheckResult Page2(const StK100SHINSEIINFO& rec);
  // Shows the result's message over `owner`; its id.
  static long Show(CWnd* owner, const StK100CheckResult& r);
  // The company's telephone text in the three parts page 1 shows: with
  // hyphens at them (a rest without a second one gives 4 characters and
  // the remainder), without as 2, 4 and the remainder characters.
  static void SplitTelephone(const std::string& text, std::string* p1, std::string* p2, std::string* p3);
  // Characters of a CP932 text, a double-byte character counting once.
  static long Chars(const char* text);
};

// Period calculator: moves the open company's
// processing pay month of the current pay group back or forward, across a
// year end or within a year (making the pay calendars of a year entered),
// and switches the current pay group. Each call
// is one transaction on the company database and refreshes the business
// state (ClGyomuMgr) afterwards. Results: 0, or a negative message id with
// the detail set.
#pragma once

class ClGetsuji {
 public:
  // Previous month of `ym` (yyyymm) within its year; January is refused.
  long Zengetsu(long ym);
  // From January of `ym`'s year to December of the previous year.
  long Zennendo(long ym);
  // Next month within the year; December is refused. A month past
  // `latest` becomes the new latest pay month.
  long Jigetsu(long ym, long latest);
  // From December to January of the next year.
  long Jinendo(long ym);
  // Marks `newGroup` as the current pay group instead of `oldGroup`.
  long ChangeGroup(long oldGroup, long newGroup);

  // Makes the pay calendars of `year` that are missing, for every pay
  // group, from its pay-date settings, in one transaction.
  long CreateCalendars(long year);

  static long PrevYM(long ym) { return ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1; }
  static long NextYM(long ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }
  static bool ValidYM(long ym) { return ym / 100 >= 1900 && ym / 100 <= 2200 && ym % 100 >= 1 && ym % 100 <= 12; }

 private:
  long MoveTo(long from, long to);
};

// The list of sent applications of the main dialog 9244: what a refresh
// collects from the portal and the saved applications (promoting the
// provisional ones whose arrival number came), the open and completed
// rows, the completed toggle, the newest-first order and the texts of the
// grid's two lines. No window of its own: messages go to the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CWnd;
class ClK100Proc;

// One displayed application (CP932, NUL-terminated within its width).
struct StK100DENSHISHINSEI {
  char sendDate[26] = {};
  char number[21] = {};
  char procedureName[200] = {};
  int32_t status = 0;
  char statusText[200] = {};
  int32_t employeeCode = 0;
  char employeeName[200] = {};
  char notices[65] = {};
  char document[19] = {};
  double sortKey = 0;
  int32_t rowCount = 0;
  char dependants[95] = {};
};

// One application set during a refresh.
struct StK100APPSET {
  char sendDate[26] = {};
  char number[21] = {};
  char procedureName[200] = {};
  int32_t status = 0;
  char statusText[204] = {};
  char notices[65] = {};
  char document[19] = {};
};

class ClK100AppList {
 public:
  enum : int32_t { kWaiting = -999, kReapply = -998, kCompleted = 3 };
  // The authentication method (dialog 9441): IDOK with the type and the
  // corporate number, anything else stops silently.
  using ChooseAuth = std::function<int(long* type, std::string* corporate)>;

  // The refresh ("最新表示"): 0 when the list was replaced; otherwise the
  // message shown (0 < id for information), or 1 when it stopped silently.
  // A refresh that stops keeps the previous list.
  long Refresh(CWnd* owner, ClK100Proc* proc, const ChooseAuth& choose);

  // The completed toggle: the completed rows join or leave the list.
  void ShowCompleted(bool show, ClK100Proc* proc);
  bool ShowingCompleted() const { return m_showCompleted; }

  long Count() const { return static_cast<long>(m_display.size()); }
  long CompletedCount() const { return static_cast<long>(m_completed.size()); }
  long OpenCount() const { return m_openMade; }
  const StK100DENSHISHINSEI* Row(long row) const;
  // The texts of line 0 or 1 of a row as the grid paints them (empty for
  // a row outside the list).
  std::vector<std::string> LineTexts(long row, int line) const;
  // The time of the last refresh that found applications, as shown beside
  // "取得日時：" (empty before).
  const std::string& FetchedAt() const { return m_fetchedAt; }
  long CalendarKind() const { return m_calendar; }

 private:
  void Sort();
  std::vector<StK100DENSHISHINSEI> m_open, m_completed;
  std::vector<const StK100DENSHISHINSEI*> m_display;
  long m_openMade = 0;
  long m_calendar = 0;
  bool m_showCompleted = false;
  std::string m_fetchedAt;
};

// Stand-ins for the screens of the maker's outside modules (company data,
// settings, salary, year-end adjustment, social insurance). They take part
// in the registry and the conflict rules like real screens and say plainly
// that their module is outside this system.
#pragma once

#include <string>
#include <vector>

#include "win/afxwnd.h"

// The outside module that owns a function code ("ZAMBFILE", "ZAMBSET",
// "ZAMBSARY", "ZAMBAJST", "ZAMBSOCL"), or null for this system's codes.
const char* OutsideModuleOf(long code);

// The notice a stand-in shows, CP932.
CString OutsideModuleText(long code, const char* title);

class ClOutsideScreenWnd : public CMDIChildWnd {
 public:
  // `registryId` is the slot the screen holds (5020 for every year-end
  // data-entry kind), `code` the function it stands for.
  ClOutsideScreenWnd(long code, long registryId);
  // Creates the MDI child in `frame` with the title and style, then
  // registers it; FALSE when the window cannot be made.
  virtual BOOL Create(const char* title, long style, CMDIFrameWnd* frame);
  long Code() const { return m_code; }
  long RegistryId() const { return m_id; }
  // The last value of message 1926 (year-end kind), -1 before any.
  long LastKind() const { return m_kind; }
  // Keys inside the screen before the frame sees them: F12 closes it, as it
  // closes every screen, and Alt with a button's mnemonic presses the
  // button before the menu bar takes the letter.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  long m_code, m_id;
  long m_kind = -1;
  HWND m_text = nullptr;
  HWND m_overtime = nullptr;
  SIZE m_textSize{600, 80};  // what the notice needs, its lines unbroken
};

// The stand-in screen of a function code: the data selection (1020) has
// a least real form of its own, every other code the notice screen.
ClOutsideScreenWnd* NewOutsideScreen(long code, long registryId);

// Data selection (1020): the catalogue's companies in a list; choosing one
// switches the session to it (closing the other screens first, as a
// company change must) and has the frame refill its period bar.
class ClDataSelectWnd : public ClOutsideScreenWnd {
 public:
  enum { kList = 101, kChoose = 102, kClose = 103, kPrompt = 104 };
  enum { kMinWidth = 260, kMinHeight = 200 };  // the smallest window a person can size it to
  explicit ClDataSelectWnd(long registryId) : ClOutsideScreenWnd(1020, registryId) {}
  BOOL Create(const char* title, long style, CMDIFrameWnd* frame) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Switches to the selected company; 0, or a negative message id (shown)
  // or 1 when the user kept the screens open.
  long Choose();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long Fill();
  void Layout(int cx, int cy);
  HWND m_list = nullptr;
  CString m_title;
};

// The session's companies, which this library cannot reach (the database
// core and the initiator sit above it): the data selection lists the
// catalogue through `list` (each entry's number and name, CP932) and
// switches with `change` (ClInitiator::ChangeCompany); the program
// registers both. Each answers 0 or a negative message id.
struct OutsideCompany {
  long number;
  std::string name;
};
struct OutsideCompanies {
  long (*list)(std::vector<OutsideCompany>* out);
  long (*change)(long number);
};
void SetOutsideCompanies(const OutsideCompanies& companies);

// The salary entry's (3020) overtime entry, which this library cannot
// reach: the program registers a runner, and the stand-in then shows a
// button "残業入力(&Z)" that runs it over the screen.
using OvertimeRunner = long (*)(CWnd* parent);
void SetOvertimeRunner(OvertimeRunner runner);

// Modal stand-in of an outside dialog or sheet: the notice with OK over
// `parent`; returns IDOK.
long OutsideModuleNotice(CWnd* parent, long code, const char* title);

// The least real form of an outside entry screen (the statutory summary of
// the year-end module, 5090): labelled fields that a store the program
// registers reads, proposes from the system's own data and writes. Texts
// are CP932.
struct OutsideEntry {
  std::string title;
  std::vector<std::string> labels, values;
  std::vector<int> limits;  // the bytes each field takes
};
struct OutsideEntryStore {
  const char* proposeCaption;                      // the button of `propose`
  long (*load)(OutsideEntry* entry);               // 0 or a negative message id
  long (*propose)(OutsideEntry* entry);            // replaces the values it can propose
  long (*save)(const OutsideEntry& entry, long* badField);  // 0, or a negative id and the field at fault
  // What must be said before `propose`: a question's message id with its
  // text (No proposes nothing), 0 for nothing, or a negative message id.
  long (*notice)(std::string* text) = nullptr;
};
// With a store registered for `code`, its stand-in screen is the entry.
void SetOutsideEntryStore(long code, const OutsideEntryStore* store);

class ClOutsideEntryWnd : public ClOutsideScreenWnd {
 public:
  enum { kPropose = 201, kSave = 202, kClose = 203, kFirstField = 1000 };  // field i: label 1000+2i, edit 1001+2i
  ClOutsideEntryWnd(long code, long registryId, const OutsideEntryStore* store)
      : ClOutsideScreenWnd(code, registryId), m_store(store) {}
  BOOL Create(const char* title, long style, CMDIFrameWnd* frame) override;
  // The buttons' work: the proposal into the fields; the fields stored
  // (a bad one shown and focused). 0 or the negative result.
  long Propose();
  long Save();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Show();
  void Take();
  const OutsideEntryStore* m_store;
  OutsideEntry m_entry;
};

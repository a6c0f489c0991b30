// The journal line builder of step 2: prepares the masters and settings,
// checks that every amount can be posted, and writes the journal file of
// the ticked payments (header and lines in the layout of the output
// format). It runs without a dialog: failures come back as message ids
// for the caller to show, and the progress goes to an optional callback.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "t020/T020Types.h"

class ClT020Proc;
class ClTextFile;
class T020LineRecord;

class ClT020Siwake {
 public:
  // `direct` and `directFolder`: the journal goes to the accounting product
  // directly, its master files are in that folder.
  ClT020Siwake(ClT020Proc* proc, int direct, const char* directFolder);
  ~ClT020Siwake();
  ClT020Siwake(const ClT020Siwake&) = delete;
  ClT020Siwake& operator=(const ClT020Siwake&) = delete;

  // The payments of the period and which are ticked.
  void SetPayments(const StT020TAISHOUINFO* list, long count, const std::vector<int>& ticked);
  void SetProgress(std::function<void(long)> position) { m_progress = std::move(position); }
  // Run once the whole file is written, before it takes the target's name
  // (the next start number is then known): a negative result abandons
  // the file.
  void SetBeforeCommit(std::function<long()> store) { m_beforeCommit = std::move(store); }

  int PrepareSiwake();
  // The number of source rows of the ticked payments (negative: the
  // failing read's id); *unposted 1 when some amount cannot be posted.
  int CheckSiwakeKamoku(int* unposted);
  // The number of lines written, or a negative message id (the old file
  // then stays as it was). After CheckSiwakeKamoku it writes the rows that
  // call read; otherwise it reads them.
  int WriteSiwakeFile(long total);
  // What the journal leaves out: the employees of the ticked payments whose
  // class the company type excludes or who have none, one line each with
  // the amount paid (the first ten named, the rest counted), from the rows
  // CheckSiwakeKamoku read (else read here). 0 and an empty text when
  // nobody is left out; a negative message id when a read fails.
  int LeftOut(std::string* text, int64_t* total);

  // Parts of the above, for step 2 and the tests.
  int HasSeizoGenka() const;
  void GetKamokuZeiInfo(int side, int32_t code, int32_t* zei, int32_t* bumon) const;
  static int IsNoTaxKubun1(int32_t code);
  static int IsNoTaxKubun2(int32_t code);
  static bool IsExcluded(long eigyo, long gyoushu, int32_t shainType);
  // The masters as read by PrepareSiwake (the account array is owned).
  void SetMasters(StT020KAMOKU* kamoku, long count, long bumonCount, int32_t taxMethod, int32_t taxRound);
  // Source rows from elsewhere than the processing object (headless tests
  // of the writer); the real reads otherwise.
  using RowSource = std::function<int(const StT020TAISHOUINFO& pay, StT020SIWAKEINFO** rows)>;
  void SetRowSource(RowSource source) { m_source = std::move(source), m_checked = false; }
  // The header's date and time in place of the clock's (yyyymmdd, hhmmss),
  // so that a file can be compared byte for byte.
  void SetStamp(long date, long time) { m_stampDate = date, m_stampTime = time; }
  // The contained tax of `yen` at `rate` percent by the company rounding.
  static int64_t ContainedTax(int64_t yen, int rate, int32_t rounding);

 private:
  struct Norm;
  // An employee left out of a payment: number, class, amount paid (CY).
  struct Left {
    int32_t shain = 0, cls = 0;
    int64_t amount = 0;
  };
  // One payment's lines: the first row of each (verified), the amount it
  // takes, its place among the rows kept; how many rows were read and kept;
  // who is left out.
  struct Lines {
    std::vector<StT020SIWAKEINFO> first;
    std::vector<int64_t> sum;
    std::vector<long> at;
    long read = 0, count = 0;
    std::vector<Left> left;  // by employee number
  };
  void LeftOutOf(const StT020SIWAKEINFO* rows, long n, std::vector<Left>* out) const;
  // Accounts the master lacks set to 0, rows of excluded classes dropped;
  // the rows kept.
  long Verify(StT020SIWAKEINFO* rows, long n) const;
  void Merge(const StT020SIWAKEINFO* rows, long count, Lines* out) const;
  // A payment's rows read into its lines and who is left out.
  void Keep(StT020SIWAKEINFO* rows, long n, Lines* l) const;
  // Payment i's lines as the check kept them, else read into `read`; 0 or
  // the failing read's id.
  int LinesOf(size_t i, Lines* read, const Lines** out);
  // Writes one payment's lines in `rec`'s layout; 0 or a description's
  // failure.
  int WriteLines(T020LineRecord& rec, int kind, const Lines& l, long* voucher, long* lines, long* progress,
                 long total);
  bool Normalise(const StT020SIWAKEINFO& row, Norm* n) const;
  int ReadRows(const StT020TAISHOUINFO& pay, StT020SIWAKEINFO** rows);
  bool Lookup(const StT020SIWAKEINFO& row, bool* kari, bool* kashi) const;
  // The first account of the master with that code, or null.
  const StT020KAMOKU* Account(int32_t code) const;
  void Progress(long position);

  ClT020Proc* m_proc;
  int m_direct;
  const char* m_directFolder;
  std::vector<StT020TAISHOUINFO> m_pays;
  std::vector<int> m_ticked;
  StT020KAMOKU* m_kamoku = nullptr;
  long m_kamokuCount = 0;
  std::unordered_map<int32_t, long> m_kamokuAt;  // by code
  long m_bumonCount = 0;
  int32_t m_taxMethod = 0;
  int32_t m_taxRound = 0;
  std::function<void(long)> m_progress;
  std::function<long()> m_beforeCommit;
  long m_stampDate = 0, m_stampTime = 0;
  RowSource m_source;
  // Filled by CheckSiwakeKamoku for the file, by payment.
  std::vector<Lines> m_lines;
  bool m_checked = false;
};

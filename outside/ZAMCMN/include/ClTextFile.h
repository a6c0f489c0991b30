// Targets of the text accessors: a text file and the clipboard. Nothing a
// person can see changes before a clean Close: a file is written to a
// temporary file in its folder and renamed over the target by Close, the
// clipboard receives the whole text at Close. Abort, a failed line or a
// target deleted unclosed leaves the old file (or clipboard) as it was.
#pragma once

#include <string>
#include <vector>

class ClTextAccessor;

class ClTextTarget {
 public:
  virtual ~ClTextTarget();
  // Lines of the accessor go here (an accessor has one target). 0 or -10007.
  long Attach(ClTextAccessor* accessor);
  // 0 when the output is complete, -10500 with the cause as the detail.
  virtual long Close() = 0;
  // Drops what was written.
  virtual void Abort() = 0;

 protected:
  friend class ClTextAccessor;
  ClTextTarget() = default;
  // One line with its end: 0 or -10500 (detail set).
  virtual long PutLine(const std::string& line) = 0;
  // Reading: the next byte (0..255), -1 at the end, -2 after a failure
  // (the detail set).
  virtual int NextByte() { return PeekByte(); }
  virtual int PeekByte();
  // Lines begun so far (a line break inside quotes counts too).
  long LineNumber() const { return m_line; }
  void DetachAll();
  void Forget(ClTextAccessor* accessor);

  std::vector<ClTextAccessor*> m_accessors;
  long m_line = 0;
  bool m_failed = false;  // a line failed: Close completes nothing
};

class ClTextFile : public ClTextTarget {
 public:
  enum { modeRead = 1, modeAppend = 6, modeNew = 10 };
  ClTextFile();
  ~ClTextFile() override;  // an unclosed output is aborted
  // Windows path (CP932). Mode 1 read, 6 append, 10 new or replace.
  // 0, or -10500 with the cause.
  long Open(const char* path, long mode);
  long Close() override;
  void Abort() override;

 protected:
  long PutLine(const std::string& line) override;
  int NextByte() override;
  int PeekByte() override;

 private:
  struct Impl;
  Impl* m;
};

class ClTextClipboard : public ClTextTarget {
 public:
  enum { modeWrite = 2 };
  ClTextClipboard() = default;
  ~ClTextClipboard() override = default;
  // Mode 2 only: 0, or -10500.
  long Open(long mode);
  // The whole text becomes the clipboard's CF_TEXT.
  long Close() override;
  void Abort() override;

 protected:
  long PutLine(const std::string& line) override;

 private:
  std::string m_text;
  bool m_open = false;
};

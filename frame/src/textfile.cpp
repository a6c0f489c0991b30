// Text file reader and writer. Characters outside the basic plane survive
// both ways: the UTF-8 writer joins a surrogate pair into one four-byte
// sequence and the reader splits one back into the pair.
#include <frame/textfile.h>

#include <cstring>
#include <vector>

#include <win/codepage.h>
#include <win/cstring.h>
#include <win/files.h>

namespace {
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

// --- CTextFileBase ----------------------------------------------------------

CTextFileBase::CTextFileBase() { std::memset(m_buffer, 0, sizeof m_buffer); }

CTextFileBase::~CTextFileBase() { CTextFileBase::Close(); }

// An owned CFile whose Open failed still exists as an object, so the handle is tested as well as
// the pointer.
bool CTextFileBase::IsOpen() { return m_file != nullptr && m_file->m_hFile != CFile::hFileNull; }

// Releases an owned file without flushing anything. Abort is used because, unlike CFile::Close, it
// does not throw, which lets the destructors call this. A file passed in by the caller is left
// open and untouched.
void CTextFileBase::Close() {
  if (m_file == nullptr || !m_ownsFile) return;
  if (IsOpen()) m_file->Abort();
  delete m_file;
  m_file = nullptr;
}

void CTextFileBase::NarrowToWide(const char* text, std::u16string& out) {
  out.clear();
  // The length -1 makes the count include the terminating zero, so n is 1 for an empty string and
  // 0 only on failure, which leaves out empty.
  int n = MultiByteToWideChar(m_codePage, 0, text, -1, nullptr, 0);
  if (n <= 0) return;
  std::vector<char16_t> buf(static_cast<size_t>(n) + 2, 0);
  MultiByteToWideChar(m_codePage, 0, text, -1, reinterpret_cast<LPWSTR>(buf.data()), n);
  out.assign(buf.data());
}

void CTextFileBase::WideToNarrow(const char16_t* text, std::string& out) {
  out.clear();
  auto src = reinterpret_cast<LPCWSTR>(text);
  // UTF-8 has no default character; the platform refuses one.
  bool utf8 = m_codePage == CP_UTF8;
  // The first call only measures; the second converts into a buffer of that size. The two spare
  // zero bytes keep the result terminated.
  int n = WideCharToMultiByte(m_codePage, 0, src, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return;
  std::vector<char> buf(static_cast<size_t>(n) + 2, 0);
  char subst[2] = {m_substitute, 0};
  BOOL used = FALSE;
  WideCharToMultiByte(m_codePage, 0, src, -1, buf.data(), n, (m_substitute && !utf8) ? subst : nullptr,
                      utf8 ? nullptr : &used);
  // The flag is only ever raised here, so it reports a loss in any conversion so far, not just the
  // latest one.
  if (used) m_charLost = true;
  out.assign(buf.data());
}

// --- CTextFileWrite ---------------------------------------------------------

CTextFileWrite::CTextFileWrite(const char* path, TextEncoding encoding) {
  m_file = new CFile();
  m_ownsFile = true;
  m_file->Open(path, CFile::modeCreate | CFile::modeWrite);
  // The position is the index of the last byte stored, so -1 means empty. It has to be set before
  // WriteMark, which already writes through the buffer.
  m_bufferPos = -1;
  m_bufferCount = 0;
  m_encoding = encoding;
  WriteMark();
}

// Writes from the file's current position and never closes the file. The CFile must outlive this
// object, because the destructor still flushes into it.
CTextFileWrite::CTextFileWrite(CFile* file, TextEncoding encoding) {
  m_file = file;
  m_ownsFile = false;
  m_bufferPos = -1;
  m_bufferCount = 0;
  m_encoding = encoding;
  WriteMark();
}

CTextFileWrite::~CTextFileWrite() {
  // A destructor must not throw: a failed final write is dropped here; call
  // Close first to see it.
  try {
    Close();
  } catch (CFileException* e) {
    e->Delete();
  }
  // Does nothing after a successful Close, which has cleared the pointer. After a failed one it
  // aborts and frees the owned file.
  CTextFileBase::Close();
}

void CTextFileWrite::WriteMark() {
  if (!IsOpen()) return;
  // Sending the mark through WriteUnit gives it the byte order of the text: FE FF for UTF16BE, FF
  // FE for UTF16LE. ANSI gets no mark.
  if (m_encoding == UTF16BE || m_encoding == UTF16LE) WriteUnit(0xFEFF);
  else if (m_encoding == UTF8) {
    WriteByte(0xEF);
    WriteByte(0xBB);
    WriteByte(0xBF);
  }
}

void CTextFileWrite::WriteByte(unsigned char b) {
  if (m_bufferPos + 1 >= kBufferSize) FlushBuffer();
  m_buffer[++m_bufferPos] = b;
}

void CTextFileWrite::FlushBuffer() {
  int n = m_bufferPos + 1;
  // The buffer is marked empty before the write, so if Write throws, a later flush does not send
  // the same bytes again.
  m_bufferPos = -1;
  // Without an open file the output has nowhere to go and is dropped.
  if (n > 0 && IsOpen()) m_file->Write(m_buffer, static_cast<UINT>(n));
}

// Emits one to four UTF-8 bytes: the lead byte holds the length and top bits, each following byte
// six more bits. U+20AC takes the third branch and becomes E2 82 AC. Surrogate values are not
// refused, so a lone D83D is written as ED A0 BD, which ReadUnit turns back into D83D.
void CTextFileWrite::WriteCodePoint(char32_t cp) {
  if (cp <= 0x7F) {
    WriteByte(static_cast<unsigned char>(cp));
  } else if (cp <= 0x7FF) {
    WriteByte(static_cast<unsigned char>(0xC0 | (cp >> 6)));
    WriteByte(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0xFFFF) {
    WriteByte(static_cast<unsigned char>(0xE0 | (cp >> 12)));
    WriteByte(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
    WriteByte(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
  } else {
    WriteByte(static_cast<unsigned char>(0xF0 | (cp >> 18)));
    WriteByte(static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F)));
    WriteByte(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
    WriteByte(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
  }
}

void CTextFileWrite::WriteUnit(char16_t u) {
  switch (m_encoding) {
    case UTF16BE:
      WriteByte(static_cast<unsigned char>(u >> 8));
      WriteByte(static_cast<unsigned char>(u & 0xFF));
      break;
    case UTF16LE:
      WriteByte(static_cast<unsigned char>(u & 0xFF));
      WriteByte(static_cast<unsigned char>(u >> 8));
      break;
    case UTF8:
      // In UTF-8 a high surrogate is held back until the next unit shows whether it has a partner.
      // With two highs in a row, the first is written alone and the second becomes the one held.
      if (m_highPending != 0) {
        char16_t high = m_highPending;
        m_highPending = 0;
        if (IsLow(u)) {
          // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          WriteCodePoint(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00));
          return;
        }
        WriteCodePoint(high);  // a lone high surrogate, as it was
      }
      if (IsHigh(u)) m_highPending = u;
      else WriteCodePoint(u);
      break;
    // ANSI units are dropped here, so callers must branch on ANSI first and write bytes instead.
    default:
      break;
  }
}

void CTextFileWrite::WriteUnits(const char16_t* units, size_t count) {
  for (size_t i = 0; i < count; ++i) WriteUnit(units[i]);
}

void CTextFileWrite::Write(const char* text) {
  if (text == nullptr) return;
  if (m_encoding == ANSI) {
    for (const char* p = text; *p; ++p) WriteByte(static_cast<unsigned char>(*p));
    return;
  }
  // The narrow text is read in m_codePage and widened, then encoded unit by unit; only ANSI output
  // passes its bytes through unchanged.
  std::u16string w;
  NarrowToWide(text, w);
  WriteUnits(w.data(), w.size());
}

void CTextFileWrite::Write(const char16_t* text) {
  if (text == nullptr) return;
  if (m_encoding == ANSI) {
    std::string n;
    WideToNarrow(text, n);
    for (char c : n) WriteByte(static_cast<unsigned char>(c));
    return;
  }
  WriteUnits(text, std::char_traits<char16_t>::length(text));
}

void CTextFileWrite::Write(const std::string& text) { Write(text.c_str()); }
void CTextFileWrite::Write(const std::u16string& text) { Write(text.c_str()); }

CTextFileWrite& CTextFileWrite::operator<<(char c) {
  char s[2] = {c, 0};
  Write(s);
  return *this;
}

CTextFileWrite& CTextFileWrite::operator<<(char16_t c) {
  if (m_encoding == ANSI) {
    char16_t s[2] = {c, 0};
    Write(s);
  } else {
    WriteUnit(c);  // a pair written unit by unit still joins
  }
  return *this;
}

CTextFileWrite& CTextFileWrite::operator<<(const char* text) {
  Write(text);
  return *this;
}
CTextFileWrite& CTextFileWrite::operator<<(const char16_t* text) {
  Write(text);
  return *this;
}
CTextFileWrite& CTextFileWrite::operator<<(const std::string& text) {
  Write(text);
  return *this;
}
CTextFileWrite& CTextFileWrite::operator<<(const std::u16string& text) {
  Write(text);
  return *this;
}

// Outside ANSI the break goes through WriteUnit, which also forces out a high surrogate still held
// back, ahead of the break.
void CTextFileWrite::WriteEndl() {
  if (m_encoding == ANSI) {
    WriteByte('\r');
    WriteByte('\n');
  } else {
    WriteUnit(u'\r');
    WriteUnit(u'\n');
  }
}

// Writes a held high surrogate as a lone one before emptying the buffer. Calling this between the
// two halves of a pair therefore splits it into two three-byte sequences; the automatic flush in
// WriteByte leaves the held half alone.
void CTextFileWrite::Flush() {
  if (m_highPending != 0) {
    char16_t high = m_highPending;
    m_highPending = 0;
    WriteCodePoint(high);
  }
  FlushBuffer();
}

// May throw from the flush or from closing the file; m_file then stays set, and the destructor
// releases it if owned. A second call after success on an owned file does nothing.
void CTextFileWrite::Close() {
  if (IsOpen()) Flush();
  if (m_file != nullptr && m_ownsFile) {
    if (IsOpen()) m_file->Close();
    delete m_file;
    m_file = nullptr;
  }
}

// --- CTextFileRead ----------------------------------------------------------

CTextFileRead::CTextFileRead(const char* path) {
  m_file = new CFile();
  m_ownsFile = true;
  m_file->Open(path, CFile::modeRead | CFile::shareDenyWrite);
  m_firstLine = true;
  m_pushBack = false;
  // A file that failed to open counts as already at its end, so ReadLine returns false at once.
  m_endOfFile = !IsOpen();
  DetectEncoding();
}

CTextFileRead::CTextFileRead(CFile* file) {
  m_file = file;
  m_ownsFile = false;
  m_firstLine = true;
  m_pushBack = false;
  m_endOfFile = !IsOpen();
  DetectEncoding();
}

// Looks for a byte order mark at the file's current position, which need not be its beginning. A
// matching mark stays consumed; otherwise the reader goes back and treats the text as ANSI. The
// end-of-file checks send files shorter than a mark down that same path.
void CTextFileRead::DetectEncoding() {
  m_encoding = ANSI;
  if (!IsOpen()) return;
  try {
    m_start = m_file->GetPosition();
  } catch (CFileException* e) {
    e->Delete();
    m_start = 0;
  }
  unsigned char b0 = ReadByte();
  unsigned char b1 = ReadByte();
  if (!m_endOfFile && b0 == 0xFF && b1 == 0xFE) {
    m_encoding = UTF16LE;
  } else if (!m_endOfFile && b0 == 0xFE && b1 == 0xFF) {
    m_encoding = UTF16BE;
  } else if (!m_endOfFile && b0 == 0xEF && b1 == 0xBB) {
    unsigned char b2 = ReadByte();
    if (!m_endOfFile && b2 == 0xBF) m_encoding = UTF8;
    else Rewind();
  } else {
    Rewind();
  }
}

void CTextFileRead::Rewind() {
  m_pushBack = false;
  m_lowPending = 0;
  try {
    m_file->Seek(static_cast<LONGLONG>(m_start), CFile::begin);
  } catch (CFileException* e) {
    e->Delete();
  }
  // Forces the next ReadByte to refill from the new position. Clearing the end flag matters for an
  // empty file, whose first ReadLine then succeeds with an empty line.
  m_bufferPos = -1;
  m_firstLine = true;
  m_endOfFile = false;
}

unsigned char CTextFileRead::ReadByte() {
  if (m_pushBack) {
    m_pushBack = false;
    return static_cast<unsigned char>(m_lastChar & 0xFF);
  }
  // Refills before the first byte and after the last slot of a full buffer. If the last read came
  // up short, reaching m_bufferCount is taken as the end of the file without another read.
  if (m_bufferPos == -1 || m_bufferPos == kBufferSize - 1) {
    UINT n = 0;
    if (IsOpen()) {
      try {
        n = m_file->Read(m_buffer, kBufferSize);
      } catch (CFileException* e) {
        e->Delete();  // a read error ends the text
        n = 0;
      }
    }
    m_bufferCount = static_cast<int>(n);
    if (n == 0) {
      m_endOfFile = true;
      return 0;
    }
    m_bufferPos = 0;
    return m_buffer[0];
  }
  if (++m_bufferPos >= m_bufferCount) {
    m_endOfFile = true;
    return 0;
  }
  return m_buffer[m_bufferPos];
}

// Returns one UTF-16 unit, or 0 at the end of the text. Since a zero unit can also be content,
// callers must test m_endOfFile. A sequence cut off by the end of the file is dropped.
char16_t CTextFileRead::ReadUnit() {
  if (m_pushBack) {
    m_pushBack = false;
    return m_lastChar;
  }
  if (m_lowPending != 0) {
    char16_t low = m_lowPending;
    m_lowPending = 0;
    return low;
  }
  if (m_encoding == UTF8) {
    unsigned char b0 = ReadByte();
    if (m_endOfFile) return 0;
    // Counts the leading one bits of the first byte, which give the sequence length: 0x41 gives 0,
    // E2 gives 3, F0 gives 4.
    int n = 0;
    while (n < 8 && (b0 & (0x80 >> n))) ++n;
    if (n == 0) return b0;
    if (n == 2) {
      unsigned char b1 = ReadByte();
      if (m_endOfFile) return 0;
      return static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
    }
    if (n == 3) {
      unsigned char b1 = ReadByte(), b2 = ReadByte();
      if (m_endOfFile) return 0;
      return static_cast<char16_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
    }
    if (n == 4) {
      unsigned char b1 = ReadByte(), b2 = ReadByte(), b3 = ReadByte();
      if (m_endOfFile) return 0;
      char32_t cp = (static_cast<char32_t>(b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
      // Values outside this range have no surrogate pair, so the subtraction and split below would
      // produce wrong units.
      if (cp < 0x10000 || cp > 0x10FFFF) return 0xFFFD;
      cp -= 0x10000;
      // The low half waits for the next call. F0 9F 98 80 decodes to 0x1F600; less 0x10000 that is
      // 0xF600, giving D83D now and DE00 next.
      m_lowPending = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      return static_cast<char16_t>(0xD800 + (cp >> 10));
    }
    return 0xFFFD;  // a continuation byte as a lead, or FE/FF
  }
  unsigned char a = ReadByte();
  if (m_endOfFile) return 0;
  unsigned char b = ReadByte();
  if (m_endOfFile) return 0;
  return m_encoding == UTF16BE ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
}

// Reads up to a line break but leaves the break for the next call, which skips it first. CR, LF
// and CR LF each count as one break. Text ending in a break thus yields one more, empty line:
// "a\n" gives "a" and then "".
bool CTextFileRead::ReadByteLine(std::string& line) {
  if (m_endOfFile) return false;
  unsigned char c = ReadByte();
  // The first line has no earlier break to skip; a break found here ends an empty first line.
  if (m_firstLine) {
    m_firstLine = false;
  } else if (c == '\r') {
    c = ReadByte();
    if (c == '\n') c = ReadByte();
  } else if (c == '\n') {
    c = ReadByte();
  }
  line.clear();
  while (c != '\r' && c != '\n' && !m_endOfFile) {
    line += static_cast<char>(c);
    c = ReadByte();
  }
  // Holds the character that ended the line. At the end of the file this is just 0, and it is
  // never used because the next call stops at m_endOfFile.
  m_pushBack = true;
  m_lastChar = c;
  return true;
}

// Works as ReadByteLine does, but on decoded units, so a 0A byte inside a UTF-16 unit is not
// mistaken for a break.
bool CTextFileRead::ReadUnitLine(std::u16string& line) {
  if (m_endOfFile) return false;
  char16_t c = ReadUnit();
  if (m_firstLine) {
    m_firstLine = false;
  } else if (c == u'\r') {
    c = ReadUnit();
    if (c == u'\n') c = ReadUnit();
  } else if (c == u'\n') {
    c = ReadUnit();
  }
  line.clear();
  while (c != u'\r' && c != u'\n' && !m_endOfFile) {
    line += c;
    c = ReadUnit();
  }
  m_pushBack = true;
  m_lastChar = c;
  return true;
}

bool CTextFileRead::ReadLine(std::string& line) {
  if (m_encoding == ANSI) return ReadByteLine(line);
  std::u16string w;
  if (!ReadUnitLine(w)) return false;
  WideToNarrow(w.c_str(), line);
  return true;
}

bool CTextFileRead::ReadLine(std::u16string& line) {
  if (m_encoding != ANSI) return ReadUnitLine(line);
  std::string n;
  if (!ReadByteLine(n)) return false;
  NarrowToWide(n.c_str(), line);
  return true;
}

// On failure line is emptied, whereas the std::string and std::u16string overloads leave it as it
// was.
bool CTextFileRead::ReadLine(CString& line) {
  std::string n;
  bool ok = ReadLine(n);
  line = n.c_str();
  return ok;
}

namespace {
// Joins the remaining lines with the separator in place of the original breaks. A final break
// survives as a final separator: "a\r\nb\r\n" with "|" gives "a|b|". The size only reserves
// memory, so 0 is harmless. Without an open file, all is left unchanged.
template <typename S, typename R>
bool TextfileReadAll(R& reader, bool open, unsigned long long size, S& all, const S& separator) {
  if (!open) return false;
  all.clear();
  all.reserve(static_cast<size_t>(size) + 2);
  S line;
  bool first = true;
  while (!reader.IsEof()) {
    if (!reader.ReadLine(line)) break;
    if (!first) all += separator;
    all += line;
    first = false;
  }
  return true;
}
}  // namespace

// Starts from the current reading position, so after some ReadLine calls it returns only the lines
// that are left.
bool CTextFileRead::Read(std::string& all, const std::string& separator) {
  unsigned long long size = 0;
  if (IsOpen()) {
    try {
      size = m_file->GetLength();
    } catch (CFileException* e) {
      e->Delete();
    }
  }
  return TextfileReadAll(*this, IsOpen(), size, all, separator);
}

bool CTextFileRead::Read(std::u16string& all, const std::u16string& separator) {
  unsigned long long size = 0;
  if (IsOpen()) {
    try {
      size = m_file->GetLength();
    } catch (CFileException* e) {
      e->Delete();
    }
    // The length is in bytes, and UTF-16 text takes two for each unit.
    if (m_encoding == UTF16BE || m_encoding == UTF16LE) size /= 2;
  }
  return TextfileReadAll(*this, IsOpen(), size, all, separator);
}

bool CTextFileRead::Read(CString& all, const CString& separator) {
  std::string s;
  bool ok = Read(s, std::string(separator.GetString()));
  all = s.c_str();
  return ok;
}

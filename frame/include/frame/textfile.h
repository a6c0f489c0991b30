// Line-oriented text files in four encodings: the ANSI code page (CP932),
// UTF-16 big- and little-endian and UTF-8, with their byte-order marks.
// CTextFileWrite writes a mark and then text with CR LF line ends;
// CTextFileRead detects the encoding from the mark and returns lines as
// narrow or wide (UTF-16) text. Both sit on a CFile, their own or the
// caller's; all file access goes through a 1024-byte buffer.
#pragma once

#include <string>

#include <win/types.h>

class CFile;
class CString;

class CTextFileBase {
 public:
  enum TextEncoding { ANSI = 0, UTF16BE = 1, UTF16LE = 2, UTF8 = 3 };

  CTextFileBase();
  ~CTextFileBase();
  CTextFileBase(const CTextFileBase&) = delete;
  CTextFileBase& operator=(const CTextFileBase&) = delete;

  bool IsOpen();
  virtual void Close();
  bool IsEof() { return m_endOfFile; }
  TextEncoding GetEncoding() const { return m_encoding; }
  void SetCodePage(UINT codePage) { m_codePage = codePage; }
  UINT GetCodePage() const { return m_codePage; }
  // 0: the platform's default character for what the code page lacks.
  void SetSubstituteChar(char c) { m_substitute = c; }
  bool IsCharLost() const { return m_charLost; }
  void ResetCharLost() { m_charLost = false; }

 protected:
  static constexpr int kBufferSize = 1024;

  void NarrowToWide(const char* text, std::u16string& out);
  void WideToNarrow(const char16_t* text, std::string& out);

  TextEncoding m_encoding = ANSI;
  CFile* m_file = nullptr;
  bool m_ownsFile = false;
  bool m_endOfFile = false;
  unsigned char m_buffer[kBufferSize];
  int m_bufferPos = -1;
  int m_bufferCount = 0;
  char m_substitute = 0;
  bool m_charLost = false;
  UINT m_codePage = 0;
  bool m_pushBack = false;
  bool m_firstLine = true;
  char16_t m_lastChar = 0;
};

class CTextFileWrite : public CTextFileBase {
 public:
  // Creates (truncates) the file and writes the byte-order mark.
  CTextFileWrite(const char* path, TextEncoding encoding);
  // Writes the mark at the current position of the caller's open file.
  CTextFileWrite(CFile* file, TextEncoding encoding);
  ~CTextFileWrite();

  void Write(const char* text);
  void Write(const char16_t* text);
  void Write(const std::string& text);
  void Write(const std::u16string& text);
  CTextFileWrite& operator<<(char c);
  CTextFileWrite& operator<<(char16_t c);
  CTextFileWrite& operator<<(const char* text);
  CTextFileWrite& operator<<(const char16_t* text);
  CTextFileWrite& operator<<(const std::string& text);
  CTextFileWrite& operator<<(const std::u16string& text);
  void WriteEndl();
  void Flush();
  void Close() override;

 private:
  void WriteByte(unsigned char b);
  void WriteUnits(const char16_t* units, size_t count);
  void WriteUnit(char16_t u);
  void WriteCodePoint(char32_t cp);
  void FlushBuffer();
  void WriteMark();

  char16_t m_highPending = 0;  // a high surrogate waiting for its pair (UTF-8)
};

class CTextFileRead : public CTextFileBase {
 public:
  CTextFileRead(const char* path);
  CTextFileRead(CFile* file);
  ~CTextFileRead() {}

  bool ReadLine(std::string& line);
  bool ReadLine(std::u16string& line);
  bool ReadLine(CString& line);
  // The rest of the file, lines joined by the separator.
  bool Read(std::string& all, const std::string& separator);
  bool Read(std::u16string& all, const std::u16string& separator);
  bool Read(CString& all, const CString& separator);

 private:
  void DetectEncoding();
  void Rewind();
  unsigned char ReadByte();
  char16_t ReadUnit();
  bool ReadByteLine(std::string& line);
  bool ReadUnitLine(std::u16string& line);

  unsigned long long m_start = 0;  // where the text began in the file
  char16_t m_lowPending = 0;       // second half of a decoded pair
};

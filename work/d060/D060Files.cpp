// File helpers of the time-recorder import.
#include "D060Files.h"

#include <cstdio>
#include <cstring>

#include "ClEnvMgr.h"
#include "win/files.h"
#include "wlib/convymd.h"

namespace d060 {

const char* const kFormatName[kFormats] = {
    "アマノ TimeP@CK 形式",          "アマノ TimeP@CKⅡ 形式", "アマノ サッと計算 固定長１ 形式",
    "アマノ サッと勤怠Std 固定長 形式", "MAX ER-201S/PC 形式",    "MAX ER-230S/PC 形式",
    "MAX ER-231S/PC 形式",           "固定形式"};
const int kSavedCode[kFormats] = {0, 6, 5, 7, 1, 2, 3, 4};

int KindOfSavedCode(int code) {
  for (int k = 0; k < kFormats; ++k)
    if (kSavedCode[k] == code) return k;
  return -1;
}

long YmdOf(const char* text) {
  CConvYmd c;
  LONG v = 0;
  c.ConvSeireki(&v, text);
  return v;
}

std::string Slash(long ymd) {
  CConvYmd c;
  char buf[32] = {};
  c.ConvSeireki(buf, static_cast<LONG>(ymd), 0);
  return buf;
}

const char kEnd[] = "－以上－\r\n";

File::File() = default;
File::~File() { Close(); }

bool File::Open(const char* path, unsigned flags) {
  Close();
  m_file = std::make_unique<CFile>();
  if (!m_file->Open(path, flags | CFile::typeBinary)) {
    m_file.reset();
    return false;
  }
  return true;
}

bool File::IsOpen() const { return m_file != nullptr; }

bool File::Write(const void* data, size_t n) {
  if (!m_file) return false;
  try {
    m_file->Write(data, static_cast<UINT>(n));
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
  return true;
}

size_t File::Read(void* data, size_t n) {
  if (!m_file) return 0;
  try {
    return m_file->Read(data, static_cast<UINT>(n));
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
}

bool File::Seek(long long offset) {
  if (!m_file) return false;
  try {
    m_file->Seek(offset, CFile::begin);
  } catch (CFileException* e) {
    e->Delete();
    return false;
  }
  return true;
}

long long File::Length() {
  if (!m_file) return 0;
  try {
    return static_cast<long long>(m_file->GetLength());
  } catch (CFileException* e) {
    e->Delete();
    return 0;
  }
}

void File::Close() {
  if (m_file) m_file->Abort();
  m_file.reset();
}

long RecordCount(File& f) { return static_cast<long>(f.Length() / sizeof(StD060TIMEDATA)); }

bool ReadRecord(File& f, long n, StD060TIMEDATA* rec) {
  std::memset(rec, 0, sizeof *rec);
  return f.Seek(static_cast<long long>(n) * sizeof *rec) && f.Read(rec, sizeof *rec) == sizeof *rec;
}

namespace {
std::function<std::time_t()>& Clock() {
  static std::function<std::time_t()> clock;
  return clock;
}
}  // namespace

void SetClock(std::function<std::time_t()> clock) { Clock() = std::move(clock); }

std::string Header(const char* kind, const char* formatName, const char* source) {
  char name[64] = {};
  ClEnvMgr::Instance()->GetSystemShortName(name);
  std::time_t t = Clock() ? Clock()() : std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%Y/%m/%d %H:%M", &tm);
  std::string s = std::string(name) + "  タイムカードデータ取り込み" + kind + "ファイル（" + when + "）\r\n";
  s += std::string("  取り込み形式：") + formatName + "\r\n";
  s += std::string("  取り込み元  ：") + source + "\r\n";
  s += std::string(89, '-') + "\r\n";
  return s;
}

std::string Line(long line, const char* code, long shainId, const char* text) {
  char head[128];
  std::snprintf(head, sizeof head, "[Line:%ld] [識別:", line);
  char id[64];
  std::snprintf(id, sizeof id, "] [登録社員ID:%06ld] ", shainId);
  return std::string(head) + code + id + text + "\r\n";
}

}  // namespace d060

// The PDF tool's commands on libqpdf. Every output goes through the
// platform's private writer: an owner-only temporary beside the target,
// flushed and renamed over it (payslips and ledgers are the clerk's alone,
// wherever printed); any failure deletes the temporary file and leaves the
// target as it was.
#include "Pagesmith.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "win/codepage.h"
#include "win/paths.h"
#include "win/privatefile.h"

namespace pagesmith {
namespace {

int g_failNext = 0;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Host(const std::string& path) {
  if (!path.empty() && path[0] == '/') return wp::Cp932ToUtf8(path);
  std::string host = wp::ToHostPath(path);
  if (host.empty()) throw Failure(std::string("ファイルの場所を解決できません: ") + path);
  return host;
}

std::string Cp(const std::string& utf8) { return wp::Utf8ToCp932(utf8); }

void Open(QPDF& q, const std::string& host, const std::string& password) {
  q.setSuppressWarnings(true);
  q.processFile(host.c_str(), password.empty() ? nullptr : password.c_str());
}

void Write(QPDF& q, const std::string& target, const std::string& password, int command) {
  wp::PrivateFile out;
  int err = 0;
  if (!out.Open(target, wp::PrivateFile::kBeside, &err)) {
    const size_t slash = target.rfind('/');
    throw Failure("一時ファイルを作成できません: " + Cp(slash == std::string::npos ? "./" : target.substr(0, slash + 1)));
  }
  const int fd = ::dup(out.Fd());
  FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!f) {
    if (fd >= 0) close(fd);
    throw Failure("一時ファイルを作成できません: " + Cp(target));
  }
  try {
    QPDFWriter w(q);
    w.setOutputFile(out.TempPath().c_str(), f, false);
    if (password.empty()) {
      w.setPreserveEncryption(false);
    } else {
      w.setR6EncryptionParameters(password.c_str(), password.c_str(), true, true, true, true, true, true,
                                  qpdf_r3p_full, true);
    }
    w.write();
    const int rc = std::fclose(f);
    f = nullptr;
    if (rc != 0) throw Failure("ファイルを書き込めません: " + Cp(target));
    if (g_failNext == command) {
      g_failNext = 0;
      throw Failure("テストで指定された失敗です。");
    }
    if (!out.Commit(&err)) throw Failure("ファイルを置き換えられません: " + Cp(target));
  } catch (...) {
    if (f) std::fclose(f);
    throw;
  }
}

template <class Body>
Result Run(int command, Body body) {
  Result r;
  try {
    body();
    r.ok = true;
  } catch (const Failure& e) {
    r.detail = e.what();
  } catch (const std::exception& e) {
    r.detail = Cp(e.what());
  }
  if (!r.ok && g_failNext == command) g_failNext = 0;
  return r;
}

std::vector<QPDFPageObjectHelper> Pages(QPDF& q) { return QPDFPageDocumentHelper(q).getAllPages(); }

void AppendOutlines(QPDF& q, std::vector<Bookmark> marks) {
  const auto pages = Pages(q);
  std::stable_sort(marks.begin(), marks.end(), [](const Bookmark& a, const Bookmark& b) { return a.number < b.number; });
  for (const auto& m : marks)
    if (m.page < 1 || m.page > static_cast<int>(pages.size()))
      throw Failure("しおりのページ " + std::to_string(m.page) + " がファイルの 1 から " +
                    std::to_string(pages.size()) + " ページの外です。");
  QPDFObjectHandle root = q.getRoot();
  QPDFObjectHandle outlines = root.getKey("/Outlines");
  if (!outlines.isDictionary()) {
    outlines = q.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 0 >>"));
    root.replaceKey("/Outlines", outlines);
  }
  QPDFObjectHandle last = outlines.getKey("/Last");
  long long count = outlines.getKey("/Count").isInteger() ? outlines.getKey("/Count").getIntValue() : 0;
  if (count < 0) count = -count;
  for (const auto& m : marks) {
    QPDFObjectHandle item = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(wp::Cp932ToUtf8(m.title)));
    item.replaceKey("/Parent", outlines);
    item.replaceKey("/Dest", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                 pages[m.page - 1].getObjectHandle(), QPDFObjectHandle::newName("/Fit")}));
    if (last.isDictionary()) {
      last.replaceKey("/Next", item);
      item.replaceKey("/Prev", last);
    } else {
      outlines.replaceKey("/First", item);
    }
    last = item;
    ++count;
  }
  if (last.isDictionary()) outlines.replaceKey("/Last", last);
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
}

// "yyyy/mm/dd hh:mm:ss" local time as a PDF date with the zone offset.
std::string PdfDate(const std::string& text) {
  std::tm t{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                  &t.tm_min, &t.tm_sec, &tail) != 6)
    throw Failure("日時の形式が正しくありません: " + text);
  char out[40];
  const int year = t.tm_year, mon = t.tm_mon, day = t.tm_mday, hour = t.tm_hour, min = t.tm_min, sec = t.tm_sec;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  const std::time_t at = std::mktime(&t);
  if (at == static_cast<std::time_t>(-1)) throw Failure("日時の形式が正しくありません: " + text);
  std::tm local{};
  localtime_r(&at, &local);
  long off = local.tm_gmtoff / 60;
  const char sign = off < 0 ? '-' : '+';
  if (off < 0) off = -off;
  std::snprintf(out, sizeof out, "D:%04d%02d%02d%02d%02d%02d%c%02ld'%02ld'", year, mon, day, hour, min, sec, sign,
                off / 60, off % 60);
  return out;
}

void SetInfo(QPDF& q, const Properties& p) {
  QPDFObjectHandle trailer = q.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  auto text = [&](const char* key, const std::string& v) {
    info.replaceKey(key, QPDFObjectHandle::newUnicodeString(wp::Cp932ToUtf8(v)));
  };
  text("/Title", p.title);
  text("/Author", p.author);
  text("/Creator", p.creator);
  text("/Producer", p.producer);
  info.replaceKey("/CreationDate", QPDFObjectHandle::newString(PdfDate(p.created)));
  info.replaceKey("/ModDate", QPDFObjectHandle::newString(PdfDate(p.modified)));
  QPDFObjectHandle root = q.getRoot();
  if (p.bookmarks) root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
  else root.removeKey("/PageMode");
}

}  // namespace

Result Protect(const std::string& password, const std::string& source, const std::string& target) {
  return Run(kProtect, [&] {
    QPDF q;
    Open(q, Host(source), "");
    Write(q, Host(target), password, kProtect);
  });
}

Result Extract(const std::string& source, const std::string& password, int first, int last,
               const std::string& target) {
  return Run(kExtract, [&] {
    QPDF in;
    Open(in, Host(source), password);
    const auto pages = Pages(in);
    if (first < 1 || last < first || last > static_cast<int>(pages.size()))
      throw Failure("ページ " + std::to_string(first) + " から " + std::to_string(last) + " がファイルの 1 から " +
                    std::to_string(pages.size()) + " ページの外です。");
    QPDF out;
    out.setSuppressWarnings(true);
    out.emptyPDF();
    QPDFPageDocumentHelper dst(out);
    for (int i = first; i <= last; ++i) dst.addPage(pages[i - 1], false);
    Write(out, Host(target), password, kExtract);
  });
}

Result AddBookmark(const std::string& file, const std::string& password, const Bookmark& mark) {
  return Run(kAddBookmark, [&] {
    const std::string host = Host(file);
    QPDF q;
    Open(q, host, password);
    AppendOutlines(q, {mark});
    Write(q, host, password, kAddBookmark);
  });
}

Result AddBookmarks(const std::string& file, const std::string& password, const std::vector<Bookmark>& marks) {
  return Run(kAddBookmarks, [&] {
    const std::string host = Host(file);
    QPDF q;
    Open(q, host, password);
    AppendOutlines(q, marks);
    Write(q, host, password, kAddBookmarks);
  });
}

Result SetProperties(const std::vector<Properties>& files) {
  return Run(kProperties, [&] {
    for (const auto& p : files) {
      const std::string host = Host(p.path);
      QPDF q;
      Open(q, host, p.password);
      SetInfo(q, p);
      Write(q, host, p.password, kProperties);
    }
  });
}

void testing::FailNext(int command) { g_failNext = command; }

}  // namespace pagesmith

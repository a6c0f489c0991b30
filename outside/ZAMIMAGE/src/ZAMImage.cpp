// The image component over the database component. Open runs the caller's
// call text and keeps the picture row's key; reads fetch the bytes from the
// read position; writes go to the database at once as pieces under a token
// of their own, so a failure shows at the write, and Close makes them the
// stored picture in one step or drops them.
#include "ZAMImage.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "com/comdef.h"
#include "com/object.h"
#include "db/zamdb.h"

namespace zamimage {
void RegisterProcedures();
}

namespace {

// No row answers the key.
constexpr HRESULT kNotFound = WM_HR(0x80040E19);

HRESULT Fail(HRESULT hr, const char* text) {
  wpcom::SetErrorText(text);
  return hr;
}

int64_t NewToken() {
  static std::mutex mu;
  static std::mt19937_64 gen{std::random_device{}()};
  std::lock_guard l(mu);
  int64_t t;
  do t = static_cast<int64_t>(gen() >> 1);
  while (t == 0);
  return t;
}

// Pictures are stored in pieces of at most this many bytes, so a read
// touches only the pieces it needs.
constexpr long kPiece = 65536;

class Image final : public wpcom::Object<Image, IZAMImage> {
 public:
  ~Image() { Abandon(); }

  HRESULT Open(IZAMDatabase* db, BSTR call, long* size) override {
    Abandon();
    if (!db || !size) return Fail(E_POINTER, "no connection or size was given");
    if (!call || !SysStringLen(call)) return Fail(E_INVALIDARG, "no call text was given");
    struct {
      int32_t key[4];
      int32_t size;
    } row{};
    ZAMBINDINFO bind[5];
    for (int k = 0; k < 5; ++k) bind[k] = {static_cast<uint16_t>(4 * k), DBTYPE_I4, 4};
    IZAMRecordset* rs = nullptr;
    long rows = 0;
    HRESULT hr = db->raw_OpenRecordset(call, ZAM_OPEN_LIST, 0, &rs, bind, 5, 5 * 8, &rows);
    if (FAILED(hr)) return hr;
    hr = rs ? rs->raw_MoveNext(&row) : E_POINTER;
    std::string keep = FAILED(hr) ? wpcom::TakeErrorText() : std::string();
    if (rs) {
      rs->raw_Close();
      rs->Release();
    }
    if (FAILED(hr)) return Fail(hr, keep.c_str());
    if (hr == DB_S_ENDOFROWSET) return Fail(kNotFound, "no picture row has that key");
    if (row.size < 0) return Fail(E_FAIL, "the stored picture has a bad size");
    db_ = db;
    std::memcpy(key_, row.key, sizeof key_);
    size_ = row.size;
    *size = row.size;
    return S_OK;
  }

  HRESULT Read(void* buffer, long count, long* read) override {
    if (read) *read = 0;
    if (!db_) return Fail(E_UNEXPECTED, "no picture is open");
    if (writing_) return Fail(E_UNEXPECTED, "the open picture is being written");
    if (count < 0 || count > INT32_MAX - 4) return Fail(E_INVALIDARG, "bad byte count");
    if (!buffer && count > 0) return Fail(E_POINTER, "no buffer was given");
    long take = count < size_ - pos_ ? count : size_ - pos_;
    if (take > 0) {
      std::vector<uint8_t> row(size_t(take) + 4);
      ZAMBINDINFO bind[2] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_BYTES, static_cast<uint32_t>(take)}};
      char text[160];
      std::snprintf(text, sizeof text, "{call kqel_sp_ZIMG_READ(%s,%ld,%ld)}", KeyText().c_str(), pos_, take);
      IZAMRecordset* rs = nullptr;
      long rows = 0;
      HRESULT hr = db_->raw_OpenRecordset(_bstr_t(text).GetBSTR(), ZAM_OPEN_LIST, 0, &rs, bind, 2, 16, &rows);
      if (FAILED(hr)) return hr;
      hr = rs ? rs->raw_MoveNext(row.data()) : E_POINTER;
      std::string keep = FAILED(hr) ? wpcom::TakeErrorText() : std::string();
      if (rs) {
        rs->raw_Close();
        rs->Release();
      }
      if (FAILED(hr)) return Fail(hr, keep.c_str());
      int32_t got = 0;
      std::memcpy(&got, row.data(), 4);
      if (hr == DB_S_ENDOFROWSET || got != take) return Fail(E_FAIL, "the stored picture changed while it was read");
      std::memcpy(buffer, row.data() + 4, size_t(take));
      pos_ += take;
    }
    if (read) *read = take;
    return S_OK;
  }

  HRESULT Write(const void* buffer, long count, long* written) override {
    if (written) *written = 0;
    if (!db_) return Fail(E_UNEXPECTED, "no picture is open");
    if (failed_) return Fail(E_UNEXPECTED, "an earlier write of this picture failed");
    if (count < 0 || (!buffer && count > 0) || count > INT32_MAX - wrote_) {
      failed_ = true;
      return Fail(E_INVALIDARG, "bad bytes to write");
    }
    if (!writing_) {
      writing_ = true;
      token_ = NewToken();
      wrote_ = 0;
    }
    const auto* p = static_cast<const uint8_t*>(buffer);
    for (long done = 0; done < count;) {
      const long n = count - done < kPiece ? count - done : kPiece;
      HRESULT hr = WritePiece(p + done, n);
      if (FAILED(hr)) {
        failed_ = true;
        return hr;
      }
      done += n;
      wrote_ += n;
    }
    if (written) *written = count;
    return S_OK;
  }

  HRESULT Close() override {
    if (!db_) return S_OK;
    HRESULT hr = S_OK;
    if (writing_ && !failed_) {
      char text[160];
      std::snprintf(text, sizeof text, "{call kqel_sp_ZIMG_STORE(%s,%" PRId64 ",%ld)}", KeyText().c_str(), token_,
                    wrote_);
      hr = Execute(text);
      if (SUCCEEDED(hr)) writing_ = false;
    }
    std::string keep = FAILED(hr) ? wpcom::TakeErrorText() : std::string();
    Abandon();
    if (FAILED(hr)) wpcom::SetErrorText(keep);
    return hr;
  }

 private:
  std::string KeyText() const {
    char b[64];
    std::snprintf(b, sizeof b, "%d,%d,%d,%d", key_[0], key_[1], key_[2], key_[3]);
    return b;
  }
  // One stored piece at the write position.
  HRESULT WritePiece(const uint8_t* p, long n) {
    char head[160];
    std::snprintf(head, sizeof head, "{call kqel_sp_ZIMG_WRITE(%s,%" PRId64 ",%ld,0x", KeyText().c_str(), token_,
                  wrote_);
    static const char kHex[] = "0123456789ABCDEF";
    std::string sql;
    try {
      sql.reserve(std::strlen(head) + size_t(n) * 2 + 2);
    } catch (const std::bad_alloc&) {
      return Fail(E_OUTOFMEMORY, "no memory for the bytes to write");
    }
    sql = head;
    for (long k = 0; k < n; ++k) {
      sql += kHex[p[k] >> 4];
      sql += kHex[p[k] & 15];
    }
    sql += ")}";
    return Execute(sql.c_str());
  }
  HRESULT Execute(const char* text) {
    IZAMDatabaseNarrow* n = nullptr;
    HRESULT hr = db_->QueryInterface(IZAMDatabaseNarrow::iid, reinterpret_cast<void**>(&n));
    if (SUCCEEDED(hr) && n) {
      hr = n->raw_ExecuteNarrow(text, 0, 0);
      n->Release();
      return hr;
    }
    return db_->raw_Execute(_bstr_t(text).GetBSTR(), 0, 0);
  }
  // Ends the access; the pieces of an unfinished write are dropped.
  void Abandon() {
    if (db_ && writing_) {
      char text[160];
      std::snprintf(text, sizeof text, "{call kqel_sp_ZIMG_DISCARD(%s,%" PRId64 ")}", KeyText().c_str(), token_);
      if (FAILED(Execute(text))) wpcom::TakeErrorText();
    }
    db_ = nullptr;
    writing_ = failed_ = false;
    size_ = pos_ = wrote_ = 0;
    token_ = 0;
  }

  IZAMDatabasePtr db_;
  int32_t key_[4] = {};
  long size_ = 0, pos_ = 0, wrote_ = 0;
  bool writing_ = false, failed_ = false;
  int64_t token_ = 0;
};

HRESULT Make(REFIID riid, void** ppv) {
  zamimage::RegisterProcedures();
  return wpcom::Create<Image>(riid, ppv);
}

}  // namespace

namespace zamimage {
bool RegisterClasses() {
  RegisterProcedures();
  return wpcom::RegisterFactory(CLSID_ZAMImage, Make);
}
}  // namespace zamimage

// A data port that records what the accessor sends and answers from canned
// rows, so statement texts and return paths can be checked without a
// database.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "db/procs.h"
#include "src/DataPort.h"

struct FakePort : dacr::DataPort {
  struct Call {
    std::string kind;  // "read" or "write"
    long selector;
    std::string text;
    int flag;
    unsigned long items;
    long bindBytes;
  };
  std::vector<Call> calls;
  std::vector<std::string> rows;  // raw records answered by the next read
  long readResult = 0;
  long writeResult = 0;
  int failWriteAt = -1;  // index among the writes that returns writeResult; -1: all do
  int writes = 0;
  long transCount = 0;
  long copyResult = 0;
  long begins = 0, commits = 0, rollbacks = 0;
  long beginResult = 0, commitResult = 0, userRowResult = 0;
  std::vector<std::string> userRowWhere;
  int sessions = 0;

  // A call with values recorded as the call text that carries the same
  // values ("exec proc v1,v2"), so both forms are checked alike.
  static std::string CallText(const char* proc, const wpdb::Value* args, long count) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s = std::string("exec ") + proc + " ";
    for (long j = 0; j < count; ++j) {
      const wpdb::Value& v = args[j];
      if (j) s += ',';
      switch (v.kind) {
        case wpdb::Value::Null: s += "NULL"; break;
        case wpdb::Value::Int: s += std::to_string(v.i); break;
        case wpdb::Value::Real: s += std::to_string(v.d); break;
        case wpdb::Value::Text:
          s += '\'';
          for (char c : v.s) s += c == '\'' ? std::string("''") : std::string(1, c);
          s += '\'';
          break;
        case wpdb::Value::Blob:
          s += "0x";
          for (unsigned char c : v.s) s += kHex[c >> 4], s += kHex[c & 15];
          break;
      }
    }
    return s;
  }

  struct Session : dacr::DataSession {
    FakePort& p;
    explicit Session(FakePort& port) : p(port) {}
    long CreateRecordset(long sel, const char* text, const ZAMBINDINFO*, unsigned long items, long bytes,
                         long* rows) override {
      p.calls.push_back({"read", sel, text, 0, items, bytes});
      if (p.readResult < 0) return p.readResult;
      if (rows) *rows = static_cast<long>(p.rows.size());
      return 0;
    }
    long GetRecordData(long size, char* rec, long n) override {
      if (p.copyResult < 0) return p.copyResult;
      if (n > static_cast<long>(p.rows.size())) return -10100;  // as the component: no such row
      for (long i = 0; i < n && i < static_cast<long>(p.rows.size()); ++i)
        std::memcpy(rec + i * size, p.rows[static_cast<size_t>(i)].data(), static_cast<size_t>(size));
      return 0;
    }
    long GetCacheData(long size, char* rec, long index) override {
      if (p.copyResult < 0) return p.copyResult;
      std::memcpy(rec, p.rows.at(static_cast<size_t>(index)).data(), static_cast<size_t>(size));
      return 0;
    }
    long CallSQLWrite(long sel, const char* text, int flag) override {
      p.calls.push_back({"write", sel, text, flag, 0, 0});
      int at = p.writes++;
      return p.failWriteAt < 0 || p.failWriteAt == at ? p.writeResult : 0;
    }
    long CallProcWrite(long sel, const char* proc, const wpdb::Value* args, long count, int flag) override {
      return CallSQLWrite(sel, CallText(proc, args, count).c_str(), flag);
    }
  };

  std::unique_ptr<dacr::DataSession> Open(bool) override {
    ++sessions;
    return std::make_unique<Session>(*this);
  }
  long BeginTrans(unsigned short) override { return ++begins, beginResult; }
  long CommitTrans(unsigned short) override { return ++commits, commitResult; }
  long RollbackTrans(unsigned short) override { return ++rollbacks, 0; }
  long GetTransCount(long, long* count) override { return *count = transCount, 0; }
  long WriteUserRow(const void*, long, const char* where) override {
    userRowWhere.push_back(where ? where : "<insert>");
    return userRowResult;
  }

  template <class Rec>
  void AddRow(const Rec& r) {
    rows.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
  }
};

// Installs a fake port for one test.
struct ScopedFakePort {
  FakePort port;
  ScopedFakePort() { dacr::SetPortForTest(&port); }
  ~ScopedFakePort() { dacr::SetPortForTest(nullptr); }
};

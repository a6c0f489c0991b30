// The output-format table and the rules by format (see T020Formats.h).
// Labels and product names are this project's own, one per edition, three
// editions to a generation, in release order.
#include "t020/T020Formats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct T020FormatEntry {
  const char* label;
  const char* product;
};

// Three editions a generation: 会計, 会計 Pro, 会計 Enterprise. 57 to 59
// are 54 to 56 from the generation's later revision on.
const T020FormatEntry kT020Formats[kT020FormatCount - 1] = {
    {"Accorva 第1版 会計", "Accorva1 Kaikei"},
    {"Accorva 第1版 会計 Pro", "Accorva1 Kaikei Pro"},
    {"Accorva 第1版 会計 Enterprise", "Accorva1 Kaikei Enterprise"},
    {"Accorva 第2版 会計", "Accorva2 Kaikei"},
    {"Accorva 第2版 会計 Pro", "Accorva2 Kaikei Pro"},
    {"Accorva 第2版 会計 Enterprise", "Accorva2 Kaikei Enterprise"},
    {"Accorva 第3版 会計", "Accorva3 Kaikei"},
    {"Accorva 第3版 会計 Pro", "Accorva3 Kaikei Pro"},
    {"Accorva 第3版 会計 Enterprise", "Accorva3 Kaikei Enterprise"},
    {"Accorva 第4版 会計", "Accorva4 Kaikei"},
    {"Accorva 第4版 会計 Pro", "Accorva4 Kaikei Pro"},
    {"Accorva 第4版 会計 Enterprise", "Accorva4 Kaikei Enterprise"},
    {"Accorva 第5版 会計", "Accorva5 Kaikei"},
    {"Accorva 第5版 会計 Pro", "Accorva5 Kaikei Pro"},
    {"Accorva 第5版 会計 Enterprise", "Accorva5 Kaikei Enterprise"},
    {"Accorva 第6版 会計", "Accorva6 Kaikei"},
    {"Accorva 第6版 会計 Pro", "Accorva6 Kaikei Pro"},
    {"Accorva 第6版 会計 Enterprise", "Accorva6 Kaikei Enterprise"},
    {"Accorva 第7版 会計", "Accorva7 Kaikei"},
    {"Accorva 第7版 会計 Pro", "Accorva7 Kaikei Pro"},
    {"Accorva 第7版 会計 Enterprise", "Accorva7 Kaikei Enterprise"},
    {"Accorva 第8版 会計", "Accorva8 Kaikei"},
    {"Accorva 第8版 会計 Pro", "Accorva8 Kaikei Pro"},
    {"Accorva 第8版 会計 Enterprise", "Accorva8 Kaikei Enterprise"},
    {"Accorva 第9版 会計", "Accorva9 Kaikei"},
    {"Accorva 第9版 会計 Pro", "Accorva9 Kaikei Pro"},
    {"Accorva 第9版 会計 Enterprise", "Accorva9 Kaikei Enterprise"},
    {"Accorva 第10版 会計", "Accorva10 Kaikei"},
    {"Accorva 第10版 会計 Pro", "Accorva10 Kaikei Pro"},
    {"Accorva 第10版 会計 Enterprise", "Accorva10 Kaikei Enterprise"},
    {"Accorva 第11版 会計", "Accorva11 Kaikei"},
    {"Accorva 第11版 会計 Pro", "Accorva11 Kaikei Pro"},
    {"Accorva 第11版 会計 Enterprise", "Accorva11 Kaikei Enterprise"},
    {"Accorva 第12版 会計", "Accorva12 Kaikei"},
    {"Accorva 第12版 会計 Pro", "Accorva12 Kaikei Pro"},
    {"Accorva 第12版 会計 Enterprise", "Accorva12 Kaikei Enterprise"},
    {"Accorva 第13版 会計", "Accorva13 Kaikei"},
    {"Accorva 第13版 会計 Pro", "Accorva13 Kaikei Pro"},
    {"Accorva 第13版 会計 Enterprise", "Accorva13 Kaikei Enterprise"},
    {"Accorva 第14版 会計", "Accorva14 Kaikei"},
    {"Accorva 第14版 会計 Pro", "Accorva14 Kaikei Pro"},
    {"Accorva 第14版 会計 Enterprise", "Accorva14 Kaikei Enterprise"},
    {"Accorva 第15版 会計", "Accorva15 Kaikei"},
    {"Accorva 第15版 会計 Pro", "Accorva15 Kaikei Pro"},
    {"Accorva 第15版 会計 Enterprise", "Accorva15 Kaikei Enterprise"},
    {"Accorva 第16版 会計", "Accorva16 Kaikei"},
    {"Accorva 第16版 会計 Pro", "Accorva16 Kaikei Pro"},
    {"Accorva 第16版 会計 Enterprise", "Accorva16 Kaikei Enterprise"},
    {"Accorva 第17版 会計", "Accorva17 Kaikei"},
    {"Accorva 第17版 会計 Pro", "Accorva17 Kaikei Pro"},
    {"Accorva 第17版 会計 Enterprise", "Accorva17 Kaikei Enterprise"},
    {"Accorva 第18版 会計", "Accorva18 Kaikei"},
    {"Accorva 第18版 会計 Pro", "Accorva18 Kaikei Pro"},
    {"Accorva 第18版 会計 Enterprise", "Accorva18 Kaikei Enterprise"},
    {"Accorva 第19版 会計", "Accorva19 Kaikei"},
    {"Accorva 第19版 会計 Pro", "Accorva19 Kaikei Pro"},
    {"Accorva 第19版 会計 Enterprise", "Accorva19 Kaikei Enterprise"},
    {"Accorva 第19版 会計 (改訂版)", "Accorva19R Kaikei"},
    {"Accorva 第19版 会計 Pro (改訂版)", "Accorva19R Kaikei Pro"},
    {"Accorva 第19版 会計 Enterprise (改訂版)", "Accorva19R Kaikei Enterprise"},
    {"Accorva 第20版 会計", "Accorva20 Kaikei"},
    {"Accorva 第20版 会計 Pro", "Accorva20 Kaikei Pro"},
    {"Accorva 第20版 会計 Enterprise", "Accorva20 Kaikei Enterprise"},
    {"Accorva 第21版 会計", "Accorva21 Kaikei"},
    {"Accorva 第21版 会計 Pro", "Accorva21 Kaikei Pro"},
    {"Accorva 第21版 会計 Enterprise", "Accorva21 Kaikei Enterprise"},
};

int T020Clamp(int f) { return f < 0 || f >= kT020FormatCount ? 63 : f; }

}  // namespace

const char* T020FormatLabel(int format) {
  format = T020Clamp(format);
  return format == kT020Ledvio ? "Orbix" : kT020Formats[format].label;
}

std::string T020ProductName(int format, int ledvioVersion) {
  format = T020Clamp(format);
  if (format != kT020Ledvio) return kT020Formats[format].product;
  char t[32];
  std::snprintf(t, sizeof t, "Orbix(V%d)", ledvioVersion);
  return t;
}

std::string T020MessageName(int format, int ledvioVersion) {
  return T020Clamp(format) == kT020Ledvio ? std::string("Orbix") : T020ProductName(format, ledvioVersion);
}

int T020NewerEdition(int format) { return format >= 54 && format <= 56 ? format + 3 : -1; }

T020NumberingRule T020Numbering(int f) {
  if (f == 0) return {false, true, false, "1", false, true};
  if (f == 1 || f == 4 || f == 6 || f == 8 || f == 10) return {true, true, false, "1", true, true};
  if (f == 2) return {false, true, true, "0", true, false};
  return {true, true, true, "0", true, false};
}

const char* T020HusenCaption(int format, int which) {
  if (T020Numbering(format).upperLower) return which == 1 ? "上段付箋をチェック(&V)" : "下段付箋をチェック(&W)";
  return which == 1 ? "付箋１をチェック(&V)" : "付箋２をチェック(&W)";
}

int T020DefaultRate(int f, long ym, T020SavedValue item11, T020SavedValue item16, int ledvioVersion) {
  int rate;
  if (!T020KnowsHighRates(f)) rate = item11.present ? item11.value : 1;
  else if (ym >= 201910) rate = 3;
  else if (item16.present) rate = item16.value;
  else if (ym >= 201404) rate = 2;
  else rate = item11.present ? item11.value : 1;
  if (rate == 4 && !T020KnowsReduced(f, ledvioVersion)) rate = !T020KnowsHighRates(f) ? 1 : (ym >= 201910 ? 3 : 2);
  return rate;
}

int T020RateAfterChange(int from, int to, int rate, T020SavedValue item11, T020SavedValue item16, int ledvioVersion) {
  if (T020KnowsHighRates(from) && !T020KnowsHighRates(to)) {
    if (rate != 0 && rate != 1) return item11.present ? item11.value : 1;
    return rate;
  }
  if (rate == 4 && !T020KnowsReduced(to, ledvioVersion)) return item16.present && item16.value != 4 ? item16.value : 3;
  return rate;
}

const char* T020RateText(int code) {
  static const char* const t[] = {"3％", "5％", "8％", "10％", "8％軽減"};
  return code >= 0 && code <= 4 ? t[code] : "";
}

// The 3 % period ends with March 1997 (the 5 % one starts in April).
const char* T020RatePeriod(int code, bool era) {
  static const char* const e[] = {"平成9年3月まで", "平成9年4月～平成26年3月", "平成26年4月～令和1年9月", "令和1年10月から",
                                  "令和1年10月から"};
  static const char* const w[] = {"1997年3月まで", "1997年4月～2014年3月", "2014年4月～2019年9月", "2019年10月から",
                                  "2019年10月から"};
  if (code < 0 || code > 4) return "";
  return era ? e[code] : w[code];
}

bool T020RateCovers(int code, long from, long to) {
  auto in = [code](long ym) {
    switch (code) {
      case 0: return ym < 199704;
      case 1: return ym >= 199704 && ym <= 201403;
      case 2: return ym >= 201404 && ym <= 201909;
      default: return ym >= 201910;
    }
  };
  return in(from) && in(to);
}

namespace {
// A plain decimal number of the text (digits only, optionally padded).
bool T020FormatsNumber(const char* text, long long* v) {
  if (!text) return false;
  while (*text == ' ') ++text;
  if (!*text) return false;
  long long n = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > 100000000000LL) return false;
  }
  while (*p == ' ') ++p;
  if (*p) return false;
  *v = n;
  return true;
}
}  // namespace

int T020CheckStart(int f, const char* text) {
  long long v = 0;
  const bool small = f == 0 || f == 1 || f == 4 || f == 6 || f == 8 || f == 10;
  const bool ok = T020FormatsNumber(text, &v) && (small ? v >= 1 && v <= 999999 : v >= 0 && v <= 9999999);
  return ok ? 0 : small ? -27108 : -27109;
}

int T020CheckPeriod(const char* fy, const char* fm, const char* ty, const char* tm) {
  long long a = 0, b = 0, c = 0, d = 0;
  if (!T020FormatsNumber(fy, &a)) return 1;
  if (!T020FormatsNumber(fm, &b) || b < 1 || b > 12) return 2;
  if (!T020FormatsNumber(ty, &c)) return 3;
  if (!T020FormatsNumber(tm, &d) || d < 1 || d > 12) return 4;
  if (c * 100 + d < a * 100 + b) return 1;
  return 0;
}

T020BridgeMessage T020BridgeFailure(T020Step step, bool atStart, int r, int format, int ledvioVersion) {
  const std::string name = T020MessageName(format, ledvioVersion), product = T020ProductName(format, ledvioVersion);
  const std::string stop = atStart ? "直接転送を中止します。" : "";
  T020BridgeMessage m;
  auto set = [&m](long id, std::string a1 = {}, std::string a2 = {}, std::string a3 = {}) {
    m.id = id, m.a1 = std::move(a1), m.a2 = std::move(a2), m.a3 = std::move(a3);
  };
  auto running = [&] {
    if (atStart) set(-27118, name, "直接転送");
    else set(-27119, name, "データ選択", name);
  };
  if (r == 0 || (r == -2 && step != T020Step::Link && step != T020Step::Prepare)) return m;
  switch (step) {
    case T020Step::Link: set(-27111, "直接転送できる製品", stop); break;
    case T020Step::Prepare:
      if (r == -4) set(-27111, name, stop);
      else if (r == -9 || r == -10) running();
      else set(-27112, stop);
      break;
    case T020Step::Login:
      if (r == -6) set(-27111, name, stop);
      else if (r == -9 || r == -10) running();
      else if (r == -11)
        set(-27111, atStart ? name : product,
            atStart ? "Accorvaのバージョンをご確認ください。\n直接転送を中止します。" : "Accorvaのバージョンをご確認ください。");
      else if (r == -12 && T020NewerEdition(format) >= 0)
        set(-27121, atStart ? name : product, T020FormatLabel(T020NewerEdition(format)), stop);
      else set(-27112, stop);
      break;
    case T020Step::Open:
    case T020Step::Master:
      if (r == -6) set(-27111, name, stop);
      else if (r == -9 || r == -10) running();
      else set(step == T020Step::Open ? -27114 : -27115, stop);
      break;
    case T020Step::Select:
      if (r == -5) set(-27113);
      else if (r == -6) set(-27111, name, "");
      else if (r == -9 || r == -10) running();
      else set(-27114, "");
      break;
  }
  return m;
}

// The journal export's output formats (editions of the accounting
// product, 0 to 65 in release order, 66 the other accounting product) and
// the rules step 1 applies by format: numbering, sticky notes, the tax
// rates offered and their defaults, and the checks of the entries. No
// window: the dialog and the tests share these.
#pragma once

#include <string>

inline constexpr int kT020FormatCount = 67;
inline constexpr int kT020Ledvio = 66;
inline constexpr int kT020FirstListed = 12;

// The combo's label and the name the bridge requests carry (CP932); for 66
// the product name carries the installed version.
const char* T020FormatLabel(int format);
std::string T020ProductName(int format, int ledvioVersion);
// The name the messages use: the product name, "Orbix" for 66.
std::string T020MessageName(int format, int ledvioVersion);
// The later revision of formats 54 to 56 (57 to 59), -1 for the others.
int T020NewerEdition(int format);

inline bool T020CanTransfer(int f) { return f >= 4 && f <= 65; }
inline bool T020KnowsHighRates(int f) { return f >= 26; }
inline bool T020KnowsReduced(int f, int ledvioVersion) {
  return (f >= 46 && f <= 65) || (f == kT020Ledvio && ledvioVersion >= 20);
}

// The numbering radios and sticky notes a format offers.
struct T020NumberingRule {
  bool max, from, none;
  const char* start;  // the start number text after a change
  bool husen;         // sticky notes enabled
  bool upperLower;    // "上段/下段" captions in place of "付箋１/２"
};
T020NumberingRule T020Numbering(int format);
// Captions of the sticky-note boxes for a format.
const char* T020HusenCaption(int format, int which);

// A saved dialog item (11 or 16): present or not.
struct T020SavedValue {
  bool present = false;
  int value = 0;
};
// The default rate of a format in a pay month (yyyymm).
int T020DefaultRate(int format, long payYm, T020SavedValue item11, T020SavedValue item16, int ledvioVersion);
// The rate after the format changed from `from` to `to`.
int T020RateAfterChange(int from, int to, int rate, T020SavedValue item11, T020SavedValue item16, int ledvioVersion);
// The rate radio at screen position p (3％, 5％, 8％, 8％軽減, 10％) and back.
inline int T020RateOfPosition(int p) { return p <= 2 ? p : 7 - p; }
inline int T020PositionOfRate(int code) { return code <= 2 ? code : 7 - code; }

// The rate's text and applicable period (era or western text); whether
// both year-months lie in it.
const char* T020RateText(int code);
const char* T020RatePeriod(int code, bool era);
bool T020RateCovers(int code, long fromYm, long toYm);

// 0, or -27108 / -27109 for a start number the format refuses.
int T020CheckStart(int format, const char* text);
// 0, or the control (1 from year, 2 from month, 3 to year, 4 to month) the
// period's first fault is in; the order check names the from year.
int T020CheckPeriod(const char* fromYear, const char* fromMonth, const char* toYear, const char* toMonth);

// What a failed bridge request shows: the message (0: nothing, the user
// cancelled) and its texts. Steps in the order the dialog sends them; at
// start the follow-up text says the direct transfer stops, on a data
// choice the running product is named.
enum class T020Step { Link, Prepare, Login, Open, Master, Select };
struct T020BridgeMessage {
  long id = 0;
  std::string a1, a2, a3;
};
T020BridgeMessage T020BridgeFailure(T020Step step, bool atStart, int result, int format, int ledvioVersion);

// Fonts and text through pango. Layout is deterministic: fontconfig sees only
// the IPA fonts, hinting is off, and every character advances by a whole
// number of device pixels, as GDI's character widths do, so measuring and
// drawing agree exactly and tests do not depend on the machine.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "internal.h"
#include "ops.h"
#include "win/codepage.h"
#include "win/mbcs.h"

namespace gdi {
namespace {

// Measures and draws CP932 text through pango with whole-pixel advances. DCFont resolves the
// selected LOGFONTA to a cached FontInst, Layout turns bytes into characters and positions, and
// DrawRun shapes the text and forces the glyphs onto those positions. TextOutA and ExtTextOutA
// record the call if needed and pass it to TextOutCore; DrawTextA breaks and aligns lines itself
// and sends them there with a dx array. The pango context, the font cache and the advance tables
// are shared, so this mutex guards them. It is recursive because the locking calls nest, as when
// DrawTextA calls GetTextMetricsA.
std::recursive_mutex& TextMutex() {
  static std::recursive_mutex m;
  return m;
}

// Candidates, not requirements: Sys counts the files that could be added and goes on without the
// others.
const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",  "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",  "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf", "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf",
};

// Synthetic bold and italic, as the IPA fonts have neither.
const char kSynthetic[] =
    "<?xml version=\"1.0\"?><fontconfig>"
    "<match target=\"font\"><test name=\"weight\" compare=\"less_eq\"><const>medium</const></test>"
    "<test target=\"pattern\" name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
    "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit>"
    "<edit name=\"weight\" mode=\"assign\"><const>bold</const></edit></match>"
    "<match target=\"font\"><test name=\"slant\"><const>roman</const></test>"
    "<test target=\"pattern\" name=\"slant\" compare=\"not_eq\"><const>roman</const></test>"
    "<edit name=\"matrix\" mode=\"assign\"><times><name>matrix</name>"
    "<matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>"
    "</times></edit><edit name=\"slant\" mode=\"assign\"><const>oblique</const></edit></match>"
    "</fontconfig>";

struct TextSystem {
  PangoFontMap* map = nullptr;
  PangoContext* ctx = nullptr;
};

// Builds the font map and context on first use, once for the process. Both live until it ends.
TextSystem& Sys() {
  static TextSystem sys;
  static std::once_flag once;
  std::call_once(once, [] {
    // Our configuration becomes fontconfig's current one before pango
    // starts: pango waits for the current configuration on first use, and
    // the system's would load every installed font for nothing.
    FcConfig* cfg = FcConfigCreate();
    int added = 0;
    for (const char* f : kFontFiles)
      if (FcConfigAppFontAddFile(cfg, reinterpret_cast<const FcChar8*>(f))) ++added;
    FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(kSynthetic), FcFalse);
    FcConfigBuildFonts(cfg);
    // With no font file found, the system's configuration stays in force, so that there is still
    // something to draw with.
    if (added) FcConfigSetCurrent(cfg);
    // The FreeType backend is asked for by name because the cast to PangoFcFontMap below depends
    // on it.
    sys.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (sys.map && added) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(sys.map), cfg);
    // Drops our own reference; fontconfig and the font map hold theirs.
    FcConfigDestroy(cfg);
    sys.ctx = pango_font_map_create_context(sys.map);
    cairo_font_options_t* opt = cairo_font_options_create();
    // Without hinting, glyph shapes and metrics scale evenly instead of snapping to the pixel
    // grid.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(sys.ctx, opt);
    cairo_font_options_destroy(opt);
    pango_cairo_context_set_resolution(sys.ctx, 96);
    // Pango must not round single glyphs: Advance rounds the width of the whole character itself.
    pango_context_set_round_glyph_positions(sys.ctx, FALSE);
    pango_context_set_language(sys.ctx, pango_language_from_string("ja"));
  });
  return sys;
}

// Face names fold to ASCII capitals without spaces before the lookup, so
// "ＭＳ Ｐゴシック" and "MS PGothic" meet.
std::string FoldFace(const char* face) {
  // strnlen, because a face name may fill its array without a terminator.
  std::u32string cps = Cp932ToCodepoints(face, static_cast<int>(strnlen(face, LF_FACESIZE)));
  std::string out;  // CP932, as the table's literals are
  for (char32_t c : cps) {
    // A leading '@' marks the vertical variant of a face; dropping it maps "@MS Gothic" like "MS
    // Gothic".
    if (c == U' ' || c == U'\u3000' || c == U'@') continue;
    // Full-width letters lie 0xFEE0 above ASCII: U+FF2D becomes 0x4D, 'M'.
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
    if (c < 0x80) {
      out += static_cast<char>(std::toupper(static_cast<int>(c)));
      continue;
    }
    const int code = c < 0x10000 ? wp::Cp932CodeOf(static_cast<char16_t>(c)) : -1;
    // A character that CP932 lacks is left out of the key.
    if (code < 0) continue;
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
  }
  return out;
}

}  // namespace

// The IPA family that stands in for a Windows face.
const char* MapFace(const LOGFONTA& lf) {
  static const std::map<std::string, const char*> faces = {
      {"MSゴシック", "IPAGothic"},   {"MSPゴシック", "IPAPGothic"}, {"MS明朝", "IPAMincho"},
      {"MSP明朝", "IPAPMincho"},     {"MSGOTHIC", "IPAGothic"},     {"MSPGOTHIC", "IPAPGothic"},
      {"MSMINCHO", "IPAMincho"},     {"MSPMINCHO", "IPAPMincho"},   {"MSUIGOTHIC", "IPAPGothic"},
      {"MSUIゴシック", "IPAPGothic"}, {"IPAGOTHIC", "IPAGothic"},    {"IPAPGOTHIC", "IPAPGothic"},
      {"IPAMINCHO", "IPAMincho"},    {"IPAPMINCHO", "IPAPMincho"},  {"IPAゴシック", "IPAGothic"},
      {"IPAPゴシック", "IPAPGothic"}, {"IPA明朝", "IPAMincho"},      {"IPAP明朝", "IPAPMincho"},
      {"COURIER", "IPAGothic"},      {"COURIERNEW", "IPAGothic"},   {"TERMINAL", "IPAGothic"},
      {"FIXEDSYS", "IPAGothic"},     {"TIMESNEWROMAN", "IPAPMincho"}, {"CENTURY", "IPAPMincho"},
  };
  auto it = faces.find(FoldFace(lf.lfFaceName));
  if (it != faces.end()) return it->second;
  // An unknown face is chosen by its hints: the high nibble holds the family, the low two bits the
  // pitch. Roman gives Mincho, modern or fixed pitch gives the fixed Gothic, and the rest the
  // proportional Gothic.
  const int family = lf.lfPitchAndFamily & 0xF0, pitch = lf.lfPitchAndFamily & 0x03;
  if (family == FF_ROMAN) return pitch == FIXED_PITCH ? "IPAMincho" : "IPAPMincho";
  if (family == FF_MODERN || pitch == FIXED_PITCH) return "IPAGothic";
  return "IPAPGothic";
}

// One font at one device scale, with metrics in device pixels. Instance's cache owns it and fonts
// point to it, so it must not be freed by them.
struct FontInst {
  PangoFontDescription* desc = nullptr;
  PangoAttrList* attrs = nullptr;  // the description as the only attribute
  PangoFont* font = nullptr;
  double em = 0;
  double ascent = 0, descent = 0;  // pixels
  double underlinePos = 0, underlineThick = 1;
  bool fixedPitch = false;
  // Horizontal stretch that makes up for lfWidth; 1 keeps the natural width.
  double xscale = 1;
  std::unordered_map<char32_t, int> adv;  // whole pixels
};

namespace {

// A positive lfHeight is the height of the cell, while pango wants the em. The ratio is measured
// once per family at an em of 1000 pixels: a cell of 1250 would give 0.8, so that lfHeight 20
// means an em of 16.
double RatioCellToEm(const char* family) {
  static std::map<std::string, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, family);
  pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(Sys().ctx, d, pango_language_from_string("ja"));
  const double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  const double r = cell > 0 ? 1000.0 / cell : 1.0;
  cache[family] = r;
  return r;
}

int ShapeWidth(FontInst* f, const std::string& utf8);

// Finds or builds the instance for a font at the given scale. The caller holds the text lock,
// since neither the cache nor pango's context is guarded here.
FontInst* Instance(const LOGFONTA& lf, double scaleX, double scaleY) {
  // Instances live as long as the process; the map is never destroyed, so
  // they stay reachable to the end (no leak reported at exit).
  static auto& cache = *new std::map<std::string, FontInst*>;
  const char* family = MapFace(lf);
  double em;
  // A negative lfHeight names the em itself, so it needs no cell ratio.
  if (lf.lfHeight < 0) em = -lf.lfHeight * scaleY;
  else if (lf.lfHeight > 0) em = lf.lfHeight * scaleY * RatioCellToEm(family);
  else em = 12 * scaleY;  // the default height of the screen fonts
  // Steps of 1/64 pixel let nearly equal sizes share an instance: 13.3333 becomes 853 / 64 =
  // 13.3281. The lower bound keeps tiny scales from giving an empty font.
  em = std::max(1.0, std::round(em * 64) / 64);
  const bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
  char key[160];
  // The key holds what shapes the instance. Underline, strikeout and escapement are missing
  // because DrawRun reads them from the LOGFONTA.
  std::snprintf(key, sizeof key, "%s|%.4f|%d|%d|%d|%.4f", family, em, bold, italic, static_cast<int>(lf.lfWidth),
                scaleX);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto* f = new FontInst;
  f->em = em;
  f->desc = pango_font_description_new();
  pango_font_description_set_family(f->desc, family);
  pango_font_description_set_absolute_size(f->desc, em * PANGO_SCALE);
  pango_font_description_set_weight(f->desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(f->desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  f->font = pango_context_load_font(Sys().ctx, f->desc);
  f->attrs = pango_attr_list_new();
  pango_attr_list_insert(f->attrs, pango_attr_font_desc_new(f->desc));
  PangoFontMetrics* m = pango_context_get_metrics(Sys().ctx, f->desc, pango_language_from_string("ja"));
  f->ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
  f->descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
  // Pango counts the position upwards from the baseline; the sign is turned to get a distance
  // downwards.
  f->underlinePos = -pango_font_metrics_get_underline_position(m) / double(PANGO_SCALE);
  f->underlineThick = std::max(1.0, pango_font_metrics_get_underline_thickness(m) / double(PANGO_SCALE));
  pango_font_metrics_unref(m);
  f->fixedPitch = std::strcmp(family, "IPAGothic") == 0 || std::strcmp(family, "IPAMincho") == 0;
  if (lf.lfWidth > 0) {
    // Measured with ShapeWidth and not with Advance: Advance would store a width for 'x' taken
    // before xscale is known. With lfWidth 10 at scale 1 and a natural width of 8, xscale is 1.25.
    const int natural = ShapeWidth(f, "x");
    if (natural > 0) f->xscale = lf.lfWidth * scaleX / natural;
  }
  cache[key] = f;
  return f;
}

// Sums the shaped width of the pieces pango splits the text into and rounds once at the end.
// xscale is not applied.
int ShapeWidthRaw(FontInst* f, const std::string& utf8) {
  GList* items = pango_itemize(Sys().ctx, utf8.c_str(), 0, static_cast<int>(utf8.size()), f->attrs, nullptr);
  double w = 0;
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    PangoGlyphString* g = pango_glyph_string_new();
    pango_shape(utf8.c_str() + item->offset, item->length, &item->analysis, g);
    w += pango_glyph_string_get_width(g) / double(PANGO_SCALE);
    pango_glyph_string_free(g);
    // Frees the items one by one; g_list_free afterwards releases just the list.
    pango_item_free(item);
  }
  g_list_free(items);
  return static_cast<int>(std::lround(w));
}

int ShapeWidth(FontInst* f, const std::string& utf8) { return ShapeWidthRaw(f, utf8); }

// Appends the UTF-8 form, one to four bytes by range: U+3042 becomes E3 81 82.
void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) s += static_cast<char>(c);
  else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8Of(char32_t c) {
  std::string s;
  AppendUtf8(s, c);
  return s;
}

// Device advance of one character.
int Advance(FontInst* f, char32_t c) {
  // Control characters take no room, so an unexpanded tab has no width of its own either.
  if (c < 0x20) return 0;
  auto it = f->adv.find(c);
  if (it != f->adv.end()) return it->second;
  const std::string u = Utf8Of(c);
  GList* items = pango_itemize(Sys().ctx, u.c_str(), 0, static_cast<int>(u.size()), f->attrs, nullptr);
  double w = 0;
  for (GList* l = items; l; l = l->next) {
    auto* item = static_cast<PangoItem*>(l->data);
    PangoGlyphString* g = pango_glyph_string_new();
    pango_shape(u.c_str() + item->offset, item->length, &item->analysis, g);
    w += pango_glyph_string_get_width(g) / double(PANGO_SCALE);
    pango_glyph_string_free(g);
    pango_item_free(item);
  }
  g_list_free(items);
  // Rounding per character fixes the pixel grid: ten characters of 7.4 pixels take 70, not 74. The
  // stored value includes xscale, which therefore must not change once a width is in the table.
  const int a = static_cast<int>(std::lround(w * f->xscale));
  f->adv[c] = a;
  return a;
}

// The selected font's instance, resolved once per font and scale (under
// the text lock, which every caller holds).
FontInst* DCFont(DC* dc) {
  // A missing font falls back to the system font, here as in DCLogFont, so that instance and
  // LOGFONTA belong together.
  Font* font = GetFont(dc->st.font);
  if (!font) font = GetFont(GetStockObject(SYSTEM_FONT));
  const double sx = ScaleX(dc), sy = ScaleY(dc);
  // The scale is part of the check because a change of mapping mode or a DC of another resolution
  // needs a different instance.
  if (!font->inst || font->instSx != sx || font->instSy != sy) {
    font->inst = Instance(font->lf, sx, sy);
    font->instSx = sx;
    font->instSy = sy;
  }
  return font->inst;
}

const LOGFONTA& DCLogFont(DC* dc) {
  Font* font = GetFont(dc->st.font);
  if (!font) font = GetFont(GetStockObject(SYSTEM_FONT));
  return font->lf;
}

// bytes and pos have one entry more than cps, so index i + 1 is valid for every character, and
// pos.back() is the total width even of an empty run.
struct Run {
  std::u32string cps;
  std::vector<int> bytes;  // byte index of each character, plus the end
  std::vector<int> pos;    // device x of each character, plus the end
};

// Device positions from the font's advances (or from a dx array in logical
// units, one entry per byte).
Run Layout(DC* dc, FontInst* f, const char* s, int n, const INT* dx) {
  Run r;
  r.cps = Cp932ToCodepoints(s, n, &r.bytes);
  r.pos.push_back(0);
  const double sx = ScaleX(dc);
  // The extra spacing is rounded to whole pixels once, so it is the same after each character.
  // With a dx array it is not added.
  const int extra = static_cast<int>(std::lround(dc->st.charExtra * sx));
  long logical = 0;
  for (size_t i = 0; i < r.cps.size(); ++i) {
    if (dx) {
      // A two-byte character takes the sum of its two entries.
      for (int b = r.bytes[i]; b < r.bytes[i + 1]; ++b) logical += dx[b];
      // The running sum is scaled, not the single steps, so rounding does not pile up: dx 3, 3, 3
      // at scale 1.5 gives 5, 9, 14.
      r.pos.push_back(static_cast<int>(std::lround(logical * sx)));
    } else {
      r.pos.push_back(r.pos.back() + Advance(f, r.cps[i]) + extra);
    }
  }
  return r;
}

// Draws the run with its baseline at (x, y), device units, rotated by the
// font's escapement about (ox, oy).
void DrawRun(DC* dc, FontInst* f, const Run& run, double x, double y, const LOGFONTA& lf, const RECT* clip,
             double ox, double oy) {
  cairo_t* cr = Cairo(dc);
  // No cairo context means nothing to draw on. After this point EndCairo has to be reached.
  if (!cr) return;
  // Set before the rotation, so the clip rectangle stays upright while the text turns.
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  if (lf.lfEscapement) {
    cairo_translate(cr, ox, oy);
    // lfEscapement counts tenths of a degree anticlockwise, but cairo turns clockwise with y
    // pointing down, hence the minus: 900 becomes -pi/2.
    cairo_rotate(cr, -lf.lfEscapement * M_PI / 1800.0);
    cairo_translate(cr, -ox, -oy);
  }
  const COLORREF c = Resolve(dc, dc->st.text);
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  std::string utf8;
  std::vector<int> charOfByte;
  utf8.reserve(run.cps.size() * 3);
  charOfByte.reserve(run.cps.size() * 3);
  for (size_t i = 0; i < run.cps.size(); ++i) {
    // A control character is shaped as a space, so that it has a glyph, which is blanked further
    // down.
    AppendUtf8(utf8, run.cps[i] < 0x20 ? U' ' : run.cps[i]);
    // Maps every UTF-8 byte to its character: 'a' followed by a three-byte kana gives 0, 1, 1, 1.
    // Pango reports byte offsets, run.pos wants character indices.
    charOfByte.resize(utf8.size(), static_cast<int>(i));
  }
  if (!utf8.empty()) {
    GList* items = pango_itemize(Sys().ctx, utf8.c_str(), 0, static_cast<int>(utf8.size()), f->attrs, nullptr);
    for (GList* l = items; l; l = l->next) {
      auto* item = static_cast<PangoItem*>(l->data);
      PangoGlyphString* g = pango_glyph_string_new();
      pango_shape(utf8.c_str() + item->offset, item->length, &item->analysis, g);
      // Each character starts at its own whole-pixel position.
      const int first = charOfByte[static_cast<size_t>(item->offset)];
      for (int gi = 0; gi < g->num_glyphs; ++gi) {
        // log_clusters counts from the start of the item, so the item's offset is added.
        const int ci = charOfByte[static_cast<size_t>(item->offset + g->log_clusters[gi])];
        const bool start = g->glyphs[gi].attr.is_cluster_start;
        // The first glyph of a cluster takes the whole advance laid out for its character and the
        // others get 0, so the drawn text is as wide as the measured one.
        g->glyphs[gi].geometry.width = start ? (run.pos[static_cast<size_t>(ci) + 1] - run.pos[static_cast<size_t>(ci)]) * PANGO_SCALE : 0;
        g->glyphs[gi].geometry.x_offset = 0;
        if (run.cps[static_cast<size_t>(ci)] < 0x20) g->glyphs[gi].glyph = PANGO_GLYPH_EMPTY;
      }
      cairo_save(cr);
      // Every item starts from the run's own positions, so an error in one item cannot shift the
      // next.
      cairo_translate(cr, x + run.pos[static_cast<size_t>(first)], y);
      if (f->xscale != 1) cairo_scale(cr, f->xscale, 1);
      cairo_move_to(cr, 0, 0);
      if (f->xscale != 1) {
        // The scale above stretches advances along with the shapes, so they are divided by it
        // first: 10 pixels at 1.25 are set as 8 and come out as 10.
        for (int gi = 0; gi < g->num_glyphs; ++gi)
          g->glyphs[gi].geometry.width = static_cast<int>(g->glyphs[gi].geometry.width / f->xscale);
      }
      pango_cairo_show_glyph_string(cr, item->analysis.font, g);
      cairo_restore(cr);
      pango_glyph_string_free(g);
      pango_item_free(item);
    }
    g_list_free(items);
  }
  const double w = run.pos.back();
  if (lf.lfUnderline) {
    // At least one pixel below the baseline. The rotation is still in effect, so the line turns
    // with the text.
    cairo_rectangle(cr, x, std::floor(y + std::max(1.0, f->underlinePos)), w, std::round(f->underlineThick));
    cairo_fill(cr);
  }
  if (lf.lfStrikeOut) {
    cairo_rectangle(cr, x, std::floor(y - f->ascent * 0.3), w, std::round(f->underlineThick));
    cairo_fill(cr);
  }
  EndCairo(dc);
}

void FillBk(DC* dc, const RECT& r) {
  // A brush of its own in the background colour leaves the DC's selected brush alone.
  Brush b;
  b.color = dc->st.bk;
  FillDeviceRgn(dc, Rgn(r), &b, 0xF0);
}

// Background box, baseline and text metrics use these rounded values, so they agree to the pixel.
int Ascent(FontInst* f) { return static_cast<int>(std::lround(f->ascent)); }
int Descent(FontInst* f) { return static_cast<int>(std::lround(f->descent)); }

// Draws one run for TextOutA, ExtTextOutA and DrawTextA: finds the reference point, applies the
// alignment, fills the background, draws, then moves the current position. Recording is left to
// the callers.
BOOL TextOutCore(DC* dc, int x, int y, UINT options, const RECT* rc, const char* s, int n, const INT* dx) {
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  FontInst* f = DCFont(dc);
  const LOGFONTA& lf = DCLogFont(dc);
  Run run = Layout(dc, f, s, n, dx);
  const UINT align = dc->st.textAlign;
  // With TA_UPDATECP the current position replaces x and y altogether.
  POINT ref = (align & TA_UPDATECP) ? dc->st.cur : POINT{x, y};
  double px, py;
  ToDevice(dc, ref.x, ref.y, &px, &py);
  // The start snaps to a whole pixel; with whole advances every character then begins on one.
  px = std::floor(px + 0.5);
  py = std::floor(py + 0.5);
  const int w = run.pos.back();
  double x0 = px;
  // TA_CENTER contains the bit of TA_RIGHT, so the full mask is compared and centring tested
  // first. With px 100 and a width of 31 the text starts at 85.
  if ((align & TA_CENTER) == TA_CENTER) x0 = px - w / 2;
  else if (align & TA_RIGHT) x0 = px - w;
  double base = py + Ascent(f);
  // TA_BASELINE likewise contains the bit of TA_BOTTOM and has to be tested before it.
  if ((align & TA_BASELINE) == TA_BASELINE) base = py;
  else if (align & TA_BOTTOM) base = py - Descent(f);
  RECT drc{};
  if (rc) drc = ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom);
  // ETO_OPAQUE fills the given rectangle whatever the background mode. Otherwise opaque mode fills
  // the text's own box, except for rotated text, which an upright box would not fit.
  if ((options & ETO_OPAQUE) && rc) FillBk(dc, drc);
  else if (dc->st.bkMode == OPAQUE && !lf.lfEscapement)
    FillBk(dc, RECT{static_cast<LONG>(x0), static_cast<LONG>(base - Ascent(f)), static_cast<LONG>(x0 + w),
                    static_cast<LONG>(base + Descent(f))});
  // An empty string still gets its background. px and py are the point the escapement turns about.
  if (n > 0) DrawRun(dc, f, run, x0, base, lf, (options & ETO_CLIPPED) && rc ? &drc : nullptr, px, py);
  if (align & TA_UPDATECP) {
    POINT end = ToLogicalPt(dc, static_cast<int>(x0 + w), static_cast<int>(py));
    // Centred and right-aligned text leaves the current position where it was; left-aligned text
    // moves x to its end. y does not change.
    if ((align & TA_CENTER) == TA_CENTER || (align & TA_RIGHT)) end = dc->st.cur;
    dc->st.cur.x = end.x;
  }
  return TRUE;
}

// Logical width of a string.
int Extent(DC* dc, const char* s, int n) {
  FontInst* f = DCFont(dc);
  Run run = Layout(dc, f, s, n, nullptr);
  // Pixels are summed first and converted once, so the result matches what is drawn.
  return static_cast<int>(std::lround(run.pos.back() / ScaleX(dc)));
}

// Logical width of the one character at s (len bytes, as wp::CharBytes
// counts them): what Extent gives for it, without laying out a run.
int CharExtent(DC* dc, FontInst* f, const char* s, int len) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  // A two-byte character has its lead byte in the high half of the code.
  const unsigned code = len == 2 ? ((b0 << 8) | static_cast<unsigned char>(s[1])) : b0;
  char32_t c = wp::Cp932CodeToUtf16(code);
  // 0xFFFF marks a code without a mapping; it is measured as the katakana middle dot.
  if (c == 0xFFFF) c = U'\u30FB';
  const double sx = ScaleX(dc);
  const int extra = static_cast<int>(std::lround(dc->st.charExtra * sx));
  return static_cast<int>(std::lround((Advance(f, c) + extra) / sx));
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// Reports the instance's pixel metrics converted to logical units. Returns FALSE for an invalid DC
// or a null tm.
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRIC tm) {
  DC* dc = GetDC(hdc);
  if (!dc || !tm) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  FontInst* f = DCFont(dc);
  const LOGFONTA& lf = DCLogFont(dc);
  const double sx = ScaleX(dc), sy = ScaleY(dc);
  auto ly = [&](double v) { return static_cast<LONG>(std::lround(v / sy)); };
  auto lx = [&](double v) { return static_cast<LONG>(std::lround(v / sx)); };
  *tm = TEXTMETRIC{};
  const int a = Ascent(f), d = Descent(f);
  tm->tmAscent = ly(a);
  tm->tmDescent = ly(d);
  // Added up after rounding, so ascent plus descent equals the height, on which DrawTextA bases
  // its line spacing.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // The part of the cell beyond the em; rounding must not make it negative.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ly(std::lround(f->em)));
  tm->tmExternalLeading = 0;
  tm->tmAveCharWidth = lx(Advance(f, U'x'));
  // A full-width kana or 'W', whichever is wider, stands for the widest character.
  tm->tmMaxCharWidth = lx(std::max(Advance(f, U'\u3042'), Advance(f, U'W')));
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = dc->dpiX;
  tm->tmDigitizedAspectY = dc->dpiY;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic ? 1 : 0;
  tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  const char* family = MapFace(lf);
  const bool roman = std::strstr(family, "Mincho") != nullptr;
  // TMPF_FIXED_PITCH means the reverse of its name: Windows sets the bit for variable pitch fonts.
  tm->tmPitchAndFamily = static_cast<BYTE>((f->fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE | TMPF_VECTOR |
                                           (roman ? FF_ROMAN : f->fixedPitch ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = SHIFTJIS_CHARSET;
  return TRUE;
}

// Gives the face that was asked for, not the IPA family standing in for it. A null out returns the
// size needed with the terminator; a short buffer gets a cut, terminated name.
int GetTextFaceA(HDC hdc, int count, LPSTR out) {
  DC* dc = GetDC(hdc);
  if (!dc) return 0;
  const LOGFONTA& lf = DCLogFont(dc);
  const int len = static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!out) return len + 1;
  if (count <= 0) return 0;
  const int n = std::min(len, count - 1);
  std::memcpy(out, lf.lfFaceName, static_cast<size_t>(n));
  out[n] = 0;
  return n;
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR s, int n, LPSIZE out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out || n < 0 || (!s && n)) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  TEXTMETRIC tm;
  GetTextMetricsA(hdc, &tm);
  // An empty string has no width but still reports the font's height.
  out->cx = n ? Extent(dc, s, n) : 0;
  out->cy = tm.tmHeight;
  return TRUE;
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR s, int n, LPSIZE out) { return GetTextExtentPoint32A(hdc, s, n, out); }

// Measures as TextOutA draws and also tells how many bytes fit into maxExtent. The size returned
// is that of the whole string, not of the part that fits.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR s, int n, int maxExtent, LPINT fit, LPINT dx, LPSIZE out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out || n < 0 || (!s && n)) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  FontInst* f = DCFont(dc);
  Run run = Layout(dc, f, s, n, nullptr);
  const double sx = ScaleX(dc);
  int fitted = 0;
  for (size_t i = 0; i < run.cps.size(); ++i) {
    const int endL = static_cast<int>(std::lround(run.pos[i + 1] / sx));
    if (dx)
      for (int b = run.bytes[i]; b < run.bytes[i + 1]; ++b) dx[b] = endL;
    // Counts in bytes but moves by whole characters, so a pair is not split: ends at 8 and 24 for
    // a one-byte and a two-byte character and a limit of 20 give 1.
    if (endL <= maxExtent) fitted = run.bytes[i + 1];
  }
  if (fit) *fit = fitted;
  TEXTMETRIC tm;
  GetTextMetricsA(hdc, &tm);
  out->cx = static_cast<LONG>(std::lround(run.pos.back() / sx));
  out->cy = tm.tmHeight;
  return TRUE;
}

// Codes above 0xFF are read as a lead and a trail byte. out needs last - first + 1 entries.
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT out) {
  DC* dc = GetDC(hdc);
  if (!dc || !out || last < first) return FALSE;
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  for (UINT c = first; c <= last; ++c) {
    char b[2];
    int n = 1;
    if (c > 0xFF) {
      b[0] = static_cast<char>(c >> 8);
      b[1] = static_cast<char>(c & 0xFF);
      n = 2;
    } else {
      b[0] = static_cast<char>(c);
    }
    out[c - first] = Extent(dc, b, n);
  }
  return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR s, int n) {
  DC* dc = GetDC(hdc);
  if (!dc || n < 0 || (!s && n)) return FALSE;
  // A null s gets here only with n at 0 and is recorded as an empty string.
  if (Recording(dc)) Rec(dc, OP_TEXTOUT, {x, y}, std::string(s ? s : "", static_cast<size_t>(n)));
  RecGuard g(dc);
  return TextOutCore(dc, x, y, 0, nullptr, s, n, nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR s, UINT n, const INT* dx) {
  DC* dc = GetDC(hdc);
  // The upper bound is there because n is passed on as an int.
  if (!dc || (!s && n) || n > 0x7FFFFFFF) return FALSE;
  if (Recording(dc)) {
    std::string bytes(s ? s : "", n);
    // The dx entries, one per byte of text, follow the text in the same blob; n and the last flag
    // of the record tell where they begin and whether they exist.
    if (dx) bytes.append(reinterpret_cast<const char*>(dx), n * sizeof(INT));
    Rec(dc, OP_EXTTEXTOUT,
        {x, y, static_cast<int32_t>(options), rc ? 1 : 0, rc ? rc->left : 0, rc ? rc->top : 0, rc ? rc->right : 0,
         rc ? rc->bottom : 0, static_cast<int32_t>(n), dx ? 1 : 0},
        bytes);
  }
  RecGuard g(dc);
  return TextOutCore(dc, x, y, options, rc, s, static_cast<int>(n), dx);
}

// --- DrawText ------------------------------------------------------------

namespace {

// Refers to the source text by offset and holds no copy, so the text has to stay in place until
// the lines are drawn.
struct Ch {
  int b0, len;     // bytes in the source
  bool underline;  // the character after '&'
  bool dbcs;
  int w = 0;       // logical width; an expanded tab has none of its own
  bool tab = false;
};

struct Line {
  std::vector<Ch> chars;
  int width = 0;
};

bool BreakAnywhere(const Ch& c, const char* s) {
  const auto b = static_cast<unsigned char>(s[c.b0]);
  // 0xA1 to 0xDF are the half-width katakana, which are single bytes in CP932.
  return c.dbcs || (b >= 0xA1 && b <= 0xDF);  // Japanese text breaks between any two characters
}

bool OneOf(const Ch& c, const char* s, const char* set) {
  for (const char* p = set; *p;) {
    // Steps through the set by whole characters, so the trail byte of a two-byte character is not
    // mistaken for an ASCII one.
    const int n = wp::CharBytes(p, std::strlen(p));
    if (n == c.len && std::memcmp(p, s + c.b0, static_cast<size_t>(n)) == 0) return true;
    p += n;
  }
  return false;
}

// The Japanese line-breaking rules: closing brackets, punctuation, the
// small kana and the prolonged sound mark never begin a line; opening
// brackets never end one.
bool NoLineStart(const Ch& c, const char* s) {
  return OneOf(c, s,
               "、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』】〕〉》’”"
               "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ｡｣､･ｰｧｨｩｪｫｯｬｭｮ),.:;?!]}");
}
bool NoLineEnd(const Ch& c, const char* s) { return OneOf(c, s, "（［｛「『【〔〈《‘“｢([{"); }

}  // namespace

// Splits the text into paragraphs, wraps them, shortens lines that need an ellipsis, then measures
// (DT_CALCRECT) or draws. Widths are in logical units. Returns the height used, or 0 for bad
// arguments.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rc, UINT fmt) {
  DC* dc = GetDC(hdc);
  if (!dc || !rc || (!text && count)) return 0;
  const int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
  // Measuring draws nothing and so is not recorded.
  if (Recording(dc) && !(fmt & DT_CALCRECT))
    Rec(dc, OP_DRAWTEXT, {rc->left, rc->top, rc->right, rc->bottom, static_cast<int32_t>(fmt)},
        std::string(text ? text : "", static_cast<size_t>(n)));
  RecGuard g(dc);
  std::lock_guard<std::recursive_mutex> lock(TextMutex());
  TEXTMETRIC tm;
  GetTextMetricsA(hdc, &tm);
  const int lineH = tm.tmHeight + ((fmt & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const bool prefix = !(fmt & DT_NOPREFIX);
  const bool single = fmt & DT_SINGLELINE;
  // With DT_TABSTOP the second byte of the flags carries the tab size in characters.
  const int tabChars = (fmt & DT_TABSTOP) ? ((fmt >> 8) & 0xFF) : 8;
  // A tab size of 0 counts as 1, since step divides by the result.
  const int tabW = std::max(1, tabChars) * tm.tmAveCharWidth;
  // Widths accumulate character by character: a tab moves to the next stop.
  auto step = [&](int w, const Ch& c) { return c.tab ? (w / tabW + 1) * tabW : w + c.w; };
  auto width = [&](const std::vector<Ch>& cs) {
    int w = 0;
    for (const Ch& c : cs) w = step(w, c);
    return w;
  };
  FontInst* font = DCFont(dc);
  auto ch = [&](int b0, int len, bool underline) {
    Ch c{b0, len, underline, len == 2};
    // The width of a tab depends on where it falls, so w stays 0 and step works it out.
    if (len == 1 && text[b0] == '\t' && (fmt & DT_EXPANDTABS)) c.tab = true;
    else c.w = CharExtent(dc, font, text + b0, len);
    return c;
  };
  // Characters, with prefixes resolved.
  std::vector<std::vector<Ch>> paras(1);
  // paras starts with one entry, so empty text still makes a line.
  for (int i = 0; i < n;) {
    const int len = wp::CharBytes(text + i, static_cast<size_t>(n - i));
    const char c = text[i];
    if (len == 1 && (c == '\r' || c == '\n')) {
      // In single-line mode CR and LF are dropped without leaving a space. Otherwise CR LF counts
      // as one break.
      if (!single) {
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        paras.emplace_back();
      }
      ++i;
      continue;
    }
    // A lone '&' at the very end has nothing to mark and is kept as text.
    if (prefix && len == 1 && c == '&' && i + 1 < n) {
      // "&&" stands for one plain '&'.
      if (text[i + 1] == '&') {
        paras.back().push_back(ch(i + 1, 1, false));
        i += 2;
        continue;
      }
      // The marked character may be two bytes long. The '&' itself is left out, so it takes up no
      // width.
      const int l2 = wp::CharBytes(text + i + 1, static_cast<size_t>(n - i - 1));
      paras.back().push_back(ch(i + 1, l2, !(fmt & DT_HIDEPREFIX)));
      i += 1 + l2;
      continue;
    }
    paras.back().push_back(ch(i, len, false));
    i += len;
  }
  const int boxW = rc->right - rc->left;
  std::vector<Line> lines;
  for (auto& p : paras) {
    if (!(fmt & DT_WORDBREAK) || single) {
      lines.push_back(Line{p, 0});
      continue;
    }
    size_t start = 0;
    while (true) {
      if (start >= p.size()) {
        // An empty paragraph becomes a blank line.
        if (start == 0) lines.push_back(Line{});
        break;
      }
      size_t end = start, lastBreak = std::string::npos;
      int w = 0;
      while (end < p.size()) {
        const int next = step(w, p[end]);
        // One character is taken even if it is too wide; otherwise a narrow box would never
        // advance.
        if (next > boxW && end > start) break;
        w = next;
        ++end;
        if (end < p.size()) {
          const Ch& a = p[end - 1];
          const Ch& b = p[end];
          // A line may end after a space or next to a Japanese character, unless the rules forbid
          // this pair. The latest such place is kept.
          if ((text[a.b0] == ' ' || BreakAnywhere(a, text) || BreakAnywhere(b, text)) && !NoLineEnd(a, text) &&
              !NoLineStart(b, text))
            lastBreak = end;
        }
      }
      // Goes back to the last allowed break. With a box of 50 and characters 10 wide, "abc defg"
      // fits up to 'd'; the break after the space gives "abc" and "defg".
      if (end < p.size() && lastBreak != std::string::npos && lastBreak > start) end = lastBreak;
      else if (end < p.size() && !(fmt & DT_EDITCONTROL)) {
        // A word wider than the line stays whole.
        while (end < p.size() && text[p[end].b0] != ' ' && !BreakAnywhere(p[end], text)) ++end;
      }
      Line ln;
      ln.chars.assign(p.begin() + static_cast<long>(start), p.begin() + static_cast<long>(end));
      while (!ln.chars.empty() && text[ln.chars.back().b0] == ' ') ln.chars.pop_back();
      lines.push_back(std::move(ln));
      // Spaces around the break belong to neither line: those at the end were removed above, those
      // at the start are skipped next.
      start = end;
      while (start < p.size() && text[p[start].b0] == ' ') ++start;
      // Spaces at the end of a paragraph do not produce another line.
      if (start >= p.size()) break;
    }
  }
  // End ellipsis: characters are dropped until the text and "..." fit.
  const bool ellipsis = fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  // The dots are kept apart because a Ch can only point into the source text.
  std::vector<std::string> ell(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    Line& ln = lines[li];
    ln.width = width(ln.chars);
    if (ellipsis && ln.width > boxW) {
      // The longest head that fits with the dots, found on the running widths.
      const int dots = Extent(dc, "...", 3);
      std::vector<int> head(ln.chars.size() + 1, 0);
      // Running widths are needed because a tab's width depends on what stands before it.
      for (size_t k = 0; k < ln.chars.size(); ++k) head[k + 1] = step(head[k], ln.chars[k]);
      size_t keep = ln.chars.size();
      while (keep > 0 && head[keep] + dots > boxW) --keep;
      // With characters 10 wide, dots of 12 and a box of 50, three stay: 30 + 12 fits, 40 + 12
      // does not. keep can reach 0, which leaves the dots alone.
      ln.chars.resize(keep);
      ell[li] = "...";
      ln.width = head[keep] + dots;
    }
  }
  int maxW = 0;
  for (auto& ln : lines) maxW = std::max(maxW, ln.width);
  const int totalH = static_cast<int>(lines.size()) * lineH;
  if (fmt & DT_CALCRECT) {
    // Only the right and bottom edges change; the origin stays the caller's.
    rc->right = rc->left + maxW;
    rc->bottom = rc->top + totalH;
    return totalH;
  }
  int y = rc->top;
  // Vertical placement applies to single-line text; DT_VCENTER and DT_BOTTOM are ignored for
  // several lines.
  if (single && (fmt & DT_VCENTER)) y = rc->top + (rc->bottom - rc->top - lineH) / 2;
  else if (single && (fmt & DT_BOTTOM)) y = rc->bottom - lineH;
  const int firstY = y;
  const UINT oldAlign = dc->st.textAlign;
  // x and y are worked out here as the top left corner. The DC's own alignment would shift them
  // again, and TA_UPDATECP would ignore them, so it is set aside until the lines are drawn.
  dc->st.textAlign = TA_LEFT | TA_TOP;
  const UINT opt = (fmt & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    int x = rc->left;
    if (fmt & DT_CENTER) x = rc->left + (boxW - ln.width) / 2;
    else if (fmt & DT_RIGHT) x = rc->right - ln.width;
    std::string s;
    std::vector<INT> dx;
    int cx = 0;
    std::vector<std::pair<int, int>> under;
    for (const Ch& c : ln.chars) {
      const int w0 = cx;
      if (c.tab) {
        cx = step(cx, c);
        // A tab is drawn as a space whose dx reaches to the next stop.
        s += ' ';
        dx.push_back(cx - w0);
        continue;
      }
      const int w = c.w;
      s.append(text + c.b0, static_cast<size_t>(c.len));
      dx.push_back(w);
      // TextOutCore expects one dx entry per byte: the lead byte carries the width and the trail
      // byte 0.
      if (c.len == 2) dx.push_back(0);
      cx += w;
      if (c.underline) under.emplace_back(w0, w);
    }
    s += ell[li];
    // The dots need dx entries too, so that s and dx keep the same length.
    for (char ch : ell[li]) dx.push_back(Extent(dc, &ch, 1));
    if (!s.empty() && !(fmt & DT_PREFIXONLY))
      TextOutCore(dc, x, y, opt, &*rc, s.data(), static_cast<int>(s.size()), dx.data());
    // Drawn outside the text condition above, so DT_PREFIXONLY shows the underlines alone.
    for (auto& u : under) {
      RECT ur{x + u.first, y + tm.tmAscent + 1, x + u.first + u.second, y + tm.tmAscent + 2};
      Brush b;
      b.color = dc->st.text;
      RECT d = ToDeviceRect(dc, ur.left, ur.top, ur.right, ur.bottom);
      Rgn area(d);
      // ETO_CLIPPED covers the text only; the underline is a plain fill and has to be cut to the
      // rectangle here.
      if (!(fmt & DT_NOCLIP)) area = Rgn::Combine(area, Rgn(ToDeviceRect(dc, rc->left, rc->top, rc->right, rc->bottom)), RGN_AND);
      FillDeviceRgn(dc, area, &b, 0xF0);
    }
    y += lineH;
  }
  dc->st.textAlign = oldAlign;
  // Counts from the top of the rectangle: a line of 20 centred in a box of 40 starts at 10, so the
  // result is 30.
  return (firstY - rc->top) + totalH;
}

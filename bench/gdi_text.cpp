// Text drawing of the drawing layer against raw pango in the same run: the
// same strings, the same font (IPAGothic at 12 pixels, what "ＭＳ ゴシック"
// -12 maps to), the same font options, onto image surfaces of one size.
// Cases: DrawText on one line, DrawText with an end ellipsis in a box too
// narrow for the text, TextOut. The summary after the table gives each case
// as a ratio of raw pango's rate in CPU time (higher is faster), which a
// loaded machine disturbs less than wall time.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "win/codepage.h"

namespace {

constexpr int kW = 240, kH = 24, kNarrow = 90;

// Texts as grids and dialogs show them: names, captions, amounts, mixed
// scripts, half-width kana; most are wider than the narrow box.
const char8_t* const kTexts[] = {
    u8"山田 太郎",
    u8"給与明細書 2024年4月分",
    u8"基本給 250,000円",
    u8"株式会社ワーゲモント 東京本社 営業部第一課",
    u8"ｶﾌﾞｼｷｶﾞｲｼｬ ﾜｰｹﾞﾓﾝﾄ",
    u8"健康保険料（協会けんぽ・東京都）",
    u8"Employee No. 000123 / 社員番号",
    u8"2024/04/25 支給 前月末締め 当月25日払い",
};

std::vector<std::string> Utf8Texts() {
  std::vector<std::string> out;
  for (const char8_t* t : kTexts) out.emplace_back(reinterpret_cast<const char*>(t));
  return out;
}

std::vector<std::string> Cp932Texts() {
  std::vector<std::string> out;
  for (const std::string& t : Utf8Texts()) out.push_back(wp::Utf8ToCp932(t));
  return out;
}

struct Gdi {
  Gdi() : dc(wp::CreateCanvasDC(kW, kH)) {
    font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                       wp::Utf8ToCp932(reinterpret_cast<const char*>(u8"ＭＳ ゴシック")).c_str());
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  ~Gdi() {
    DeleteDC(dc);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
};

struct Raw {
  Raw() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cr = cairo_create(surface);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opt);
    cairo_font_options_destroy(opt);
    pango_cairo_context_set_resolution(ctx, 96);
    layout = pango_layout_new(ctx);
    g_object_unref(ctx);
    PangoFontDescription* d = pango_font_description_from_string("IPAGothic");
    pango_font_description_set_absolute_size(d, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  ~Raw() {
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void Draw(const std::string& s) {
    pango_layout_set_text(layout, s.data(), static_cast<int>(s.size()));
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
  PangoLayout* layout;
};

void RawPangoLine(benchmark::State& state) {
  Raw raw;
  const std::vector<std::string> texts = Utf8Texts();
  size_t i = 0;
  for (auto _ : state) raw.Draw(texts[i++ % texts.size()]);
  state.SetItemsProcessed(state.iterations());
}

void RawPangoEllipsis(benchmark::State& state) {
  Raw raw;
  pango_layout_set_width(raw.layout, kNarrow * PANGO_SCALE);
  pango_layout_set_ellipsize(raw.layout, PANGO_ELLIPSIZE_END);
  const std::vector<std::string> texts = Utf8Texts();
  size_t i = 0;
  for (auto _ : state) raw.Draw(texts[i++ % texts.size()]);
  state.SetItemsProcessed(state.iterations());
}

void DrawTextLine(benchmark::State& state) {
  Gdi g;
  const std::vector<std::string> texts = Cp932Texts();
  RECT rc{0, 0, kW, kH};
  size_t i = 0;
  for (auto _ : state) {
    const std::string& s = texts[i++ % texts.size()];
    DrawTextA(g.dc, s.c_str(), static_cast<int>(s.size()), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  state.SetItemsProcessed(state.iterations());
}

void DrawTextEllipsis(benchmark::State& state) {
  Gdi g;
  const std::vector<std::string> texts = Cp932Texts();
  RECT rc{0, 0, kNarrow, kH};
  size_t i = 0;
  for (auto _ : state) {
    const std::string& s = texts[i++ % texts.size()];
    DrawTextA(g.dc, s.c_str(), static_cast<int>(s.size()), &rc,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  state.SetItemsProcessed(state.iterations());
}

void TextOutLine(benchmark::State& state) {
  Gdi g;
  const std::vector<std::string> texts = Cp932Texts();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& s = texts[i++ % texts.size()];
    TextOutA(g.dc, 0, 0, s.c_str(), static_cast<int>(s.size()));
  }
  state.SetItemsProcessed(state.iterations());
}

// Repetitions, and the best of each in the summary: other work on the
// machine only ever slows a run down.
BENCHMARK(RawPangoLine)->Repetitions(5);
BENCHMARK(DrawTextLine)->Repetitions(5);
BENCHMARK(RawPangoEllipsis)->Repetitions(5);
BENCHMARK(DrawTextEllipsis)->Repetitions(5);
BENCHMARK(TextOutLine)->Repetitions(5);

// Collects the best rate of each case for the summary.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.counters.count("items_per_second"))
        rate[r.run_name.function_name] =
            std::max(rate[r.run_name.function_name], double(r.counters.at("items_per_second")));
  }
  std::map<std::string, double> rate;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  auto ratio = [&](const char* a, const char* b) {
    auto x = summary.rate.find(a), y = summary.rate.find(b);
    if (x != summary.rate.end() && y != summary.rate.end())
      std::printf("%-18s %.2f x %s\n", a, x->second / y->second, b);
  };
  ratio("DrawTextLine", "RawPangoLine");
  ratio("DrawTextEllipsis", "RawPangoEllipsis");
  ratio("TextOutLine", "RawPangoLine");
  benchmark::Shutdown();
  return 0;
}

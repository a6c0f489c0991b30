// What leaves the drawing layer: metafiles that replay pixel for pixel,
// printer jobs as PDF and PNG pages, and image files (malformed BMPs are
// refused without reading past their buffer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "win/codepage.h"
#include "wm_peakmem.h"
#include "wm_testenv.h"

namespace {

// The running test's scratch folder, gone when it ends.
std::string TempDir() {
  const std::string dir =
      wmtest::TempPath(std::string("wpgdi-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  if (std::filesystem::create_directories(dir)) wmtest::RemoveWhenTestEnds(dir);
  return dir;
}

std::vector<COLORREF> Pixels(HDC dc, int w, int h) {
  std::vector<COLORREF> v;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v.push_back(GetPixel(dc, x, y));
  return v;
}

// A small payslip-like form: frames, rules, a hatch, text and a bitmap.
void DrawForm(HDC dc, int w, int h) {
  HFONT title = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
  HFONT body = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
  HPEN frame = CreatePen(PS_SOLID, 2, RGB(0, 0, 128));
  HPEN rule = CreatePen(PS_DOT, 1, RGB(128, 128, 128));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 220, 255));
  HGDIOBJ of = SelectObject(dc, title), op = SelectObject(dc, frame);
  SetBkMode(dc, TRANSPARENT);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT head{10, 8, w - 10, 40};
  SetTextColor(dc, RGB(0, 0, 128));
  DrawText(dc, "給与明細書　令和６年４月分", -1, &head, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, hatch);
  Rectangle(dc, 10, 44, w - 10, h - 10);
  SelectObject(dc, rule);
  SelectObject(dc, body);
  SetTextColor(dc, RGB(0, 0, 0));
  const char* rows[] = {"基本給", "残業手当", "通勤手当", "健康保険", "所得税", "差引支給額"};
  const char* amounts[] = {"250,000", "32,500", "12,000", "-12,450", "-6,120", "275,930"};
  for (int i = 0; i < 6; ++i) {
    const int y = 52 + i * 22;
    MoveToEx(dc, 14, y + 18, nullptr);
    LineTo(dc, w - 14, y + 18);
    TextOut(dc, 20, y, rows[i], static_cast<int>(std::strlen(rows[i])));
    RECT amt{w / 2, y, w - 20, y + 16};
    DrawText(dc, amounts[i], -1, &amt, DT_RIGHT | DT_SINGLELINE);
  }
  RECT edge{w - 60, 10, w - 14, 38};
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  RECT chk{w - 54, 16, w - 38, 32};
  DrawFrameControl(dc, &chk, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  Ellipse(dc, 16, h - 40, 40, h - 16);
  SelectObject(dc, of);
  SelectObject(dc, op);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(title);
  DeleteObject(body);
  DeleteObject(frame);
  DeleteObject(rule);
  DeleteObject(hatch);
}

TEST(Metafile, ReplayEqualsDirectDrawing) {
  const int w = 320, h = 200;
  HDC direct = wp::CreateCanvasDC(w, h);
  DrawForm(direct, w, h);
  // Snapshot for a person to look at.
  EXPECT_TRUE(wp::SaveDCPng(direct, (TempDir() + "/form.png").c_str()));

  HDC ref = wp::CreateCanvasDC(w, h);
  RECT frame{0, 0, static_cast<LONG>(w * 2540 / 96), static_cast<LONG>(h * 2540 / 96)};
  const std::string file = TempDir() + "/page0001.emf";
  HDC mf = CreateEnhMetaFile(ref, file.c_str(), &frame, "Wagemont\0test\0");
  ASSERT_NE(mf, nullptr);
  DrawForm(mf, w, h);
  HENHMETAFILE emf = CloseEnhMetaFile(mf);
  ASSERT_NE(emf, nullptr);
  ENHMETAHEADER hdr;
  ASSERT_EQ(GetEnhMetaFileHeader(emf, sizeof hdr, &hdr), sizeof hdr);
  EXPECT_EQ(hdr.rclFrame.right, frame.right);

  HDC played = wp::CreateCanvasDC(w, h);
  RECT target{0, 0, w, h};
  ASSERT_TRUE(PlayEnhMetaFile(played, emf, &target));
  EXPECT_EQ(Pixels(played, w, h), Pixels(direct, w, h));

  // Read back from the file, copied, and replayed: still the same pixels.
  HENHMETAFILE loaded = GetEnhMetaFile(file.c_str());
  ASSERT_NE(loaded, nullptr);
  HENHMETAFILE copy = CopyEnhMetaFile(loaded, nullptr);
  HDC again = wp::CreateCanvasDC(w, h);
  PlayEnhMetaFile(again, copy, &target);
  EXPECT_EQ(Pixels(again, w, h), Pixels(direct, w, h));

  // Half size: the drawing scales into the target rectangle.
  HDC half = wp::CreateCanvasDC(w, h);
  RECT small{0, 0, w / 2, h / 2};
  PlayEnhMetaFile(half, emf, &small);
  EXPECT_EQ(GetPixel(half, w - 1, h - 1), RGB(255, 255, 255));
  int inked = 0;
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) inked += GetPixel(half, x, y) != RGB(255, 255, 255);
  EXPECT_GT(inked, 100);

  // A damaged file is refused.
  std::ofstream(TempDir() + "/bad.emf", std::ios::binary) << "WMEMF01";
  EXPECT_EQ(GetEnhMetaFile((TempDir() + "/bad.emf").c_str()), nullptr);
  for (HENHMETAFILE e : {emf, loaded, copy}) EXPECT_TRUE(DeleteEnhMetaFile(e));
  for (HDC d : {direct, ref, played, again, half}) DeleteDC(d);
}

// Page images hold what the pages show: the owner's alone wherever they
// are written, whatever the umask.
TEST(Metafile, PageFilesAreTheOwnersOnlyWherever) {
  const std::string root = TempDir() + "/home";
  mkdir(root.c_str(), 0700);
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  const mode_t old = umask(022);
  RECT frame{0, 0, 1000, 1000};
  for (const std::string& file : {root + "/page.emf", TempDir() + "/outside.emf"}) {
    HDC mf = CreateEnhMetaFile(nullptr, file.c_str(), &frame, nullptr);
    ASSERT_NE(mf, nullptr);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    ASSERT_NE(emf, nullptr);
    DeleteEnhMetaFile(emf);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  // So are printed PDFs and PNG pages outside the data root.
  const std::string out = TempDir() + "/modes";
  mkdir(out.c_str(), 0755);
  DEVMODE dm;
  ASSERT_TRUE(wp::GetPrinterDefaults(wp::kVirtualPrinter, &dm));
  dm.dmPaperSize = DMPAPER_A5;
  dm.dmPrintQuality = 50;  // a small page image is enough
  for (const std::string& name : {"/slip.pdf", "/slip.png"}) {
    const std::string file = out + name;
    HDC dc = CreateDC(nullptr, wp::kVirtualPrinter, nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    DOCINFO di{sizeof(DOCINFO), "slip", file.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(dc, &di), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_EQ(wp::LastPrintedFiles().size(), 1u) << file;
    struct stat st {};
    ASSERT_EQ(stat(wp::LastPrintedFiles()[0].c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(out)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"slip-1.png", "slip.pdf"})) << "no temporary left";
  umask(old);
  unsetenv("WAGEMONT_HOME");
}

std::string RunPdfToText(const std::string& pdf) {
  std::string out;
  const std::string cmd = "pdftotext -enc UTF-8 '" + pdf + "' -";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

int PdfPages(const std::string& pdf) {
  std::string out;
  if (FILE* p = popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  const size_t at = out.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

TEST(Printer, TwoPagePdfReadsBack) {
  const auto names = wp::PrinterNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], wp::kVirtualPrinter);
  DEVMODE dm;
  ASSERT_TRUE(wp::GetPrinterDefaults(wp::kVirtualPrinter, &dm));
  HDC dc = CreateDC(nullptr, wp::kVirtualPrinter, nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);  // A4 at 300 dpi
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
  const std::string pdf = TempDir() + "/job.pdf";
  DOCINFO di{sizeof(DOCINFO), "賃金台帳", pdf.c_str(), nullptr, 0};
  ASSERT_GT(StartDoc(dc, &di), 0);
  HFONT f = CreateFont(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
  for (int page = 1; page <= 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    SelectObject(dc, f);
    SetMapMode(dc, MM_LOMETRIC);
    const char* text = page == 1 ? "給与明細書 一頁目" : "賞与明細書 二頁目";
    Rectangle(dc, 150, -150, 1950, -2800);
    TextOut(dc, 200, -200, text, static_cast<int>(std::strlen(text)));
    SetMapMode(dc, MM_TEXT);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  DeleteObject(f);
  EXPECT_EQ(wp::LastPrintedFiles(), std::vector<std::string>{pdf});
  EXPECT_EQ(PdfPages(pdf), 2);
  const std::string text = RunPdfToText(pdf);
  EXPECT_NE(text.find(wp::Cp932ToUtf8("給与明細書")), std::string::npos) << text;
  EXPECT_NE(text.find(wp::Cp932ToUtf8("二頁目")), std::string::npos) << text;
  EXPECT_NE(text.find('\f'), std::string::npos);  // a page break between them
}

// Three copies of a two-page job, in the file itself: uncollated each page
// three times in page order, collated the whole job three times.
TEST(Printer, CopiesAreInTheDocumentCollatedOrNot) {
  struct Case {
    short collate;
    std::vector<std::string> order;
  } cases[] = {{DMCOLLATE_FALSE, {"PAGE-A", "PAGE-A", "PAGE-A", "PAGE-B", "PAGE-B", "PAGE-B"}},
               {DMCOLLATE_TRUE, {"PAGE-A", "PAGE-B", "PAGE-A", "PAGE-B", "PAGE-A", "PAGE-B"}}};
  for (const Case& c : cases) {
    DEVMODE dm;
    ASSERT_TRUE(wp::GetPrinterDefaults(wp::kVirtualPrinter, &dm));
    dm.dmCopies = 3;
    dm.dmCollate = c.collate;
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    // The two pages into a PDF or page images, as the output's name ends.
    auto print = [&](const std::string& out) {
      HDC dc = CreateDC(nullptr, wp::kVirtualPrinter, nullptr, &dm);
      ASSERT_NE(dc, nullptr);
      DOCINFO di{sizeof(DOCINFO), "copies", out.c_str(), nullptr, 0};
      ASSERT_GT(StartDoc(dc, &di), 0);
      for (const char* text : {"PAGE-A", "PAGE-B"}) {
        ASSERT_GT(StartPage(dc), 0);
        TextOut(dc, 200, 200, text, static_cast<int>(std::strlen(text)));
        ASSERT_GT(EndPage(dc), 0);
      }
      ASSERT_GT(EndDoc(dc), 0);
      DeleteDC(dc);
    };
    const std::string pdf = TempDir() + "/copies" + std::to_string(c.collate) + ".pdf";
    ASSERT_NO_FATAL_FAILURE(print(pdf));
    EXPECT_EQ(PdfPages(pdf), static_cast<int>(c.order.size())) << c.collate;
    std::vector<std::string> seen;
    const std::string text = RunPdfToText(pdf);
    for (size_t at = 0; (at = text.find("PAGE-", at)) != std::string::npos; at += 6) seen.push_back(text.substr(at, 6));
    EXPECT_EQ(seen, c.order) << c.collate;
    // Page images: the same order, each copy the same image as its page.
    ASSERT_NO_FATAL_FAILURE(print(TempDir() + "/copies" + std::to_string(c.collate) + ".png"));
    const auto files = wp::LastPrintedFiles();
    ASSERT_EQ(files.size(), c.order.size()) << c.collate;
    auto bytes = [](const std::string& f) {
      std::ifstream in(f, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string a = bytes(files[0]), b = bytes(c.order[1] == "PAGE-A" ? files[3] : files[1]);
    ASSERT_NE(a, b);
    for (size_t i = 0; i < files.size(); ++i)
      EXPECT_EQ(bytes(files[i]), c.order[i] == "PAGE-A" ? a : b) << c.collate << " image " << i + 1;
  }
}

TEST(Printer, PngPagesLandscapeAndErrors) {
  DEVMODE dm;
  ASSERT_TRUE(wp::GetPrinterDefaults(nullptr, &dm) || wp::GetPrinterDefaults(wp::kVirtualPrinter, &dm));
  dm.dmOrientation = DMORIENT_LANDSCAPE;
  dm.dmPaperSize = DMPAPER_A5;
  dm.dmPrintQuality = 100;
  HDC dc = CreateDC(nullptr, wp::kVirtualPrinter, nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 827);  // 210 mm at 100 dpi
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 583);
  const std::string base = TempDir() + "/pages.png";
  DOCINFO di{sizeof(DOCINFO), "pages", base.c_str(), nullptr, 0};
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet
  ASSERT_GT(StartDoc(dc, &di), 0);
  for (int i = 0; i < 2; ++i) {
    StartPage(dc);
    RECT r{100, 100, 300, 200};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPage(dc);
  }
  EndDoc(dc);
  DeleteDC(dc);
  const auto files = wp::LastPrintedFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], TempDir() + "/pages-1.png");
  HBITMAP page = wp::LoadImageFile(files[1].c_str());
  ASSERT_NE(page, nullptr);
  BITMAP bm;
  GetObject(page, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 827);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, page);
  EXPECT_EQ(GetPixel(mem, 150, 150), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 50, 50), RGB(255, 255, 255));
  DeleteDC(mem);
  DeleteObject(page);
  // An unknown printer gives no DC.
  EXPECT_EQ(CreateDC(nullptr, "No Such Printer", nullptr, nullptr), nullptr);
}

std::vector<uint8_t> Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A baseline JPEG of w x h whose pixel (x, y) has the colour fill gives.
std::vector<uint8_t> MakeJpeg(int w, int h, const std::function<void(int, int, uint8_t*)>& fill) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < w; ++x) fill(x, static_cast<int>(c.next_scanline), &row[3 * static_cast<size_t>(x)]);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> out(buf, buf + size);
  jpeg_destroy_compress(&c);
  free(buf);
  return out;
}

TEST(Images, BmpPngAndJpeg) {
  const std::string dir = std::string(WM_TESTDATA) + "/gdi/";
  HBITMAP rgb = wp::LoadImageFile((dir + "rgb24.bmp").c_str());
  ASSERT_NE(rgb, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, rgb);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 3, 2), RGB(0, 255, 0));
  HBITMAP pal = static_cast<HBITMAP>(LoadImage(nullptr, (dir + "pal8.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(pal, nullptr);
  SelectObject(mem, pal);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 2, 1), RGB(0, 0, 255));
  HBITMAP png = wp::LoadImageFile((dir + "quad.png").c_str());
  ASSERT_NE(png, nullptr);
  SelectObject(mem, png);
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(mem, 0, 1), RGB(0, 0, 255));

  // A JPEG made here: 8x8 of one colour.
  const std::vector<uint8_t> jpeg = MakeJpeg(8, 8, [](int, int, uint8_t* p) { p[0] = 200, p[1] = 40, p[2] = 40; });
  HBITMAP jpg = wp::LoadImageBytes(jpeg.data(), jpeg.size());
  ASSERT_NE(jpg, nullptr);
  SelectObject(mem, jpg);
  const COLORREF p = GetPixel(mem, 4, 4);
  EXPECT_NEAR(GetRValue(p), 200, 6);
  EXPECT_NEAR(GetGValue(p), 40, 6);
  // A truncated JPEG is refused.
  EXPECT_EQ(wp::LoadImageBytes(jpeg.data(), jpeg.size() / 3), nullptr);
  SelectObject(mem, GetStockObject(WHITE_BRUSH));
  DeleteDC(mem);
  for (HBITMAP b : {rgb, pal, png, jpg}) DeleteObject(b);
}

// Two processes writing one picture file (a test and its twin on the other
// engine leave the same look/ file) both succeed, and the file is whole.
TEST(Images, TwoWritersOfOneFileBothSucceed) {
  const std::string file = TempDir() + "/shared.png";
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(mem, 64, 48);
  HGDIOBJ old = SelectObject(mem, bm);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  int failed = 0;
  for (int i = 0; i < 300; ++i)
    if (!wp::SaveDCPng(mem, file.c_str())) ++failed;
  if (child == 0) _exit(failed == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(failed, 0) << "writes of this process failed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes of the other process failed";
  HBITMAP back = wp::LoadImageFile(file.c_str());
  EXPECT_NE(back, nullptr);
  if (back) DeleteObject(back);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

TEST(Images, MalformedBmpsAreRefused) {
  const std::string dir = std::string(WM_TESTDATA) + "/gdi/";
  for (const char* name : {"bad_truncated.bmp", "bad_offset.bmp", "bad_header.bmp", "bad_rle.bmp", "bad_colors.bmp",
                           "bad_huge.bmp", "bad_magic.bmp"}) {
    const auto bytes = Slurp(dir + name);
    ASSERT_FALSE(bytes.empty()) << name;
    // An exact-size heap copy: reading past it would be caught by the sanitizers.
    std::vector<uint8_t> exact(bytes);
    EXPECT_EQ(wp::LoadImageBytes(exact.data(), exact.size()), nullptr) << name;
    EXPECT_EQ(wp::LoadImageFile((dir + name).c_str()), nullptr) << name;
  }
  // Bit-field masks with a header of 41 to 51 bytes would lie past it: a
  // 66-byte file of one 32-bit pixel.
  for (uint32_t hsize : {41u, 48u, 51u}) {
    std::vector<uint8_t> f(14 + hsize + 4, 0);
    auto put = [&f](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B', f[1] = 'M';
    put(2, static_cast<uint32_t>(f.size()), 4);
    put(10, 14 + hsize, 4);
    put(14, hsize, 4);
    put(18, 1, 4);             // width
    put(22, 1, 4);             // height
    put(26, 1, 2);             // planes
    put(28, 32, 2);            // bits per pixel
    put(30, BI_BITFIELDS, 4);  // compression
    f.resize(14 + hsize + 4);
    if (hsize == 48) ASSERT_EQ(f.size(), 66u);
    EXPECT_EQ(wp::LoadImageBytes(f.data(), f.size()), nullptr) << hsize;
  }
  // A file that ends with its header, whose offset names no place of its
  // own for the pixels: nothing of them is there (the pixels were read past
  // the end of the file).
  {
    std::vector<uint8_t> f(14 + 40, 0);
    auto put = [&f](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B', f[1] = 'M';
    put(10, 14, 4);  // the pixels right behind the header and its colours
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    EXPECT_EQ(wp::LoadImageBytes(f.data(), f.size()), nullptr);
  }
  // Every truncation of a good file is refused, or loads without overrun.
  const auto good = Slurp(dir + "rgb24.bmp");
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(n));
    HBITMAP b = wp::LoadImageBytes(part.data(), part.size());
    EXPECT_EQ(b, nullptr) << n;
  }
  EXPECT_EQ(wp::LoadImageFile("/no/such/file.bmp"), nullptr);
}

// Pictures whose header asks for more than any bitmap may hold, or whose
// data ends early, are refused from the decoder's own header: in a child
// whose peak memory grows by under 16 MB.
TEST(Images, OversizedAndTruncatedPicturesAreRefusedCheaply) {
  const std::string dir = std::string(WM_TESTDATA) + "/gdi/";
  // 64x64 of noise, cut after three quarters: the headers are whole, the
  // scan data stops early (the library would fill the rest with grey).
  const std::vector<uint8_t> good = MakeJpeg(64, 64, [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x * 37 + y * 11), p[1] = static_cast<uint8_t>(x * y), p[2] = static_cast<uint8_t>(y * 53);
  });
  ASSERT_NE(wp::LoadImageBytes(good.data(), good.size()), nullptr);
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() * 3 / 4));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      // An arithmetic-coded frame of 30000 x 30000 with a 16 x 16 baseline
      // frame header after its scan header, where a marker scan finds it.
      {"frame behind a fake frame", Slurp(dir + "bad_frame_behind.jpg")},
      {"69-byte PNG of 30000 x 30000", Slurp(dir + "bad_huge.png")},
      {"truncated JPEG", cut},
  };
  ASSERT_EQ(cases[0].bytes.size(), 125u);
  ASSERT_EQ(cases[1].bytes.size(), 69u);
  for (const Case& c : cases) {
    const long kb = wmtest::PeakGrowthKb([&] {
      if (wp::LoadImageBytes(c.bytes.data(), c.bytes.size()) != nullptr) _exit(3);
    });
    EXPECT_GE(kb, 0) << c.what;  // -1: loaded, or an allocation beyond the cap
    EXPECT_LT(kb, 16 * 1024) << c.what;
  }
  // A caller's own side limit is checked at the same header.
  EXPECT_EQ(wp::LoadImageBytes(good.data(), good.size(), 63), nullptr);
  HBITMAP exact = wp::LoadImageBytes(good.data(), good.size(), 64);
  EXPECT_NE(exact, nullptr);
  DeleteObject(exact);
  // No bitmap of more than 64 megapixels is made, whatever asks for it.
  EXPECT_EQ(CreateBitmap(16384, 4097, 1, 32, nullptr), nullptr);
}

}  // namespace

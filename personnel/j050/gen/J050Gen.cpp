// Build tool: writes the business-form collection our program installs:
// each template as a workbook (libxlsxwriter), its preview as a BMP drawn
// through the platform's drawing layer, the CP932 catalogue "Business.Inf",
// and one C++ source that carries them all into the library.
//   J050Gen <folder for the files> <source to write>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/dibsection.h"
#include "gdi/gdi.h"
#include "win/codepage.h"

namespace {

// Texts: the sources are compiled to CP932; workbooks and file names are
// UTF-8.
std::string U8(const char* cp932) { return wp::Cp932ToUtf8(cp932); }

// The texts are CP932 literals. Preview hands them to the drawing calls as they are, while
// Workbook and main pass them through U8 first. The name is used as the sheet name, the base of
// both file names and the catalogue entry, so it must be usable in all three.
struct Doc {
  const char* name;
  const char* title;
  std::vector<const char*> rows;  // the fields the form asks for
};
struct Category {
  const char* name;
  std::vector<Doc> docs;
};

// Built on the first call and shared afterwards. The order here fixes the NAMEnn numbers in the
// catalogue and the order of the arrays in the generated source.
const std::vector<Category>& Collection() {
  static const std::vector<Category> c = {
      {"社内手続書類",
       {{"休暇届", "休　暇　届", {"所属", "氏名", "休暇の種類", "期間", "日数", "理由", "連絡先"}},
        {"住所変更届", "住所変更届", {"所属", "氏名", "変更日", "旧住所", "新住所", "電話番号", "通勤経路"}},
        {"通勤手当申請書", "通勤手当申請書", {"所属", "氏名", "住所", "交通機関", "区間", "片道運賃", "定期代（１か月）"}}}},
      {"パート関係の手続書類",
       {{"パートタイム雇用契約書", "パートタイム雇用契約書",
         {"氏名", "契約期間", "就業の場所", "業務の内容", "始業・終業の時刻", "休日", "賃金", "昇給・賞与・退職金", "相談窓口"}},
        {"勤務時間変更届", "勤務時間変更届", {"所属", "氏名", "変更日", "変更前の勤務時間", "変更後の勤務時間", "理由"}}}},
  };
  return c;
}

// Rows and columns count from 0: the title spans both columns of row 0, the date line is in row 2
// and the fields start at row 4. The library writes the file and frees the workbook in
// workbook_close, so its result decides whether the form was written.
bool Workbook(const std::string& path, const Doc& d) {
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) return false;
  lxw_worksheet* ws = workbook_add_worksheet(wb, U8(d.name).c_str());
  lxw_format* title = workbook_add_format(wb);
  format_set_bold(title);
  format_set_font_size(title, 16);
  format_set_align(title, LXW_ALIGN_CENTER);
  lxw_format* cell = workbook_add_format(wb);
  format_set_border(cell, LXW_BORDER_THIN);
  lxw_format* head = workbook_add_format(wb);
  format_set_border(head, LXW_BORDER_THIN);
  format_set_bg_color(head, 0xE8E8E8);
  worksheet_set_column(ws, 0, 0, 22, nullptr);
  worksheet_set_column(ws, 1, 1, 48, nullptr);
  worksheet_merge_range(ws, 0, 0, 0, 1, U8(d.title).c_str(), title);
  worksheet_write_string(ws, 2, 1, U8("提出日　　　　年　　月　　日").c_str(), nullptr);
  lxw_row_t r = 4;
  for (const char* row : d.rows) {
    worksheet_set_row(ws, r, 24, nullptr);
    worksheet_write_string(ws, r, 0, U8(row).c_str(), head);
    worksheet_write_blank(ws, r, 1, cell);
    ++r;
  }
  // r is now one past the last field, so r + 1 leaves a blank row. Seven fields fill rows 4 to 10,
  // r is 11 and the sentence goes to row 12.
  worksheet_write_string(ws, r + 1, 0, U8("上記のとおり届け出ます。").c_str(), nullptr);
  return workbook_close(wb) == LXW_NO_ERROR;
}

// The preview: a page with the title and the field rows, 300 x 400.
bool Preview(const std::string& path, const Doc& d) {
  const int W = 300, H = 400;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = W;
  // A positive height means a bottom-up bitmap, the usual row order of a BMP file, so the bits can
  // be written out without turning them over.
  bi.bmiHeader.biHeight = H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!dc || !bmp) return false;
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all{0, 0, W, H};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // With no brush, Rectangle draws outlines only and leaves the white page inside them. Stock
  // objects like these need no deleting.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, W, H);
  SetBkMode(dc, TRANSPARENT);
  // A negative height asks for the character height in pixels rather than the cell height.
  HFONT big = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
  HFONT small = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
  HGDIOBJ oldFont = SelectObject(dc, big);
  RECT t{0, 24, W, 56};
  DrawText(dc, d.title, -1, &t, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, small);
  TextOut(dc, 170, 70, "年　　月　　日", static_cast<int>(std::strlen("年　　月　　日")));
  int y = 96;
  for (const char* row : d.rows) {
    Rectangle(dc, 20, y, 150, y + 26);
    Rectangle(dc, 149, y, 280, y + 26);
    TextOut(dc, 26, y + 7, row, static_cast<int>(std::strlen(row)));
    y += 25;
  }
  TextOut(dc, 20, y + 16, "上記のとおり届け出ます。", static_cast<int>(std::strlen("上記のとおり届け出ます。")));
  // Drawing calls may be batched; they have to be finished before the pixels are read.
  GdiFlush();
  SelectObject(dc, oldFont);
  // GetDIBits needs the bitmap out of any device context, and a font must not be deleted while
  // selected, so both old objects go back first.
  SelectObject(dc, old);
  DeleteObject(big);
  DeleteObject(small);
  // BMP rows are padded to a multiple of 4 bytes. Here 300 * 3 is 900, already a multiple, so the
  // pixels take 360000 bytes.
  const unsigned stride = (W * 3 + 3) / 4 * 4, size = stride * H;
  std::vector<unsigned char> bits(size);
  if (GetDIBits(dc, bmp, 0, H, bits.data(), &bi, DIB_RGB_COLORS) != H) return false;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + size;
  bi.bmiHeader.biSizeImage = size;
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f) == 1 &&
            std::fwrite(bits.data(), 1, size, f) == size;
  // The file is closed even after a failed write, and the close counts as well, since buffered
  // data may only reach the disk then.
  if (f) ok = std::fclose(f) == 0 && ok;
  DeleteObject(bmp);
  DeleteDC(dc);
  return ok;
}

// Lists the categories in a first section, then gives each category a section under its own name
// with its documents. The text stays in CP932 with CRLF line ends. A category of two documents
// gives COUNT=2, NAME00= and NAME01=.
std::string Catalogue() {
  std::string s = "[分類]\r\n";
  const auto& c = Collection();
  s += "COUNT=" + std::to_string(c.size()) + "\r\n";
  char key[16];
  // The comma makes snprintf fill key before it is appended; "NAME00=" takes 8 of the 16 bytes
  // with its terminator.
  for (size_t i = 0; i < c.size(); ++i) std::snprintf(key, sizeof key, "NAME%02zu=", i), s += key + std::string(c[i].name) + "\r\n";
  for (const Category& cat : c) {
    s += "\r\n[" + std::string(cat.name) + "]\r\nCOUNT=" + std::to_string(cat.docs.size()) + "\r\n";
    for (size_t j = 0; j < cat.docs.size(); ++j)
      std::snprintf(key, sizeof key, "NAME%02zu=", j), s += key + std::string(cat.docs[j].name) + "\r\n";
  }
  return s;
}

// Appends to *out without clearing it, so the caller passes an empty string. Binary mode keeps the
// bytes as they are on disk.
bool ReadAll(const std::string& path, std::string* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[8192];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out->append(buf, n);
  return std::fclose(f) == 0;
}

}  // namespace

// Writes the forms and the catalogue first, then reads them back from the folder, so the embedded
// bytes are those of the files themselves. The folder must already exist, as nothing here creates
// it. Returns 2 for a wrong argument count and 1 for a file that fails.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: J050Gen <folder> <source.cpp>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  std::vector<std::string> files;  // UTF-8 names in the folder
  for (const Category& cat : Collection())
    for (const Doc& d : cat.docs) {
      const std::string base = U8(d.name);
      if (!Workbook(dir + base + ".xlsx", d) || !Preview(dir + base + ".bmp", d)) {
        std::fprintf(stderr, "J050Gen: cannot write %s\n", base.c_str());
        return 1;
      }
      files.push_back(base + ".xlsx");
      files.push_back(base + ".bmp");
    }
  const std::string inf = Catalogue();
  if (FILE* f = std::fopen((dir + "Business.Inf").c_str(), "wb")) {
    std::fwrite(inf.data(), 1, inf.size(), f);
    std::fclose(f);
  } else {
    return 1;
  }
  files.push_back("Business.Inf");
  std::string src = "// Generated by J050Gen: the business-form collection.\n#include <cstddef>\nnamespace j050 {\n"
                    "struct EmbeddedFile { const char* name; const unsigned char* data; size_t size; };\n";
  std::string table;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string bytes;
    if (!ReadAll(dir + files[i], &bytes)) return 1;
    src += "static const unsigned char k" + std::to_string(i) + "[] = {";
    char b[8];
    for (unsigned char c : bytes) std::snprintf(b, sizeof b, "%u,", c), src += b;
    // The extra 0 keeps the array from being empty when a file has no bytes. It is not counted in
    // the size, which the table takes from bytes.size().
    src += "0};\n";
    std::string quoted;
    // Each byte of the name becomes an escape, so the source stays plain ASCII and no ordinary
    // character can follow an escape and be read as one more hex digit.
    for (unsigned char c : files[i]) std::snprintf(b, sizeof b, "\\x%02x", c), quoted += b;
    table += "  {\"" + quoted + "\", k" + std::to_string(i) + ", " + std::to_string(bytes.size()) + "},\n";
  }
  // A const array is local to its source unless declared extern. The entry with a null name marks
  // the end for code that walks the table.
  src += "extern const EmbeddedFile kTemplates[] = {\n" + table + "  {nullptr, nullptr, 0}};\n}  // namespace j050\n";
  FILE* f = std::fopen(argv[2], "wb");
  if (!f) return 1;
  const bool ok = std::fwrite(src.data(), 1, src.size(), f) == src.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}

// A report form as read from its .crf file, and the page state that the
// data binding writes into it. Lengths are hundredths of a millimetre.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FormEng.h"

namespace formeng {

struct Element {
  ObjectType type = kText;
  std::string name;  // CP932
  int part = 0;      // index into Form::parts
  long x = 0, y = 0, w = 0, h = 0;  // for a line: x, y to x + w, y + h
  std::string face = "ＭＳ 明朝";
  int size10 = 100;  // tenths of a point
  bool bold = false;
  bool fit = false;  // a text wider than its box takes lines, then a smaller size; never outside it
  char align = 'l', valign = 'm';  // l c r / t m b
  int cols = 1, rows = 1;
  long pen = 0;  // border or line width; 0 for a box: no border
  bool dash = false;
  int fill = 0;
  std::string text;  // default text or image file
  // Page state.
  bool visible = true;
  int curFill = 0;
  std::string value;
  std::map<std::pair<long, long>, std::string> cells;  // (row, column) from 1
};

struct Part {
  std::string name;
  bool enabledDefault = true;
  bool enabled = true;
};

struct PlacedImage {
  long x, y, w, h;
  std::string file;
};

struct Form {
  std::string file;  // as opened
  int paper = 9;     // DMPAPER code
  long width = 21000, length = 29700;  // portrait sheet
  int orientation = 1;  // 1 portrait, 2 landscape
  long left = 0, top = 0;  // margins set by the caller
  std::vector<Part> parts;
  std::vector<Element> elements;
  std::vector<PlacedImage> images;

  int FindPart(const std::string& name) const;
  int FindElement(const std::string& name) const;
  // Back to the file's defaults: texts, visibility, fills, parts, images.
  void ClearPage();
  // Page size as drawn (landscape turns the sheet).
  long PageWidth() const { return orientation == 2 ? length : width; }
  long PageHeight() const { return orientation == 2 ? width : length; }
};

// Reads a form file (UTF-8 text; host path, or a Windows path mapped by the
// drive map). False with "<file> line <n>: <reason>" in *error.
bool LoadForm(const std::string& file, Form* form, std::string* error);
// The same from text already read; `file` names it in errors.
bool ParseForm(const std::string& text, const std::string& file, Form* form, std::string* error);

// Draws the form's page into the DC: the page's top-left corner at the
// device origin moved by the margins, scaled by zoom percent, in the DC's
// own resolution (LOGPIXELSX/Y).
void DrawForm(const Form& form, HDC hdc, int zoom);

// The brush of a fill pattern (1 to 13); null for 0 and out-of-range.
HBRUSH FillBrush(int pattern);

}  // namespace formeng

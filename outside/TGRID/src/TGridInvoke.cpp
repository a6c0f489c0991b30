// The grid's members by dispatch id. Unindexed members act on the area
// chosen by SelectArea; a bad index changes nothing and gives
// DISP_E_BADINDEX; colour -1 is none.
#include <gdi/gdi.h>
#include <gdi/window.h>

#include <algorithm>

#include "TGridCtl.h"

namespace tgrid {

namespace {
// Bounds a row index before Area::At makes room for it, since one far row costs storage for the
// rows before it. Indices run from 0 to 1048575, while a row count may equal 1048576.
constexpr long kMaxRow = 1 << 20;  // rows of cells are kept by index

// Goes through a LOGFONT so that the grid gets a font object of its own, which it may delete
// without touching the caller's. A null handle, or one GetObject can't describe, gives null.
HFONT CopyFontOf(HFONT f) {
  LOGFONT lf{};
  if (!f || !GetObject(f, sizeof lf, &lf)) return nullptr;
  return CreateFontIndirect(&lf);
}

// A copy of a bitmap, so that the caller's picture may go.
HBITMAP CopyBitmap(HBITMAP src) {
  // GetObject both checks the handle and yields the size. An empty bitmap is refused here, before
  // any DC is made.
  BITMAP bm{};
  if (!src || !GetObject(src, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
  // Made against the screen DC on purpose: a fresh memory DC holds a 1x1 monochrome bitmap, so a
  // bitmap compatible with it would lose its colours.
  HBITMAP copy = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  HGDIOBJ oa = SelectObject(a, src), ob = SelectObject(b, copy);
  BitBlt(b, 0, 0, bm.bmWidth, bm.bmHeight, a, 0, 0, SRCCOPY);
  // Both bitmaps must leave their DCs before these go: a bitmap can't be deleted, or selected into
  // another DC, while it is still selected in one.
  SelectObject(a, oa);
  SelectObject(b, ob);
  DeleteDC(a);
  DeleteDC(b);
  ReleaseDC(nullptr, screen);
  return copy;
}
}  // namespace

// The arguments of one call: indices first, the value last for a put.
struct Invoker {
  // Lives for one Invoke call only: it refers to the grid and borrows args and result, owning none
  // of them. The helpers below reach the grid's private members as its friend.
  TGrid& g;
  WORD flags;
  VARIANT* args;
  int count;
  VARIANT* result;

  // A call that carries both get and put flags counts as a put. The helpers ask only this
  // question, so whatever isn't a plain get takes their put path and must bring a value.
  bool Get() const { return (flags & DISPATCH_PROPERTYGET) && !(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)); }
  bool Put() const { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
  bool Long(int at, long* v) const { return OcxArgLong(args, count, at, v); }
  // The value of a put after n indices.
  bool Value(int n, long* v) const { return count == n + 1 && Long(n, v); }

  // A property of one long: get or put through the member.
  template <class Apply>
  HRESULT Scalar(long current, Apply apply) {
    // A get answers with the value passed in and never runs apply. On a put, apply does its own
    // range check and its HRESULT becomes the answer, so a refusal there must come before it
    // changes anything.
    if (Get()) {
      OcxSetResult(result, current);
      return S_OK;
    }
    long v = 0;
    if (!Value(0, &v)) return DISP_E_TYPEMISMATCH;
    return apply(v);
  }
  // A property indexed by column of the selected area.
  template <class Field>
  HRESULT ColumnProp(Field field) {
    Area& a = g.Sel();
    long col = 0;
    if (!Long(0, &col)) return DISP_E_PARAMNOTFOUND;
    // The check is against cols, not the size of the col vector, so the vector must hold at least
    // cols entries whenever this runs.
    if (col < 0 || col >= a.cols) return DISP_E_BADINDEX;
    long& f = field(a.col[static_cast<size_t>(col)]);
    if (Get()) {
      OcxSetResult(result, f);
      return S_OK;
    }
    long v = 0;
    if (!Value(1, &v)) return DISP_E_TYPEMISMATCH;
    // All column fields share this path, so even a colour put lays the grid out again. The scroll
    // bars come after Layout because they depend on the sizes it works out.
    f = v;
    g.Layout();
    g.UpdateScrollBars();
    g.InvalidateAll();
    return S_OK;
  }
  // A cell (row, col) of the selected area.
  HRESULT CellIndex(long* row, long* col) const {
    if (!Long(0, row) || !Long(1, col)) return DISP_E_PARAMNOTFOUND;
    if (*row < 0 || *row >= kMaxRow || *col < 0 || *col >= g.Sel().cols) return DISP_E_BADINDEX;
    return S_OK;
  }
  // The field callback returns a reference to one long of a cell, so the same callback serves both
  // the read and the write.
  template <class Field>
  HRESULT CellProp(Field field) {
    long row = 0, col = 0;
    if (HRESULT hr = CellIndex(&row, &col); FAILED(hr)) return hr;
    Area& a = g.Sel();
    if (Get()) {
      const Cell* c = a.Find(row, col);
      // Reading a cell that was never set must not create it, so a default cell stands in: colours
      // read as -1 and the state as 0. The const_cast only fits the callback's signature; nothing
      // is written through it.
      Cell blank;
      OcxSetResult(result, field(c ? const_cast<Cell&>(*c) : blank));
      return S_OK;
    }
    long v = 0;
    if (!Value(2, &v)) return DISP_E_TYPEMISMATCH;
    // At is reached only after the value has been accepted, so a put of the wrong type leaves no
    // new cell behind.
    field(a.At(row, col)) = v;
    g.InvalidateCell(g.m_sel, row, col);
    return S_OK;
  }
  // The map holds only rows with a colour of their own. Putting -1 erases the entry, and a row
  // without one reads as -1, so a get returns what was put.
  template <class Map>
  HRESULT RowProp(Map& map) {
    long row = 0;
    if (!Long(0, &row)) return DISP_E_PARAMNOTFOUND;
    if (row < 0 || row >= kMaxRow) return DISP_E_BADINDEX;
    if (Get()) {
      auto it = map.find(row);
      OcxSetResult(result, it == map.end() ? kNone : it->second);
      return S_OK;
    }
    long v = 0;
    if (!Value(1, &v)) return DISP_E_TYPEMISMATCH;
    if (v == kNone) map.erase(row);
    else map[row] = v;
    g.InvalidateRow(g.m_sel, row);
    return S_OK;
  }
  // The field is a reference into the selected area, written only on a put. Pass relayout as true
  // for a value that affects sizes; a colour needs just the repaint.
  HRESULT AreaLong(long& field, bool relayout) {
    return Scalar(field, [&](long v) {
      field = v;
      if (relayout) {
        g.Layout();
        g.UpdateScrollBars();
      }
      g.InvalidateAll();
      return S_OK;
    });
  }
  HRESULT FontProp(HFONT& field) {
    if (Get()) return DISP_E_MEMBERNOTFOUND;
    HFONT f = nullptr;
    if (!OcxArgFont(args, count, 0, &f)) return DISP_E_TYPEMISMATCH;
    // The copy is made before the old font is deleted, so a failure leaves the area with its
    // present font. A null font gives E_FAIL and therefore can't be used to clear the property.
    HFONT copy = CopyFontOf(f);
    if (!copy) return E_FAIL;
    if (field) DeleteObject(field);
    field = copy;
    g.Layout();
    g.UpdateScrollBars();
    g.InvalidateAll();
    return S_OK;
  }
};

// Each case checks its arguments and returns its own HRESULT; an unknown id drops out of the
// switch to DISP_E_MEMBERNOTFOUND. The area reference is taken once at the top, so SelectArea
// takes effect from the next call.
HRESULT TGrid::Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) {
  Invoker in{*this, flags, args, count, result};
  // Gives the result a defined value of 0 for methods, puts and failures, which mostly set none
  // themselves.
  if (result) OcxSetResult(result, 0L);
  Area& a = Sel();
  long v = 0, w = 0;
  switch (id) {
    // ---- methods
    case 1:  // EndLayout
      // Layout comes first because the row heights it sets decide how far the grid can scroll, and
      // so MaxTop. The cursor and top row are then pulled back into range before the scroll bars
      // show them.
      Layout();
      m_curRow = ClampRow(m_curRow);
      m_top = std::clamp(m_top, 0L, MaxTop());
      UpdateScrollBars();
      InvalidateAll();
      return S_OK;
    case 6:  // SelectArea
      if (!in.Long(0, &v)) return DISP_E_PARAMNOTFOUND;
      // Sel() adds 1 to this number and indexes m_area without a check, so only -1, 0 and 1 may
      // ever be stored.
      if (v < -1 || v > 1) return DISP_E_BADINDEX;
      m_sel = static_cast<int>(v);
      return S_OK;
    case 9:  // Clear: fonts and registered keys stay
      // The editor belongs to a cell that is about to vanish, so it is closed before the areas are
      // emptied.
      CancelEdit();
      for (Area& ar : m_area) {
        HFONT f = ar.font, e = ar.editFont;
        // Cells hold their pictures as plain handles, so these must be freed before the assignment
        // drops the cells. The two fonts are carried across it because a new Area starts with null
        // ones. The selected area also stays as it was.
        ar.FreePictures();
        ar = Area();
        ar.font = f;
        ar.editFont = e;
      }
      m_curRow = m_curCol = m_top = m_left = m_fixed = 0;
      m_edited = false;
      m_stateOn = false;
      m_selection.clear();
      m_anchorRow = m_anchorCol = -1;
      Layout();
      UpdateScrollBars();
      InvalidateAll();
      return S_OK;
    case 0xC: {  // SetColumnKey (col, vk, action)
      long col = 0, vk = 0, action = 0;
      if (!in.Long(0, &col) || !in.Long(1, &vk) || !in.Long(2, &action)) return DISP_E_PARAMNOTFOUND;
      if (col < 0 || col >= a.cols || vk < 0) return DISP_E_BADINDEX;
      auto& keys = a.col[static_cast<size_t>(col)].keys;
      // A key has at most one entry per column, so the old one goes first; vk 0 clears the whole
      // list. With (13, 1) and (9, 2) stored, vk 9 with action -1 leaves (13, 1), while vk 0 with
      // action 3 leaves just (0, 3).
      keys.erase(std::remove_if(keys.begin(), keys.end(), [&](auto& k) { return k.first == vk || vk == 0; }), keys.end());
      if (action != -1) keys.emplace_back(vk, action);
      return S_OK;
    }
    case 0x35:  // SetFixedCols
      if (!in.Long(0, &v)) return DISP_E_PARAMNOTFOUND;
      if (v < 0) return DISP_E_BADINDEX;
      m_fixed = v;
      // The first scrolled column can't lie among the fixed ones: with m_left at 0, fixing 2
      // columns moves it to 2.
      m_left = std::max(m_left, m_fixed);
      UpdateScrollBars();
      InvalidateAll();
      return S_OK;
    case 0x4F: {  // GetCellRect (col, row, &l, &t, &r, &b)
      long col = 0, row = 0;
      if (!in.Long(0, &col) || !in.Long(1, &row) || count < 6) return DISP_E_PARAMNOTFOUND;
      if (col < 0 || col >= a.cols || row < 0 || row >= kMaxRow) return DISP_E_BADINDEX;
      RECT r;
      CellRect(m_sel, row, col, &r);
      // All four outputs are checked before the first is written, so a type mismatch leaves none
      // of them half filled.
      for (int i = 2; i < 6; ++i)
        if (!(args[i].vt & VT_BYREF)) return DISP_E_TYPEMISMATCH;
      // Right and bottom are the cell's last pixels.
      wpcom::PutVariantOutput(args[2], r.left);
      wpcom::PutVariantOutput(args[3], r.top);
      wpcom::PutVariantOutput(args[4], r.right - 1);
      wpcom::PutVariantOutput(args[5], r.bottom - 1);
      // The result tells whether any part of the cell shows in its area. Only the body scrolls by
      // rows, so only there must the row also lie between m_top and the last shown row.
      RECT view = CellsRect(), x;
      view.top = AreaTop(m_sel);
      view.bottom = view.top + AreaHeight(m_sel);
      const bool shown = (m_sel != 0 || (row >= m_top && row < a.Shown())) && IntersectRect(&x, &r, &view);
      OcxSetResult(result, shown ? 1L : 0L);
      return S_OK;
    }
    case 0x59: OcxSetResult(result, FullRows()); return S_OK;  // GetFullRows
    case 0x5D:  // MoveCurCell (row, col)
      if (!in.Long(0, &v) || !in.Long(1, &w)) return DISP_E_PARAMNOTFOUND;
      // The cursor lives in the body whichever area is selected, hence Body() here and not a. When
      // MoveTo returns false, the current cell is still scrolled into view.
      if (v < 0 || w < 0 || w >= Body().cols) return DISP_E_BADINDEX;
      if (!MoveTo(v, w)) ScrollIntoView(m_curRow, m_curCol);
      return S_OK;
    case 0x2D:  // RefreshCell (row, col)
      if (!in.Long(0, &v) || !in.Long(1, &w)) return DISP_E_PARAMNOTFOUND;
      if (v < 0 || w < 0 || w >= a.cols) return DISP_E_BADINDEX;
      InvalidateCell(m_sel, v, w);
      // UpdateWindow paints at once instead of waiting for the message loop; with redraw off, that
      // is skipped.
      if (m_redraw) UpdateWindow(m_hwnd);
      return S_OK;
    case 0x2E:  // Refresh
      InvalidateAll();
      if (m_redraw) UpdateWindow(m_hwnd);
      return S_OK;
    case 0x2F:  // RegisterKey (vk, mods)
      if (!in.Long(0, &v) || !in.Long(1, &w)) return DISP_E_PARAMNOTFOUND;
      // The modifiers are a three-bit mask, so 0 to 7 covers every combination. Registering a pair
      // twice keeps one entry.
      if (v <= 0 || v > 0xFF || w < 0 || w > 7) return DISP_E_BADINDEX;
      if (!Registered(static_cast<UINT>(v), w)) m_keys.emplace_back(v, w);
      return S_OK;
    case 0x30: {  // MergeCells (row, col, lines, cells)
      long row = 0, col = 0, lines = 0, cells = 0;
      if (!in.Long(0, &row) || !in.Long(1, &col) || !in.Long(2, &lines) || !in.Long(3, &cells))
        return DISP_E_PARAMNOTFOUND;
      if (row < 0 || col < 0 || col >= a.cols || lines < 1 || cells < 1) return DISP_E_BADINDEX;
      // A merge is known by its first cell, so a new one replaces the one starting there. Asking
      // for 1 line and 1 cell therefore just undoes it.
      a.merges.erase(std::remove_if(a.merges.begin(), a.merges.end(),
                                    [&](const Merge& m) { return m.row == row && m.col == col; }),
                     a.merges.end());
      if (lines > 1 || cells > 1) a.merges.push_back(Merge{row, col, lines, cells});
      InvalidateAll();
      return S_OK;
    }
    case 0x31: {  // SetStateColors (kind, c0, r0, c1, r1, selection, states 0, 2, 4, 5)
      long n[10];
      for (int i = 0; i < 10; ++i)
        if (!in.Long(i, &n[i])) return DISP_E_PARAMNOTFOUND;
      if (n[0] != 2) return E_INVALIDARG;  // only ranges per row are known
      // The last row may be one less than the first, which makes an empty range: r0 = 0 with r1 =
      // -1 passes. Columns have no such allowance. Nothing is stored until every argument has
      // passed.
      if (n[1] < 0 || n[2] < 0 || n[3] < n[1] || n[4] < n[2] - 1) return DISP_E_BADINDEX;
      m_stateOn = true;
      m_stateC0 = n[1], m_stateR0 = n[2], m_stateC1 = n[3], m_stateR1 = n[4];
      for (int i = 0; i < 5; ++i) m_stateColour[i] = static_cast<COLORREF>(n[5 + i]);
      m_selection.clear();
      InvalidateAll();
      return S_OK;
    }
    case 0x32: {  // GetRowSelection (row, &first, &last)
      if (!in.Long(0, &v) || count < 3) return DISP_E_PARAMNOTFOUND;
      if (!(args[1].vt & VT_BYREF) || !(args[2].vt & VT_BYREF)) return DISP_E_TYPEMISMATCH;
      // A row without a selection isn't an error: both outputs become -1 and the result 0.
      auto it = m_selection.find(v);
      wpcom::PutVariantOutput(args[1], it == m_selection.end() ? -1L : it->second.first);
      wpcom::PutVariantOutput(args[2], it == m_selection.end() ? -1L : it->second.second);
      OcxSetResult(result, it == m_selection.end() ? 0L : 1L);
      return S_OK;
    }

    // ---- the selected area
    case 0x1F: return in.FontProp(a.font);
    case 0x11: return in.FontProp(a.editFont);
    case 0x12: return in.Scalar(m_top, [&](long t) {
        if (t < 0) return DISP_E_BADINDEX;
        SetTop(t);
        return S_OK;
      });
    case 0x13: return in.Scalar(m_curRow, [&](long r) {
        if (r < 0) return DISP_E_BADINDEX;
        if (!MoveTo(r, m_curCol)) ScrollIntoView(m_curRow, m_curCol);
        return S_OK;
      });
    case 0x14: return in.Scalar(m_curCol, [&](long c) {
        if (c < 0 || c >= Body().cols) return DISP_E_BADINDEX;
        MoveTo(m_curRow, c);
        return S_OK;
      });
    case 0x15:
      if (!in.Get()) return DISP_E_MEMBERNOTFOUND;
      OcxSetResult(result, RowsInView());
      return S_OK;
    case 0x16:
    case 0x17: {
      // Both counts share one path; the area shows the larger, so 5 data rows with rows at 20 show
      // 20.
      long& field = id == 0x16 ? a.dataRows : a.rows;
      return in.Scalar(field, [&](long n) {
        if (n < 0 || n > kMaxRow) return DISP_E_BADINDEX;
        field = n;
        // Cursor and top row refer to the body, so a new count in the header or footer must not
        // clamp them.
        if (&a == &Body()) {
          m_curRow = ClampRow(m_curRow);
          m_top = std::clamp(m_top, 0L, MaxTop());
        }
        UpdateScrollBars();
        InvalidateAll();
        return S_OK;
      });
    }
    case 0x19: return in.Scalar(a.cols, [&](long n) {
        if (n < 0 || n > 4096) return DISP_E_BADINDEX;
        a.cols = n;
        Layout();
        // With no columns n - 1 would be -1, below the lower bound, which std::clamp doesn't
        // allow; the inner max keeps the range at 0 to 0.
        if (&a == &Body()) m_curCol = std::clamp(m_curCol, 0L, std::max(0L, n - 1));
        UpdateScrollBars();
        InvalidateAll();
        return S_OK;
      });
    case 0x18: return in.AreaLong(a.area, false);
    case 0x1B: return in.AreaLong(a.back, false);
    case 0x1C: return in.AreaLong(a.curRow, false);
    case 0x1D: return in.AreaLong(a.frame, false);
    case 0x1E: return in.AreaLong(a.line, false);
    case 0x20: return in.Scalar(a.rowHeight, [&](long h) {
        if (h < 0) return DISP_E_BADINDEX;
        a.rowHeight = h;
        Layout();
        UpdateScrollBars();
        InvalidateAll();
        return S_OK;
      });
    case 0x21: return in.Scalar(m_redraw ? 1 : 0, [&](long on) {
        m_redraw = on != 0;
        // Switching redraw on lays out and repaints everything, to catch up with changes made
        // while it was off.
        if (m_redraw) {
          Layout();
          UpdateScrollBars();
          InvalidateAll();
        }
        return S_OK;
      });
    case 0x22: {  // LineCells[line]
      long line = 0;
      if (!in.Long(0, &line)) return DISP_E_PARAMNOTFOUND;
      if (line < 0 || line >= 64) return DISP_E_BADINDEX;
      if (in.Get()) {
        OcxSetResult(result, line < static_cast<long>(a.lineCells.size()) ? a.lineCells[line] : 0L);
        return S_OK;
      }
      if (!in.Value(1, &v)) return DISP_E_TYPEMISMATCH;
      if (v < 0) return DISP_E_BADINDEX;
      if (line >= static_cast<long>(a.lineCells.size())) a.lineCells.resize(static_cast<size_t>(line) + 1, 0);
      a.lineCells[static_cast<size_t>(line)] = v;
      Layout();
      UpdateScrollBars();
      InvalidateAll();
      return S_OK;
    }
    case 0x4E: return in.Scalar(m_left, [&](long l) {
        if (l < 0) return DISP_E_BADINDEX;
        SetLeft(l);
        return S_OK;
      });

    // ---- columns, rows and cells of the selected area
    case 0x23: return in.ColumnProp([](Column& c) -> long& { return c.format; });
    case 0x24: return in.ColumnProp([](Column& c) -> long& { return c.width; });
    case 0x25: return in.ColumnProp([](Column& c) -> long& { return c.ellipsis; });
    case 0x26: return in.ColumnProp([](Column& c) -> long& { return c.fore; });
    case 0x27: return in.ColumnProp([](Column& c) -> long& { return c.back; });
    case 0x28: return in.ColumnProp([](Column& c) -> long& { return c.inputLen; });
    case 0x43: return in.RowProp(a.rowFore);
    case 0x44: return in.RowProp(a.rowBack);
    case 0x2C: {
      long row = 0, col = 0;
      if (HRESULT hr = in.CellIndex(&row, &col); FAILED(hr)) return hr;
      if (in.Get()) {
        // Not a plain CellProp: the get asks FormatOf for the format in force, while the put sets
        // the cell's own. Putting -1 takes the cell's own format away, so a later get need not
        // return -1.
        OcxSetResult(result, a.FormatOf(row, col));
        return S_OK;
      }
      if (!in.Value(2, &v)) return DISP_E_TYPEMISMATCH;
      a.At(row, col).format = v;
      InvalidateCell(m_sel, row, col);
      return S_OK;
    }
    case 0x29: return in.CellProp([](Cell& c) -> long& { return c.fore; });
    case 0x2A: return in.CellProp([](Cell& c) -> long& { return c.back; });
    case 0x34: return in.CellProp([](Cell& c) -> long& { return c.state; });
    case 0x2B: {  // CellText: any VARIANT in, text out
      long row = 0, col = 0;
      if (HRESULT hr = in.CellIndex(&row, &col); FAILED(hr)) return hr;
      if (in.Get()) {
        const Cell* c = a.Find(row, col);
        OcxSetResult(result, c ? c->text.c_str() : "");
        return S_OK;
      }
      std::string text;
      // The text is converted before At is called, so a value that can't become text neither
      // creates nor changes a cell.
      if (count != 3 || !OcxArgText(args, count, 2, &text)) return DISP_E_TYPEMISMATCH;
      a.At(row, col).text = std::move(text);
      InvalidateCell(m_sel, row, col);
      return S_OK;
    }
    case 0x33: {  // CellPicture, copied
      long row = 0, col = 0;
      if (HRESULT hr = in.CellIndex(&row, &col); FAILED(hr)) return hr;
      if (in.Get()) return DISP_E_MEMBERNOTFOUND;
      HBITMAP bmp = nullptr;
      if (count != 3 || !OcxArgPicture(args, count, 2, &bmp)) return DISP_E_TYPEMISMATCH;
      // A null picture is valid and clears the cell's picture. Otherwise the copy must succeed
      // before the old bitmap is deleted, so a failure keeps the old one. The cell owns the copy
      // from here on.
      HBITMAP copy = bmp ? CopyBitmap(bmp) : nullptr;
      if (bmp && !copy) return E_FAIL;
      Cell& c = a.At(row, col);
      if (c.picture) DeleteObject(c.picture);
      c.picture = copy;
      InvalidateCell(m_sel, row, col);
      return S_OK;
    }
    default: break;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace tgrid

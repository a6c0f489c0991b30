// End to end: the print, PDF and saved-image dialogs that every report shares:
// the keyboard after the PDF dialog, a hint label, the PDF overwrite question,
// and the saved report images (過去帳票表示).
#include "E2eFixture.h"

namespace {

// The print dialog's 電子帳票(PDF)(F9) opens the PDF dialog; Esc closes it
// and the print dialog takes Esc again; then, with no click, Alt+F opens
// ファイル: the keyboard came back to the frame through both dialogs.
TEST_F(EndToEndWm, AfterThePdfDialogTheKeyboardIsTheFramesAgain) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-pdfback-search.png"));
  Window print = PrintDialog(frame);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  ASSERT_TRUE(Press(print, {"F9"}));
  Window pdf = Client(wp::Cp932ToUtf8("電子帳票(PDF)出力"), 30000);
  ASSERT_NE(pdf, 0u) << "F9 opened no PDF dialog";
  ASSERT_TRUE(Press(pdf, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Client(wp::Cp932ToUtf8("電子帳票(PDF)出力"), 200) == 0; }, 15000))
      << "Esc left the PDF dialog open";
  Window again = Client(wp::Cp932ToUtf8("印刷"), 30000);
  ASSERT_NE(again, 0u) << "the print dialog did not come back after the PDF dialog";
  ASSERT_TRUE(Press(again, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Esc left the print dialog open";
  ExpectAltFOpensTheFileMenu("after the PDF dialog");
}

// The print dialog's 「Hint!」 beside 書式設定(F6): the pointer resting on it
// shows its text in a tip, compared with the reviewed picture.
TEST_F(EndToEndWm, HoveringAHintLabelShowsItsText) {
  ASSERT_NO_FATAL_FAILURE(Generate());
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_NO_FATAL_FAILURE(ListFromTheMenu(frame, "人事", "辞令・証明書発行", "e2e-hint-search.png"));
  Window print = PrintDialog(frame);
  ASSERT_NE(print, 0u) << "F8 opened no print dialog";
  Shot(print, "e2e-hint-dialog.png");
  // The label's middle sits at (322, 157) of the dialog's 523 × 213 pixels.
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy_, print, &a));
  ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(print), std::to_string(a.width * 322 / 523),
                     std::to_string(a.height * 157 / 213)}),
            0);
  // The tip: an unmanaged window of the tooltip type.
  Atom type = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False), tooltip = XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
  Window tip = 0;
  ASSERT_TRUE(WaitFor([&] {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    XSync(dpy_, False);
    if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes k;
        if (XGetWindowAttributes(dpy_, kids[i], &k) && k.override_redirect && k.map_state == IsViewable) {
          const std::vector<long> t = Longs(kids[i], type);
          if (!t.empty() && static_cast<Atom>(t[0]) == tooltip) tip = kids[i];
        }
      }
    if (kids) XFree(kids);
    return tip != 0;
  }, 20000)) << "no tip was shown";
  HDC dc = SettledGrab(tip);
  ASSERT_NE(dc, nullptr);
  PictureMatches(dc, "hint_format", "app", "e2e-hint-tip.png");
  DeleteDC(dc);
}

// A labour-insurance page saved by the print dialog's イメージ出力 into the
// documents folder, then ツール's 過去帳票表示: the set is listed there and
// Delete with Yes removes its files from disk.
TEST_F(EndToEndWm, SavedReportImagesFromTheMenuListAndDeleteASet) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("社保・労保", "労働保険料合計表"));
  Window cond = Client(wp::Cp932ToUtf8("労働保険料合計表集計条件"), kLoadedMs);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not come up";
  ASSERT_NO_FATAL_FAILURE(TypeMissingAccidentRates(cond, "3"));
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() && Clients().size() == 1; }, kLoadedMs))
      << "the screen did not open";
  ASSERT_NO_FATAL_FAILURE(SaveImageSet(frame, "e2e-l020"));
  const std::string docs = root_ + "/home/drives/c/Users/Documents/";
  ASSERT_TRUE(Choose("ツール", "過去帳票表示"));
  Window dlg = Client(wp::Cp932ToUtf8("過去帳票表示"), kLoadedMs);
  ASSERT_NE(dlg, 0u) << "the saved report images did not open";
  ExpectCentredOn(frame, dlg);
  Shot(dlg, "e2e-t040.png");
  // F8 shows the stored page again in the frame's preview; 閉じる(C) ends it.
  ASSERT_TRUE(Press(dlg, {"F8"}));
  EXPECT_TRUE(WaitFor([&] { return GreyShare(frame) > 0.06; }, kLoadedMs)) << "F8 showed no preview";
  if (HDC dc = SettledGrab(frame)) {
    Keep(dc, "e2e-t040-view.png");
    DeleteDC(dc);
  }
  ASSERT_TRUE(Press(frame, {"alt+c"}));
  ASSERT_TRUE(WaitFor([&] { return GreyShare(frame) < 0.06; }, kLoadedMs)) << "the preview stayed";
  ASSERT_TRUE(Press(dlg, {"Delete"}));
  Window ask = 0;
  ASSERT_TRUE(WaitFor([&] { return (ask = Client("Wagemont", 200)) != 0; }, kLoadedMs)) << "Delete asked nothing";
  Shot(ask, "e2e-t040-ask.png");
  ASSERT_EQ(Xdotool({"windowactivate", "--sync", std::to_string(ask)}), 0);
  ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
  EXPECT_TRUE(WaitFor([&] { return !Exists(docs + "e2e-l020.pri") && !Exists(docs + "e2e-l020.prn"); }, kLoadedMs))
      << "the set stayed on disk";
  Shot(dlg, "e2e-t040-deleted.png");
  ASSERT_TRUE(Press(dlg, {"Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Clients().size() == 1; }, kLoadedMs)) << "the dialog stayed open";
}

// The PDF of a screen written twice to one file: 上書き answered with
// Alt+Y, then the notice that the PDF is complete takes a plain Enter
// where the focus is, as the first one does (the release of Alt and Y went
// to the closed question, and the program must not go on holding them).
TEST_F(EndToEndWm, AfterAnOverwriteAnsweredByAltYThePdfNoticeTakesEnter) {
  Window frame = StartToFrame();
  ASSERT_NE(frame, 0u) << "the start did not reach the frame";
  ASSERT_TRUE(Choose("社保・労保", "労働保険料合計表"));
  Window cond = Client(wp::Cp932ToUtf8("労働保険料合計表集計条件"), 30000);
  ASSERT_NE(cond, 0u) << "the conditions dialog did not come up";
  ASSERT_NO_FATAL_FAILURE(TypeMissingAccidentRates(cond, "3"));
  ASSERT_TRUE(Press(cond, {"F12"}));
  ASSERT_TRUE(WaitFor([&] { return ChildCaption(frame).shown() && Clients().size() == 1; }, 40000))
      << "the screen did not open";
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Window pdf = PdfDialog(frame, run == 0 ? "e2e-overwrite-pdf.png" : "e2e-overwrite-pdf-again.png");
    ASSERT_NE(pdf, 0u) << "F8 and F9 opened no PDF dialog";
    const size_t from = Boxes().size();
    ASSERT_TRUE(Press(pdf, {"--delay", "200", "alt+n", "F12"}));
    if (run == 1) {
      ASSERT_TRUE(WaitFor([&] { return Traced(from, 34002); }, 30000)) << "the second PDF did not ask to overwrite";
      ASSERT_EQ(Xdotool({"key", "alt+y"}), 0);
    }
    ASSERT_TRUE(WaitFor([&] { return Traced(from, 34000); }, 60000)) << "no notice that the PDF is complete";
    // Enter where the focus is, once the notice has it.
    Window notice = Other(frame, 30000);
    ASSERT_NE(notice, 0u) << "the notice is not shown";
    ASSERT_TRUE(WaitFor(
        [&] {
          Window f = 0;
          int revert = 0;
          XGetInputFocus(dpy_, &f, &revert);
          return f == notice;
        },
        30000))
        << "the notice did not get the focus";
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    ASSERT_TRUE(WaitFor([&] { return Clients().size() == 1; }, 15000)) << "Enter left the notice of the PDF open";
  }
}

}  // namespace

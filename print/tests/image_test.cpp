// Page-image sets on the real print manager: writing a set (names, keys,
// replacing an old one, a crafted index that must not delete elsewhere),
// reading an index back, showing a set again in the preview with its
// settings (old files without the marker, the settings round trip through
// 1130) and a damaged page file.
#include "prn_fixture.h"

#include <fstream>

#include "print/ReportView.h"
#include "src/prnint.h"
#include "wm_testwnd.h"
#include "win/paths.h"
#include "win/profile.h"

namespace prntest {
namespace imageset {

std::string g_path;  // what the user types in the save dialog; empty cancels
bool Choose(CWnd*, const char*, CString* path) {
  if (g_path.empty()) return false;
  *path = g_path.c_str();
  return true;
}
int g_answer = kPrnImage;
std::function<void(ClPrnMgr*)> g_range;
int Answer(ClPrnMgr* m, CWnd*, const char*) {
  if (g_range) g_range(m);
  return g_answer;
}

class Main : public CMDIFrameWnd {};

// An owner that also answers 1130 by showing its set again, as the saved
// images screen does.
class SetOwner : public Owner {
 public:
  int reprints = 0;
  StPRNIMAGEINFO set{};
  std::string index;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_PRNMGR_REPRINT) {
      ++reprints;
      ClPrnMgr* m = ClPrnMgr::Instance();
      ClPrnMgr::ClearImageInfo(&set);
      if (m->GetPRIFileInfo(index.c_str(), &set, 1) == 0) m->DispOldChohyo(this, &set);
      return 0;
    }
    return Owner::WindowProc(msg, w, l);
  }
  ~SetOwner() override { ClPrnMgr::ClearImageInfo(&set); }
};

class ImageSetTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    // The fixture's owner gives way to one that answers 1130.
    owner_->DestroyWindow();
    owner_ = setOwner_ = new SetOwner;
    ASSERT_TRUE(owner_->CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    g_answer = kPrnImage;
    g_range = nullptr;
    ClPrnMgr::SetDialogRunner(&Answer);
    ClPrnMgr::SetImageFileChooser(&Choose);
    owner_->onPage = [](long page) {
      char note[16];
      std::snprintf(note, sizeof note, "%ld", page);
      StOBJINFO objs[] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}, {"Note", note, 0, 0, "", 0}};
      StFORMINFO form{"", 0, 3, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&form);
    };
    dir_ = root_ / "drives/c/data/sets";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    ClPrnMgr::SetImageFileChooser(nullptr);
    // Not the main window any more first: its end would post WM_QUIT.
    App().m_pMainWnd = nullptr;
    if (main_ && ::IsWindow(main_->m_hWnd)) main_->DestroyWindow();
    Pump();
    if (CDocManager* d = App().m_pDocManager) {
      for (CDocTemplate* t : d->m_templates) delete t;
      d->m_templates.clear();
    }
    PrnTest::TearDown();
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // Prepares the report and saves it under the typed name.
  long Save(const std::string& typed, long pages, long from = 0, long to = 0) {
    owner_->pages = pages;
    g_range = [=](ClPrnMgr* m) {
      if (!from) return;
      StPRNDLGIMAGE& pd = m->Shoshiki().pd;
      pd.SetFlags(pd.Flags() | kPdPageNums);
      pd.SetFromPage(static_cast<uint16_t>(from));
      pd.SetToPage(static_cast<uint16_t>(to));
    };
    if (M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 1, nullptr) != kPrnImage) return -1;
    g_path = "C:\\data\\sets\\" + typed;
    return M()->SaveImage(32772);
  }
  std::string Key(const char* key, const std::string& pri = "C:\\data\\sets\\B.pri") {
    char buf[400];
    GetPrivateProfileString("イメージ管理ファイル", key, "", buf, sizeof buf, pri.c_str());
    return buf;
  }
  std::vector<std::string> Files(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  void MakeMain() {
    main_ = new Main;
    ASSERT_TRUE(main_->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    App().m_pMainWnd = main_;
    InitReportDLL();
  }
  CPreviewView* Preview() {
    return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_PANE)));
  }
  HWND Bar() { return ::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_BAR); }

  std::filesystem::path dir_;
  SetOwner* setOwner_ = nullptr;
  Main* main_ = nullptr;
};

TEST_F(ImageSetTest, ARangeBecomesNumberedPagesAndAnIndex) {
  Register(4050);
  ASSERT_EQ(Save("B.pri", 7, 3, 5), 0) << Utf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_EQ(owner_->requested, (std::vector<long>{3, 4, 5}));
  EXPECT_EQ(Files(dir_), (std::vector<std::string>{"B.pri", "B.prn", "B0001.emf", "B0002.emf", "B0003.emf"}));
  EXPECT_EQ(Key("ページ数"), "3");
  EXPECT_EQ(Key("設定ファイル"), "B.prn");
  EXPECT_EQ(Key("ページ1"), "B0001.emf");
  EXPECT_EQ(Key("ページ3"), "B0003.emf");
  EXPECT_EQ(Key("ページ4"), "");
  EXPECT_EQ(Key("帳票名"), "帳票見本");
  EXPECT_EQ(Key("帳票タイプ"), "帳票見本（Ａ４縦）");
  EXPECT_EQ(Key("サイズ"), "100");  // A4 portrait
  EXPECT_EQ(Key("日付").size(), 8u);
  // The index is CP932 on disk.
  std::ifstream in(dir_ / "B.pri", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(bytes.find("\x83\x79\x81\x5B\x83\x57\x90\x94"), std::string::npos) << "ページ数 in CP932";
  // Done: shown, no 1127, the job released, one log record.
  ASSERT_FALSE(drv_.MessageBoxes().empty());
  EXPECT_EQ(drv_.MessageBoxes().back().text, "イメージ出力が正常に終了しました。");
  Pump();
  EXPECT_TRUE(owner_->ended.empty());
  EXPECT_EQ(M()->DevMode(), nullptr);
  EXPECT_EQ(LogLines(ClLogMgr::Instance(), 10402).size(), 1u);
}

TEST_F(ImageSetTest, TheIndexReachesDiskOnlyWhenTheSetEnds) {
  // While pages are drawn no index exists (the old set's went first), so a
  // set cut short by a crash is never listed; a page that fails still
  // leaves the index of the pages before it.
  ASSERT_EQ(Save("B.pri", 4), 0);
  std::vector<bool> indexWhileDrawing;
  auto draw = owner_->onPage;
  owner_->onPage = [&, draw](long page) {
    indexWhileDrawing.push_back(std::filesystem::exists(dir_ / "B.pri"));
    if (page == 3) ClPrnMgr::Instance()->SetErrCode(-10450);
    else draw(page);
  };
  EXPECT_EQ(Save("B.pri", 4), -10450);
  EXPECT_EQ(indexWhileDrawing, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Key("ページ数"), "4");
  EXPECT_EQ(Key("ページ2"), "B0002.emf");
  EXPECT_EQ(Key("ページ3"), "");
  StPRNIMAGEINFO info{};
  ASSERT_EQ(M()->GetPRIFileInfo("C:\\data\\sets\\B.pri", &info, 1), 0);
  EXPECT_EQ(info.lPageCount, 2) << "read back as the two pages it has";
  ClPrnMgr::ClearImageInfo(&info);
}

TEST_F(ImageSetTest, TypedExtensionGivesWayAndCancelReopens) {
  ASSERT_EQ(Save("B.txt", 1), 0);
  EXPECT_EQ(Files(dir_), (std::vector<std::string>{"B.pri", "B.prn", "B0001.emf"}));
  g_path.clear();
  owner_->pages = 1;
  ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 1, nullptr), kPrnImage);
  EXPECT_EQ(M()->SaveImage(32772), 0);
  Pump();
  ASSERT_EQ(owner_->ended.size(), 1u) << "a cancelled save asks for the print dialog again";
  EXPECT_EQ(owner_->ended[0].preview, 1);
}

TEST_F(ImageSetTest, ReplacingKeepsOnlyTheNewPagesAndNothingElsewhere) {
  ASSERT_EQ(Save("B.pri", 5), 0);
  ASSERT_EQ(Save("B.pri", 2), 0);
  EXPECT_EQ(Files(dir_), (std::vector<std::string>{"B.pri", "B.prn", "B0001.emf", "B0002.emf"}));
  // An index edited to name files elsewhere: they stay.
  const auto outside = root_ / "drives/c/data/outside";
  std::filesystem::create_directories(outside);
  for (const char* f : {"victim.emf", "victim.prn"}) std::ofstream(outside / f) << "keep";
  std::ofstream(dir_ / "notes.txt") << "keep";
  const std::string pri = "C:\\data\\sets\\B.pri";
  WritePrivateProfileString("イメージ管理ファイル", "ページ1", "..\\outside\\victim.emf", pri.c_str());
  WritePrivateProfileString("イメージ管理ファイル", "ページ2", "C:\\data\\outside\\victim.prn", pri.c_str());
  WritePrivateProfileString("イメージ管理ファイル", "設定ファイル", "notes.txt", pri.c_str());
  WritePrivateProfileString(nullptr, nullptr, nullptr, pri.c_str());
  ASSERT_EQ(Save("B.pri", 1), 0);
  EXPECT_TRUE(std::filesystem::exists(outside / "victim.emf"));
  EXPECT_TRUE(std::filesystem::exists(outside / "victim.prn"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "notes.txt"));
  EXPECT_EQ(Key("ページ数"), "1");
}

TEST_F(ImageSetTest, ReadingAnIndexBack) {
  ASSERT_EQ(Save("B.pri", 3), 0);
  const std::string pri = "C:\\data\\sets\\B.pri";
  StPRNIMAGEINFO info{};
  ASSERT_EQ(M()->GetPRIFileInfo(pri.c_str(), &info, 1), 0);
  EXPECT_EQ(info.lPageCount, 3);
  EXPECT_EQ(+info.nSize, 0x100);
  EXPECT_STREQ(info.szPrnPath, "C:\\data\\sets\\B.prn");
  ASSERT_EQ(info.arPagePath.GetSize(), 3);
  ClPrnMgr::ClearImageInfo(&info);
  // A missing page key: one page fewer, the rest in order; a01 is 0x0A01.
  WritePrivateProfileString("イメージ管理ファイル", "ページ2", nullptr, pri.c_str());
  WritePrivateProfileString("イメージ管理ファイル", "サイズ", "a01", pri.c_str());
  WritePrivateProfileString(nullptr, nullptr, nullptr, pri.c_str());
  ASSERT_EQ(M()->GetPRIFileInfo(pri.c_str(), &info, 1), 0);
  EXPECT_EQ(info.lPageCount, 2);
  EXPECT_EQ(+info.nSize, 0x0A01);
  ASSERT_EQ(info.arPagePath.GetSize(), 2);
  EXPECT_STREQ(static_cast<const char*>(info.arPagePath[0]), "C:\\data\\sets\\B0001.emf");
  EXPECT_STREQ(static_cast<const char*>(info.arPagePath[1]), "C:\\data\\sets\\B0003.emf");
  ClPrnMgr::ClearImageInfo(&info);
  // Missing and bad keys are named.
  const struct {
    const char* key;
    const char* value;
    const char* detail;
  } bad[] = {{"ページ数", "0", "ページ数キーの値が数値以外、または０以下は指定できません。"},
             {"ページ数", nullptr, "C:\\data\\sets\\B.pri\r\n以上のファイルからページ数キーが見つかりません。"},
             {"利用者ID", nullptr, "C:\\data\\sets\\B.pri\r\n以上のファイルから利用者IDキーが見つかりません。"}};
  for (const auto& b : bad) {
    WritePrivateProfileString("イメージ管理ファイル", b.key, b.value, pri.c_str());
    WritePrivateProfileString(nullptr, nullptr, nullptr, pri.c_str());
    EXPECT_EQ(M()->GetPRIFileInfo(pri.c_str(), &info, 1), -10015) << b.key;
    EXPECT_EQ(Utf8(ClMsgMgr::Instance()->GetDtlMsg()), Utf8(b.detail));
    ClPrnMgr::ClearImageInfo(&info);
  }
}

TEST_F(ImageSetTest, AFolderEndingInATrailByte5CStillSeparates) {
  // 表 is 0x95 0x5C in CP932.
  std::filesystem::create_directories(dir_ / Utf8("帳票表"));
  ASSERT_EQ(Save("帳票表\\B.pri", 1), 0) << Utf8(ClMsgMgr::Instance()->GetDtlMsg());
  EXPECT_TRUE(std::filesystem::exists(dir_ / Utf8("帳票表") / "B0001.emf"));
  StPRNIMAGEINFO info{};
  ASSERT_EQ(M()->GetPRIFileInfo("C:\\data\\sets\\帳票表\\B.pri", &info, 1), 0);
  EXPECT_STREQ(info.szPrnPath, "C:\\data\\sets\\帳票表\\B.prn");
  ClPrnMgr::ClearImageInfo(&info);
}

TEST_F(ImageSetTest, ASetIsShownAgainFromItsFiles) {
  MakeMain();
  ASSERT_EQ(Save("B.pri", 3), 0);
  setOwner_->index = "C:\\data\\sets\\B.pri";
  ASSERT_EQ(M()->GetPRIFileInfo(setOwner_->index.c_str(), &setOwner_->set, 1), 0);
  owner_->requested.clear();
  owner_->onPage = nullptr;  // nothing to hand over for stored pages
  ASSERT_EQ(M()->DispOldChohyo(owner_, &setOwner_->set), 0);
  Pump();
  ASSERT_TRUE(Preview());
  ::UpdateWindow(Preview()->m_hWnd);
  EXPECT_TRUE(::GetDlgItem(Bar(), 17046)) << "the image set's toolbar has its settings button";
  wmtest::ExpectSnapshot(Bar(), "print", "preview_bar_image", 0.01);
  wmtest::ExpectSnapshot(main_->m_hWnd, "print", "preview_imageset", 0.02);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].error, 0u);
}

TEST_F(ImageSetTest, OldSettingsFilesHaveTheirMarginsTimesTen) {
  MakeMain();
  ASSERT_EQ(Save("B.pri", 1), 0);
  setOwner_->index = "C:\\data\\sets\\B.pri";
  ASSERT_EQ(M()->GetPRIFileInfo(setOwner_->index.c_str(), &setOwner_->set, 1), 0);
  // The same settings written without the marker, as earlier versions did.
  prn::PrnFile f;
  ASSERT_TRUE(prn::LoadPrnFile(setOwner_->set.szPrnPath, &f));
  f.block.lLeftMargin = 12;
  f.block.lTopMargin = -3;
  f.marker = false;
  ASSERT_TRUE(prn::SavePrnFile(setOwner_->set.szPrnPath, f));
  owner_->onPage = nullptr;
  ASSERT_EQ(M()->DispOldChohyo(owner_, &setOwner_->set), 0);
  // `+` reads a field of a packed record by value: a check would bind it unaligned.
  EXPECT_EQ(+M()->Shoshiki().lLeftMargin, 120);
  EXPECT_EQ(+M()->Shoshiki().lTopMargin, -30);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
}

TEST_F(ImageSetTest, TheSettingsButtonStoresAndShowsTheSetAgain) {
  MakeMain();
  ASSERT_EQ(Save("B.pri", 2), 0);
  setOwner_->index = "C:\\data\\sets\\B.pri";
  ASSERT_EQ(M()->GetPRIFileInfo(setOwner_->index.c_str(), &setOwner_->set, 1), 0);
  owner_->onPage = nullptr;
  ASSERT_EQ(M()->DispOldChohyo(owner_, &setOwner_->set), 0);
  Pump();
  ASSERT_TRUE(Preview());
  // The format dialog of the set: a margin of 25.0 and OK (F12).
  bool shown = false;
  drv_.OnIdle([&] {
    HWND dlg = ::GetActiveWindow();
    shown = ::GetDlgItem(dlg, 17016) != nullptr;
    ::SetDlgItemText(dlg, 17016, "25.0");
    drv_.Key(VK_F12);
  });
  Preview()->SendMessage(WM_COMMAND, 17046);
  Pump();
  EXPECT_TRUE(shown) << "the format dialog of the set";
  EXPECT_EQ(setOwner_->reprints, 1) << "1130 reached the set's owner";
  ASSERT_TRUE(Preview()) << "the owner showed the set again";
  EXPECT_EQ(+M()->Shoshiki().lLeftMargin, 250) << "taken whole from the stored settings";
  prn::PrnFile f;
  ASSERT_TRUE(prn::LoadPrnFile(setOwner_->set.szPrnPath, &f));
  EXPECT_EQ(+f.block.lLeftMargin, 250);
  EXPECT_TRUE(f.marker);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
}

TEST_F(ImageSetTest, ADamagedPageFileIsRefusedByName) {
  MakeMain();
  ASSERT_EQ(Save("B.pri", 2), 0);
  std::ofstream(dir_ / "B0002.emf", std::ios::binary | std::ios::trunc) << "WMEMF01\0garbage";
  setOwner_->index = "C:\\data\\sets\\B.pri";
  ASSERT_EQ(M()->GetPRIFileInfo(setOwner_->index.c_str(), &setOwner_->set, 1), 0);
  owner_->onPage = nullptr;
  ASSERT_EQ(M()->DispOldChohyo(owner_, &setOwner_->set), 0);
  Pump();
  ASSERT_TRUE(Preview());
  ::UpdateWindow(Preview()->m_hWnd);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  ::UpdateWindow(Preview()->m_hWnd);
  Pump();
  EXPECT_FALSE(Preview());
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(static_cast<long>(static_cast<int32_t>(owner_->ended[0].error)), -10450);
  EXPECT_NE(std::string(ClMsgMgr::Instance()->GetDtlMsg()).find("B0002.emf"), std::string::npos);
}

}  // namespace imageset
}  // namespace prntest

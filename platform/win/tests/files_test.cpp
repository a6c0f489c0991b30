/*
 * Exercises the Windows-style file layer on a host file system: wildcard matching, CFile and
 * CStdioFile, text-mode streams, directory searches, copy, move and delete calls, and path
 * splitting. The fixture-based tests go through two views of the same data. They name files by C:
 * paths when calling the layer, and through C(), Touch and Slurp when they prepare or inspect what
 * is on the host. Checking both sides shows that letter case, line ends and Japanese names are
 * carried over correctly. Within a test the order matters, since later steps reuse the files and
 * open modes left by earlier ones.
 */
#include "win/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <set>

#include "sysb_fixture.h"
#include "win/cstring.h"
#include "win/errors.h"

namespace {

using FilesTest = DataRootTest;

// Matching ignores letter case and works on characters, not bytes. "*.*" also takes names without
// a dot, while "*." takes only those. In "K*01.dat" against "k2501.DAT" the star covers "25". ソ
// and ゾ share their lead byte in Shift-JIS and differ only in the trail byte, so the last row
// fails if a trail byte is skipped or misread.
TEST(Wildcard, MatchesAsWindows) {
  struct Case {
    const char* pat;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README", true},     {"*.*", "a.b.c", true},      {"*.txt", "A.TXT", true},
      {"*.txt", "a.txt.bak", false}, {"?.csv", "a.csv", true},  {"?.csv", "ab.csv", false},
      {"?.csv", "表.csv", true},    // one double-byte character
      {"*.", "noext", true},      {"*.", "has.ext", false},    {"K*01.dat", "k2501.DAT", true},
      {"表*", "表示.txt", true},    {"ソ*", "ゾ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(wp::WildcardMatch(c.pat, c.name), c.match) << c.pat << " " << c.name;
}

TEST_F(FilesTest, CFileReadWriteSeekLength) {
  CFile f;
  CFileException e;
  // modeCreate makes the file but not its folder, so the missing folder gives badPath rather than
  // fileNotFound.
  ASSERT_TRUE(f.Open("C:\\out\\nofolder.bin", CFile::modeCreate | CFile::modeWrite, &e) == FALSE);
  EXPECT_EQ(e.m_cause, CFileException::badPath);
  ASSERT_TRUE(f.Open("C:\\data.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &e));
  EXPECT_NE(f.m_hFile, CFile::hFileNull);
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  // The file holds 10 bytes, so four back from the end is offset 6, and the next read gets the 4
  // bytes left although 16 were asked for. The zeroed buffer ends the string.
  EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "6789");
  // Reading at the end is not an error: it returns 0 and throws nothing.
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  f.SetLength(3);
  EXPECT_EQ(f.GetLength(), 3u);
  EXPECT_STREQ(f.GetFilePath(), "C:\\data.bin");
  EXPECT_STREQ(f.GetFileName(), "data.bin");
  f.Close();
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);

  // modeNoTruncate keeps the content; modeCreate alone truncates.
  ASSERT_TRUE(f.Open("C:\\DATA.BIN", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead));
  EXPECT_EQ(f.GetLength(), 3u);
  f.Close();
  ASSERT_TRUE(f.Open("C:\\data.bin", CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.GetLength(), 0u);
  f.Close();

  // Open reports failure by its return value, but the constructor has none and throws a
  // CFileException pointer instead. The catcher must release it with Delete. The flag proves that
  // the throw took place.
  bool thrown = false;
  try {
    CFile missing("C:\\none.bin", CFile::modeRead);
  } catch (CFileException* ex) {
    thrown = true;
    EXPECT_EQ(ex->m_cause, CFileException::fileNotFound);
    ex->Delete();
  }
  EXPECT_TRUE(thrown);
}

// Sharing is checked in both directions: the second open's access against what the first denies,
// and what the second denies against the access the first already has. In the third row the reader
// is refused because it denies writing while a writer is open. The handles a and b go out of scope
// after each row, so no row sees the locks of the one before.
TEST_F(FilesTest, ShareModesHoldAcrossOpens) {
  Touch(C("shared.txt"), "x");
  struct Case {
    UINT first, second;
    bool secondOpens;
  } cases[] = {
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
      {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
      {CFile::modeRead | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeWrite, CFile::modeRead | CFile::shareDenyNone, false},  // compatibility is exclusive
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, true},
  };
  for (const auto& c : cases) {
    CFile a, b;
    ASSERT_TRUE(a.Open("C:\\shared.txt", c.first));
    CFileException e;
    EXPECT_EQ(b.Open("C:\\shared.txt", c.second, &e) != FALSE, c.secondOpens) << c.first << " " << c.second;
    if (!c.secondOpens) {
      EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    }
  }
  // The locks go with the handle: after closing, the file opens again.
  CFile a;
  // modeNoTruncate is what keeps the "x" that the last check reads; modeCreate alone would empty
  // the file.
  ASSERT_TRUE(a.Open("C:\\shared.txt", CFile::modeWrite | CFile::shareExclusive | CFile::modeNoTruncate | CFile::modeCreate));
  a.Close();
  CFile b;
  EXPECT_TRUE(b.Open("C:\\shared.txt", CFile::modeRead));
  EXPECT_EQ(Slurp(C("shared.txt")), "x");
}

TEST_F(FilesTest, StdioFileTextLines) {
  {
    CStdioFile f;
    ASSERT_TRUE(f.Open("C:\\lines.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    f.WriteString("一行目\n");
    f.WriteString("second\n");
    f.WriteString("no end");
    f.Close();
  }
  // Each "\n" written in text mode becomes "\r\n" on disk, and the unfinished last line gets no
  // line end added.
  EXPECT_EQ(Slurp(C("lines.txt")), std::string("一行目\r\nsecond\r\nno end"));
  CStdioFile f("C:\\lines.txt", CFile::modeRead);
  CString line;
  // ReadString drops the line end and still returns TRUE for a last line without one. It returns
  // FALSE only when nothing is left to read, so "no end" is collected too.
  std::vector<std::string> got;
  while (f.ReadString(line)) got.emplace_back(line.GetString());
  EXPECT_EQ(got, (std::vector<std::string>{"一行目", "second", "no end"}));
}

// Mode "w" without a letter for text or binary translates line ends just as "rt" does. Only "rb"
// shows the "\r" that is really on disk.
TEST_F(FilesTest, FopenTextAndBinary) {
  FILE* f = wp::fopen_win("C:\\t.txt", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("a\nb\n", f);
  std::fclose(f);
  EXPECT_EQ(Slurp(C("t.txt")), "a\r\nb\r\n");
  f = wp::fopen_win("c:\\T.TXT", "rt");
  ASSERT_NE(f, nullptr);
  char buf[16];
  ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "a\n");
  std::fclose(f);
  f = wp::fopen_win("C:\\t.txt", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
  EXPECT_STREQ(buf, "a\r\n");
  std::fclose(f);
}

TEST_F(FilesTest, FindFilesWithWildcards) {
  Touch(C("dir/A.TXT"));
  Touch(C("dir/b.txt"));
  Touch(C("dir/c.csv"));
  Touch(C(U8(u8"dir/給与.txt")));
  std::filesystem::create_directories(C("dir/Sub"));
  WIN32_FIND_DATA fd;
  // The folder was created as "dir", so the search has to resolve its name without regard to case,
  // yet return the file names with the case they have on disk.
  HANDLE h = FindFirstFile("C:\\DIR\\*.txt", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::set<std::string> names;
  // FindFirstFile has already filled fd with the first match, so the name is taken before asking
  // for the next. A plain while loop would lose it.
  do names.insert(fd.cFileName);
  while (FindNextFile(h, &fd));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(names, (std::set<std::string>{"A.TXT", "b.txt", "給与.txt"}));

  EXPECT_EQ(FindFirstFile("C:\\dir\\*.xls", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  CFileFind ff;
  ASSERT_TRUE(ff.FindFile("C:\\dir\\*.*"));
  std::set<std::string> dirs, files;
  // FindFile only starts the search; FindNextFile must run before any property is read. It returns
  // zero when it loads the last entry, so that entry is still handled in the pass that ends the
  // loop.
  BOOL more = TRUE;
  while (more) {
    more = ff.FindNextFile();
    // The "." and ".." entries would otherwise land in dirs and break the comparison below.
    if (ff.IsDots()) continue;
    (ff.IsDirectory() ? dirs : files).insert(ff.GetFilePath().GetString());
  }
  EXPECT_EQ(dirs, (std::set<std::string>{"C:\\dir\\Sub"}));
  EXPECT_EQ(files.size(), 4u);
  EXPECT_TRUE(files.count("C:\\dir\\c.csv"));
}

TEST_F(FilesTest, CopyMoveDeleteAndDirectories) {
  Touch(C("src.txt"), "new");
  Touch(C("dst.txt"), "old");
  // The last argument is fail-if-exists: TRUE refuses and leaves the old content, while FALSE,
  // below, overwrites it. "DST.txt" must resolve to the existing dst.txt and not make a second
  // file beside it.
  EXPECT_FALSE(CopyFile("C:\\src.txt", "C:\\dst.txt", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Slurp(C("dst.txt")), "old");
  EXPECT_TRUE(CopyFile("C:\\src.txt", "C:\\DST.txt", FALSE));
  EXPECT_EQ(Slurp(C("dst.txt")), "new");
  EXPECT_FALSE(CopyFile("C:\\none.txt", "C:\\x.txt", FALSE));
  // A failed copy must not leave an empty destination behind.
  EXPECT_FALSE(std::filesystem::exists(C("x.txt")));

  EXPECT_FALSE(MoveFile("C:\\src.txt", "C:\\dst.txt"));  // no replacing
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileEx("C:\\src.txt", "C:\\dst.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(std::filesystem::exists(C("src.txt")));

  EXPECT_TRUE(CreateDirectory("C:\\新規", nullptr));
  EXPECT_FALSE(CreateDirectory("C:\\新規", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(std::filesystem::is_directory(C(U8(u8"新規"))));
  EXPECT_EQ(GetFileAttributes("C:\\新規") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes("C:\\nothing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(_access("C:\\新規", 0), 0);
  EXPECT_EQ(_access("C:\\nothing", 0), -1);
  EXPECT_TRUE(CopyFile("C:\\dst.txt", "C:\\新規\\in.txt", FALSE));
  // A folder has to be empty before it can be removed, so in.txt must go first. DeleteFile refuses
  // a folder even then.
  EXPECT_FALSE(RemoveDirectory("C:\\新規"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFile("C:\\新規"));
  EXPECT_TRUE(DeleteFile("C:\\新規\\IN.TXT"));
  EXPECT_TRUE(RemoveDirectory("C:\\新規"));

  char tmp[MAX_PATH];
  char name[MAX_PATH];
  GetTempPath(MAX_PATH, tmp);
  // Only the first three characters of the prefix are used, hence "zam". With 0 as the number, the
  // call picks a free name and creates the file, which is why the second call must give another
  // name.
  UINT n = GetTempFileName(tmp, "zamexp", 0, name);
  ASSERT_NE(n, 0u);
  EXPECT_EQ(std::string(name).rfind("C:\\Temp\\zam", 0), 0u);
  // INVALID_FILE_ATTRIBUTES has all its bits set, so this fails for a missing file as well as for
  // a folder.
  EXPECT_EQ(GetFileAttributes(name) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  char second[MAX_PATH];
  ASSERT_NE(GetTempFileName(tmp, "zamexp", 0, second), 0u);
  EXPECT_STRNE(name, second);

  ULARGE_INTEGER avail, total, freeBytes;
  EXPECT_TRUE(GetDiskFreeSpaceEx("C:\\", &avail, &total, &freeBytes));
  EXPECT_GT(total.QuadPart, 0u);
}

// The extension starts at the last dot of the file name, so "name.tar.gz" gives ".gz", and the dot
// in "dir.v2" does not count. Absent parts come back as empty strings. Drive keeps its colon, dir
// its closing backslash and ext its dot, so the parts joined together give the path again.
TEST(SplitPath, PartsAndTrailBytes) {
  struct Case {
    const char* path;
    const char *drive, *dir, *fname, *ext;
  } cases[] = {
      {"C:\\Program Files\\Wagemont\\ZAM2500.exe", "C:", "\\Program Files\\Wagemont\\", "ZAM2500", ".exe"},
      {"name.tar.gz", "", "", "name.tar", ".gz"},
      {"C:\\dir.v2\\noext", "C:", "\\dir.v2\\", "noext", ""},
      {"C:\\表\\ソ", "C:", "\\表\\", "ソ", ""},  // trail byte 0x5C is not a separator
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    char d[_MAX_DRIVE], di[_MAX_DIR], f[_MAX_FNAME], e[_MAX_EXT];
    _splitpath(c.path, d, di, f, e);
    EXPECT_STREQ(d, c.drive) << c.path;
    EXPECT_STREQ(di, c.dir) << c.path;
    EXPECT_STREQ(f, c.fname) << c.path;
    EXPECT_STREQ(e, c.ext) << c.path;
  }
  char out[_MAX_PATH];
  // The colon, the backslash after the folder and the dot are added where the caller left them
  // out; the next call passes its own colon and dot, which must not be doubled.
  _makepath(out, "C", "\\dir", "file", "txt");
  EXPECT_STREQ(out, "C:\\dir\\file.txt");
  _makepath(out, "C:", "\\表", "ソ", ".csv");  // 表 ends in 0x5C yet needs a separator
  EXPECT_STREQ(out, "C:\\表\\ソ.csv");
}

}  // namespace

// The XML writer of the filing files: the bytes the writing patterns give,
// the edge cases of each call (also in a document streamed as it is made),
// texts in CP932 out as UTF-8, escaping, the load-change-save of a form,
// the text search and XPath. Every saved file is
// also read by Python's expat, a parser independent of the one underneath.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ClXmlDom.h"
#include "com/comdef.h"
#include "com/variant.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "wm_testenv.h"
#include "xml_strict.h"

namespace {

std::string ReadBytes(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether Python's expat reads the file as well-formed XML.
bool ExpatReads(const std::string& host) {
  const std::string cmd = "/usr/bin/python3 -c \"import sys, xml.parsers.expat as e; "
                          "e.ParserCreate().Parse(open(sys.argv[1], 'rb').read(), True)\" '" + host + "'";
  return std::system(cmd.c_str()) == 0;
}

// Saved through the writer, checked by expat, returned as bytes.
std::string SaveAndRead(ClXmlDom& x, const std::string& name) {
  const std::string host = wmtest::TempPath(name);
  EXPECT_EQ(x.Save(wp::ToWinPath(host).c_str()), 1);
  EXPECT_TRUE(ExpatReads(host)) << "expat rejects " << host;
  EXPECT_EQ(xmlstrict::Check(host), "") << host;
  EXPECT_EQ(xmlstrict::Lint(host), "") << host;
  return ReadBytes(host);
}

constexpr const char* kDecl = "version='1.0' encoding='UTF-8' standalone='no' ";
constexpr const char* kDeclLine = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>\n";

// A filing-shaped document written by the builders' six patterns.
TEST(XmlDom, WritingPatternsGiveTheFilesLayout) {
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  x.AddDeclaration(kDecl);                              // pattern 1
  CXMLDOMElement root, head, leaf;
  EXPECT_EQ(x.CreateElement(nullptr, "DATA", &root, 0, 1), 1);
  x.SetAttribute(&root, "xmlns", "urn:example:filing");  // pattern 5
  x.SetAttribute(&root, "id", "DATA");
  x.CreateElement(&root, "HEAD", &head, 1, 1);           // pattern 2
  x.CreateElement(&head, "NAME", &leaf, 2, 1);           // pattern 3
  x.SetText(&leaf, "株式会社テスト");
  x.AddNewLine(&head);
  x.ReleaseElement(&leaf);
  x.CreateElement(&head, "AMOUNT", &leaf, 2, 1);
  x.SetText(&leaf, "1234567");
  x.AddNewLine(&head);
  x.ReleaseElement(&leaf);
  const StXMLATTR attrs[] = {{"ID", "A1"}, {"page", "1"}};
  x.CreateElementAttr(&head, "FLAG", 2, 2, attrs);       // pattern 4
  x.AddIndent(1, &head);
  x.AddNewLine(&root);
  x.ReleaseElement(&head);
  EXPECT_TRUE(head.IsEmpty());
  const std::string got = SaveAndRead(x, "patterns.xml");   // pattern 6
  const std::string want = std::string(kDeclLine) +
                           "<DATA xmlns=\"urn:example:filing\" id=\"DATA\">\n"
                           "\t<HEAD>\n"
                           "\t\t<NAME>\xE6\xA0\xAA\xE5\xBC\x8F\xE4\xBC\x9A\xE7\xA4\xBE\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88</NAME>\n"
                           "\t\t<AMOUNT>1234567</AMOUNT>\n"
                           "\t\t<FLAG ID=\"A1\" page=\"1\"/>\n"
                           "\t</HEAD>\n"
                           "</DATA>";
  EXPECT_EQ(got, want);
}

// Each call's edge cases, one small document each, read back as text after
// the declaration line.
TEST(XmlDom, CallsAndTheirEdgeCases) {
  struct Case {
    const char* what;
    void (*build)(ClXmlDom&, CXMLDOMElement& root);
    const char* want;  // the root element as saved
    bool streamRefuses = false;  // a streamed document refuses the build
  } cases[] = {
      {"depth 0 writes no tabs",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e;
         x.CreateElement(&r, "A", &e, 0, 0);
       },
       "<R>\n<A/></R>"},
      {"a negative depth writes no tabs",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e;
         x.CreateElement(&r, "A", &e, -1, 0);
       },
       "<R>\n<A/></R>"},
      {"flag 0 puts no line feed inside",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e;
         x.CreateElement(&r, "A", &e, 2, 0);
       },
       "<R>\n\t\t<A/></R>"},
      {"flag 1 puts a line feed inside",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e;
         x.CreateElement(&r, "A", &e, 1, 1);
       },
       "<R>\n\t<A>\n</A></R>"},
      {"flag 2 is not 1: no line feed",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e;
         x.CreateElement(&r, "A", &e, 1, 2);
       },
       "<R>\n\t<A/></R>"},
      {"CreateElementAttr with no attributes: an empty element on its own line",
       [](ClXmlDom& x, CXMLDOMElement& r) { x.CreateElementAttr(&r, "E", 1, 0, nullptr); },
       "<R>\n\t<E/>\n</R>"},
      {"CreateElementAttr with two attributes, in array order",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         const StXMLATTR a[] = {{"b", "2"}, {"a", "1"}};
         x.CreateElementAttr(&r, "E", 0, 2, a);
       },
       "<R>\n<E b=\"2\" a=\"1\"/>\n</R>"},
      {"SetText replaces nested elements and the line feed",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         CXMLDOMElement e, inner;
         x.CreateElement(&r, "A", &e, 0, 1);
         x.CreateElement(&e, "B", &inner, 1, 1);
         x.SetText(&e, "v");
       },
       "<R>\n<A>v</A></R>",
       // A's start tag went out with B's tabs: its text can no longer change.
       true},
      {"null handles change nothing",
       [](ClXmlDom& x, CXMLDOMElement&) {
         CXMLDOMElement empty;
         x.SetText(nullptr, "t");
         x.SetText(&empty, "t");
         x.SetAttribute(nullptr, "a", "1");
         x.SetAttribute(&empty, "a", "1");
         x.AddNewLine(nullptr);
         x.AddNewLine(&empty);
         x.AddIndent(3, nullptr);
         x.AddIndent(3, &empty);
         x.ReleaseElement(nullptr);
       },
       "<R>\n</R>"},
      {"a comment under an element and one under the document",
       [](ClXmlDom& x, CXMLDOMElement& r) {
         x.AddComment(&r, " inside ");
         x.AddComment(nullptr, " after ");
       },
       "<R>\n<!-- inside --></R><!-- after -->"},
  };
  int n = 0;
  for (const bool streamed : {false, true})
    for (const Case& c : cases) {
      const std::string name = (streamed ? "edge-streamed" : "edge") + std::to_string(n++) + ".xml";
      ClXmlDom x;
      ASSERT_EQ(streamed ? x.CreateStreamDocument(wp::ToWinPath(wmtest::TempPath(name)).c_str()) : x.CreateDocument(), 1);
      x.AddDeclaration(kDecl);
      CXMLDOMElement root;
      x.CreateElement(nullptr, "R", &root, 0, 1);
      if (streamed && c.streamRefuses) {
        EXPECT_THROW(c.build(x, root), _com_error) << c.what;
        continue;
      }
      c.build(x, root);
      const std::string got = SaveAndRead(x, name);
      EXPECT_EQ(got, std::string(kDeclLine) + c.want) << c.what << (streamed ? " (streamed)" : "");
    }
}

// A filing-shaped document of nested forms, attributes, empty and typed
// elements, comments and texts that need escaping (markup, quotes, a
// carriage return, Japanese).
void BuildFilingShape(ClXmlDom& x) {
  x.AddDeclaration(kDecl);
  CXMLDOMElement root, form, box, leaf;
  x.CreateElement(nullptr, "DATA", &root, 0, 1);
  x.SetAttribute(&root, "xmlns", "urn:example:filing");
  x.SetAttribute(&root, "xmlns:gen", "urn:example:general");
  for (int f = 1; f <= 3; ++f) {
    x.AddNewLine(&root);
    x.CreateElement(&root, "FORM", &form, 1, 1);
    x.SetAttribute(&form, "id", ("F-" + std::to_string(f)).c_str());
    x.SetAttribute(&form, "sakuseiNM", "株式会社\"テスト\" & <子>");
    x.CreateElement(&form, "BOX", &box, 2, 1);
    for (const auto& [tag, text] : {std::pair{"gen:era", "5"}, {"NOTE", "a&b<c>d\"e'f\rg ～①㈱髙"}, {"EMPTY", ""}}) {
      x.CreateElement(&box, tag, &leaf, 3, 1);
      x.SetText(&leaf, text);
      x.AddNewLine(&box);
    }
    x.AddIndent(2, &box);
    x.AddNewLine(&form);
    const StXMLATTR ref{"IDREF", "NENBUN"};
    x.CreateElementAttr(&form, "REF", 2, 1, &ref);
    x.CreateElementAttr(&form, "SEC", 2, 0, nullptr);
    x.AddComment(&form, " 備考 ");
    x.CreateElement(&form, "OPEN", &box, 2, 1);  // never closed by hand
    x.AddIndent(1, &form);
    x.AddNewLine(&root);
  }
  x.ReleaseElement(&root);
}

// This process's records of temporaries ("<pid>-<n>.rec"): tests run
// beside it share the data root's folder.
long OwnPendingRecords() {
  const std::filesystem::path d = wp::PendingFolder();
  const std::string mine = std::to_string(getpid()) + "-";
  long n = 0;
  if (std::filesystem::exists(d))
    for (const auto& e : std::filesystem::directory_iterator(d)) n += e.path().filename().string().rfind(mine, 0) == 0;
  return n;
}

// That document streamed: the file is the whole document's save byte for
// byte.
TEST(XmlDom, AStreamedDocumentIsTheWholeDocumentsBytes) {
  ClXmlDom whole;
  ASSERT_EQ(whole.CreateDocument(), 1);
  BuildFilingShape(whole);
  const std::string want = SaveAndRead(whole, "whole.xml");
  const std::string host = wmtest::TempPath("streamed.xml");
  ClXmlDom streamed;
  ASSERT_EQ(streamed.CreateStreamDocument(wp::ToWinPath(host).c_str()), 1);
  BuildFilingShape(streamed);
  // Nothing is in place before the save.
  EXPECT_FALSE(std::filesystem::exists(host));
  EXPECT_EQ(SaveAndRead(streamed, "streamed.xml"), want);
  EXPECT_NE(want.find("&#13;"), std::string::npos);
  EXPECT_NE(want.find("&amp;b&lt;c&gt;d\"e'f"), std::string::npos);
}

// Markup made once and given as it is: the same bytes as the element calls
// that write it, in a whole document and a streamed one, with elements
// written before and after it in the same parent and after the parent.
TEST(XmlDom, MarkupGivenAsItIsIsTheElementCallsBytes) {
  const std::string markup = "\t\t<A00100/>\n\t\t<gen:era/>\n\t\t<B00100>\n\t\t\t<gen:yy/>\n\t\t</B00100>\n";
  auto build = [&](ClXmlDom& x, bool byMarkup) {
    x.AddDeclaration(kDecl);
    CXMLDOMElement root, box, after;
    x.CreateElement(nullptr, "ROOT", &root, 0, 1);
    x.SetAttribute(&root, "xmlns:gen", "urn:x-wagemont-test:gen");
    x.CreateElement(&root, "BOX", &box, 1, 1);
    x.CreateElementAttr(&box, "FIRST", 2, 0, nullptr);
    if (byMarkup) {
      x.AddMarkup(&box, markup);
    } else {
      x.CreateElementAttr(&box, "A00100", 2, 0, nullptr);
      x.CreateElementAttr(&box, "gen:era", 2, 0, nullptr);
      CXMLDOMElement inner;
      x.CreateElement(&box, "B00100", &inner, 2, 1);
      x.CreateElementAttr(&inner, "gen:yy", 3, 0, nullptr);
      x.AddIndent(2, &inner);
      x.AddNewLine(&box);
      x.ReleaseElement(&inner);
    }
    x.CreateElementAttr(&box, "LAST", 2, 0, nullptr);
    x.AddIndent(1, &box);
    x.AddNewLine(&root);
    x.ReleaseElement(&box);
    x.CreateElement(&root, "AFTER", &after, 1, 0);
    x.SetText(&after, "a<b");
    x.AddNewLine(&root);
    x.ReleaseElement(&after);
    x.ReleaseElement(&root);
  };
  std::string want;
  for (bool streamed : {false, true})
    for (bool byMarkup : {false, true}) {
      const std::string name = std::string("markup-") + (streamed ? "s" : "w") + (byMarkup ? "m" : "c") + ".xml";
      ClXmlDom x;
      ASSERT_EQ(streamed ? x.CreateStreamDocument(wp::ToWinPath(wmtest::TempPath(name)).c_str()) : x.CreateDocument(),
                1);
      build(x, byMarkup);
      const std::string got = SaveAndRead(x, name);
      if (want.empty()) want = got;
      EXPECT_EQ(got, want) << name;
    }
  EXPECT_NE(want.find("\t<BOX>\n\t\t<FIRST/>\n" + markup + "\t\t<LAST/>\n\t</BOX>\n"), std::string::npos) << want;
}

// Into a file set, streamed and whole documents alike: nothing is in place
// before the set's commit, which places each with the whole document's
// bytes; a set not committed leaves none of them and no temporary. A
// document streamed to a file of its own is not saved into a set.
TEST(XmlDom, DocumentsSavedIntoAFileSetArePlacedByItsCommit) {
  ClXmlDom whole;
  ASSERT_EQ(whole.CreateDocument(), 1);
  BuildFilingShape(whole);
  const std::string want = SaveAndRead(whole, "set-whole.xml");
  for (const bool commit : {true, false}) {
    const std::string streamed = wmtest::TempPath(commit ? "set-streamed.xml" : "set-streamed-dropped.xml");
    const std::string built = wmtest::TempPath(commit ? "set-built.xml" : "set-built-dropped.xml");
    const long before = OwnPendingRecords();
    {
      wp::PrivateFileSet set;
      ClXmlDom x;
      x.SaveInto(&set);
      ASSERT_EQ(x.CreateStreamDocument(wp::ToWinPath(streamed).c_str()), 1);
      BuildFilingShape(x);
      EXPECT_EQ(x.Save(wp::ToWinPath(streamed).c_str()), 1);
      ASSERT_EQ(x.CreateDocument(), 1);
      BuildFilingShape(x);
      EXPECT_EQ(x.Save(wp::ToWinPath(built).c_str()), 1);
      EXPECT_EQ(set.Size(), 2u);
      EXPECT_FALSE(std::filesystem::exists(streamed));
      EXPECT_FALSE(std::filesystem::exists(built));
      if (commit) EXPECT_TRUE(set.Commit());
      x.SaveInto(nullptr);
    }
    EXPECT_EQ(std::filesystem::exists(streamed), commit);
    EXPECT_EQ(std::filesystem::exists(built), commit);
    if (commit) {
      EXPECT_EQ(ReadBytes(streamed), want);
      EXPECT_EQ(ReadBytes(built), want);
    }
    EXPECT_EQ(OwnPendingRecords(), before) << (commit ? "committed" : "dropped");
  }
  const std::string own = wmtest::TempPath("set-own-file.xml");
  wp::PrivateFileSet set;
  ClXmlDom x;
  ASSERT_EQ(x.CreateStreamDocument(wp::ToWinPath(own).c_str()), 1);
  x.SaveInto(&set);
  BuildFilingShape(x);
  EXPECT_THROW(x.Save(wp::ToWinPath(own).c_str()), _com_error);
  EXPECT_EQ(set.Size(), 0u);
  x.SaveInto(nullptr);
}

// What a streamed document refuses once an element is written, and where
// its file goes when the run does not save it.
TEST(XmlDom, AStreamedDocumentRefusesChangesToWrittenElements) {
  const std::string host = wmtest::TempPath("streamed-refusals.xml");
  {
    ClXmlDom x;
    ASSERT_EQ(x.CreateStreamDocument(wp::ToWinPath(host).c_str()), 1);
    CXMLDOMElement root, a, b;
    x.CreateElement(nullptr, "R", &root, 0, 1);
    x.CreateElement(&root, "A", &a, 1, 1);  // R's start tag goes out
    EXPECT_THROW(x.SetAttribute(&root, "late", "1"), _com_error);
    x.SetAttribute(&a, "early", "1");  // A is not written yet
    x.CreateElement(&a, "B", &b, 2, 1);
    EXPECT_THROW(x.SetText(&a, "late"), _com_error);
    x.AddNewLine(&root);  // closes A and B
    EXPECT_THROW(x.AddNewLine(&a), _com_error);
    // Another target, and a save before moving nodes, are refused.
    EXPECT_THROW(x.Save(wp::ToWinPath(host + ".other").c_str()), _com_error);
    EXPECT_THROW(root.appendChild(x.GetDocument()->createElement("C")), _com_error);
    EXPECT_EQ(x.Save(wp::ToWinPath(host).c_str()), 1);
    EXPECT_EQ(ReadBytes(host), "<R>\n\t<A early=\"1\">\n\t\t<B>\n</B></A>\n</R>");
    EXPECT_THROW(x.AddNewLine(&root), _com_error);  // saved
    EXPECT_THROW(x.Save(wp::ToWinPath(host).c_str()), _com_error);
  }
  // Not saved: aborted or dropped, its temporary goes and the target
  // stays as it was.
  auto pending = OwnPendingRecords;
  for (const bool abort : {true, false}) {
    std::filesystem::remove(host);
    const auto before = pending();
    ClXmlDom x;
    ASSERT_EQ(x.CreateStreamDocument(wp::ToWinPath(host).c_str()), 1);
    CXMLDOMElement root;
    x.CreateElement(nullptr, "R", &root, 0, 1);
    EXPECT_GT(pending(), before);
    if (abort) {
      x.Abort();
    } else {
      ASSERT_EQ(x.CreateDocument(), 1);
      root.ReleaseDispatch();  // the last hold of the dropped document
    }
    EXPECT_EQ(pending(), before) << (abort ? "aborted" : "dropped");
    EXPECT_FALSE(std::filesystem::exists(host));
  }
  // A target that cannot be made fails at the save, leaving nothing.
  const std::string dir = wmtest::TempPath("streamed-nofolder");
  ClXmlDom x;
  ASSERT_EQ(x.CreateStreamDocument(wp::ToWinPath(dir + "/out.xml").c_str()), 1);
  CXMLDOMElement root;
  x.CreateElement(nullptr, "R", &root, 0, 1);
  EXPECT_THROW(x.Save(wp::ToWinPath(dir + "/out.xml").c_str()), _com_error);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(XmlDom, NullParentWithADepthAppendsToTheDocumentWithoutTabs) {
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  CXMLDOMElement root;
  x.CreateElement(nullptr, "R", &root, 3, 0);
  EXPECT_EQ(SaveAndRead(x, "nullparent.xml"), "<R/>");
  // The document takes one root element; a second one is refused.
  CXMLDOMElement second;
  EXPECT_THROW(x.CreateElement(nullptr, "S", &second, 0, 0), _com_error);
}

TEST(XmlDom, JapaneseTextsComeOutAsUtf8AndMarkupIsEscaped) {
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  CXMLDOMElement root, leaf;
  x.CreateElement(nullptr, "R", &root, 0, 0);
  x.SetAttribute(&root, "a", "x&y<z>\"q");
  x.CreateElement(&root, "T", &leaf, 0, 0);
  // ～ is CP932 0x8160, the full-width tilde U+FF5E; ① U+2460; ㈱ U+3231; 髙 U+9AD9.
  x.SetText(&leaf, "～①㈱髙");
  x.CreateElement(&root, "M", &leaf, 0, 0);
  x.SetText(&leaf, "a&b<c>d\"e");
  EXPECT_EQ(SaveAndRead(x, "utf8.xml"),
            "<R a=\"x&amp;y&lt;z&gt;&quot;q\"><T>\xEF\xBD\x9E\xE2\x91\xA0\xE3\x88\xB1\xE9\xAB\x99</T>"
            "<M>a&amp;b&lt;c&gt;d\"e</M></R>");
  // And back: the DOM's text is the CP932 the caller gave.
  EXPECT_STREQ(root.selectSingleNode("T").GetText(), "～①㈱髙");
}

TEST(XmlDom, LoadChangeSaveChangesOnlyTheValueAndTheBlankNodes) {
  const std::string host = wmtest::TempPath("form.xml");
  {
    std::ofstream out(host, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Form xmlns=\"urn:example:egov\" xmlns:k=\"urn:example:k\">\n"
           "  <Head>\n"
           "    <AppNum>0000</AppNum>\n"
           "    <k:Name kind=\"1\">\xE5\xB1\xB1\xE7\x94\xB0</k:Name>\n"
           "  </Head>\n"
           "  <Body> <Note>a b</Note> </Body>\n"
           "  <Pre xml:space=\"preserve\"> <P> </P> </Pre>\n"
           "</Form>";
  }
  const std::string win = wp::ToWinPath(host);
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  ASSERT_EQ(x.Load(win.c_str()), 1);
  EXPECT_EQ(x.GetDocument()->GetReadyState(), 4);
  CXMLDOMElement root;
  x.GetRootElement(&root);
  ASSERT_FALSE(root.IsEmpty());
  EXPECT_STREQ(root.GetBaseName(), "Form");
  EXPECT_STREQ(root.GetNamespaceURI(), "urn:example:egov");
  // Blank text nodes are gone: the head's last child is the name element.
  CXMLDOMElement head = root.GetFirstChild();
  EXPECT_STREQ(head.GetBaseName(), "Head");
  EXPECT_EQ(head.GetChildNodes().GetLength(), 2);
  EXPECT_STREQ(head.GetLastChild().GetBaseName(), "Name");
  EXPECT_STREQ(head.GetLastChild().getAttribute("kind").Text().c_str(), "1");
  EXPECT_EQ(head.GetLastChild().getAttribute("none").vt, VT_NULL);
  // An unprefixed step finds the element in the default namespace; a
  // prefixed one matches the prefix as written.
  CXMLDOMElement num = root.selectSingleNode("//AppNum");
  ASSERT_FALSE(num.IsEmpty());
  EXPECT_STREQ(root.selectSingleNode("Head/k:Name").GetText(), "山田");
  EXPECT_EQ(root.selectNodes("//*").GetLength(), 8);
  EXPECT_THROW(root.selectNodes("count(//AppNum) and Head"), _com_error) << "a value is no node list";
  EXPECT_THROW(root.selectNodes("//["), _com_error);
  EXPECT_EQ(root.selectNodes("//AppNum[. = '0000'] | //Note").GetLength(), 2);
  num.SetText("12345");
  EXPECT_EQ(x.Save(win.c_str()), 1);
  EXPECT_TRUE(ExpatReads(host));
  const std::string got = ReadBytes(host);
  EXPECT_EQ(got,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Form xmlns=\"urn:example:egov\" xmlns:k=\"urn:example:k\">"
            "<Head><AppNum>12345</AppNum><k:Name kind=\"1\">\xE5\xB1\xB1\xE7\x94\xB0</k:Name></Head>"
            "<Body><Note>a b</Note></Body><Pre xml:space=\"preserve\"> <P> </P> </Pre></Form>");
  // A missing or malformed file loads nothing.
  EXPECT_EQ(x.Load(wp::ToWinPath(wmtest::TempPath("missing.xml")).c_str()), 0);
  {
    std::ofstream(wmtest::TempPath("bad.xml")) << "<a><b></a>";
  }
  EXPECT_EQ(x.Load(wp::ToWinPath(wmtest::TempPath("bad.xml")).c_str()), 0);
  CXMLDOMElement none;
  x.GetRootElement(&none);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(XmlDom, BuildersChangeALoadedTree) {
  const std::string host = wmtest::TempPath("tree.xml");
  std::ofstream(host, std::ios::binary) << "<R xmlns=\"urn:x\"><A/><C/></R>";
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  ASSERT_EQ(x.Load(wp::ToWinPath(host).c_str()), 1);
  CXMLDOMDocument& d = *x.GetDocument();
  CXMLDOMElement root = d.GetDocumentElement();
  // A node made in the parent's namespace does not declare it again.
  CXMLDOMElement b = d.createNode(_variant_t(1L), "B", "urn:x");
  root.insertBefore(b, root.selectSingleNode("C"));
  b.appendChild(d.createCDATASection("<raw>"));
  root.GetLastChild().appendChild(d.createTextNode("t"));
  // Moving an element into itself is refused.
  EXPECT_THROW(b.appendChild(root), _com_error);
  EXPECT_THROW(CXMLDOMElement().GetText(), _com_error);
  EXPECT_EQ(SaveAndRead(x, "tree-out.xml"), "<R xmlns=\"urn:x\"><A/><B><![CDATA[<raw>]]></B><C>t</C></R>");
}

TEST(XmlDom, SaveFailsWithAnErrorAndLeavesNoFile) {
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  CXMLDOMElement root;
  x.CreateElement(nullptr, "R", &root, 0, 0);
  const std::string dir = wmtest::TempPath("nofolder");
  const std::string target = dir + "/out.xml";
  EXPECT_THROW(x.Save(wp::ToWinPath(target).c_str()), _com_error);
  EXPECT_FALSE(std::filesystem::exists(dir));
  // An existing file is replaced whole.
  std::filesystem::create_directories(dir);
  std::ofstream(target) << "old contents that are longer than the new ones";
  EXPECT_EQ(x.Save(wp::ToWinPath(target).c_str()), 1);
  EXPECT_EQ(ReadBytes(target), "<R/>");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST(XmlDom, FindElementTextLooksAtLeavesByTagName) {
  ClXmlDom x;
  ASSERT_EQ(x.CreateDocument(), 1);
  CXMLDOMElement root, box, leaf, other;
  x.CreateElement(nullptr, "R", &root, 0, 1);
  x.CreateElement(&root, "BOX", &box, 1, 1);  // a container: its first child is a line feed
  x.CreateElement(&box, "V", &leaf, 2, 1);
  x.SetText(&leaf, "東京");
  x.AddNewLine(&box);
  x.CreateElement(&root, "V", &other, 1, 1);
  x.SetText(&other, "Abc");
  x.AddNewLine(&root);
  struct Case {
    CXMLDOMElement* parent;
    const char* tag;
    const char* text;
    int want;
  } cases[] = {
      {nullptr, "V", "東京", 1},  {nullptr, "V", "Abc", 1},  {nullptr, "V", "abc", 0},
      {nullptr, "V", "大阪", 0},  {&box, "V", "Abc", 0},    {&box, "V", "東京", 1},
      {nullptr, "BOX", "東京", 0},  // the container's first child is the line feed: not descended
      {nullptr, "NONE", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(x.FindElementText(c.parent, c.tag, c.text), c.want) << c.tag << " " << c.text;
  // The node list walk descends into a node whose first child is no text.
  CXMLDOMNodeList top = x.GetDocument()->AsNode().GetChildNodes();
  EXPECT_EQ(x.FindTextInNodes(&top, "東京"), 0) << "the root's first child is a line feed";
  CXMLDOMElement wrapper = x.GetDocument()->createElement("W");
  wrapper.appendChild(box);
  CXMLDOMNodeList one = wrapper.GetChildNodes();
  EXPECT_EQ(x.FindTextInNodes(&one, "東京"), 0);
  CXMLDOMNodeList leaves = box.GetChildNodes();
  EXPECT_EQ(x.FindTextInNodes(&leaves, "東京"), 1);
  EXPECT_EQ(x.FindTextInNodes(nullptr, "東京"), 0);
}

}  // namespace

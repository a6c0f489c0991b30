// A filing file of 5,000 records of 40 leaves written through the XML
// writer by the builders' patterns and saved, the whole document held and
// streamed as it is made (as the e-Tax statutory file is), against libxml2
// building and saving the same tree from the same texts (converted to
// UTF-8 beforehand) in the same run. Before timing, the three files must
// be the same bytes.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClXmlDom.h"
#include "win/codepage.h"
#include "win/paths.h"

namespace {

constexpr int kRecords = 5000;
constexpr int kLeaves = 40;

struct Texts {
  std::vector<std::string> tags, tagsUtf8;  // per leaf position
  std::vector<std::string> values, valuesUtf8;  // kRecords * kLeaves
};

const Texts& Data() {
  static const Texts t = [] {
    Texts d;
    for (int j = 0; j < kLeaves; ++j) {
      d.tags.push_back("ITEM" + std::to_string(j));
      d.tagsUtf8.push_back(d.tags.back());
    }
    const char* names[] = {"山田太郎", "髙橋花子", "株式会社テスト", "東京都千代田区１－２－３"};
    for (int i = 0; i < kRecords; ++i)
      for (int j = 0; j < kLeaves; ++j) {
        std::string v = j % 4 == 0 ? names[(i + j) % 4] : std::to_string(i * 1000 + j * 37);
        d.valuesUtf8.push_back(wp::Cp932ToUtf8(v));
        d.values.push_back(std::move(v));
      }
    return d;
  }();
  return t;
}

std::string Path(const char* name) { return (std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/") + name; }

void WriteByWriter(const std::string& host, bool streamed) {
  const Texts& d = Data();
  ClXmlDom x;
  if (streamed) x.CreateStreamDocument(wp::ToWinPath(host).c_str());
  else x.CreateDocument();
  x.AddDeclaration("version='1.0' encoding='UTF-8' standalone='no' ");
  CXMLDOMElement root, rec, leaf;
  x.CreateElement(nullptr, "DATA", &root, 0, 1);
  x.SetAttribute(&root, "xmlns", "urn:example:filing");
  size_t k = 0;
  for (int i = 0; i < kRecords; ++i) {
    x.CreateElement(&root, "REC", &rec, 1, 1);
    for (int j = 0; j < kLeaves; ++j) {
      x.CreateElement(&rec, d.tags[j].c_str(), &leaf, 2, 1);
      x.SetText(&leaf, d.values[k++].c_str());
      x.AddNewLine(&rec);
      x.ReleaseElement(&leaf);
    }
    x.AddIndent(1, &rec);
    x.AddNewLine(&root);
    x.ReleaseElement(&rec);
  }
  x.Save(wp::ToWinPath(host).c_str());
}

xmlNodePtr Tabs(xmlDocPtr doc, xmlNodePtr parent, int n) {
  static const char* const tabs[] = {"", "\t", "\t\t"};
  return xmlAddChild(parent, xmlNewDocText(doc, BAD_CAST tabs[n]));
}

void WriteRaw(const std::string& host) {
  const Texts& d = Data();
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
  xmlNodePtr pi = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST "version='1.0' encoding='UTF-8' standalone='no' ");
  xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), pi);
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "DATA", nullptr);
  xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), root);
  xmlSetProp(root, BAD_CAST "xmlns", BAD_CAST "urn:example:filing");
  xmlAddChild(root, xmlNewDocText(doc, BAD_CAST "\n"));
  size_t k = 0;
  for (int i = 0; i < kRecords; ++i) {
    Tabs(doc, root, 1);
    xmlNodePtr rec = xmlAddChild(root, xmlNewDocNode(doc, nullptr, BAD_CAST "REC", nullptr));
    xmlAddChild(rec, xmlNewDocText(doc, BAD_CAST "\n"));
    for (int j = 0; j < kLeaves; ++j) {
      Tabs(doc, rec, 2);
      xmlNodePtr leaf = xmlAddChild(rec, xmlNewDocNode(doc, nullptr, BAD_CAST d.tagsUtf8[j].c_str(), nullptr));
      xmlAddChild(leaf, xmlNewDocText(doc, BAD_CAST d.valuesUtf8[k++].c_str()));
      xmlAddChild(rec, xmlNewDocText(doc, BAD_CAST "\n"));
    }
    Tabs(doc, rec, 1);
    xmlAddChild(root, xmlNewDocText(doc, BAD_CAST "\n"));
  }
  FILE* f = std::fopen(host.c_str(), "wb");
  xmlSaveCtxtPtr ctx = xmlSaveToIO(
      [](void* out, const char* buf, int len) { return static_cast<int>(std::fwrite(buf, 1, len, static_cast<FILE*>(out))); },
      nullptr, f, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
  xmlSaveTree(ctx, pi);
  xmlSaveFlush(ctx);
  std::fputc('\n', f);
  xmlSaveTree(ctx, root);
  xmlSaveClose(ctx);
  std::fclose(f);
  xmlFreeDoc(doc);
}

std::string Bytes(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_WriterFiling(benchmark::State& state) {
  const std::string out = Path("wm-bench-xml-writer.xml");
  for (auto _ : state) WriteByWriter(out, false);
  state.counters["MB"] = static_cast<double>(Bytes(out).size()) / 1e6;
}

void BM_WriterStreamedFiling(benchmark::State& state) {
  const std::string out = Path("wm-bench-xml-streamed.xml");
  for (auto _ : state) WriteByWriter(out, true);
}

void BM_RawLibxml2Filing(benchmark::State& state) {
  const std::string out = Path("wm-bench-xml-raw.xml");
  for (auto _ : state) WriteRaw(out);
}

}  // namespace

BENCHMARK(BM_WriterFiling)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriterStreamedFiling)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawLibxml2Filing)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  const std::string a = Path("wm-bench-xml-check-writer.xml"), b = Path("wm-bench-xml-check-raw.xml"),
                    c = Path("wm-bench-xml-check-streamed.xml");
  WriteByWriter(a, false);
  WriteRaw(b);
  WriteByWriter(c, true);
  if (Bytes(a) != Bytes(b) || Bytes(c) != Bytes(b) || Bytes(a).empty()) {
    std::fprintf(stderr, "the writer's files and the raw file differ\n");
    return 1;
  }
  for (const std::string& f : {a, b, c}) std::remove(f.c_str());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

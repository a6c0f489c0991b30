// The holders' sizes as the reader's record-kind table fixes them (row
// width, columns, record area of all 294 holders), and the rule that the
// conversion names kinds only by catalogued names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "reader/Holders.h"
#include "reader/KindCatalogue.h"

namespace {

// Checks the reader's holders against an independently kept list, then checks the kind names
// spelled in the conversion's own sources. Each entry of the list is resolved to its holder
// operations, by the catalogue or by the management layouts, and its three sizes are compared; the
// catalogue is then walked the other way, so neither side can gain a kind alone. The second test
// reads the sources as text, cuts quoted names out with a regular expression and resolves them
// through the same two lookups. Both tests depend on KindDescTable, and neither opens a database.
struct MergeReaderSize {
  // Five characters, a four-character table stem and a layout letter; the spelling has to match
  // the catalogue's exactly, because it is both the lookup key and the set entry.
  const char* kind;
  // The area cannot be worked out from the other two by one formula: KSYKP gives 2 * 8 + 4 * 2 =
  // 24 as listed, but the same sum for BUMNP, 2 * 84 + 4 * 8, gives 200 where the list has 224.
  // Transcribe all three numbers when adding a kind.
  int width, columns, area;
};
// Transcribed from the record-kind table: one entry per holder.
constexpr MergeReaderSize kMergeReaderSizes[] = {
    {"KKDKA", 60, 5, 140}, {"KDBKA", 208, 5, 436}, {"KKDKP", 45, 4, 106}, {"KDBKP", 167, 4, 350},
    {"KDBK1", 335, 9, 706}, {"KSIFP", 131, 5, 282}, {"KKANP", 293, 9, 622}, {"KKAN1", 293, 9, 622},
    {"KKANA", 293, 9, 622}, {"KKANC", 297, 10, 634}, {"KRYSP", 106, 6, 236}, {"KRYS1", 106, 6, 236},
    {"KRYSA", 106, 6, 236}, {"KRYSI", 110, 7, 248}, {"KRWSP", 73, 4, 162}, {"KRWS1", 73, 4, 162},
    {"KRWSA", 73, 4, 162}, {"KSYKP", 8, 2, 24}, {"KSYK1", 8, 2, 24}, {"KSYKA", 12, 3, 36},
    {"KANOP", 50, 3, 112}, {"KANO1", 50, 3, 112}, {"SDBKP", 20, 3, 76}, {"SDBK1", 20, 3, 76},
    {"SDBKA", 35, 4, 110}, {"BUMNP", 84, 8, 224}, {"BUMN1", 100, 10, 288}, {"BUMNA", 100, 10, 288},
    {"BANKP", 82, 5, 208}, {"BANKA", 98, 7, 272}, {"SITNP", 86, 6, 220}, {"SITNA", 102, 8, 284},
    {"AREAP", 67, 8, 190}, {"AREAA", 83, 10, 254}, {"AREAC", 197, 14, 498}, {"NOWPP", 24, 4, 88},
    {"YAKUP", 41, 4, 122}, {"PCLDP", 408, 76, 1432}, {"PCLDA", 408, 76, 1432}, {"PCNTP", 111, 15, 354},
    {"PCNTA", 131, 18, 430}, {"BCLDP", 175, 18, 506}, {"BCLDA", 285, 18, 726}, {"BCNTP", 24, 4, 88},
    {"BCNTA", 24, 4, 88}, {"NCNTP", 20, 3, 76}, {"NCNTA", 20, 3, 76}, {"ITEMP", 206, 46, 620},
    {"ITEM1", 61, 7, 198}, {"ITEMA", 222, 48, 684}, {"ITEMC", 238, 52, 732}, {"GITMP", 466, 25, 1056},
    {"GITMA", 490, 29, 1144}, {"MLAYP", 843, 95, 2090}, {"MLAYA", 843, 95, 2090}, {"MLAYE", 843, 95, 2090},
    {"MLAYF", 1023, 115, 2530}, {"SMDGP", 2184, 244, 5368}, {"SMDGA", 2184, 244, 5368}, {"SSETP", 417, 47, 1046},
    {"SSETA", 417, 47, 1046}, {"BSETP", 67, 8, 190}, {"BSETA", 67, 8, 190}, {"PRIFP", 193, 17, 490},
    {"PRIFA", 213, 20, 542}, {"PRIFB", 221, 22, 566}, {"PRIFE", 221, 22, 566}, {"PRIFF", 233, 25, 602},
    {"PRI2P", 28, 5, 100}, {"COMPP", 1350, 114, 3180}, {"COMP1", 390, 20, 908}, {"COMPA", 1677, 140, 3962},
    {"COMPB", 1729, 153, 4118}, {"COMPC", 2140, 171, 5012}, {"COMPE", 2182, 173, 5104}, {"COMPH", 2230, 180, 5264},
    {"COMPI", 2234, 181, 5276}, {"COMPJ", 2254, 186, 5336}, {"COM2P", 28, 5, 100}, {"COM3P", 28, 5, 100},
    {"COM4P", 40, 8, 136}, {"COM5P", 72, 10, 208}, {"SHEDP", 1951, 245, 5074}, {"SHED1", 914, 45, 2116},
    {"SHEDA", 2754, 288, 6900}, {"SHEDC", 2778, 294, 6972}, {"SHEDD", 2786, 296, 6996}, {"SHEDE", 2798, 299, 7032},
    {"SHEDF", 2962, 303, 7376}, {"SHEDG", 2966, 304, 7388}, {"SHEDJ", 3002, 313, 7496}, {"SHEDK", 3146, 335, 7872},
    {"SHEDL", 3490, 387, 8768}, {"SHEDM", 3498, 389, 8792}, {"SHEDN", 3522, 392, 8852}, {"SHE2P", 72, 14, 224},
    {"SSKJP", 49, 8, 154}, {"SSKJA", 49, 8, 154}, {"SHUYP", 90, 12, 264}, {"PHEDP", 716, 109, 1916},
    {"PHEDA", 785, 111, 2062}, {"PHEDB", 833, 117, 2182}, {"PHEDC", 841, 119, 2206}, {"PHEDE", 841, 119, 2206},
    {"PHEDF", 902, 120, 2332}, {"PHEDG", 918, 122, 2372}, {"PSKJP", 98, 18, 292}, {"PSKJA", 98, 18, 292},
    {"PKINP", 62, 10, 188}, {"PKINA", 62, 10, 188}, {"PBNKP", 199, 19, 498}, {"PBNKA", 199, 19, 498},
    {"BHEDP", 396, 56, 1040}, {"BHEDA", 461, 58, 1178}, {"BHEDB", 509, 64, 1298}, {"BHEDE", 509, 64, 1298},
    {"BHEDF", 570, 65, 1424}, {"BHEDG", 586, 67, 1464}, {"BSKJP", 82, 14, 244}, {"BSKJA", 86, 15, 256},
    {"BKINP", 58, 9, 176}, {"BKINA", 62, 10, 188}, {"BBNKP", 195, 18, 486}, {"BBNKA", 199, 19, 498},
    {"NDATP", 1419, 183, 3606}, {"NDATA", 1500, 187, 3784}, {"NDATB", 1797, 227, 4538}, {"NDATC", 2163, 234, 5298},
    {"NDATD", 2167, 235, 5310}, {"NDATE", 2223, 249, 5478}, {"NDATF", 2418, 256, 5896}, {"NDATG", 2422, 257, 5908},
    {"NDATJ", 4377, 310, 10030}, {"NDATK", 4405, 317, 10114}, {"NDATL", 4421, 319, 10154}, {"NDATM", 4453, 324, 10238},
    {"NDATN", 4557, 350, 10550}, {"NDATO", 4628, 359, 10728}, {"NDATQ", 4664, 365, 10824}, {"NDATR", 4740, 383, 11048},
    {"NDA2P", 68, 11, 204}, {"NBNKP", 195, 18, 486}, {"NBNKA", 195, 18, 486}, {"SINFP", 61, 4, 162},
    {"SINF1", 61, 4, 162}, {"SINFA", 61, 4, 162}, {"SDETP", 32, 6, 112}, {"SDET1", 32, 6, 112},
    {"SDETA", 32, 6, 112}, {"DLGIP", 281, 5, 606}, {"DLGI1", 281, 5, 606}, {"DLGIA", 281, 5, 606},
    {"KAISP", 93, 9, 246}, {"KAISA", 93, 9, 246}, {"SKDAP", 136, 21, 380}, {"SKDAA", 157, 22, 426},
    {"SKDAE", 157, 22, 426}, {"SKDAF", 177, 22, 466}, {"SKDAK", 237, 37, 646}, {"GHDAP", 136, 21, 380},
    {"GHDAA", 157, 22, 426}, {"GHDAE", 157, 22, 426}, {"GHDAF", 177, 22, 466}, {"GHDAK", 248, 33, 652},
    {"KFUYP", 445, 31, 1098}, {"KFUYA", 445, 31, 1098}, {"KFUYD", 505, 35, 1234}, {"KFUYK", 593, 44, 1458},
    {"KFUYM", 761, 52, 1850}, {"SCDLP", 149, 26, 426}, {"SCDLA", 149, 26, 426}, {"TIMEP", 80, 18, 256},
    {"TIMEA", 100, 23, 316}, {"TIMEC", 108, 25, 340}, {"TME2P", 56, 12, 184}, {"NOWD0", 44, 9, 148},
    {"NOWD1", 52, 11, 172}, {"NOWDA", 56, 12, 184}, {"IMDT1", 353, 19, 854}, {"IMDTA", 353, 19, 854},
    {"HIST1", 110, 10, 308}, {"HISTA", 110, 10, 308}, {"HTDT1", 147, 15, 402}, {"HTDTA", 147, 15, 402},
    {"SGRP1", 79, 9, 242}, {"SGRPA", 79, 9, 242}, {"SSTD0", 85, 13, 270}, {"SSTD1", 151, 15, 410},
    {"SSTDA", 151, 15, 410}, {"STDT1", 56, 10, 200}, {"STDTA", 56, 10, 200}, {"STDF1", 52, 9, 188},
    {"STDFA", 52, 9, 188}, {"STDS1", 52, 9, 188}, {"STDSA", 52, 9, 188}, {"GCAL1", 155, 11, 414},
    {"GCALA", 155, 11, 414}, {"SGSW1", 68, 13, 236}, {"SGSWA", 68, 13, 236}, {"SGSD1", 69, 8, 230},
    {"SGSDA", 69, 8, 230}, {"WKCL1", 65, 8, 210}, {"WKCLA", 65, 8, 210}, {"WKDT1", 65, 8, 210},
    {"WKDTA", 65, 8, 210}, {"RESN1", 60, 9, 204}, {"RESNA", 60, 9, 204}, {"SPIC1", 680, 14, 1464},
    {"SPICA", 680, 14, 1464}, {"SSIM1", 270, 21, 696}, {"SSIMA", 270, 21, 696}, {"SKIN1", 128, 21, 400},
    {"SKINA", 128, 21, 400}, {"SKINC", 140, 24, 436}, {"SKNT1", 200, 44, 648}, {"SKNTA", 200, 44, 648},
    {"SKNTC", 208, 46, 672}, {"SREG1", 56, 10, 200}, {"SREGA", 56, 10, 200}, {"SWCL1", 98, 11, 300},
    {"SWCLA", 98, 11, 300}, {"SWOD1", 36, 7, 124}, {"SWODA", 36, 7, 124}, {"SDUT1", 461, 106, 1406},
    {"SDUTA", 461, 106, 1406}, {"TRAN1", 129, 9, 342}, {"TRANA", 129, 9, 342}, {"CMPR1", 62, 8, 204},
    {"CMPRA", 62, 8, 204}, {"KMNKA", 203, 26, 510}, {"KGENA", 22, 4, 72}, {"KSDLA", 36, 9, 108},
    {"SJIMA", 61, 7, 198}, {"SMD2A", 41, 7, 134}, {"LGDTB", 629, 10, 1298}, {"NHKKC", 1846, 111, 4184},
    {"NHKKF", 2582, 158, 5856}, {"NHKKG", 2594, 160, 5888}, {"NHKKI", 2602, 161, 5920}, {"NHKKJ", 2614, 163, 5952},
    {"NHKKK", 2762, 182, 6324}, {"NHKKM", 3248, 203, 7392}, {"NTLKC", 1312, 97, 3048}, {"NTLKE", 1340, 104, 3132},
    {"NHUYC", 587, 26, 1314}, {"NHUYI", 603, 29, 1358}, {"NHUYK", 638, 31, 1436}, {"NHUYL", 642, 32, 1448},
    {"NHUYM", 650, 33, 1468}, {"SZANC", 57, 8, 170}, {"PZANC", 296, 52, 824}, {"TMESC", 64, 14, 208},
    {"HRHSD", 108, 25, 340}, {"HRHSE", 116, 27, 364}, {"ODATE", 7070, 6, 14200}, {"DKKSG", 40, 8, 136},
    {"TKING", 54, 8, 164}, {"MNHTI", 309, 17, 710}, {"MNLGI", 629, 10, 1298}, {"NT11A", 6336, 184, 13504},
    {"NT11B", 6397, 193, 13662}, {"NT11C", 6409, 195, 13694}, {"NT12A", 1390, 43, 3000}, {"NT12B", 1402, 45, 3032},
    {"NT21A", 1147, 37, 2490}, {"NT21B", 1156, 38, 2512}, {"NT22A", 692, 22, 1508}, {"NT22B", 696, 23, 1520},
    {"NT23A", 644, 20, 1404}, {"NT31A", 1095, 47, 2414}, {"NT31B", 1104, 48, 2436}, {"NT31C", 2694, 58, 5656},
    {"NT32A", 334, 15, 752}, {"NT32B", 1125, 19, 2350}, {"NT33A", 330, 14, 740}, {"NT33B", 1121, 18, 2338},
    {"NT34A", 342, 16, 784}, {"NT34B", 1133, 20, 2382}, {"NT35A", 334, 15, 752}, {"NT35B", 1125, 19, 2350},
    {"NT36A", 265, 12, 602}, {"NT36B", 1056, 16, 2200}, {"NT41A", 1531, 47, 3298}, {"NT41B", 1556, 50, 3360},
    {"NT41C", 1560, 51, 3372}, {"NT51A", 1908, 76, 4180}, {"NT51B", 1925, 79, 4226}, {"NT51C", 1929, 80, 4238},
    {"NT61A", 951, 27, 2046}, {"NT61B", 976, 30, 2108}, {"NT61C", 980, 31, 2120}, {"NT71A", 2295, 55, 4894},
    {"NT71B", 2304, 56, 4916}, {"NSUMA", 60, 13, 196},
};

// Works in two directions: list to holders for the sizes, then catalogue to list for completeness.
// A new kind in the catalogue therefore needs its entry above and a new count here.
TEST(ConvHolderSizes, EveryHolderOfTheTable) {
  // A dropped or added entry changes the count and ends the test at once, before any size is
  // compared.
  ASSERT_EQ(std::size(kMergeReaderSizes), 294u);
  std::set<std::string> seen;
  for (const MergeReaderSize& s : kMergeReaderSizes) {
    // The second member of insert's result is false for a name already present. Without this a
    // doubled entry could make up the 294 while another kind is absent.
    EXPECT_TRUE(seen.insert(s.kind).second) << s.kind;
    const convreader::KindDesc* d = convreader::FindKindDesc(s.kind);
    // Kinds without a catalogue descriptor are looked up among the management layouts, so a null
    // from the first lookup is not yet a failure.
    const convreader::HolderOps* o = d ? convreader::HolderOpsOfSlot(d->Slot) : convreader::MngHolderOps(s.kind);
    // Fatal because the next lines dereference the pointer. It ends the whole test, so entries
    // after an unresolved kind are not compared in that run.
    ASSERT_NE(o, nullptr) << s.kind;
    // The sizes are non-fatal checks: one run reports each wrong number of each kind, labelled
    // with the kind's name.
    EXPECT_EQ(o->rowSize, s.width) << s.kind;
    EXPECT_EQ(o->columns, s.columns) << s.kind;
    EXPECT_EQ(o->recordArea, s.area) << s.kind;
  }
  // Catches a catalogued kind that has no entry above, which the first loop cannot notice since it
  // only walks the list. A set's count is 0 or 1, so 1 means present.
  for (const convreader::KindDesc& d : convreader::KindDescTable) EXPECT_EQ(seen.count(d.KindName), 1u) << d.KindName;
}

// Every five-letter kind name the conversion's sources spell (a table stem
// and a layout letter: P, 1, 0 or A to R) is a catalogued kind or one of
// the two management layouts: a name outside it would read nothing and
// close nothing, silently.
TEST(ConvHolderSizes, EveryKindNameInTheConversionIsCatalogued) {
  // WM_TESTDATA comes from the build; the sources are expected in the folder "convert" beside the
  // test data folder, so the test needs the source tree at run time.
  const std::filesystem::path folder = std::filesystem::path(WM_TESTDATA) / ".." / "convert";
  // Stops here with the path in the message; the directory iterator below would throw on a folder
  // that does not exist.
  ASSERT_TRUE(std::filesystem::exists(folder)) << folder;
  std::set<std::string> stems;
  // Takes the first four characters, so KSYKP and KSYK1 share the one stem KSYK.
  for (const convreader::KindDesc& d : convreader::KindDescTable) stems.insert(std::string(d.KindName, 4));
  // The quotes belong to the pattern, so only a complete literal of five characters matches, not
  // part of a longer one. A final T is outside the letter class: a database table name such as
  // "NDATT" is not taken for a kind.
  const std::regex name("\"([A-Z][A-Z0-9]{3}[P10A-R])\"");
  // Counts occurrences, not distinct names; the last check uses it to prove that the scan found
  // something.
  int checked = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    // The comparison is case-sensitive and knows these two extensions only; sources with another
    // one would have to be added here.
    if (ext != ".cpp" && ext != ".h") continue;
    // Compares the name of the file's direct parent folder, so a subfolder below tests would be
    // scanned again.
    if (e.path().parent_path().filename() == "tests") continue;  // tests spell wrong names on purpose
    std::ifstream in(e.path());
    // The inner parentheses keep this from being parsed as a function declaration. The text needs
    // a name of its own because the regex iterator points into it for the whole loop.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A default-constructed sregex_iterator is the end marker.
    for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m) {
      // Group 1 is the name without its quotes.
      const std::string k = (*m)[1];
      // Other five-character literals drop out here, so what is tested from this point is the
      // layout letter: with KSYK a known stem, KSYKA passes and KSYKB would fail.
      if (!stems.count(k.substr(0, 4))) continue;  // not a table stem of the reader
      ++checked;
      // The same two lookups as in the size test, joined by "or". The check is non-fatal, so one
      // run lists each unknown name with its file.
      EXPECT_TRUE(convreader::FindKindDesc(k.c_str()) || convreader::MngHolderOps(k.c_str()))
          << k << " in " << e.path().filename();
    }
  }
  // A scan that matched nothing would otherwise pass, since the loop would have made no check at
  // all.
  EXPECT_GT(checked, 100);  // the importers' and the catalogue's names were seen
}

}  // namespace

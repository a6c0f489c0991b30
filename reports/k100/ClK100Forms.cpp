// The portal applications' unified input forms (UNIF, UAIF): the fill of
// the working folder's copies from the application record and the chosen
// destination, the media serial alone, the labels of form items; and the
// applicant data of the last submission (DLGIT 6702 items 1 to 9), saved
// in one transaction.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

#include <filesystem>
#include <functional>
#include <map>

#include "ClGyomuMgr.h"
#include "ClEnvMgr.h"
#include "ClK100Proc.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClXmlDom.h"
#include "K100Records.h"
#include "K100Txn.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "com/variant.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Fills the portal's XML forms in place and stores what the applicant typed. PrepareForms sets the
// application, then runs FillFormFile over each XML file of the folder; the root element's name
// decides between the attachment form and the input form. Values are converted to the portal's
// spelling by small helpers and written by id, so the id tables must match the form templates.
// FillFormFile works on m_record, m_dest and m_reference, which have to be set before it is
// called. After a submission the SaveSubmitted methods store the application.
constexpr long kK100FBadArg = -10007;
constexpr long kK100FNoRow = -10102;
constexpr long kK100FApplicant = 6702;

// A value into its holder: the template's text goes, a CDATA section holds
// the value.
void K100FWriteValue(CXMLDOMDocument& doc, CXMLDOMElement holder, const char* value) {
  // Without this the template's text would stay in front of the new CDATA section, because
  // appendChild only adds.
  holder.SetText("");
  holder.appendChild(doc.createCDATASection(value));
}

// Declared ahead because UpdateFormMediaSerial uses it before its definition further down.
long K100FSetSerial(CXMLDOMDocument& doc, const std::string& path, long serial);

// Position 0 serves targetKind 0 and position 1 the other kinds. The ids are compared with the
// form's pid attributes and searched for inside its attId attributes, so they must match the
// templates to the letter.
const char* const kK100FProcIds[] = {"004011305001653f0004p32-okoo-ieki-4df1-62do8p9o8tyh001",
                                     "006000012070001f0007lrr-sve7-ct2m-4dei-fkqxsz1sm342001"};
// Indexed by the procedure number, 0 to 6. The attachment's number and extension follow directly:
// procedure 0, attachment 1 and a PDF give "shutoku_attach_001.pdf".
const char* const kK100FPrefixes[] = {"shutoku_attach_00", "soshitsu_attach_00", "santei_attach_00",
                                      "geppen_attach_00",  "shouyo_attach_00",   "ido_attach_00",
                                      "3gou_attach_00"};

std::string K100FFull(const std::string& text, int size = 256) {
  // One byte more than the limit handed to the conversion, filled with zeros, so that the result
  // can be read as a terminated string.
  std::vector<char> buf(static_cast<size_t>(size) + 1, '\0');
  CConv().ConvToFullWidth(text.c_str(), buf.data(), size);
  return buf.data();
}

// Full width, then every full-width minus as the portal's hyphen.
std::string K100FHyphen(const std::string& text, int size = 256) {
  std::string s = K100FFull(text, size);
  // The 2 is the length in bytes of the mark in CP932. Each turn removes one minus and puts in a
  // different character, so the loop comes to an end.
  for (size_t at; (at = s.find("－")) != std::string::npos;) s.replace(at, 2, "‐");
  return s;
}

std::string K100FPostal(const std::string& text) {
  // Takes out the first hyphen only: "100-0001" becomes "1000001", and text without a hyphen comes
  // back unchanged.
  const size_t at = text.find('-');
  return at == std::string::npos ? text : text.substr(0, at) + text.substr(at + 1);
}

// Half-width katakana widened, everything else kept.
std::string K100FKana(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // In CP932 the half-width katakana are the single bytes 0xA1 to 0xDF, a range that holds no
    // lead bytes. Each one is converted by itself, so a kana and a voicing mark after it are not
    // merged into one character.
    if (c >= 0xA1 && c <= 0xDF) {
      out += K100FFull(std::string(1, text[i]), 8);
    } else if (wp::IsLeadByte(c) && i + 1 < text.size()) {
      // Both bytes are copied together and i moves past the second, which could otherwise be
      // mistaken for a half-width katakana.
      out += text.substr(i++, 2);
    } else {
      out += text[i];
    }
  }
  return out;
}

// Drops leading zeros, so "04" becomes "4". Empty text or text that does not start with a number
// becomes "0", never an empty string.
std::string K100FNumText(const std::string& text) { return std::to_string(std::atol(text.c_str())); }

std::string K100FAttr(const CXMLDOMElement& e, const char* name) {
  // A missing attribute comes back as VT_NULL and is treated like an empty one.
  _variant_t v = e.getAttribute(name);
  return v.vt == VT_NULL ? std::string() : v.Text();
}

// One fill of a loaded form: the document, its root, the record and row.
struct K100FFill {
  // The document and the record are held by reference and must outlive the fill.
  CXMLDOMDocument& doc;
  CXMLDOMElement root;
  const StK100SHINSEIINFO& rec;
  // May be null when no destination was chosen; K100FFillInput then works with an empty one.
  const StK100TEISHUTSUSAKI* dest;
  std::string receipt;  // of the application a correction corrects
  const char* procId() const { return kK100FProcIds[rec.targetKind == 0 ? 0 : 1]; }
  CXMLDOMElement Element(const char* tag) {
    // Node type 1 is an element. It is created in the root's namespace so that it belongs with its
    // neighbours; without that it would be written with an empty xmlns of its own.
    return doc.createNode(_variant_t(1L), tag, root.GetNamespaceURI().GetString());
  }
};

void K100FCommon(K100FFill& f) {
  // A correction names the application it corrects in every form.
  if (f.rec.mode == 1) {
    // The leading "//" searches the whole document, whatever node the call starts from.
    CXMLDOMNodeList nums = f.root.selectNodes("//AppNum");
    for (long i = 0; i < nums.GetLength(); ++i) {
      CXMLDOMElement num = nums.GetItem(i);
      num.SetText(f.receipt.c_str());
    }
  }
  CXMLDOMNodeList sel = f.root.selectNodes("//SelectedProcedures");
  for (long i = 0; i < sel.GetLength(); ++i) {
    CXMLDOMElement s = sel.GetItem(i);
    // The text nodes before and after the new element only keep the file's line breaks and
    // indentation.
    s.appendChild(f.doc.createTextNode("\n\t\t"));
    CXMLDOMElement p = f.Element("SelectedProcedure");
    p.setAttribute("pid", _variant_t(f.procId()));
    s.appendChild(p);
    s.appendChild(f.doc.createTextNode("\n\t"));
  }
  CXMLDOMNodeList orig = f.root.selectNodes("//OriginProcedure");
  for (long i = 0; i < orig.GetLength(); ++i) {
    CXMLDOMElement o = orig.GetItem(i);
    // Only the first entry with this procedure's id is marked as selected; the others stay as the
    // template has them.
    if (K100FAttr(o, "pid") != f.procId()) continue;
    o.setAttribute("selected", _variant_t("yes"));
    break;
  }
}

// Hands out the form's attachment slots in order: the CSV file first, then the attorney's
// certificate if there is one, then the record's attachments. Slots whose attId belongs to another
// procedure are passed over and not counted.
void K100FFillAttachments(K100FFill& f) {
  const StK100SHINSEIINFO& r = f.rec;
  const bool cert = *r.certificatePath && r.attorneyFlag == 1;
  // The CSV slot is not in this number, which is why the loop runs while left is at least 0. Two
  // attachments and a certificate give 3, and the turns with 3, 2, 1 and 0 fill four slots.
  long left = static_cast<long>(r.attachments.size()) + (cert ? 1 : 0);
  // The range check guards the array; a procedure outside 0 to 6 gets names without a prefix.
  const char* prefix = r.procedure >= 0 && r.procedure < 7 ? kK100FPrefixes[r.procedure] : "";
  auto ext = [](const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
  };
  CXMLDOMNodeList atts = f.root.selectNodes("//Attachment");
  long k = 0;
  size_t a = 0;
  for (long i = 0; i < atts.GetLength() && left >= 0; ++i) {
    CXMLDOMElement e = atts.GetItem(i);
    if (K100FAttr(e, "attId").find(f.procId()) == std::string::npos) continue;
    CXMLDOMElement child = e.GetFirstChild();
    std::string name, file;
    if (k == 0) {
      name = "添付書類０１", file = r.targetKind == 0 ? "SHFD0006.csv" : "KPFD0006.csv";
    } else if (k == 1 && cert) {
      name = "提出代行に関する証明書", file = prefix + std::to_string(1) + ext(r.certificatePath);
    } else if (a < r.attachments.size()) {
      name = K100FHyphen(r.attachments[a].name, 129);
      // k is the slot number, so the numbering goes on behind the certificate: with one, the first
      // attachment gets 2, without one it gets 1. The index a counts the record's attachments
      // separately.
      file = prefix + std::to_string(k) + ext(r.attachments[a].fileName);
      ++a;
    }
    e.setAttribute("attName", _variant_t(name.c_str()));
    if (!child.IsEmpty()) child.SetText(file.c_str());
    --left, ++k;
  }
}

// Called where a record's corporate number has gone into the form: for column B001 and for area
// LSMd2b558FbnCUey. A form that holds both leads to two entries.
void K100FLogCorporate() {
  ClMnLogMgr* mn = ClMnLogMgr::Instance();
  mn->Init();
  mn->InsertMnLogData(8100, 27001, 5, 0, 0);
}

void K100FFillInput(K100FFill& f, bool corporateSaved) {
  const StK100SHINSEIINFO& r = f.rec;
  const bool corp = r.corporate == 1;
  CConvYmd ymd;
  LONG today = 0;
  ymd.GetNowDate(&today);
  char todayText[64] = {};
  // B009 to B011 cut this text by position: four characters for the year, two from offset 5 for
  // the month, the last two for the day. "2024/04/05" gives "2024", "4" and "5".
  ymd.ConvSeireki(todayText, today, 0);
  const std::string t = todayText;
  // Stays 0 unless the conversion sets it, and 0 later leaves the year of submission empty.
  LONG submit = 0;
  ymd.ConvSeireki(&submit, (std::string(r.submitYear) + "/" + r.submitMonth + "/" + r.submitDay).c_str());
  // Gives the value of one basic column. False means the id is unknown and the column keeps the
  // template's text; true with an empty value clears the column. The two must not be confused when
  // ids are added.
  auto basic = [&](const std::string& id, std::string* v) -> bool {
    static const char* const kEmpty[] = {"B045", "B046", "B047", "B042", "B043", "B044", "B038", "eTaxID", "eTaxPW",
                                         "delegatorETaxID", "elTaxID", "elTaxPW", "delegatorElTaxID"};
    for (const char* e : kEmpty)
      if (id == e) return v->clear(), true;
    // The entries are functions, so only the value asked for is converted. They capture by
    // reference and are used up before this call returns. The company columns B001 to B003, B019,
    // B020 and B041 are empty unless the applicant is a corporation.
    const std::map<std::string, std::function<std::string()>> table = {
        {"B001", [&] { return corp ? std::string(r.corporateNumber) : ""; }},
        {"B002", [&] { return corp ? K100FHyphen(r.tradeName, 51) : ""; }},
        {"B003", [&] { return corp ? K100FHyphen(r.tradeReading, 121) : ""; }},
        {"B019", [&] { return corp ? std::string(r.legalFormName) : ""; }},
        {"B041", [&] { return corp && std::string(r.legalFormName) == "その他" ? K100FHyphen(r.otherLegalForm) : ""; }},
        {"B020", [&] { return corp ? std::string(r.legalFormAfter ? "後" : "前") : ""; }},
        {"B004", [&] { return K100FPostal(r.compPostal); }},
        {"B005", [&] { return K100FFull(r.compPrefecture); }},
        {"B006", [&] { return K100FHyphen(r.compCity); }},
        {"B007", [&] { return K100FHyphen(r.compStreet); }},
        {"B039", [&] { return K100FHyphen(r.compRest); }},
        {"B008", [&] { return std::string(r.compTel1); }},
        {"B017", [&] { return std::string(r.compTel2); }},
        {"B018", [&] { return std::string(r.compTel3); }},
        {"B009", [&] { return K100FNumText(t.substr(0, 4)); }},
        {"B010", [&] { return K100FNumText(t.size() > 6 ? t.substr(5, 2) : ""); }},
        {"B011", [&] { return K100FNumText(t.size() >= 2 ? t.substr(t.size() - 2) : ""); }},
        {"B012", [&] { return K100FHyphen(r.repFamily); }},
        {"B021", [&] { return K100FHyphen(r.repGiven); }},
        {"B013", [&] { return K100FHyphen(r.repFamilyKana, 31); }},
        {"B022", [&] { return K100FHyphen(r.repGivenKana, 31); }},
        {"B014", [&] { return K100FPostal(r.repPostal); }},
        {"B015", [&] { return std::string(r.repPrefecture); }},
        {"B023", [&] { return K100FHyphen(r.repCity); }},
        {"B024", [&] { return K100FHyphen(r.repStreet); }},
        {"B040", [&] { return K100FHyphen(r.repRest); }},
        {"B016", [&] { return std::string(r.repTel1); }},
        {"B025", [&] { return std::string(r.repTel2); }},
        {"B026", [&] { return std::string(r.repTel3); }},
        {"B048", [&] { return std::string(r.repMail); }},
        {"B030", [&] { return K100FHyphen(std::string(r.appFamily) + "　" + r.appGiven); }},
        {"B031", [&] { return K100FHyphen(std::string(r.appPrefecture) + r.appCity + r.appStreet + r.appRest); }},
        {"B032", [&] { return std::string(r.appSex == 1 ? "1" : r.appSex == 0 ? "3" : "2"); }},
        {"B033", [&] { return r.appBirth ? std::to_string(r.appBirth) : std::string(); }},
        {"B034", [&] { return std::string(r.appMail); }},
        {"B035", [&] { return std::string(r.appTel1); }},
        {"B036", [&] { return std::string(r.appTel2); }},
        {"B037", [&] { return std::string(r.appTel3); }},
        {"B049", [&] { return corporateSaved ? K100FHyphen(r.agentName, 51) : ""; }},
        {"B050", [&] { return corporateSaved ? K100FHyphen(r.agentReading, 121) : ""; }},
    };
    auto it = table.find(id);
    if (it == table.end()) return false;
    *v = it->second();
    // Logged only when a corporation's number is really handed out, not when the column is
    // cleared.
    if (id == "B001" && corp) K100FLogCorporate();
    return true;
  };
  CXMLDOMNodeList cols = f.root.selectNodes("//BasicColumn");
  for (long i = 0; i < cols.GetLength(); ++i) {
    CXMLDOMElement c = cols.GetItem(i);
    std::string v;
    // The column's last child is the element that holds the value; the label and other children
    // are left alone.
    if (basic(K100FAttr(c, "columnid"), &v)) K100FWriteValue(f.doc, c.GetLastChild(), v.c_str());
  }
  const bool pension = r.targetKind == 0;
  // Stands in for a null destination, so that the submission columns are cleared instead of
  // keeping the template's text.
  const StK100TEISHUTSUSAKI none{};
  const StK100TEISHUTSUSAKI& d = f.dest ? *f.dest : none;
  const std::string detail = std::string(d.detail).substr(0, 1023);
  // The two targets use different column ids for the same three values: name, detail and code.
  const std::map<std::string, std::string> sub = pension
      ? std::map<std::string, std::string>{{"S031", d.name}, {"S032", detail}, {"S033", d.code}}
      : std::map<std::string, std::string>{{"S091", d.name}, {"S092", detail}, {"S093", d.code}};
  CXMLDOMNodeList subs = f.root.selectNodes("//SubmissionColumn");
  for (long i = 0; i < subs.GetLength(); ++i) {
    CXMLDOMElement c = subs.GetItem(i);
    auto it = sub.find(K100FAttr(c, "columnid"));
    if (it != sub.end()) K100FWriteValue(f.doc, c.GetLastChild(), it->second.c_str());
  }
  // Fragments by area id.
  const std::string count = std::to_string(r.csvLines);
  // Puts the number of CSV lines into the box of the chosen procedure and "0" into the others.
  // With procedure 2 and 5 lines, the box for 2 and the total for procedures 0 to 5 show "5"; the
  // boxes of procedure 6 show "0".
  auto countIf = [&](bool yes) { return yes ? count : std::string("0"); };
  const std::string created = r.csvCreated;
  // Cuts a number out of the CSV's creation date by position: "20240405" gives "2024" for (0, 4)
  // and "4" for (4, 2). A text that is too short gives "0".
  auto part = [&](size_t at, size_t n) { return K100FNumText(created.size() >= at + n ? created.substr(at, n) : ""); };
  const std::string day2 = created.size() >= 2 ? K100FNumText(created.substr(created.size() - 2)) : "0";
  // The converted date is one number with the year in front: 20240405 / 10000 is 2024.
  const std::string sYear = submit ? std::to_string(submit / 10000) : "";
  const std::string sMonth = K100FNumText(r.submitMonth), sDay = K100FNumText(r.submitDay);
  const long p = r.procedure;
  const bool att = r.attorneyFlag == 1;
  std::map<std::string, std::string> frag;
  if (pension) {
    // Keys are the area-id attributes of the form's fragments. An id listed with an empty text
    // clears its fragment, while an id missing from the table keeps what the template holds. With
    // an attorney, the first area takes the attorney's number instead of the joined office
    // symbols.
    frag = {
        {"vds5VuZ7stvTAhNU", att ? std::string(r.attorneyNumber)
                                 : std::string(r.officeSymbol1) + r.officeSymbol2 + K100FKana(r.officeSymbol3)},
        {"60BiieGYi39kjjN0", K100FNumText(r.mediaSerial)},
        {"nx6mM8uDesBAJ6f5", part(0, 4)}, {"mFM5GEuvhMrfa2cP", part(4, 2)}, {"xkGfYMwfBuY2DmzB", day2},
        {"RdkvCzHAWmVRpK7D", r.csvSymbol1}, {"fORLdm1TvPTtbpS0", r.csvSymbol2},
        {"V7Q04XAOeLrnEpzi", K100FKana(r.csvSymbol3)}, {"EDMVyNm487LmuwYH", r.csvOfficeNumber},
        {"3FJgp6vk3KCwnTPG", countIf(p == 0)}, {"xmaKeLBKRaycD9xU", countIf(p == 1)},
        {"3ZgnjEl1pRlPGUkM", countIf(p == 2)}, {"K3DX5LTtxnfS6l06", countIf(p == 3)},
        {"oPh4hLINTHYRU6t6", countIf(p == 4)}, {"ScXfYO0caJuRui2C", countIf(p == 5)},
        {"A2gzvxSwnGyyNoI8", "0"}, {"Rcxa3f2SnjkOK9Vw", "0"}, {"4d0Ir0X7TZrx2Vef", countIf(p >= 0 && p <= 5)},
        {"WG5vueMwAKgXUnTN", countIf(p == 6)}, {"555kvjGRBDPWP4Va", countIf(p == 6)},
        {"ugzaBy3aHyGTsMYV", ""}, {"kgMVWrwRgCXbCeks", ""},
        {"AhRVKKmU5Fsr3uL5", K100FPostal(r.postal)}, {"GGEM3HzwSw2Tw6uT", K100FFull(r.prefecture)},
        {"vgfLzxFrDdXdt7h7", K100FHyphen(r.city)}, {"nB68KUW6uJLUkkuW", K100FHyphen(r.street)},
        {"hggM4XCEpyvHJk4f", K100FHyphen(r.addressRest)}, {"EnaXxth5AgY4wgrp", K100FHyphen(r.officeName)},
        {"Tk6Nx5EP5gVsx8mL", K100FHyphen(r.ownerFamily)}, {"U4kdH4gXxZrcZU8K", K100FHyphen(r.ownerGiven)},
        {"nvndhUNvC36XpW4z", r.tel1}, {"tyuIPpvDQ45sLA8E", r.tel2}, {"8cC1WlVuQOhw6puF", r.tel3},
        {"4hf6awGfxn3R3Try", sYear}, {"AVaSh47GDAwFS5hL", sMonth}, {"eWysf8CVLuMYna6S", sDay},
        {"wvNYnRDBmPJnRcsz", att ? K100FHyphen(r.attorneyFamily) : ""},
        {"PaPHezDTfv8SUkGN", att ? K100FHyphen(r.attorneyGiven) : ""},
        {"pLY3uMpCPRUnESKB", r.paperNotice == 1 ? "希望します" : ""},
        {"m6hgcPcPpGFAbN5C", r.mailAttachments == 1 ? "該当する" : ""}, {"GO9ovXd96iqeBK6J", "該当する"},
    };
  } else {
    // The same data under the other form's ids. The differences matter: here the choices for paper
    // notice and mailed attachments are written as "on" instead of a phrase, the prefecture is not
    // widened, and the corporate number, union code and destination name are added.
    frag = {
        {"Sx8U6YWP45G2Bgpx", att ? std::string(r.attorneyNumber) : std::string(r.csvOfficeNumber)},
        {"2rxyBnpJALLNHoMN", K100FNumText(r.mediaSerial)},
        {"TrfBAETvBtbLwyDW", part(0, 4)}, {"bJp5t654YZ4sJ8Zh", part(4, 2)}, {"2gCXtefdz763SJap", day2},
        {"gc5z6m3phkKTXpTy", r.csvSymbol1}, {"MLgkgtkypykJcDWD", r.csvSymbol2},
        {"38BFh11fcxF1jowp", K100FKana(r.csvSymbol3)}, {"UtaSeL2HJx7U5dGc", r.csvOfficeNumber},
        {"HvkmEUXbNxwkMNuf", countIf(p == 0)}, {"53L1MMQtGsmI0RsM", countIf(p == 1)},
        {"biO8YdRCy1lGP7GE", countIf(p == 2)}, {"jONk8ARrqM0XrSEn", countIf(p == 3)},
        {"5b0LJkSzJ7ZJkDem", countIf(p == 4)}, {"DObMWKPzBXx4X894", countIf(p == 5)},
        {"7oW9LuMaJrXUTrf1", countIf(p >= 0 && p <= 5)},
        {"ckKktmdxHpTbcwVd", countIf(p == 6)}, {"B1ngifvM66bpUmw3", countIf(p == 6)},
        {"PKLua3ZwmZXTJyEr", K100FPostal(r.postal)}, {"Z5arT8cmFPCAHw62", ""}, {"BiiPrP95EDyVoygf", ""},
        {"4BKaybnvNeVF3fdg", r.prefecture},
        {"ZXJ5PEw6CK6hxxyG", K100FHyphen(r.city)}, {"b2afxRLApasWbM4y", K100FHyphen(r.street)},
        {"JhkedJOGqN4LHjAi", K100FHyphen(r.addressRest)}, {"RT2GNdDLLHCyEtkU", K100FHyphen(r.officeName)},
        {"kxRnTuxBc3Hcp8vp", K100FHyphen(r.ownerFamily)}, {"cHNYATbuMHKG4dcw", K100FHyphen(r.ownerGiven)},
        {"2X64Cmg4VeuPXZF4", r.tel1}, {"Xm3k0hLhxk4S1uIO", r.tel2}, {"zG4JXW43B6t57qOC", r.tel3},
        {"SffD45dXW4WwBudX", sYear}, {"bJRw72V7gATkbs2v", sMonth}, {"FKVDK2BxJRcKkpJu", sDay},
        {"xURwa4dV6VtrdeHu", att ? K100FHyphen(r.attorneyFamily) : ""},
        {"6NKZgApPerhJecYy", att ? K100FHyphen(r.attorneyGiven) : ""},
        {"zdeU5xtukrzcBs7w", r.paperNotice == 1 ? "on" : ""},
        {"LSMd2b558FbnCUey", corp ? std::string(r.corporateNumber) : "9111111111111"},
        {"B7rFnGRrBmBRAvx6", r.unionCode}, {"Ez5DwdMta6JW8VJX", K100FHyphen(d.name)},
        {"MRyyawcWwuEAF3Xn", r.mailAttachments == 1 ? "on" : ""}, {"NvoQzGN6ggDBc48W", "on"},
    };
  }
  CXMLDOMNodeList frags = f.root.selectNodes("//Fragment");
  for (long i = 0; i < frags.GetLength(); ++i) {
    CXMLDOMElement fr = frags.GetItem(i);
    // The value is expected as the third child, counting text nodes, so white space in the
    // template is part of the position.
    CXMLDOMElement third = fr.GetChildNodes().GetItem(2);
    // Node type 1 is an element. If the third child is missing or is not a Value element, one is
    // inserted at that place, followed by a text node that keeps the indentation. This happens
    // before the id is looked up, so fragments without an entry in the table get an empty Value
    // too.
    if (third.IsEmpty() || third.GetNodeType() != 1 || std::string(third.GetBaseName().GetString()) != "Value") {
      CXMLDOMElement value = f.Element("Value");
      fr.insertBefore(value, third);
      fr.insertBefore(f.doc.createTextNode("\n\t\t\t\t\t\t\t"), fr.GetChildNodes().GetItem(3));
      third = value;
    }
    const std::string id = K100FAttr(fr, "area-id");
    auto it = frag.find(id);
    if (it == frag.end()) continue;
    K100FWriteValue(f.doc, third, it->second.c_str());
    if (id == "LSMd2b558FbnCUey" && corp) K100FLogCorporate();
  }
}

std::string K100FNum(long v) { return std::to_string(v); }

// The nine applicant-data lines of a record, quoted where a text needs it.
std::vector<std::vector<std::string>> K100FApplicantLines(const StK100SHINSEIINFO& r) {
  // The place in this list is the item number less one, and the order of the fields is the stored
  // format: a reader has to split by the same positions. Moving or inserting a field would shift
  // the values of rows already saved. The representative is spread over items 5 and 6 and the
  // applicant over 7 and 8, where 8 also holds the destination, office and union.
  return {
      {r.postal, K100FNum(r.prefectureIndex), r.city, r.street, r.addressRest, r.officeName, r.ownerFamily,
       r.ownerGiven, r.tel1, r.tel2, r.tel3, K100FNum(r.mailAttachments), K100FNum(r.paperNotice)},
      {K100FNum(r.attorneyFlag), r.attorneyNumber, r.attorneyFamily, r.attorneyGiven, r.certificatePath},
      {K100FNum(r.corporate), r.corporateNumber, r.tradeName, r.tradeReading, K100FNum(r.legalForm),
       r.otherLegalForm, K100FNum(r.legalFormAfter)},
      {r.compPostal, K100FNum(r.compPrefIndex), r.compPrefecture, r.compCity, r.compStreet, r.compRest, r.compTel1,
       r.compTel2, r.compTel3},
      {r.repFamily, r.repGiven, r.repFamilyKana, r.repGivenKana, r.repPostal, K100FNum(r.repPrefIndex), r.repCity},
      {r.repStreet, r.repRest, r.repTel1, r.repTel2, r.repTel3, r.repMail},
      {r.appFamily, r.appGiven, K100FNum(r.appBirth), K100FNum(r.appSex), K100FNum(r.appPrefIndex), r.appCity,
       r.appStreet, r.appRest},
      {r.appMail, r.appTel1, r.appTel2, r.appTel3, K100FNum(r.destPrefecture), K100FNum(r.destMunicipality),
       K100FNum(r.officeId), K100FNum(r.unionId)},
      {r.agentName, r.agentReading},
  };
}

}  // namespace

// Writes the serial into the input form without touching its other values, so no application
// record is needed. The folder must end with a backslash, as the file name is added directly.
long ClK100Proc::UpdateFormMediaSerial(const char* folder, long serial) {
  if (!folder) return kK100FBadArg;
  std::string path = folder;
  // The form lies one level above the attachments: "C:\w\Attachments\" becomes
  // "C:\w\UnityInputForm.xml". The 12 is the length of the part removed, backslash included.
  for (size_t at; (at = path.find("Attachments\\")) != std::string::npos;) path.erase(at, 12);
  path += "UnityInputForm.xml";
  try {
    CXMLDOMDocument doc;
    if (!doc.load(path.c_str())) return -1;
    return K100FSetSerial(doc, path, serial);
  } catch (const _com_error&) {
    return -1;
  }
}

namespace {

// Looks for one area id, writes its third child and stops. Unlike K100FFillInput it creates no
// Value element: if there is no third child, nothing is written.
long K100FSetSerial(CXMLDOMDocument& doc, const std::string& path, long serial) {
  CXMLDOMNodeList frags = doc.GetDocumentElement().selectNodes("//Fragment");
  for (long i = 0; i < frags.GetLength(); ++i) {
    CXMLDOMElement frag = frags.GetItem(i);
    _variant_t id = frag.getAttribute("area-id");
    // The null test comes first, since a fragment may have no area-id to read.
    if (id.vt == VT_NULL || id.Text() != "2rxyBnpJALLNHoMN") continue;
    CXMLDOMElement third = frag.GetChildNodes().GetItem(2);
    if (!third.IsEmpty()) K100FWriteValue(doc, third, std::to_string(serial).c_str());
    break;
  }
  doc.save(path.c_str());
  return 0;
}

}  // namespace

// Counts the files of a folder whose names end in one of the extensions, ignoring case. The folder
// must end with a backslash, because names are added to it directly. Subfolders are not counted
// even if their names match.
long ClK100Proc::CountFiles(const char* folder, const char* extensions, long* count) {
  if (!folder || !count) return kK100FBadArg;
  *count = 0;
  std::vector<std::string> exts;
  // Splits at the bars: ".xml|.zip" gives ".xml" and ".zip". Null gives a single empty entry,
  // which is skipped when comparing, so the count is then 0.
  for (std::string rest = extensions ? extensions : "";;) {
    const size_t bar = rest.find('|');
    exts.push_back(rest.substr(0, bar));
    if (bar == std::string::npos) break;
    rest = rest.substr(bar + 1);
  }
  std::vector<std::string> names;
  ListFolder(folder, &names);
  for (const std::string& n : names) {
    if (std::filesystem::is_directory(wp::ToHostPath(std::string(folder) + n))) continue;
    for (const std::string& e : exts)
      if (!e.empty() && n.size() >= e.size() && strcasecmp(n.c_str() + n.size() - e.size(), e.c_str()) == 0) {
        ++*count;
        // A file counts once, even if several extensions fit it.
        break;
      }
  }
  return 0;
}

long ClK100Proc::PrepareForms(const char* folder, StK100SHINSEIINFO* rec, StK100TEISHUTSUSAKI* dest) {
  if (!folder || !rec) return kK100FBadArg;
  // FillFormFile gets only a path and takes the record and destination from the members, so the
  // application must be set before the loop.
  SetApplication(rec, dest);
  long n = 0;
  // A folder with only a ZIP file passes this check as well, although the loop below fills nothing
  // but XML files.
  CountFiles(folder, ".xml|.zip", &n);
  if (n == 0) {
    ClMsgMgr::Instance()->SetDtlMsg((std::string(folder) + "*.xml").c_str());
    return -10026;
  }
  // The forms are rewritten one after the other and the first error ends the loop, so forms filled
  // before it keep their new content.
  std::vector<std::string> names;
  ListFolder(folder, &names);
  for (const std::string& name : names)
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".xml") == 0 &&
        !std::filesystem::is_directory(wp::ToHostPath(std::string(folder) + name)))
      if (long r = FillFormFile((std::string(folder) + name).c_str()); r < 0) return r;
  // The company is read only for the log entries below, which are written once the forms have been
  // filled.
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  ClLogMgr* log = ClLogMgr::Instance();
  // The log takes its texts in the order they are set: first the company, then the procedure. The
  // second log below is given the same two.
  log->SetArray(comp.CompanyName);
  log->SetArray(GetProcedureName(rec->procedure));
  log->InsertLogData(8100, 27000, 5, 0, 0);
  ClMnLogMgr* mn = ClMnLogMgr::Instance();
  mn->Init();
  mn->SetArray(comp.CompanyName);
  mn->SetArray(GetProcedureName(rec->procedure));
  mn->InsertMnLogData(8100, 27000, 5, 0, 0);
  return 0;
}

// Loads one form, fills it and saves it under the same path. It depends on the record set
// beforehand, and a correction also needs m_reference, the receipt number of the application it
// corrects.
long ClK100Proc::FillFormFile(const char* path) {
  if (!path) return kK100FBadArg;
  if (!m_record) return kK100FBadArg;
  // The status detail gave the receipt number; without it no correction goes.
  if (m_record->mode == 1 && m_reference.empty()) {
    ClMsgMgr::Instance()->SetDtlMsg("訂正する申請の受付番号がありません。申請状況の詳細から訂正してください。");
    return kK100FBadArg;
  }
  try {
    CXMLDOMDocument doc;
    if (!doc.load(path)) return -1;
    // The receipt number is passed on only for a correction and is empty otherwise.
    K100FFill fill{doc, doc.GetDocumentElement(), *m_record, m_dest, m_record->mode == 1 ? m_reference : ""};
    const std::string base = fill.root.GetBaseName().GetString();
    // An XML file with another root is no form of this kind: it is left unsaved and counts as
    // success, so other files may lie in the folder.
    if (base != "UAIF" && base != "UNIF") return 0;
    K100FCommon(fill);
    if (base == "UAIF") {
      K100FFillAttachments(fill);
    } else {
      // What matters here is whether a corporate number was saved with the authentication method:
      // only then does the input form receive the agent's name and reading (B049, B050).
      std::string corp;
      long method = 0;
      GetSavedAuth(&method, &corp);
      K100FFillInput(fill, !corp.empty());
    }
    doc.save(path);
    return 0;
  } catch (const _com_error& e) {
    // Passes the COM error on as the message's detail; the file keeps its content if the error
    // came before the save.
    ClMsgMgr::Instance()->SetDtlMsg(e);
    return -1;
  }
}

// Finds the text a user knows for a form item's id. The label is set to the id itself first, so an
// id that is not found still returns 0 with something to show.
long ClK100Proc::GetFormLabel(long kind, const char* id, std::string* label) {
  if (kind == 0 || !id || !*id || !label) return kK100FBadArg;
  // Kind 0 and empty arguments are reported above as bad arguments; any other unknown kind gives
  // -1. Either way the label is not touched.
  if (kind != 1 && kind != 2) return -1;
  *label = id;
  char exe[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(exe);
  // Reads the templates in the RTF folder below the program's path, not the filled copies in the
  // working folder. Kind 1 is the attachment form, kind 2 the input form.
  const std::string path = std::string(exe) + "RTF\\" + (kind == 1 ? "UnityAttachmentInputForm.xml" : "UnityInputForm.xml");
  try {
    CXMLDOMDocument doc;
    if (!doc.load(path.c_str())) return -1;
    CXMLDOMElement root = doc.GetDocumentElement();
    // Returns the first child element with that name, or an empty element if there is none. The
    // base name is compared, so a namespace prefix does not matter.
    auto childOf = [](const CXMLDOMElement& parent, const char* tag) {
      CXMLDOMNodeList kids = parent.GetChildNodes();
      for (long i = 0; i < kids.GetLength(); ++i) {
        CXMLDOMElement k = kids.GetItem(i);
        if (k.GetNodeType() == 1 && std::string(k.GetBaseName().GetString()) == tag) return k;
      }
      return CXMLDOMElement();
    };
    // Writes a heading and label that are equal only once: "A" and "A" give "A", while "A" and "B"
    // give "A-B".
    auto joined = [](const std::string& head, const std::string& tail) { return head == tail ? head : head + "-" + tail; };
    if (kind == 1) {
      CXMLDOMNodeList atts = root.selectNodes("//Attachment");
      for (long i = 0; i < atts.GetLength(); ++i)
        if (K100FAttr(atts.GetItem(i), "attId") == id) return *label = K100FAttr(atts.GetItem(i), "attName"), 0;
      return 0;
    }
    // The three kinds of fields are searched in turn, basic columns, submission columns, then
    // fragments, and the first hit wins.
    CXMLDOMNodeList cols = root.selectNodes("//BasicColumn");
    for (long i = 0; i < cols.GetLength(); ++i) {
      CXMLDOMElement c = cols.GetItem(i);
      if (K100FAttr(c, "columnid") != id) continue;
      // The category is a child of the column's grandparent, so this depends on the nesting of the
      // template. Without a category the label stays the id.
      CXMLDOMElement cat = childOf(c.GetParentNode().GetParentNode(), "BasicCategory");
      if (!cat.IsEmpty()) *label = joined(K100FAttr(cat, "categoryName"), K100FAttr(c, "label"));
      return 0;
    }
    CXMLDOMNodeList subs = root.selectNodes("//SubmissionColumn");
    for (long i = 0; i < subs.GetLength(); ++i)
      if (K100FAttr(subs.GetItem(i), "columnid") == id) return *label = K100FAttr(subs.GetItem(i), "label"), 0;
    CXMLDOMNodeList frags = root.selectNodes("//Fragment");
    for (long i = 0; i < frags.GetLength(); ++i) {
      CXMLDOMElement fr = frags.GetItem(i);
      // A fragment can be asked for by either of its two ids.
      if (K100FAttr(fr, "id") != id && K100FAttr(fr, "area-id") != id) continue;
      CXMLDOMElement subject = childOf(fr.GetParentNode().GetParentNode(), "Subject");
      // A fragment without a subject does not end the search; a later one with the same id may
      // have it.
      if (subject.IsEmpty()) continue;
      CXMLDOMElement lab = childOf(fr, "Label");
      *label = joined(K100FAttr(subject, "display-subject"), lab.IsEmpty() ? "" : lab.GetText().GetString());
      return 0;
    }
    return 0;
  } catch (const _com_error&) {
    return -1;
  }
}

// Reads one stored applicant line, item 1 to 9 as numbered by SaveApplicantInputs. A missing row
// gives kK100FNoRow, so the caller can tell "nothing saved yet" from a failed read; in both cases
// the text is left as it was.
long ClK100Proc::GetSavedInput(std::string* text, long item) {
  if (!text) return kK100FBadArg;
  StDLGIINFO rec{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetDlgitInfo(kK100FApplicant, item, &rec, &rows); r < 0) return r;
  if (!rows) return kK100FNoRow;
  *text = rec.SaveData;
  return 0;
}

long ClK100Proc::SaveApplicantInputs(const StK100SHINSEIINFO& rec) {
  const auto lines = K100FApplicantLines(rec);
  std::vector<std::string> joined;
  // Taken by value on purpose, as an empty field is added to the copy before joining.
  for (std::vector<std::string> f : lines) {
    f.emplace_back();
    joined.push_back(JoinCsvLine(f));
    // The length is measured in bytes after joining, so separators and quotes count too. The lines
    // are checked before the transaction starts, and one that is too long leaves the stored items
    // as they were.
    if (joined.back().size() > 256) {
      ClMsgMgr::Instance()->SetDtlMsg("申請者の入力内容が256バイトを超えています。");
      return kK100FBadArg;
    }
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  // Returning the first negative result from the function lets K100InTransaction see the failure,
  // so that the nine items are not left half new and half old.
  return K100InTransaction([&]() -> long {
    for (size_t i = 0; i < joined.size(); ++i)
      if (long r = g->UpdateDlgit(kK100FApplicant, static_cast<long>(i + 1), 0, joined[i].c_str(), 0); r < 0)
        return r;
    return 0;
  });
}

// Turns the record and the CSV rows into the structures of the overload that does the saving. Null
// for the destination becomes empty text.
long ClK100Proc::SaveSubmittedApps(const StK100SHINSEIINFO& rec, const std::vector<StK100CSVROW>& rows,
                                   const char* destination, const char* tempNumber) {
  StK100SaveApp app;
  app.targetKind = rec.targetKind, app.procedure = rec.procedure, app.destination = destination ? destination : "";
  std::vector<StK100SaveEmp> emps;
  for (const StK100CSVROW& r : rows) emps.push_back({r.code, r.name});
  // The applicant's input is stored only after the application itself has been saved; any result
  // other than 0 ends the method here.
  if (long r = SaveSubmittedApps(app, emps, tempNumber); r != 0) return r;
  return SaveApplicantInputs(rec);
}

// Saves a submission made for one employee's file. Unlike SaveSubmittedApps above, it passes the
// dependants along and does not store the applicant's input.
long ClK100Proc::SaveSubmittedFile(const StK100SHINSEIINFO& rec, const std::vector<StK100CSVROW>& rows,
                                   const char* destination, const char* tempNumber, const std::string& employee,
                                   const std::string& dependants) {
  StK100SaveApp app;
  app.targetKind = rec.targetKind, app.procedure = rec.procedure, app.destination = destination ? destination : "";
  StK100SaveEmp emp;
  emp.name = employee;
  // The code is found by name: the first row with exactly this name supplies it. If no row
  // matches, the employee is saved by name with the code at its initial value.
  for (const StK100CSVROW& r : rows)
    if (employee == r.name) {
      emp.code = r.code;
      break;
    }
  return SaveSubmittedApps(app, {emp}, tempNumber, {dependants});
}

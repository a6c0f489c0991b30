// The portal applications' input forms and applicant data: the media serial
// of the input form, and the applicant data of the last submission (DLGIT
// 6702 items 1 to 9), saved in one transaction.
#include <cstdio>
#include <cstring>
#include <string>

#include "ClGyomuMgr.h"
#include "ClK100Proc.h"
#include "ClMsgMgr.h"
#include "ClXmlDom.h"
#include "K100Records.h"
#include "K100Txn.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "com/variant.h"

namespace {

constexpr long kK100FBadArg = -10007;
constexpr long kK100FNoRow = -10102;
constexpr long kK100FApplicant = 6702;

// A value into its holder: the template's text goes, a CDATA section holds
// the value.
void K100FWriteValue(CXMLDOMDocument& doc, CXMLDOMElement holder, const char* value) {
  holder.SetText("");
  holder.appendChild(doc.createCDATASection(value));
}

long K100FSetSerial(CXMLDOMDocument& doc, const std::string& path, long serial);

std::string K100FNum(long v) { return std::to_string(v); }

// The nine applicant-data lines of a record, quoted where a text needs it.
std::vector<std::vector<std::string>> K100FApplicantLines(const StK100SHINSEIINFO& r) {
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

long ClK100Proc::UpdateFormMediaSerial(const char* folder, long serial) {
  if (!folder) return kK100FBadArg;
  std::string path = folder;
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

long K100FSetSerial(CXMLDOMDocument& doc, const std::string& path, long serial) {
  CXMLDOMNodeList frags = doc.GetDocumentElement().selectNodes("//Fragment");
  for (long i = 0; i < frags.GetLength(); ++i) {
    CXMLDOMElement frag = frags.GetItem(i);
    _variant_t id = frag.getAttribute("area-id");
    if (id.vt == VT_NULL || id.Text() != "2rxyBnpJALLNHoMN") continue;
    CXMLDOMElement third = frag.GetChildNodes().GetItem(2);
    if (!third.IsEmpty()) K100FWriteValue(doc, third, std::to_string(serial).c_str());
    break;
  }
  doc.save(path.c_str());
  return 0;
}

}  // namespace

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
  for (std::vector<std::string> f : lines) {
    f.emplace_back();
    joined.push_back(JoinCsvLine(f));
    if (joined.back().size() > 256) {
      ClMsgMgr::Instance()->SetDtlMsg("申請者の入力内容が256バイトを超えています。");
      return kK100FBadArg;
    }
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  return K100InTransaction([&]() -> long {
    for (size_t i = 0; i < joined.size(); ++i)
      if (long r = g->UpdateDlgit(kK100FApplicant, static_cast<long>(i + 1), 0, joined[i].c_str(), 0); r < 0)
        return r;
    return 0;
  });
}

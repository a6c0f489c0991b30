// The payslip printers on the real print path: the bonus statement report
// settings (R020, R030) choose the form by report type, and each printer's
// page is bound into that form by the print manager.
#include <string>

#include "ClCmnSupply.h"
#include "CoreModel.h"
#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "kyo_fixture.h"
#include "print/PrnMgr.h"
#include "wm_printlink.h"

namespace payprinttest {

// Fixture that puts the print link on the first test connection and lets go of the print manager
// after each test, so no bound page carries over to the next one.
class PayPrint : public kyotest::KyoDb {
 protected:
  void SetUp() override {
    KyoDb::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // tested here before conn_[0] is used.
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  }
  void TearDown() override {
    // The manager goes first, while the database of the base fixture is still up.
    if (ClPrnMgr* m = ClPrnMgr::Instance()) m->Release();
    KyoDb::TearDown();
  }
  // The text the bound page gave an object of the form.
  static std::string Text(const char* name) {
    IDispatch* objects = ClPrnMgr::Instance()->FormObjects();
    // A marker text makes a missing page look different from an object whose text is empty.
    if (!objects) return "(no page)";
    VARIANT o, t;
    VariantInit(&o);
    VariantInit(&t);
    // Two late-bound calls: the item method finds the object by name and leaves its dispatch
    // pointer in o, then the text property of that object fills t. Clearing both variants
    // afterwards releases the object and the string.
    wpcom::Invoke(objects, formeng::kItem, DISPATCH_METHOD, &o, {wpcom::VarBstr(name)});
    wpcom::Invoke(o.pdispVal, formeng::kObjectText, DISPATCH_PROPERTYGET, &t, {});
    std::string s;
    wpcom::VariantToText(t, &s);
    VariantClear(&t);
    VariantClear(&o);
    return s;
  }
};

TEST_F(PayPrint, BonusStatementTypesBindTheirForms) {
  StCMNPRINTFIELD c;
  c.strTitle = "賞与", c.nTitleSize = 13, c.strCompany = "見本商事", c.nNameSize = 1, c.strName = "山田太郎";
  c.nBumonKind = 0, c.nYakuKind = 1, c.nKodomoMode = 1, c.strTaxReduction = "30,000";
  const char* forms[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};
  for (const char* id : {"R020", "R030"}) {
    ClPrnMgr* m = ClPrnMgr::Instance();
    std::snprintf(m->m_szChohyoID, sizeof m->m_szChohyoID, "%s", id);
    m->SetProgId(id);
    for (short k = 0; k < 6; ++k) {
      SCOPED_TRACE(testing::Message() << id << " type " << k);
      ASSERT_EQ(m->SetChohyoIndex(k), 0);
      ASSERT_EQ(m->GetChohyoPos(), k);
      EXPECT_EQ(std::string(m->ChohyoInfo().strForm), forms[k]);
      // Reset so that the check after printing sees an error of this form and not of an earlier
      // one.
      m->SetErrCode(0);
      long r = 0;
      const char* probe = nullptr;
      std::string want = "30,000";
      // Each case fills a cell whose text can be told apart and reads the object that should show
      // it. Several take the last cells of an array: Fuuto[31] holds "32" and is expected in
      // T0232, G3[47] holds "48" and is expected in D0348_02, so an index off by one would show.
      switch (k) {
        case 0: { StKF210PRINTFIELD p; p.Shikyu[0] = {"基本給", "250,000"}; r = ClCmnKF210Supply().PrintOut(&c, &p); probe = "D04012"; want = "250,000"; break; }
        case 1: { StKF211PRINTFIELD p; p.Fuuto[31] = {"x", "32"}; r = ClCmnKF211Supply().PrintOut(&c, &p); probe = "T0232"; want = "32"; break; }
        case 2: { StKF230PRINTFIELD p; p.nRowCount = 20; p.strShikyuTotal = "9"; r = ClCmnKF230Supply().PrintOut(&c, &p); probe = "D0304232"; want = "9"; break; }
        case 3: { StKF231PRINTFIELD p; p.strSingle[3] = "7"; r = ClCmnKF231Supply().PrintOut(&c, &p); probe = "D0110072"; want = "7"; break; }
        case 4: { StKF232PRINTFIELD p; p.nRowCount = 1; p.Fuuto[19] = {"t", "20"}; r = ClCmnKF232Supply().PrintOut(&c, &p); probe = "T0220_1"; want = "20"; break; }
        default: { StA4YOKOPRINTFIELD p; p.nSize = 1; p.nGroup6 = 0; p.G3[47] = {"t", "48"}; r = ClCmnA4YOKOSupply().PrintOut(&c, &p); probe = "D0348_02"; want = "48"; }
      }
      EXPECT_EQ(r, 0);
      EXPECT_EQ(m->GetErrCode(), 0) << kyotest::Dtl();
      EXPECT_EQ(Text(probe), want);
      // This amount comes from the common part c, which the six forms share, not from the form's
      // own fields.
      EXPECT_EQ(Text("PayTaxReductionKin"), "30,000");
    }
    // The list type's name is the one the PDF split compares.
    ASSERT_EQ(m->SetChohyoIndex(5), 0);
    ASSERT_EQ(m->GetChohyoPos(), 5);
    EXPECT_EQ(std::string(m->ChohyoInfo().strTypeName), "A4 よこ帳票　賞与明細一覧");
    m->m_szChohyoID[0] = 0;
  }
}

}  // namespace payprinttest

// The cloud storage client without its service: it refuses every call that
// would need the service and says why, never pretending to have sent.
#include <gtest/gtest.h>

#include <string>

#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "Statictip.h"

namespace {

TEST(VarnelTest, SaysPlainlyThatTheServiceIsNotAvailable) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  ASSERT_NE(v, nullptr);
  ClMsgMgr::Instance()->SetDtlMsg("");
  EXPECT_EQ(v->Init(nullptr), 0);
  EXPECT_STREQ(ClMsgMgr::Instance()->GetDtlMsg(), ClVARNELMgr::NotAvailableText());
  v->SetAuthMode(1);
  EXPECT_EQ(v->Authenticate(1), 0);
  EXPECT_EQ(v->ChkVMDBAgreeInfo(), 0);
  EXPECT_EQ(v->SendTFile("C:\\x.pdf", 1), 0);
  int exists = 1;
  EXPECT_EQ(v->CheckSameFile("x.pdf", 1, &exists), 0);
  EXPECT_EQ(exists, 0);
  char page[512] = "stale", max[32] = "stale";
  EXPECT_EQ(v->GetLoginPage(page, sizeof page), 0);
  EXPECT_STREQ(page, "");
  EXPECT_EQ(v->GetStorageMaxVol(max, sizeof max), 0);
  EXPECT_STREQ(max, "");
  ClVARNELMgr::Release();
}

TEST(StatictipTest, HintTextsByNumber) {
  EXPECT_NE(ClStatictip::HintText(88), nullptr);
  EXPECT_NE(ClStatictip::HintText(89), nullptr);
  EXPECT_EQ(ClStatictip::HintText(1), nullptr);
  ClStatictip t;
  EXPECT_EQ(t.SetToolTip(nullptr, 17056, 88, 800, 30000, 500), 0);
}

}  // namespace

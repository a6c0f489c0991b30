// The cloud storage client without its service: it refuses every call that
// would need the service and says why, never pretending to have sent.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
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

// Questions answer "none" without a detail: their callers go on, and a
// detail left behind would show under the next, unrelated message. The
// refusals still give theirs.
TEST(VarnelTest, QuestionsLeaveNoDetailRefusalsGiveTheirs) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  ClMsgMgr* m = ClMsgMgr::Instance();
  char text[32] = {};
  int exists = 0;
  std::string name, remark;
  const std::function<long()> questions[] = {
      [&] { return v->ChkVMDBAgreeInfo(); },
      [&] { return v->GetStorageMaxVol(text, sizeof text); },
      [&] { return v->GetStorageUseVol(text, sizeof text); },
      [&] { return v->CheckSameFile("x.pdf", 1, &exists); },
      [&] { return v->GetCompanyDataByID(1, &name, &remark); },
  };
  for (size_t i = 0; i < std::size(questions); ++i) {
    m->SetDtlMsg("");
    EXPECT_EQ(questions[i](), 0) << i;
    EXPECT_STREQ(m->GetDtlMsg(), "") << i;
  }
  const std::function<long()> refusals[] = {
      [&] { return v->Init(nullptr); },
      [&] { return v->Authenticate(1); },
      [&] { return v->SendTFile("C:\\x.pdf", 1); },
      [&] { return v->ShowVMDBPage(nullptr, 0); },
  };
  for (size_t i = 0; i < std::size(refusals); ++i) {
    m->SetDtlMsg("");
    EXPECT_EQ(refusals[i](), 0) << i;
    EXPECT_STREQ(m->GetDtlMsg(), ClVARNELMgr::NotAvailableText()) << i;
  }
  m->SetDtlMsg("");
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

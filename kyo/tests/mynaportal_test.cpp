// The field checks of electronic application data: a table of cases per
// character class, the full-width lengths after conversion, the messages
// and their order, and the arguments that are refused.
#include <gtest/gtest.h>

#include <string>

#include "ClMynaportalData.h"
#include "com/textconv.h"
#include "win/cstring.h"

namespace {

struct Case {
  int target, procedure;
  const char* field;
  const char* value;
  long result;
  const char* error;  // the whole error text (CP932) when checked
};

std::string MynaUtf8(const std::string& s) { return wpcom::Cp932ToUtf8(s.c_str()); }

TEST(Mynaportal, EachClassAcceptsItsTextAndNamesWhatItBreaks) {
  const Case cases[] = {
      // Digits: every byte 0-9; a personal number has twelve of them.
      {0, 0, "個人番号情報-個人番号", "123456789012", 0, ""},
      {0, 0, "個人番号情報-個人番号", "", 0, ""},
      {0, 0, "個人番号情報-個人番号", "12345678901", -10829,
       "個人番号情報-個人番号：文字数が正しくありません(12文字, 省略可能)。\r\n"},
      {0, 0, "個人番号情報-個人番号", "1,234", -10829,
       "個人番号情報-個人番号：文字数が正しくありません(12文字, 省略可能)。数字以外の文字が含まれています。\r\n"},
      {0, 0, "生年月日-元号", " 1", -10829,
       "生年月日-元号：文字数が正しくありません(1文字, 省略不可)。数字以外の文字が含まれています。\r\n"},
      {0, 0, "生年月日-元号", "-", -10829, "生年月日-元号：数字以外の文字が含まれています。\r\n"},
      {0, 0, "事業所番号", "1.5", -10829, "事業所番号：数字以外の文字が含まれています。\r\n"},
      {1, 5, "被保険者整理番号", "", -10829, "被保険者整理番号：数字以外の文字が含まれています。\r\n"},
      // Kana: half-width katakana and spaces, never two spaces in a row.
      {0, 0, "被保険者氏名（カナ）", "ﾔﾏﾀﾞ ﾀﾛｳ", 0, ""},
      {0, 0, "被保険者氏名（カナ）", "", -10829,
       "被保険者氏名（カナ）：文字数が正しくありません(1～25文字, 省略不可)。\r\n"},
      {0, 0, "被保険者氏名（カナ）", "ﾔﾏﾀﾞ  ﾀﾛｳ", -10829, "被保険者氏名（カナ）：連続した半角スペースが含まれています。\r\n"},
      {0, 0, "被保険者氏名（カナ）", "yamada", -10829, "被保険者氏名（カナ）：カナ以外の文字が含まれています。\r\n"},
      {0, 0, "被保険者氏名（カナ）", "ﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳﾔﾏﾀﾞﾀﾛｳ山", -10829,
       "被保険者氏名（カナ）：文字数が正しくありません(1～25文字, 省略不可)。全角文字が含まれています。カナ以外の文字が含まれています。\r\n"},
      // Kana name: a half-width space between surname and given name.
      {1, 5, "被保険者氏名（カナ）", "ﾔﾏﾀﾞﾀﾛｳ", -10829, "被保険者氏名（カナ）：氏と名の間に半角スペースが必要です。\r\n"},
      {1, 5, "被保険者氏名（カナ）", "ﾔﾏﾀﾞ ﾀﾛｳ", 0, ""},
      // Letters and digits.
      {1, 0, "事業所番号（健保組合）", "12ｱ", -10829, "事業所番号（健保組合）：英数字以外の文字が含まれています。\r\n"},
      {1, 0, "事業所番号（健保組合）", "A12", 0, ""},
      // Full width, measured after conversion: 13 letters in 12 characters.
      {0, 0, "被保険者氏名（漢字）", "山田　太郎", 0, ""},
      {0, 0, "被保険者氏名（漢字）", "ABCDEFGHIJKLM", -10829,
       "被保険者氏名（漢字）：文字数が正しくありません(0～12文字, 省略可能)。\r\n"
       "　電子申請データの作成中に、出力文字数を超過しました。\r\n　全角12文字以内になるよう、登録文字を修正してください。\r\n"
       "　文字が溢れる場合は、正式な情報を書いたPDFを作成し、電子申請時に添付資料として提出してください。\r\n"},
      {0, 0, "被保険者氏名（漢字）", "山田  太郎", -10829, "被保険者氏名（漢字）：連続したスペースが含まれています。\r\n"},
      // Full-width name: a full-width space between the names.
      {1, 5, "被保険者氏名（漢字）", "山田太郎", -10829, "被保険者氏名（漢字）：氏と名の間に全角スペースが必要です。\r\n"},
      {1, 5, "被保険者氏名（漢字）", "山田 太郎", 0, ""},
      // No check.
      {0, 0, "被保険者整理番号", "何でも", 0, ""},
  };
  ClMynaportalData m;
  for (const Case& c : cases) {
    CString error = "before";
    const long r = m.CheckData(static_cast<EnTeishutuTaishoTyp>(c.target), static_cast<EnProcedureTyp>(c.procedure),
                               c.field, c.value, &error);
    EXPECT_EQ(r, c.result) << MynaUtf8(c.field) << " '" << MynaUtf8(c.value) << "'";
    EXPECT_EQ(MynaUtf8(error.GetString()), MynaUtf8(c.error)) << MynaUtf8(c.field) << " '" << MynaUtf8(c.value) << "'";
  }
}

TEST(Mynaportal, RefusedArgumentsLeaveTheTextAndOtherProceduresAreNotChecked) {
  ClMynaportalData m;
  CString error = "kept";
  const auto check = [&](int target, int procedure, const char* field, const char* value, CString* e) {
    return m.CheckData(static_cast<EnTeishutuTaishoTyp>(target), static_cast<EnProcedureTyp>(procedure), field, value,
                       e);
  };
  EXPECT_EQ(check(0, 0, "被保険者氏名(カナ)", "ﾔﾏﾀﾞ ﾀﾛｳ", &error), -10007) << "half-width parentheses";
  EXPECT_EQ(check(2, 0, "被保険者氏名（カナ）", "ﾔﾏﾀﾞ ﾀﾛｳ", &error), -10007) << "target 2";
  EXPECT_EQ(check(0, 0, "被保険者氏名（カナ）", nullptr, &error), -10007);
  EXPECT_STREQ(error.GetString(), "kept");
  EXPECT_EQ(check(0, 0, "被保険者氏名（カナ）", "ﾔﾏﾀﾞ ﾀﾛｳ", nullptr), -10007);
  EXPECT_EQ(check(0, 10, "何でも", "x", &error), 0) << "procedure 10 is not checked";
  EXPECT_EQ(check(2, 8, "事業所情報数", "12", &error), 0) << "one table for both targets: the target is ignored";
  EXPECT_EQ(check(2, 8, "事業所情報数", "1234", &error), -10829);
}

}  // namespace

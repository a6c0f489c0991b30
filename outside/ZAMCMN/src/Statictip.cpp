// The hint tooltips of static controls: the static is subclassed only to
// relay the pointer to its tooltip. Hint texts are ours, by number; a
// dialog that needs another hint adds it to the table.
#include "Statictip.h"

#include "win/afxwnd.h"
#include "win/commctrl.h"
#include "win/ctl.h"
#include "win/wnd.h"

namespace {

struct Hint {
  long id;
  const char* text;
};
const Hint kHints[] = {
    {44, "作成（F12）で次の賞与年回を作成し、選択（F5）で一覧の賞与年回を現在賞与年回にします。削除（F4）できるのは最新の賞与年回だけです。"},
    {46, "支給倍率を掛ける基本額に加える項目を選びます。基本給は常に加算対象で、除外できません。\r\n"
         "支給グループを変えると、加算対象項目は基本給だけに戻ります。"},
    {88, "印刷・プレビューの前に、帳票タイトル・余白・倍率・プリンター・用紙などを「書式設定」で設定できます。"
         "設定は帳票タイプごとに保存され、次回の印刷にも使われます。"},
    {89, "「詳細設定」では、この帳票だけの出力条件（対象・並び順・印字項目など）を設定できます。"},
    {111, "表示する列にチェックを付け、上へ移動・下へ移動で列の並び順を変更します。\r\n付箋の列は先頭から移動できません。"},
    {113, "仮設定範囲で付箋を付ける対象者を選択して、仮設定ボタンを\r\nクリックすると、指定した付箋がこの画面上で表示されます。\r\n設定ボタンをクリックすると、社員情報の付箋に表示されます。"},
    {116, "タイムレコーダーから出力したファイルの形式を選択してください。\r\n"
          "MAXの3機種は同じ形式です。「固定形式」は社員コード・氏名・日付・出社時刻・退社時刻・外出時間をカンマで区切った形式です。"},
    {117, "取り込むファイルを指定してください。拡張子が「.csv」または「.txt」のファイルを取り込めます。"},
    {120, "日付変更時刻は、タイムカードの1日の区切りとなる時刻です。\r\n"
          "この時刻より前の打刻は前日の勤務として扱われます。"},
    {121, "カレンダーやタイムカードで、この就業基準を表示する文字の色を設定します。"},
    {122, "就業基準を選択して「基準変更」を押すと、名称・略名称・コメント・表示色を変更できます。"},
    {123, "チェックすると、勤務予定の画面で選択している日の就業基準と勤務時間だけを複写します。\r\n"
          "チェックしないときは、入力期間のすべての日を複写します。"},
    {247, "収入金額は、給与所得者本人が勤務先から受ける給料、賞与の総額となります。\r\n"
          "一方、合計所得金額は、総収入から必要経費を差し引いたものとなります。"},
    {248, "収入金額は、配偶者が勤務先から受ける給料、賞与の総額となります。\r\n"
          "一方、合計所得金額は、総収入から必要経費を差し引いたものとなります。"},
    {264, "給与所得者が所得金額調整控除の適用を受ける場合は「給与等の収入金額」ではなく「合計所得金額」で判定を行ってください。"},
    {265, "氏名の印刷サイズは「大」「中」「小」から選びます。氏名が長くて入りきらない場合は、選んだサイズより小さい文字で印刷されます。"},
};

const char kTipProp[] = "ZamStatictip";
const char kOldProcProp[] = "ZamStatictipProc";

LRESULT CALLBACK Relay(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto old = reinterpret_cast<WNDPROC>(GetProp(h, kOldProcProp));
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
    if (HWND tip = static_cast<HWND>(GetProp(h, kTipProp))) {
      MSG m{h, msg, wp, lp, 0, {0, 0}};
      SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
  }
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemoveProp(h, kTipProp);
    RemoveProp(h, kOldProcProp);
  }
  return old ? CallWindowProc(old, h, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
}

}  // namespace

const char* ClStatictip::HintText(long tip) {
  for (const Hint& h : kHints)
    if (h.id == tip) return h.text;
  return nullptr;
}

ClStatictip::~ClStatictip() {
  if (m_hStatic && IsWindow(m_hStatic)) SetProp(m_hStatic, kTipProp, nullptr);
  if (m_hTip && IsWindow(m_hTip)) DestroyWindow(m_hTip);
}

int ClStatictip::SetToolTip(CWnd* parent, UINT id, long tip, int initial, int autopop, int reshow) {
  const char* text = HintText(tip);
  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  HWND st = owner ? GetDlgItem(owner, static_cast<int>(id)) : nullptr;
  if (!text || !st) return 0;
  wp::InitControls();
  if (!m_hTip)
    m_hTip = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                            0, 0, owner, nullptr, nullptr, nullptr);
  if (!m_hTip) return 0;
  SendMessage(m_hTip, TTM_SETMAXTIPWIDTH, 0, 320);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_INITIAL, initial);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, autopop);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_RESHOW, reshow);
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = owner;
  ti.uId = reinterpret_cast<UINT_PTR>(st);
  ti.lpszText = const_cast<char*>(text);
  if (!SendMessage(m_hTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) return 0;
  if (!GetProp(st, kOldProcProp)) {
    SetProp(st, kOldProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtr(st, GWLP_WNDPROC)));
    SetWindowLongPtr(st, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Relay));
  }
  SetProp(st, kTipProp, m_hTip);
  m_hStatic = st;
  return 1;
}

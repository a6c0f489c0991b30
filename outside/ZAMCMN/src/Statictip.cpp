// The hint tooltips of static controls: the static is subclassed only to
// relay the pointer to its tooltip. Hint texts are ours, by number; a
// dialog that needs another hint adds it to the table.
#include "Statictip.h"

#include "win/afxwnd.h"
#include "win/commctrl.h"
#include "win/ctl.h"
#include "win/wnd.h"

namespace {

// Gives a static control a tooltip whose text is looked up by number in a fixed table. SetToolTip
// finds the text and the control, makes the tooltip window once per object, registers the control
// as a tool and puts Relay in front of its window procedure. Relay has no object to refer to, so
// the tooltip handle and the previous procedure travel as properties of the static itself. The
// destructor clears the tooltip property before it destroys the tooltip, while Relay stays in
// place until the static is destroyed.
struct Hint {
  long id;
  const char* text;
};
// HintText scans from the top, so the order of rows is free but a repeated id would never reach
// its second row. The \r\n breaks show as separate lines because SetToolTip gives the tooltip a
// maximum width.
const Hint kHints[] = {
    {36, "家族の名前・生年月日等を入力する画面が開きます。\r\nこの画面で入力した情報を社員情報設定扶養画面に反映することができます。"},
    {44, "作成（F12）で次の賞与年回を作成し、選択（F5）で一覧の賞与年回を現在賞与年回にします。削除（F4）できるのは最新の賞与年回だけです。"},
    {46, "支給倍率を掛ける基本額に加える項目を選びます。基本給は常に加算対象で、除外できません。\r\n"
         "支給グループを変えると、加算対象項目は基本給だけに戻ります。"},
    {51, "集計する支給年月の範囲を選びます。期間は開始年月から１年（１２か月）以内で指定してください。"},
    {52, "チェックすると、出勤日数・残業時間などの勤怠項目を集計表に表示します。"},
    {53, "全社員・在職社員のみ・退職社員のみから、集計する社員を選びます。"},
    {58, "集計する賞与の支給回の範囲を選びます。開始の支給回には終了の支給回と同じか、それより前の回を指定してください。"},
    {59, "チェックすると、賞与の勤怠項目を集計表に表示します。"},
    {60, "全社員・在職社員のみ・退職社員のみから、賞与を集計する社員を選びます。"},
    {81, "1～999の番号を入力します。支給項目の計算式は「05」とこの番号３桁（例：05001）で\r\nこのテーブルを参照します。"},
    {88, "印刷・プレビューの前に、帳票タイトル・余白・倍率・プリンター・用紙などを「書式設定」で設定できます。"
         "設定は帳票タイプごとに保存され、次回の印刷にも使われます。"},
    {89, "「詳細設定」では、この帳票だけの出力条件（対象・並び順・印字項目など）を設定できます。"},
    {111, "表示する列にチェックを付け、上へ移動・下へ移動で列の並び順を変更します。\r\n付箋の列は先頭から移動できません。"},
    {113, "仮設定範囲で付箋を付ける対象者を選択して、仮設定ボタンを\r\nクリックすると、指定した付箋がこの画面上で表示されます。\r\n設定ボタンをクリックすると、社員情報の付箋に表示されます。"},
    {114, "検索条件を指定すると、条件に合う社員だけが対象になります。\r\n条件を指定しない項目は、すべての社員が対象になります。"},
    {115, "「社員履歴情報」は社員情報の履歴と勤怠の集計から、「給与・賞与情報」は給与・賞与の支給結果から集計します。"},
    {116, "タイムレコーダーから出力したファイルの形式を選択してください。\r\n"
          "MAXの3機種は同じ形式です。「固定形式」は社員コード・氏名・日付・出社時刻・退社時刻・外出時間をカンマで区切った形式です。"},
    {117, "取り込むファイルを指定してください。拡張子が「.csv」または「.txt」のファイルを取り込めます。"},
    {119, "残業代推移表は給与・賞与の支給結果から集計します。情報取得元に「給与・賞与情報」を選んでください。"},
    {120, "日付変更時刻は、タイムカードの1日の区切りとなる時刻です。\r\n"
          "この時刻より前の打刻は前日の勤務として扱われます。"},
    {121, "カレンダーやタイムカードで、この就業基準を表示する文字の色を設定します。"},
    {122, "就業基準を選択して「基準変更」を押すと、名称・略名称・コメント・表示色を変更できます。"},
    {123, "チェックすると、勤務予定の画面で選択している日の就業基準と勤務時間だけを複写します。\r\n"
          "チェックしないときは、入力期間のすべての日を複写します。"},
    {125, "扶養区分の他に、同居または別居している一般障害者を扶養している場合は、「一般」に人数を入力してください。\r\n別居している特別障害者を扶養している場合は「特別」に人数を入力してください。"},
    {140, "チェックすると、年末調整の結果（年調年税額・源泉徴収税額）を控除項目に表示します。"},
    {141, "チェックすると、賞与で精算した年末調整の結果（年調年税額・源泉徴収税額）を控除項目に表示します。"},
    {165, "社員ごとに残業時間を区分（普通・深夜・休出・休出深夜・法内）と時間帯（限度時間まで・60時間まで・60時間超）ごとに入力します。\r\n"
          "残業代は時間と残業単価から計算されます。「残業代を手入力する」を選ぶと残業代も入力できます。"},
    {166, "60時間を超える残業の割増賃金の代わりに代替休暇を与える場合の、対象日数・対象残時間と取得日数を入力します。\r\n"
          "前々月の対象日数は当月までに取得し、前月の対象日数は翌月へ繰り越せます。"},
    {167, "過去の給与の残業時間と残業代を区分と時間帯ごとに入力します。残業代は入力した金額のまま保存されます。"},
    {177, "算定期間に指定した年月が属する保険年度の各保険料率が表示されます。\r\nこれらの値は労働保険料の集計の際に使用されます。\r\nまた、集計に使用する料率の値が異なる場合はこの画面で変更することができます。"},
    {178, "扶養親族の人数を入力してください。\r\n但し、平成23年以降は、年少扶養親族（0歳から15歳）は扶養控除の対象にならない上に、\r\n16歳から18歳までの扶養親族も、特定扶養親族の対象になりませんので、入力する際は注意が必要です。"},
    {179, "同居している特別障害者を扶養している場合は以下の欄のみ人数を入力してください。\r\n障害者区分の「特別」には人数を入力しないでください。\r\n平成23年以降は、年少扶養親族（0歳から15歳）は扶養控除の対象となりませんので、「一般」と区別して入力する必要があります。\r\nまた、16歳から18歳までの扶養親族も、特定扶養親族の対象になりませんので、入力する際は注意が必要です。"},
    {184, "チェックすると、集計期間に支給・控除のない項目も表示します。"},
    {185, "ファイル名に使えない文字（\\ / : * ? \" < > |）は入力できません。拡張子「.pdf」は自動で付きます。"},
    {186, "分割して出力すると、社員や部門などの単位ごとに別のファイルになります。単位とファイル名の付け方は「詳細」で設定します。"},
    {190, "チェックすると、集計した全社員の合計がゼロの項目を表示しません。"},
    {194, "扶養親族の人数を入力してください。\r\n年少扶養親族（0歳から15歳）は「16歳未満の扶養親族」に人数を入力してください。\r\n16歳から18歳までの扶養親族は特定扶養親族の対象になりませんので、「一般」に入力してください。"},
    {198, "チェックすると、電子帳票(PDF)を開くときにパスワードの入力が必要になります。パスワードは半角英数字20文字以内です。"},
    {199, "オンラインストレージにも同じ電子帳票(PDF)を保存します。保存するには、ストレージサービスに接続できる必要があります。"},
    {200, "しおり(目次)を付けると、社員や部門などの区切りから目的のページへ移動できます。"},
    {201, "分割する単位（社員コードなど）をファイル名の末尾に付けるか、先頭に付けるかを選びます。"},
    {202, "出力するファイルを選びます。同じ名前のファイルがすでにある行は赤で表示され、出力すると上書きされます。"},
    {211, "配偶者／被扶養者情報を入力せずに、扶養人数を直接入力する場合は、チェックをONに変更してください。"},
    {246, "扶養控除等(異動)申告書の「源泉控除対象配偶者」に配偶者が記載されている場合は、「源泉控除対象配偶者」をチェックしてください。\r\nまた、配偶者が「同一生計配偶者」で「障害者」に該当する場合は、「同一生計配偶者」をチェックした後、扶養-障害者の一般または特別に１を加算してください。"},
    {247, "収入金額は、給与所得者本人が勤務先から受ける給料、賞与の総額となります。\r\n"
          "一方、合計所得金額は、総収入から必要経費を差し引いたものとなります。"},
    {248, "収入金額は、配偶者が勤務先から受ける給料、賞与の総額となります。\r\n"
          "一方、合計所得金額は、総収入から必要経費を差し引いたものとなります。"},
    {249, "扶養控除等(異動)申告書の「源泉控除対象配偶者」に配偶者が記載されている場合は、「源泉控除対象配偶者」をチェックしてください。"},
    {250, "配偶者の「同居区分」が「同居」、「障害者区分」が「特別」の場合は、「同居特別障害者」をチェックしてください。"},
    {252, "事業所の所在地の都道府県を選びます。年金事務所へ提出する申請データに出力されます。"},
    {264, "給与所得者が所得金額調整控除の適用を受ける場合は「給与等の収入金額」ではなく「合計所得金額」で判定を行ってください。"},
    {265, "氏名の印刷サイズは「大」「中」「小」から選びます。氏名が長くて入りきらない場合は、選んだサイズより小さい文字で印刷されます。"},
    {272, "事業所整理記号は、郡市区符号（数字2桁）と事業所記号（英数字・半角カナ4文字まで）に分けて入力します。"},
    {279, "扶養親族が以下の条件に該当する場合、コンボボックスから対象の項目を選択してください。\r\nまた、複数の項目に該当する場合は、いずれか一つを選択してください。\r\n① 16歳以上30歳未満又は70歳以上：扶養親族が16歳以上30歳未満又は70歳以上の場合\r\n② 留学                                               ：①以外で、留学している場合\r\n③ 障害者                                           ：①以外で、障害者である場合\r\n④ 38万円以上の支払                        ：①以外で、38万円以上の支払がある場合"},
    {304, "特定親族1、2については、以下の条件を元に該当する方を選択してください。\r\n・合計所得58万円超100万円以下の19～22歳の親族 ：特定親族1\r\n・合計所得100万円超123万円以下の19～22歳の親族：特定親族2"},
    {305, "特定親族1、2については、以下の条件を元に人数を入力してください。\r\n・合計所得58万円超100万円以下の19～22歳の親族 ：特定親族1\r\n・合計所得100万円超123万円以下の19～22歳の親族：特定親族2\r\n\r\n尚、特定親族は令和8年から控除対象となる為、令和7年までは扶養等の数に集計されません。\r\n（扶養区分「対象外」と同じ扱いとなります）"},
};

// SetToolTip, Relay and the destructor must agree on these two names. The first property may be
// null while the static lives on; the second also marks the static as already subclassed.
const char kTipProp[] = "ZamStatictip";
const char kOldProcProp[] = "ZamStatictipProc";

LRESULT CALLBACK Relay(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Read before anything else, since the WM_NCDESTROY branch removes the property and the final
  // call still needs the procedure.
  auto old = reinterpret_cast<WNDPROC>(GetProp(h, kOldProcProp));
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
    if (HWND tip = static_cast<HWND>(GetProp(h, kTipProp))) {
      // The position reaches the tooltip in lp, in the static's client coordinates; the time and
      // screen point stay zero.
      MSG m{h, msg, wp, lp, 0, {0, 0}};
      SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
  }
  // WM_NCDESTROY is the last message a window gets, so the procedure is put back and both
  // properties are removed here, before the handle goes away.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemoveProp(h, kTipProp);
    RemoveProp(h, kOldProcProp);
  }
  return old ? CallWindowProc(old, h, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
}

}  // namespace

// The returned text is a literal that lives as long as the program, so callers may keep the
// pointer. Null means the number has no hint.
const char* ClStatictip::HintText(long tip) {
  for (const Hint& h : kHints)
    if (h.id == tip) return h.text;
  return nullptr;
}

ClStatictip::~ClStatictip() {
  // With the property null, Relay goes on passing messages to the old procedure but sends nothing
  // to the tooltip. IsWindow covers a dialog that was destroyed before this object.
  if (m_hStatic && IsWindow(m_hStatic)) SetProp(m_hStatic, kTipProp, nullptr);
  if (m_hTip && IsWindow(m_hTip)) DestroyWindow(m_hTip);
}

// Returns 1 once the hint is attached, and 0 when the number has no text, the parent has no such
// control, or the tooltip cannot be made or refuses the tool. The three delays are in
// milliseconds. The control must already exist, so call this after the dialog's controls are
// created.
int ClStatictip::SetToolTip(CWnd* parent, UINT id, long tip, int initial, int autopop, int reshow) {
  const char* text = HintText(tip);
  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  HWND st = owner ? GetDlgItem(owner, static_cast<int>(id)) : nullptr;
  if (!text || !st) return 0;
  // Comes before the window is made because the tooltip class belongs to the common controls.
  wp::InitControls();
  // A later call on the same object reuses the tooltip. The dialog owns it, so it goes when the
  // dialog is destroyed even if this object lives longer.
  if (!m_hTip)
    m_hTip = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                            0, 0, owner, nullptr, nullptr, nullptr);
  if (!m_hTip) return 0;
  // Lines wrap at 320 pixels; without a maximum width the tooltip would show a hint on one line.
  SendMessage(m_hTip, TTM_SETMAXTIPWIDTH, 0, 320);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_INITIAL, initial);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, autopop);
  SendMessage(m_hTip, TTM_SETDELAYTIME, TTDT_RESHOW, reshow);
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  // Says that uId is a window handle, so the whole static is the hover area and no rectangle has
  // to be kept up to date.
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = owner;
  ti.uId = reinterpret_cast<UINT_PTR>(st);
  // The cast only satisfies the structure's non-const field; the text is a literal and must not be
  // written to.
  ti.lpszText = const_cast<char*>(text);
  if (!SendMessage(m_hTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) return 0;
  // A template's plain label lets the pointer through to its dialog; the
  // notify style makes it take the pointer, so the relay sees the hover.
  SetWindowLongPtr(st, GWL_STYLE, GetWindowLongPtr(st, GWL_STYLE) | SS_NOTIFY);
  // A second pass would store Relay as its own predecessor, and CallWindowProc would then call it
  // without end.
  if (!GetProp(st, kOldProcProp)) {
    // Stored before the procedure is swapped, because Relay looks it up from its first message on.
    SetProp(st, kOldProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtr(st, GWLP_WNDPROC)));
    SetWindowLongPtr(st, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Relay));
  }
  // Set last: until now Relay has only passed messages through.
  SetProp(st, kTipProp, m_hTip);
  m_hStatic = st;
  return 1;
}

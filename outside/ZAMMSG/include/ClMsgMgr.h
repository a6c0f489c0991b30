// Message manager of the outside message library: shows the product's
// messages by id over an owner window and keeps the detail text of the next
// error message (CP932). Negative ids are error messages, positive ids
// normal messages (questions and notices) that return the button pressed.
#pragma once

#include <string>

#include "win/types.h"

class _com_error;
class CWnd;

class ClMsgMgr {
 public:
  static ClMsgMgr* Instance();
  static void Release();

  // Error message `id` over `owner` (none: no owner). With `text` null the
  // printf arguments fill the message's placeholders; a non-empty `text`
  // fills its one placeholder, or is added on a line of its own when the
  // message has none. The kept detail is shown below; any message shown,
  // error or not, clears it.
  // Returns the button pressed (IDOK, or IDCANCEL after SetCancelBtnFlg(1)).
  long DispErrMsg(CWnd* owner, long id, int option, const char* text, ...);
  // Normal message `id`; `text` and the arguments as for DispErrMsg.
  // Returns the button pressed (IDOK, IDYES = 6, IDNO = 7, IDCANCEL).
  long DispNmlMsg(CWnd* owner, long id, const char* text, ...);
  // Copies the message text of `id` and the kept detail into buffers of
  // 1024 bytes each (either may be null); `clear` 1 also drops the detail.
  // Returns 0, or -1 when the id is unknown (the text then names the id).
  long GetMsgString(long id, char* text, char* detail, int clear);
  // 1: the next error message offers OK and Cancel.
  void SetCancelBtnFlg(int flag) { m_cancel = flag; }

  // Detail of the next error message: a text, an HRESULT, a COM error, or
  // (no argument) the last system error of the thread.
  void SetDtlMsg(const char* text);
  void SetDtlMsg(HRESULT hr);
  void SetDtlMsg(const _com_error& e);
  void SetDtlMsg();
  // The detail is the calling thread's own: a worker's failure never
  // shows under another thread's message.
  const char* GetDtlMsg() const;
  // The text the next showing of `id` has in place of its table text, for
  // a message whose placeholders the code that fails fills (the caller
  // that shows it does not know them); any message shown drops it.
  void SetMsgText(long id, const char* text);

  // The table record of an id: its text, and the message-box style (icon
  // for errors); null when the id is not in the table.
  static const char* FindText(long id, UINT* style = nullptr);

 protected:
  ClMsgMgr() = default;
  virtual ~ClMsgMgr() = default;

 private:
  long Show(CWnd* owner, long id, const std::string& body, UINT style, bool error);
  static ClMsgMgr* pInstance;
  static std::string& Dtl();
  struct Filled {
    long id = 0;
    std::string text;
  };
  static Filled& Fill();
  int m_cancel = 0;
};

// Official documents of a notice (see the header).
#include "ClK100DocSave.h"

#include "ClMsgMgr.h"
#include "win/mbcs.h"

long ClK100DocSave::DocumentFileName(const std::string& name, std::string* file) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); i += static_cast<size_t>(wp::CharBytes(name.data() + i, name.size() - i)))
    if (name[i] == '/' || name[i] == '\\') start = i + 1;
  const std::string last = name.substr(start);
  if (last.empty() || last == "." || last == "..") {
    ClMsgMgr::Instance()->SetDtlMsg(("公文書のファイル名「" + name + "」は使えません。").c_str());
    return -10017;
  }
  *file = last;
  return 0;
}

// Official documents of a notice (see the header).
#include "ClK100DocSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "K100DlgParts.h"
#include "StPSRecords.h"
#include "win/crypt.h"
#include "win/mbcs.h"
#include "win/paths.h"

// Turns the documents of a portal answer into files in one folder. SaveDocuments fetches the
// answer and passes each entry to WriteDocument, which has DocumentFileName reduce the name,
// decodes the content and writes it. The constructor adds a missing backslash to the folder,
// because WriteDocument joins folder and file name directly; an empty folder stays empty.
ClK100DocSave::ClK100DocSave(const std::string& folder) : m_folder(folder) {
  if (!m_folder.empty() && m_folder.back() != '\\') m_folder += '\\';
}

long ClK100DocSave::DocumentFileName(const std::string& name, std::string* file) {
  size_t start = 0;
  // Moves by whole characters, so a trail byte equal to a backslash is not looked at. "a/b\c.pdf"
  // gives "c.pdf", and "a/" leaves an empty part, refused below.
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

long ClK100DocSave::SaveDocuments(const char* docId) {
  StPSDocumentAppInfo result;
  // Here 0 means failure, unlike the other calls in this class.
  if (ClMainapotaruMgr::Instance()->GetDocumentApp(docId ? docId : "", &result) == 0) {
    ClMsgMgr::Instance()->SetDtlMsg(K100ErrorLines(result.Errors, result.ErrorCount).c_str());
    return -25740;
  }
  // The number of documents in the answer, set before the first is written, so it is not a count
  // of files saved.
  m_count = result.DocCount;
  for (long i = 0; i < result.DocCount; ++i)
    if (long r = WriteDocument(result.Docs[i].FileName, result.Docs[i].FileData); r != 0) return r;
  return 0;
}

long ClK100DocSave::WriteDocument(const std::string& name, const std::string& base64) {
  std::string file;
  if (long r = DocumentFileName(name, &file); r < 0) return r;
  DWORD size = 0;
  // The first call, without a buffer, only asks for the decoded size; the second fills the buffer.
  if (!CryptStringToBinaryA(base64.c_str(), static_cast<DWORD>(base64.size()), CRYPT_STRING_BASE64, nullptr, &size,
                            nullptr, nullptr))
    return -10017;
  std::vector<BYTE> bytes(size);
  if (size && !CryptStringToBinaryA(base64.c_str(), static_cast<DWORD>(base64.size()), CRYPT_STRING_BASE64,
                                    bytes.data(), &size, nullptr, nullptr))
    return -10017;
  const std::string host = wp::ToHostPath(m_folder + file);
  // An existing file of that name is emptied and replaced. A new one is readable and writable by
  // its owner only.
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return -10015;
  size_t done = 0;
  // write may take only part of the data, so the loop goes on from what is done.
  while (done < size) {
    const ssize_t n = ::write(fd, bytes.data() + done, size - done);
    if (n <= 0) {
      ::close(fd);
      return -10032;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) return -10032;
  return 0;
}

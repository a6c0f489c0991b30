// The write call of the text file's output, which tests replace to inject
// a full disk; every other call is the real one.
#pragma once

#include <sys/types.h>

namespace wmtext {
using WriteFn = ssize_t (*)(int fd, const void* data, size_t size);
// Null restores write(2).
void SetWriteForTest(WriteFn fn);
}  // namespace wmtext

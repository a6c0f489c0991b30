// The other half of clash_a.cpp's batch: every name below it also has.
#include <string>

namespace wm {
namespace {
// another signature: in one batch a silent overload
long Helper(const char* s) { return s ? 1 : 0; }
struct kLimit {};
}  // namespace
}  // namespace wm

static int Label(int v) { return v; }
static std::string Shown(const std::string& s) { return s; }  // clash_h.h has one too
static const char* kCaption = "b", *kSecond = nullptr;

int UseB() { int width = 3; return width + wm::Helper("x"); }
enum class Dim { WIDTH, HEIGHT };  // clash_a.cpp's macro rewrites it

// wmrc: the resource compiler as a build step. Compiles .rc files into a C++
// source that registers them as one module of the window system, and writes
// a depfile of what it read so that the build follows includes and images.
//   wmrc -o out.cpp -m MODULE [--exe] [-d out.d] [-I dir]... [-D name[=value]]... file.rc...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "win/wndrc.h"

namespace {
int Usage() {
  fprintf(stderr, "usage: wmrc -o out.cpp -m MODULE [--exe] [-d out.d] [-I dir]... [-D name[=value]]... file.rc...\n");
  return 2;
}
std::string DepEscape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == ' ' || c == '#') o += '\\';
    if (c == '$') o += '$';
    o += c;
  }
  return o;
}
// Written beside and renamed over, so a failed run leaves no half file.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << text;
    if (!f.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::string out, dep, module;
  bool exe = false;
  WmRcOptions opt;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (a == "-o") {
      if (!value(out)) return Usage();
    } else if (a == "-d") {
      if (!value(dep)) return Usage();
    } else if (a == "-m") {
      if (!value(module)) return Usage();
    } else if (a == "--exe") {
      exe = true;
    } else if (a == "-I") {
      std::string d;
      if (!value(d)) return Usage();
      opt.includeDirs.push_back(d);
    } else if (a.rfind("-I", 0) == 0) {
      opt.includeDirs.push_back(a.substr(2));
    } else if (a == "-D" || a.rfind("-D", 0) == 0) {
      std::string d = a.size() > 2 ? a.substr(2) : std::string();
      if (d.empty() && !value(d)) return Usage();
      size_t eq = d.find('=');
      opt.defines.emplace_back(d.substr(0, eq), eq == std::string::npos ? std::string("1") : d.substr(eq + 1));
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      inputs.push_back(a);
    }
  }
  if (out.empty() || module.empty() || inputs.empty()) return Usage();

  WmRcResult all;
  for (const std::string& in : inputs) {
    WmRcResult one;
    if (!WmCompileRcFile(in, opt, one)) {
      fprintf(stderr, "%s\n", one.error.c_str());
      return 1;
    }
    for (auto& r : one.resources) {
      for (auto& prev : all.resources)
        if (prev.typeOrd == r.typeOrd && prev.typeName == r.typeName && prev.nameOrd == r.nameOrd &&
            prev.nameStr == r.nameStr) {
          fprintf(stderr, "%s: resource %s of type %d is also defined in another file\n", in.c_str(),
                  r.nameOrd ? std::to_string(r.nameOrd).c_str() : r.nameStr.c_str(), r.typeOrd);
          return 1;
        }
      all.resources.push_back(std::move(r));
    }
    all.dependencies.push_back(in);
    for (auto& d : one.dependencies) all.dependencies.push_back(d);
  }
  if (!WriteWhole(out, WmEmitRcSource(all, module, exe))) {
    fprintf(stderr, "wmrc: cannot write %s\n", out.c_str());
    return 1;
  }
  if (!dep.empty()) {
    std::string d = DepEscape(out) + ":";
    for (auto& f : all.dependencies) d += " \\\n  " + DepEscape(f);
    d += "\n";
    if (!WriteWhole(dep, d)) {
      fprintf(stderr, "wmrc: cannot write %s\n", dep.c_str());
      return 1;
    }
  }
  return 0;
}

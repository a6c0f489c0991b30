// A written PDF's page as a person sees it: rendered by poppler to PNG at
// 100 dpi and compared with its reviewed reference in testdata/<folder>, as
// the window snapshots are (WAGEMONT_UPDATE_REFS=1 writes the reference
// instead). The fonts travel inside the PDF, so a page renders the same
// pixels on every run of one poppler; the slack (about 20 pixels of an A4
// page) stays far below the smallest field a clerk reads: a four-letter
// company name hidden is 107 pixels, which must fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "wm_pdfcheck.h"
#include "wm_testenv.h"
#include "wm_testwnd.h"

namespace wmtest {

constexpr double kPdfPageTolerance = 0.00002;

inline void ExpectPdfPage(const std::string& pdf, int page, const std::string& folder, const std::string& name,
                          double tolerance = kPdfPageTolerance) {
  const std::string ref = std::string(WM_TESTDATA) + "/" + folder + "/" + name + ".png";
  const std::string out = LookPath(folder + "_" + name + ".png");
  const std::string stem = out.substr(0, out.size() - 4), p = std::to_string(page);
  const wmpdf::Output o = wmpdf::Shell("pdftoppm -png -r 100 -singlefile -f " + p + " -l " + p + " " +
                                       wmpdf::Quote(pdf) + " " + wmpdf::Quote(stem));
  ASSERT_EQ(o.status, 0) << "pdftoppm could not render page " << page << " of " << pdf;
  const char* upd = std::getenv("WAGEMONT_UPDATE_REFS");
  if (upd && *upd == '1') {
    ASSERT_EQ(wmpdf::Shell("cp " + wmpdf::Quote(out) + " " + wmpdf::Quote(ref)).status, 0);
    return;
  }
  ExpectImageMatches(out, ref, tolerance, name);
}

}  // namespace wmtest

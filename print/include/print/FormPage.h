// One page of report data bound into a report-form engine: the form opened
// (after a new document unless a PDF output is running), its parts shown or
// hidden, its objects set in order. Shared by the print manager and the
// screens that drive an engine of their own.
#pragma once

struct IDispatch;
struct StFORMINFO;
struct StSHOSHIKIINFO;

namespace prn {

// Opens the form file `path` in `engine` and applies `page`; `pageNumber`
// is what an object named "Page" shows. The opened form and its object
// collection come back as new references (the caller releases them). An
// engine fault raises _com_error; *form and *objects are then those taken
// so far, or null.
void ApplyFormPage(IDispatch* engine, const char* path, const StSHOSHIKIINFO& settings, long pageNumber,
                   int pdfOutput, const StFORMINFO& page, IDispatch** form, IDispatch** objects);

// Adds the filled form as a page of the engine's PDF: the margins and the
// scale of the settings (100 unless free scaling is on), the form's own
// orientation. Raises _com_error.
void OutputFormPage(IDispatch* engine, IDispatch* form, const StSHOSHIKIINFO& settings);

}  // namespace prn

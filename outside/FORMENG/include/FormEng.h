// The report-form engine: fills our report forms (.crf text files, grammar
// in this folder's README) with data and draws them into any device
// context or into a PDF file. Callers reach it only by dispatch id through
// IDispatch::Invoke, after creating it by its class id.
#pragma once

#include <string>
#include <vector>

#include "com/com.h"

namespace formeng {

inline constexpr CLSID CLSID_FormEngine = wpcom::MakeGuid("{E2153233-C144-4E57-8FF3-3DAFEA981FF4}");
inline constexpr IID IID_IFormEngine = wpcom::MakeGuid("{91AEC906-7269-42C6-99FE-CFA1937D627A}");

// Dispatch ids, by the object that answers them.
enum EngineId : LONG {
  kActivateForm = 8, kOutputSettings = 12, kOpenForm = 14, kDrawPage = 21, kResetDocument = 23,
  kBeginPdf = 33, kEndPdf = 34,
};
enum SettingsId : LONG { kOutputOrientation = 3, kZoom = 7, kOutputForm = 16 };
enum FormId : LONG {
  kFormParts = 1, kOrientation = 6, kFormObjects = 8, kPaperLength = 11, kPaperWidth = 12, kLeftMargin = 17,
  kTopMargin = 18, kEndPage = 22, kClearPage = 24, kSetImage = 43,
};
enum PartId : LONG { kPartEnabled = 2 };
enum ObjectId : LONG {
  kObjectText = 2, kObjectType = 3, kObjectVisible = 4, kObjectFillPattern = 7, kIndexedText = 85,
};
// Item of a collection, by name.
inline constexpr LONG kItem = 0;

// Object types as ObjectType answers them.
enum ObjectType : LONG { kText = 1, kLine = 2, kBox = 3, kImage = 4, kCells = 9 };

// Registers the engine's factory (idempotent). Creation by class id works
// only after this; the print library calls it once.
void Register();

// The names of a form's objects in file order, for tests that prove each
// name a page builder sends exists. False with the refusal ("<file> line
// <n>: ...") in *error when the form cannot be read.
bool ListObjectNames(const std::string& file, std::vector<std::string>* names, std::string* error);

// A form object where the form places it (hundredths of a millimetre; a
// line runs from x, y to x + w, y + h), for tests that compare a page's
// objects with a reviewed list.
struct FormObject {
  std::string name, part;  // CP932
  ObjectType type = kText;
  long x = 0, y = 0, w = 0, h = 0;
  int rows = 1, cols = 1;
};
bool ListObjects(const std::string& file, std::vector<FormObject>* objects, std::string* error);

}  // namespace formeng

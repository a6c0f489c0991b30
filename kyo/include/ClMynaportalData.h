// The field checks of electronic social-insurance application data: one
// item of a procedure, named by its field, checked against the rules of
// the submission format for the target. 0 when acceptable; -10829 with a
// text naming the item and every rule it breaks; -10007 for a bad
// argument or an unknown field (the text unchanged); -10000 when memory
// runs out. No state: any thread may call it.
#pragma once

#include <cstdint>

class CString;

enum EnTeishutuTaishoTyp { TeishutuTaisho_NenkinKiko = 0, TeishutuTaisho_KenpoKumiai = 1 };

enum EnProcedureTyp {
  Procedure_ShikakuShutoku = 0,
  Procedure_ShikakuSoshitsu = 1,
  Procedure_SanteiKiso = 2,
  Procedure_GetsugakuHenko = 3,
  Procedure_ShoyoShiharai = 4,
  Procedure_HifuyoshaIdo = 5,
  Procedure_Dai3goKankei = 6,
  Procedure_BaitaiKanri = 7,
  Procedure_JigyoshoSu = 8,
  Procedure_JigyoshoJoho = 9,
};

// The rule of one field.
struct StMynaportalDataFormat {
  const char* name;
  int32_t omit;   // 1: may be empty
  int32_t type;   // character class bits
  int32_t minByte, maxByte;  // classes without 0x10; 0: no bound
  int32_t minChar, maxChar;  // classes with 0x10, characters after full-width conversion
};

class ClMynaportalData {
 public:
  ClMynaportalData() = default;
  ~ClMynaportalData() = default;
  long CheckData(EnTeishutuTaishoTyp target, EnProcedureTyp procedure, const char* field, const void* value,
                 CString* error);

 private:
  long CheckData_ShikakuShutoku(int target, const char* field, const char* value, CString* error);
  long CheckData_ShikakuSoshitsu(int target, const char* field, const char* value, CString* error);
  long CheckData_SanteiKiso(int target, const char* field, const char* value, CString* error);
  long CheckData_GetsugakuHenko(int target, const char* field, const char* value, CString* error);
  long CheckData_ShoyoShiharai(int target, const char* field, const char* value, CString* error);
  long CheckData_HifuyoshaIdo(int target, const char* field, const char* value, CString* error);
  long CheckData_Dai3goKankei(int target, const char* field, const char* value, CString* error);
  long CheckData_BaitaiKanri(int target, const char* field, const char* value, CString* error);
  long CheckData_JigyoshoSu(int target, const char* field, const char* value, CString* error);
  long CheckData_JigyoshoJoho(int target, const char* field, const char* value, CString* error);
  long Check(int procedure, int target, const char* field, const char* value, CString* error);
  long _CheckCmn(StMynaportalDataFormat rule, const char* value, CString* error);
  static int _CheckStrCnt(long count, long minimum, long maximum, int omit);
};

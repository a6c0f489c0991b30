// Data object of the work-group screen: the group list, the reads of one
// group and its standards through the business manager, the group
// commands, change detection and saving of a standard, its checks, and
// the employee queries of the change dialog. 0 or a negative message id.
#pragma once

#include "J100Records.h"
#include "win/types.h"

class ClJ100Access;
struct StSGRPINFO;

class ClJ100Proc {
 public:
  ClJ100Proc() = default;
  ~ClJ100Proc();
  ClJ100Proc(const ClJ100Proc&) = delete;
  ClJ100Proc& operator=(const ClJ100Proc&) = delete;

  long Init(long* errorFlag);
  long ReloadGroups();
  HGLOBAL GetGroupBlock() const { return m_groups; }
  long GetGroupCount() const { return m_count; }
  // Row `pos` of the group block (zero when outside it).
  StJ100GROUP GroupAt(long pos) const;

  long GetSgrpInfo(long group, StSGRPINFO* rec);
  long GetSstdInfo(long group, HGLOBAL* block, long* count);
  long GetStdtInfo(long group, long std, HGLOBAL* block, long* count);
  long GetStdfInfo(long group, long std, HGLOBAL* block, long* count);
  long GetStdsInfo(long group, long std, HGLOBAL* block, long* count);

  long AddGroup(StJ100GRPDATA data);
  long UpdateGroup(StJ100GRPDATA data, const StSGRPINFO* read = nullptr);
  long IsGroupInUse(long group, long* inUse);
  long DeleteGroup(long group);
  long IsStandardChanged(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, HGLOBAL stdsOrg,
                         HGLOBAL timesOrg, HGLOBAL fracsOrg, HGLOBAL sumsOrg, long* changed);
  long SaveStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL fracs, HGLOBAL sums, long pos);
  // 0, or the control to focus (the message in *msg); sets the owner's
  // error flag on any failure.
  long CheckStandard(HGLOBAL stds, HGLOBAL times, HGLOBAL sums, long pos, long dayChange, long* msg);
  long GetNextGroupNo(char* text);
  long OpenShainIDs(long group, long* count);
  long GetShainID(long* shain, long row);
  long CountTimeRecords(long shain, long ym, long* count);
  long UpdateKijun(const StJ100GRPDATA* data, long std, const char* name, const char* shortName,
                   const char* comment, unsigned long color);

  long GetEra() const { return m_era; }

 private:
  HGLOBAL m_groups = nullptr;
  ClJ100Access* m_access = nullptr;
  long m_count = 0;
  long m_era = 0;
  long* m_errorFlag = nullptr;
};

// The six checks of a work standard over its row images; 0, or the
// control to focus with the message in *msg.
struct StSSTDINFO;
struct StSTDTINFO;
struct StSTDSINFO;
long J100CheckStandard(const StSSTDINFO& std, const StSTDTINFO* times, const StSTDSINFO* sums, long dayChange,
                       long* msg);

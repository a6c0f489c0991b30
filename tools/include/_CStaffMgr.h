#pragma once

// The tools library's exported staff-manager type. It has no data or
// behaviour of its own and nothing here uses it; it is kept because the
// library's interface carries it, for types derived from it.
class _CStaffMgr {
 public:
  _CStaffMgr(const _CStaffMgr&) = default;
  _CStaffMgr& operator=(const _CStaffMgr&) = default;

 protected:
  _CStaffMgr() = default;
  virtual ~_CStaffMgr() = default;
};

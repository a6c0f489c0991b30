// The pay groups that take part in bonus transfers, read through the outside
// data accessor (kwen_sp_R040_GetGroup).
#pragma once

class ClDataAcr;

class ClR040Access {
 public:
  ClR040Access();
  virtual ~ClR040Access();
  ClR040Access(const ClR040Access&) = delete;
  ClR040Access& operator=(const ClR040Access&) = delete;

  // At most 99 ids into `ids` (room for 99); 0, -10000, -10007 or the
  // database's negative result.
  long GetGroup(long* count, long* ids);
  const char* GetSql() const { return m_szSQL; }

 private:
  ClDataAcr* m_acr = nullptr;
  char m_szSQL[512] = {};
};

// The one write the ledger window adds to the bonus gateway: the company's
// employee display mode (one employee or the list), with the update time.
#pragma once

struct StCOMPINFO;

class ClR025Access {
 public:
  ClR025Access();
  // "{call kwen_sp_R025_UpdateCompt(id, 'time', mode )}"; 0 or the write's
  // negative result.
  long UpdateCompt(const StCOMPINFO* comp, const char* time);
  const char* GetSql() const { return m_szSQL; }

 private:
  char m_szSQL[2048];
};

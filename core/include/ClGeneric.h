// ClGeneric: reader of the generic master lists. It holds no data of its
// own: the management and company database objects it reads through are two
// class-wide pointers, set by the constructor that takes them (the table
// accessor's Initiate) and shared by every ClGeneric made later.
#pragma once

class _CSysMngDB;
class _CSysSrvDB;

class ClGeneric {
 public:
  static _CSysMngDB* sl_pSysMngDB;
  static _CSysSrvDB* sl_pSysSrvDB;

  ClGeneric() = default;
  ClGeneric(_CSysMngDB* sysMngDb, _CSysSrvDB* sysSrvDb);
  // Copies carry nothing: the state is class-wide.
  ClGeneric(const ClGeneric&) {}
  ClGeneric& operator=(const ClGeneric&) { return *this; }
  virtual ~ClGeneric();
};

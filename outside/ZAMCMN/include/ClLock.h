// Lock of the common library: a recursive lock (the owner may take it again)
// and its scope guard. Locked tells whether any thread holds it.
#pragma once

#include <atomic>
#include <mutex>

class ClLock {
 public:
  void Lock() {
    m_mutex.lock();
    m_depth.fetch_add(1, std::memory_order_relaxed);
  }
  void Unlock() {
    m_depth.fetch_sub(1, std::memory_order_relaxed);
    m_mutex.unlock();
  }
  bool Locked() const { return m_depth.load(std::memory_order_relaxed) > 0; }

 private:
  std::recursive_mutex m_mutex;
  std::atomic<int> m_depth{0};
};

// Holds a lock for its scope.
class ClLockAcr {
 public:
  explicit ClLockAcr(ClLock& lock) : m_lock(lock) { m_lock.Lock(); }
  ~ClLockAcr() { m_lock.Unlock(); }
  ClLockAcr(const ClLockAcr&) = delete;
  ClLockAcr& operator=(const ClLockAcr&) = delete;

 private:
  ClLock& m_lock;
};

// Message queues, one per thread: sent and posted messages, the quit flag,
// timers on the window system's clock, WM_PAINT when a queue runs dry, the
// idle hook of tests, and the message spies.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "win/errors.h"
#include "wndint.h"

#define ERROR_INVALID_THREAD_ID_WM 1444u

namespace wm {
namespace {
std::atomic<DWORD> g_nextTid{1};
// 0 means that no id was given yet. Ids come from the counter above, so they are not the system's
// thread ids.
thread_local DWORD t_tid = 0;
// The thread owns its queue and the registry below holds only a weak pointer, so the queue goes
// away with its thread unless someone is just using it.
thread_local std::shared_ptr<Queue> t_queue;
std::mutex g_qmu;
// Hold g_qmu while using the map.
std::unordered_map<DWORD, std::weak_ptr<Queue>>& Queues() {
  static std::unordered_map<DWORD, std::weak_ptr<Queue>> q;
  return q;
}
// The virtual clock is on when the variable is set, not empty and does not start with 0: "1" turns
// it on, "0" does not.
bool ClockInit() {
  const char* t = getenv("WAGEMONT_TEST");
  return t && *t && *t != '0';
}
std::atomic<bool> g_virtual{ClockInit()};
std::atomic<uint64_t> g_virtualNow{1000000};
std::atomic<DWORD> g_stallMs{3000};
std::atomic<unsigned> g_stalls{0};
std::mutex g_spyMu;
std::vector<std::tuple<int, WmMessageSpy, void*>> g_spies;
int g_spyCookie = 0;
// Mirrors the size of g_spies so that Spy can leave without taking the lock when nobody listens.
std::atomic<int> g_spyCount{0};
WmPreTranslateHook g_pretranslate = nullptr;
std::map<std::string, UINT> g_registered;
UINT g_nextRegistered = 0xC000;
const WmPaintDriver* g_paint = nullptr;
}  // namespace

// Gives the thread its id on the first call; ids start at 1.
DWORD CurThread() {
  if (!t_tid) t_tid = g_nextTid++;
  return t_tid;
}

// The queue is made when its thread first needs it. Until then other threads cannot find it, and
// posts to that thread fail.
Queue& CurQueue() {
  if (!t_queue) {
    t_queue = std::make_shared<Queue>();
    t_queue->tid = CurThread();
    std::lock_guard<std::mutex> lk(g_qmu);
    Queues()[t_queue->tid] = t_queue;
  }
  return *t_queue;
}

// For the calling thread this creates the queue if needed. For another one it returns null when no
// queue was made yet or the thread has ended. The returned pointer keeps the queue alive while the
// caller uses it.
std::shared_ptr<Queue> FindQueue(DWORD tid) {
  if (tid == CurThread()) {
    CurQueue();
    return t_queue;
  }
  std::lock_guard<std::mutex> lk(g_qmu);
  auto it = Queues().find(tid);
  return it == Queues().end() ? nullptr : it->second.lock();
}

// Milliseconds in 64 bits. Due times are compared in this form; only the times put into messages
// are cut to 32 bits.
uint64_t Now() {
  if (g_virtual) return g_virtualNow;
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Wake(Queue& q) { q.cv.notify_all(); }

void Spy(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, bool posted) {
  if (!g_spyCount) return;
  std::vector<std::tuple<int, WmMessageSpy, void*>> spies;
  {
    std::lock_guard<std::mutex> lk(g_spyMu);
    // The callbacks work from a copy, outside the lock, so a spy may add or remove spies without
    // locking itself out.
    spies = g_spies;
  }
  WmSpyRecord r{h, msg, wParam, lParam, posted};
  for (auto& [c, fn, ctx] : spies) fn(r, ctx);
}

// The owning queue is found through the window, so this must run while the handle is still valid.
void RemoveTimers(HWND h) {
  auto w = Get(h);
  if (!w) return;
  auto q = FindQueue(w->thread);
  if (!q) return;
  std::lock_guard<std::mutex> lk(q->mu);
  auto& t = q->timers;
  t.erase(std::remove_if(t.begin(), t.end(), [h](const Timer& x) { return x.hwnd == h; }), t.end());
}

void RemovePosted(HWND h) {
  auto w = Get(h);
  if (!w) return;
  auto q = FindQueue(w->thread);
  if (!q) return;
  std::lock_guard<std::mutex> lk(q->mu);
  auto& p = q->posted;
  p.erase(std::remove_if(p.begin(), p.end(), [h](const MSG& m) { return m.hwnd == h; }), p.end());
}

// Takes one message at a time and lets go of the lock before the window procedure runs, since that
// may send or post again.
static void ServeSent(Queue& q) {
  for (;;) {
    std::shared_ptr<SentMessage> s;
    {
      std::lock_guard<std::mutex> lk(q.mu);
      if (q.sent.empty()) return;
      s = q.sent.front();
      q.sent.pop_front();
    }
    LRESULT r = 0;
    // If the window has gone, the result stays 0 but the message is still marked done, so the
    // sender is released.
    if (auto w = Get(s->hwnd)) {
      ++q.sendDepth;
      r = Call(w, s->msg, s->wParam, s->lParam, false);
      --q.sendDepth;
    }
    {
      // SendMessage reads done and result under this same lock.
      std::lock_guard<std::mutex> lk(g_qmu);
      s->result = r;
      s->done = true;
    }
    // Wake every queue: the sender waits on its own.
    std::vector<std::shared_ptr<Queue>> all;
    {
      std::lock_guard<std::mutex> lk(g_qmu);
      for (auto& [id, wq] : Queues())
        if (auto sq = wq.lock()) all.push_back(sq);
    }
    // The queues were gathered first so that g_qmu is no longer held while each queue's own lock
    // is taken.
    for (auto& sq : all) {
      std::lock_guard<std::mutex> lk(sq->mu);
      sq->cv.notify_all();
    }
  }
}

// A null hwnd accepts any window; otherwise the window itself and its descendants match. A range
// of 0 to 0 means all messages.
static bool Matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// Searches depth first, parent before children. A hidden window ends the search below it, as its
// children cannot be seen either. The child list is copied so that the lock is not held during the
// recursion.
static HWND FindPaint(HWND h, DWORD tid) {
  auto w = Get(h);
  if (!w || !(w->style & WS_VISIBLE)) return nullptr;
  if (w->thread == tid && w->invalid) return h;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    kids = w->children;
  }
  for (HWND c : kids)
    if (HWND p = FindPaint(c, tid)) return p;
  return nullptr;
}

// One look at the queue. Returns true with *out filled when a message is there.
static bool Look(Queue& q, MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  // The order of this function sets the priorities: sent messages, posted ones, raw input, quit,
  // painting, timers. Sent messages are served on every look, whatever the filter asks for.
  ServeSent(q);
  {
    std::unique_lock<std::mutex> lk(q.mu);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!Matches(*it, hwnd, first, last)) continue;
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
    while (!q.input.empty()) {
      // Raw events stay queued unless the filter's range touches keys or the mouse.
      bool inputWanted = (first == 0 && last == 0) || (first <= WM_KEYLAST && last >= WM_KEYFIRST) ||
                         (first <= WM_MOUSELAST && last >= WM_MOUSEFIRST);
      if (!inputWanted) break;
      InputEvent ev = q.input.front();
      q.input.pop_front();
      // ProcessInput runs without the lock, so the queue may have changed afterwards. The loop
      // therefore starts afresh from q.input.
      lk.unlock();
      MSG m{};
      bool got = ProcessInput(q, ev, &m);
      lk.lock();
      if (!got) continue;
      if (!Matches(m, hwnd, first, last)) {
        // The raw event is used up by now, so a message the filter does not want is kept as a
        // posted one for a later call.
        q.posted.push_back(m);
        continue;
      }
      *out = m;
      // A look without removal puts the new message at the front, where the next call finds the
      // same one.
      if (!remove) q.posted.push_front(m);
      return true;
    }
    // Reached only when no matching posted or input message was found, so pending work comes
    // before the quit. The flag is cleared on removal, so one request yields one WM_QUIT.
    if (q.quit && (hwnd == nullptr)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(Now()), {0, 0}};
      if (remove) q.quit = false;
      return true;
    }
  }
  // WM_PAINT is never queued but made from the window's invalid mark. Removing it does not clear
  // that mark, only validating the window does.
  if ((first == 0 && last == 0) || (first <= WM_PAINT && last >= WM_PAINT)) {
    HWND p = nullptr;
    if (hwnd)
      p = FindPaint(hwnd, q.tid);
    else
      for (HWND t : ThreadTopLevels(q.tid))
        if ((p = FindPaint(t, q.tid))) break;
    if (p) {
      *out = MSG{p, WM_PAINT, 0, 0, static_cast<DWORD>(Now()), {0, 0}};
      return true;
    }
  }
  if ((first == 0 && last == 0) || (first <= WM_TIMER && last >= WM_TIMER)) {
    std::lock_guard<std::mutex> lk(q.mu);
    uint64_t now = Now();
    Timer* best = nullptr;
    // Of all timers that are due, the one due longest goes first.
    for (auto& t : q.timers)
      if (t.due <= now && (!hwnd || t.hwnd == hwnd || IsChild(hwnd, t.hwnd)) && (!best || t.due < best->due)) best = &t;
    if (best) {
      *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), {0, 0}};
      // The next period counts from now, so missed ones merge. With a period of 100, due at 1000
      // and looked at at 1350, one WM_TIMER comes and the next is due at 1450.
      if (remove) best->due = now + std::max<UINT>(best->elapse, 1);
      return true;
    }
  }
  return false;
}

static void Record(Queue& q, const MSG& m) { q.last = m; }

// Waits until something may have arrived: 1, or 2 when a test step ran
// (the loop then gets a WM_NULL to look at its end condition), 0 when the
// queue stalled.
static int Wait(Queue& q) {
  // Called before the lock is taken, so the hook may post to this queue.
  if (q.idle && q.idle(q.idleCtx)) return 2;
  std::unique_lock<std::mutex> lk(q.mu);
  // Tested again under the lock, because something may have come in between the caller's look and
  // this point.
  if (!q.posted.empty() || !q.input.empty() || !q.sent.empty() || q.quit) return true;
  // Virtual time does not pass by itself, so waiting for a timer would be pointless. Only another
  // thread can help, and it gets g_stallMs of real time.
  if (g_virtual) {
    bool ok = q.cv.wait_for(lk, std::chrono::milliseconds(g_stallMs.load()),
                            [&] { return !q.posted.empty() || !q.input.empty() || !q.sent.empty() || q.quit; });
    return ok ? 1 : 0;
  }
  uint64_t next = UINT64_MAX;
  for (auto& t : q.timers) next = std::min(next, t.due);
  uint64_t now = Now();
  // Sleeps until the earliest timer is due, at most one second when there is none; an overdue
  // timer gives 0. Waking too early does no harm, as the caller looks again.
  auto dur = next == UINT64_MAX ? std::chrono::milliseconds(1000)
                                : std::chrono::milliseconds(next > now ? next - now : 0);
  q.cv.wait_for(lk, dur);
  return 1;
}

}  // namespace wm

using namespace wm;

DWORD WmCurrentThreadId() { return CurThread(); }

void WmUseVirtualClock(bool v) { g_virtual = v; }
bool WmIsVirtualClock() { return g_virtual; }
DWORD WmClockNow() { return static_cast<DWORD>(Now()); }
// Runs nothing itself: timers that have become due are handed out by the next look at their queue.
void WmAdvanceClock(DWORD ms) { g_virtualNow += ms; }
void WmSetStallTimeout(DWORD realMs) { g_stallMs = realMs; }
unsigned WmStallCount() { return g_stalls.load(); }
void WmSetPaintDriver(const WmPaintDriver* driver) { g_paint = driver; }
// The create hook and the idle hook belong to the calling thread's queue, while the pre-translate
// hook is shared by the whole process.
void WmSetCreateHook(WmCreateHook hook, void* ctx) {
  CurQueue().createHook = hook;
  CurQueue().createCtx = ctx;
}
void WmSetIdleHook(WmIdleHook hook, void* ctx) {
  CurQueue().idle = hook;
  CurQueue().idleCtx = ctx;
}
void WmSetPreTranslateHook(WmPreTranslateHook hook) { g_pretranslate = hook; }
WmPreTranslateHook WmGetPreTranslateHook() { return g_pretranslate; }
// The returned cookie is what WmRemoveMessageSpy needs. Cookies count up from 1.
int WmAddMessageSpy(WmMessageSpy spy, void* ctx) {
  std::lock_guard<std::mutex> lk(g_spyMu);
  g_spies.emplace_back(++g_spyCookie, spy, ctx);
  g_spyCount = static_cast<int>(g_spies.size());
  return g_spyCookie;
}
void WmRemoveMessageSpy(int cookie) {
  std::lock_guard<std::mutex> lk(g_spyMu);
  g_spies.erase(std::remove_if(g_spies.begin(), g_spies.end(), [&](auto& t) { return std::get<0>(t) == cookie; }),
                g_spies.end());
  g_spyCount = static_cast<int>(g_spies.size());
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // A broadcast send reaches the top-level windows of the calling thread only, and the results
    // are dropped.
    for (HWND t : ThreadTopLevels(CurThread())) SendMessage(t, msg, wParam, lParam);
    return 0;
  }
  auto w = Get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A window of the same thread is called directly, past the queue and ahead of anything posted.
  if (w->thread == CurThread()) return Call(w, msg, wParam, lParam, false);
  // Another thread's window: queue it there and serve our own sent messages
  // while waiting, so two threads sending to each other do not lock up.
  auto target = FindQueue(w->thread);
  if (!target) return 0;
  // Shared by both sides, so the receiver can still write its result if the sender gives up first.
  auto s = std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam});
  {
    std::lock_guard<std::mutex> lk(target->mu);
    target->sent.push_back(s);
  }
  target->cv.notify_all();
  Queue& me = CurQueue();
  for (;;) {
    ServeSent(me);
    {
      std::lock_guard<std::mutex> lk(g_qmu);
      if (s->done) return s->result;
    }
    // A window destroyed before it answered would keep the sender here forever.
    if (!IsWindow(hwnd)) return 0;
    std::unique_lock<std::mutex> lk(me.mu);
    // The wait is short because done is guarded by another lock, so a wake-up can slip in between
    // the test and the wait. The loop then tests again after 20 ms.
    me.cv.wait_for(lk, std::chrono::milliseconds(20));
  }
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  if (w->thread == CurThread()) {
    Call(w, msg, wParam, lParam, false);
    return TRUE;
  }
  // Another thread's window gets the message posted, so the caller does not wait for it.
  return PostMessage(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(CurThread(), msg, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops;
    // Unlike a broadcast send, this goes to every window EnumWindows reports.
    EnumWindows([](HWND h, LPARAM lp) { reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h); return TRUE; },
                reinterpret_cast<LPARAM>(&tops));
    for (HWND t : tops) PostMessage(t, msg, wParam, lParam);
    return TRUE;
  }
  auto w = Get(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto q = FindQueue(w->thread);
  if (!q) return FALSE;
  POINT pt;
  GetCursorPos(&pt);
  {
    std::lock_guard<std::mutex> lk(q->mu);
    q->posted.push_back(MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(Now()), pt});
  }
  q->cv.notify_all();
  return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Fails for a thread that has not made its queue yet, so a new thread must use a queue function
  // before others can post to it.
  auto q = FindQueue(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID_WM);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lk(q->mu);
    q->posted.push_back(MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(Now()), {0, 0}});
  }
  q->cv.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Queue& q = CurQueue();
  std::lock_guard<std::mutex> lk(q.mu);
  // A flag and not a queue entry, so messages posted before or after it are still delivered first.
  // A second call just replaces the exit code.
  q.quit = true;
  q.quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  Queue& q = CurQueue();
  MSG m;
  if (!Look(q, &m, hwnd, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
  *msg = m;
  // GetMessageTime and GetMessagePos answer from the message recorded here, so a look without
  // removal does not change them.
  if (remove & PM_REMOVE) Record(q, m);
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  Queue& q = CurQueue();
  for (;;) {
    MSG m;
    if (Look(q, &m, hwnd, first, last, true)) {
      *msg = m;
      Record(q, m);
      return m.message != WM_QUIT;
    }
    int w = Wait(q);
    // After a test step the queue is only looked at. A message found stays for the next turn of
    // the loop, and only an empty queue yields the WM_NULL.
    if (w == 2 && !Look(q, &m, hwnd, first, last, false)) {
      *msg = MSG{nullptr, WM_NULL, 0, 0, static_cast<DWORD>(Now()), {0, 0}};
      return TRUE;
    }
    if (!w) {
      // Nothing can arrive: a test would hang here.
      fprintf(stderr, "wnd: message loop stalled on an empty queue (nothing left to drive it)\n");
      ++g_stalls;
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(-1), 0, static_cast<DWORD>(Now()), {0, 0}};
      // Sets the quit flag as well, so that loops enclosing this one on the same thread also come
      // to an end.
      PostQuitMessage(-1);
      return FALSE;
    }
  }
}

BOOL WaitMessage() {
  Queue& q = CurQueue();
  MSG m;
  // Looks without removing, so the message is still there for the caller. TRUE can also come after
  // a plain timeout, so the caller has to look for itself.
  if (Look(q, &m, nullptr, 0, 0, false)) return TRUE;
  return Wait(q) ? TRUE : FALSE;
}

DWORD GetQueueStatus(UINT flags) {
  Queue& q = CurQueue();
  DWORD r = 0;
  {
    std::lock_guard<std::mutex> lk(q.mu);
    if (!q.posted.empty()) r |= QS_POSTMESSAGE;
    if (!q.input.empty()) r |= QS_INPUT;
    if (!q.sent.empty()) r |= QS_SENDMESSAGE;
    uint64_t now = Now();
    for (auto& t : q.timers)
      if (t.due <= now) r |= QS_TIMER;
  }
  for (HWND t : ThreadTopLevels(q.tid))
    if (FindPaint(t, q.tid)) r |= QS_PAINT;
  r &= flags;
  // Both halves carry the same current state, so a due timer alone gives 0x00100010.
  return (r << 16) | r;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  // Look puts the timer's callback into lParam; when there is one, it is called in place of the
  // window procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Now()));
    return 0;
  }
  auto w = Get(msg->hwnd);
  // The window may have gone since the message was taken, and a window procedure runs only on its
  // own thread.
  if (!w || w->thread != CurThread()) return 0;
  LRESULT r = Call(w, msg->message, msg->wParam, msg->lParam, true);
  if (msg->message == WM_PAINT) {
    // A window procedure that does not validate would be painted forever.
    if (auto w2 = Get(msg->hwnd); w2 && w2->invalid) ValidateRect(msg->hwnd, nullptr);
  }
  return r;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG GetMessageTime() { return static_cast<LONG>(CurQueue().last.time); }
DWORD GetMessagePos() {
  auto& m = CurQueue().last;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
}
// True only while ServeSent is running a message from another thread; direct calls within a thread
// do not count.
BOOL InSendMessage() { return CurQueue().sendDepth > 0; }
BOOL ReplyMessage(LRESULT) { return FALSE; }

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  std::lock_guard<std::recursive_mutex> lk(Mutex());
  // Names are matched through Upper, so "Foo" and "FOO" share one number. The first name gets
  // 0xC000, the next new one 0xC001.
  auto key = Upper(name);
  auto it = g_registered.find(key);
  if (it != g_registered.end()) return it->second;
  return g_registered[key] = g_nextRegistered++;
}

// ---- timers -----------------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  DWORD tid = CurThread();
  if (hwnd) {
    auto w = Get(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // The timer lives in the queue of the window's thread, whoever calls, because that thread's
    // loop delivers it.
    tid = w->thread;
  }
  auto q = FindQueue(tid);
  if (!q) return 0;
  // Shorter periods are raised to 10 ms, so a period of 0 or 1 cannot flood the loop.
  elapse = std::max<UINT>(elapse, 10);
  std::lock_guard<std::mutex> lk(q->mu);
  if (!hwnd) {
    // Thread timers get their own ids.
    UINT_PTR nid = 1;
    // Finds the lowest free id: with 1 and 2 taken, nid stops at 3.
    for (bool used = true; used; ++nid) {
      used = false;
      for (auto& t : q->timers)
        if (!t.hwnd && t.id == nid) used = true;
      if (!used) break;
    }
    id = (id && std::none_of(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; }))
             ? id
             : nid;
  }
  // Setting a window's timer again under the same id restarts it with the new period and callback
  // and adds no second one.
  for (auto& t : q->timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = Now() + elapse;
      return hwnd ? (id ? id : 1) : id;
    }
  q->timers.push_back(Timer{hwnd, id, elapse, proc, Now() + elapse});
  // The owner may be asleep for longer than the new timer allows; waking it makes it work out its
  // wait again.
  q->cv.notify_all();
  // 0 would mean failure, so a window timer with id 0 reports 1, while the entry itself keeps id
  // 0.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  DWORD tid = CurThread();
  if (hwnd) {
    auto w = Get(hwnd);
    if (!w) return FALSE;
    tid = w->thread;
  }
  auto q = FindQueue(tid);
  if (!q) return FALSE;
  std::lock_guard<std::mutex> lk(q->mu);
  auto& t = q->timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it == t.end()) return FALSE;
  // Look makes its WM_TIMER messages from this entry, so once it is erased none is left behind in
  // the queue.
  t.erase(it);
  // A WM_TIMER already queued for it is dropped too.
  return TRUE;
}

// ---- painting --------------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) return TRUE;
  auto w = Get(hwnd);
  if (!w) return FALSE;
  // A hidden window records nothing, yet the call counts as a success.
  if (!(w->style & WS_VISIBLE)) return TRUE;
  RECT cr;
  GetClientRect(hwnd, &cr);
  RECT r = rect ? *rect : cr;
  r.left = std::max(r.left, cr.left);
  r.top = std::max(r.top, cr.top);
  r.right = std::min(r.right, cr.right);
  r.bottom = std::min(r.bottom, cr.bottom);
  // Nothing of the rectangle lies inside the client area, so there is nothing to paint unless the
  // client area itself is empty.
  if (r.left >= r.right || r.top >= r.bottom) {
    if (cr.right > 0 && cr.bottom > 0) return TRUE;
    r = cr;  // an empty window is still painted once
  }
  if (w->invalid) {
    // The update area is a single box around all parts: (0,0,10,10) and (50,50,60,60) give
    // (0,0,60,60).
    w->update.left = std::min(w->update.left, r.left);
    w->update.top = std::min(w->update.top, r.top);
    w->update.right = std::max(w->update.right, r.right);
    w->update.bottom = std::max(w->update.bottom, r.bottom);
  } else {
    w->update = r;
  }
  w->invalid = true;
  // Once asked for, erasing stays asked for until the window is validated, even if a later call
  // does not want it.
  if (erase) w->erase = true;
  NotifyInvalidated(hwnd);
  // The owning thread may be asleep in Wait, which does not watch for invalid windows.
  if (auto q = FindQueue(w->thread); q && q->tid != CurThread()) q->cv.notify_all();
  return TRUE;
}

// The rectangle is ignored: the whole window becomes valid and a pending erase is dropped.
BOOL ValidateRect(HWND hwnd, const RECT*) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  w->invalid = false;
  w->erase = false;
  w->update = {0, 0, 0, 0};
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->update : RECT{0, 0, 0, 0};
  return w->invalid;
}

BOOL UpdateWindow(HWND hwnd) {
  auto w = Get(hwnd);
  if (!w) return FALSE;
  // Calls the window procedure directly, so the painting is done before this returns.
  if (w->invalid && IsWindowVisible(hwnd)) Call(w, WM_PAINT, 0, 0, false);
  if (auto w2 = Get(hwnd); w2 && w2->invalid) ValidateRect(hwnd, nullptr);
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> lk(Mutex());
    // Painting may change the child list, so the loop works on a copy; a child that has gone
    // meanwhile just returns FALSE.
    kids = w->children;
  }
  for (HWND c : kids) UpdateWindow(c);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (!hwnd) hwnd = Desktop();
  auto w = Get(hwnd);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
  if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
  if (flags & RDW_ALLCHILDREN) {
    std::vector<HWND> kids;
    {
      std::lock_guard<std::recursive_mutex> lk(Mutex());
      kids = w->children;
    }
    // Children are invalidated in full, since rect is in the parent's coordinates. RDW_UPDATENOW
    // is held back because the UpdateWindow below already walks through them.
    for (HWND c : kids) RedrawWindow(c, nullptr, nullptr, flags & ~static_cast<UINT>(RDW_UPDATENOW));
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  auto w = Get(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->invalid ? w->update : RECT{0, 0, 0, 0};
  // The update box and the erase mark are read first, since ValidateRect clears both. Validating
  // before any drawing means that an area invalidated during the painting leads to a new WM_PAINT.
  bool erase = w->erase;
  ValidateRect(hwnd, nullptr);
  // Without a driver the device context is null, but the window counts as painted all the same.
  HDC dc = (g_paint && g_paint->beginPaint) ? g_paint->beginPaint(hwnd, ps) : nullptr;
  ps->hdc = dc;
  ps->fErase = erase ? FALSE : TRUE;
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (g_paint && g_paint->endPaint && ps) g_paint->endPaint(hwnd, ps);
  return TRUE;
}

namespace wm {
const WmPaintDriver* PaintDriver() { return g_paint; }
}  // namespace wm

bool WmPumpUntilIdle() {
  MSG m;
  for (;;) {
    // Looks before removing, so that a WM_QUIT stays set for the loop outside and is reported as
    // false.
    if (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) return true;
    if (m.message == WM_QUIT) return false;
    PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
    // The pre-translate hook has the first say, then the dialog manager if the root window is a
    // dialog. A message used up by either is not dispatched.
    if (g_pretranslate && g_pretranslate(&m)) continue;
    if (HWND root = GetAncestor(m.hwnd, GA_ROOT); root && Get(root) && Get(root)->isDialog) {
      if (IsDialogMessage(root, &m)) continue;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// The MFC collections: array editing, map iteration with removal, list
// positions, and bad indexes stopping the program.
#include "win/collections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<int> Items(const CArray<int, int>& a) { return {a.begin(), a.end()}; }

TEST(CArrayTest, Editing) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(1), 0);
  EXPECT_EQ(a.Add(2), 1);
  // The third argument is a repeat count: two 9s go in before index 1 and the 2 moves up to index
  // 3.
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2}));
  a.InsertAt(6, 5);  // past the end: grows with zeros
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 0, 0, 5}));
  // A start and a count, not an end index: indexes 1 and 2, both 9s, go.
  a.RemoveAt(1, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 5}));
  // The size is 5 here, so writing at 6 makes it 7 and leaves index 5 as filler.
  a.SetAtGrow(6, 7);
  EXPECT_EQ(a.GetSize(), 7);
  EXPECT_EQ(a.GetUpperBound(), 6);
  EXPECT_EQ(a[6], 7);
  a.ElementAt(0) = 4;
  a.SetAt(1, 3);
  EXPECT_EQ(a.GetAt(0) + a.GetAt(1), 7);
  a.SetSize(2);
  EXPECT_EQ(Items(a), (std::vector<int>{4, 3}));
  // Append returns the index of the first added element, which is the old size. With the array as
  // its own source, the number of elements to copy has to be fixed before it grows.
  EXPECT_EQ(a.Append(a), 2);  // appending to itself
  EXPECT_EQ(Items(a), (std::vector<int>{4, 3, 4, 3}));
  CArray<int, int> b;
  b.Copy(a);
  // The array form puts all of a before index 1: b's first 4, then 4 3 4 3 from a, then b's
  // remaining 3 4 3.
  b.InsertAt(1, &a);
  EXPECT_EQ(Items(b), (std::vector<int>{4, 4, 3, 4, 3, 3, 4, 3}));
  a.SetAtGrow(10, a[0]);  // the argument refers into the array that grows
  EXPECT_EQ(a[10], 4);
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
}

TEST(CArrayTest, TypedForms) {
  CStringArray s;
  s.Add("表");
  s.Add(CString("ソ"));
  EXPECT_EQ(s[0] + s[1], "表ソ");
  CPtrArray p;
  // SetSize alone must give null pointers, and zero bytes further down, so that elements can be
  // read before anything is stored in them.
  p.SetSize(3);
  EXPECT_EQ(p[2], nullptr);
  CUIntArray u;
  u.Add(5u);
  EXPECT_EQ(u.GetData()[0], 5u);
  CByteArray bytes;
  bytes.SetSize(4);
  EXPECT_EQ(bytes[3], 0);
}

// Each EXPECT_DEATH runs its statement in a child process, so the array still holds its one
// element for the next check. The empty pattern accepts whatever message is printed. With one
// element, index 1 is the first bad one, and RemoveAt(0, 2) begins at a good index but runs past
// the end.
TEST(CArrayDeathTest, BadIndexStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CArray<int, int> a;
  a.Add(1);
  EXPECT_DEATH(a.GetAt(1), "");
  EXPECT_DEATH(a[-1], "");
  EXPECT_DEATH(a.SetAt(5, 0), "");
  EXPECT_DEATH(a.RemoveAt(0, 2), "");
}

TEST(CMapTest, LookupSetRemove) {
  CMap<int, int, CString, const CString&> m;
  EXPECT_FALSE(m.RemoveKey(1));
  CString v;
  EXPECT_FALSE(m.Lookup(1, v));
  // The value's length depends on the key, so a mix-up of entries shows: key 13 must hold six x's,
  // as 13 % 7 is 6.
  for (int i = 0; i < 500; ++i) m.SetAt(i, CString('x', i % 7));  // forces rehashing
  EXPECT_EQ(m.GetCount(), 500);
  ASSERT_TRUE(m.Lookup(13, v));
  EXPECT_EQ(v, "xxxxxx");
  m[13] = "表";
  EXPECT_TRUE(m.Lookup(13, v));
  EXPECT_EQ(v, "表");
  EXPECT_EQ(m[1000], "");  // operator[] adds a default value
  EXPECT_EQ(m.GetCount(), 501);
  EXPECT_TRUE(m.RemoveKey(1000));
  EXPECT_FALSE(m.RemoveKey(1000));
  EXPECT_EQ(m.GetCount(), 500);
}

TEST(CMapTest, IterationVisitsEveryEntryAndAllowsRemoval) {
  CMapStringToPtr m;
  int values[4] = {};
  const char* keys[] = {"表", "ソ", "ポ", "abc"};
  for (int i = 0; i < 4; ++i) m.SetAt(keys[i], &values[i]);
  void* found = nullptr;
  ASSERT_TRUE(m.Lookup("ソ", found));
  EXPECT_EQ(found, &values[1]);

  std::map<std::string, void*> seen;
  // GetNextAssoc hands out an entry and moves pos on before the body removes that entry, so pos
  // must stay usable after the removal. The order of the keys is left open; the size of seen shows
  // that none was skipped.
  for (POSITION pos = m.GetStartPosition(); pos;) {
    CString k;
    void* p;
    m.GetNextAssoc(pos, k, p);
    seen[std::string(k.View())] = p;
    m.RemoveKey(k);  // removing the entry just returned
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[std::string(CString("ポ").View())], &values[2]);
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);

  CMapWordToPtr w(10);
  w[7] = &values[0];
  CMapPtrToPtr pp;
  pp[&values[0]] = &values[1];
  EXPECT_EQ(pp[&values[0]], &values[1]);
  CMapStringToString ss;
  ss["a"] = "b";
  CString out;
  EXPECT_TRUE(ss.Lookup("a", out));
  EXPECT_EQ(out, "b");
}

// GetNext returns the element at p and moves p to the following one, null after the tail, which
// ends the loop. An empty list starts at null and gives an empty vector.
std::vector<int> Items(const CList<int, int>& l) {
  std::vector<int> v;
  for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p));
  return v;
}

TEST(CListTest, Positions) {
  CList<int, int> l;
  EXPECT_EQ(l.GetHeadPosition(), nullptr);
  // This position is kept across insertions on both sides of it and must go on naming the same
  // element.
  const POSITION two = l.AddTail(2);
  l.AddHead(1);
  l.AddTail(4);
  l.InsertAfter(two, 3);
  l.InsertBefore(l.GetHeadPosition(), 0);
  EXPECT_EQ(Items(l), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(l.GetAt(l.FindIndex(3)), 3);
  EXPECT_EQ(l.FindIndex(5), nullptr);
  EXPECT_EQ(l.Find(2), two);
  // The search begins after the given position, so the element at two does not find itself.
  EXPECT_EQ(l.Find(2, two), nullptr);
  l.SetAt(two, 20);
  l.RemoveAt(l.Find(3));
  // The list is 0, 1, 20, 4 at this point; taking off both ends leaves 1, 20.
  EXPECT_EQ(l.RemoveHead(), 0);
  EXPECT_EQ(l.RemoveTail(), 4);
  EXPECT_EQ(Items(l), (std::vector<int>{1, 20}));
  l.AddTail(&l);  // appending a list to itself doubles it once
  EXPECT_EQ(Items(l), (std::vector<int>{1, 20, 1, 20}));
  std::vector<int> back;
  for (POSITION p = l.GetTailPosition(); p;) back.push_back(l.GetPrev(p));
  EXPECT_EQ(back, (std::vector<int>{20, 1, 20, 1}));
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());

  CStringList s;
  s.AddTail(CString("表"));
  EXPECT_EQ(s.GetHead(), "表");
  CPtrList p;
  // The cast selects the element form, since AddTail also accepts a pointer to a list. A stored
  // null is an element like others and counts.
  p.AddTail(static_cast<void*>(nullptr));
  EXPECT_EQ(p.GetCount(), 1);
}

TEST(CListDeathTest, EmptyListStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CList<int, int> l;
  EXPECT_DEATH(l.RemoveHead(), "");
  EXPECT_DEATH(l.GetTail(), "");
}

}  // namespace

// The message check of every test executable (wm_msgcheck.cpp): a message
// id shown without a text in the product table fails the running test.
#pragma once

namespace wmtest {

// While one lives, unregistered ids are allowed (the message manager's own
// test of what such an id shows).
struct AllowUnregisteredMessages {
  AllowUnregisteredMessages();
  ~AllowUnregisteredMessages();
};

}  // namespace wmtest

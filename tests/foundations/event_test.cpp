/*
 * Checks an event that calls its listeners in order and gives out a movable handle for each
 * connection; disconnecting, destroying or replacing the handle removes the listener. The harder
 * cases change the listeners while a call is running: one disconnects itself or another, connects
 * a new one, fires the event again, throws, or destroys the event. The listeners write into a
 * vector or a counter, which shows who was called and how often. Handles are kept in variables
 * because a dropped one would disconnect its listener before the event fires.
 */
#include "foundations/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace formulant {
namespace {

TEST(Event, CallsEveryListenerInConnectionOrderWithTheArguments) {
  TEvent<int, const std::string&> event;
  std::vector<std::string> heard;
  TConnection a = event.Connect([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
  TConnection b = event.Connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
  TConnection c = event.Connect([&](int n, const std::string& s) { heard.push_back("c" + std::to_string(n) + s); });
  // The temporary string made from "x" lives until the whole call has ended, so the reference
  // holds for the last listener too.
  event(7, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST(Event, WithoutListenersFiringDoesNothing) {
  TEvent<> event;
  EXPECT_FALSE(event.HasListeners());
  EXPECT_FALSE(static_cast<bool>(event));
  event();
  TConnection none = event.Connect(nullptr);  // an empty handler connects nothing
  EXPECT_FALSE(none.Connected());
  EXPECT_FALSE(event.HasListeners());
  event();
}

// Which listeners of three hear the event after some of their connections went: by
// Disconnect, by destruction, or by being replaced with another connection.
TEST(Event, ADisconnectedListenerIsNotCalledAndTheOthersStay) {
  enum class TEnd { Disconnect, Destroy, Reassign };
  struct TCase {
    std::vector<int> Ended;
    TEnd How;
    std::vector<int> Expected;
  };
  const TCase cases[] = {
      {{0}, TEnd::Disconnect, {1, 2}},       {{1}, TEnd::Disconnect, {0, 2}},   {{2}, TEnd::Disconnect, {0, 1}},
      {{0, 2}, TEnd::Disconnect, {1}},       {{0, 1, 2}, TEnd::Disconnect, {}}, {{1}, TEnd::Destroy, {0, 2}},
      {{0, 1}, TEnd::Destroy, {2}},          {{2}, TEnd::Reassign, {0, 1}},     {{}, TEnd::Disconnect, {0, 1, 2}},
  };
  for (const TCase& tc : cases) {
    TEvent<> event;
    std::vector<int> heard;
    // An optional lets the Destroy case end a handle in place, without shifting the indices of the
    // others.
    std::vector<std::optional<TConnection>> connections;
    // The number is captured by value, since the loop variable is gone by the time the event
    // fires.
    for (int i = 0; i < 3; ++i) connections.emplace_back(event.Connect([&heard, i] { heard.push_back(i); }));
    for (int i : tc.Ended) {
      EXPECT_TRUE(connections[i]->Connected());
      if (tc.How == TEnd::Disconnect) {
        connections[i]->Disconnect();
        EXPECT_FALSE(connections[i]->Connected());
      } else if (tc.How == TEnd::Destroy) {
        connections[i].reset();
      } else {
        *connections[i] = TConnection();
        EXPECT_FALSE(connections[i]->Connected());
      }
    }
    event();
    EXPECT_EQ(heard, tc.Expected);
    EXPECT_EQ(event.HasListeners(), !tc.Expected.empty());
  }
}

TEST(Event, AMovedConnectionKeepsTheListener) {
  TEvent<> event;
  int calls = 0;
  TConnection kept;
  {
    TConnection first = event.Connect([&] { ++calls; });
    kept = std::move(first);
  }  // the moved-from handle dies without disconnecting
  event();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(kept.Connected());
  // Move construction this time, after the move assignment above. The count then rises from 1 to
  // 2, so the move left one connection and not two.
  TConnection other = std::move(kept);
  event();
  EXPECT_EQ(calls, 2);
  other.Disconnect();
  other.Disconnect();  // twice is harmless
  event();
  EXPECT_EQ(calls, 2);
}

// A listener disconnecting others or itself while the event runs: who is called on this
// call and on the next one.
TEST(Event, DisconnectingDuringACall) {
  struct TCase {
    int Actor;   // the listener that disconnects
    int Target;  // the listener it disconnects
    std::vector<int> First, Second;
  };
  const TCase cases[] = {
      {0, 1, {0, 2}, {0, 2}},        // a later one: not called any more on this call
      {1, 0, {0, 1, 2}, {1, 2}},     // an earlier one: was called already
      {1, 1, {0, 1, 2}, {0, 2}},     // itself: the call finishes, the others still hear it
  };
  for (const TCase& tc : cases) {
    TEvent<> event;
    std::vector<int> heard;
    // Sized before the connecting starts, because the listeners index into it by reference and the
    // target's slot must exist when the event fires.
    std::vector<TConnection> connections(3);
    for (int i = 0; i < 3; ++i)
      connections[i] = event.Connect([&, i] {
        heard.push_back(i);
        // An actor that is still connected runs this on the second call as well, so in the first
        // two rows it disconnects a target that is already gone.
        if (i == tc.Actor) connections[tc.Target].Disconnect();
      });
    event();
    EXPECT_EQ(heard, tc.First);
    heard.clear();
    event();
    EXPECT_EQ(heard, tc.Second);
  }
}

TEST(Event, AListenerDestroyingItsOwnConnectionFinishesItsCall) {
  TEvent<> event;
  std::vector<std::string> heard;
  // On the heap, so that the listener can destroy the handle itself and not merely call Disconnect
  // on it.
  auto connection = std::make_unique<TConnection>();
  std::string captured = "still here";
  *connection = event.Connect([&, captured] {
    connection.reset();
    heard.push_back(captured);  // its own state lives until the call returns
  });
  TConnection other = event.Connect([&] { heard.push_back("other"); });
  event();
  event();
  EXPECT_EQ(heard, (std::vector<std::string>{"still here", "other", "other"}));
}

TEST(Event, AListenerConnectedDuringACallIsHeardFromTheNextOne) {
  TEvent<> event;
  std::vector<std::string> heard;
  std::vector<TConnection> added;
  TConnection adder = event.Connect([&] {
    heard.push_back("adder");
    // The check for an empty vector makes this happen once; without it another listener would be
    // added on each call. The vector keeps the new handle alive after the lambda returns.
    if (added.empty()) added.push_back(event.Connect([&] { heard.push_back("added"); }));
  });
  event();
  EXPECT_EQ(heard, (std::vector<std::string>{"adder"}));
  event();
  EXPECT_EQ(heard, (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST(Event, FiringAgainFromAListener) {
  TEvent<int> event;
  std::vector<int> heard;
  TConnection first = event.Connect([&](int depth) {
    heard.push_back(depth);
    if (depth < 2) event(depth + 1);
  });
  // Disconnected by the innermost call: the outer calls, already past it, are unaffected,
  // and do not call it again.
  TConnection second;
  second = event.Connect([&](int depth) {
    heard.push_back(100 + depth);
    second.Disconnect();
  });
  // The first listener recurses before the second is reached, giving 0, 1, 2. The innermost call
  // then goes on to the second listener, which logs 102 and disconnects itself, so the calls at
  // depths 1 and 0 no longer find it when they resume.
  event(0);
  EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 102}));
  heard.clear();
  // Depth 2 stops the recursion, and the first listener is the one still connected, so a single
  // entry results.
  event(2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST(Event, AConnectionOutlivesItsEvent) {
  TConnection connection;
  {
    TEvent<> event;
    connection = event.Connect([] {});
    EXPECT_TRUE(connection.Connected());
  }
  // The handle learns that its event is gone, so asking it or disconnecting it later does not
  // reach into a dead object.
  EXPECT_FALSE(connection.Connected());
  connection.Disconnect();  // nothing left to disconnect: no harm
}

TEST(Event, AListenerDestroyingTheEventEndsTheCall) {
  auto event = std::make_unique<TEvent<>>();
  std::vector<int> heard;
  TConnection first = event->Connect([&] {
    heard.push_back(0);
    // The event is destroyed while its own call is running, so that call must end without touching
    // the event's members or the second listener.
    event.reset();
  });
  TConnection second = event->Connect([&] { heard.push_back(1); });
  (*event)();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(heard, (std::vector<int>{0}));
  EXPECT_FALSE(first.Connected());
  EXPECT_FALSE(second.Connected());
}

TEST(Event, EveryListenerSeesTheFlagAsTheOnesBeforeLeftIt) {
  // With a reference as the argument type the listeners share the caller's variable, so what b
  // writes is seen by c and by the caller.
  TEvent<bool&> event;
  std::vector<bool> seen;
  TConnection a = event.Connect([&](bool& flag) { seen.push_back(flag); });
  TConnection b = event.Connect([&](bool& flag) {
    seen.push_back(flag);
    flag = false;
  });
  TConnection c = event.Connect([&](bool& flag) { seen.push_back(flag); });
  bool flag = true;
  event(flag);
  EXPECT_FALSE(flag);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(Event, AnExceptionFromAListenerLeavesTheEventWhole) {
  TEvent<> event;
  int calls = 0;
  bool fail = true;
  TConnection a = event.Connect([&] {
    ++calls;
    if (fail) throw std::runtime_error("listener failed");
  });
  TConnection b = event.Connect([&] { ++calls; });
  EXPECT_THROW(event(), std::runtime_error);
  // The exception leaves the call before b is reached, so the count is 1. The next call reaches
  // both listeners and brings it to 3.
  EXPECT_EQ(calls, 1);
  fail = false;
  event();
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace formulant

/*
 * Tests TXThreadHookRegistry, a singleton that shares one system hook per hook kind among callback
 * and context pairs. The first pair added for a kind installs its hook and removing the last
 * uninstalls it. Pairs run in order of addition until one returns true, a pair already present is
 * refused, and a pair removed while the chain runs is not called. Every test removes all pairs it
 * added, since the singleton carries them into the next test.
 */
#include "properties/TXThreadHookRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each recorder notes its name when called and answers with its stop flag.
struct Recorder {
  // Shared by all recorders of a test, so the order of names is the order of calls.
  std::vector<std::string>* log;
  std::string name;
  bool stop = false;
  // Only this message is recorded, so the other messages the thread sends through the hook leave
  // the log alone.
  UINT watchedMessage = 0;
};

// For the call-window kind lParam points to a CWPSTRUCT describing the sent message.
bool RecordCallWndProc(int, WPARAM, LPARAM lParam, void* context) {
  auto* r = static_cast<Recorder*>(context);
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (msg->message != r->watchedMessage) return false;
  r->log->push_back(r->name);
  // Returning true stops the chain before later pairs.
  return r->stop;
}

// Logs on every call whatever the message; in these tests it is only added and removed.
bool RecordOther(int, WPARAM, LPARAM, void* context) {
  static_cast<Recorder*>(context)->log->push_back("other");
  return false;
}

class ThreadHookRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A popup on this thread, so messages sent to it pass through the thread's call-window hook.
    window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { DestroyWindow(window); }

  TXThreadHookRegistry& registry = TXThreadHookRegistry::Instance();
  HWND window = nullptr;
  // Registered messages lie in 0xC000 to 0xFFFF, so no system or control message can be mistaken
  // for the probe.
  const UINT probe = RegisterWindowMessageW(L"VornHookProbe");
};

TEST_F(ThreadHookRegistryTest, SystemHookLivesFromFirstToLastCallback) {
  std::vector<std::string> log;
  Recorder a{&log, "a", false, probe}, b{&log, "b", false, probe};
  // Starts with no hook, which holds only because other tests removed every pair they added.
  EXPECT_EQ(registry.SystemHook(eTXHookKind_CallWndProc), nullptr);

  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &a));
  const HHOOK first = registry.SystemHook(eTXHookKind_CallWndProc);
  EXPECT_NE(first, nullptr);
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &b));
  // The second pair reuses the same system hook.
  EXPECT_EQ(registry.SystemHook(eTXHookKind_CallWndProc), first);
  EXPECT_EQ(registry.SystemHook(eTXHookKind_Mouse), nullptr) << "other kinds stay uninstalled";

  // Sending to a window of this thread runs the call-window hook, so both callbacks run before the
  // send returns, in the order they were added.
  SendMessageW(window, probe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  EXPECT_TRUE(registry.RemoveCallWndProc(&RecordCallWndProc, &a));
  // One pair remains, so the hook stays installed.
  EXPECT_EQ(registry.SystemHook(eTXHookKind_CallWndProc), first);
  EXPECT_TRUE(registry.RemoveCallWndProc(&RecordCallWndProc, &b));
  EXPECT_EQ(registry.SystemHook(eTXHookKind_CallWndProc), nullptr);

  log.clear();
  SendMessageW(window, probe, 0, 0);
  EXPECT_TRUE(log.empty()) << "no callback runs once the hook is gone";
}

TEST_F(ThreadHookRegistryTest, DuplicatePairsAreRefusedAndUnknownPairsNotRemoved) {
  std::vector<std::string> log;
  Recorder a{&log, "a", false, probe}, b{&log, "b", false, probe};
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &a));
  // Refused because callback and context are both already present for this kind; either differing
  // makes a new pair, and each kind keeps its own list.
  EXPECT_FALSE(registry.AddCallWndProc(&RecordCallWndProc, &a));
  EXPECT_TRUE(registry.AddCallWndProc(&RecordOther, &a)) << "same context, other callback";
  EXPECT_TRUE(registry.AddMouse(&RecordCallWndProc, &a)) << "same pair, other kind";
  // a's mouse pair is not counted here.
  EXPECT_EQ(registry.CallbackCount(eTXHookKind_CallWndProc), 2u);

  // b was never added, and a was never added for the get-message kind, so both removals report
  // false.
  EXPECT_FALSE(registry.RemoveCallWndProc(&RecordCallWndProc, &b));
  EXPECT_FALSE(registry.RemoveGetMessage(&RecordCallWndProc, &a));

  EXPECT_TRUE(registry.RemoveCallWndProc(&RecordCallWndProc, &a));
  EXPECT_FALSE(registry.RemoveCallWndProc(&RecordCallWndProc, &a));
  EXPECT_TRUE(registry.RemoveCallWndProc(&RecordOther, &a));
  EXPECT_TRUE(registry.RemoveMouse(&RecordCallWndProc, &a));
  EXPECT_EQ(registry.SystemHook(eTXHookKind_Mouse), nullptr);
}

TEST_F(ThreadHookRegistryTest, RemovalKeepsOrderAndTrueStopsTheChain) {
  std::vector<std::string> log;
  Recorder a{&log, "a", false, probe}, b{&log, "b", false, probe}, c{&log, "c", false, probe};
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &a));
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &b));
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &c));
  ASSERT_TRUE(registry.RemoveCallWndProc(&RecordCallWndProc, &b));
  // Re-adding puts b at the end of the chain.
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &b));

  SendMessageW(window, probe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));

  log.clear();
  // c now answers true, so b, which follows it, is skipped.
  c.stop = true;
  SendMessageW(window, probe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

  // Leaves the registry empty for the next test.
  for (Recorder* r : {&a, &b, &c}) EXPECT_TRUE(registry.RemoveCallWndProc(&RecordCallWndProc, r));
}

bool RemoveSelfAndNext(int, WPARAM, LPARAM lParam, void* context);

struct SelfRemover {
  std::vector<std::string>* log;
  UINT watched;
  void* next;
};

// Removes its own pair and the next pair from inside the running chain.
bool RemoveSelfAndNext(int, WPARAM, LPARAM lParam, void* context) {
  auto* s = static_cast<SelfRemover*>(context);
  if (reinterpret_cast<const CWPSTRUCT*>(lParam)->message != s->watched) return false;
  s->log->push_back("remover");
  TXThreadHookRegistry::Instance().RemoveCallWndProc(&RemoveSelfAndNext, s);
  TXThreadHookRegistry::Instance().RemoveCallWndProc(&RecordCallWndProc, s->next);
  return false;
}

TEST_F(ThreadHookRegistryTest, CallbackMayRemovePairsWhileTheChainRuns) {
  std::vector<std::string> log;
  Recorder next{&log, "next", false, probe};
  SelfRemover remover{&log, probe, &next};
  ASSERT_TRUE(registry.AddCallWndProc(&RemoveSelfAndNext, &remover));
  ASSERT_TRUE(registry.AddCallWndProc(&RecordCallWndProc, &next));

  SendMessageW(window, probe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"remover"})) << "a removed pair is not called";
  // Both removals left no pair, so the hook is uninstalled even though it was running when they
  // happened.
  EXPECT_EQ(registry.SystemHook(eTXHookKind_CallWndProc), nullptr);
}

}  // namespace

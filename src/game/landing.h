// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A landing's animation as a coroutine. Each part of a landing (one ball's
// fall and roll, the matching with its cascades, the whole landing) is a
// LandingStep: it starts running when called and runs on until a wait that
// the host does not finish on the spot; there it suspends, and the host
// resumes it when the wait is over (Game::ResumeLanding). A host that waits
// on the spot (the tests' fake host) sees every part run straight through.
//
//   LandingStep Game::Part() {
//     ...
//     co_await Wait(2);                // the animation wait of one step
//     co_await OtherPart();            // a part within this one
//   }
//
// The object owns its coroutine: destroying it ends the part wherever it
// stands, with the parts it is waiting on.

#include <coroutine>
#include <exception>
#include <utility>

namespace quendrel::game {

class [[nodiscard]] LandingStep {
 public:
  struct promise_type {
    // The part that waits for this one to end, if it had to wait.
    std::coroutine_handle<> caller;

    LandingStep get_return_object() { return LandingStep(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // At its end a part hands over to its caller, if that waits for it,
    // and stays in place until its owner lets it go.
    auto final_suspend() noexcept {
      struct ToCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
          const std::coroutine_handle<> caller = self.promise().caller;
          return caller ? caller : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ToCaller{};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  LandingStep() = default;
  LandingStep(LandingStep&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  LandingStep& operator=(LandingStep&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  LandingStep(const LandingStep&) = delete;
  LandingStep& operator=(const LandingStep&) = delete;
  ~LandingStep() { Release(); }

  // Whether the part has run to its end (or there is none).
  bool Done() const { return !handle_ || handle_.done(); }

  // co_await: a part that has ended already goes on at once; otherwise the
  // caller suspends until the part ends.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<> caller) noexcept { handle_.promise().caller = caller; }
  void await_resume() const noexcept {}

 private:
  explicit LandingStep(Handle handle) : handle_(handle) {}
  void Release() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
};

}  // namespace quendrel::game

// An event several listeners hear: Connect adds a listener and answers the connection that
// removes it again (explicitly or when the connection is destroyed). Firing the event calls
// every connected listener in the order they connected. A listener may connect or disconnect
// any listener, itself included, fire the event again, or destroy the event while it runs:
// a listener connected during a call is first heard on the next one, a listener disconnected
// during a call is not called after that, and the destroyed event calls nobody more. A
// connection may outlive its event; disconnecting it then does nothing.
//
// A hook that answers through an argument (a flag passed by reference) is an event too: every
// listener sees the flag as the ones before it left it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace formulant {

namespace event_detail {

// What a connection knows of its listener: whether it is still connected.
struct TListenerState {
  bool Connected = true;
};

}  // namespace event_detail

// The handle of one listener. Move-only; disconnects on destruction.
class [[nodiscard]] TConnection {
 public:
  TConnection() = default;
  explicit TConnection(std::weak_ptr<event_detail::TListenerState> AListener) : FListener(std::move(AListener)) {}
  TConnection(TConnection&& AOther) noexcept = default;
  TConnection& operator=(TConnection&& AOther) noexcept {
    if (this != &AOther) {
      Disconnect();
      FListener = std::move(AOther.FListener);
    }
    return *this;
  }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;
  ~TConnection() { Disconnect(); }

  // The listener is not called any more; the event drops it when it next can.
  void Disconnect() {
    if (auto listener = FListener.lock()) listener->Connected = false;
    FListener.reset();
  }
  // Whether the listener is still connected to a living event.
  bool Connected() const {
    auto listener = FListener.lock();
    return listener && listener->Connected;
  }

 private:
  std::weak_ptr<event_detail::TListenerState> FListener;
};

template <class... TArgs>
class TEvent {
 public:
  using THandler = std::function<void(TArgs...)>;

  TEvent() = default;
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;
  ~TEvent() {
    // A call in progress holds its own copy of the list: it sees everyone disconnected.
    for (auto& listener : FListeners) listener->Connected = false;
    *FAlive = false;
  }

  // Adds AHandler after the listeners already connected; an empty handler connects nothing.
  TConnection Connect(THandler AHandler) {
    if (!AHandler) return TConnection();
    Prune();
    auto listener = std::make_shared<TListener>();
    listener->Handler = std::move(AHandler);
    FListeners.push_back(listener);
    return TConnection(listener);
  }

  // Calls every connected listener in connection order.
  void operator()(TArgs... AArgs) const {
    if (FListeners.empty()) return;
    // A copy: listeners may connect, disconnect or destroy the event while they run.
    const std::vector<std::shared_ptr<TListener>> listeners = FListeners;
    const std::shared_ptr<const bool> alive = FAlive;
    for (const auto& listener : listeners)
      if (listener->Connected) listener->Handler(AArgs...);
    // The event may be gone by now; when it lives, it drops the listeners disconnected meanwhile.
    if (*alive) Prune();
  }

  // Whether a listener is connected: firing would call someone.
  bool HasListeners() const {
    for (const auto& listener : FListeners)
      if (listener->Connected) return true;
    return false;
  }
  explicit operator bool() const { return HasListeners(); }

 private:
  struct TListener : event_detail::TListenerState {
    THandler Handler;
  };

  void Prune() const {
    std::erase_if(FListeners, [](const std::shared_ptr<TListener>& AListener) { return !AListener->Connected; });
  }

  // Mutable: firing drops the listeners disconnected meanwhile.
  mutable std::vector<std::shared_ptr<TListener>> FListeners;
  // False once the event is destroyed; a call in progress holds a share of it.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

}  // namespace formulant

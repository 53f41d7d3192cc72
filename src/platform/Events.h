#pragma once
// Events and the dispatcher every display object, timer, channel and the application derive from.
// Listeners are member functions registered idempotently: listen(type, object, &Class::method) twice
// leaves one registration, unlisten of one that is not there does nothing, and dispatch works on a
// snapshot in which a listener removed during the dispatch is no longer called.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

enum class EventType {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerOut,
    Click,
    KeyDown,
    Timer,          // one tick of a Timer
    TimerComplete,  // a Timer reached its repeat count
    EnterFrame,     // once per frame (60 per second) while listened to, on the application
    Resize,         // the full screen size changed, on the application
    Activate,       // the app came back from the background, on the application
    Deactivate,     // the app went to the background, on the application
    SoundComplete,  // a sound channel played to its end
    ChannelMessage, // a message arrived on a MessageChannel
    WorkerState,    // a worker started
    Complete,       // an asynchronous load finished
    Error,          // an asynchronous load failed
};

class EventDispatcher;

struct Event {
    explicit Event(EventType t) : type(t) {}
    virtual ~Event() = default;

    EventType type;
    // The object the event is about, and the one whose listeners run now (they differ while bubbling).
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    // Stops bubbling after the current object's listeners.
    void stopPropagation() { propagationStopped = true; }
    // Stops every later listener, on this object too.
    void stopImmediatePropagation() { propagationStopped = immediateStopped = true; }
    // Prevents the platform's default action (the back key's quit).
    void preventDefault() { defaultPrevented = true; }

    bool propagationStopped = false;
    bool immediateStopped = false;
    bool defaultPrevented = false;
};

// Pointer events: down, move, up, out, click. They bubble from the target to the stage.
struct PointerEvent : Event {
    using Event::Event;
    // Position in screen pixels (the stage's coordinates).
    double stageX = 0;
    double stageY = 0;
    // Position in the coordinates of currentTarget (recomputed at each step of the bubbling).
    double localX = 0;
    double localY = 0;
    // The display object the pointer is over (the target as a display object).
    DisplayObject* targetObject = nullptr;
};

// Key-down events of the application; the device back key and Escape arrive as BACK_KEY.
struct KeyEvent : Event {
    using Event::Event;
    static constexpr int BACK_KEY = 16777238;
    int keyCode = 0;
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    template <class C, class E>
    void listen(EventType type, C* object, void (C::*method)(E&))
    {
        static_assert(std::is_base_of_v<Event, E>);
        addListener(makeKey(type, object, method), [object, method](Event& e) { (object->*method)(static_cast<E&>(e)); });
    }
    template <class C>
    void listen(EventType type, C* object, void (C::*method)())
    {
        addListener(makeKey(type, object, method), [object, method](Event&) { (object->*method)(); });
    }
    template <class C, class E>
    void unlisten(EventType type, C* object, void (C::*method)(E&))
    {
        removeListener(makeKey(type, object, method));
    }
    template <class C>
    void unlisten(EventType type, C* object, void (C::*method)())
    {
        removeListener(makeKey(type, object, method));
    }
    // Registers a plain function (tests, the platform itself); each call adds a registration and the
    // returned number removes it again.
    int listenFunction(EventType type, std::function<void(Event&)> fn);
    void unlistenFunction(int id);

    // True when at least one listener for the type is registered.
    bool hasListener(EventType type) const;
    // Runs this object's listeners for e.type (e.currentTarget is set to this; target is set when empty).
    void dispatch(Event& e);

protected:
    // Drops every registration (an owner tearing down listeners whose code is about to go away).
    void clearListeners();

private:
    struct Key {
        EventType type;
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        int functionId = 0;
        bool operator==(const Key& o) const;
    };
    struct Listener {
        Key key;
        std::function<void(Event&)> call;
        bool alive = true;
    };

    template <class M>
    static Key makeKey(EventType type, const void* object, M method)
    {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key k{type, object, {}, 0};
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    void addListener(const Key& key, std::function<void(Event&)> call);
    void removeListener(const Key& key);

    std::vector<std::shared_ptr<Listener>> mListeners;
    int mNextFunctionId = 1;
};

} // namespace platform

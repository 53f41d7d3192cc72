#include "platform/Events.h"

#include <algorithm>

namespace platform {

EventDispatcher::~EventDispatcher()
{
    // A dispatch in progress holds its own snapshot; marking the entries dead stops it from calling
    // listeners of an object that is gone.
    for (auto& l : mListeners)
        l->alive = false;
}

bool EventDispatcher::Key::operator==(const Key& o) const
{
    return type == o.type && object == o.object && method == o.method && functionId == o.functionId;
}

void EventDispatcher::addListener(const Key& key, std::function<void(Event&)> call)
{
    for (auto& l : mListeners)
        if (l->key == key)
            return;
    auto l = std::make_shared<Listener>();
    l->key = key;
    l->call = std::move(call);
    mListeners.push_back(std::move(l));
}

void EventDispatcher::removeListener(const Key& key)
{
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        if ((*it)->key == key) {
            (*it)->alive = false;
            mListeners.erase(it);
            return;
        }
    }
}

int EventDispatcher::listenFunction(EventType type, std::function<void(Event&)> fn)
{
    Key k{type, nullptr, {}, mNextFunctionId++};
    addListener(k, std::move(fn));
    return k.functionId;
}

void EventDispatcher::unlistenFunction(int id)
{
    if (id <= 0)
        return;
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        if ((*it)->key.functionId == id) {
            (*it)->alive = false;
            mListeners.erase(it);
            return;
        }
    }
}

bool EventDispatcher::hasListener(EventType type) const
{
    return std::any_of(mListeners.begin(), mListeners.end(), [type](const auto& l) { return l->key.type == type; });
}

void EventDispatcher::dispatch(Event& e)
{
    e.currentTarget = this;
    if (!e.target)
        e.target = this;
    // Snapshot: listeners added now wait for the next event, listeners removed now are skipped.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (auto& l : mListeners)
        if (l->key.type == e.type)
            snapshot.push_back(l);
    for (auto& l : snapshot) {
        if (e.immediateStopped)
            break;
        if (!l->alive)
            continue;
        // A listener may remove itself or destroy this object: the snapshot keeps the entry alive,
        // and nothing of this object is touched from here on.
        l->call(e);
    }
}

void EventDispatcher::clearListeners()
{
    for (auto& l : mListeners)
        l->alive = false;
    mListeners.clear();
}

} // namespace platform

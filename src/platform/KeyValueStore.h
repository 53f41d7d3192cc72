#pragma once
// A named local key-value store with an explicit write: a JSON file <data dir>/<name>.json.
// A write goes to a temporary file in the same folder and is renamed over the old one, so a crash or
// a full disk leaves the old file whole; a failed write keeps the changes pending for the next one.
// A file that cannot be parsed is renamed aside (kept byte for byte) with a trace line and the store
// starts empty. Pending changes are also written when the app goes to the background and on quit.
#include <map>
#include <string>

#include "platform/Value.h"

namespace platform {

class KeyValueStore {
public:
    // Opens (reads) the store file in a folder; used through Platform::store.
    KeyValueStore(std::string name, std::string folder);

    const std::string& name() const { return mName; }
    bool has(const std::string& key) const;
    // The value of a key, or null when absent.
    const Value* get(const std::string& key) const;
    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    // Writes the whole store; true on success. On failure the old file stays and the changes stay
    // pending.
    bool write();
    // True when there are changes not yet on disk.
    bool hasPendingChanges() const { return mPending; }
    // The file path of the store.
    std::string path() const;

private:
    std::string mName;
    std::string mFolder;
    std::map<std::string, Value> mValues;
    bool mPending = false;
};

} // namespace platform

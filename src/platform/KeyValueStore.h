#pragma once
// A named local key-value store with an explicit write: a JSON file <data dir>/<name>.json.
// A write goes to a temporary file in the same folder as the file it replaces, synced to the disk,
// and is renamed over it, then the folder is synced: a crash, a power cut, a full disk or a
// file-size limit leaves the old file or the new one whole. A failed write keeps the changes
// pending for the next one; the user is told of the first failed write of a run, the trace has
// every one. A symlinked store is written through to the link's target, and a rewritten file keeps
// the old file's mode.
// Reading at start-up: a missing file is an empty store. A file that does not parse (also a store
// followed by a NUL byte and more), nests deeper than MAX_DEPTH or is not a regular file (a FIFO, a
// directory) is renamed aside (kept byte for byte) with a notice and the store starts empty. A file
// that exists but cannot be read is left alone: the store starts empty in memory and skips every
// write of this run, so that the next start finds the file again. Stale temporary files of the
// store's own earlier writes are removed.
// A key whose value holds what a Value cannot (an object reads as null in its place) or what the
// store would write in another form (a whole number beyond an int, 1E5, 3.0, -0.0) is written back
// as it was read, its numbers as their very text and its objects' keys in their order, until it is
// set or removed: keys of a later version or added by hand outlive this one.
// Pending changes are also written when the app goes to the background and on quit.
// A store given no folder lives in memory only: it reads no file, and every write is skipped.
#include <map>
#include <string>

#include "platform/Value.h"

namespace platform {

class KeyValueStore {
public:
    // Lists and objects nested deeper than this make a file damaged; real stores nest three deep.
    static constexpr int MAX_DEPTH = 64;

    // Opens (reads) the store file in a folder, or none when folder is empty; used through
    // Platform::store.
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

    // Asks for a copy of the file as it was read to be kept beside it (<name>.json.broken, numbered
    // like a file set aside) at the next write. An engine calls it when it repairs a value of the
    // wrong shape, so that the repair does not destroy the original bytes.
    void keepOriginal();
    // False when this run never writes the store: its file existed but could not be read, or the
    // store has no folder.
    bool writable() const { return !mReadOnly && !mFolder.empty(); }

private:
    void read();
    void setAside(const std::string& file, const std::string& why);
    // Tells of a failed write: the first of a run as a notice, later ones as traces.
    void writeFailed(int err);
    void removeStaleTemporaries(const std::string& file);

    std::string mName;
    std::string mFolder;
    std::map<std::string, Value> mValues;
    bool mPending = false;
    bool mReadOnly = false;
    bool mReadOnlyTraced = false;
    bool mKeepOriginal = false;
    bool mWriteFailureNoticed = false;
    // The keys kept as they were read, each with its value as compact JSON text.
    std::map<std::string, std::string> mUnmodelled;
};

} // namespace platform

// The only file that includes the JSON library: it costs seconds of compile time per file.
#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace platform {

namespace {

using nlohmann::json;

// How often an open or a read interrupted by a signal is tried again before the file counts as
// unreadable.
constexpr int kInterruptedRetries = 10;

// Links followed to find the file a store path stands for; past this the path is written as it is.
constexpr int kMaxLinkHops = 40;

// The X of mkstemp's name pattern: temporary files are <file>.tmp-XXXXXX.
constexpr const char* kTemporarySuffix = ".tmp-";
constexpr size_t kTemporaryRandomChars = 6;

void storeTrace(const std::string& line)
{
    Platform::traceToCurrent(line);
}

// The lines the user must see: a file that could not be used and was kept aside or left alone, and
// changes that could not be written.
void storeNotice(const std::string& line)
{
    Platform::noticeToCurrent(line);
}

std::string errorText(int err)
{
    return std::strerror(err);
}

// A value that is no list as JSON text: a whole number without a fraction, other numbers in the
// shortest form that reads back the same.
std::string scalarText(const Value& v)
{
    if (v.isBool())
        return v.boolean() ? "true" : "false";
    if (v.isInt())
        return std::to_string(v.toInt());
    if (v.isNumber())
        return json(v.number()).dump();
    if (v.isString())
        return json(v.string()).dump();
    return "null";
}

// Builds the store's values straight from the parser's events with a stack of its own instead of
// recursion, so that no file can exhaust the call stack: a file nested past MAX_DEPTH stops the
// parse and counts as damaged. The document must be an object; objects inside it are a shape the
// store's values cannot hold and read as null (the engines treat a value of the wrong shape as
// absent). The keys whose values hold such an object, a whole number a double cannot hold or a
// number the store would write in another form, are named in `unmodelled`, so that the store can
// write them back as they were.
class StoreReader {
public:
    std::map<std::string, Value> values;
    std::set<std::string> unmodelled;
    bool tooDeep = false;

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    // A whole number is written back as the same digits when it fits an int (Value::isInt); one
    // beyond comes back with a fraction or not at all (past 2^53 no double holds it).
    bool number_integer(json::number_integer_t n)
    {
        mUnmodelled |= n > INT_MAX || n < INT_MIN;
        return add(Value(static_cast<double>(n)));
    }
    bool number_unsigned(json::number_unsigned_t n)
    {
        mUnmodelled |= n > static_cast<json::number_unsigned_t>(INT_MAX);
        return add(Value(static_cast<double>(n)));
    }
    bool number_float(json::number_float_t n, const json::string_t& text)
    {
        // 1E5, 3.0, -0.0 or forty digits would come back in another form: kept as written.
        const Value v(static_cast<double>(n));
        mUnmodelled |= scalarText(v) != text;
        return add(v);
    }
    bool string(json::string_t& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return add(Value()); }
    bool start_object(std::size_t)
    {
        mUnmodelled |= !mFrames.empty();
        return open(mFrames.empty() ? Frame::Top : Frame::Skip);
    }
    bool key(json::string_t& k)
    {
        if (mFrames.size() == 1)
            mKey = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t)
    {
        if (mFrames.empty())
            return false;  // the document is no object
        return open(mFrames.back().kind == Frame::Skip ? Frame::Skip : Frame::List);
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    struct Frame {
        enum Kind { Top, List, Skip } kind;
        Value::List list;
    };

    bool open(Frame::Kind kind)
    {
        if (mFrames.size() >= static_cast<size_t>(KeyValueStore::MAX_DEPTH)) {
            tooDeep = true;
            return false;
        }
        mFrames.push_back({kind, {}});
        return true;
    }
    bool close()
    {
        Frame done = std::move(mFrames.back());
        mFrames.pop_back();
        if (done.kind == Frame::Top)
            return true;
        return add(done.kind == Frame::List ? Value(std::move(done.list)) : Value());
    }
    bool add(Value v)
    {
        if (mFrames.empty())
            return false;  // the document is no object
        Frame& f = mFrames.back();
        if (f.kind == Frame::Top) {
            values[mKey] = std::move(v);  // of a key given twice the last one holds
            if (mUnmodelled)
                unmodelled.insert(mKey);
            else
                unmodelled.erase(mKey);
            mUnmodelled = false;
        } else if (f.kind == Frame::List) {
            f.list.push_back(std::move(v));
        }
        return true;
    }

    std::vector<Frame> mFrames;
    std::string mKey;
    // The top-level value being read holds something the store's values cannot.
    bool mUnmodelled = false;
};

// The layout of every store file: one key or list element per line, each level indented by one
// more space, empty lists as [] (nlohmann's dump with an indent of one space, as the files have
// always been written).
void appendValue(std::string& out, const Value& v, size_t level)
{
    if (!v.isList() || v.list().empty()) {
        out += v.isList() ? "[]" : scalarText(v);
        return;
    }
    out += '[';
    const char* separator = "\n";
    for (const Value& e : v.list()) {
        out += separator;
        out.append(level + 1, ' ');
        appendValue(out, e, level + 1);
        separator = ",\n";
    }
    out += '\n';
    out.append(level, ' ');
    out += ']';
}

// The text of the store's top-level values as they were read, laid out as the store writes (the
// layout of appendValue, objects likewise): numbers keep the very text of the file, so nothing a
// later version or a hand wrote comes back changed. Runs on a file StoreReader read, so its nesting
// is within MAX_DEPTH.
class AsReadText {
public:
    explicit AsReadText(const std::set<std::string>& wanted) : mWanted(wanted) {}
    std::map<std::string, std::string> texts;

    bool null() { return scalar("null"); }
    bool boolean(bool b) { return scalar(b ? "true" : "false"); }
    bool number_integer(json::number_integer_t n) { return scalar(std::to_string(n)); }
    bool number_unsigned(json::number_unsigned_t n) { return scalar(std::to_string(n)); }
    bool number_float(json::number_float_t, const json::string_t& text) { return scalar(text); }
    bool string(json::string_t& s) { return scalar(json(s).dump()); }
    bool binary(json::binary_t&) { return scalar("null"); }
    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& k)
    {
        if (mFrames.size() == 1) {
            mKey = k;
            mOut.clear();
            return true;
        }
        element();
        mOut += json(k).dump();
        mOut += ": ";
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    struct Frame {
        bool object;
        size_t count;
    };

    // A new line for the next element of the innermost list or object, indented to its level.
    void element()
    {
        Frame& f = mFrames.back();
        mOut += f.count++ ? ",\n" : "\n";
        mOut.append(mFrames.size(), ' ');
    }
    // Before a value: in a list it starts a line; in an object its key did.
    void beginValue()
    {
        if (mFrames.size() > 1 && !mFrames.back().object)
            element();
    }
    void endValue()
    {
        if (mFrames.size() == 1 && mWanted.count(mKey))
            texts[mKey] = mOut;  // of a key given twice the last one holds
    }
    bool scalar(const std::string& text)
    {
        beginValue();
        mOut += text;
        endValue();
        return true;
    }
    bool open(bool object)
    {
        if (!mFrames.empty()) {
            beginValue();
            mOut += object ? '{' : '[';
        }
        mFrames.push_back({object, 0});
        return true;
    }
    bool close()
    {
        const Frame f = mFrames.back();
        if (f.count > 0) {
            mOut += '\n';
            mOut.append(mFrames.size() - 1, ' ');
        }
        mFrames.pop_back();
        if (mFrames.empty())
            return true;
        mOut += f.object ? '}' : ']';
        endValue();
        return true;
    }

    const std::set<std::string>& mWanted;
    std::vector<Frame> mFrames;
    std::string mKey;
    std::string mOut;
};

bool pathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A free name beside a file for keeping what it held: <file>.broken, .broken-2, ...
std::string asideName(const std::string& path)
{
    for (int n = 1;; ++n) {
        std::string candidate = path + (n == 1 ? ".broken" : ".broken-" + std::to_string(n));
        if (!pathExists(candidate))
            return candidate;
    }
}

// The file a store path stands for: symlinks followed to their target, which need not exist yet.
std::string resolveLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            return path;
        if (target.is_relative())
            target = std::filesystem::path(path).parent_path() / target;
        path = target.string();
    }
    return path;
}

// True for a name mkstemp made from <file>.tmp-XXXXXX, the store's own temporary files.
bool isTemporaryOf(const std::string& entry, const std::string& prefix)
{
    if (entry.size() != prefix.size() + kTemporaryRandomChars || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A write past a file-size limit must fail like a full disk, not end the program with SIGXFSZ.
// A handler that someone installed on purpose is left in place.
void ignoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0)
        return;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

int openForRead(const char* path)
{
    // Non-blocking, so that a FIFO put in place after the look at the file cannot hang start-up.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(path, flags);
        if (fd >= 0 || errno != EINTR || attempt == kInterruptedRetries)
            return fd;
    }
}

// Reads the whole of an open file; false with errno set on a read error.
bool readAll(int fd, size_t sizeHint, std::string& text)
{
    text.clear();
    text.reserve(sizeHint);
    char buffer[65536];
    int interrupted = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR && ++interrupted <= kInterruptedRetries)
                continue;
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

// The rename is an entry of the folder: until the folder itself reaches the disk, a power cut can
// bring the old file back after a write that returned. The new file is in place whatever this
// says, so a folder that cannot be synced (a file system that does not sync folders) is only
// traced.
void syncFolderOf(const std::string& file)
{
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        storeTrace("store folder " + folder + ": not synced (" + errorText(errno) + ")");
    if (fd >= 0)
        ::close(fd);
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

KeyValueStore::KeyValueStore(std::string name, std::string folder) : mName(std::move(name)), mFolder(std::move(folder))
{
    // Without a folder of its own the store never looks at a file: a bare name would be one in
    // whatever folder the program was started from.
    if (mFolder.empty())
        return;
    const std::string file = path();
    removeStaleTemporaries(file);
    const std::string target = resolveLinks(file);
    if (target != file)
        removeStaleTemporaries(target);
    read();
}

void KeyValueStore::read()
{
    const std::string file = path();
    // Only a file that is not there counts as absent: any other failure to read it keeps this run
    // from writing over what the child earned.
    const auto unreadable = [this](int err) {
        mReadOnly = true;
        storeNotice("store " + mName + ": the file exists but cannot be read (" + errorText(err) +
                    "); running on defaults, and it is not written in this run");
    };

    // Looked at before it is opened: a FIFO or a device is never opened at all.
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno != ENOENT)
            unreadable(errno);
        return;  // no store yet
    }
    if (S_ISLNK(st.st_mode) && ::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return;  // a link to a store not made yet: the first write makes its target
        if (errno != ELOOP) {
            unreadable(errno);
            return;
        }
        setAside(file, "a loop of links");
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        setAside(file, "not a regular file");
        return;
    }

    const int fd = openForRead(file.c_str());
    if (fd < 0) {
        if (errno != ENOENT)
            unreadable(errno);
        return;
    }
    std::string text;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool readOk = regular && readAll(fd, static_cast<size_t>(st.st_size), text);
    const int readErr = errno;
    ::close(fd);
    if (!regular) {
        setAside(file, "not a regular file");
        return;
    }
    if (!readOk) {
        unreadable(readErr);
        return;
    }

    // No JSON text holds a NUL byte, but the parser takes one for the end of its input: a store
    // followed by a NUL and more (what a power cut can leave) would read, and lose its tail at the
    // next write.
    StoreReader reader;
    if (text.find('\0') != std::string::npos || !json::sax_parse(text, &reader)) {
        setAside(file, reader.tooDeep ? "nested deeper than " + std::to_string(MAX_DEPTH) + " levels" : "does not parse");
        return;
    }
    mValues = std::move(reader.values);
    if (!reader.unmodelled.empty()) {
        // Read a second time, for the values that only the file's own text holds.
        AsReadText asRead(reader.unmodelled);
        if (json::sax_parse(text, &asRead))
            mUnmodelled = std::move(asRead.texts);
    }
}

void KeyValueStore::setAside(const std::string& file, const std::string& why)
{
    // Kept, never deleted: a rename moves the bytes aside untouched, and the store starts empty.
    const std::string aside = asideName(file);
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        storeNotice("store " + mName + ": damaged file (" + why + ") kept as " + aside + ", starting empty");
        return;
    }
    // What cannot be moved aside must not be written over either.
    const int err = errno;
    mReadOnly = true;
    storeNotice("store " + mName + ": damaged file " + file + " (" + why + ") could not be moved aside (" +
                errorText(err) + "); running on defaults, and it is not written in this run");
}

void KeyValueStore::writeFailed(int err)
{
    // Every later write retries, and a full disk or a read-only folder fails each time: the user
    // reads it once, the developers' trace has every one.
    const std::string line = "store " + mName + ": write failed (" + errorText(err) + "), changes kept for the next write";
    if (mWriteFailureNoticed) {
        storeTrace(line);
        return;
    }
    mWriteFailureNoticed = true;
    storeNotice(line);
}

void KeyValueStore::removeStaleTemporaries(const std::string& file)
{
    // Left by a write that was killed between creating its temporary file and renaming it.
    const std::filesystem::path p(file);
    const std::string prefix = p.filename().string() + kTemporarySuffix;
    std::error_code ec;
    std::filesystem::directory_iterator it(p.has_parent_path() ? p.parent_path() : ".", ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        struct stat st {};
        if (isTemporaryOf(entry, prefix) && ::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    if (removed > 0)
        storeTrace("store " + mName + ": removed " + std::to_string(removed) + " stale temporary file" +
                   (removed == 1 ? "" : "s") + " of earlier writes");
}

bool KeyValueStore::has(const std::string& key) const
{
    return mValues.count(key) != 0;
}

const Value* KeyValueStore::get(const std::string& key) const
{
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

void KeyValueStore::set(const std::string& key, Value value)
{
    mUnmodelled.erase(key);
    mValues[key] = std::move(value);
    mPending = true;
}

void KeyValueStore::remove(const std::string& key)
{
    mUnmodelled.erase(key);
    if (mValues.erase(key))
        mPending = true;
}

void KeyValueStore::keepOriginal()
{
    mKeepOriginal = true;
}

std::string KeyValueStore::path() const
{
    return (std::filesystem::path(mFolder) / (mName + ".json")).string();
}

bool KeyValueStore::write()
{
    if (mFolder.empty())
        return false;  // in memory only: the program said so once, when it found no data folder
    if (mReadOnly) {
        if (!mReadOnlyTraced)
            storeNotice("store " + mName + ": writes skipped in this run, the file that could not be read is kept as it is");
        mReadOnlyTraced = true;
        return false;
    }
    ignoreFileSizeSignal();

    // The keys in their sorted order, one per line; the values kept as read come back as they were.
    std::string text = "{";
    const char* separator = "\n ";
    for (const auto& [key, value] : mValues) {
        text += separator;
        text += json(key).dump();
        text += ": ";
        const auto asRead = mUnmodelled.find(key);
        if (asRead != mUnmodelled.end())
            text += asRead->second;
        else
            appendValue(text, value, 1);
        separator = ",\n ";
    }
    text += mValues.empty() ? "}\n" : "\n}\n";

    // Written whole to a temporary file beside the file it replaces (a symlink's target, so that the
    // link stays a link), then renamed over it: a crash, a full disk or a file-size limit at any
    // moment leaves either the old or the new file, never a torn one.
    const std::string file = resolveLinks(path());
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string tmp = file + kTemporarySuffix + std::string(kTemporaryRandomChars, 'X');
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        writeFailed(errno);
        return false;
    }
    // A new file keeps mkstemp's owner-only mode; a rewritten one keeps the mode it had.
    bool ok = writeAll(fd, text) && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && mKeepOriginal && replacing) {
        // A second name for the old file's bytes: the rename below then only takes the first one.
        const std::string aside = asideName(file);
        std::error_code ec;
        if (::link(file.c_str(), aside.c_str()) == 0 || std::filesystem::copy_file(file, aside, ec))
            storeNotice("store " + mName + ": the file as it was before its repair is kept as " + aside);
        else
            storeNotice("store " + mName + ": the file as it was before its repair could not be kept as " + aside);
        mKeepOriginal = false;
    }
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        writeFailed(err);
        return false;
    }
    syncFolderOf(file);
    mKeepOriginal = false;  // nothing to keep when there was no file
    mPending = false;
    return true;
}

} // namespace platform

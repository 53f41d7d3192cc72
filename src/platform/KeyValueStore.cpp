// The only file that includes the JSON library: it costs seconds of compile time per file.
#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace platform {

namespace {

using nlohmann::json;

void storeTrace(const std::string& line)
{
    Platform::traceToCurrent(line);
}

json toJson(const Value& v)
{
    if (v.isBool())
        return v.boolean();
    if (v.isInt())
        return static_cast<int64_t>(v.toInt());
    if (v.isNumber())
        return v.number();
    if (v.isString())
        return v.string();
    if (v.isList()) {
        json a = json::array();
        for (const Value& e : v.list())
            a.push_back(toJson(e));
        return a;
    }
    return nullptr;
}

// Shapes a store never writes (objects) read as null: the engines treat a value of the wrong shape as
// absent.
Value fromJson(const json& j)
{
    switch (j.type()) {
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
        Value::List l;
        l.reserve(j.size());
        for (const json& e : j)
            l.push_back(fromJson(e));
        return Value(std::move(l));
    }
    default: return Value();
    }
}

// A free name beside the file for keeping an unreadable store: <file>.broken, .broken-2, ...
std::string asideName(const std::string& path)
{
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = path + (n == 1 ? ".broken" : ".broken-" + std::to_string(n));
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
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
    std::string file = path();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;  // no store yet
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Kept, never deleted: a rename moves the bytes aside untouched, and the store starts empty.
        std::string aside = asideName(file);
        if (std::rename(file.c_str(), aside.c_str()) == 0)
            storeTrace("store " + mName + ": unreadable file kept as " + aside + ", starting empty");
        else
            storeTrace("store " + mName + ": unreadable file " + file + " could not be moved aside (" + std::strerror(errno) + "), starting empty");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        mValues[it.key()] = fromJson(it.value());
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
    mValues[key] = std::move(value);
    mPending = true;
}

void KeyValueStore::remove(const std::string& key)
{
    if (mValues.erase(key))
        mPending = true;
}

std::string KeyValueStore::path() const
{
    return (std::filesystem::path(mFolder) / (mName + ".json")).string();
}

bool KeyValueStore::write()
{
    json doc = json::object();
    for (const auto& [key, value] : mValues)
        doc[key] = toJson(value);
    std::string text = doc.dump(1) + "\n";

    // Written whole to a temporary file in the same folder, then renamed over the old file: a crash or
    // a full disk at any moment leaves either the old or the new file, never a torn one.
    std::string file = path();
    std::string tmp = file + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        storeTrace("store " + mName + ": write failed (" + std::strerror(errno) + "), changes kept for the next write");
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        storeTrace("store " + mName + ": write failed (" + std::strerror(err) + "), changes kept for the next write");
        return false;
    }
    mPending = false;
    return true;
}

} // namespace platform

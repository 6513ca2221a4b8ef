/*
 * Holds integer settings in one shared map that is filled from a JSON file on first access and
 * saved only on request. Key lookups and changes go through Loaded(), which does that first fill;
 * Reload() calls Load() directly and so drops changes that were not flushed. Content that cannot
 * be used is logged and skipped, so callers get their own default values rather than an error.
 */
#include "platform/storage/Preferences.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

constexpr uint64_t kMaxPreferencesBytes = 64 * 1024;

struct Store {
    bool loaded = false;
    std::map<std::string, int> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

void Load(Store& store) {
    // Set before the early returns, so a missing or unreadable file is tried once and not again on
    // each access; after that only Reload() reads it.
    store.loaded = true;
    store.values.clear();
    const std::string path = Preferences::FilePath();
    Storage::RemoveStaleTemporaries(path);  // of a flush that was killed half-way
    if (!Storage::Exists(path)) {
        return;
    }
    // A few settings take a few dozen bytes; a file far bigger is not ours to read whole.
    if (const auto size = Storage::FileSize(path); size && *size > kMaxPreferencesBytes) {
        Log::Warning("preferences: " + path + " is " + std::to_string(*size) +
                     " bytes, more than any preferences; using defaults");
        return;
    }
    auto bytes = Storage::ReadFile(path);
    if (!bytes) {
        Log::Warning("preferences: cannot read " + path + "; using defaults");
        return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the warning below.
    nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("preferences: " + path + " is not a JSON object; using defaults");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& value = it.value();
        // Read through 64 bits: a number past an int's range is refused, not wrapped.
        const bool fits = value.is_number_integer() &&
                          (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t{INT_MAX}
                                                      : value.get<int64_t>() >= INT_MIN &&
                                                            value.get<int64_t>() <= INT_MAX);
        if (fits) {
            // 2147483647 passes the check and is stored as it is; 2147483648 parses as unsigned,
            // exceeds INT_MAX and goes to the next branch.
            store.values[it.key()] = static_cast<int>(value.get<int64_t>());
        } else if (value.is_number_integer()) {
            Log::Warning("preferences: " + path + ": value of '" + it.key() +
                         "' does not fit an int; ignored");
        } else {
            Log::Warning("preferences: " + path + ": value of '" + it.key() +
                         "' is not an integer; ignored");
        }
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) {
        Load(store);
    }
    return store;
}

}  // namespace

std::string Preferences::FilePath() {
    return Storage::DataFolder() + "/prefs.json";
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const Store& store = Loaded();
    auto it = store.values.find(key);
    return it == store.values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    Loaded().values[key] = value;
}

bool Preferences::HasKey(const std::string& key) {
    return Loaded().values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Loaded().values.erase(key);
}

bool Preferences::Flush() {
    // An explicit object makes an empty store write {} rather than null, which Load() would
    // reject.
    nlohmann::json doc = nlohmann::json::object();
    // Loaded() reads the file first if nothing has yet, so flushing before any other access keeps
    // the values already saved.
    for (const auto& [key, value] : Loaded().values) {
        doc[key] = value;
    }
    std::string error;
    if (!Storage::WriteFileAtomic(FilePath(), doc.dump(2) + "\n", &error)) {
        Log::Warning("preferences: not saved: " + error);
        return false;
    }
    return true;
}

void Preferences::Reload() {
    Load(TheStore());
}

}  // namespace gw

#include "app/SaveCommand.h"

#include <climits>
#include <istream>
#include <iterator>
#include <ostream>

#include <nlohmann/json.hpp>

#include "core/SaveManager.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

using nlohmann::json;

struct Field {
    const char* name;
    int64_t min;
    int64_t max;
    size_t count;  // 0 for a single number, else the array's exact length
};

// Every field the game stores, with what the game accepts. Talent levels have no upper
// bound here: the top level of each talent is content of its card in the lobby.
const Field kFields[] = {
    {"money", INT32_MIN, INT32_MAX, 0},
    {"talentMoneySpent", INT32_MIN, INT32_MAX, 0},
    {"selectedGun", 0, SaveData::kGunCount - 1, 0},
    {"talentLevel", 0, INT32_MAX, SaveData::kTalentCount},
    {"gunLevel", SaveData::kLockedGunLevel, SaveData::kTopGunLevel, SaveData::kGunCount},
};

std::string Expected(const Field& f) {
    std::string range;
    if (f.min == INT32_MIN && f.max == INT32_MAX) {
        range = "a whole number from -2147483648 to 2147483647";
    } else if (f.max == INT32_MAX) {
        range = "a whole number of " + std::to_string(f.min) + " or more";
    } else {
        range = "a whole number from " + std::to_string(f.min) + " to " + std::to_string(f.max);
    }
    if (f.count == 0) {
        return range;
    }
    return "an array of " + std::to_string(f.count) + " entries, each " + range;
}

std::string Describe(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

bool ReadNumber(const json& value, const Field& f, const std::string& where, int32_t* out,
                std::string* error) {
    const bool whole = value.is_number_integer();
    const int64_t n =
        whole ? (value.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(
                                                  value.get<uint64_t>(), uint64_t{INT64_MAX}))
                                            : value.get<int64_t>())
              : 0;
    if (!whole || n < f.min || n > f.max) {
        *error = "field '" + where + "' is " + Describe(value) + ", expected " +
                 (f.count ? Expected(Field{f.name, f.min, f.max, 0}) : Expected(f));
        return false;
    }
    *out = static_cast<int32_t>(n);
    return true;
}

}  // namespace

std::string SaveDataToJson(const SaveData& data) {
    json doc = json::object();
    doc["money"] = data.money;
    doc["talentMoneySpent"] = data.talentMoneySpent;
    doc["selectedGun"] = data.selectedGun;
    doc["talentLevel"] = data.talentLevel;
    doc["gunLevel"] = data.gunLevel;
    // The members in the record's own order, not sorted by name.
    std::string out = "{\n";
    for (size_t i = 0; i < std::size(kFields); ++i) {
        out += std::string("  \"") + kFields[i].name + "\": " + doc[kFields[i].name].dump() +
               (i + 1 < std::size(kFields) ? ",\n" : "\n");
    }
    return out + "}\n";
}

std::optional<SaveData> SaveDataFromJson(const std::string& text, std::string* error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        *error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        *error =
            "expected a JSON object with the fields money, talentMoneySpent, "
            "selectedGun, talentLevel and gunLevel, found " +
            Describe(doc);
        return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const Field& f : kFields) {
            known = known || key == f.name;
        }
        if (!known) {
            *error = "unknown field '" + key +
                     "', expected only money, talentMoneySpent, selectedGun, talentLevel "
                     "and gunLevel";
            return std::nullopt;
        }
    }
    SaveData data;
    int32_t* singles[] = {&data.money, &data.talentMoneySpent, &data.selectedGun};
    std::vector<int32_t>* arrays[] = {&data.talentLevel, &data.gunLevel};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const Field& f = kFields[i];
        const auto it = doc.find(f.name);
        if (it == doc.end()) {
            *error = std::string("missing field '") + f.name + "', expected " + Expected(f);
            return std::nullopt;
        }
        if (f.count == 0) {
            if (!ReadNumber(*it, f, f.name, singles[i], error)) {
                return std::nullopt;
            }
            continue;
        }
        if (!it->is_array() || it->size() != f.count) {
            *error = std::string("field '") + f.name + "' is " + Describe(*it) + ", expected " +
                     Expected(f);
            return std::nullopt;
        }
        std::vector<int32_t>& target = *arrays[i - 3];
        target.assign(f.count, 0);
        for (size_t k = 0; k < f.count; ++k) {
            const std::string where = std::string(f.name) + "[" + std::to_string(k) + "]";
            if (!ReadNumber((*it)[k], f, where, &target[k], error)) {
                return std::nullopt;
            }
        }
    }
    return data;
}

int RunSaveCommand(const AppOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    if (!options.dataDir.empty()) {
        Storage::SetDataFolder(options.dataDir);
    }
    const bool defaultPath = options.saveFile.empty();
    const std::string path = defaultPath ? SaveManager::FilePath() : options.saveFile;

    if (options.saveAction == "show") {
        const SaveReadResult read = SaveManager::ReadFile(path);
        switch (read.status) {
            case SaveReadResult::Status::Missing:
                if (!defaultPath) {
                    err << "gunwake: no save file at '" << path << "'\n";
                    return 1;
                }
                err << "gunwake: no save file yet at '" << path
                    << "'; a new game starts from this record\n";
                break;
            case SaveReadResult::Status::Damaged:
                err << "gunwake: save file '" << path << "' is damaged (" << read.error
                    << "); the game would move it aside and start from a new record\n";
                return 1;
            case SaveReadResult::Status::Loaded:
                for (const std::string& repair : read.repairs) {
                    err << "gunwake: note: " << repair << "\n";
                }
                break;
        }
        out << SaveDataToJson(read.data);
        return 0;
    }

    if (options.saveAction == "write") {
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::string error;
        const std::optional<SaveData> data = SaveDataFromJson(text, &error);
        if (!data) {
            err << "gunwake: standard input: " << error << "; '" << path << "' was not changed\n";
            return 2;
        }
        if (!SaveManager::WriteFile(path, *data, &error)) {
            err << "gunwake: " << error << "; '" << path << "' was not changed\n";
            return 1;
        }
        return 0;
    }
    err << "gunwake: unknown save command '" << options.saveAction << "'\n";
    return 2;
}

}  // namespace gw

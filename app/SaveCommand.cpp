/*
 * Prints the save record as JSON, or replaces it with one read from the input stream. Input passes
 * through ParseRecord, which checks syntax and repeated keys, then SaveDataFromJson, which checks
 * fields, shapes and values, and only then reaches SaveManager. `kFields` drives both directions,
 * so what SaveDataToJson prints has the shape that SaveDataFromJson expects. RunSaveCommand sets
 * the value limits from the lobby's tables before either action; it returns 0 on success, 1 for
 * trouble with the save file, and 2 for bad input, an unknown action or a failed setup.
 */
#include "app/SaveCommand.h"

#include <climits>
#include <istream>
#include <iterator>
#include <ostream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveManager.h"
#include "lobby/LobbyContent.h"
#include "platform/content/Content.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

using nlohmann::json;

struct Field {
    const char* name;
    size_t count;  // 0 for a single number, else the array's exact length
};

// Every field the game stores, in the record's order. This reads the JSON's shape (whole
// numbers, arrays of the right length, no unknown or repeated keys); what the game accepts
// as values is SaveDataProblem()'s, the same rules the game repairs loaded files by.
const Field kFields[] = {
    {"money", 0},
    {"talentMoneySpent", 0},
    {"selectedGun", 0},
    {"talentLevel", SaveData::kTalentCount},
    {"gunLevel", SaveData::kGunCount},
};

const char* kNumber = "a whole number from -2147483648 to 2147483647";

std::string Expected(const Field& f) {
    if (f.count == 0) {
        return kNumber;
    }
    return "an array of " + std::to_string(f.count) + " entries, each " + kNumber;
}

// A short account of a value: never a whole object or array, which may be huge or deep.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array of " + std::to_string(value.size()) +
                   (value.size() == 1 ? " entry" : " entries");
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            return json(text.size() > 40 ? text.substr(0, 37) + "..." : text).dump();
        }
        // Null, booleans and numbers are short enough to show whole.
        default:
            return value.dump();
    }
}

// Sets `out` only for a whole number that fits an int32_t; otherwise `out` keeps its value and
// `error` names the field. 1.0 is refused as well, because the parser holds it as a floating-point
// value.
bool ReadNumber(const json& value, const std::string& where, int32_t* out, std::string* error) {
    const bool whole = value.is_number_integer();
    // Unsigned values are compared as uint64_t, since 18446744073709551615 read as an int64_t
    // would be -1 and pass. 3000000000 fails against 2147483647, while -5 takes the signed branch
    // and passes.
    const bool fits =
        whole && (value.is_number_unsigned()
                      ? value.get<uint64_t>() <= uint64_t{INT32_MAX}
                      : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX);
    if (!fits) {
        *error = "field '" + where + "' is " + Describe(value) + ", expected " + kNumber;
        return false;
    }
    *out = static_cast<int32_t>(value.get<int64_t>());
    return true;
}

// Parses `text`, noting the first key an object repeats: the JSON library would keep the
// last one silently, and a record that says two things is refused instead.
std::optional<json> ParseRecord(const std::string& text, std::string* error) {
    // Looks at the raw text, so input over the limits is never handed to the parser.
    if (const std::string refused = JsonLimitError(text); !refused.empty()) {
        *error = "the input " + refused;
        return std::nullopt;
    }
    // One set of keys for each object still open, the innermost last. A name may therefore come
    // back in another object: {"a":{"b":1},"b":2} passes, while {"money":1,"money":2} is noted.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                open.emplace_back();
                break;
            case json::parse_event_t::object_end:
                open.pop_back();
                break;
            case json::parse_event_t::key:
                if (!open.back().insert(parsed.get<std::string>()).second && duplicate.empty()) {
                    duplicate = parsed.get<std::string>();
                }
                break;
            default:
                break;
        }
        // True keeps the value just parsed: the callback only watches and filters nothing out.
        return true;
    };
    json doc;
    try {
        doc = json::parse(text, noteKeys);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers no type can hold (1e400).
        *error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
    // Tested after the parse, so text that is malformed and also repeats a key is reported as
    // malformed.
    if (!duplicate.empty()) {
        *error = "field '" + duplicate + "' is given twice, expected each field once";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// Each name in `kFields` must be set in `doc` before the loop, because `operator[]` would add a
// missing one and print it as null.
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

// `error` must not be null; it is set on each failure. The checks go from coarse to fine: an
// object, no unknown names, each field present in its shape, then the values. A record that lacks
// a field is refused, not filled in with a default.
std::optional<SaveData> SaveDataFromJson(const std::string& text, std::string* error) {
    const std::optional<json> parsed = ParseRecord(text, error);
    if (!parsed) {
        return std::nullopt;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        *error =
            "expected a JSON object with the fields money, talentMoneySpent, "
            "selectedGun, talentLevel and gunLevel, found " +
            Describe(doc);
        return std::nullopt;
    }
    // Unknown names are looked for before missing ones, so a misspelt "mony" is reported by that
    // name and not as a missing "money".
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
    // Both lists follow the order of `kFields`: rows 0 to 2 are single numbers found at `i`, and
    // the arrays after them are found at `i - 3`, so gunLevel at 4 goes to arrays[1]. Adding or
    // moving a row means changing these lists and that offset.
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
            if (!ReadNumber(*it, f.name, singles[i], error)) {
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
            // Names the entry by its index from zero, as in talentLevel[2], so the message points
            // at one number.
            const std::string where = std::string(f.name) + "[" + std::to_string(k) + "]";
            if (!ReadNumber((*it)[k], where, &target[k], error)) {
                return std::nullopt;
            }
        }
    }
    if (std::string problem = SaveDataProblem(data); !problem.empty()) {
        *error = std::move(problem);
        return std::nullopt;
    }
    return data;
}

// Messages go to `err` and only the record goes to `out`, so what "show" prints can be kept or
// piped on.
int RunSaveCommand(const AppOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    if (!options.dataDir.empty() && !PrepareDataFolder(options, err)) {
        return 2;
    }
    // The top levels a record may hold are the armory's and the talents' tables'.
    ArmoryContent armory;
    TalentsContent talents;
    std::string contentError;
    // Both tables are loaded before the save is touched: without them there are no limits to check
    // it by, so neither action goes on.
    if (!LoadArmoryContent(ContentPath("lobby/armory.json"), armory, contentError) ||
        !LoadTalentsContent(ContentPath("lobby/talents.json"), talents, contentError)) {
        err << "gunwake: " << contentError << "\ngunwake: the save cannot be checked without "
            << "the lobby's tables\n";
        return 2;
    }
    SaveLimits::Set(SaveLimitsOf(armory, talents));
    // A missing file is normal at the default path, where the game may not have saved yet, but it
    // is an error at a path given in the options.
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
                // Goes on to print `read.data` and return 0, as for a loaded file.
                break;
            // Nothing goes to `out` here, so a reader of it does not take a fresh record for the
            // player's own.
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
        // One byte past the limit is enough to refuse the input; the rest is never held.
        std::string text(kMaxJsonBytes + 1, '\0');
        // Input shorter than the buffer sets the stream's fail state, which is expected here.
        // `gcount()` tells how much came, and the resize drops the zero bytes after it. Empty
        // input becomes an empty text, which is refused as a record.
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        std::string error;
        // The whole record is checked before WriteFile is called, so refused input never reaches
        // the save file.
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

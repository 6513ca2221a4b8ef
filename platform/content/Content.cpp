/*
 * Turns JSON text into typed, range-checked values while keeping one error per file. Load reads
 * the text and hands it to Parse, which applies JsonLimitError before the parser builds a tree in
 * a ContentState. That state is shared by the ContentFile and the nodes made from it, and each
 * node adds a pointer into the tree and the path used in messages. Typed getters go through Field,
 * then check type and range, and answer a default when something is wrong, so callers test Ok
 * after reading. The folder functions at the end decide where shipped files are looked up.
 */
#include "platform/content/Content.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace gw {

using Json = nlohmann::json;

// Held by shared_ptr from the file and its nodes, so a node stays usable after its ContentFile is
// gone. Nodes keep raw pointers into root, so root must not change once a node has been handed
// out.
struct ContentState {
    std::string name;
    Json root;
    std::string error;
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) {
            error = name + ": " + where + ": " + what;
        }
    }
};

namespace {
// The header stores values as const void* to keep the JSON library out of it. p must be non-null
// and point to a Json.
const Json& J(const void* p) {
    return *static_cast<const Json*>(p);
}

// A short account of a value for an error message. Never prints a whole object or list:
// those can be as deep and long as the file itself.
std::string Shown(const Json& value) {
    std::string text;
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list of " + std::to_string(value.size()) +
                   (value.size() == 1 ? " entry" : " entries");
        case Json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            text = Json(s.size() > 40 ? s.substr(0, 37) + "..." : s).dump();
            break;
        }
        default:
            text = value.dump();
            break;
    }
    return text;
}

// A stream prints large bounds briefly, 1e30 as "1e+30", where std::to_string would spell out
// every digit.
std::string RangeText(double min, double max) {
    std::ostringstream out;
    out << "a number from " << min << " to " << max;
    return out.str();
}
}  // namespace

// Inside the list entry "waves[2]" the key "count" becomes "waves[2].count"; at the top level the
// path is empty and the key stands alone.
std::string ContentNode::FieldPath(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void ContentNode::Fail(const std::string& key, const std::string& expected) const {
    if (state_) {
        state_->Fail(FieldPath(key), expected);
    }
}

// Gives null for a node without a value, for a value that is not an object, and for an absent key.
// The first case records nothing, so reading on below a missing object adds no messages. A
// non-object is reported even when the key is optional.
const void* ContentNode::Field(const std::string& key, bool required) const {
    if (!state_ || !value_) {
        return nullptr;
    }
    const Json& v = J(value_);
    if (!v.is_object()) {
        state_->Fail(path_.empty() ? "(top)" : path_, "expected an object");
        return nullptr;
    }
    auto it = v.find(key);
    if (it == v.end()) {
        if (required) {
            state_->Fail(FieldPath(key), "missing");
        }
        return nullptr;
    }
    // Points into the tree itself, not at a copy, so it lives as long as the state's root is left
    // alone.
    return &*it;
}

// A key whose value is null still counts as present, so the getters that ask here first will
// report it as a wrong type instead of using their fallback.
bool ContentNode::Has(const std::string& key) const {
    return value_ && J(value_).is_object() && J(value_).contains(key);
}

bool ContentNode::IsNull() const {
    return !value_ || J(value_).is_null();
}

namespace {
int ReadInt(const Json* v, ContentState* state, const std::string& where, int min, int max,
            int fallback) {
    // Null means Field has already dealt with the absence, so nothing is recorded here. It also
    // means state is not touched, which matters because a default-constructed node passes a null
    // state.
    if (!v) {
        return fallback;
    }
    // The test is on how the number is written: 5.0 is parsed as floating point and refused,
    // although its value is whole.
    if (!v->is_number_integer()) {
        state->Fail(where, "expected a whole number, found " + Shown(*v));
        return fallback;
    }
    // Above INT64_MAX the number is read unsigned; it is out of any range here either way.
    const int64_t value = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t{INT64_MAX}
                              ? INT64_MAX
                              : v->get<int64_t>();
    // Compared in 64 bits before narrowing, so 3000000000 is reported as out of range and does not
    // wrap into some other int.
    if (value < min || value > max) {
        state->Fail(where, "expected a whole number from " + std::to_string(min) + " to " +
                               std::to_string(max) + ", found " + Shown(*v));
        return fallback;
    }
    return static_cast<int>(value);
}

float ReadFloat(const Json* v, ContentState* state, const std::string& where, float min, float max,
                float fallback) {
    if (!v) {
        return fallback;
    }
    if (!v->is_number()) {
        state->Fail(where, "expected a number, found " + Shown(*v));
        return fallback;
    }
    const double value = v->get<double>();
    // Checked as a double before the cast. With the default bounds of 1e30 either way, 1e39 is
    // refused here, where the cast to float could not hold it.
    if (value < min || value > max) {
        state->Fail(where, "expected " + RangeText(min, max) + ", found " + Shown(*v));
        return fallback;
    }
    return static_cast<float>(value);
}
}  // namespace

int ContentNode::Int(const std::string& key, int min, int max) const {
    return ReadInt(static_cast<const Json*>(Field(key, true)), state_.get(), FieldPath(key), min,
                   max, std::max(min, 0));
}

int ContentNode::IntOr(const std::string& key, int fallback, int min, int max) const {
    // The fallback is returned as given and is not checked against min and max. It also replaces a
    // present value of the wrong type or out of range, after the error is recorded.
    return ReadInt(static_cast<const Json*>(Field(key, false)), state_.get(), FieldPath(key), min,
                   max, fallback);
}

float ContentNode::Float(const std::string& key, float min, float max) const {
    return ReadFloat(static_cast<const Json*>(Field(key, true)), state_.get(), FieldPath(key), min,
                     max, std::max(min, 0.0f));
}

float ContentNode::FloatOr(const std::string& key, float fallback, float min, float max) const {
    return ReadFloat(static_cast<const Json*>(Field(key, false)), state_.get(), FieldPath(key), min,
                     max, fallback);
}

bool ContentNode::Bool(const std::string& key) const {
    const Json* v = static_cast<const Json*>(Field(key, true));
    if (!v) {
        return false;
    }
    if (!v->is_boolean()) {
        state_->Fail(FieldPath(key), "expected true or false, found " + Shown(*v));
        return false;
    }
    return v->get<bool>();
}

bool ContentNode::BoolOr(const std::string& key, bool fallback) const {
    // The fallback serves an absent key only. A present value of the wrong type is recorded by
    // Bool and gives false, whatever the fallback was.
    return Has(key) ? Bool(key) : fallback;
}

std::string ContentNode::String(const std::string& key) const {
    const Json* v = static_cast<const Json*>(Field(key, true));
    if (!v) {
        return {};
    }
    if (!v->is_string()) {
        state_->Fail(FieldPath(key), "expected a text, found " + Shown(*v));
        return {};
    }
    return v->get<std::string>();
}

std::string ContentNode::StringOr(const std::string& key, std::string fallback) const {
    return Has(key) ? String(key) : fallback;
}

Color ContentNode::ColorValue(const std::string& key) const {
    const std::string text = String(key);
    // String has already recorded the missing key, so white is returned without parsing. Has tells
    // an absent key from one that is present with an empty text.
    if (text.empty() && !Has(key)) {
        return Color::White();
    }
    if (auto c = Color::FromHex(text)) {
        return *c;
    }
    Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    return Color::White();
}

Color ContentNode::ColorOr(const std::string& key, Color fallback) const {
    return Has(key) ? ColorValue(key) : fallback;
}

Vec3 ContentNode::Vector3(const std::string& key) const {
    const Json* v = static_cast<const Json*>(Field(key, true));
    if (!v) {
        return vec3::zero;
    }
    // Each coordinate must fit a float: a larger number would become infinity.
    auto coordinate = [](const Json& c) {
        return c.is_number() && std::fabs(c.get<double>()) <= 1e30;
    };
    // The order matters: the type and the size must hold before the entries are indexed, as
    // indexing past the end of a const JSON list is undefined.
    if (!v->is_array() || v->size() != 3 || !coordinate((*v)[0]) || !coordinate((*v)[1]) ||
        !coordinate((*v)[2])) {
        state_->Fail(FieldPath(key), "expected [x, y, z], found " + Shown(*v));
        return vec3::zero;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

// A bad entry is replaced, not dropped, so positions still match the file: [4, "x", 6] with min 1
// gives 4, 1, 6 and an error naming entry [1].
std::vector<int> ContentNode::IntArray(const std::string& key, int min, int max) const {
    std::vector<int> out;
    for (const ContentNode& item : Array(key)) {
        out.push_back(item.AsInt(min, max));
    }
    return out;
}

std::vector<float> ContentNode::FloatArray(const std::string& key, float min, float max) const {
    std::vector<float> out;
    for (const ContentNode& item : Array(key)) {
        out.push_back(item.AsFloat(min, max));
    }
    return out;
}

ContentNode ContentNode::Object(const std::string& key) const {
    const Json* v = static_cast<const Json*>(Field(key, true));
    if (!v) {
        // The empty node keeps the state and the path, so the caller can go on reading from it and
        // gets defaults.
        return ContentNode(state_, nullptr, FieldPath(key));
    }
    if (!v->is_object()) {
        state_->Fail(FieldPath(key), "expected an object, found " + Shown(*v));
        return ContentNode(state_, nullptr, FieldPath(key));
    }
    return ContentNode(state_, v, FieldPath(key));
}

// The key is required: an absent list is recorded as missing and the result is empty, so a
// caller's loop simply does not run.
std::vector<ContentNode> ContentNode::Array(const std::string& key) const {
    std::vector<ContentNode> out;
    const Json* v = static_cast<const Json*>(Field(key, true));
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        state_->Fail(FieldPath(key), "expected a list, found " + Shown(*v));
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        out.push_back(
            ContentNode(state_, &(*v)[i], FieldPath(key) + "[" + std::to_string(i) + "]"));
    }
    return out;
}

// The node is itself the value, so its own path, such as "sizes[3]", is what the error names.
int ContentNode::AsInt(int min, int max) const {
    return ReadInt(value_ ? &J(value_) : nullptr, state_.get(), path_, min, max, std::max(min, 0));
}

float ContentNode::AsFloat(float min, float max) const {
    return ReadFloat(value_ ? &J(value_) : nullptr, state_.get(), path_, min, max,
                     std::max(min, 0.0f));
}

std::string ContentNode::AsString() const {
    if (!value_ || !J(value_).is_string()) {
        if (state_) {
            state_->Fail(path_, "expected a text");
        }
        return {};
    }
    return J(value_).get<std::string>();
}

ContentFile ContentFile::Parse(const std::string& text, const std::string& name) {
    ContentFile file;
    file.state_ = std::make_shared<ContentState>();
    file.state_->name = name;
    // An empty object is in place before anything can fail, so Root has an object to point at even
    // when the text is refused.
    file.state_->root = Json::object();
    if (const std::string refused = JsonLimitError(text); !refused.empty()) {
        file.state_->Fail("(file)", refused);
        return file;
    }
    try {
        file.state_->root = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers no type can hold (1e400) too.
        file.state_->root = Json::object();
        file.state_->Fail("(file)", std::string("not valid JSON: ") + e.what());
    }
    return file;
}

ContentFile ContentFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Parsing "{}" builds a valid state carrying the file's name, on which the real problem is
        // then recorded.
        ContentFile file = Parse("{}", path);
        file.state_->Fail("(file)", "cannot be opened");
        return file;
    }
    // A file past the limit is refused by its size, before any of it is read.
    std::error_code ec;
    // If the size cannot be determined this check is skipped, and the limit in Parse still applies
    // to the text once it is read.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxJsonBytes) {
        ContentFile file = Parse("{}", path);
        file.state_->Fail("(file)", "is " + std::to_string(size) + " bytes, more than the " +
                                        std::to_string(kMaxJsonBytes) + " any content needs");
        return file;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Needs the state that Load and Parse create. The empty path makes top-level fields appear in
// errors under their bare keys.
ContentNode ContentFile::Root() const {
    return ContentNode(state_, &state_->root, "");
}
bool ContentFile::Ok() const {
    return state_->error.empty();
}
const std::string& ContentFile::Error() const {
    return state_->error;
}
const std::string& ContentFile::Name() const {
    return state_->name;
}

// Scans for nesting only and does not validate. Bracket kinds are not matched, so "[}" counts as
// closed, but the parser stops with an error at that bracket and goes no deeper than was counted
// here.
std::string JsonLimitError(std::string_view text) {
    if (text.size() > kMaxJsonBytes) {
        return "is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxJsonBytes) + " any content or save record needs";
    }
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Without this skip the quote in \" would seem to end the string, and brackets
                // after it would be counted.
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 64 is still accepted; the 65th bracket open at once is refused.
            if (++depth > kMaxJsonDepth) {
                return "nests lists and objects more than " + std::to_string(kMaxJsonDepth) +
                       " deep (at byte " + std::to_string(i) + ")";
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

std::string ContentFolder() {
    // A variable that is set but empty counts as unset. A non-empty one is returned without
    // checking that the folder exists.
    if (const char* env = std::getenv("GUNWAKE_CONTENT_DIR"); env && *env) {
        return env;
    }
    // The source tree's folder while developing; a copied-out game carries its content/
    // beside the executable.
    std::error_code ec;
    if (std::filesystem::is_directory(GUNWAKE_CONTENT_DIR, ec)) {
        return GUNWAKE_CONTENT_DIR;
    }
    // This link is Linux's path to the running executable. Where it cannot be read, ec is set and
    // the step is skipped.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "content";
        if (std::filesystem::is_directory(beside, ec)) {
            return beside.string();
        }
    }
    return GUNWAKE_CONTENT_DIR;
}

std::string ContentPath(const std::string& relative) {
    return ContentFolder() + "/" + relative;
}

// Tests for a regular file in each place, so a content folder that exists but lacks this one file
// does not end the search.
std::string ResourcePath(const std::string& relative) {
    const std::string first = ContentPath(relative);
    std::error_code ec;
    if (std::filesystem::is_regular_file(first, ec)) {
        return first;
    }
    std::vector<std::filesystem::path> roots;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        roots.push_back(exe.parent_path() / "content");
    }
    roots.emplace_back(GUNWAKE_BUILD_CONTENT_DIR);
    for (const std::filesystem::path& root : roots) {
        const std::filesystem::path candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return first;
}

}  // namespace gw

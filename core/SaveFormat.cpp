#include "core/SaveFormat.h"

#include <array>
#include <map>

namespace gw {
namespace {

// Record types, binary types and primitive types of the serialization format.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveInt32 = 8;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kTalentArrayId = 3;
constexpr int32_t kGunArrayId = 4;

struct Member {
    std::string_view name;
    uint8_t binaryType;
};
// Declaration order of the record's fields, which is the member order in the stream.
constexpr std::array<Member, 5> kMembers = {{
    {"money", kBinaryTypePrimitive},
    {"talentMoneySpent", kBinaryTypePrimitive},
    {"selectedGun", kBinaryTypePrimitive},
    {"talentLevel", kBinaryTypePrimitiveArray},
    {"gunLevel", kBinaryTypePrimitiveArray},
}};

class Writer {
  public:
    void Byte(uint8_t b) { out.push_back(b); }
    void Int(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<uint8_t>(u >> shift));
        }
    }
    void String(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        while (length >= 0x80) {
            out.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), s.begin(), s.end());
    }
    void IntArray(int32_t id, const std::vector<int32_t>& values) {
        Byte(kArraySinglePrimitive);
        Int(id);
        Int(static_cast<int32_t>(values.size()));
        Byte(kPrimitiveInt32);
        for (int32_t v : values) {
            Int(v);
        }
    }
    std::vector<uint8_t> out;
};

// Reads the stream front to back. The first failure is kept with its offset; every read
// after it returns zeros, so the parser can be written straight through and checked once.
class Reader {
  public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    void Fail(size_t at, const std::string& what) {
        if (error_.empty()) {
            error_ = "at byte " + std::to_string(at) + ": " + what;
        }
    }

    uint8_t Byte(const char* what) {
        if (Failed()) {
            return 0;
        }
        if (Remaining() < 1) {
            Fail(pos_, std::string("file ends where ") + what + " was expected");
            return 0;
        }
        return bytes_[pos_++];
    }

    int32_t Int(const char* what) {
        if (Failed()) {
            return 0;
        }
        if (Remaining() < 4) {
            Fail(pos_, std::string("file ends inside ") + what);
            return 0;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            u |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
        }
        return static_cast<int32_t>(u);
    }

    std::string String(const char* what) {
        if (Failed()) {
            return {};
        }
        const size_t start = pos_;
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (group == 5) {
                Fail(start, std::string("length of ") + what + " is longer than five bytes");
                return {};
            }
            const uint8_t b = Byte(what);
            if (Failed()) {
                return {};
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > Remaining()) {
            Fail(start, std::string(what) + " claims " + std::to_string(length) +
                            " bytes but only " + std::to_string(Remaining()) + " are left");
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    void Expect(int32_t actual, int32_t expected, size_t at, const char* what) {
        if (!Failed() && actual != expected) {
            Fail(at, std::string(what) + " is " + std::to_string(actual) + ", expected " +
                         std::to_string(expected));
        }
    }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
    std::string error_;
};

// One Int32 array record, after its record type byte.
std::optional<std::pair<int32_t, std::vector<int32_t>>> ReadIntArray(Reader& in) {
    const int32_t id = in.Int("array object id");
    const size_t lengthAt = in.Offset();
    const int32_t length = in.Int("array length");
    const size_t typeAt = in.Offset();
    const uint8_t type = in.Byte("array element type");
    if (in.Failed()) {
        return std::nullopt;
    }
    if (type != kPrimitiveInt32) {
        in.Fail(typeAt, "array element type is " + std::to_string(type) + ", expected 8 (Int32)");
        return std::nullopt;
    }
    if (length < 0 || static_cast<uint64_t>(length) * 4 > in.Remaining()) {
        in.Fail(lengthAt, "array length " + std::to_string(length) + " does not fit the " +
                              std::to_string(in.Remaining()) + " bytes that are left");
        return std::nullopt;
    }
    std::vector<int32_t> values(static_cast<size_t>(length));
    for (int32_t& v : values) {
        v = in.Int("array element");
    }
    return std::make_pair(id, std::move(values));
}

}  // namespace

std::vector<uint8_t> EncodeSaveData(const SaveData& data) {
    Writer w;
    w.Byte(kHeader);
    w.Int(kRootId);
    w.Int(-1);  // header id
    w.Int(1);   // major version
    w.Int(0);   // minor version

    w.Byte(kBinaryLibrary);
    w.Int(kLibraryId);
    w.String(kSaveLibraryName);

    w.Byte(kClassWithMembersAndTypes);
    w.Int(kRootId);
    w.String("SaveData");
    w.Int(static_cast<int32_t>(kMembers.size()));
    for (const Member& m : kMembers) {
        w.String(m.name);
    }
    for (const Member& m : kMembers) {
        w.Byte(m.binaryType);
    }
    for (size_t i = 0; i < kMembers.size(); ++i) {
        w.Byte(kPrimitiveInt32);  // the primitive type, or an array's element type
    }
    w.Int(kLibraryId);

    w.Int(data.money);
    w.Int(data.talentMoneySpent);
    w.Int(data.selectedGun);
    w.Byte(kMemberReference);
    w.Int(kTalentArrayId);
    w.Byte(kMemberReference);
    w.Int(kGunArrayId);
    w.IntArray(kTalentArrayId, data.talentLevel);
    w.IntArray(kGunArrayId, data.gunLevel);
    w.Byte(kMessageEnd);
    return std::move(w.out);
}

SaveDecodeResult DecodeSaveData(const std::vector<uint8_t>& bytes) {
    Reader in(bytes);
    auto fail = [&]() { return SaveDecodeResult{std::nullopt, in.Error()}; };

    size_t at = in.Offset();
    in.Expect(in.Byte("the stream header"), kHeader, at, "first record type");
    const int32_t rootId = in.Int("the root object id");
    in.Int("the header id");
    at = in.Offset();
    in.Expect(in.Int("the major version"), 1, at, "major version");
    at = in.Offset();
    in.Expect(in.Int("the minor version"), 0, at, "minor version");

    // Libraries may come before the class; any name is accepted, the class must use one.
    std::map<int32_t, bool> libraries;
    at = in.Offset();
    uint8_t record = in.Byte("the SaveData class record");
    while (!in.Failed() && record == kBinaryLibrary) {
        libraries[in.Int("library id")] = true;
        in.String("library name");
        at = in.Offset();
        record = in.Byte("the SaveData class record");
    }
    in.Expect(record, kClassWithMembersAndTypes, at, "record type of the class");
    if (in.Failed()) {
        return fail();
    }
    at = in.Offset();
    in.Expect(in.Int("the class object id"), rootId, at, "class object id (the root)");
    at = in.Offset();
    const std::string className = in.String("class name");
    if (!in.Failed() && className != "SaveData") {
        in.Fail(at, "class is '" + className + "', expected 'SaveData'");
    }
    at = in.Offset();
    in.Expect(in.Int("member count"), static_cast<int32_t>(kMembers.size()), at, "member count");
    for (const Member& m : kMembers) {
        at = in.Offset();
        const std::string name = in.String("member name");
        if (!in.Failed() && name != m.name) {
            in.Fail(at, "member is '" + name + "', expected '" + std::string(m.name) + "'");
        }
    }
    for (const Member& m : kMembers) {
        at = in.Offset();
        in.Expect(in.Byte("member binary type"), m.binaryType, at,
                  ("binary type of " + std::string(m.name)).c_str());
    }
    for (const Member& m : kMembers) {
        at = in.Offset();
        in.Expect(in.Byte("member primitive type"), kPrimitiveInt32, at,
                  ("primitive type of " + std::string(m.name)).c_str());
    }
    at = in.Offset();
    const int32_t classLibrary = in.Int("the class's library id");
    if (!in.Failed() && !libraries.count(classLibrary)) {
        in.Fail(at, "class names library " + std::to_string(classLibrary) +
                        ", which no library record declared");
    }

    SaveData data;
    data.money = in.Int("money");
    data.talentMoneySpent = in.Int("talentMoneySpent");
    data.selectedGun = in.Int("selectedGun");

    // Each array member is a reference to a later record, an inline array, or null.
    struct ArraySlot {
        std::vector<int32_t>* target;
        std::optional<int32_t> ref;
    };
    std::array<ArraySlot, 2> slots = {{{&data.talentLevel, {}}, {&data.gunLevel, {}}}};
    std::map<int32_t, std::vector<int32_t>> arrays;
    for (ArraySlot& slot : slots) {
        at = in.Offset();
        const uint8_t kind = in.Byte("an array member");
        if (in.Failed()) {
            return fail();
        }
        if (kind == kMemberReference) {
            slot.ref = in.Int("the array reference");
        } else if (kind == kObjectNull) {
            slot.target->clear();
        } else if (kind == kArraySinglePrimitive) {
            auto array = ReadIntArray(in);
            if (!array) {
                return fail();
            }
            *slot.target = array->second;
            arrays[array->first] = std::move(array->second);
        } else {
            in.Fail(at, "array member has record type " + std::to_string(kind) +
                            ", expected 9 (reference), 10 (null) or 15 (int array)");
        }
    }

    for (;;) {
        at = in.Offset();
        record = in.Byte("the end record");
        if (in.Failed()) {
            return fail();
        }
        if (record == kMessageEnd) {
            break;
        }
        if (record == kBinaryLibrary) {
            in.Int("library id");
            in.String("library name");
        } else if (record == kArraySinglePrimitive) {
            const size_t arrayAt = at;
            auto array = ReadIntArray(in);
            if (!array) {
                return fail();
            }
            if (!arrays.emplace(array->first, std::move(array->second)).second) {
                in.Fail(arrayAt, "object id " + std::to_string(array->first) + " used twice");
                return fail();
            }
        } else {
            in.Fail(at, "record type " + std::to_string(record) +
                            " where an int array (15) or the end (11) was expected");
            return fail();
        }
    }
    if (!in.AtEnd()) {
        in.Fail(in.Offset(),
                std::to_string(in.Remaining()) + " bytes follow the end record, expected none");
        return fail();
    }
    for (ArraySlot& slot : slots) {
        if (!slot.ref) {
            continue;
        }
        auto found = arrays.find(*slot.ref);
        if (found == arrays.end()) {
            return {std::nullopt, "the file refers to array object " + std::to_string(*slot.ref) +
                                      ", which it does not contain"};
        }
        *slot.target = found->second;
    }
    return {std::move(data), {}};
}

}  // namespace gw

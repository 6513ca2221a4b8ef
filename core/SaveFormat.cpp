/*
 * Turns a SaveData record into a stream of typed, little-endian records and back. Encoding writes
 * one fixed layout, while decoding also takes reordered members, other integer widths and members
 * it does not know, and tells of these in notes. Both directions use one table of member names and
 * binary types. Decoding runs strictly front to back: header, libraries, class declaration,
 * values, then loose records up to the end record. Array references are resolved last, since the
 * arrays may follow the values that refer to them. Levels and sums are not range-checked here; a
 * negative money value decodes as it stands.
 */
#include "core/SaveFormat.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace gw {
namespace {

// Record types, binary types and primitive types of the serialization format.
enum Record : uint8_t {
    // These numbers are the bytes found in the stream, so they cannot be renumbered without making
    // existing saves unreadable.
    kHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};
// Both binary types are followed by one extra type byte per member in the class record; the
// encoder's third loop relies on that.
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveInt32 = 8;

// Ids the encoder gives its own objects. The two array ids must differ, because references are
// resolved by id alone. The decoder expects none of these numbers and follows whatever ids the
// file uses.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kTalentArrayId = 3;
constexpr int32_t kGunArrayId = 4;

// The name is a view, so it must point at storage that lives as long as the table; string literals
// do.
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

// Appends to a growing buffer and has no failure state; the order of calls alone decides the
// layout.
class Writer {
  public:
    void Byte(uint8_t b) { out.push_back(b); }
    // Lowest byte first. The shifts are done on an unsigned copy so that negative values come out
    // as two's complement: 258 becomes 02 01 00 00, and -1 becomes FF FF FF FF.
    void Int(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<uint8_t>(u >> shift));
        }
    }
    // The length goes first, seven bits per byte with the lowest group first; a set top bit means
    // another byte follows. A length of 300 (0x12C) is written as AC 02, a length of 8 as the
    // single byte 08.
    void String(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        while (length >= 0x80) {
            out.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), s.begin(), s.end());
    }
    // The field order must match ReadPrimitiveArray(): id, length, element type, values. An empty
    // vector yields a valid record of length 0.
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
    // Keeps a reference, not a copy: the byte vector must outlive the Reader and stay unchanged
    // meanwhile.
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Offset() const { return pos_; }
    // Cannot wrap below zero, because each read compares against this value before it moves pos_.
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // Takes the offset from the caller, since a bad value is usually noticed after it was read and
    // pos_ has already moved past it.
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
        // The full width is checked before the first byte is taken, so a cut-off value leaves pos_
        // at its start.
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

    // A little-endian unsigned value of `width` bytes (1 to 8).
    uint64_t Unsigned(size_t width, const char* what) {
        if (Failed()) {
            return 0;
        }
        if (Remaining() < width) {
            Fail(pos_, std::string("file ends inside ") + what);
            return 0;
        }
        uint64_t u = 0;
        for (size_t i = 0; i < width; ++i) {
            u |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
        }
        return u;
    }

    void Skip(size_t count, const char* what) {
        if (Failed()) {
            return;
        }
        // Compares before adding, so that a huge count can neither overflow pos_ nor push it past
        // the end.
        if (Remaining() < count) {
            Fail(pos_, std::string("file ends inside ") + what);
            return;
        }
        pos_ += count;
    }

    // Reverses Writer::String(): the bytes AC 02 give 0x2C + (2 << 7) = 300, and that many bytes
    // of text follow. Errors about the length point at its first byte.
    std::string String(const char* what) {
        if (Failed()) {
            return {};
        }
        const size_t start = pos_;
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            // Five groups of seven bits are enough for a 32-bit length, and stopping there keeps
            // the largest shift at 28, below the width of the type.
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
        // Must come before the string is built: a damaged length would otherwise read beyond the
        // buffer.
        if (length > Remaining()) {
            Fail(start, std::string(what) + " claims " + std::to_string(length) +
                            " bytes but only " + std::to_string(Remaining()) + " are left");
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // Callers save the offset in a variable before the call. Passing Offset() next to the read in
    // one argument list would leave open which of the two runs first.
    void Expect(int32_t actual, int32_t expected, size_t at, const char* what) {
        if (!Failed() && actual != expected) {
            Fail(at, std::string(what) + " is " + std::to_string(actual) + ", expected " +
                         std::to_string(expected));
        }
    }

  private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
    // Doubles as the failure flag: empty means no failure so far. Fail() puts the offset in front,
    // so a recorded error is never empty.
    std::string error_;
};

// Primitive type codes of the serialization format.
enum Primitive : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kNull = 17,
    kString = 18,
};

// Bytes of a fixed-width primitive; 0 for the ones stored with a length of their own
// (Char, Decimal, String) and for Null; nothing for a code the format does not have.
std::optional<size_t> PrimitiveWidth(uint8_t type) {
    switch (type) {
        case kBoolean:
        case kByte:
        case kSByte:
            return 1;
        case kInt16:
        case kUInt16:
            return 2;
        case kInt32:
        case kUInt32:
        case kSingle:
            return 4;
        case kInt64:
        case kUInt64:
        case kDouble:
        case kTimeSpan:
        case kDateTime:
            return 8;
        case kChar:
        case kDecimal:
        case kNull:
        case kString:
            return 0;
        // Reached by 0, 4 and anything above 18.
        default:
            return std::nullopt;
    }
}

// Boolean, Char, TimeSpan and DateTime are left out, although they too can be stepped over. Each
// type accepted here has a width of 1, 2, 4 or 8, which WholeNumber() depends on.
bool IsWholeNumber(uint8_t type) {
    switch (type) {
        case kByte:
        case kSByte:
        case kInt16:
        case kUInt16:
        case kInt32:
        case kUInt32:
        case kInt64:
        case kUInt64:
            return true;
        default:
            return false;
    }
}

// Only tells the whole-number types apart; false for a type such as Double does not mean that it
// is unsigned.
bool IsSigned(uint8_t type) {
    return type == kSByte || type == kInt16 || type == kInt32 || type == kInt64;
}

std::string PrimitiveName(uint8_t type) {
    switch (type) {
        case kByte:
            return "Byte";
        case kSByte:
            return "SByte";
        case kInt16:
            return "Int16";
        case kUInt16:
            return "UInt16";
        case kInt32:
            return "Int32";
        case kUInt32:
            return "UInt32";
        case kInt64:
            return "Int64";
        case kUInt64:
            return "UInt64";
        default:
            return "primitive type " + std::to_string(type);
    }
}

// A whole number of `type` (one IsWholeNumber() accepts) as an Int32: a field written by
// another width reads as meant when its value fits, and refuses the file when it does not.
int32_t WholeNumber(Reader& in, uint8_t type, const std::string& what) {
    const size_t at = in.Offset();
    // Dereferenced without a check, so the caller must have tested the type with IsWholeNumber()
    // first.
    const size_t width = *PrimitiveWidth(type);
    const uint64_t raw = in.Unsigned(width, what.c_str());
    if (in.Failed()) {
        return 0;
    }
    const int bits = static_cast<int>(width * 8);
    bool fits = false;
    int64_t value = 0;
    if (IsSigned(type)) {
        // Sign-extend from the stored width.
        const uint64_t sign = uint64_t{1} << (bits - 1);
        // Flipping the sign bit and subtracting its weight restores negatives: an Int16 stored as
        // 0xFFFE gives 0x7FFE - 0x8000 = -2. For 64 bits the same subtraction could overflow, so
        // the raw bits are cast directly.
        value = bits == 64 ? static_cast<int64_t>(raw)
                           : static_cast<int64_t>((raw ^ sign)) - static_cast<int64_t>(sign);
        fits = value >= INT32_MIN && value <= INT32_MAX;
    } else {
        // Compared while still unsigned. A UInt32 of 4294967295 cast first would turn into -1 and
        // seem to fit.
        fits = raw <= uint64_t{INT32_MAX};
        value = fits ? static_cast<int64_t>(raw) : 0;
    }
    if (!fits) {
        // Signed types print the extended value, unsigned ones the raw bits, because value was set
        // to 0 for an unsigned number that is too large.
        in.Fail(at, what + " is " + (IsSigned(type) ? std::to_string(value) : std::to_string(raw)) +
                        ", stored as " + PrimitiveName(type) + ", which does not fit an Int32");
        return 0;
    }
    return static_cast<int32_t>(value);
}

// Steps over one primitive value the record does not use (a member of a newer version).
void SkipPrimitive(Reader& in, uint8_t type, const char* what) {
    const std::optional<size_t> width = PrimitiveWidth(type);
    if (!width) {
        in.Fail(in.Offset(), std::string(what) + " has primitive type " + std::to_string(type) +
                                 ", which the format does not have");
    } else if (type == kChar) {
        // One UTF-8 character: its first byte says how many follow.
        const uint8_t lead = in.Byte(what);
        // A lead byte of 0xE2 starts a three-byte character, so two more bytes are skipped;
        // anything below 0xC0 stands alone.
        in.Skip(lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0, what);
    } else if (type == kDecimal || type == kString) {
        // Both are stored as text behind a length prefix; reading the string and dropping it moves
        // past them.
        in.String(what);
    } else {
        // Null arrives here with width 0 and takes no bytes.
        in.Skip(*width, what);
    }
}

// The element type is kept beside the values so that a later step can note an unusual width or
// refuse the array. For other element types values stays empty, whatever length the file gave.
struct IntArray {
    uint8_t type = kInt32;
    std::vector<int32_t> values;  // already read as Int32 when `type` is a whole number
};

// One array of primitives, after its record type byte: whole numbers of any width are
// kept (each must fit an Int32), any other element type is stepped over.
std::optional<std::pair<int32_t, IntArray>> ReadPrimitiveArray(Reader& in) {
    const int32_t id = in.Int("array object id");
    // The offsets of length and type are saved apart so that each error names the field at fault,
    // not the place where reading stopped.
    const size_t lengthAt = in.Offset();
    const int32_t length = in.Int("array length");
    const size_t typeAt = in.Offset();
    const uint8_t type = in.Byte("array element type");
    if (in.Failed()) {
        return std::nullopt;
    }
    const std::optional<size_t> width = PrimitiveWidth(type);
    // Elements without a fixed width are refused even for unknown members, since the byte length
    // of the array could not be worked out from its count.
    if (!width || *width == 0) {
        in.Fail(typeAt, "array element type is " + std::to_string(type) +
                            ", expected a whole number such as 8 (Int32)");
        return std::nullopt;
    }
    // Multiplied in 64 bits, where the largest length times 8 cannot overflow. Ten Int32 entries
    // need 40 bytes left. The test precedes the resize, so a damaged length cannot ask for memory
    // out of proportion to the file.
    if (length < 0 || static_cast<uint64_t>(length) * *width > in.Remaining()) {
        in.Fail(lengthAt, "array length " + std::to_string(length) + " does not fit the " +
                              std::to_string(in.Remaining()) + " bytes that are left");
        return std::nullopt;
    }
    IntArray array;
    array.type = type;
    // Not an error yet: the array may belong to a member the record does not know. It is refused
    // later if talentLevel or gunLevel turns out to use it.
    if (!IsWholeNumber(type)) {
        in.Skip(static_cast<size_t>(length) * *width, "array elements");
        return std::make_pair(id, std::move(array));
    }
    array.values.resize(static_cast<size_t>(length));
    // No check inside the loop; after a failure the remaining reads return 0 without moving, and
    // the test below catches it.
    for (int32_t& v : array.values) {
        v = WholeNumber(in, type, "an array element");
    }
    if (in.Failed()) {
        return std::nullopt;
    }
    return std::make_pair(id, std::move(array));
}

// Binary type codes of a class record's members that carry more type information (String 1,
// Object 2 and the object and string arrays 5 and 6 carry none).
constexpr uint8_t kBinaryTypeSystemClass = 3;
constexpr uint8_t kBinaryTypeClass = 4;

// These are record type bytes that introduce a value, not binary types from the class declaration.
// The two sets overlap in number, so a 6 means different things in the two places.
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kMemberPrimitiveTyped = 8;

// A member as the class record declares it.
struct StoredMember {
    std::string name;
    uint8_t binaryType = 0;
    uint8_t primitive = 0;  // for Primitive and PrimitiveArray
};

// The member of our record a stored name stands for, or nothing.
const Member* KnownMember(const std::string& name) {
    // Exact, case-sensitive match. The pointer leads into the constant table and stays valid for
    // the whole run.
    for (const Member& m : kMembers) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

}  // namespace

// Writes the record as given, without checking or repairing it; array lengths are taken from the
// vectors, not from the expected counts.
std::vector<uint8_t> EncodeSaveData(const SaveData& data) {
    Writer w;
    w.Byte(kHeader);
    w.Int(kRootId);
    w.Int(-1);  // header id
    w.Int(1);   // major version
    w.Int(0);   // minor version

    // The library has to be declared before the class: the decoder refuses a class whose library
    // id it has not met.
    w.Byte(kBinaryLibrary);
    w.Int(kLibraryId);
    w.String(kSaveLibraryName);

    w.Byte(kClassWithMembersAndTypes);
    w.Int(kRootId);
    w.String("SaveData");
    w.Int(static_cast<int32_t>(kMembers.size()));
    // Names, binary types and extra type bytes form three separate runs, not one group per member.
    // Here that is five names, then 0 0 0 7 7, then five times 8.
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

    // Values carry no names, so their order must be that of kMembers. Swapping two of these lines
    // would still give a readable file, with the values in the wrong fields.
    w.Int(data.money);
    w.Int(data.talentMoneySpent);
    w.Int(data.selectedGun);
    // The array members hold only a reference here; the arrays themselves follow after all the
    // values, under the same ids.
    w.Byte(kMemberReference);
    w.Int(kTalentArrayId);
    w.Byte(kMemberReference);
    w.Int(kGunArrayId);
    w.IntArray(kTalentArrayId, data.talentLevel);
    w.IntArray(kGunArrayId, data.gunLevel);
    w.Byte(kMessageEnd);
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return; without it the buffer would be copied.
    return std::move(w.out);
}

// Returns either a record with its notes, or an error with no record and no notes. Failed reads
// give zeros, so several steps may run before a check, but sizes are checked before anything is
// allocated from them.
SaveDecodeResult DecodeSaveData(const std::vector<uint8_t>& bytes) {
    Reader in(bytes);
    std::vector<std::string> notes;
    auto fail = [&]() { return SaveDecodeResult{std::nullopt, in.Error(), {}}; };

    size_t at = in.Offset();
    in.Expect(in.Byte("the stream header"), kHeader, at, "first record type");
    // Any root id is accepted, but the class record further down must carry the same one.
    const int32_t rootId = in.Int("the root object id");
    in.Int("the header id");
    at = in.Offset();
    in.Expect(in.Int("the major version"), 1, at, "major version");
    const int32_t minor = in.Int("the minor version");
    if (!in.Failed() && minor != 0) {
        // Readers of version 1 read every minor version the same way.
        notes.push_back("the stream's minor version is " + std::to_string(minor) +
                        "; read as version 1.0");
    }

    // Libraries may come before the class; any name is accepted, the class must use one.
    std::map<int32_t, bool> libraries;
    at = in.Offset();
    uint8_t record = in.Byte("the SaveData class record");
    // Byte() returns 0 once the input has failed, and the loop also tests for failure, so a
    // truncated library list ends it.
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

    // The members by name: a writer may order them as it likes, and a newer version of
    // the record may carry members this one does not know.
    at = in.Offset();
    const int32_t count = in.Int("member count");
    // A member's name takes at least its length byte, so a count above the remaining bytes cannot
    // be true. This comes before the vector is sized.
    if (!in.Failed() && (count < 0 || static_cast<size_t>(count) > in.Remaining())) {
        in.Fail(at, "member count " + std::to_string(count) + " does not fit the " +
                        std::to_string(in.Remaining()) + " bytes that are left");
    }
    if (in.Failed()) {
        return fail();
    }
    std::vector<StoredMember> stored(static_cast<size_t>(count));
    for (StoredMember& m : stored) {
        at = in.Offset();
        m.name = in.String("member name");
        // Values are assigned by name, so with a duplicate the later one would silently overwrite
        // the earlier.
        for (const StoredMember& other : stored) {
            if (&other != &m && !in.Failed() && other.name == m.name) {
                in.Fail(at, "member '" + m.name + "' is named twice");
            }
        }
    }
    for (StoredMember& m : stored) {
        at = in.Offset();
        m.binaryType = in.Byte("member binary type");
        const Member* known = KnownMember(m.name);
        // The type must match exactly because it picks the branch that reads the value: money
        // declared as an array would end up in the array branch and be stored as gunLevel.
        if (!in.Failed() && known && m.binaryType != known->binaryType) {
            in.Fail(at, "binary type of " + m.name + " is " + std::to_string(m.binaryType) +
                            ", expected " + std::to_string(known->binaryType));
        }
        if (!in.Failed() && m.binaryType > kBinaryTypePrimitiveArray) {
            in.Fail(at, "binary type of " + m.name + " is " + std::to_string(m.binaryType) +
                            ", which the format does not have");
        }
    }
    for (StoredMember& m : stored) {
        at = in.Offset();
        // Each case must consume exactly the bytes its type carries; one byte too many or too few
        // would shift everything after it.
        switch (m.binaryType) {
            case kBinaryTypePrimitive:
            case kBinaryTypePrimitiveArray:
                m.primitive = in.Byte("member primitive type");
                if (!in.Failed() && KnownMember(m.name) && !IsWholeNumber(m.primitive)) {
                    in.Fail(at, "primitive type of " + m.name + " is " +
                                    std::to_string(m.primitive) +
                                    ", expected a whole number such as 8 (Int32)");
                }
                // Only members the record does not know can fail here, as known ones have already
                // passed the stricter test above.
                if (!in.Failed() && !PrimitiveWidth(m.primitive)) {
                    in.Fail(at, "primitive type of " + m.name + " is " +
                                    std::to_string(m.primitive) +
                                    ", which the format does not have");
                }
                break;
            case kBinaryTypeSystemClass:
                in.String("member class name");
                break;
            case kBinaryTypeClass:
                in.String("member class name");
                in.Int("member class library id");
                break;
            default:
                break;  // String, Object and the object arrays carry no more
        }
    }
    at = in.Offset();
    const int32_t classLibrary = in.Int("the class's library id");
    if (!in.Failed() && !libraries.count(classLibrary)) {
        in.Fail(at, "class names library " + std::to_string(classLibrary) +
                        ", which no library record declared");
    }
    if (in.Failed()) {
        return fail();
    }
    for (const Member& m : kMembers) {
        // Without this test a missing member would keep its default from SaveData, such as money
        // 0, and the loss would go unnoticed.
        const bool present = std::any_of(stored.begin(), stored.end(),
                                         [&](const StoredMember& s) { return s.name == m.name; });
        if (!present) {
            // Every version of the record had all five: one gone means a damaged name.
            return {std::nullopt, "the record has no member '" + std::string(m.name) + "'", {}};
        }
    }
    // Only the first five positions are compared. Unknown members added after them do not count as
    // another order; one placed in front of or between them does.
    bool inOrder = stored.size() >= kMembers.size();
    for (size_t i = 0; inOrder && i < kMembers.size(); ++i) {
        inOrder = stored[i].name == kMembers[i].name;
    }
    if (!inOrder) {
        notes.push_back("the record's members are stored in another order; read by name");
    }

    // The values, in the stored order. Each array member is a reference to a later record,
    // an inline array, or null.
    SaveData data;
    // A reference met among the values, to be filled in once all arrays are read. target points
    // into the local data, so data must not be moved before the slots are done.
    struct ArraySlot {
        std::vector<int32_t>* target;
        std::string name;
        std::optional<int32_t> ref;
    };
    std::vector<ArraySlot> slots;
    // Arrays by object id, both inline ones and those found after the values.
    std::map<int32_t, IntArray> arrays;
    std::map<int32_t, bool> otherObjects;  // strings and arrays of members we do not know
    auto noteWidth = [&](const std::string& name, uint8_t type, const char* what) {
        if (type != kPrimitiveInt32) {
            notes.push_back(name + what + " stored as " + PrimitiveName(type) + "; read as Int32");
        }
    };
    for (const StoredMember& m : stored) {
        const Member* known = KnownMember(m.name);
        if (!known) {
            notes.push_back("member '" + m.name + "' is not part of the record; ignored");
        }
        if (m.binaryType == kBinaryTypePrimitive) {
            if (!known) {
                SkipPrimitive(in, m.primitive, "a member's value");
                continue;
            }
            // Known members of primitive type are only these three, so whatever is not one of the
            // first two is selectedGun.
            int32_t* target = m.name == "money"              ? &data.money
                              : m.name == "talentMoneySpent" ? &data.talentMoneySpent
                                                             : &data.selectedGun;
            *target = WholeNumber(in, m.primitive, m.name);
            noteWidth(m.name, m.primitive, " is");
            continue;
        }
        // From here on the value starts with a record type byte, which says what form it takes;
        // plain primitives above have none.
        at = in.Offset();
        const uint8_t kind = in.Byte("a member's value");
        if (in.Failed()) {
            return fail();
        }
        if (known) {
            std::vector<int32_t>* target =
                m.name == "talentLevel" ? &data.talentLevel : &data.gunLevel;
            if (kind == kMemberReference) {
                slots.push_back({target, m.name, in.Int("the array reference")});
            } else if (kind == kObjectNull) {
                // Clears the default levels too, so a null array decodes as an empty one and not
                // as a new player's.
                target->clear();
            } else if (kind == kArraySinglePrimitive) {
                auto array = ReadPrimitiveArray(in);
                if (!array) {
                    return fail();
                }
                if (!IsWholeNumber(array->second.type)) {
                    return {std::nullopt,
                            m.name + " holds elements of primitive type " +
                                std::to_string(array->second.type) + ", expected whole numbers",
                            {}};
                }
                // The note and the copy into target must come before the move below, which empties
                // the array. It is filed under its id so that other references can find it.
                noteWidth(m.name, array->second.type, "'s entries are");
                *target = array->second.values;
                arrays[array->first] = std::move(array->second);
            } else {
                in.Fail(at, "array member has record type " + std::to_string(kind) +
                                ", expected 9 (reference), 10 (null) or 15 (int array)");
            }
            continue;
        }
        // A member we do not know: step over the forms its value can take here.
        if (kind == kBinaryObjectString) {
            // The id is remembered only so that a later record reusing it is noticed.
            otherObjects[in.Int("a string's object id")] = true;
            in.String("a string member");
        } else if (kind == kMemberPrimitiveTyped) {
            SkipPrimitive(in, in.Byte("a value's primitive type"), "a member's value");
        } else if (kind == kMemberReference) {
            // Read and dropped; whether the object exists does not matter for a member that is
            // ignored.
            in.Int("a reference");
        } else if (kind == kArraySinglePrimitive) {
            auto array = ReadPrimitiveArray(in);
            if (array) {
                otherObjects[array->first] = true;
            }
        } else if (kind != kObjectNull) {
            in.Fail(at, "member '" + m.name + "' has a value of record type " +
                            std::to_string(kind) + ", which the game cannot step over");
        }
        if (in.Failed()) {
            return fail();
        }
    }
    // Known members continue without testing for failure, so an error in the last of them surfaces
    // here.
    if (in.Failed()) {
        return fail();
    }

    // Ends at the end record or at the first failed read; running out of bytes is such a failure,
    // so a stream without an end record is refused.
    for (;;) {
        at = in.Offset();
        record = in.Byte("the end record");
        if (in.Failed()) {
            return fail();
        }
        if (record == kMessageEnd) {
            break;
        }
        // The id is not recorded, since the class has already been matched against the libraries
        // before it.
        if (record == kBinaryLibrary) {
            in.Int("library id");
            in.String("library name");
        } else if (record == kBinaryObjectString) {
            const int32_t id = in.Int("a string's object id");
            in.String("a string");
            // Strings and arrays share one set of ids, so both maps are consulted; emplace()
            // reports a taken id through its second result.
            if (!in.Failed() && (arrays.count(id) || !otherObjects.emplace(id, true).second)) {
                in.Fail(at, "object id " + std::to_string(id) + " used twice");
            }
        } else if (record == kArraySinglePrimitive) {
            const size_t arrayAt = at;
            auto array = ReadPrimitiveArray(in);
            if (!array) {
                return fail();
            }
            // Only the array half of the pair is moved from, so the id can still be read for the
            // message.
            if (otherObjects.count(array->first) ||
                !arrays.emplace(array->first, std::move(array->second)).second) {
                in.Fail(arrayAt, "object id " + std::to_string(array->first) + " used twice");
            }
        } else {
            in.Fail(at, "record type " + std::to_string(record) +
                            " where an int array (15) or the end (11) was expected");
        }
        if (in.Failed()) {
            return fail();
        }
    }
    if (!in.AtEnd()) {
        // A reader stops at the end record; what follows is not part of the stream.
        notes.push_back(std::to_string(in.Remaining()) + " bytes after the end record; ignored");
    }
    // Runs after all records are read, so the order of the arrays in the file does not matter.
    // Values are copied, not moved, because both members may refer to the same array.
    for (ArraySlot& slot : slots) {
        auto found = arrays.find(*slot.ref);
        if (found == arrays.end()) {
            return {std::nullopt,
                    "the file refers to array object " + std::to_string(*slot.ref) +
                        ", which it does not contain",
                    {}};
        }
        // Such an array was kept when it was read; it becomes an error only now that a known
        // member turns out to need it.
        if (!IsWholeNumber(found->second.type)) {
            return {std::nullopt,
                    slot.name + " holds elements of primitive type " +
                        std::to_string(found->second.type) + ", expected whole numbers",
                    {}};
        }
        noteWidth(slot.name, found->second.type, "'s entries are");
        *slot.target = found->second.values;
    }
    // The record is moved out last, when no slot pointer into it is used any more.
    return {std::move(data), {}, std::move(notes)};
}

}  // namespace gw

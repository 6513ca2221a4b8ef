#pragma once
// Reading content files (JSON) with checks that name the file, the field and what was
// expected. Game code sees no JSON library: it reads through ContentNode.
//
// Usage:
//   ContentFile file = ContentFile::Load(ContentPath("guns/pistol.json"));
//   ContentNode root = file.Root();
//   data.damage = root.Int("damage", 1, 1000);
//   data.colour = root.ColorValue("colour");
//   for (ContentNode wave : root.Array("waves")) { ... }
//   if (!file.Ok()) { report(file.Error()); }   // "guns/pistol.json: damage: expected ..."
//
// The first problem is kept; reading goes on with defaults so that every field can be
// read in one pass and the error still names the first bad one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace gw {

struct ContentState;

class ContentNode {
  public:
    ContentNode() = default;

    bool Has(const std::string& key) const;
    bool IsNull() const;

    int Int(const std::string& key, int min = INT32_MIN, int max = INT32_MAX) const;
    float Float(const std::string& key, float min = -1e30f, float max = 1e30f) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    // "#RRGGBB" or "#RRGGBBAA".
    Color ColorValue(const std::string& key) const;
    // [x, y, z]
    Vec3 Vector3(const std::string& key) const;
    std::vector<int> IntArray(const std::string& key, int min = INT32_MIN,
                              int max = INT32_MAX) const;
    std::vector<float> FloatArray(const std::string& key, float min = -1e30f,
                                  float max = 1e30f) const;

    // Optional fields: the default when the key is absent, checked when present.
    int IntOr(const std::string& key, int fallback, int min = INT32_MIN, int max = INT32_MAX) const;
    float FloatOr(const std::string& key, float fallback, float min = -1e30f,
                  float max = 1e30f) const;
    bool BoolOr(const std::string& key, bool fallback) const;
    std::string StringOr(const std::string& key, std::string fallback) const;
    Color ColorOr(const std::string& key, Color fallback) const;

    ContentNode Object(const std::string& key) const;
    std::vector<ContentNode> Array(const std::string& key) const;

    // For values inside arrays of plain numbers or strings.
    int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
    float AsFloat(float min = -1e30f, float max = 1e30f) const;
    std::string AsString() const;

    // Records a problem about `key` of this node (for checks the reader makes itself).
    void Fail(const std::string& key, const std::string& expected) const;
    const std::string& Path() const { return path_; }

  private:
    friend class ContentFile;
    ContentNode(std::shared_ptr<ContentState> state, const void* value, std::string path)
        : state_(std::move(state)), value_(value), path_(std::move(path)) {}
    const void* Field(const std::string& key, bool required) const;
    std::string FieldPath(const std::string& key) const;

    std::shared_ptr<ContentState> state_;
    const void* value_ = nullptr;  // the JSON value, owned by the state
    std::string path_;
};

class ContentFile {
  public:
    // Reads and parses the file; a missing or unparsable file gives a failed ContentFile
    // whose Root() answers defaults.
    static ContentFile Load(const std::string& path);
    static ContentFile Parse(const std::string& text, const std::string& name);

    ContentNode Root() const;
    bool Ok() const;
    const std::string& Error() const;
    const std::string& Name() const;

  private:
    std::shared_ptr<ContentState> state_;
};

// Limits on any JSON text the game reads (content files, a save record on standard input).
// Checked on the text before it is parsed, so a hostile or broken file costs neither the
// stack nor the memory of a deep or huge value.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonBytes = size_t{4} << 20;

// Why `text` is refused before parsing (too long, nested deeper than kMaxJsonDepth), or
// empty. Brackets inside strings do not count.
std::string JsonLimitError(std::string_view text);

// The folder of the game's content files: $GUNWAKE_CONTENT_DIR, else the content/ folder
// beside the executable's source tree as configured at build time.
std::string ContentFolder();
std::string ContentPath(const std::string& relative);

// Any file the game ships (JSON, fonts): the first of the content folder, a content/
// folder beside the executable, and the build tree's content/ (where the build copies the
// fonts) that holds it; else the content folder's path, so an error names it there.
std::string ResourcePath(const std::string& relative);

}  // namespace gw

#include "abilities/BuffContent.h"

#include <optional>

#include "abilities/AbilityRegistry.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

bool ReadKind(const ContentNode& root, BuffType expected, BuffType& out) {
    const std::string kind = root.String("kind");
    for (int k = 0; k < EnumCount<BuffType>::value; ++k) {
        if (kind == BuffTypeName(static_cast<BuffType>(k))) {
            out = static_cast<BuffType>(k);
            if (out != expected) {
                // The controller places an ability by its class; a kind that disagrees
                // would put it on the wrong icon line.
                root.Fail("kind", std::string("expected \"") + BuffTypeName(expected) +
                                      "\" for this ability, found \"" + kind + "\"");
            }
            return true;
        }
    }
    if (root.Has("kind")) {
        root.Fail("kind", "expected Active, Passive, Gun or Other, found \"" + kind + "\"");
    }
    return false;
}

void ReadIcon(const ContentNode& root, BuffIcon& icon) {
    const ContentNode node = root.Object("icon");
    icon.glyph = node.String("glyph");
    if (node.Has("glyph") && icon.glyph.empty()) {
        node.Fail("glyph", "expected one glyph, found an empty text");
    }
    icon.glyphColor = node.ColorValue("glyphColor");
    icon.background = node.ColorValue("background");
    icon.shape = node.StringOr("shape", "round");
    if (icon.shape != "round" && icon.shape != "rounded" && !icon.shape.empty()) {
        node.Fail("shape", "expected \"round\", \"rounded\" or \"\", found \"" + icon.shape + "\"");
    }
    icon.badge = node.StringOr("badge", "");
    icon.badgeColor = node.ColorOr("badgeColor", Color::White());
}

bool Read(const ContentFile& file, const AbilityDef& def, BuffContent& out, std::string& error,
          const ModelCheck& checkModel) {
    const ContentNode root = file.Root();
    out.name = def.name;
    out.title = root.String("title");
    ReadKind(root, def.kind, out.buffType);
    out.buffType = def.kind;
    out.needWorking = root.Bool("needWorking");
    out.cooldown = root.Float("cooldown", 0.0f, 600.0f);
    if (out.needWorking && out.cooldown <= 0.0f && root.Has("cooldown")) {
        root.Fail("cooldown", "expected seconds above 0 for an ability that ticks");
    }
    ReadIcon(root, out.icon);
    out.descriptions.clear();
    for (const ContentNode& text : root.Array("descriptions")) {
        out.descriptions.push_back(text.AsString());
    }
    if (root.Has("descriptions") && (out.descriptions.empty() || out.descriptions.size() > 4)) {
        root.Fail("descriptions", "expected one to four texts (for levels 0 to 3), found " +
                                      std::to_string(out.descriptions.size()));
    }
    // The ability's own tables, read by a probe of its class the same way the battle's
    // object will read them.
    const std::unique_ptr<Buff> probe = def.make();
    probe->ReadContent(root);
    if (root.Has("models")) {
        for (const ContentNode& model : root.Array("models")) {
            if (model.String("name").empty()) {
                model.Fail("name", "expected the model's name");
            }
            if (checkModel) {
                checkModel(model);
            }
        }
    }
    out.file = file;
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

}  // namespace

const char* BuffTypeName(BuffType type) {
    switch (type) {
        case BuffType::Active:
            return "Active";
        case BuffType::Passive:
            return "Passive";
        case BuffType::Gun:
            return "Gun";
        case BuffType::Other:
            return "Other";
    }
    return "?";
}

const BuffContent* AbilitiesContent::Find(const std::string& name) const {
    for (const BuffContent& c : abilities) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

std::string AbilityFileName(const std::string& name) {
    return "abilities/" + name + ".json";
}

bool ParseBuffContent(const std::string& text, const std::string& fileName, const AbilityDef& def,
                      BuffContent& out, std::string& error, const ModelCheck& checkModel) {
    return Read(ContentFile::Parse(text, fileName), def, out, error, checkModel);
}

bool LoadAbilitiesContent(const std::string& folder, AbilitiesContent& out, std::string& error,
                          const ModelCheck& checkModel) {
    AbilitiesContent loaded;
    for (const AbilityDef& def : AbilityList()) {
        const std::string relative = AbilityFileName(def.name);
        const std::optional<Bytes> bytes = Storage::ReadFile(folder + "/" + relative);
        if (!bytes) {
            error = relative + ": missing (every ability needs its content file)";
            return false;
        }
        const std::string text(bytes->begin(), bytes->end());
        BuffContent content;
        if (!ParseBuffContent(text, relative, def, content, error, checkModel)) {
            return false;
        }
        for (const BuffContent& other : loaded.abilities) {
            if (other.icon.glyph == content.icon.glyph &&
                other.icon.background == content.icon.background &&
                other.icon.badge == content.icon.badge) {
                error = relative + ": icon: expected a picture of its own, found the same as " +
                        AbilityFileName(other.name);
                return false;
            }
        }
        loaded.abilities.push_back(std::move(content));
    }
    out = std::move(loaded);
    error.clear();
    return true;
}

}  // namespace gw

/*
 * Turns the JSON text of the abilities into checked BuffContent records. LoadAbilitiesContent
 * walks AbilityList(), reads a file for each entry and passes its text through ParseBuffContent to
 * Read. Inside one file a wrong field does not stop the reading: problems are recorded on the file
 * through its nodes, and Read asks file.Ok() once at the end. Between files the first failure ends
 * the load, and the caller's AbilitiesContent is replaced only when the whole list has passed.
 */
#include "abilities/BuffContent.h"

#include <optional>

#include "abilities/AbilityRegistry.h"
#include "platform/storage/Storage.h"

namespace gw {
namespace {

// Compares the text with BuffTypeName for the values 0 up to EnumCount, so BuffType has to stay
// numbered from 0 without gaps. A known kind that differs from `expected` is still written to
// `out`, with the problem recorded on the file.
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
    // An absent kind gets no message here, since there would be no found text to quote.
    if (root.Has("kind")) {
        root.Fail("kind", "expected Active, Passive, Gun or Other, found \"" + kind + "\"");
    }
    return false;
}

void ReadIcon(const ContentNode& root, BuffIcon& icon) {
    const ContentNode node = root.Object("icon");
    icon.glyph = node.String("glyph");
    // The Has test keeps this message for a glyph written as ""; an absent one is not described as
    // an empty text.
    if (node.Has("glyph") && icon.glyph.empty()) {
        node.Fail("glyph", "expected one glyph, found an empty text");
    }
    icon.glyphColor = node.ColorValue("glyphColor");
    icon.background = node.ColorValue("background");
    icon.shape = node.StringOr("shape", "round");
    // Leaving the shape out gives "round", while an explicit "" is accepted and kept as it is.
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
    // The registry's kind has the last word. The file's own kind serves as a cross-check, and a
    // mismatch has already been recorded by ReadKind.
    out.buffType = def.kind;
    out.needWorking = root.Bool("needWorking");
    out.cooldown = root.Float("cooldown", 0.0f, 600.0f);
    // The range above lets 0 through, which suits an ability without a tick. With needWorking true
    // a cooldown of 0 fails here; with needWorking false it passes.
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
    // make() must return an object, as the probe is used without a null test. It lives until Read
    // returns, and what it reads stays in it; the gain here is the problems it records through
    // root.
    probe->ReadContent(root);
    // The palette is read even when the file has no models, so its entries are checked either way.
    // The names must be complete before the loop below hands them to checkModel.
    std::vector<std::string> paints;
    for (const AbilityPaint& paint : ReadPalette(root)) {
        paints.push_back(paint.name);
    }
    if (root.Has("models")) {
        for (const ContentNode& model : root.Array("models")) {
            if (model.String("name").empty()) {
                model.Fail("name", "expected the model's name");
            }
            // The default ModelCheck is an empty std::function, and calling an empty one throws.
            if (checkModel) {
                checkModel(model, paints);
            }
        }
    }
    if (root.Has("effects")) {
        for (const ContentNode& effect : root.Array("effects")) {
            if (effect.String("name").empty()) {
                effect.Fail("name", "expected the effect's name");
            }
            // The settings are thrown away; reading them is how a value out of range gets reported
            // at load instead of when the effect is first made.
            ParticleSettings settings;
            ReadParticleSettings(effect, settings);
        }
    }
    // `out` is filled before the verdict, so after a false return it may hold a mixture of good
    // and bad fields and must not be used.
    out.file = file;
    if (!file.Ok()) {
        error = file.Error();
        return false;
    }
    return true;
}

}  // namespace

// An entry with a problem is still added to the result, so the list can be relied on only once the
// file's Ok() has been asked.
std::vector<AbilityPaint> ReadPalette(const ContentNode& root) {
    std::vector<AbilityPaint> palette;
    if (!root.Has("palette")) {
        return palette;
    }
    for (const ContentNode& entry : root.Array("palette")) {
        AbilityPaint paint;
        paint.name = entry.String("name");
        // The empty test has to come first, because front() on an empty string is undefined.
        if (paint.name.empty() || paint.name.front() == '#') {
            // Parts name a colour either by palette name or as "#RRGGBB"; keep them apart.
            entry.Fail("name", "expected a name that does not start with '#', found \"" +
                                   paint.name + "\"");
        }
        // For the names steel, red, steel the third entry matches the first and is the one
        // reported.
        for (const AbilityPaint& earlier : palette) {
            if (earlier.name == paint.name) {
                entry.Fail("name", "expected a name used once in the palette, found \"" +
                                       paint.name + "\"");
            }
        }
        paint.color = entry.ColorValue("color");
        paint.emission = entry.FloatOr("emission", 0.0f, 0.0f, 1.0f);
        palette.push_back(std::move(paint));
    }
    return palette;
}

// The value already in `out` is the fallback for an absent field, so a caller can fill in its own
// defaults first and let the file override some of them.
void ReadParticleSettings(const ContentNode& node, ParticleSettings& out) {
    out.duration = node.FloatOr("duration", out.duration, 0.01f, 600.0f);
    out.looping = node.BoolOr("looping", out.looping);
    out.rateOverTime = node.FloatOr("rateOverTime", out.rateOverTime, 0.0f, 10000.0f);
    out.burstCount = node.IntOr("burstCount", out.burstCount, 0, 10000);
    out.maxParticles = node.IntOr("maxParticles", out.maxParticles, 1, 10000);
    out.lifetime = node.FloatOr("lifetime", out.lifetime, 0.01f, 600.0f);
    out.startSpeed = node.FloatOr("startSpeed", out.startSpeed, -1000.0f, 1000.0f);
    out.startSize = node.FloatOr("startSize", out.startSize, 0.0f, 100.0f);
    out.startColor = node.ColorOr("startColor", out.startColor);
    out.endColor = node.ColorOr("endColor", out.endColor);
    out.spreadAngle = node.FloatOr("spreadAngle", out.spreadAngle, 0.0f, 180.0f);
    out.shapeRadius = node.FloatOr("shapeRadius", out.shapeRadius, 0.0f, 100.0f);
    if (node.Has("gravity")) {
        out.gravity = node.Vector3("gravity");
    }
    // The size factor falls from 1 at birth to 0 at the end of life, so it is 0.5 halfway. Without
    // "shrink" the curve already in `out` stays.
    if (node.BoolOr("shrink", false)) {
        out.sizeOverLife = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    }
    // A burst larger than the pool would lose particles without a word.
    if (out.burstCount > out.maxParticles) {
        // Both numbers are the merged ones: a file that sets just burstCount is measured against
        // the maxParticles `out` came with. A burst of 50 with a pool of 20 fails; 20 with 20
        // passes.
        node.Fail("maxParticles",
                  "expected at least burstCount (" + std::to_string(out.burstCount) + ")");
    }
}

// ReadKind matches files against these exact texts, so changing one changes what the content files
// must say. A value outside the enum gives "?".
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

// The pointer leads into the vector and stops being valid when `abilities` is refilled or grows.
// An unknown name gives null.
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

// Works on a local list, so on failure `out` keeps what it had before.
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
        // Comparing each new file with those already loaded covers every pair once. Glyph,
        // background and badge must all be equal to clash: the same glyph and background with
        // badges "" and "2" pass, while a difference in glyphColor or shape alone does not help.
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

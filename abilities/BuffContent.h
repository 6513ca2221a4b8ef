#pragma once
// The content of the abilities: one file per ability, content/abilities/<name>.json, read
// and checked at start. A wrong file is reported with the file, the field and what was
// expected ("abilities/armor.json: levels.recievedDamageModificator: expected four
// values (levels 1 to 4), found 3").
//
// Every file has the common fields of a card; "levels" holds the ability's own per-level
// tables (four entries each) and "look" any look values its effects need, both read by the
// ability class itself (Buff::ReadContent), so a new ability adds fields without touching
// this reader:
//   {
//     "title": "Armor",
//     "kind": "Passive",                 // Active, Passive, Gun or Other: the array it joins
//     "needWorking": false,              // whether the per-frame tick runs
//     "cooldown": 0,                     // seconds
//     "icon": {"glyph": "⛨", "glyphColor": "#FFFFFF", "background": "#3E6DB5",
//              "shape": "round", "badge": "", "badgeColor": "#FFFFFF"},
//     "descriptions": ["Received damage\n-8%", "...", "...", "..."],  // by level 0..3
//     "levels": {"recievedDamageModificator": [8, 16, 24, 32]}
//   }
// "{value}" in a text is filled by the ability (an amount, a cooldown). An ability that
// shows things in the world adds its look (see HOW TO ADD AN ABILITY in Buff.h):
//   "palette": [{"name": "steel", "color": "#D8DEE6", "emission": 0.2}],
//   "models":  [{"name": "knife", "parts": [...]}],     // drawn with the battle's model kit,
//                                                       // which checks them at load
//   "effects": [{"name": "sparks", "burstCount": 12, ...}]   // ReadParticleSettings
//
// Usage:
//   AbilitiesContent abilities;
//   if (!LoadAbilitiesContent(ContentFolder(), abilities, error)) { exit 2 with error }
//   const BuffContent* armor = abilities.Find("armor");

#include <functional>
#include <string>
#include <vector>

#include "abilities/Buff.h"
#include "abilities/BuffType.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/content/Content.h"

namespace gw {

struct AbilityDef;

struct BuffContent {
    std::string name;  // the file's name without .json; also the --ability name
    std::string title;
    BuffType buffType = BuffType::Passive;
    bool needWorking = false;
    float cooldown = 0.0f;
    BuffIcon icon;
    std::vector<std::string> descriptions;
    // The parsed file, kept so the ability reads its own fields again when the battle
    // scene makes its object.
    ContentFile file;
};

struct AbilitiesContent {
    std::vector<BuffContent> abilities;  // in the order of AbilityList()
    const BuffContent* Find(const std::string& name) const;
};

// One colour of an ability's palette; the parts that name it share one material.
struct AbilityPaint {
    std::string name;
    Color color = Color::White();
    float emission = 0.0f;  // 0..1: lifts the colour above the scene's lighting
};

// The file's "palette" (empty without one), each entry checked.
std::vector<AbilityPaint> ReadPalette(const ContentNode& root);

// A particle effect's settings from `node`; every field optional, named as in
// ParticleSettings ("duration", "looping", "rateOverTime", "burstCount", "maxParticles",
// "lifetime", "startSpeed", "startSize", "startColor", "endColor", "spreadAngle",
// "shapeRadius", "gravity"), plus "shrink": true for particles that dwindle to nothing.
void ReadParticleSettings(const ContentNode& node, ParticleSettings& out);

// content/abilities/<name>.json, relative to the content folder.
std::string AbilityFileName(const std::string& name);

// Checks one entry of an ability's "models" list, recording problems on its file; `paints`
// are the names of the file's palette.
using ModelCheck =
    std::function<void(const ContentNode& model, const std::vector<std::string>& paints)>;

// Reads one ability's file text: the common fields, then the ability's own through a
// probe of its class. False with `error` naming the file and the field.
bool ParseBuffContent(const std::string& text, const std::string& fileName, const AbilityDef& def,
                      BuffContent& out, std::string& error, const ModelCheck& checkModel = {});

// Every ability of AbilityList() from `folder`; also checks that no two abilities share
// an icon (a player tells the cards apart by them), and each model with `checkModel`.
bool LoadAbilitiesContent(const std::string& folder, AbilitiesContent& out, std::string& error,
                          const ModelCheck& checkModel = {});

const char* BuffTypeName(BuffType type);

}  // namespace gw

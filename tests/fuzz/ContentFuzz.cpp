// Every content loader on any text. The input's first line names a file of content/ (as
// "enemies/orc.json"), the rest is that file's text: it replaces the file in a copy of the
// shipped content, and the loader that reads the file runs on the copy. A loader never
// crashes, and a refusal always names the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "abilities/AbilityRegistry.h"
#include "abilities/BuffContent.h"
#include "lobby/LobbyContent.h"
#include "platform/content/Content.h"
#include "scenes/BattleAbilities.h"
#include "scenes/BattleContent.h"
#include "scenes/BattleEnemies.h"
#include "scenes/CardMenu.h"
#include "scenes/EnemyModels.h"
#include "scenes/GunModels.h"
#include "scenes/UiStyles.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace gw;

namespace {

namespace fs = std::filesystem;

// Runs the loader of one file on `folder`; false with `error` when it refused the file.
using Loader =
    std::function<bool(const std::string& folder, const std::string& text, std::string& error)>;

// Built once and shared by all inputs of the process, so each run has to leave the folder as it
// found it.
struct Target {
    std::string folder;  // a copy of the shipped content, one file of it replaced per run
    std::map<std::string, Loader> loaders;  // by the file's path inside content/
};

// Turns "enemies/orc.json" into "orc", the name by which enemy kinds and abilities are looked up.
std::string Stem(const std::string& relative) {
    return fs::path(relative).stem().string();
}

// Picks the loader from the path alone. An empty Loader means that no loader is known for the
// file, and the caller then leaves it out of the map.
Loader LoaderFor(const std::string& relative) {
    const std::string stem = Stem(relative);
    // Without a slash, find gives npos and substr returns the whole name, so a file at the top
    // level such as "ui.json" matches none of the folder names below.
    const std::string top = relative.substr(0, relative.find('/'));
    if (relative == "player.json" || relative == "pickups.json" || relative == "hud.json" ||
        relative == "floor.json" || relative == "screens.json" || relative == "battle.json") {
        // These files share one loader that reads from the folder, so the replaced text reaches it
        // through the disk and the text argument goes unused.
        return [](const std::string& folder, const std::string&, std::string& error) {
            BattleContent out;
            return LoadBattleContent(folder, out, error);
        };
    }
    if (relative == "level.json") {
        return [](const std::string& folder, const std::string&, std::string& error) {
            LevelContent out;
            return LoadLevelContent(folder, out, error);
        };
    }
    if (relative == "ui.json") {
        return [](const std::string& folder, const std::string&, std::string& error) {
            UiStyles out;
            return LoadUiStyles(folder + "/ui.json", out, error);
        };
    }
    if (top == "enemies") {
        // stem is captured by value because the returned function outlives this call.
        return [stem](const std::string& folder, const std::string&, std::string& error) {
            EnemyKindContent out;
            return LoadEnemyKind(folder, stem, out, error);
        };
    }
    if (top == "models") {
        return [relative](const std::string& folder, const std::string&, std::string& error) {
            EnemyShape out;
            return LoadEnemyShape(folder + "/" + relative, out, error);
        };
    }
    if (top == "guns") {
        return [](const std::string& folder, const std::string&, std::string& error) {
            WeaponsContent out;
            return LoadWeaponsContent(folder, out, error);
        };
    }
    if (top == "lobby") {
        return [](const std::string& folder, const std::string&, std::string& error) {
            LobbyContent out;
            return LoadLobbyContent(folder, out, error);
        };
    }
    // Has to come before the general "abilities" branch, which would look for an ability named
    // "cards".
    if (relative == "abilities/cards.json") {
        return [](const std::string& folder, const std::string&, std::string& error) {
            CardMenuContent out;
            return LoadCardMenuContent(folder + "/abilities/cards.json", out, error);
        };
    }
    if (top == "abilities") {
        const AbilityDef* def = FindAbility(stem);
        if (!def) {
            return {};
        }
        // Unlike the others, this parses the text directly and does not read the replaced file.
        // def is kept as a pointer for as long as the loader lives, so the ability it points to
        // must stay in place.
        return [def, relative](const std::string&, const std::string& text, std::string& error) {
            BuffContent out;
            return ParseBuffContent(text, relative, *def, out, error, CheckAbilityModel);
        };
    }
    return {};
}

Target& TheTarget() {
    // The copying and the walk through the folder happen on the first call only; later inputs
    // reuse the result.
    static Target target = [] {
        Target made;
        made.folder = fuzz::ScratchFolder() + "/content";
        fs::copy(ContentFolder(), made.folder, fs::copy_options::recursive);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(made.folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                const std::string relative = fs::relative(entry.path(), made.folder).string();
                // An empty std::function tests as false, so files without a loader never become
                // targets.
                if (Loader loader = LoaderFor(relative)) {
                    made.loaders[relative] = std::move(loader);
                }
            }
        }
        return made;
    }();
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Target& target = TheTarget();
    const auto* begin = reinterpret_cast<const char*>(data);
    const auto* newline = std::find(begin, begin + size, '\n');
    const std::string relative(begin, newline);
    const auto found = target.loaders.find(relative);
    // Without a newline there is no text part, and newline + 1 would point past the end of the
    // input. Only paths found in the map go on, so the input cannot name a file outside the copy.
    if (found == target.loaders.end() || newline == begin + size) {
        return 0;
    }
    const std::string path = target.folder + "/" + relative;
    // Read before the overwrite below, since this is what puts the file back afterwards.
    const std::string shipped = fuzz::ReadWhole(path);
    const auto* text = reinterpret_cast<const uint8_t*>(newline + 1);
    // For "ui.json\n{}" the size is 10 and the newline is at 7, which leaves 10 - 8 = 2 bytes of
    // text. A newline at the very end gives an empty file, which is a valid input too.
    const size_t textSize = size - static_cast<size_t>(newline + 1 - begin);
    fuzz::WriteWhole(path, text, textSize);

    std::string error;
    const bool loaded = found->second(
        target.folder, std::string(reinterpret_cast<const char*>(text), textSize), error);
    // Put back before the result is checked, as some loaders read several files: a leftover text
    // would make the next input fail on a file it never named.
    fuzz::WriteWhole(path, reinterpret_cast<const uint8_t*>(shipped.data()), shipped.size());
    // Both results are acceptable; the one thing ruled out here is a refusal with an empty error.
    FUZZ_CHECK(loaded || !error.empty(), relative + ": refused without a word why");
    return 0;
}

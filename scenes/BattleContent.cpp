/*
 * Reads the battle's JSON settings into plain structs and checks their ranges. Each loader here
 * fills a local copy while the file object records problems, then Finish decides: on success the
 * copy goes to out, otherwise out is left as it was and error gets the message. LoadBattleContent
 * runs the loaders on one folder and joins their messages, so several broken files are reported in
 * one go.
 */
#include "scenes/BattleContent.h"

#include "platform/content/Content.h"

namespace gw {
namespace {

// Has to be asked last, since reads and Fail calls mark the file as they go without stopping the
// loader.
bool Finish(const ContentFile& file, std::string& error) {
    if (file.Ok()) {
        return true;
    }
    error = file.Error();
    return false;
}

}  // namespace

bool LoadPlayerContent(const std::string& path, PlayerContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    PlayerContent c;
    c.baseSpeed = root.Float("baseSpeed", 0.01f, 100.0f);
    c.rotationSpeed = root.Int("rotationSpeed", 0, 20);
    c.bodyRadius = root.Float("bodyRadius", 0.05f, 5.0f);
    c.bodyHeight = root.Float("bodyHeight", 0.1f, 10.0f);
    // A capsule is two half-sphere caps with a cylinder between, so radius 0.5 needs a height of
    // at least 1.0; at exactly 1.0 the cylinder has no length left.
    if (c.bodyHeight < 2.0f * c.bodyRadius) {
        root.Fail("bodyHeight",
                  "expected at least twice bodyRadius (the capsule's height includes both caps)");
    }
    c.suitColor = root.ColorValue("suitColor");
    c.skinColor = root.ColorValue("skinColor");
    c.eyeColor = root.ColorValue("eyeColor");
    c.flashColor = root.ColorValue("flashColor");
    c.deadColor = root.ColorValue("deadColor");
    c.recoveryColor = root.ColorValue("recoveryColor");
    c.shadowRadius = root.Float("shadowRadius", 0.0f, 10.0f);
    if (!Finish(file, error)) {
        return false;
    }
    out = c;
    return true;
}

bool LoadPickupsContent(const std::string& path, PickupsContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    PickupsContent c;
    c.coinCount = root.Int("coinCount", 1, 10000);
    c.chestCount = root.Int("chestCount", 1, 1000);
    c.coinRadius = root.Float("coinRadius", 0.01f, 5.0f);
    c.chestRadius = root.Float("chestRadius", 0.01f, 5.0f);
    c.coinColor = root.ColorValue("coinColor");
    c.chestColor = root.ColorValue("chestColor");
    c.chestTrimColor = root.ColorValue("chestTrimColor");
    if (!Finish(file, error)) {
        return false;
    }
    out = c;
    return true;
}

bool LoadHudContent(const std::string& path, HudContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    HudContent c;
    c.healthColor = root.ColorValue("healthColor");
    c.shieldColor = root.ColorValue("shieldColor");
    c.barBackColor = root.ColorValue("barBackColor");
    c.levelColor = root.ColorValue("levelColor");
    c.levelBackColor = root.ColorValue("levelBackColor");
    c.damageColor = root.ColorValue("damageColor");
    c.healColor = root.ColorValue("healColor");
    c.hudNumbers = root.Int("hudNumbers", 1, 64);
    c.hudNumberSpeed = root.Float("hudNumberSpeed", 0.0f, 10000.0f);
    c.hudNumberLifetime = root.Float("hudNumberLifetime", 0.01f, 60.0f);
    c.worldNumbers = root.Int("worldNumbers", 1, 10000);
    c.numberSpeed = root.Float("numberSpeed", 0.0f, 100.0f);
    c.numberLifetime = root.Float("numberLifetime", 0.01f, 60.0f);
    // Cleared first because the entries are appended: defaults already in the struct would
    // otherwise be counted too.
    c.numberColors.clear();
    for (const ContentNode& colour : root.Array("numberColors")) {
        const std::string text = colour.AsString();
        // A colour that does not parse is left out, so the count check after the loop can fail as
        // well. The loop goes on to the end either way.
        if (auto parsed = Color::FromHex(text)) {
            c.numberColors.push_back(*parsed);
        } else {
            root.Fail("numberColors",
                      "expected colours \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        }
    }
    // Each position stands for one band, so neither a missing nor an extra entry is accepted. By
    // the bands in the message, 39 belongs to the first colour and 120 to the last.
    if (c.numberColors.size() != 4) {
        root.Fail("numberColors",
                  "expected four colours (below 40, 40 to 79, 80 to 119, 120 and more), found " +
                      std::to_string(c.numberColors.size()));
    }
    c.numberIcons.clear();
    for (const ContentNode& icon : root.Array("numberIcons")) {
        c.numberIcons.push_back(icon.AsString());
    }
    // Order matters too, but only the count is checked here; two swapped names would load without
    // complaint.
    if (c.numberIcons.size() != 3) {
        root.Fail("numberIcons", "expected three sprite names (default, critical, fire), found " +
                                     std::to_string(c.numberIcons.size()));
    }
    c.iconColor = root.ColorValue("iconColor");
    c.numberFontSize = root.Float("numberFontSize", 10.0f, 1000.0f);
    c.numberOutlineWidth = root.Float("numberOutlineWidth", 0.0f, 100.0f);
    c.numberOutlineColor = root.ColorValue("numberOutlineColor");
    c.numberStackWindow = root.Float("numberStackWindow", 0.0f, 10.0f);
    c.numberStackRadius = root.Float("numberStackRadius", 0.0f, 10.0f);
    const std::vector<float> step = root.FloatArray("numberStackStep", 0.0f, 10.0f);
    // The size is checked before indexing, since a broken array may give fewer than two numbers.
    if (step.size() == 2) {
        c.numberStackStep = {step[0], step[1]};
    } else {
        root.Fail("numberStackStep", "expected [right, up] in world units, found " +
                                         std::to_string(step.size()) + " numbers");
    }
    c.numberStackRows = root.Int("numberStackRows", 1, 16);
    c.joystickFollow = root.Bool("joystickFollow");
    if (!Finish(file, error)) {
        return false;
    }
    out = c;
    return true;
}

bool LoadFloorContent(const std::string& path, FloorContent& out, std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    FloorContent c;
    c.tileColor = root.ColorValue("tileColor");
    c.checkerColor = root.ColorValue("checkerColor");
    c.checkerCells = root.Int("checkerCells", 1, 50);
    // With 4 cells a tile starts on one colour and ends on the other, so the next tile carries on
    // the pattern. With 5 it would start and end on the same colour, and two equal cells would
    // meet at the seam.
    if (c.checkerCells % 2 != 0) {
        root.Fail("checkerCells",
                  "expected an even number, so the checker runs on across tiles, found " +
                      std::to_string(c.checkerCells));
    }
    c.skyColor = root.ColorValue("skyColor");
    c.cameraOffset = root.Vector3("cameraOffset");
    if (c.cameraOffset.y <= 0.0f) {
        root.Fail("cameraOffset", "expected a camera above the character (y above 0), found y " +
                                      std::to_string(c.cameraOffset.y));
    }
    c.cameraFieldOfView = root.Float("cameraFieldOfView", 10.0f, 120.0f);
    const std::vector<float> screen = root.FloatArray("cameraReferenceScreen", 1.0f, 10000.0f);
    if (screen.size() == 2) {
        // Width over height: [1080, 1920] gives 0.5625, and only this ratio is kept, not the two
        // sizes.
        c.cameraReferenceAspect = screen[0] / screen[1];
    } else {
        root.Fail("cameraReferenceScreen",
                  "expected [width, height] of the reference screen, found " +
                      std::to_string(screen.size()) + " numbers");
    }
    c.tileSize = root.Float("tileSize", 1.0f, 10000.0f);
    c.fogStart = root.Float("fogStart", 0.0f, 1000.0f);
    c.fogEnd = root.Float("fogEnd", 0.0f, 1000.0f);
    if (!Finish(file, error)) {
        return false;
    }
    out = c;
    return true;
}

bool LoadBattlePhysicsContent(const std::string& path, BattlePhysicsContent& out,
                              std::string& error) {
    const ContentFile file = ContentFile::Load(path);
    const ContentNode root = file.Root();
    BattlePhysicsContent c;
    const std::string crowd = root.String("crowd");
    if (crowd == "grid") {
        c.crowd = CrowdMode::Grid;
    } else if (crowd == "bullet") {
        c.crowd = CrowdMode::Bullet;
    } else if (file.Ok()) {
        // Reached only while no earlier problem is recorded, so an entry that could not be read
        // keeps its own message instead of being called an unknown mode.
        root.Fail("crowd", "expected \"bullet\" or \"grid\", found \"" + crowd + "\"");
    }
    if (!Finish(file, error)) {
        return false;
    }
    out = c;
    return true;
}

bool LoadBattleContent(const std::string& folder, BattleContent& out, std::string& error) {
    // Makes the folder end in a slash: content becomes content/. An empty folder stays empty, so
    // the names stay relative instead of turning into /player.json, and back() is not called on an
    // empty string.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string one;
    bool ok = true;
    // The loader runs as the argument, so one already holds its message when the body reads it. A
    // failure does not stop the later calls.
    const auto note = [&](bool loaded) {
        if (!loaded) {
            error += (error.empty() ? "" : "\n") + one;
            ok = false;
        }
    };
    // Text left by the caller would otherwise be joined to the first message.
    error.clear();
    // Each part is written to out by its own loader, so after a false result out can mix newly
    // loaded parts with old ones.
    note(LoadPlayerContent(base + "player.json", out.player, one));
    note(LoadPickupsContent(base + "pickups.json", out.pickups, one));
    note(LoadHudContent(base + "hud.json", out.hud, one));
    note(LoadFloorContent(base + "floor.json", out.floor, one));
    note(LoadScreensContent(base + "screens.json", out.screens, one));
    note(LoadBattlePhysicsContent(base + "battle.json", out.physics, one));
    return ok;
}

}  // namespace gw

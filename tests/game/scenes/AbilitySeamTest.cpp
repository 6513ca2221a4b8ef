// The look seam of the abilities: rule code names a model or an effect of its content and
// the battle's model kit draws it, painted from the ability's palette.
#include <gtest/gtest.h>

#include <string>

#include "abilities/AbilityRegistry.h"
#include "abilities/Buff.h"
#include "abilities/BuffContent.h"
#include "core/GlobalEventManager.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "scenes/BattleAbilities.h"

namespace gw {
namespace {

// An ability file with a look: a two-part model painted from the palette and an effect.
const char* kLook = R"({
  "title": "Armor", "kind": "Passive", "needWorking": false, "cooldown": 0,
  "icon": {"glyph": "A", "glyphColor": "#FFFFFF", "background": "#000000"},
  "descriptions": ["a"],
  "levels": {"recievedDamageModificator": [1, 2, 3, 4]},
  "palette": [{"name": "steel", "color": "#D0D8E0", "emission": 0.2},
              {"name": "grip", "color": "#402010"}],
  "models": [{"name": "knife", "parts": [
      {"mesh": "box", "position": [0, 0, 0.2], "scale": [0.1, 0.02, 0.4], "paint": "steel",
       "main": true},
      {"mesh": "cylinder", "position": [0, 0, -0.1], "scale": [0.06, 0.1, 0.06],
       "paint": "grip"}]}],
  "effects": [{"name": "sparks", "looping": false, "rateOverTime": 0, "burstCount": 8,
               "maxParticles": 8, "startColor": "#FFEE88", "shrink": true}]
})";

// Dereferences the lookup directly, so the registry has to hold an ability named "armor".
const AbilityDef& Armor() {
    return *FindAbility("armor");
}

// Passing CheckAbilityModel makes the look part of the parse: a bad mesh, paint or colour fails
// here with an error text, before anything is built.
bool Parse(const std::string& text, BuffContent& out, std::string& error) {
    return ParseBuffContent(text, "abilities/armor.json", Armor(), out, error, CheckAbilityModel);
}

// Changes the first match only. A pattern that is not found fails the test and returns the text
// unchanged, so a case left behind by an edit of kLook is noticed and does not pass for the wrong
// reason.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Follows a look from text to scene: the content is parsed, its root goes into the set-up and the
// model builder, and BuildModel and BuildEffect then look entries up by name. An unknown name
// gives a null pointer, which callers have to check.
TEST(AbilitySeam, ModelsShareOnePaletteMaterialAndEffectsComeFromContent) {
    // Declared ahead of the set-up that is built from its root, so the parsed file outlives
    // everything that reads from it.
    BuffContent content;
    std::string error;
    ASSERT_TRUE(Parse(kLook, content, error)) << error;
    Runtime runtime;
    Runtime::BuildScope scope(runtime);
    GameObject& pools = runtime.CreateObject("Pools");
    const AbilitySetUp setUp{runtime,
                             pools,
                             13,
                             12,
                             1u,
                             content.file.Root(),
                             MakeAbilityModelBuilder(content.file.Root())};
    GameObject& a = runtime.CreateObject("A");
    GameObject& b = runtime.CreateObject("B");
    // Building the same model on two objects is what makes the sharing visible: each gets its own
    // parts, but the palette entry supplies one material for both.
    MeshRenderer* mainA = setUp.BuildModel(a, "knife");
    MeshRenderer* mainB = setUp.BuildModel(b, "knife");
    ASSERT_NE(mainA, nullptr);
    ASSERT_NE(mainB, nullptr);
    EXPECT_EQ(mainA->Kind(), MeshKind::Box) << "the main part is the one marked main";
    EXPECT_EQ(mainA->material(), mainB->material())
        << "copies painted from one palette entry share its material (one batch)";
    // The red channel of #D0D8E0 is 0xD0 = 208, and 208 / 255 is about 0.816.
    EXPECT_NEAR(mainA->GetColor().r, 0xD0 / 255.0f, 1e-3f);
    // Each of the two parts becomes a child object. This is checked before the effect is built on
    // the same parent.
    EXPECT_EQ(a.transform().ChildCount(), 2);
    EXPECT_EQ(setUp.BuildModel(a, "saw"), nullptr) << "no such model";

    // The vector is the effect's offset from its parent, read back below as a local position with
    // y = 1.
    ParticleSystem* sparks = setUp.BuildEffect(a, "sparks", {0.0f, 1.0f, 0.0f});
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->settings.burstCount, 8);
    EXPECT_FALSE(sparks->settings.looping);
    EXPECT_FALSE(sparks->settings.sizeOverLife.Empty()) << "shrink gives a size curve";
    EXPECT_FLOAT_EQ(sparks->transform().LocalPosition().y, 1.0f);
    EXPECT_FALSE(sparks->IsPlaying()) << "an effect waits for Play()";
    EXPECT_EQ(setUp.BuildEffect(a, "smoke"), nullptr);
}

// Each case makes one edit to a look that otherwise parses, so the reported path must come from
// that edit. The paths use zero-based indexes, so the second part of the first model is
// models[0].parts[1].
TEST(AbilitySeam, BrokenLookIsALoadErrorNamingTheField) {
    const struct {
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"\"paint\": \"grip\"", "\"paint\": \"wood\"", "models[0].parts[1].paint"},
        {"\"color\": \"#402010\"", "\"color\": \"brown\"", "palette[1].color"},
        {"{\"name\": \"grip\"", "{\"name\": \"steel\"", "palette[1].name"},
        {"\"maxParticles\": 8", "\"maxParticles\": 4", "effects[0].maxParticles"},
        {"\"mesh\": \"cylinder\"", "\"mesh\": \"teapot\"", "models[0].parts[1].mesh"},
        {"\"name\": \"sparks\",", "", "effects[0].name"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.expected);
        BuffContent content;
        std::string error;
        EXPECT_FALSE(Parse(Replaced(kLook, k.from, k.to), content, error));
        // Searches for the path inside the message, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(error.find(k.expected), std::string::npos) << error;
    }
}

// An ability with a burst pending and a required model.
class PendingBuff : public Buff {
  public:
    int landed = 0;
    const std::string& GetDescription() override {
        // Static because the function returns a reference, which must stay valid after the call.
        static const std::string kText = "pending";
        return kText;
    }
    // A model that is not there is reported on the content file and not through a return value, so
    // the caller has to look at the file's Ok() or Error() afterwards.
    void ReadContent(const ContentNode& root) override { RequireModel(root, "knife"); }
    // Listening starts here, so a sequence begun before OnStart has run would not be stopped by
    // the battle's end.
    void OnStart() override { ListenForBattleEnd(); }
    void Begin() { StartSequence(Later()); }

  protected:
    void Activate() override {}

  private:
    // The counter rises only if the sequence survives its half-second wait, so it tells a stopped
    // burst from one that landed.
    Sequence Later() {
        co_await WaitSeconds(0.5);
        ++landed;
    }
};

TEST(AbilitySeam, RequiredModelsAreCheckedAndABattleEndStopsWhatIsPending) {
    {
        const ContentFile file = ContentFile::Parse(kLook, "abilities/armor.json");
        // The probe is a plain local without a runtime, as ReadContent needs nothing but the
        // content node.
        PendingBuff probe;
        probe.ReadContent(file.Root());
        EXPECT_TRUE(file.Ok()) << file.Error();
        // An empty list is well-formed JSON, so the error can come only from the required name.
        const ContentFile bare = ContentFile::Parse(R"({"models": []})", "abilities/x.json");
        probe.ReadContent(bare.Root());
        EXPECT_NE(bare.Error().find("models: expected an entry named \"knife\""), std::string::npos)
            << bare.Error();
    }
    // Death and a won level arrive as two separate events, and each must stop the sequence by
    // itself, so each gets a fresh runtime and buff.
    for (const bool died : {true, false}) {
        SCOPED_TRACE(died ? "death" : "level won");
        abilitytest::ResetAbilityStatics();
        Runtime runtime;
        PendingBuff* buff;
        {
            Runtime::BuildScope scope(runtime);
            buff = &runtime.CreateObject("Pending").AddComponent<PendingBuff>();
        }
        // One frame lets OnStart run and subscribe before the burst is begun.
        runtime.RunFrames(1);
        buff->Begin();
        // The burst is given a few frames first, so the battle's end meets a sequence that is
        // already waiting.
        runtime.RunFrames(5);
        if (died) {
            GlobalEventManager::PlayerDead();
        } else {
            GlobalEventManager::LevelComplete();
        }
        runtime.RunFrames(60);
        EXPECT_EQ(buff->landed, 0) << "nothing pending lands after the battle's end";
    }
}

}  // namespace
}  // namespace gw

/*
 * Lobs bottles from a fixed pool, one per activation, each on the next heading. SetUpPools builds
 * the bottles and the burns they share, so a throw only picks the bottle due, reads the level's
 * row of the tables and calls Spawn; the bottle then runs its flight and fire by itself. Level-ups
 * and size changes both go through CalculateData, which rescales the whole pool, while cooldown
 * changes go through CalculateCooldown.
 */
#include "abilities/CocktailThrowerBuff.h"

#include "core/GlobalEventManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "player/Player.h"

namespace gw {

void CocktailThrowerBuff::ReadContent(const ContentNode& root) {
    const ContentNode levels = root.Object("levels");
    ReadTable(levels, "damage", damage, 0, 100000);
    ReadTable(levels, "reducePercentage", reducePercentage, 0, 100);
    ReadTable(levels, "distanceThrow", distanceThrow, 0.0f, 100.0f);
    ReadTable(levels, "throwTime", throwTime, 0.01f, 60.0f);
    ReadTable(levels, "scales", scales, 0.01f, 100.0f);
    ReadTable(levels, "speedRotatingModels", speedRotatingModels, -10000.0f, 10000.0f);
    fireSpotTime = levels.Float("fireSpotTime", 0.0f, 600.0f);
    angle = levels.Float("angle", -360.0f, 360.0f);
    maxCocktails = levels.Int("maxCocktails", 1, 1000);
    const ContentNode look = root.Object("look");
    fireRadius = look.Float("fireRadius", 0.01f, 20.0f);
    releaseHeight = look.Float("releaseHeight", 0.0f, 20.0f);
    arcHeight = look.Float("arcHeight", 0.0f, 50.0f);
    maxBurns = look.Int("maxBurns", 1, 100000);
    RequireModel(root, "bottle");
    RequireModel(root, "spot");
    RequireEffect(root, "fire");
}

void CocktailThrowerBuff::SetUpPools(const AbilitySetUp& setUp) {
    burns_.Fill(maxBurns);
    // Released at the hand's height, over a hump, down to the ground at the end of the
    // flight: the curve gives the absolute height by the elapsed fraction.
    const float top = releaseHeight + arcHeight;
    // The slopes make each half a parabola that is level at the peak: twice the height difference
    // over the half's length of 0.5. With a release at 1.1 and an arc of 1.6 the top is 2.7, so
    // the curve leaves at 2 * 1.6 / 0.5 = 6.4 and lands at -2 * 2.7 / 0.5 = -10.8. Changing a
    // key's time without its slopes bends the arc.
    const AnimationCurve arc{{0.0f, releaseHeight, 0.0f, 2.0f * (top - releaseHeight) / 0.5f},
                             {0.5f, top, 0.0f, 0.0f},
                             {1.0f, 0.0f, -2.0f * top / 0.5f, 0.0f}};
    const int layer = setUp.abilityLayer;
    const float radius = fireRadius;
    // The bottles keep this raw pointer to a member, so the ability must stay at its address and
    // outlive them.
    BurnPool<CocktailDebuff>* burns = &burns_;
    const Template bottle("Cocktail", [&setUp, layer, radius, arc, burns](GameObject& root) {
        root.SetLayer(layer);
        GameObject& spin = setUp.runtime.CreateObject("Spin", &root.transform());
        GameObject& model = setUp.runtime.CreateObject("Bottle", &spin.transform());
        setUp.BuildModel(model, "bottle");
        ParticleSystem* flame =
            setUp.BuildEffect(model, "flame", {0.0f, 0.35f, 0.0f}, {-90.0f, 0.0f, 0.0f});
        // The spot's ring and its fire live beside the bottle, not under its spin.
        GameObject& spot = setUp.runtime.CreateObject("Spot", &root.transform());
        setUp.BuildModel(spot, "spot");
        ParticleSystem* fire =
            setUp.BuildEffect(root, "fire", {0.0f, 0.05f, 0.0f}, {-90.0f, 0.0f, 0.0f});
        // The volume sits on the root with the Cocktail component, so it follows the flight and
        // grows with the root's scale, untouched by the spin.
        auto& sphere = root.AddComponent<SphereCollider>(radius);
        sphere.SetTrigger(true);
        sphere.SetEnabled(false);  // a bottle in flight touches nobody
        auto& c = root.AddComponent<Cocktail>();
        c.sphereCollider = sphere;
        c.cocktailModelTransform = spin;
        c.cocktailModel = model;
        c.animationCurve = arc;
        c.burns = burns;
        if (fire) {
            c.fireParticle = *fire;
            c.fireSize = EffectSize::Of(*fire);
        }
        if (flame) {
            c.flightParticle = *flame;
        }
        c.spotModel = spot;
        spot.SetActive(false);
    });
    cocktails.Fill(setUp.runtime, bottle, maxCocktails, &setUp.poolParent.transform(),
                   [](Cocktail& c) { c.HideObject(); });
}

void CocktailThrowerBuff::OnStart() {
    GlobalEventManager::OnReducesCDModifBuff.Subscribe(*this, [this] { CalculateCooldown(); });
    GlobalEventManager::OnSizeAbilityModifBuff.Subscribe(*this, [this] { CalculateData(); });
    ListenForBattleEnd();
}

void CocktailThrowerBuff::LevelUpActivate() {
    ++level;
    CalculateData();
}

void CocktailThrowerBuff::CalculateData() {
    // The size event can arrive before the ability has been taken; with no level there is no row
    // of `scales` to read.
    if (level < 1) {
        return;
    }
    const Vec3 scale(SizeValue(AtLevel(scales)));
    // Bottles in the air or burning are resized too, not just those waiting for a throw.
    cocktails.ForEach([scale](Cocktail& c) { c.ChangeScale(scale); });
}

// Also runs when the cooldown modifier changes, and sets the timer again so that it does not keep
// the old length.
void CocktailThrowerBuff::CalculateCooldown() {
    ReduceCooldown(AtLevel(reducePercentage), true);
    SetTimer(curCooldown);
}

void CocktailThrowerBuff::Activate() {
    const Player* player = Player::instance.Get();
    Cocktail* bottle = cocktails.At(static_cast<size_t>(curCocktail));
    // Without a player or a bottle the throw is skipped before the turn: neither the bottle index
    // nor the heading moves on.
    if (!player || !bottle) {
        return;
    }
    const size_t i = static_cast<size_t>(GetLevelIndex());
    const Vec3 a = player->CurrentPosition();
    const Vec3 b = player->RaycastingFromAngle(a, curAngle, distanceThrow[i]);
    bottle->Spawn(a, b, damage[i], throwTime[i], fireSpotTime, speedRotatingModels[i]);
    NextCocktail();
    NextAngle();
}

void CocktailThrowerBuff::NextCocktail() {
    // With 8 bottles index 7 is followed by 0, which is the bottle thrown longest ago.
    curCocktail = curCocktail + 1 < static_cast<int32_t>(cocktails.Size()) ? curCocktail + 1 : 0;
}

void CocktailThrowerBuff::NextAngle() {
    curAngle -= angle;
    // From 0 a turn of 45 gives -45, which becomes 315. One correction is enough for turns from 0
    // to 360 degrees, since the heading starts below 360.
    if (curAngle < 0.0f) {
        curAngle += 360.0f;
    }
}

void CocktailThrowerBuff::BattleEnded() {
    StopAllSequences();
    // The flights are sequences started by the bottles themselves, so each bottle has to be told
    // to end its own.
    cocktails.ForEach([](Cocktail& c) { c.HideObject(); });
}

}  // namespace gw

#pragma once
// Laser: each time the cooldown runs out, a random enemy of the character's sight fan
// (reach 6) draws a straight beam of the full length 6 from the character along the ray
// that found it (not towards the enemy's centre). For a tenth of a second a box volume
// lies along the beam and hurts every enemy it touches, once each; meanwhile a drawn
// line swells to the beam's width (3 width units a second) and fades (1 a second), and a
// burst plays at the beam's far end.
//
// Per level: damage 45/90/135/180, cooldown −0/10/20/30 %. The size modifier widens the
// box across (its height stays the base width) and the drawn line. No enemy in the fan:
// the activation is lost and the ability waits a full cooldown.
//
// A beam fired while the last one's line still animates takes the line over: the old
// animation stops, so it can neither shrink nor clear the new beam.

#include <array>
#include <cstdint>
#include <string>

#include "abilities/Buff.h"
#include "core/DamageLedger.h"
#include "platform/animation/LineRenderer.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Entity.h"
#include "platform/runtime/Sequence.h"

namespace gw {

// The damage volume of the beam: a box reaching `distance` ahead of its object.
class Laser : public Component {
  public:
    int32_t damage = 0;
    Handle<BoxCollider> boxCollider;
    DamageSource source = DamageSource::Other;

    // Lays the box from `origin` along `targetDirection` for the shortest ability time:
    // `curWidth` across, `width` high, `distance` long.
    void Show(int32_t damageValue, Vec3 origin, Vec3 targetDirection, float curWidth, float width,
              float distance);
    void Hide();

    void OnTriggerEnter(Collider& other) override;

  private:
    Sequence HideLater();
    SequenceHandle hiding;
};

class LaserBuff : public Buff {
  public:
    std::array<int32_t, 4> damage{45, 90, 135, 180};
    std::array<int32_t, 4> reducePercentage{0, 10, 20, 30};
    float viewDistance = 6.0f;  // reach of the fan and length of the beam
    float laserWidth = 0.3f;
    Handle<LineRenderer> line;  // the drawn beam
    Handle<LineRenderer> glow;  // a wider, fainter beam around it
    Handle<ParticleSystem> beamEndParticle;
    Handle<Laser> laser;
    float curLaserWidth = 0.3f;  // after the size modifier
    float glowWidth = 3.0f;      // the glow's width, in beam widths
    float growSpeed = 3.0f;      // width units a second while the line swells
    float fadeSpeed = 1.0f;      // and while it fades

    const std::string& GetDescription() override { return DescriptionFor(level); }
    void ReadContent(const ContentNode& root) override;
    void SetUpPools(const AbilitySetUp& setUp) override;
    void OnStart() override;
    void Reset() override;

  protected:
    void Activate() override;
    void LevelUpActivate() override;
    void CalculateCooldown() override;
    void BattleEnded() override;

  private:
    void CalculateData();
    void SpawnLine(Vec3 startPosition, Vec3 endPosition);
    void PlayBeamEndParticle(Vec3 position);
    void SetLineWidth(float width);
    void ClearLine();
    Sequence AnimationLine();

    SequenceHandle animation;
    Color lineColor = Color::White();
    Color lineEndColor = Color::White();
    Color glowColor = Color::White();
};

}  // namespace gw

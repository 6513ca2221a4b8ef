#pragma once
// The state every part of the game shares for the whole process (bank, talent values, gun
// bonuses, per-battle counters, the ten modifiers), three constants, the game's own
// whole-number generator and small helpers for draws, headings, percentages and counters.
//
// Whole numbers (Random(int, int), the shuffles, RandomEnumValue) come from the game's own
// generator, seeded from the clock at boot unless SetSeed() fixed it (the --seed flag), so
// a seeded run repeats exactly. Reals come from the runtime's generator (gw::Random).
//
// Usage:
//   GlobalVar::SetSeed(42);                  // before boot, to repeat a run
//   int spawn = GlobalVar::Random(0, points); // [0, points)
//   GlobalVar::CheckModificator(damage, GlobalVar::damageUpModifBuff, MathAction::Plus);

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "core/MathAction.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Random.h"

namespace gw {

class GameObject;

class GlobalVar {
  public:
    GlobalVar() = delete;

    static inline bool paused = false;
    static inline bool playerDead = false;
    static inline int32_t playerLevel = 1;
    static inline int32_t money = 0;
    static inline int32_t levelKills = 0;
    static inline int32_t levelRewardedMoney = 0;
    static inline int32_t bossesKilled = 0;

    static constexpr float EnemyDeadTime = 1.0f;     // seconds a killed enemy's body stays
    static constexpr float RaycastYPosition = 1.1f;  // height of sight rays and the pickup pull
    static constexpr float MinAbilityCDTime = 0.1f;  // floor of every ability cooldown

    // Modifiers: per cent unless noted; a percentage only acts while above 0.
    static inline int32_t reducesCDModifBuff = 0;
    static inline int32_t baseHPBuff = 0;          // health points
    static inline int32_t talentRecoveryBuff = 0;  // health points per recovery tick
    static inline float movespeedModifBuff = 0.0f;
    static inline float damageUpModifBuff = 0.0f;
    static inline float armorModifBuff = 0.0f;
    static inline float expGainModifBuff = 0.0f;
    static inline float goldGainModifBuff = 0.0f;
    static inline float sizeAbilityModifBuff = 0.0f;
    static inline float lootRangeModifBuff = 0.0f;

    static inline int32_t talentMoneySpent = 0;
    static inline std::vector<int32_t> talentModifs;    // one per TalentsEnum, filled by the lobby
    static inline std::vector<int32_t> armoryGunModif;  // per upgrade stat of the selected gun

    // Fixes the seed Init() uses; without it Init() seeds from the clock.
    static void SetSeed(uint32_t seed);
    static void ClearSeed();
    // Creates the generator. Called once, at boot.
    static void Init();
    // The game's generator, to read its state (state hashes); null before its first use.
    static const RandomStream* GeneratorOrNull() { return random ? &*random : nullptr; }

    // Uniform in [min, max): max is never returned; Random(n, n) is n.
    static int32_t Random(int32_t min, int32_t max);
    // Uniform in [min, max], both ends included, from the runtime's real-number generator.
    static float Random(float min, float max);

    // The classic shuffle from the back of a list.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = Draw(n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
    // Any array-like container (std::array, a built-in array, a vector).
    template <class Array>
    static void ShuffleArrays(Array& array) {
        for (auto i = static_cast<int32_t>(std::size(array)) - 1; i >= 1; --i) {
            const int32_t j = Draw(i + 1);
            std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
        }
    }
    // A value of E drawn uniformly, E's values taken in ascending order (0 .. count - 1).
    template <class E>
    static E RandomEnumValue() {
        return static_cast<E>(Draw(EnumCount<E>::value));
    }
    template <class E>
    static int32_t IntValue(E value) {
        return static_cast<int32_t>(value);
    }

    static float PercentToDecimal(float value, float percentage);
    static Vec3 RandomPointOnRadius(Vec3 center, float radius);
    // Turns the object about the vertical axis only, to face `point`.
    static void LookAtXZ(GameObject& object, Vec3 point);
    // Headings: degrees in the x-z plane, 0 along +x, 90 along +z.
    static Vec3 GetVectorFromAngle(float angle);
    static float GetAngleFromVectorFloat(Vec3 dir);

    // value ± modificator per cent, only while modificator > 0; whole numbers round to the
    // nearest integer with halves to even.
    static void CheckModificator(int32_t& value, float modificator, MathAction mathAction);
    static void CheckModificator(float& value, float modificator, MathAction mathAction);

    // Round-robin over maxValue slots.
    static void NextCounter(int32_t& value, int32_t maxValue);
    static void PreviousCounter(int32_t& value, int32_t maxValue);

  private:
    // [0, bound) from the game's generator, created first if boot has not made it yet.
    static int32_t Draw(int32_t bound);
    static RandomStream& Generator();

    static inline std::optional<RandomStream> random;
    static inline std::optional<uint32_t> fixedSeed;
};

}  // namespace gw

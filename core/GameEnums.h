#pragma once
// Enumerations that index the shared state and the save record, with the number of values
// of each, which GlobalVar::RandomEnumValue needs (C++ cannot list an enumeration's values).
// An enumeration elsewhere in the game joins RandomEnumValue by specialising EnumCount.

namespace gw {

template <class E>
struct EnumCount;

// Index of GlobalVar::talentModifs and SaveData::talentLevel.
enum class TalentsEnum {
    DamageUp = 0,
    Armor = 1,
    Health = 2,
    Recovery = 3,
    Movespeed = 4,
    Sandglass = 5,
    Magnifier = 6,
    Magnetic = 7,
    Monocle = 8,
    Magnate = 9,
};
template <>
struct EnumCount<TalentsEnum> {
    static constexpr int value = 10;
};

// The three guns; index of SaveData::gunLevel and the value of SaveData::selectedGun.
enum class Weapon { Pistols = 0, Shotguns = 1, Crossbows = 2 };
template <>
struct EnumCount<Weapon> {
    static constexpr int value = 3;
};

// The kind of a hit on an enemy: picks the colour and icon of its floating number.
enum class TypeDamage { Default = 0, Critical = 1, Fire = 2 };
template <>
struct EnumCount<TypeDamage> {
    static constexpr int value = 3;
};

}  // namespace gw

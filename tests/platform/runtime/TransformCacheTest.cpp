// World values are cached per transform; these tests hold every cached read to the value a
// fresh walk up the parent chain gives, bit for bit, through the changes that can leave a
// cache stale: reparenting, an ancestor moved after a descendant was read, deep chains,
// scale changes and world-space setters that read the parent's inverse.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Runtime.h"

namespace gw {
namespace {

// The uncached walk: the formulas the cache must reproduce exactly.
Mat4 WalkMatrix(const Transform& t) {
    // The product applies scale first, then rotation, then translation. Float multiplication
    // rounds at each step, so a different grouping or order could change the last bits and fail
    // the bitwise comparison.
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) *
                       glm::mat4_cast(t.LocalRotation()) * glm::scale(Mat4(1.0f), t.LocalScale());
    // A root ends the recursion, and its world matrix is its local one. Below it, each level
    // multiplies on the right of its parent's full matrix, so the products group from the root
    // down.
    return t.Parent() ? WalkMatrix(*t.Parent()) * local : local;
}
Vec3 WalkPosition(const Transform& t) {
    // The local position goes through the parent's matrix with w = 1, so the parent's translation
    // counts. A root returns its stored position with no arithmetic at all.
    return t.Parent() ? Vec3(WalkMatrix(*t.Parent()) * Vec4(t.LocalPosition(), 1.0f))
                      : t.LocalPosition();
}
Quat WalkRotation(const Transform& t) {
    // The parent's rotation stands on the left, as quaternion products do not commute.
    return t.Parent() ? WalkRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
Vec3 WalkScale(const Transform& t) {
    // Scales multiply component by component and ignore the rotations between them, so this is not
    // the exact stretch of a turned chain; the matrix check covers that.
    return t.Parent() ? WalkScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

// "n" + letter: short names that the optimiser's string checks leave alone.
std::string NodeName(char prefix, int index) {
    // The string starts as two copies of the prefix and the second is overwritten: ('f', 3) gives
    // "fd". An index above 25 would run past 'z'.
    std::string name(2, prefix);
    name[1] = static_cast<char>('a' + index);
    return name;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Comparing bytes is stricter than ==, which takes 0.0f and -0.0f as equal. It suits types
    // made of plain floats without padding.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Empty when every world value of `t` equals the walk's; otherwise what differs.
std::string Mismatch(const Transform& t) {
    std::string out;
    if (!SameBits(t.Position(), WalkPosition(t)))
        out += " position";
    if (!SameBits(t.Rotation(), WalkRotation(t)))
        out += " rotation";
    if (!SameBits(t.LossyScale(), WalkScale(t)))
        out += " scale";
    if (!SameBits(t.LocalToWorld(), WalkMatrix(t)))
        out += " matrix";
    // The expected inverse is taken from the whole walked matrix, not built up from the inverses
    // of each level, which would round differently.
    if (!SameBits(t.WorldToLocal(), glm::inverse(WalkMatrix(t))))
        out += " inverse";
    return out;
}

// A single line of descendants: nodes[0] is the root and each later node is the child of the one
// before it. The pointers refer to objects created in the runtime passed in.
struct Chain {
    explicit Chain(Runtime& runtime, int length) {
        for (int i = 0; i < length; ++i) {
            // The first node has no predecessor, and back() on an empty vector is undefined, so it
            // gets a null parent.
            GameObject& o =
                runtime.CreateObject(NodeName('n', i), nodes.empty() ? nullptr : nodes.back());
            o.transform().SetLocalPosition({0.5f * i, 0.25f, -0.3f * i});
            o.transform().SetLocalRotation(Euler(7.0f * i, 13.0f * i, 3.0f));
            // Uneven scale combined with the turns above skews the world matrix, so it cannot be
            // rebuilt from world position, rotation and scale alone.
            o.transform().SetLocalScale({1.1f, 0.9f, 1.05f});
            nodes.push_back(&o.transform());
        }
    }
    // Discards the values: the reads are there to fill the caches, so that a later change has
    // something to make stale.
    void ReadAll() const {
        for (const Transform* t : nodes) {
            (void)t->Position();
            (void)t->WorldToLocal();
        }
    }
    std::vector<Transform*> nodes;
};

TEST(TransformCacheTest, CachedReadsEqualTheWalkAfterEachKindOfChange) {
    struct Case {
        const char* title;
        std::function<void(Chain& chain, Transform& other)> change;
    };
    const Case cases[] = {
        {"root moved after the leaf was read",
         [](Chain& c, Transform&) {
             c.nodes[0]->SetLocalPosition({3, 1, -2});
         }},
        {"middle of a deep chain turned",
         [](Chain& c, Transform&) {
             // Nodes 0 to 5 keep their world values here, while 6 to 11 must all be refreshed.
             c.nodes[6]->Rotate({0, 40, 10});
         }},
        {"ancestor scaled",
         [](Chain& c, Transform&) {
             c.nodes[2]->SetLocalScale({2, 0.5f, 3});
         }},
        {"ancestor's world pose set",
         [](Chain& c, Transform&) {
             c.nodes[4]->SetPositionAndRotation({1, 2, 3}, Euler(0, 70, 0));
         }},
        {"leaf placed in world space under a moved parent",
         [](Chain& c, Transform&) {
             // nodes[10] is the direct parent of the last node, so the world-space setters after
             // it have to convert through the parent's new matrix, not the one cached by the first
             // ReadAll.
             c.nodes[10]->SetLocalPosition({9, 0, 9});
             c.nodes.back()->SetPosition({-4, 1, 6});
             c.nodes.back()->LookAt({0, 0, 0});
         }},
        {"middle reparented keeping its world pose",
         [](Chain& c, Transform& other) { c.nodes[5]->SetParent(&other, true); }},
        {"middle reparented keeping its local values",
         [](Chain& c, Transform& other) { c.nodes[5]->SetParent(&other, false); }},
        {"middle detached to the root",
         [](Chain& c, Transform&) { c.nodes[5]->SetParent(nullptr, true); }},
        {"new parent moved after the reparent was read",
         [](Chain& c, Transform& other) {
             c.nodes[8]->SetParent(&other, true);
             // Caches the values under the new parent, so the turn that follows must reach nodes 8
             // to 11 through the new link.
             c.ReadAll();
             other.SetLocalRotation(Euler(0, -30, 5));
         }},
    };
    for (const Case& tc : cases) {
        Runtime runtime;
        Chain chain(runtime, 12);
        Transform& other = runtime.CreateObject("other").transform();
        // An offset and a scale other than one make the two kinds of reparenting give different
        // results.
        other.SetLocalPosition({-5, 0, 2});
        other.SetLocalScale({1.5f, 1.5f, 1.5f});
        // This has to come before the change. With cold caches the reads afterwards would be
        // computed afresh and prove nothing.
        chain.ReadAll();
        (void)other.Position();
        tc.change(chain, other);
        for (const Transform* t : chain.nodes) {
            EXPECT_EQ(Mismatch(*t), "") << tc.title << ": " << t->gameObject().Name();
        }
    }
}

TEST(TransformCacheTest, RandomChangesAndReadsOnAForestStayExact) {
    // Reads between changes keep some caches warm and leave others stale, in every mix.
    Runtime runtime;
    std::vector<Transform*> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(&runtime.CreateObject(NodeName('f', i)).transform());
    }
    // The constant seed repeats the same sequence on each run with the same standard library, so a
    // reported round can be reached again.
    std::mt19937 rng(7);
    auto pick = [&] {
        // The distribution includes both bounds, hence size() - 1.
        return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
    };
    auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(rng); };
    for (int round = 0; round < 2000; ++round) {
        Transform& t = *pick();
        switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
            case 0:
                t.SetLocalPosition({value(), value(), value()});
                break;
            case 1:
                t.SetLocalRotation(Euler(value() * 60, value() * 60, value() * 60));
                break;
            case 2:
                // With value() between -3 and 3 each factor stays within 0.25 to 1.75, so no
                // single change makes a matrix singular and the inverse exists.
                t.SetLocalScale({1 + value() / 4, 1 + value() / 4, 1 + value() / 4});
                break;
            case 3:
                t.SetPosition({value(), value(), value()});
                break;
            case 4:
                t.SetRotation(Euler(0, value() * 60, 0));
                break;
            case 5:
                // The pick may be t itself or one of its descendants. Even rounds keep the world
                // pose and odd rounds keep the local values.
                t.SetParent(pick(), round % 2 == 0);
                break;  // cycles are refused
            case 6:
                t.SetParent(nullptr, true);
                break;
            default:
                (void)pick()->Position();
                break;
        }
        // One node is checked per round and the rest are left alone, so a stale cache can survive
        // many changes before it is read.
        const Transform& read = *pick();
        ASSERT_EQ(Mismatch(read), "") << "round " << round << ", " << read.gameObject().Name();
    }
    // A last sweep over every node catches those whose caches went stale after their last check.
    for (const Transform* t : nodes) {
        EXPECT_EQ(Mismatch(*t), "") << t->gameObject().Name();
    }
}

}  // namespace
}  // namespace gw

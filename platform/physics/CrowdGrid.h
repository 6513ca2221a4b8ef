#pragma once
// A crowd of upright bodies kept apart on a uniform hash grid of our own, without a contact
// solver: each step every body moves by its velocity, the pairs that come close are found
// on a grid over the body centres, and a few relaxation passes push every overlapping pair
// apart (the lighter body gives way more) and every body out of the pushers (kinematic
// bodies and fixed solids: they push and are never pushed). A push moves a body but adds
// no speed (contacts do not bounce): a body leaves the step with its own velocity less
// the part of it that ran into what pushed it back, so the velocity never points into a
// contact it just met and a push never carries on into the next step.
//
// A crowd pressing on a pusher is a stack lying on its side: each row carries the press of
// every row behind it, and passes that share every push by mass only ever undo the outer
// rows' part of it. So two passes then run outward from the pushers, row by row (rows
// counted through the pairs), and there the body farther out takes most of each push: the
// rows near a pusher end the step apart however deep the crowd behind them. One more
// shared pass evens out the rest. A push moves a body at most 0.7 of its radius in a step,
// so one that lands on others comes out over a few steps without shoving the crowd about.
//
// Bodies move in x and z only and keep their height, whatever pushes them: a crowd never
// stacks, tips over or leaves the floor. Two bodies meet when their vertical extents
// overlap, each one's mask holds the other's group, and they have different owners.
//
// Rules of use:
// - Reserve() sizes every buffer up front; while the counts stay within it, Clear(),
//   AddBody(), AddPusher() and Step() allocate nothing.
// - Each step: Clear(), AddBody() for every body (its index is the order of the calls),
//   AddPusher() for every pusher, Step(dt), then read Body(i).
// - The result depends only on the calls made, in their order: the same calls give the same
//   crowd on every run.
//
// Usage:
//   CrowdGrid crowd;
//   crowd.Reserve(3000, 8);
//   crowd.Clear();
//   for (...) { crowd.AddBody(body); }
//   crowd.AddPusher(character);
//   crowd.Step(0.02f);
//   const CrowdBody& moved = crowd.Body(0);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gw {

struct CrowdBody {
    float x = 0.0f, z = 0.0f;         // centre on the floor plane
    float vx = 0.0f, vz = 0.0f;       // velocity going in; after Step, less what ran into a push
    float radius = 0.0f;              // of its footprint on the floor
    float bottom = 0.0f, top = 0.0f;  // vertical extent
    float inverseMass = 1.0f;         // 0: nothing pushes it, like a pusher that moves
    uint32_t group = 1u;
    uint32_t mask = ~0u;
    uint32_t owner = 0u;  // bodies and pushers of one owner never meet; 0 owns nothing
};

struct CrowdPusher {
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    float x = 0.0f, z = 0.0f;          // centre on the floor plane
    float radius = 0.0f;               // circle
    float halfX = 0.0f, halfZ = 0.0f;  // box: half sizes along its own axes
    float axisX = 1.0f, axisZ = 0.0f;  // box: its own x axis on the floor plane, unit length
    float bottom = 0.0f, top = 0.0f;
    uint32_t group = 1u;
    uint32_t mask = ~0u;
    uint32_t owner = 0u;
};

// Counts of the last step, for tests and benchmarks.
struct CrowdStats {
    int contacts = 0;        // pairs close enough to be watched in the passes
    int pusherContacts = 0;  // (body, pusher) pairs likewise
    int dropped = 0;         // pairs beyond the reserved room, left for later steps
};

class CrowdGrid {
  public:
    // Passes that share each push by mass, before the two outward passes and the last one.
    static constexpr int kDefaultPasses = 5;
    // Room for watched pairs per body; a dense crowd keeps about six neighbours each.
    static constexpr int kContactsPerBody = 24;

    explicit CrowdGrid(int passes = kDefaultPasses);

    void Reserve(size_t bodies, size_t pushers);
    size_t BodyCapacity() const { return bodies_.capacity(); }

    void Clear();
    // Its index, in order of the calls since Clear().
    int AddBody(const CrowdBody& body);
    void AddPusher(const CrowdPusher& pusher);

    // Moves every body by its velocity and separates the crowd.
    void Step(float dt);

    size_t BodyCount() const { return bodies_.size(); }
    const CrowdBody& Body(size_t index) const { return bodies_[index]; }
    const CrowdStats& Stats() const { return stats_; }
    int Passes() const { return passes_; }
    void SetPasses(int passes) { passes_ = passes < 1 ? 1 : passes; }

  private:
    struct Contact {
        int a, b;
        float rest;    // centre distance at which the two just touch
        float wa, wb;  // each one's share of a push, by inverse mass
    };
    struct PusherContact {
        int body, pusher;
    };

    void BuildGrid();
    void FindContacts();
    void AddContact(int i, int j);
    void FindRows();
    void ResolveOutward();
    void LimitPushes(float dt);
    void FindPusherContacts();
    void ResolveContact(const Contact& contact, float wa, float wb);
    void ResolvePusher(const PusherContact& contact);
    uint32_t Bucket(int cx, int cz) const;
    int CellOf(float v) const;

    int passes_;
    std::vector<CrowdBody> bodies_;
    std::vector<CrowdPusher> pushers_;
    std::vector<float> startX_, startZ_;
    std::vector<float> x_, z_;  // positions during the passes, side by side for the cache
    std::vector<int> cellX_, cellZ_;
    std::vector<uint32_t> bucketOf_;
    std::vector<int> bucketStart_;  // bucket b holds order_[bucketStart_[b] .. bucketStart_[b + 1])
    std::vector<int> order_;
    std::vector<Contact> contacts_;
    std::vector<PusherContact> pusherContacts_;
    // The outward pass: each body's row (0: touching a pusher), the pairs by body (both
    // ways), the bodies in the order they were reached, the pairs by row.
    std::vector<int> row_;
    std::vector<int> pairStart_, pairOther_;
    std::vector<int> reached_;
    std::vector<int> rowStart_, byRow_;
    static constexpr int kNoRow = 1 << 30;
    int rows_ = 0;
    uint32_t bucketMask_ = 0;
    float cellSize_ = 1.0f;
    float skin_ = 0.0f;
    float maxRadius_ = 0.0f;
    CrowdStats stats_;
};

}  // namespace gw

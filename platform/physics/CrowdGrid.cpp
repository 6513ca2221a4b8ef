#include "platform/physics/CrowdGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace gw {
namespace {

// Pairs watched in the passes reach this far past touching, as a share of the widest body:
// bodies drift while the passes push them, and a pair that closes in during the passes must
// already be on the list.
constexpr float kSkinShare = 0.25f;
// Cell coordinates stay well inside int however far (or broken) a position is.
constexpr float kCellLimit = 1.0e6f;
constexpr float kTiny = 1.0e-6f;
// In the outward passes the outer body of a pair takes this share of the push, not all of
// it: a crowd that gives a little near the pusher flows round it as a crowd does instead of
// being shoved ahead as one block. Two such passes still leave the rows apart.
constexpr float kOuterShare = 0.8f;
constexpr int kOutwardPasses = 2;
// The farthest the crowd pushes a body in one step, as a share of its radius. A body that
// lands on others (a respawn) then works its way out over a few steps instead of shoving
// its neighbours into theirs; a pressing crowd moves far less than this.
constexpr float kMostPushShare = 0.7f;

bool Meets(uint32_t groupA, uint32_t maskA, uint32_t ownerA, float bottomA, float topA,
           uint32_t groupB, uint32_t maskB, uint32_t ownerB, float bottomB, float topB) {
    if ((groupA & maskB) == 0 || (groupB & maskA) == 0) {
        return false;
    }
    if (ownerA != 0 && ownerA == ownerB) {
        return false;
    }
    return bottomA < topB && bottomB < topA;
}

// Two centres on top of each other: a direction of their own, the same on every run, so a
// pile spreads out instead of moving as one.
void SplitDirection(int a, int b, float& nx, float& nz) {
    const float turn =
        std::fmod(static_cast<float>(a) * 0.618034f + static_cast<float>(b) * 0.414214f, 1.0f);
    const float angle = turn * 6.2831853f;
    nx = Math::Cos(angle);
    nz = Math::Sin(angle);
}

// The unit direction from one centre to the other, (ox, oz) apart at distance `d`; two
// centres on top of each other take their split direction.
void PushDirection(float ox, float oz, float d, int a, int b, float& nx, float& nz) {
    if (d > kTiny) {
        nx = ox / d;
        nz = oz / d;
    } else {
        SplitDirection(a, b, nx, nz);
    }
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

CrowdGrid::CrowdGrid(int passes) : passes_(passes < 1 ? 1 : passes) {}

void CrowdGrid::Reserve(size_t bodies, size_t pushers) {
    bodies = std::max<size_t>(bodies, 1);
    bodies_.reserve(bodies);
    pushers_.reserve(pushers);
    const auto grow = [](auto& buffer, size_t size) {
        if (buffer.size() < size) {
            buffer.resize(size);
        }
    };
    for (std::vector<float>* buffer : {&startX_, &startZ_, &x_, &z_}) {
        grow(*buffer, bodies);
    }
    grow(cellX_, bodies);
    grow(cellZ_, bodies);
    grow(bucketOf_, bodies);
    grow(order_, bodies);
    grow(row_, bodies);
    grow(reached_, bodies);
    grow(pairStart_, bodies + 1);
    grow(rowStart_, bodies + 2);
    contacts_.reserve(bodies * kContactsPerBody);
    grow(pairOther_, 2 * contacts_.capacity());
    grow(byRow_, contacts_.capacity());
    pusherContacts_.reserve(std::max<size_t>(pushers, 1) * 64 + bodies);
    // Twice as many buckets as bodies keeps unrelated cells sharing a bucket rare.
    uint32_t buckets = 64;
    while (buckets < 2 * bodies) {
        buckets *= 2;
    }
    if (buckets - 1 > bucketMask_) {
        bucketMask_ = buckets - 1;
        bucketStart_.assign(buckets + 1, 0);
    }
}

void CrowdGrid::Clear() {
    bodies_.clear();
    pushers_.clear();
}

int CrowdGrid::AddBody(const CrowdBody& body) {
    bodies_.push_back(body);
    return static_cast<int>(bodies_.size() - 1);
}

void CrowdGrid::AddPusher(const CrowdPusher& pusher) {
    pushers_.push_back(pusher);
}

int CrowdGrid::CellOf(float v) const {
    const float cell = std::floor(v / cellSize_);
    return static_cast<int>(std::clamp(Finite(cell) ? cell : 0.0f, -kCellLimit, kCellLimit));
}

uint32_t CrowdGrid::Bucket(int cx, int cz) const {
    const uint32_t h =
        static_cast<uint32_t>(cx) * 0x9E3779B1u ^ static_cast<uint32_t>(cz) * 0x85EBCA77u;
    return (h ^ (h >> 15)) & bucketMask_;
}

void CrowdGrid::Step(float dt) {
    stats_ = {};
    const size_t n = bodies_.size();
    if (n == 0 || !(dt > 0.0f)) {
        return;
    }
    if (n > order_.size()) {
        Reserve(n, pushers_.size());  // not sized up front: grows once, then holds
    }
    maxRadius_ = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        CrowdBody& body = bodies_[i];
        if (!Finite(body.vx) || !Finite(body.vz)) {
            body.vx = 0.0f;
            body.vz = 0.0f;
        }
        startX_[i] = body.x;
        startZ_[i] = body.z;
        x_[i] = body.x + body.vx * dt;
        z_[i] = body.z + body.vz * dt;
        maxRadius_ = std::max(maxRadius_, body.radius);
    }
    skin_ = kSkinShare * 2.0f * std::max(maxRadius_, 0.01f);
    cellSize_ = 2.0f * std::max(maxRadius_, 0.01f) + skin_;

    BuildGrid();
    FindContacts();
    FindPusherContacts();

    for (int pass = 0; pass < passes_; ++pass) {
        // Sweeping the pairs forth and back in turn carries a push across the crowd both
        // ways, so a crowd pressing on one side settles in fewer passes.
        if (pass % 2 == 0) {
            for (const Contact& contact : contacts_) {
                ResolveContact(contact, contact.wa, contact.wb);
            }
        } else {
            for (auto it = contacts_.rbegin(); it != contacts_.rend(); ++it) {
                ResolveContact(*it, it->wa, it->wb);
            }
        }
        for (const PusherContact& contact : pusherContacts_) {
            ResolvePusher(contact);
        }
    }
    FindRows();
    for (int pass = 0; pass < kOutwardPasses; ++pass) {
        ResolveOutward();
    }
    // A last shared pass evens out what the outward passes left between bodies of one row.
    for (const Contact& contact : contacts_) {
        ResolveContact(contact, contact.wa, contact.wb);
    }
    LimitPushes(dt);
    // Pushers once more, found again where the passes left the bodies (a crowd packed tight
    // may have pushed a body from beyond the pairs watched into one): no body ends a step
    // inside a pusher.
    if (!pushers_.empty()) {
        BuildGrid();
        FindPusherContacts();
        for (const PusherContact& contact : pusherContacts_) {
            ResolvePusher(contact);
        }
    }

    // A push moves a body but gives it no speed, as contacts without bounce do: the body
    // keeps its own velocity less the part that ran into what pushed it back.
    for (size_t i = 0; i < n; ++i) {
        CrowdBody& body = bodies_[i];
        const float px = x_[i] - (startX_[i] + body.vx * dt);
        const float pz = z_[i] - (startZ_[i] + body.vz * dt);
        body.x = x_[i];
        body.z = z_[i];
        const float push = std::sqrt(px * px + pz * pz);
        if (push > kTiny) {
            const float into = (body.vx * px + body.vz * pz) / push;
            if (into < 0.0f) {
                body.vx -= into * px / push;
                body.vz -= into * pz / push;
            }
        }
    }
}

void CrowdGrid::LimitPushes(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const CrowdBody& body = bodies_[i];
        const float ownX = startX_[i] + body.vx * dt;
        const float ownZ = startZ_[i] + body.vz * dt;
        const float px = x_[i] - ownX;
        const float pz = z_[i] - ownZ;
        const float most = kMostPushShare * body.radius;
        const float push2 = px * px + pz * pz;
        if (push2 > most * most) {
            const float scale = most / std::sqrt(push2);
            x_[i] = ownX + px * scale;
            z_[i] = ownZ + pz * scale;
        }
    }
}

// A counting sort of the bodies by bucket: no lists to chase, and a bucket's bodies sit
// side by side in order_.
void CrowdGrid::BuildGrid() {
    const size_t n = bodies_.size();
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0);
    for (size_t i = 0; i < n; ++i) {
        cellX_[i] = CellOf(x_[i]);
        cellZ_[i] = CellOf(z_[i]);
        bucketOf_[i] = Bucket(cellX_[i], cellZ_[i]);
        ++bucketStart_[bucketOf_[i] + 1];
    }
    for (size_t b = 1; b < bucketStart_.size(); ++b) {
        bucketStart_[b] += bucketStart_[b - 1];
    }
    // Filled from the back so that each bucket keeps the bodies in their own order; that
    // walks each bucket's end down to its start, so the starts are shifted into place after.
    for (size_t i = n; i-- > 0;) {
        order_[static_cast<size_t>(--bucketStart_[bucketOf_[i] + 1])] = static_cast<int>(i);
    }
    for (size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
        bucketStart_[b] = bucketStart_[b + 1];
    }
    bucketStart_.back() = static_cast<int>(n);
}

void CrowdGrid::AddContact(int i, int j) {
    const CrowdBody& a = bodies_[static_cast<size_t>(i)];
    const CrowdBody& b = bodies_[static_cast<size_t>(j)];
    const float rest = a.radius + b.radius;
    const float reach = rest + skin_;
    const float ox = x_[static_cast<size_t>(j)] - x_[static_cast<size_t>(i)];
    const float oz = z_[static_cast<size_t>(j)] - z_[static_cast<size_t>(i)];
    if (ox * ox + oz * oz >= reach * reach) {
        return;
    }
    if (!Meets(a.group, a.mask, a.owner, a.bottom, a.top, b.group, b.mask, b.owner, b.bottom,
               b.top)) {
        return;
    }
    const float weights = a.inverseMass + b.inverseMass;
    if (!(weights > 0.0f)) {
        return;  // two immovable bodies: nothing to share
    }
    if (contacts_.size() == contacts_.capacity()) {
        ++stats_.dropped;
        return;
    }
    contacts_.push_back({i, j, rest, a.inverseMass / weights, b.inverseMass / weights});
}

// Each pair once: a body meets the later bodies of its own cell and every body of the four
// cells ahead of it (right, and the row above); the other four neighbours see it from there.
void CrowdGrid::FindContacts() {
    contacts_.clear();
    constexpr int kAhead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const size_t n = bodies_.size();
    for (size_t ii = 0; ii < n; ++ii) {
        const int i = static_cast<int>(ii);
        const int cx = cellX_[ii];
        const int cz = cellZ_[ii];
        {
            const uint32_t bucket = bucketOf_[ii];
            const int end = bucketStart_[bucket + 1];
            for (int k = bucketStart_[bucket]; k < end; ++k) {
                const int j = order_[static_cast<size_t>(k)];
                const auto jj = static_cast<size_t>(j);
                if (j > i && cellX_[jj] == cx && cellZ_[jj] == cz) {
                    AddContact(i, j);
                }
            }
        }
        for (const auto& ahead : kAhead) {
            const int x = cx + ahead[0];
            const int z = cz + ahead[1];
            const uint32_t bucket = Bucket(x, z);
            const int end = bucketStart_[bucket + 1];
            for (int k = bucketStart_[bucket]; k < end; ++k) {
                const int j = order_[static_cast<size_t>(k)];
                const auto jj = static_cast<size_t>(j);
                if (cellX_[jj] == x && cellZ_[jj] == z) {
                    AddContact(i, j);
                }
            }
        }
    }
    stats_.contacts = static_cast<int>(contacts_.size());
}

// Rows outward from the pushers: bodies touching a pusher are row 0, their neighbours not
// yet reached row 1, and so on through the pairs; bodies no pusher reaches keep kNoRow.
void CrowdGrid::FindRows() {
    const size_t n = bodies_.size();
    std::fill(pairStart_.begin(), pairStart_.begin() + static_cast<std::ptrdiff_t>(n + 1), 0);
    for (const Contact& contact : contacts_) {
        ++pairStart_[static_cast<size_t>(contact.a) + 1];
        ++pairStart_[static_cast<size_t>(contact.b) + 1];
    }
    for (size_t i = 1; i <= n; ++i) {
        pairStart_[i] += pairStart_[i - 1];
    }
    for (const Contact& contact : contacts_) {
        // Walk each body's start up while filling, then step the starts back down.
        pairOther_[static_cast<size_t>(pairStart_[static_cast<size_t>(contact.a)]++)] = contact.b;
        pairOther_[static_cast<size_t>(pairStart_[static_cast<size_t>(contact.b)]++)] = contact.a;
    }
    for (size_t i = n; i > 0; --i) {
        pairStart_[i] = pairStart_[i - 1];
    }
    pairStart_[0] = 0;

    std::fill(row_.begin(), row_.begin() + static_cast<std::ptrdiff_t>(n), kNoRow);
    size_t tail = 0;
    for (const PusherContact& contact : pusherContacts_) {
        const auto i = static_cast<size_t>(contact.body);
        if (row_[i] == kNoRow) {
            row_[i] = 0;
            reached_[tail++] = contact.body;
        }
    }
    for (size_t head = 0; head < tail; ++head) {
        const auto i = static_cast<size_t>(reached_[head]);
        for (int k = pairStart_[i]; k < pairStart_[i + 1]; ++k) {
            const auto j = static_cast<size_t>(pairOther_[static_cast<size_t>(k)]);
            if (row_[j] == kNoRow) {
                row_[j] = row_[i] + 1;
                reached_[tail++] = static_cast<int>(j);
            }
        }
    }
    rows_ = tail > 0 ? row_[static_cast<size_t>(reached_[tail - 1])] + 1 : 0;

    // The pairs by the row of their inner body (a counting sort); pairs no pusher reaches last.
    const auto rowOf = [&](const Contact& contact) {
        const int r =
            std::min(row_[static_cast<size_t>(contact.a)], row_[static_cast<size_t>(contact.b)]);
        return r == kNoRow ? rows_ : r;
    };
    std::fill(rowStart_.begin(), rowStart_.begin() + rows_ + 2, 0);
    for (const Contact& contact : contacts_) {
        ++rowStart_[static_cast<size_t>(rowOf(contact)) + 1];
    }
    for (int r = 1; r <= rows_ + 1; ++r) {
        rowStart_[static_cast<size_t>(r)] += rowStart_[static_cast<size_t>(r - 1)];
    }
    for (size_t c = 0; c < contacts_.size(); ++c) {
        byRow_[static_cast<size_t>(rowStart_[static_cast<size_t>(rowOf(contacts_[c]))]++)] =
            static_cast<int>(c);
    }
}

// The last pass: pushers first, then the pairs row by row outward; in a pair of two rows the
// outer body takes the whole push, so nothing done later reaches back in.
void CrowdGrid::ResolveOutward() {
    for (const PusherContact& contact : pusherContacts_) {
        ResolvePusher(contact);
    }
    for (size_t k = 0; k < contacts_.size(); ++k) {
        const Contact& contact = contacts_[static_cast<size_t>(byRow_[k])];
        const int ra = row_[static_cast<size_t>(contact.a)];
        const int rb = row_[static_cast<size_t>(contact.b)];
        if (ra < rb && contact.wb > 0.0f) {
            ResolveContact(contact, 1.0f - kOuterShare, kOuterShare);
        } else if (rb < ra && contact.wa > 0.0f) {
            ResolveContact(contact, kOuterShare, 1.0f - kOuterShare);
        } else {
            ResolveContact(contact, contact.wa, contact.wb);
        }
    }
}

void CrowdGrid::FindPusherContacts() {
    pusherContacts_.clear();
    const size_t room = pusherContacts_.capacity();
    const size_t n = bodies_.size();
    for (size_t p = 0; p < pushers_.size(); ++p) {
        const CrowdPusher& pusher = pushers_[p];
        float extentX = pusher.radius;
        float extentZ = pusher.radius;
        if (pusher.shape == CrowdPusher::Shape::Box) {
            extentX =
                std::fabs(pusher.axisX) * pusher.halfX + std::fabs(pusher.axisZ) * pusher.halfZ;
            extentZ =
                std::fabs(pusher.axisZ) * pusher.halfX + std::fabs(pusher.axisX) * pusher.halfZ;
        }
        const float reach = maxRadius_ + skin_;
        const int x0 = CellOf(pusher.x - extentX - reach);
        const int x1 = CellOf(pusher.x + extentX + reach);
        const int z0 = CellOf(pusher.z - extentZ - reach);
        const int z1 = CellOf(pusher.z + extentZ + reach);
        auto consider = [&](size_t i) {
            const CrowdBody& body = bodies_[i];
            if (!(body.inverseMass > 0.0f) ||
                !Meets(body.group, body.mask, body.owner, body.bottom, body.top, pusher.group,
                       pusher.mask, pusher.owner, pusher.bottom, pusher.top)) {
                return;
            }
            const float near = body.radius + skin_;
            const float bx = x_[i];
            const float bz = z_[i];
            if (bx < pusher.x - extentX - near || bx > pusher.x + extentX + near ||
                bz < pusher.z - extentZ - near || bz > pusher.z + extentZ + near) {
                return;
            }
            if (pusherContacts_.size() == room) {
                ++stats_.dropped;
                return;
            }
            pusherContacts_.push_back({static_cast<int>(i), static_cast<int>(p)});
        };
        // A pusher wider than the crowd is cheaper to test against every body than cell by cell.
        const double cells = (double(x1) - x0 + 1.0) * (double(z1) - z0 + 1.0);
        if (cells > static_cast<double>(n)) {
            for (size_t i = 0; i < n; ++i) {
                consider(i);
            }
            continue;
        }
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const uint32_t bucket = Bucket(x, z);
                const int end = bucketStart_[bucket + 1];
                for (int k = bucketStart_[bucket]; k < end; ++k) {
                    const auto i = static_cast<size_t>(order_[static_cast<size_t>(k)]);
                    if (cellX_[i] == x && cellZ_[i] == z) {
                        consider(i);
                    }
                }
            }
        }
    }
    stats_.pusherContacts = static_cast<int>(pusherContacts_.size());
}

// Pushes the pair apart until they just touch, `wa` and `wb` the shares of the push.
void CrowdGrid::ResolveContact(const Contact& contact, float wa, float wb) {
    const auto a = static_cast<size_t>(contact.a);
    const auto b = static_cast<size_t>(contact.b);
    const float ox = x_[b] - x_[a];
    const float oz = z_[b] - z_[a];
    const float d2 = ox * ox + oz * oz;
    if (d2 >= contact.rest * contact.rest) {
        return;
    }
    float nx, nz;
    const float d = std::sqrt(d2);
    PushDirection(ox, oz, d, contact.a, contact.b, nx, nz);
    const float depth = contact.rest - d;
    x_[a] -= nx * depth * wa;
    z_[a] -= nz * depth * wa;
    x_[b] += nx * depth * wb;
    z_[b] += nz * depth * wb;
}

void CrowdGrid::ResolvePusher(const PusherContact& contact) {
    const auto i = static_cast<size_t>(contact.body);
    const CrowdBody& body = bodies_[i];
    const CrowdPusher& pusher = pushers_[static_cast<size_t>(contact.pusher)];
    const float ox = x_[i] - pusher.x;
    const float oz = z_[i] - pusher.z;
    if (pusher.shape == CrowdPusher::Shape::Circle) {
        const float rest = pusher.radius + body.radius;
        const float d2 = ox * ox + oz * oz;
        if (d2 >= rest * rest) {
            return;
        }
        float nx, nz;
        PushDirection(ox, oz, std::sqrt(d2), contact.body, contact.pusher, nx, nz);
        x_[i] = pusher.x + nx * rest;
        z_[i] = pusher.z + nz * rest;
        return;
    }
    // The box in its own axes: u along axis, w across it.
    const float u = ox * pusher.axisX + oz * pusher.axisZ;
    const float w = -ox * pusher.axisZ + oz * pusher.axisX;
    const float cu = std::clamp(u, -pusher.halfX, pusher.halfX);
    const float cw = std::clamp(w, -pusher.halfZ, pusher.halfZ);
    float pu, pw;  // where the centre goes, in box axes
    if (cu == u && cw == w) {
        // The centre inside the box: out through the nearest face.
        const float outU = pusher.halfX - std::fabs(u);
        const float outW = pusher.halfZ - std::fabs(w);
        if (outU <= outW) {
            pu = (u < 0.0f ? -1.0f : 1.0f) * (pusher.halfX + body.radius);
            pw = w;
        } else {
            pu = u;
            pw = (w < 0.0f ? -1.0f : 1.0f) * (pusher.halfZ + body.radius);
        }
    } else {
        const float du = u - cu;
        const float dw = w - cw;
        const float d2 = du * du + dw * dw;
        if (d2 >= body.radius * body.radius) {
            return;
        }
        const float d = std::sqrt(d2);
        pu = cu + du / d * body.radius;
        pw = cw + dw / d * body.radius;
    }
    x_[i] = pusher.x + pu * pusher.axisX - pw * pusher.axisZ;
    z_[i] = pusher.z + pu * pusher.axisZ + pw * pusher.axisX;
}

}  // namespace gw

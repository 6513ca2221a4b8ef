/*
 * Picks a level-up card for the bot and sums up the abilities held, as text or as one number.
 * ChooseCard goes over the cards twice, first for upgrades, then for new abilities ranked by
 * NewRank. The signature walks the same three lists as the JSON text, so a list added to one must
 * be added to the other, or the caller keeps stale text.
 */
#include "app/AutoplayCards.h"

#include "abilities/Buff.h"
#include "abilities/BuffController.h"

namespace gw {
namespace {

// Lower is preferred among new abilities.
int NewRank(BuffType kind) {
    switch (kind) {
        case BuffType::Active:
            return 0;
        case BuffType::Passive:
            return 1;
        case BuffType::Gun:
            return 2;
        case BuffType::Other:
            return 3;
    }
    return 3;
}

}  // namespace

int ChooseCard(const std::vector<Buff*>& cards) {
    int best = -1;
    // Starting at 0 shuts out cards of level 0, and the strict comparison keeps the leftmost on a
    // tie: levels 2, 3, 3 give index 1.
    int bestLevel = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const Buff* card = cards[i];
        if (card && card->buffType != BuffType::Other && card->level > bestLevel) {
            best = static_cast<int>(i);
            bestLevel = card->level;
        }
    }
    if (best >= 0) {
        return best;
    }
    // One above the worst rank, so any non-null card can win. Null entries still count in the
    // index, which the caller maps to a key.
    int bestRank = 4;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (const Buff* card = cards[i]; card && NewRank(card->buffType) < bestRank) {
            best = static_cast<int>(i);
            bestRank = NewRank(card->buffType);
        }
    }
    return best;
}

std::string TakenAbilitiesJson(const BuffController& controller) {
    std::string json = "{";
    const auto add = [&json](const Buff* buff) {
        if (!buff || buff->level <= 0) {
            return;
        }
        if (json.size() > 1) {
            json += ',';
        }
        json += '"' + buff->abilityName + "\":" + std::to_string(buff->level);
    };
    for (const Handle<Buff>& b : controller.activeBuffsOnPlayer) {
        add(b.Get());
    }
    for (const Handle<Buff>& b : controller.passiveBuffsOnPlayer) {
        add(b.Get());
    }
    for (const Handle<Buff>& b : controller.guns) {
        add(b.Get());
    }
    return json + "}";
}

uint64_t TakenAbilitiesSignature(const BuffController& controller) {
    uint64_t signature = 1469598103934665603ull;  // FNV-1a over (slot, level) pairs
    uint64_t slot = 0;
    const auto mix = [&](const Handle<Buff>& b) {
        const Buff* buff = b.Get();
        // The +1 keeps an empty handle (0) apart from a buff at level 0 (1).
        const uint64_t level = buff ? static_cast<uint64_t>(buff->level) + 1 : 0;
        signature = (signature ^ (slot++ << 32 | level)) * 1099511628211ull;
    };
    for (const Handle<Buff>& b : controller.activeBuffsOnPlayer) {
        mix(b);
    }
    for (const Handle<Buff>& b : controller.passiveBuffsOnPlayer) {
        mix(b);
    }
    for (const Handle<Buff>& b : controller.guns) {
        mix(b);
    }
    return signature;
}

}  // namespace gw

// The level-up menu and the icon lines lay out at every aspect the game runs at: the
// cards with the longest shipped texts stay inside the safe area with their texts inside
// their boxes, and the icon lines sit clear of the HUD's rows and the joystick.

#include <gtest/gtest.h>

#include <sstream>

#include "abilities/AbilityBox.h"
#include "abilities/BuffUI.h"
#include "game/abilities/AbilityTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/ColorTags.h"
#include "platform/ui/Label.h"
#include "player/PlayerData.h"
#include "scenes/UiKit.h"
#include "world/HealthBar.h"
#include "world/LevelBar.h"

namespace gw {
namespace {

// Slack in pixels for rounding in the layout, used by the comparisons below.
constexpr float kEps = 0.5f;

struct Aspect {
    const char* name;
    Vec2 screen;
    ScreenInsets insets;
};
const Aspect kAspects[] = {
    {"9:16", {540, 960}, {}},
    {"9:21 notch", {540, 1260}, {0, 0, 70, 34}},
    {"3:4", {768, 1024}, {}},
    {"16:9", {1280, 720}, {}},
    {"16:9 notch", {1280, 720}, {64, 64, 0, 22}},
};

// The slack widens the outer rectangle: with b starting at x = 64, an a starting at 63.5 still
// counts as inside.
bool Inside(const Rect& a, const Rect& b) {
    return a.x >= b.x - kEps && a.y >= b.y - kEps && a.XMax() <= b.XMax() + kEps &&
           a.YMax() <= b.YMax() + kEps;
}
// Here the slack works the other way and shrinks the rectangles, so neighbours that touch or share
// less than half a pixel do not count. If a ends at 100 and b starts at 99.6, then 99.6 < 99.5 is
// false and there is no overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() - kEps && b.x < a.XMax() - kEps && a.y < b.YMax() - kEps &&
           b.y < a.YMax() - kEps;
}

// Lines a wrapping label needs for `text` at `width`, breaking at spaces and line breaks.
int Lines(const std::string& text, float size, float width) {
    int lines = 0;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        // Counted before the words are read, so an empty paragraph between two line breaks still
        // takes a line. An empty text has no paragraph and needs 0 lines.
        ++lines;
        float line = 0.0f;
        std::istringstream words(paragraph);
        std::string word;
        const float space = EstimatedTextWidth(" ", size);
        while (words >> word) {
            const float w = EstimatedTextWidth(word, size);
            // A line that holds nothing yet takes its word whatever the width, so a word wider
            // than the box gets one line and is not split. With width 100, a space of 5 and words
            // of 40, 50 and 30, the first two fill 95, the third would reach 130, and the result
            // is 2.
            if (line > 0.0f && line + space + w > width) {
                ++lines;
                line = w;
            } else {
                line += (line > 0.0f ? space : 0.0f) + w;
            }
        }
    }
    return lines;
}

class CardMenuLayout : public ::testing::Test {
  protected:
    // The insets are static on Canvas. Clearing them here also covers a test that an ASSERT ends
    // early, which would otherwise pass its notch on to the next one.
    void TearDown() override { Canvas::SetSafeAreaInsets({}); }
};

TEST_F(CardMenuLayout, TheLongestCardsFitEveryAspect) {
    abilitytest::AbilityBattle battle;
    // The longest title and text any ability shows, on every card.
    std::string title;
    std::string text;
    // Title and text are searched separately and may come from different abilities, so the card
    // tested can be worse than a real one. Length is counted in bytes, which stands in for the
    // width on screen.
    for (const BuffContent& c : abilitytest::Shipped().abilities) {
        title = c.title.size() > title.size() ? c.title : title;
        for (const std::string& d : c.descriptions) {
            text = d.size() > text.size() ? d : text;
        }
    }
    battle.character.data->CheatLevelUp();
    ASSERT_TRUE(battle.ui->IsShown());
    // The texts are replaced after the menu has opened, since opening it writes the drawn
    // abilities' own texts into the boxes.
    for (const Handle<AbilityBox>& box : battle.ui->abilityBoxes) {
        box->abilityNameTMP->SetText(title);
        box->abilityDescriptionTMP->SetText(text);
    }
    Canvas& canvas = *battle.ui->gameObject().GetComponent<Canvas>();
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.name);
        Canvas::SetSafeAreaInsets(aspect.insets);
        CanvasLayout layout;
        layout.Build(canvas, aspect.screen);
        const Rect safe = canvas.SafeRect(aspect.screen);
        int checked = 0;
        for (const UiElement& e : layout.Elements()) {
            if (e.depth <= 1 || (e.rectTransform && e.rectTransform->fitSafeArea) ||
                e.object == battle.ui->cardBuffPanel.Get() || e.object->Name() == "Focus" ||
                e.object->Name() == "AboveJoystick") {
                continue;  // the carriers: canvas, dim, safe areas, the highlight's frame
            }
            ++checked;
            EXPECT_TRUE(Inside(e.rect, safe)) << e.object->Name() << " leaves the safe area";
            if (e.label && !e.label->GetText().empty()) {
                // Font size in screen pixels: the canvas scale and the element's own scale both
                // apply, and the rectangle it is compared with is in pixels too.
                const float size = e.label->fontSize * layout.ScaleFactor() * e.scale.y;
                // Colour tags are not drawn, so counting their characters would make the text seem
                // wider than it is.
                const std::string plain = StripColorTags(e.label->GetText());
                if (e.label->wrap) {
                    // Height needed is taken as lines times font size: 3 lines at 24 pixels need
                    // 72. A wrapping label is held to its height here, a single-line one to its
                    // width below.
                    EXPECT_LE(static_cast<float>(Lines(plain, size, e.rect.width)) * size,
                              e.rect.height + kEps)
                        << "\"" << plain << "\" does not fit " << e.object->Name();
                } else {
                    EXPECT_LE(EstimatedTextWidth(plain, size), e.rect.width + kEps)
                        << "\"" << plain << "\" is wider than " << e.object->Name();
                }
            }
        }
        // Guards the filter above: if it came to skip nearly everything, the loop would otherwise
        // pass without having tested the cards.
        EXPECT_GT(checked, 20);
    }
}

// Upright the cards stack; turned on its side the screen sets them in a row, where they
// read at least about as large as upright, instead of a column shrunk to the short height.
TEST_F(CardMenuLayout, LandscapeSetsTheCardsInARowThatReadsAsLargeAsUpright) {
    abilitytest::AbilityBattle battle;
    battle.character.data->CheatLevelUp();
    ASSERT_TRUE(battle.ui->IsShown());
    Canvas& canvas = *battle.ui->gameObject().GetComponent<Canvas>();
    // The description's line height in pixels, and the three cards' rectangles.
    const auto lay = [&](const Aspect& aspect, std::vector<Rect>& cards) {
        // The insets have to be in place before Build, as the safe area is worked out from them.
        // The layout lives only inside this lambda, so the rectangles are copied out and no
        // element pointer leaves it.
        Canvas::SetSafeAreaInsets(aspect.insets);
        CanvasLayout layout;
        layout.Build(canvas, aspect.screen);
        cards.clear();
        float px = 0.0f;
        for (const Handle<AbilityBox>& box : battle.ui->abilityBoxes) {
            cards.push_back(layout.Find(box->gameObject())->rect);
            const UiElement* text = layout.Find(box->abilityDescriptionTMP->gameObject());
            // Each round overwrites the last value, so the height returned is that of the last
            // card.
            px = text->label->fontSize * layout.ScaleFactor() * text->scale.y;
        }
        return px;
    };
    std::vector<Rect> cards;
    // The plain 9:16 screen sets the reading size that the landscape screens are measured against.
    const float upright = lay(kAspects[0], cards);
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.name);
        const float px = lay(aspect, cards);
        ASSERT_EQ(cards.size(), 3u);
        const bool landscape = aspect.screen.x > aspect.screen.y;
        for (size_t i = 0; i + 1 < cards.size(); ++i) {
            // Screen y grows upward. In a column the next card must therefore end at or below the
            // bottom edge of the one before it, while in a row the y values agree and x increases.
            if (landscape) {
                EXPECT_NEAR(cards[i].y, cards[i + 1].y, kEps) << "one row";
                EXPECT_LE(cards[i].XMax(), cards[i + 1].x + kEps) << "left to right, apart";
            } else {
                EXPECT_LE(cards[i + 1].YMax(), cards[i].y + kEps) << "top to bottom, apart";
            }
        }
        if (landscape) {
            // A tenth of the size may be lost: 20 pixels upright allow 18 in landscape.
            EXPECT_GE(px, upright * 0.9f) << "a landscape card reads about as large as upright";
        }
    }
}

TEST_F(CardMenuLayout, IconLinesSitUnderTheHudRowsInTheSafeArea) {
    abilitytest::AbilityBattle battle;
    Canvas& hud = *battle.hud.screen.canvas;
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.name);
        Canvas::SetSafeAreaInsets(aspect.insets);
        CanvasLayout layout;
        layout.Build(hud, aspect.screen);
        const Rect safe = hud.SafeRect(aspect.screen);
        Rect zone;
        // The joystick zone depends on the screen, so it is asked for again at each aspect.
        // Without a zone the overlap checks below would mean nothing, hence the ASSERT.
        ASSERT_TRUE(Canvas::FindJoystickZone(aspect.screen, &zone));
        const GameObject* rows[] = {&battle.hud.levelBar->gameObject(),
                                    &battle.hud.healthBar->gameObject(),
                                    &battle.hud.clock->gameObject()};
        // No ability has been taken, so these slots are empty. They are laid out all the same,
        // which lets the test cover the full lines of six before a battle fills them.
        for (const auto* line : {&battle.ui->activeImages, &battle.ui->passiveImages}) {
            ASSERT_EQ(line->size(), 6u);
            for (const Handle<AbilityIcon>& slot : *line) {
                const Rect r = layout.Find(slot->gameObject())->rect;
                EXPECT_TRUE(Inside(r, safe));
                EXPECT_FALSE(Overlaps(r, zone)) << "over the joystick";
                EXPECT_GT(r.width, 30.0f) << "readable at phone size";
                for (const GameObject* row : rows) {
                    EXPECT_FALSE(Overlaps(r, layout.Find(*row)->rect)) << row->Name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace gw

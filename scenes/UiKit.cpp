/*
 * Builds UI objects in layers, from a bare rectangle up to a whole pop-up. Widget makes the object
 * and its rectangle, and AddImage and AddText hang a graphic on it; the rows, buttons and pop-up
 * shell are put together from these calls. Every builder returns what the caller will go on with:
 * the object, the component or, for a pop-up, the set of parts. Nothing is kept here between
 * calls. PopIn and HoldScale stand apart: they return animation states whose functions set the
 * scale of the object they are applied to.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vector2;

namespace uikit {

// Without a parent the object is made with no parent transform. Positions count upwards in y, so
// an offset down from a top anchor is negative.
GameObject* Widget(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 size,
                   Vector2 position) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorsAt(anchor, size);
    rt->pivot = pivot;
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Centered(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    return Widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

GameObject* Stretched(const std::string& name, GameObject* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<engine::RectTransform>()->Stretch(inset);
    return go;
}

// Anchor and pivot are both the top centre, so the negated `top` is the gap between the two upper
// edges: 200 puts the row's top 200 below the card's.
GameObject* Row(const std::string& name, GameObject* card, engine::Vector2 size, float top) {
    GameObject* row = Widget(name, card, kTop, kTop, size, {0, -top});
    AddImage(row, "panel_row", true);
    return row;
}

// The image is no raycast target unless asked, so decorations such as icons stay out of the way of
// the button they lie on.
engine::Image* AddImage(GameObject* go, const std::string& sprite, bool sliced, bool raycast) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(GameObject* go, const std::string& text, int fontSize, engine::Color color,
                      engine::TextAnchor alignment) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = true;
    label->outlineColor = kOutline;
    label->bestFit = true;
    // Best fit may shrink the text to half its size and no further; the division drops the
    // fraction, so 43 gives 21.
    label->minFontSize = fontSize / 2;
    return label;
}

engine::Text* AddInkText(GameObject* go, const std::string& text, int fontSize, engine::TextAnchor alignment) {
    engine::Text* label = AddText(go, text, fontSize, kInk, alignment);
    // AddText has just set the dark outline, so it is overwritten here with a transparent colour.
    label->outlineColor = engine::Color::clear();
    return label;
}

// All the parts scale with `size`. At 150 the icon is 93 wide and, with a caption, sits 12 above
// the middle; the caption's box is 195 wide and centred 54 below it. Without a caption the icon
// stays in the middle.
engine::Button* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                            Vector2 position, float size, const std::string& disc, const std::string& icon,
                            const std::string& caption) {
    GameObject* go = Widget(name, parent, anchor, pivot, {size, size}, position);
    auto* button = go->AddComponent<engine::Button>();
    // The disc is both the graphic the button drives and the raycast target.
    button->targetGraphic = AddImage(go, disc, false, true);
    AddImage(Centered("Icon", go, {size * 0.62f, size * 0.62f}, {0, caption.empty() ? 0 : size * 0.08f}), icon);
    if (!caption.empty()) AddText(Centered("Caption", go, {size * 1.3f, 44}, {0, -size * 0.36f}), caption, 30);
    return button;
}

// The anchor serves as pivot too, so a button anchored at the right edge with position {0, 0} ends
// flush with that edge and grows to the left.
engine::Button* PillButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& pill, const std::string& caption, const std::string& icon,
                           int fontSize) {
    GameObject* go = Widget(name, parent, anchor, anchor, size, position);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = AddImage(go, pill, true, true);
    const float iconSize = size.y * 0.7f;
    // With an icon the text starts 4 past the icon's right edge (26 + iconSize). For a 400 x 120
    // pill the icon is 84, the text starts at 114 and its box is 400 - 114 - 30 = 256 wide; a
    // default caption gets font size 43.
    const float textLeft = icon.empty() ? 36 : 30 + iconSize;
    if (!icon.empty()) AddImage(Widget("Icon", go, {0, 0.5f}, {0, 0.5f}, {iconSize, iconSize}, {26, 4}), icon);
    // The caption sits a little above the middle: the pill's lip takes its lower edge.
    AddText(Widget("Caption", go, {0, 0.5f}, {0, 0.5f}, {size.x - textLeft - 30, size.y * 0.6f}, {textLeft, 5}), caption,
            fontSize > 0 ? fontSize : static_cast<int>(size.y * 0.36f));
    return button;
}

Popup MakePopup(const std::string& name, GameObject* parent, Vector2 cardSize, const std::string& title,
                const std::string& closeName) {
    Popup p;
    p.root = Stretched(name, parent);
    AddImage(p.root, "", false, true)->color = kBackdrop;  // takes every tap outside the card
    p.card = Centered("Card", p.root, cardSize);
    AddImage(p.card, "panel_bg", true, true);
    // The ribbon is centred near the card's top edge, so 59 of its 130 stand above it. Its width
    // stops at 680: a card 900 wide gets 680, one 700 wide gets 620. The title below repeats this
    // width, less 240, and has to change with it.
    GameObject* header = Widget("Header", p.card, {0.5f, 1}, {0.5f, 0.5f}, {std::min(cardSize.x - 80, 680.0f), 130}, {0, -6});
    AddImage(header, "panel_header", true);
    p.title = AddText(Widget("Title", header, {0.5f, 0.5f}, {0.5f, 0.5f}, {std::min(cardSize.x - 80, 680.0f) - 240, 86}, {0, 8}),
                      title, 58);
    if (!closeName.empty()) {
        // The button's centre lies 34 in from the corner, so it reaches 21 past the card's top and
        // right edges.
        GameObject* close = Widget(closeName, p.card, {1, 1}, {0.5f, 0.5f}, {110, 110}, {-34, -34});
        p.close = close->AddComponent<engine::Button>();
        p.close->targetGraphic = AddImage(close, "icon_close", false, true);
    }
    // Hidden once everything is built; the caller shows the pop-up by activating the root.
    p.root->SetActive(false);
    return p;
}

// The scale climbs to 1.15 in the first 70% of the time and settles at 1 in the rest: over 0.3 s
// it is 1.15 at 0.21 s and 1 at 0.3 s. The clamp holds it at 1 if t runs past the end. `seconds`
// is a divisor and must be above 0.
engine::AnimationState PopIn(const std::string& name, float seconds, const std::string& next) {
    return {.name = name, .length = seconds, .apply = [seconds](GameObject& go, float t) {
                const float u = engine::Mathf::Clamp01(t / seconds);
                const float s = u < 0.7f ? u / 0.7f * 1.15f : 1.15f - (u - 0.7f) / 0.3f * 0.15f;
                go.transform().SetLocalScale({s, s, 1});
            },
            .next = next};
}

engine::AnimationState HoldScale(const std::string& name, float scale) {
    // The function ignores the time, so the length of 1 has no effect on the scale; looping keeps
    // the state going.
    return {.name = name, .length = 1, .loop = true, .apply = [scale](GameObject& go, float) {
                go.transform().SetLocalScale({scale, scale, 1});
            }};
}

}  // namespace uikit

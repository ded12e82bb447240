#include "backends/sdl/SdlSceneRenderer.h"

#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/Engine.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/RectTransform.h"
#include "runtime/Slider.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/StyledText.h"
#include "runtime/Ui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gh {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Colours of the parts that the widgets draw themselves (the rest comes from their images).
constexpr Color kSliderTrack{0.18f, 0.2f, 0.24f, 1};
constexpr Color kSliderFill{0.33f, 0.62f, 0.95f, 1};
constexpr Color kSliderHandle{0.95f, 0.95f, 0.97f, 1};
constexpr Color kListBackground{0.11f, 0.12f, 0.15f, 1};
constexpr Color kListChosen{0.22f, 0.4f, 0.72f, 1};
constexpr Color kListHover{0.28f, 0.3f, 0.36f, 1};
constexpr Color kListText{0.95f, 0.95f, 0.95f, 1};
constexpr Color kListDetails{0.78f, 0.82f, 0.86f, 1};
constexpr Color kFocusFrame{1, 0.88f, 0.36f, 1};           // the keyboard's and pads' focus
constexpr Color kFocusFrameDim{0.93f, 0.94f, 0.97f, 0.8f}; // ... on a cell that a press does nothing on
constexpr Color kFocusEdge{0.04f, 0.04f, 0.06f, 0.85f};    // the dark edge that keeps it seen on light ground
constexpr Color kKeyLabelFill{0.07f, 0.08f, 0.1f, 0.94f};
constexpr Color kKeyLabelText{1, 1, 1, 1};
constexpr float kHoverGlow = 0.18f; // added light over a hovered button's image
} // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer& renderer, Log& log)
    : renderer_(&renderer), sprites_(renderer, log), texts_(renderer, log) {}

SdlSceneRenderer::~SdlSceneRenderer() {
    if (layer_) SDL_DestroyTexture(layer_);
}

void SdlSceneRenderer::clearTextures() {
    sprites_.clear();
    texts_.clear();
    played_.clear();
    playedAny_ = false;
    // The renderer lost the layer's pixels with everything else.
    layer_ = nullptr;
    layered_.clear();
}

void SdlSceneRenderer::setStillLayer(bool on) {
    stillLayer_ = on;
    layered_.clear();
}

void SdlSceneRenderer::endFrame() {
    texts_.endFrame();
    if (++frameCount_ % 300 == 0) sprites_.sweep();
}

// ---- the frame as a list ------------------------------------------------------------------

bool SdlSceneRenderer::changed() const { return !playedAny_ || frame_ != played_; }

// ---- the still layer ------------------------------------------------------------------------
// The layer holds some commands of the frame, drawn in their order from the frame's clear on:
// each one that stood still since the frame before, unless an earlier command that did not
// lies under it. Every other command is drawn over the layer, in the frame's order. A command
// drawn over the layer before one the layer holds never touches that one's pixels (it does not
// overlap it), so the order of the two does not matter and the pixels are a whole frame's.

SdlSceneRenderer::Box SdlSceneRenderer::boxOf(const Command& c) const {
    const Box view{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (c.kind == Command::Kind::Clear) return view;
    float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    if (c.kind == Command::Kind::CopyTurned) {
        // However it turns about its centre, it stays within the circle through its far corner.
        const float r = std::hypot(std::max(c.cx, c.w - c.cx), std::max(c.cy, c.h - c.cy));
        x0 = c.x + c.cx - r;
        x1 = c.x + c.cx + r;
        y0 = c.y + c.cy - r;
        y1 = c.y + c.cy + r;
    }
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return view;
    // A pixel beyond the rectangle on each side covers the rounding of the rasteriser.
    constexpr float kSlack = 2;
    return {x0 - kSlack, y0 - kSlack, x1 + kSlack, y1 + kSlack};
}

size_t SdlSceneRenderer::markStill(std::vector<char>& still) {
    // The commands also in the frame before, in the same order; a few may have come or gone in
    // between (an enemy, a shot), so each is looked for a little way ahead.
    constexpr size_t kLookAhead = 32;
    still.assign(frame_.size(), 0);
    for (size_t i = 0, j = 0; i < frame_.size() && j < played_.size(); ++i) {
        const size_t end = std::min(played_.size(), j + kLookAhead);
        size_t k = j;
        while (k < end && !(played_[k] == frame_[i]))
            ++k;
        if (k == end) continue;
        still[i] = 1;
        j = k + 1;
    }
    // The frame's clear comes first, or the layer holds nothing.
    if (frame_.empty() || frame_[0].kind != Command::Kind::Clear || !still[0]) {
        still.assign(frame_.size(), 0);
        return 0;
    }
    return keepUncovered(still);
}

size_t SdlSceneRenderer::keepUncovered(std::vector<char>& keep) {
    // A kept command under which a command that is not kept lies would be drawn before it.
    loose_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < frame_.size(); ++i) {
        const Box b = boxOf(frame_[i]);
        if (keep[i])
            for (const Box& l : loose_)
                if (overlaps(l, b)) {
                    keep[i] = 0;
                    break;
                }
        if (keep[i])
            ++kept;
        else
            loose_.push_back(b);
    }
    return kept;
}

bool SdlSceneRenderer::layerHolds(std::vector<char>& inLayer) {
    inLayer.assign(frame_.size(), 0);
    if (!layer_ || layerW_ != width_ || layerH_ != height_ || layered_.empty()) return false;
    size_t j = 0;
    for (size_t i = 0; i < frame_.size() && j < layered_.size(); ++i)
        if (frame_[i] == layered_[j]) {
            inLayer[i] = 1;
            ++j;
        }
    return j == layered_.size() && keepUncovered(inLayer) == layered_.size();
}

void SdlSceneRenderer::play() {
    if (!stillLayer_) {
        playRange(0, frame_.size());
    } else {
        // The layer is drawn again when it no longer holds this frame's picture, or when more
        // of the picture has stood still for a while than it holds.
        constexpr size_t kGrowAfterFrames = 30, kGrowBy = 8;
        const size_t still = markStill(still_);
        bool holds = layerHolds(inLayer_);
        growFrames_ = holds && still >= layered_.size() + kGrowBy ? growFrames_ + 1 : 0;
        if ((!holds || growFrames_ >= kGrowAfterFrames) && still > 0) {
            holds = drawLayer(still_);
            inLayer_ = still_;
            growFrames_ = 0;
        }
        if (holds) {
            SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
            for (size_t i = 0; i < frame_.size(); ++i)
                if (!inLayer_[i]) playOne(frame_[i]);
        } else {
            playRange(0, frame_.size());
        }
    }
    std::swap(played_, frame_);
    playedAny_ = true;
}

bool SdlSceneRenderer::drawLayer(const std::vector<char>& keep) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (!layer_ || layerW_ != width_ || layerH_ != height_) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        layerW_ = width_;
        layerH_ = height_;
    }
    layered_.clear();
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    for (size_t i = 0; i < frame_.size(); ++i)
        if (keep[i]) {
            playOne(frame_[i]);
            layered_.push_back(frame_[i]);
        }
    // A change of target resets the viewport.
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    ++layerRedraws_;
    return true;
}

void SdlSceneRenderer::playRange(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        playOne(frame_[i]);
}

void SdlSceneRenderer::playOne(const Command& c) {
    switch (c.kind) {
    case Command::Kind::Clear:
        // The view, not the whole target: the view may be a part of the window.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    case Command::Kind::Fill: {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect at{c.x, c.y, c.w, c.h};
        SDL_RenderFillRectF(renderer_, &at);
        return;
    }
    case Command::Kind::Copy:
    case Command::Kind::CopyTurned: {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        if (c.additive) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_ADD);
        const SDL_Rect source{c.sx, c.sy, c.sw, c.sh};
        const SDL_FRect target{c.x, c.y, c.w, c.h};
        if (c.kind == Command::Kind::Copy) {
            SDL_RenderCopyF(renderer_, c.texture, c.wholeSource ? nullptr : &source, &target);
        } else {
            const SDL_FPoint centre{c.cx, c.cy};
            SDL_RenderCopyExF(renderer_, c.texture, c.wholeSource ? nullptr : &source, &target, c.angle, &centre,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
        if (c.additive) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        return;
    }
    }
}

void SdlSceneRenderer::clearTo(Color color) {
    Command c;
    c.kind = Command::Kind::Clear;
    c.r = channel(color.r);
    c.g = channel(color.g);
    c.b = channel(color.b);
    frame_.push_back(c);
}

void SdlSceneRenderer::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color tint, bool additive) {
    Command c;
    c.kind = Command::Kind::Copy;
    c.additive = additive;
    c.r = channel(tint.r);
    c.g = channel(tint.g);
    c.b = channel(tint.b);
    c.a = channel(tint.a);
    c.texture = texture;
    c.number = textureNumber(texture);
    if (source) {
        c.wholeSource = false;
        c.sx = source->x;
        c.sy = source->y;
        c.sw = source->w;
        c.sh = source->h;
    }
    c.x = target.x;
    c.y = target.y;
    c.w = target.w;
    c.h = target.h;
    frame_.push_back(c);
}

SDL_FRect SdlSceneRenderer::toView(const Rect& s) const { return {s.x, static_cast<float>(height_) - (s.y + s.h), s.w, s.h}; }

SDL_FRect SdlSceneRenderer::placed(const SDL_FRect& r) const {
    if (!wholePixels_) return r;
    const float left = std::round(r.x), top = std::round(r.y);
    return {left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

void SdlSceneRenderer::fillRect(const SDL_FRect& r, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const SDL_FRect at = placed(r);
    Command f;
    f.kind = Command::Kind::Fill;
    f.r = channel(c.r);
    f.g = channel(c.g);
    f.b = channel(c.b);
    f.a = channel(c.a);
    f.x = at.x;
    f.y = at.y;
    f.w = at.w;
    f.h = at.h;
    frame_.push_back(f);
}

void SdlSceneRenderer::draw(Engine& engine, int width, int height) {
    frame_.clear();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Camera* camera = engine.mainCamera();
    clearTo(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera) drawWorld(engine, *camera);
    display_ = engine.display();
    // The highlighted cell lies on the field, under the UI; a control's focus and the key
    // labels over everything.
    const NavigationSystem& nav = engine.navigation();
    const NavigationSystem::Frame focus = nav.frame();
    if (focus.shown && nav.isOnField()) drawFocusFrame(focus);
    drawUi(engine);
    if (focus.shown && !nav.isOnField()) drawFocusFrame(focus);
    for (const NavigationSystem::Label& label : nav.labels())
        if (const GameObject* o = label.control.get())
            if (auto* rt = o->getComponent<RectTransform>(); rt && rt->laidOut && o->activeInHierarchy())
                drawKeyLabel(label.text, toView(rt->screenRect));
}

// =============================================================================================
// [SECTION] the keyboard's and pads' focus
// =============================================================================================

void SdlSceneRenderer::drawOutline(const SDL_FRect& r, float thickness, Color c) {
    fillRect({r.x, r.y, r.w, thickness}, c);
    fillRect({r.x, r.y + r.h - thickness, r.w, thickness}, c);
    fillRect({r.x, r.y + thickness, thickness, r.h - 2 * thickness}, c);
    fillRect({r.x + r.w - thickness, r.y + thickness, thickness, r.h - 2 * thickness}, c);
}

void SdlSceneRenderer::drawFocusFrame(const NavigationSystem::Frame& focus) {
    // A line of about half a millimetre, and never thinner than a few pixels of a large view.
    const float line = std::round(std::max({2.f, display_.pixels(0.5f), static_cast<float>(height_) * 0.0035f}));
    SDL_FRect r = toView(focus.rect);
    // Just outside the control, so that its own edge stays seen.
    const float gap = std::round(line * 0.75f);
    r = {r.x - gap - line, r.y - gap - line, r.w + 2 * (gap + line), r.h + 2 * (gap + line)};
    drawOutline({r.x - 1, r.y - 1, r.w + 2, r.h + 2}, line + 2, kFocusEdge);
    drawOutline(r, line, focus.usable ? kFocusFrame : kFocusFrameDim);
}

void SdlSceneRenderer::drawKeyLabel(const std::string& text, const SDL_FRect& control) {
    // Small beside the control's own text, yet as large as any text on this screen must be.
    const float smallest = display_.pixels(display_.phone ? Display::kMinTextMm : kDesktopKeyLabelMm);
    const int em = static_cast<int>(std::ceil(std::max(smallest, std::min(control.w, control.h) * 0.15f)));
    SdlTextCache::Key key;
    key.text = text;
    key.pixelSize = em;
    key.bold = true;
    const SdlTextCache::Entry* e = texts_.get(key); // one line, as wide as it is
    if (!e) return;
    const float padX = std::round(em * 0.35f), padY = std::round(em * 0.12f);
    const float w = std::max(static_cast<float>(e->width) + 2 * padX, static_cast<float>(e->height) + 2 * padY);
    const float h = static_cast<float>(e->height) + 2 * padY;
    // On the control's top right corner, a little outside it, and within the view.
    float x = control.x + control.w - w * 0.75f, y = control.y - h * 0.25f;
    x = std::clamp(x, 0.f, std::max(0.f, static_cast<float>(width_) - w));
    y = std::clamp(y, 0.f, std::max(0.f, static_cast<float>(height_) - h));
    const SDL_FRect box{std::round(x), std::round(y), std::round(w), std::round(h)};
    fillRect(box, kKeyLabelFill);
    drawOutline(box, std::max(1.f, std::round(em * 0.08f)), kFocusFrame);
    SDL_FRect dst{std::round(box.x + (box.w - static_cast<float>(e->width)) / 2),
                  std::round(box.y + (box.h - static_cast<float>(e->height)) / 2), static_cast<float>(e->width),
                  static_cast<float>(e->height)};
    copy(e->fill, nullptr, dst, kKeyLabelText);
}

// =============================================================================================
// [SECTION] world
// =============================================================================================

void SdlSceneRenderer::drawWorld(Engine& engine, Camera& camera) {
    drawOrder_.clear();
    engine.scene().forEach<SpriteRenderer>([&](SpriteRenderer& r) {
        if (r.sprite && r.color.a > 0) drawOrder_.push_back(&r);
    });
    // Scene order within one sorting order: the later object lies on top.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    float ppu = camera.pixelsPerUnit();
    for (const SpriteRenderer* r : drawOrder_)
        drawSprite(*r, camera, ppu);
}

void SdlSceneRenderer::drawSprite(const SpriteRenderer& r, const Camera& camera, float ppu) {
    const Sprite& sprite = *r.sprite;
    const Transform& t = r.transform();
    Vec3 scale = t.lossyScale();
    float w = sprite.width() * std::fabs(scale.x) * ppu, h = sprite.height() * std::fabs(scale.y) * ppu;
    if (!(w >= 0.05f && h >= 0.05f) || !std::isfinite(w) || !std::isfinite(h)) return;
    Vec3 at = camera.worldToScreen(t.position());
    float reach = w + h; // beyond any rotation of the sprite about its pivot
    if (at.x + reach < 0 || at.x - reach > width_ || at.y + reach < 0 || at.y - reach > height_) return;

    float drawScale = sprite.pixelWidth > 0 ? w / static_cast<float>(sprite.pixelWidth) : 1.f;
    SDL_Texture* tex = sprites_.texture(r.sprite, drawScale);
    if (!tex) return;
    // A flip mirrors the sprite about its pivot.
    bool flipH = r.flipX != (scale.x < 0), flipV = scale.y < 0;
    float px = flipH ? 1 - sprite.pivot.x : sprite.pivot.x;
    float py = flipV ? 1 - sprite.pivot.y : sprite.pivot.y;
    const SDL_FRect dst = placed({at.x - px * w, (static_cast<float>(height_) - at.y) - (1 - py) * h, w, h});
    SDL_FPoint centre{px * dst.w, (1 - py) * dst.h};
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    double angle = std::fmod(static_cast<double>(t.rotation()), 360.0);
    copy(tex, nullptr, dst, r.color);
    if (angle == 0 && flip == 0) return; // the plain copy is much cheaper than a turned one in the software renderer
    // Our rotation turns counter-clockwise with y up; SDL's turns clockwise with y down.
    Command& turned = frame_.back();
    turned.kind = Command::Kind::CopyTurned;
    turned.angle = -angle;
    turned.cx = centre.x;
    turned.cy = centre.y;
    turned.flip = flip;
}

// =============================================================================================
// [SECTION] UI
// =============================================================================================

void SdlSceneRenderer::drawUi(Engine& engine) {
    openLists_.clear();
    for (const UiElement& el : Ui::drawList(engine.scene())) {
        const GameObject& o = *el.object;
        if (!o.activeInHierarchy() || o.isDestroying()) continue;
        auto* rt = o.getComponent<RectTransform>();
        if (!rt || !rt->laidOut) continue;
        SDL_FRect r = toView(rt->screenRect);
        if (auto* image = o.getComponent<Image>(); image && image->enabled) drawImage(o, *image, r);
        if (auto* slider = o.getComponent<Slider>(); slider && slider->enabled) drawSlider(*slider, r);
        if (auto* dropdown = o.getComponent<Dropdown>(); dropdown && dropdown->enabled) {
            drawDropdownArrow(*dropdown, *el.canvas, r);
            if (dropdown->isExpanded()) openLists_.emplace_back(dropdown, el.canvas);
        }
        for (const auto& c : o.components())
            if (auto* label = dynamic_cast<const Label*>(c.get()); label && label->enabled) drawLabel(*label, *el.canvas, r);
    }
    // An open list lies over everything, as it takes the pointer before everything.
    for (auto [dropdown, canvas] : openLists_)
        drawDropdownList(engine, *dropdown, *canvas);
}

void SdlSceneRenderer::drawImage(const GameObject& o, const Image& image, const SDL_FRect& r) {
    Color c = image.color;
    if (auto* button = o.getComponent<Button>(); button && button->enabled) c = c * button->stateTint();
    float fill = image.fillMethod == Image::Horizontal ? image.fillAmount() : 1.f;
    if (c.a <= 0 || fill <= 0 || r.w <= 0 || r.h <= 0) return;
    if (!image.sprite) {
        fillRect({r.x, r.y, r.w * fill, r.h}, c);
        return;
    }
    const Sprite& sprite = *image.sprite;
    float drawScale = sprite.pixelWidth > 0 ? r.w / static_cast<float>(sprite.pixelWidth) : 1.f;
    if (sprite.pixelHeight > 0) drawScale = std::max(drawScale, r.h / static_cast<float>(sprite.pixelHeight));
    SDL_Texture* tex = sprites_.texture(image.sprite, drawScale);
    if (!tex) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_FRect dst = r;
    if (image.preserveAspect && tw > 0 && th > 0) {
        float fit = std::min(r.w / static_cast<float>(tw), r.h / static_cast<float>(th));
        dst = {r.x + (r.w - tw * fit) / 2, r.y + (r.h - th * fit) / 2, tw * fit, th * fit};
    }
    SDL_Rect src{0, 0, tw, th};
    if (fill < 1) {
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill)));
        dst.w *= fill;
    }
    dst = placed(dst);
    copy(tex, &src, dst, c);
    // Hover look: the button's image lit up a little (a mouse pointer only; a touch has none).
    if (auto* button = o.getComponent<Button>(); button && button->enabled && button->interactable && button->isHovered())
        copy(tex, &src, dst, Color{kHoverGlow, kHoverGlow, kHoverGlow, c.a}, true);
}

void SdlSceneRenderer::drawLabel(const Label& label, const Canvas& canvas, const SDL_FRect& r) {
    if (label.text.empty() || label.color.a <= 0) return;
    float scale = canvas.screenScale;
    const Ui::LabelSize size = Ui::labelPixelSize(label, canvas, display_);
    if (size.own < 1) return;
    auto* styled = dynamic_cast<const StyledText*>(&label);
    int align = std::clamp(label.alignment, 0, 8);
    const TextShape& shape =
        shaper_.shape(label.text, size.wanted, size.own, label.bold, label.wrap, static_cast<int>(r.w), static_cast<int>(r.h));
    SdlTextCache::Key key;
    key.text = shape.joined();
    key.pixelSize = shape.pixelSize;
    key.bold = label.bold;
    key.align = align % 3;
    if (styled && styled->outlineWidth > 0) key.outline = std::max(1, static_cast<int>(std::lround(styled->outlineWidth * scale)));
    const SdlTextCache::Entry* e = texts_.get(key);
    if (!e) return;
    int col = align % 3, row = align / 3;
    float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - e->width) / 2 : r.x + r.w - e->width);
    float y = row == 0 ? r.y : (row == 1 ? r.y + (r.h - e->height) / 2 : r.y + r.h - e->height);
    // Whole pixels keep the glyphs sharp.
    x = std::round(x);
    y = std::round(y);
    auto put = [&](SDL_Texture* t, float dx, float dy, int w, int h, Color c) {
        copy(t, nullptr, SDL_FRect{x + dx, y + dy, static_cast<float>(w), static_cast<float>(h)}, c);
    };
    if (styled && styled->shadow) {
        Color sc = styled->shadowColor;
        sc.a *= label.color.a;
        // The offset is in canvas units with y up.
        put(e->fill, std::round(styled->shadowOffset.x * scale), std::round(-styled->shadowOffset.y * scale), e->width, e->height, sc);
    }
    if (e->outline) {
        int ow = 0, oh = 0;
        SDL_QueryTexture(e->outline, nullptr, nullptr, &ow, &oh);
        Color oc = styled->outlineColor;
        oc.a *= label.color.a;
        put(e->outline, static_cast<float>(-key.outline), static_cast<float>(-key.outline), ow, oh, oc);
    }
    put(e->fill, 0, 0, e->width, e->height, label.color);
}

void SdlSceneRenderer::drawCentredText(const std::string& text, int pixelSize, bool bold, Color color, float x, float y, float w, float h) {
    SdlTextCache::Key key;
    key.text = text;
    key.pixelSize = pixelSize;
    key.bold = bold;
    key.align = 1;
    key.wrapWidth = std::max(1, static_cast<int>(w));
    const SdlTextCache::Entry* e = texts_.get(key);
    if (!e) return;
    copy(e->fill, nullptr,
         SDL_FRect{std::round(x + (w - e->width) / 2), std::round(y + (h - e->height) / 2), static_cast<float>(e->width),
                   static_cast<float>(e->height)},
         color);
}

void SdlSceneRenderer::drawSlider(const Slider& slider, const SDL_FRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    float t = std::clamp(slider.normalizedValue(), 0.f, 1.f);
    float dim = slider.interactable ? 1.f : 0.55f;
    auto shade = [dim](Color c) { return Color{c.r * dim, c.g * dim, c.b * dim, c.a}; };
    float trackH = std::max(4.f, r.h * 0.25f);
    SDL_FRect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
    fillRect(track, shade(kSliderTrack));
    fillRect({track.x, track.y, r.w * t, trackH}, shade(kSliderFill));
    float handleW = std::max(8.f, r.h * 0.5f);
    fillRect({r.x + r.w * t - handleW / 2, r.y, handleW, r.h}, shade(kSliderHandle));
}

void SdlSceneRenderer::drawDropdownArrow(const Dropdown& dropdown, const Canvas&, const SDL_FRect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    Color c = dropdown.captionText ? dropdown.captionText->color : kListText;
    if (!dropdown.interactable) c.a *= 0.5f;
    float size = r.h * 0.6f;
    drawCentredText(dropdown.isExpanded() ? "\u25B2" : "\u25BC", std::max(1, static_cast<int>(r.h * 0.35f)), false, c,
                    r.x + r.w - size - r.h * 0.1f, r.y + (r.h - size) / 2, size, size);
}

void SdlSceneRenderer::drawDropdownList(Engine& engine, const Dropdown& dropdown, const Canvas& canvas) {
    Vec2 pointer = engine.input().pointerPosition();
    Ui::LabelSize size;
    if (dropdown.captionText) size = Ui::labelPixelSize(*dropdown.captionText, canvas, display_);
    for (size_t i = 0; i < dropdown.options.size(); ++i) {
        float x, y, w, h;
        if (!dropdown.optionRect(i, x, y, w, h) || w <= 0 || h <= 0) continue;
        SDL_FRect row = toView({x, y, w, h});
        bool hovered = pointer.x >= x && pointer.x <= x + w && pointer.y >= y && pointer.y <= y + h;
        fillRect(row, static_cast<int>(i) == dropdown.value() ? kListChosen : (hovered ? kListHover : kListBackground));
        float textX = row.x;
        if (i < dropdown.optionSprites.size() && dropdown.optionSprites[i]) {
            // The picture fills a square at the entry's left, keeping its proportions.
            const SpriteRef& sprite = dropdown.optionSprites[i];
            float side = row.h * 0.86f;
            float pw = static_cast<float>(std::max(1, sprite->pixelWidth)), ph = static_cast<float>(std::max(1, sprite->pixelHeight));
            float fit = side / std::max(pw, ph);
            if (SDL_Texture* tex = sprites_.texture(sprite, fit)) {
                const SDL_FRect pic =
                    placed({row.x + h * 0.2f + (side - pw * fit) / 2, row.y + (row.h - ph * fit) / 2, pw * fit, ph * fit});
                copy(tex, nullptr, pic, Color{1, 1, 1, 1});
            }
        }
        textX = row.x + dropdown.entryTextInset(i, h);
        // As large as the caption's text, as far as the row has room; details under it, smaller.
        const int own = size.own > 0 ? size.own : std::max(1, static_cast<int>(std::lround(h * 0.5f)));
        const int room = static_cast<int>(w - dropdown.entryTextInset(i, h) - h * 0.2f);
        const float textH = dropdown.entryTextHeight(i, h);
        auto line = [&](const std::string& text, float scale, float top, float height, Color colour) {
            if (text.empty()) return;
            const int lineOwn = std::max(1, static_cast<int>(std::lround(own * scale)));
            const int wanted = std::max(lineOwn, static_cast<int>(std::lround(size.wanted * scale)));
            SdlTextCache::Key key;
            key.text = text;
            key.pixelSize = shaper_.shape(text, wanted, lineOwn, false, false, room, static_cast<int>(height)).pixelSize;
            const SdlTextCache::Entry* e = texts_.get(key);
            if (!e) return;
            copy(e->fill, nullptr,
                 SDL_FRect{std::round(textX), std::round(top + (height * row.h / h - e->height) / 2), static_cast<float>(e->width),
                           static_cast<float>(e->height)},
                 colour);
        };
        line(dropdown.options[i], 1, row.y, textH, kListText);
        line(dropdown.entryDetails(i), Dropdown::kDetailsScale, row.y + textH * row.h / h, h - textH, kListDetails);
    }
}

} // namespace gh

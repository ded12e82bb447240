#pragma once
// Draws the active scene into the current render target (the game view): the camera's
// background, the world's sprites by sorting order and scene order through the main camera,
// then the UI in the order of the layout's draw list (world-space canvases, then screen-space
// canvases): images with fill, labels with outline and shadow, button tints, drop-downs with
// their open list on top of everything, sliders.
//   implements: SdlBackend::render's drawing

#include "platform/Display.h"
#include "platform/Math.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"

#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_FRect;

namespace gh {

class Camera;
class Canvas;
class Dropdown;
class Engine;
class Image;
class Label;
class Log;
class Slider;
class SpriteRenderer;
class GameObject;
struct Rect;

class SdlSceneRenderer {
public:
    SdlSceneRenderer(SDL_Renderer& renderer, Log& log);

    /// Draws the scene into a view of `width` x `height` pixels.
    void draw(Engine& engine, int width, int height);
    /// Draws a label-like text centred in a rectangle given in view pixels (y down).
    void drawCentredText(const std::string& text, int pixelSize, bool bold, Color color, float x, float y, float w, float h);
    /// Ends a frame: evicts unused texts, drops textures of freed sprites.
    void endFrame();
    /// Forgets every texture (after the renderer lost them).
    void clearTextures();

    /// Puts every picture on whole pixels, edges rounded so that neighbours still meet. SDL's
    /// software renderer cuts fractions off positions and sizes, which opens a one-pixel seam
    /// between tiles drawn side by side at fractional sizes.
    void setWholePixels(bool on) { wholePixels_ = on; }

    SdlTextCache& texts() { return texts_; }
    SdlSpriteCache& sprites() { return sprites_; }

private:
    void drawWorld(Engine& engine, Camera& camera);
    void drawSprite(const SpriteRenderer& r, const Camera& camera, float ppu);
    void drawUi(Engine& engine);
    void drawImage(const GameObject& o, const Image& image, const SDL_FRect& r);
    void drawLabel(const Label& label, const Canvas& canvas, const SDL_FRect& r);
    void drawSlider(const Slider& slider, const SDL_FRect& r);
    void drawDropdownArrow(const Dropdown& dropdown, const Canvas& canvas, const SDL_FRect& r);
    void drawDropdownList(Engine& engine, const Dropdown& dropdown, const Canvas& canvas);
    void fillRect(const SDL_FRect& r, Color c);
    [[nodiscard]] SDL_FRect toView(const Rect& screen) const;
    /// The rectangle as it is drawn: on whole pixels where those are asked for.
    [[nodiscard]] SDL_FRect placed(const SDL_FRect& r) const;

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    TextShaper shaper_{texts_.fonts()};
    Display display_; // of the frame being drawn
    int width_ = 1, height_ = 1;
    bool wholePixels_ = false;
    long long frame_ = 0;
    std::vector<const SpriteRenderer*> drawOrder_;
    std::vector<std::pair<const Dropdown*, const Canvas*>> openLists_;
};

} // namespace gh

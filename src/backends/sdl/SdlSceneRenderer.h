#pragma once
// Draws the active scene into the current render target (the game view): the camera's
// background, the world's sprites by sorting order and scene order through the main camera,
// then the UI in the order of the layout's draw list (world-space canvases, then screen-space
// canvases): images with fill, labels with outline and shadow, button tints, drop-downs with
// their open list on top of everything, sliders; then the keyboard's and pads' focus frame and
// the key labels on the controls (the highlighted cell's frame goes under the UI).
//
// A frame is drawn in two steps: draw() writes down every copy and fill the frame is made of
// (cheap: no pixel is touched), and play() carries them out. The backend plays a frame only
// when it differs from the one last played (changed()): a standing screen costs its list, not
// its pixels. The list is the whole picture, so whatever changes what is seen (a text set by
// code, a moved or tinted sprite, a hover, a caret, a scene change, a new size of the view)
// changes the list; textures are told apart by their numbers (numberTexture()), so a new one
// made where a freed one was is a change too.
//
// With the software renderer, where every pixel costs, what stood still from one frame to the
// next (the battlefield under the moving enemies and the panels over it, usually most of the
// picture) is kept drawn in a layer of its own and copied in whole; only the rest is drawn
// again over it, giving the very pixels of a whole frame (see play()).
//   implements: SdlBackend::render's drawing

#include "backends/sdl/SdlSpriteCache.h"
#include "backends/sdl/SdlTextCache.h"
#include "runtime/Display.h"
#include "runtime/Math.h"
#include "runtime/Navigation.h"
#include "runtime/TextLayout.h"

#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;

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
    /// The key labels' text on a desktop, at least (the phone's smallest text elsewhere).
    static constexpr float kDesktopKeyLabelMm = 3.0f;

    SdlSceneRenderer(SDL_Renderer& renderer, Log& log);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    /// Writes down the frame of the scene in a view of `width` x `height` pixels (a new list).
    void draw(Engine& engine, int width, int height);
    /// Adds to the list: the whole view cleared to a colour.
    void clearTo(Color color);
    /// Adds to the list: a label-like text centred in a rectangle given in view pixels (y down).
    void drawCentredText(const std::string& text, int pixelSize, bool bold, Color color, float x, float y, float w, float h);
    /// Whether the frame written down differs from the one last played.
    [[nodiscard]] bool changed() const;
    /// Carries the frame written down out into the current render target.
    void play();
    /// Ends a frame: evicts unused texts, drops textures of freed sprites.
    void endFrame();
    /// Forgets every texture (after the renderer lost them).
    void clearTextures();

    /// Puts every picture on whole pixels, edges rounded so that neighbours still meet. SDL's
    /// software renderer cuts fractions off positions and sizes, which opens a one-pixel seam
    /// between tiles drawn side by side at fractional sizes.
    void setWholePixels(bool on) { wholePixels_ = on; }
    /// Keeps the part of the frame that stands still in a layer of its own (the software
    /// renderer, where every pixel costs).
    void setStillLayer(bool on);
    /// The layer's pixels were lost: it is drawn again with the next frame.
    void forgetLayer() { layered_.clear(); }
    /// How many times the layer was drawn again (for tests and benchmarks).
    [[nodiscard]] size_t layerRedraws() const { return layerRedraws_; }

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
    /// One copy of a texture (the whole of it without a source rectangle), tinted.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Color tint, bool additive = false);
    void drawOutline(const SDL_FRect& r, float thickness, Color c);
    void drawFocusFrame(const NavigationSystem::Frame& focus);
    /// A key's or pad button's name in a small box on the control's corner.
    void drawKeyLabel(const std::string& text, const SDL_FRect& control);
    [[nodiscard]] SDL_FRect toView(const Rect& screen) const;
    /// The rectangle as it is drawn: on whole pixels where those are asked for.
    [[nodiscard]] SDL_FRect placed(const SDL_FRect& r) const;

    /// One step of a frame: a clear, a fill or a copy (turned or flipped, or plain).
    struct Command {
        enum class Kind : std::uint8_t { Clear, Fill, Copy, CopyTurned };
        Kind kind = Kind::Clear;
        bool additive = false; // a copy added onto what is there (a hovered button's glow)
        bool wholeSource = true;
        int flip = 0; // SDL_RendererFlip
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t number = 0;           // the texture's (textureNumber())
        int sx = 0, sy = 0, sw = 0, sh = 0; // source rectangle
        float x = 0, y = 0, w = 0, h = 0;   // target rectangle
        double angle = 0;                   // clockwise, degrees
        float cx = 0, cy = 0;               // centre of the turn within the target
        bool operator==(const Command&) const = default;
    };
    void playOne(const Command& c);
    void playRange(size_t from, size_t to);
    /// Where a command may touch pixels, a little more than less.
    struct Box {
        float x0, y0, x1, y1;
    };
    [[nodiscard]] Box boxOf(const Command& c) const;
    static bool overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    /// Marks the commands the layer could hold (they stood still since the frame before and
    /// nothing that did not lies under them); gives how many.
    size_t markStill(std::vector<char>& still);
    /// Unmarks each marked command that an earlier unmarked one overlaps; gives how many stay.
    size_t keepUncovered(std::vector<char>& keep);
    /// Whether the layer holds this frame's picture of the commands it holds (marked).
    bool layerHolds(std::vector<char>& inLayer);
    /// Draws the layer again from the marked commands; false when it cannot be made.
    bool drawLayer(const std::vector<char>& keep);

    std::vector<Command> frame_;  // the frame written down
    std::vector<Command> played_; // the frame last played
    bool playedAny_ = false;
    // The still layer: the first commands of a frame, drawn, and which they were.
    bool stillLayer_ = false;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    std::vector<Command> layered_;
    std::vector<char> still_, inLayer_; // per command of the frame
    std::vector<Box> loose_;
    size_t growFrames_ = 0; // frames in a row in which clearly more stood still than the layer holds
    size_t layerRedraws_ = 0;

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    TextShaper shaper_{texts_.fonts()};
    Display display_; // of the frame being drawn
    int width_ = 1, height_ = 1;
    bool wholePixels_ = false;
    long long frameCount_ = 0;
    std::vector<const SpriteRenderer*> drawOrder_;
    std::vector<std::pair<const Dropdown*, const Canvas*>> openLists_;
};

} // namespace gh

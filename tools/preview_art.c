/*
 * preview_art: renders Gridhold's sprites with SDL2_image, the same SVG
 * rasteriser the game uses, so the art can be checked as the game will show it.
 *
 *   cc tools/preview_art.c -o build/preview_art \
 *      $(pkg-config --cflags --libs SDL2_image SDL2_ttf)
 *
 *   preview_art sheet OUT.png CELL COLS FILE...
 *       a contact sheet: every file scaled to fit a CELL x CELL square on a
 *       checkerboard, with its name under it (FILE may be "-" for a gap).
 *   preview_art scene OUT.png W H LAYOUT
 *       a mock-up: each LAYOUT line is "FILE X Y W H ANGLE [R G B A]" in
 *       screen pixels (X, Y = centre, y down; ANGLE in degrees clockwise).
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *load_sized(const char *file, int max_w, int max_h) {
    SDL_Surface *native = IMG_Load(file);
    if (!native) {
        fprintf(stderr, "cannot load %s: %s\n", file, IMG_GetError());
        return NULL;
    }
    const char *ext = strrchr(file, '.');
    if (!ext || strcmp(ext, ".svg") != 0 || max_w <= 0) return native;
    double sx = (double)max_w / native->w, sy = (double)max_h / native->h;
    double s = sx < sy ? sx : sy;
    int w = (int)(native->w * s), h = (int)(native->h * s);
    SDL_FreeSurface(native);
    SDL_RWops *rw = SDL_RWFromFile(file, "rb");
    SDL_Surface *sized = IMG_LoadSizedSVG_RW(rw, w > 0 ? w : 1, h > 0 ? h : 1);
    SDL_RWclose(rw);
    return sized;
}

static void checker(SDL_Surface *dst, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; y += 10)
        for (int x = r.x; x < r.x + r.w; x += 10) {
            SDL_Rect c = {x, y, 10, 10};
            if (c.x + c.w > r.x + r.w) c.w = r.x + r.w - c.x;
            if (c.y + c.h > r.y + r.h) c.h = r.y + r.h - c.y;
            int dark = ((x - r.x) / 10 + (y - r.y) / 10) % 2;
            SDL_FillRect(dst, &c, dark ? SDL_MapRGB(dst->format, 90, 96, 104)
                                       : SDL_MapRGB(dst->format, 120, 126, 134));
        }
}

static int sheet(int argc, char **argv) {
    const char *out = argv[2];
    int cell = atoi(argv[3]), cols = atoi(argv[4]);
    int n = argc - 5, rows = (n + cols - 1) / cols;
    int label = 16, pad = 6;
    int cw = cell + 2 * pad, ch = cell + 2 * pad + label;
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, cw * cols, ch * rows,
                                                      32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dst, NULL, SDL_MapRGB(dst->format, 24, 26, 30));
    TTF_Font *font =
        TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", 11);
    for (int i = 0; i < n; ++i) {
        const char *file = argv[5 + i];
        if (strcmp(file, "-") == 0) continue;
        SDL_Rect box = {(i % cols) * cw + pad, (i / cols) * ch + pad, cell, cell};
        checker(dst, box);
        SDL_Surface *img = load_sized(file, cell, cell);
        if (img) {
            SDL_Rect at = {box.x + (cell - img->w) / 2, box.y + (cell - img->h) / 2,
                           img->w, img->h};
            SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(img, NULL, dst, &at);
            SDL_FreeSurface(img);
        }
        if (font) {
            const char *base = strrchr(file, '/');
            const char *name = base ? base + 1 : file;
            char shown[64];
            snprintf(shown, sizeof shown, "%s", name);
            char *dot = strrchr(shown, '.');
            if (dot) *dot = 0;
            SDL_Color white = {230, 230, 230, 255};
            SDL_Surface *t = TTF_RenderUTF8_Blended(font, shown, white);
            if (t) {
                SDL_Rect at = {box.x, box.y + cell + 2, t->w, t->h};
                SDL_BlitSurface(t, NULL, dst, &at);
                SDL_FreeSurface(t);
            }
        }
    }
    int rc = IMG_SavePNG(dst, out);
    SDL_FreeSurface(dst);
    return rc == 0 ? 0 : 1;
}

static int scene(int argc, char **argv) {
    (void)argc;
    const char *out = argv[2];
    int W = atoi(argv[3]), H = atoi(argv[4]);
    FILE *f = fopen(argv[5], "r");
    if (!f) return 1;
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer *ren = SDL_CreateSoftwareRenderer(dst);
    SDL_SetRenderDrawColor(ren, 16, 20, 24, 255);
    SDL_RenderClear(ren);
    char file[512];
    double x, y, w, h, a;
    char rest[256];
    while (fscanf(f, "%511s %lf %lf %lf %lf %lf", file, &x, &y, &w, &h, &a) == 6) {
        int r = 255, g = 255, b = 255, al = 255;
        if (fgets(rest, sizeof rest, f)) sscanf(rest, "%d %d %d %d", &r, &g, &b, &al);
        SDL_Surface *img = load_sized(file, (int)w, (int)h);
        if (!img) continue;
        SDL_Texture *tex = SDL_CreateTextureFromSurface(ren, img);
        SDL_SetTextureColorMod(tex, r, g, b);
        SDL_SetTextureAlphaMod(tex, al);
        SDL_FRect to = {(float)(x - w / 2), (float)(y - h / 2), (float)w, (float)h};
        SDL_RenderCopyExF(ren, tex, NULL, &to, a, NULL, SDL_FLIP_NONE);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(img);
    }
    fclose(f);
    SDL_RenderPresent(ren);
    int rc = IMG_SavePNG(dst, out);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(dst);
    return rc == 0 ? 0 : 1;
}

int main(int argc, char **argv) {
    if (argc >= 6 && strcmp(argv[1], "sheet") == 0) {
        TTF_Init();
        return sheet(argc, argv);
    }
    if (argc == 6 && strcmp(argv[1], "scene") == 0) return scene(argc, argv);
    fprintf(stderr, "usage: preview_art sheet OUT.png CELL COLS FILE...\n"
                    "       preview_art scene OUT.png W H LAYOUT\n");
    return 2;
}

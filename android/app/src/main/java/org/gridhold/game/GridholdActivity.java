package org.gridhold.game;

import org.libsdl.app.SDLActivity;

/** Gridhold's activity: SDL's, loading SDL2, its libraries and the game (libmain.so). */
public class GridholdActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}

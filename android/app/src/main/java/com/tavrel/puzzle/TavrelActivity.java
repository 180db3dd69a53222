package com.tavrel.puzzle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity. SDL's activity does the work (window, input, sound, the app lifecycle) and runs
 * SDL_main from the last library named here on its own thread.
 */
public class TavrelActivity extends SDLActivity {
    /**
     * The native libraries, loaded in this order: each one after those it links against, since older
     * Android versions do not load a library's dependencies from the package by themselves. The game
     * itself, libmain.so, comes last.
     */
    @Override
    protected String[] getLibraries() {
        return new String[] {
            "SDL2",
            "SDL2_image",
            "SDL2_ttf",
            "SDL2_mixer",
            "main",
        };
    }
}

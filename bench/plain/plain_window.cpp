// The least a window showing the game's pictures needs, written with bare SDL: a window, a
// renderer, one picture decoded and its middle copied into the window at its own size, presented 60 times a second
// (SDL's accelerated renderer, or its software one shown straight in the window, as the game shows
// it). The benchmarks set the game against it.
//
//   plain_window --renderer sdl|software [--size WxH] --picture FILE [--quit-after-first-frame]
//
// It prints "plain: renderer made" once it can draw, and "plain: first frame shown" once the
// first frame is on the screen; with
// --quit-after-first-frame it then quits, otherwise it goes on until the window closes or a signal.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string renderer = "sdl", picture;
    int w = 768, h = 1024;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--renderer" && more)
            renderer = argv[++i];
        else if (a == "--picture" && more)
            picture = argv[++i];
        else if (a == "--size" && more && std::sscanf(argv[++i], "%dx%d", &w, &h) == 2)
            continue;
        else if (a == "--quit-after-first-frame")
            once = true;
        else {
            std::fprintf(stderr,
                         "usage: plain_window --renderer sdl|software [--size WxH] --picture FILE "
                         "[--quit-after-first-frame]\n");
            return 2;
        }
    }
    if ((renderer != "sdl" && renderer != "software") || picture.empty()) {
        std::fprintf(stderr, "plain_window: --renderer is sdl or software, and --picture is needed\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // As the game asks: the accelerated renderer (which may itself rasterise in software), or SDL's own.
    SDL_Renderer* r = renderer == "sdl" ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        // As the game shows its software renderer's pictures: straight to the window (X11's shared
        // memory), not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (r) {
        std::fputs("plain: renderer made\n", stdout);
        std::fflush(stdout);
    }
    SDL_Surface* s = window && r ? IMG_Load(picture.c_str()) : nullptr;
    if (!s) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    // The middle of the picture at its own size (no scaling): a copy of one window of pixels.
    SDL_Rect from{std::max(0, (s->w - w) / 2), std::max(0, (s->h - h) / 2), std::min(w, s->w), std::min(h, s->h)};
    SDL_Rect to{(w - from.w) / 2, (h - from.h) / 2, from.w, from.h};
    SDL_FreeSurface(s);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    bool first = true;
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        if (quit) break;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, &from, &to);
        SDL_RenderPresent(r);
        if (first) {
            std::fputs("plain: first frame shown\n", stdout);
            std::fflush(stdout);
            first = false;
            if (once) break;
        }
        double spent = double(SDL_GetPerformanceCounter() - start) / double(freq);
        double rest = 1.0 / 60 - spent;
        if (rest > 0.001) SDL_Delay(Uint32(rest * 1000));
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Saves what the X display shows (its root window) as a PNG, for the window tests' screenshots.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <vector>

// Reads the root window into an XImage, repacks it as tight RGB bytes and lets SDL_image write the
// PNG. Exits 2 on wrong usage and 1 when the display, the read or the write fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_screen OUT.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "grab_screen: no display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "grab_screen: could not read the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const int w = attributes.width, h = attributes.height;
    // Three bytes a pixel with no padding between rows, which is why the surface below gets a
    // pitch of w * 3. The factors are widened before they are multiplied, so the product is not
    // computed in int.
    std::vector<Uint8> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            auto* out =
                &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
            // The shifts fit masks of eight bits each with red on top: 0x336699 becomes 33, 66,
            // 99.
            out[0] = static_cast<Uint8>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<Uint8>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<Uint8>(pixel & image->blue_mask);
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    // The surface borrows the vector's memory, so rgb has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    const int saved = surface ? IMG_SavePNG(surface, argv[1]) : -1;
    if (surface) SDL_FreeSurface(surface);
    if (saved != 0) {
        std::fprintf(stderr, "grab_screen: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

/*
 * Opens an SDL window with its GL context, on screen or hidden, and lets the caller show a frame
 * or read it back. A framebuffer name other than zero is the mark of off-screen drawing, and the
 * size, swap and readback methods all switch on it. The GL calls act on the current context, which
 * open sets before it builds the Window.
 */
#include "platform/window/window.h"

#include <algorithm>

#include <SDL.h>
#include <GL/gl.h>

namespace sr {

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
#if defined(__linux__)
    // Without a desktop SDL would try the console's framebuffer and wait on it.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    // Only a desktop's own drivers: with a display that does not answer, SDL
    // would otherwise fall back to one that shows nothing and run unseen.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        error = std::string("no display: ") + (display ? "DISPLAY=" + std::string(display) : std::string("the desktop")) +
                " does not answer (" + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE;
    // Off screen wins over fullscreen, and over vsync further down.
    if (settings.fullscreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (!window) {
        // The message is copied before the cleanup, whose own SDL calls could replace it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // From here the Window owns both handles, so a failed return below cleans up through the
    // destructor. The constructor is private, which rules out make_unique.
    std::unique_ptr<Window> made(new Window(window, context));
    if (settings.offscreen && !made->drawOffscreen({settings.width, settings.height}, error)) return nullptr;
    made->setVsync(settings.vsync && !settings.offscreen);
    return made;
}

bool Window::drawOffscreen(glm::ivec2 size, std::string& error) {
    glGenFramebuffers(1, &offscreen_.framebuffer);
    // Stays bound on return, so drawing goes into it until another framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.framebuffer);
    glGenRenderbuffers(1, &offscreen_.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreen_.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, offscreen_.colour);
    glGenRenderbuffers(1, &offscreen_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreen_.depth);
    // Depth and stencil share one packed buffer, attached at the combined point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offscreen_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "no framebuffer object of " + std::to_string(size.x) + "x" + std::to_string(size.y) + " to draw into";
        return false;
    }
    offscreen_.size = size;
    return true;
}

Window::~Window() {
    // The GL objects go first, while their context still exists. The name is set even when the
    // completeness check failed, so a half-built target is freed as well.
    if (offscreen_.framebuffer) {
        glDeleteFramebuffers(1, &offscreen_.framebuffer);
        glDeleteRenderbuffers(1, &offscreen_.colour);
        glDeleteRenderbuffers(1, &offscreen_.depth);
    }
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
    if (offscreen_.framebuffer) return offscreen_.size;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    if (!offscreen_.framebuffer) SDL_GL_SwapWindow(window_);
}

void Window::setVsync(bool on) {
    // Adaptive first; where the driver has none, plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::vector<unsigned char> Window::readPixels(glm::ivec2& size) const {
    size = drawableSize();
    const auto row = static_cast<std::size_t>(size.x) * 3;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(size.y));
    // GL pads rows to four bytes by default. A width of 1278 makes 3834 bytes a row, which would
    // be padded to 3836, skewing the picture and running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // On screen this reads the back buffer, so it has to happen before swap, which leaves that
    // buffer's contents undefined.
    glReadBuffer(offscreen_.framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
    std::vector<unsigned char> pixels(flipped.size());
    // GL hands over the bottom row first; at a height of 720, output row 0 is copied from row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&flipped[static_cast<std::size_t>(size.y - 1 - y) * row], row, &pixels[static_cast<std::size_t>(y) * row]);
    return pixels;
}

} // namespace sr

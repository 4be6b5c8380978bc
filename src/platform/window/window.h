#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. One per run.
// Off screen, the window stays hidden and every frame is drawn into a
// framebuffer object of the window's size instead, read back the same way.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace sr {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;
    std::string title = "Sniper Rescue";
};

class Window {
public:
    // Null with the reason in error when there is no display or no GL 3.3.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    glm::ivec2 drawableSize() const;
    void swap();
    void setVsync(bool on);

    // The frame just drawn, top row first, RGB.
    std::vector<unsigned char> readPixels(glm::ivec2& size) const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    bool drawOffscreen(glm::ivec2 size, std::string& error);
    SDL_Window* window_;
    void* context_;
    struct Offscreen {
        unsigned framebuffer = 0, colour = 0, depth = 0;
        glm::ivec2 size{0};
    } offscreen_;
};

} // namespace sr

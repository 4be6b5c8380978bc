#pragma once
// The sky, drawn last where nothing else was: the horizon's haze up to the
// zenith's blue, a sun with its glow, and clouds from one tiling noise
// texture laid on a plane overhead, thinning to the horizon. One triangle
// over the screen at the far plane; a pixel fetches one texel.
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/render/environment.h"
#include "platform/render/gl_program.h"
#include "platform/render/view.h"

namespace sr {

class Sky {
public:
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    void draw(const View& view, const Environment& environment);

private:
    GlProgram program_;
    GLuint vao_ = 0, clouds_ = 0;
};

} // namespace sr

#pragma once
// The soft marks on the ground (shadows, pools of light), drawn after the
// ground: one instanced quad each, blended over what is there already and
// hidden by whatever stands in front. Needs a current GL context.
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/render/draw_list.h"
#include "platform/render/environment.h"
#include "platform/render/gl_program.h"
#include "platform/render/view.h"

namespace sr {

class GroundMarks {
public:
    GroundMarks();
    ~GroundMarks();
    GroundMarks(const GroundMarks&) = delete;
    GroundMarks& operator=(const GroundMarks&) = delete;

    // Returns the draw calls made: 0 or 1.
    int draw(const std::vector<GroundMark>& marks, const View& view, const Environment& environment);

private:
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    GLsizeiptr capacity_ = 0;
};

} // namespace sr

#pragma once
// The OpenGL 3.3 core renderer. Needs a current GL context for its whole life.
// A frame: the scope mask first (depth 0, so nothing outside its circle is
// shaded), then one instanced draw per model batch and per shape batch,
// nearest first, the ground, the marks on it, and the sky last where nothing
// else was drawn.
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/environment.h"
#include "platform/render/gl_program.h"
#include "platform/render/ground_marks.h"
#include "platform/render/sky.h"
#include "platform/render/view.h"

namespace sr {

struct FrameStats {
    int drawCalls = 0;
    std::size_t instances = 0;
    std::size_t triangles = 0; // of the meshes and models, every instance's
    int culled = 0;
};

// The scope's see-through circle, in window pixels (y up, as GL counts).
struct ScopeMask {
    glm::vec2 centre;
    float radius;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const Environment& environment() const { return environment_; }

    // Without the backdrop, neither ground nor sky: the meshes alone, for a check's silhouette.
    FrameStats draw(const DrawList& list, const View& view, glm::ivec2 viewport, const ScopeMask* scope,
                    bool backdrop = true);

private:
    struct ShapeBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    struct ModelBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei nearCount = 0, farCount = 0; // the far triangles follow the near ones
    };

    ShapeBuffers& shape(Primitive primitive, Detail detail);
    ModelBuffers& buffers(const ModelAsset& model);
    GLuint texture(const std::string& name);
    void drawBatch(const DrawBatch& batch, GLintptr firstInstance, FrameStats& stats);
    void drawModels(const DrawList& list, const View& view, FrameStats& stats);
    void setFrameUniforms(const GlProgram& program, const DrawList& list, const View& view);
    void drawGround(const View& view, FrameStats& stats);

    Environment environment_;
    GlProgram meshProgram_;
    GlProgram modelProgram_;
    GlProgram patternedModelProgram_;
    GlProgram groundProgram_;
    GlProgram scopeProgram_;
    GLuint screenVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint modelInstanceBuffer_ = 0;
    GLsizeiptr modelInstanceCapacity_ = 0;
    GLuint boneBuffer_ = 0, boneTexture_ = 0;
    std::map<std::pair<int, int>, ShapeBuffers> shapes_;
    std::map<const ModelAsset*, ModelBuffers> models_;
    std::map<std::string, GLuint> textures_;
    GroundMarks marks_;
    Sky sky_;
};

} // namespace sr

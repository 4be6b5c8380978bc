/*
 * Draws a DrawList with OpenGL: the scope mask if there is one, then the posed models, the plain
 * meshes, and, with a backdrop, the ground, its marks and the sky. Geometry and textures are made
 * on first use and kept until the destructor, while instances, bones and uniforms are sent anew
 * each frame. Instances of all batches lie end to end in one buffer, so each batch is drawn from a
 * running offset that must follow the list's order. The steps share GL's bound program, active
 * texture unit and depth state, so their order matters.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/shaders.h"
#include "platform/render/textures.h"

namespace sr {

namespace {
// A mat4 attribute takes four locations, one a column, so the matrix fills 3 to 6 and the colour
// comes at 7.
constexpr GLuint kInstanceModel = 3;
constexpr GLuint kInstanceColour = 7;
constexpr float kTextureScale = 0.5f; // repeats per metre
// Model vertices already use locations 0 to 4, so the matrix sits at 5 to 8, with the tint and
// first bone after it.
constexpr GLuint kModelInstance = 5, kModelTint = 9, kModelFirstBone = 10;

// Grows buffer to hold bytes (twice over, so a growing scene reallocates rarely) and fills it.
void upload(GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
    glBindBuffer(target, buffer);
    // The test for 0 gives the buffer storage on its first use even when there is nothing to
    // upload.
    if (bytes > capacity || capacity == 0) {
        // A first upload of 1000 bytes gets 4096; a later one of 5000 gets 10000, and nothing is
        // reallocated until a frame needs more than that.
        capacity = std::max<GLsizeiptr>(bytes * 2, 4096);
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, bytes, data);
}
} // namespace

Renderer::Renderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      modelProgram_(shaders::kModelVertex, shaders::untexturedMeshFragment().c_str()),
      patternedModelProgram_(shaders::kModelVertex, shaders::patternedModelFragment().c_str()),
      groundProgram_(shaders::kGroundVertex, shaders::kGroundFragment),
      scopeProgram_(shaders::kScreenVertex, shaders::kScopeMaskFragment) {
    // This vertex array never gets attributes; the core profile still wants one bound for the
    // scope's triangle.
    glGenVertexArrays(1, &screenVao_);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &modelInstanceBuffer_);
    glGenBuffers(1, &boneBuffer_);
    glGenTextures(1, &boneTexture_);
}

// The GL context must still be current here and while the members are destroyed, as the programs
// delete themselves after this body.
Renderer::~Renderer() {
    for (auto& [key, s] : shapes_) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
    }
    for (auto& [model, m] : models_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &boneTexture_);
    glDeleteBuffers(1, &boneBuffer_);
    glDeleteBuffers(1, &modelInstanceBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &screenVao_);
}

// Builds a shape's buffers the first time it is asked for; a vao of 0 marks an entry just made by
// the lookup. Building leaves no vertex array bound, so callers bind the one returned.
Renderer::ShapeBuffers& Renderer::shape(Primitive primitive, Detail detail) {
    auto& s = shapes_[{static_cast<int>(primitive), static_cast<int>(detail)}];
    if (s.vao) return s;
    const ShapeGeometry g = makeShape(primitive, detail);
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(ShapeVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ShapeVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeVertex, uv)));
    glGenBuffers(1, &s.indices);
    // The index buffer's binding is stored in the vertex array, so it must be made while that
    // array is bound; drawing then needs only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    s.indexCount = static_cast<GLsizei>(g.indices.size());
    // Only enabled and set to step once an instance here. Where they read from changes with each
    // batch, so drawBatch sets the pointers before it draws.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kInstanceModel + i);
        glVertexAttribDivisor(kInstanceModel + i, 1);
    }
    glEnableVertexAttribArray(kInstanceColour);
    glVertexAttribDivisor(kInstanceColour, 1);
    glBindVertexArray(0);
    return s;
}

// Uploads a model once, keyed by its address: an asset must stay at that address, and changes made
// to it after its first draw do not reach the GPU.
Renderer::ModelBuffers& Renderer::buffers(const ModelAsset& model) {
    auto& m = models_[&model];
    if (m.vao) return m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.vertices.size() * sizeof(ModelVertex)),
                 model.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, weights)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(ModelVertex, joints)));
    // Both details share one vertex buffer and one index buffer, near triangles first. With 900
    // near indices, the far ones start at byte 3600.
    std::vector<std::uint32_t> indices = model.nearTriangles;
    indices.insert(indices.end(), model.farTriangles.begin(), model.farTriangles.end());
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    m.nearCount = static_cast<GLsizei>(model.nearTriangles.size());
    m.farCount = static_cast<GLsizei>(model.farTriangles.size());
    glBindBuffer(GL_ARRAY_BUFFER, modelInstanceBuffer_);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModelInstance + i);
        glVertexAttribDivisor(kModelInstance + i, 1);
    }
    glEnableVertexAttribArray(kModelTint);
    glVertexAttribDivisor(kModelTint, 1);
    glEnableVertexAttribArray(kModelFirstBone);
    glVertexAttribDivisor(kModelFirstBone, 1);
    glBindVertexArray(0);
    return m;
}

// Draws the posed models, one call a batch. Expects texture unit 0 to be the one in use and leaves
// it so, but leaves its own program bound, which is why draw sets up the mesh program only
// afterwards.
void Renderer::drawModels(const DrawList& list, const View& view, FrameStats& stats) {
    if (list.models.empty()) return;
    std::vector<ModelInstance> all;
    // Joined in the list's order, the same order in which the loop below counts first upwards.
    for (const auto& b : list.models) all.insert(all.end(), b.instances.begin(), b.instances.end());
    upload(GL_ARRAY_BUFFER, modelInstanceBuffer_, modelInstanceCapacity_, all.data(),
           static_cast<GLsizeiptr>(all.size() * sizeof(ModelInstance)));
    glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(std::max<std::size_t>(list.bones.size(), 1) * sizeof(BoneRows)),
                 list.bones.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    // The bones go to the shader as a buffer texture on unit 1, where firstBone tells each
    // instance where its own begin. Unit 0 stays free for patterns.
    glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, boneBuffer_);
    // Back to unit 0, since glBindTexture acts on the active unit and the patterns below are bound
    // through it.
    glActiveTexture(GL_TEXTURE0);
    const auto stride = static_cast<GLsizei>(sizeof(ModelInstance));
    GLintptr first = 0;
    const GlProgram* bound = nullptr;
    for (const auto& b : list.models) {
        // a model wearing a pattern is drawn with its name's texture (a rifle's finish)
        const GlProgram& program = b.model->patterned ? patternedModelProgram_ : modelProgram_;
        // The frame's uniforms are sent again only when the program changes, so a run of batches
        // of one kind pays for them once. Batches are ordered by distance, so the kinds may
        // alternate.
        if (&program != bound) {
            setFrameUniforms(program, list, view);
            glUniform1i(program.uniform("uBones"), 1);
            bound = &program;
        }
        if (b.model->patterned) glBindTexture(GL_TEXTURE_2D, texture(b.model->name));
        auto& m = buffers(*b.model);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, modelInstanceBuffer_);
        // OpenGL 3.3 has no draw call that takes a first instance, so the pointers are moved
        // instead: with 96 bytes an instance, a batch that starts at instance 3 reads from byte
        // 288.
        const GLintptr base = first * static_cast<GLintptr>(sizeof(ModelInstance));
        const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + static_cast<GLintptr>(offset)); };
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(kModelInstance + i, 4, GL_FLOAT, GL_FALSE, stride, at(sizeof(glm::vec4) * i));
        glVertexAttribPointer(kModelTint, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelInstance, tint)));
        // Passed as an integer, since it is an index into the bones.
        glVertexAttribIPointer(kModelFirstBone, 1, GL_UNSIGNED_INT, stride, at(offsetof(ModelInstance, firstBone)));
        // A model without far triangles is drawn with its near ones at any distance.
        const bool far = b.detail == Detail::Low && m.farCount > 0;
        // With an index buffer bound, the pointer argument is a byte offset into it: 0 for the
        // near triangles, or just past them for the far ones.
        glDrawElementsInstanced(GL_TRIANGLES, far ? m.farCount : m.nearCount, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(far ? static_cast<std::size_t>(m.nearCount) * sizeof(std::uint32_t) : 0),
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        stats.instances += b.instances.size();
        stats.triangles += static_cast<std::size_t>(far ? m.farCount : m.nearCount) / 3 * b.instances.size();
        // Must move on by the whole batch, or the following batches would read other instances'
        // places and bones.
        first += static_cast<GLintptr>(b.instances.size());
    }
}

// Makes a texture on first use and keeps it by name until the destructor. A new map entry holds 0,
// which GL never gives out as a texture's name, so 0 means not made yet.
GLuint Renderer::texture(const std::string& name) {
    auto& id = textures_[name];
    if (!id) id = uploadTexture(makeTexture(patternFor(name)));
    return id;
}

// Puts the program in use and sends it what stays the same for the whole frame. GL ignores a
// uniform a program does not have, so programs that lack some of these can share this. The program
// stays in use, and the drawing that follows relies on that.
void Renderer::setFrameUniforms(const GlProgram& program, const DrawList& list, const View& view) {
    const Environment& e = environment_;
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
    glUniform3fv(program.uniform("uSunDirection"), 1, glm::value_ptr(e.sunDirection));
    glUniform3fv(program.uniform("uSunColour"), 1, glm::value_ptr(e.sunColour));
    glUniform3fv(program.uniform("uSkyAmbient"), 1, glm::value_ptr(e.skyAmbient));
    glUniform3fv(program.uniform("uGroundAmbient"), 1, glm::value_ptr(e.groundAmbient));
    glUniform3fv(program.uniform("uCamera"), 1, glm::value_ptr(view.position));
    const glm::vec3 fog = e.fogColour();
    glUniform3fv(program.uniform("uFogColour"), 1, glm::value_ptr(fog));
    glUniform1f(program.uniform("uFogDensity"), e.fogDensity);
    glUniform1f(program.uniform("uTextureScale"), kTextureScale);
    glUniform1i(program.uniform("uTexture"), 0);
    std::vector<glm::vec4> positions;
    std::vector<glm::vec3> colours;
    for (const auto& l : list.lights) {
        // The range travels in w, so each light's place and reach take one vec4.
        positions.emplace_back(l.position, l.range);
        colours.push_back(l.colour);
    }
    // Sent even when it is 0, since a program keeps its uniforms and would otherwise go on using
    // the last frame's lights.
    glUniform1i(program.uniform("uLightCount"), static_cast<GLint>(list.lights.size()));
    // positions[0] does not exist in an empty vector, so the arrays are sent only when there are
    // lights.
    if (!positions.empty()) {
        glUniform4fv(program.uniform("uLightPosition"), static_cast<GLsizei>(positions.size()),
                     glm::value_ptr(positions[0]));
        glUniform3fv(program.uniform("uLightColour"), static_cast<GLsizei>(colours.size()), glm::value_ptr(colours[0]));
    }
}

// Draws one batch from the shared instance buffer, starting at firstInstance. The mesh program
// must be in use and the buffer filled, as draw does before its loop.
void Renderer::drawBatch(const DrawBatch& batch, GLintptr firstInstance, FrameStats& stats) {
    auto& s = shape(batch.shape, batch.detail);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A MeshInstance takes 80 bytes, so a batch that starts at instance 5 reads its matrices from
    // byte 400 and its colours from byte 464.
    const GLintptr base = firstInstance * static_cast<GLintptr>(sizeof(MeshInstance));
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + static_cast<GLintptr>(sizeof(glm::vec4) * i)));
    glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + static_cast<GLintptr>(offsetof(MeshInstance, colour))));
    const bool textured = !batch.texture.empty();
    // Sent for every batch, because the program remembers the value from the one before.
    glUniform1f(meshProgram_.uniform("uTextured"), textured ? 1.0f : 0.0f);
    if (textured) glBindTexture(GL_TEXTURE_2D, texture(batch.texture));
    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats.drawCalls;
    stats.instances += batch.instances.size();
    // Three indices make a triangle: 36 of them over 10 instances count as 120.
    stats.triangles += static_cast<std::size_t>(s.indexCount) / 3 * batch.instances.size();
}

void Renderer::drawGround(const View& view, FrameStats& stats) {
    const Environment& e = environment_;
    // The plane follows the eye in whole steps, so it never runs out under a moving camera: an eye
    // at x = 12.7 puts its middle at 12, and one at -3.2 puts it at -4.
    const glm::vec3 under{std::floor(view.position.x), 0.0f, std::floor(view.position.z)};
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), under), glm::vec3(e.groundExtent, 1, e.groundExtent));
    // Flat ground takes the same light everywhere, so it is worked out once here. Solid marks use
    // the same groundLight, which keeps roads and ground lit alike.
    const glm::vec3 lit = glm::vec3(e.groundColour) * e.groundLight();
    const glm::vec3 fog = e.fogColour();
    groundProgram_.use();
    glUniformMatrix4fv(groundProgram_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
    glUniformMatrix4fv(groundProgram_.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniform3fv(groundProgram_.uniform("uLitColour"), 1, glm::value_ptr(lit));
    glUniform3fv(groundProgram_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(groundProgram_.uniform("uFogColour"), 1, glm::value_ptr(fog));
    glUniform1f(groundProgram_.uniform("uFogDensity"), e.fogDensity);
    glUniform1f(groundProgram_.uniform("uTextureScale"), kTextureScale);
    glUniform1i(groundProgram_.uniform("uTexture"), 0);
    glBindTexture(GL_TEXTURE_2D, texture("ground"));
    auto& plane = shape(Primitive::Plane, Detail::High);
    glBindVertexArray(plane.vao);
    // The plane's vertex array also serves batches of planes, whose instance attributes may point
    // at old data or nowhere yet. They are switched off for this single draw: four matrix columns
    // and the colour.
    for (GLuint i = 0; i < 5; ++i) glDisableVertexAttribArray(kInstanceModel + i);
    glDrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_INT, nullptr);
    // Switched on again at once, since shape enables them only when it builds the array and later
    // plane batches count on it.
    for (GLuint i = 0; i < 5; ++i) glEnableVertexAttribArray(kInstanceModel + i);
    ++stats.drawCalls;
}

// Sets the whole GL state it needs instead of trusting what the last user left. Only depth is
// cleared, never colour: with a backdrop, ground and sky cover the view, and without one the
// meshes are drawn over the picture already there.
FrameStats Renderer::draw(const DrawList& list, const View& view, glm::ivec2 viewport, const ScopeMask* scope,
                          bool backdrop) {
    FrameStats stats;
    stats.culled = list.culled;
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_DEPTH_TEST);
    // Must come before the clear, because glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the scene's axes are mirrored against GL's
    glDisable(GL_BLEND);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The mask goes first and writes its depth whatever is there, so the scene drawn afterwards
    // fails the depth test wherever the mask lies nearer. Pixels under it are then not shaded for
    // nothing.
    if (scope) {
        glDisable(GL_CULL_FACE);
        glDepthFunc(GL_ALWAYS);
        scopeProgram_.use();
        glUniform1f(scopeProgram_.uniform("uDepth"), -1.0f);
        glUniform2f(scopeProgram_.uniform("uCentre"), scope->centre.x, scope->centre.y);
        glUniform1f(scopeProgram_.uniform("uRadius"), scope->radius);
        glBindVertexArray(screenVao_);
        // Three vertices without any buffer; the shader has to place them from their index alone.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glEnable(GL_CULL_FACE);
    }
    // Ends the mask's GL_ALWAYS; from here on a nearer surface hides a farther one.
    glDepthFunc(GL_LESS);

    // Every instance of the frame in one upload.
    std::vector<MeshInstance> all;
    all.reserve(list.instanceCount());
    for (const auto& b : list.batches) all.insert(all.end(), b.instances.begin(), b.instances.end());

    upload(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, all.data(),
           static_cast<GLsizeiptr>(all.size() * sizeof(MeshInstance)));

    glActiveTexture(GL_TEXTURE0);
    // Models go before the mesh program is set up, since they bind programs of their own and
    // drawBatch needs the mesh program in use.
    drawModels(list, view, stats);
    setFrameUniforms(meshProgram_, list, view);
    GLintptr first = 0;
    for (const auto& b : list.batches) {
        drawBatch(b, first, stats);
        // Keeps step with the order in which the instances were joined above; skipping a batch
        // without counting it would shift all that follow.
        first += static_cast<GLintptr>(b.instances.size());
    }
    if (!backdrop) {
        glBindVertexArray(0);
        return stats;
    }
    // Drawn after the meshes, so ground hidden behind them fails the depth test and costs little.
    // The marks come next, as they blend over the finished ground.
    drawGround(view, stats);
    stats.drawCalls += marks_.draw(list.marks, view, environment_);

    glDisable(GL_CULL_FACE);
    // The depth buffer was cleared to 1.0, so a sky drawn at that farthest depth passes with
    // GL_LEQUAL where nothing else was drawn, but would fail with GL_LESS.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.draw(view, environment_);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return stats;
}

} // namespace sr

/*
 * Gathers vertices and 16-bit indices in CPU arrays and sends them to GL in as few draw calls as
 * the state allows. Quads and triangles pass through prepareBatch, which sends off the pending
 * geometry when it cannot be joined, and submit uploads both arrays, draws and empties them.
 * Changes of target, scissor or colour mask flush first, because pending geometry must be drawn
 * under the state it was queued for. Targets form a stack, each with its own projection and
 * scissors, and geometry submitted while the stack is empty is discarded.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Ref.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace qe {

namespace {
// 16-bit indices address at most this many vertices per draw call.
constexpr size_t kMaxBatchVertices = 65536;

// Column-major, as GL expects: m[12] and m[13] are the translation. With a width of 480, x = 0
// lands on -1 and x = 480 on 480 * 2 / 480 - 1 = 1. Width and height must not be zero.
void orthographic(GLfloat* m, float width, float height) {
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
}

// The alpha channel of a render target must end up as the coverage a compositor expects, so it
// is blended apart from colour: a source factor of SRC_ALPHA would square the alpha there.
GLenum alphaSourceFactor(GLenum colourSource) { return colourSource == GL_SRC_ALPHA ? GL_ONE : colourSource; }
}  // namespace

const GLfloat Renderer::identity_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Renderer& Renderer::getInstance() {
    static Renderer instance;
    return instance;
}

Renderer::~Renderer() {
    releaseAndNull(batchTexture_);
    releaseAndNull(batchProgram_);
}

// The buffer names are zeroed, not deleted, because they belong to the dead context; zero makes
// ensureBuffers generate new ones at the next submit. The colour mask returns to all true, which
// is what a new context starts with.
void Renderer::contextWasLost() {
    vertices_.clear();
    indices_.clear();
    releaseAndNull(batchTexture_);
    releaseAndNull(batchProgram_);
    vertexBuffer_ = indexBuffer_ = 0;
    targets_.clear();
    for (bool& channel : colorMask_) channel = true;
}

void Renderer::ensureBuffers() {
    if (vertexBuffer_) return;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
}

void Renderer::pushTarget(GLuint framebuffer, int widthPx, int heightPx, const Size& points) {
    Target target;
    target.framebuffer = framebuffer;
    target.widthPx = widthPx;
    target.heightPx = heightPx;
    target.points = points;
    orthographic(target.projection, points.width, points.height);
    targets_.push_back(std::move(target));
    // A new serial marks the change of projection; submit passes it to the program along with the
    // matrix.
    ++projectionSerial_;
    applyTarget(targets_.back());
}

void Renderer::beginFrame(int frameWidthPx, int frameHeightPx, float visibleWidthPoints, float visibleHeightPoints,
                          const Color4F& clearColour) {
    // Must come before the stack is cleared, since submit throws geometry away when there is no
    // target. endFrame leaves the frame's target in place, so it is this clear that drops it.
    flush();
    targets_.clear();
    drawCalls_ = 0;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    pushTarget(static_cast<GLuint>(bound), frameWidthPx, frameHeightPx, Size(visibleWidthPoints, visibleHeightPoints));
    clear(clearColour);
    QE_GL_CHECK();
}

void Renderer::endFrame() {
    // Flushed before the count is copied, so the last batch is included in it.
    flush();
    drawCallsLastFrame_ = drawCalls_;
    drawCalls_ = 0;
    QE_GL_CHECK();
}

void Renderer::applyTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.widthPx, target.heightPx);
    applyScissor(target);
    QE_GL_CHECK();
}

// Looking at the innermost box is enough, because pushScissor has already intersected it with
// those around it.
void Renderer::applyScissor(const Target& target) {
    if (target.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScissorBox& box = target.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    QE_GL_CHECK();
}

void Renderer::pushRenderTarget(GLuint framebuffer, int widthPx, int heightPx, const Size& sizeInPoints) {
    flush();
    if (targets_.empty()) {
        // Outside a frame (a render texture filled from an update): put back what was bound after.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outsideFramebuffer_);
        glGetIntegerv(GL_VIEWPORT, outsideViewport_);
    }
    pushTarget(framebuffer, widthPx, heightPx, sizeInPoints);
}

void Renderer::popRenderTarget() {
    if (!QE_ASSERT(!targets_.empty(), "Renderer: popRenderTarget without a matching push")) return;
    flush();
    targets_.pop_back();
    // Going back to the outer target changes the projection too, so it also takes a new serial.
    ++projectionSerial_;
    if (!targets_.empty()) {
        applyTarget(targets_.back());
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outsideFramebuffer_));
    glViewport(outsideViewport_[0], outsideViewport_[1], outsideViewport_[2], outsideViewport_[3]);
    QE_GL_CHECK();
}

// glClear obeys the scissor test and the colour mask, so both are lifted for the call and restored
// after it. Without the flush, geometry queued earlier would be drawn on top of the cleared
// target.
void Renderer::clear(const Color4F& colour) {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    if (!targets_.empty()) applyScissor(targets_.back());
    QE_GL_CHECK();
}

void Renderer::setColorMask(bool red, bool green, bool blue, bool alpha) {
    flush();
    colorMask_[0] = red;
    colorMask_[1] = green;
    colorMask_[2] = blue;
    colorMask_[3] = alpha;
    glColorMask(red, green, blue, alpha);
    QE_GL_CHECK();
}

void Renderer::pushScissor(const Rect& rectInPoints) {
    if (!QE_ASSERT(!targets_.empty(), "Renderer: a scissor outside a frame or render target; ignored")) return;
    flush();
    Target& target = targets_.back();
    float sx = target.widthPx / target.points.width;
    float sy = target.heightPx / target.points.height;
    // Edges are rounded rather than sizes, so rectangles that share an edge in points share it in
    // pixels. On a target 960 pixels wide showing 480 points, sx is 2, and x from 10 to 60.25
    // becomes 20 to 121.
    int x0 = static_cast<int>(std::lround(rectInPoints.getMinX() * sx));
    int y0 = static_cast<int>(std::lround(rectInPoints.getMinY() * sy));
    int x1 = static_cast<int>(std::lround(rectInPoints.getMaxX() * sx));
    int y1 = static_cast<int>(std::lround(rectInPoints.getMaxY() * sy));
    if (!target.scissors.empty()) {
        const ScissorBox& outer = target.scissors.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Boxes that do not overlap give a negative extent: an outer box ending at 100 and an inner
    // one starting at 150 make -50. GL rejects negative sizes, while a size of 0 clips everything,
    // as wanted.
    target.scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyScissor(target);
}

void Renderer::popScissor() {
    if (!QE_ASSERT(!targets_.empty() && !targets_.back().scissors.empty(),
                   "Renderer: popScissor without a matching push"))
        return;
    flush();
    targets_.back().scissors.pop_back();
    applyScissor(targets_.back());
}

bool Renderer::isScissorEnabled() const { return !targets_.empty() && !targets_.back().scissors.empty(); }

GLProgram* Renderer::resolveProgram(Texture2D* texture, GLProgram* program) {
    if (program) return program;
    return GLProgramCache::getInstance().getProgram(texture ? GLProgramCache::SHADER_POSITION_TEXTURE_COLOR
                                                            : GLProgramCache::SHADER_POSITION_COLOR);
}

// Makes room for vertexCount more vertices under the given state; the caller appends them right
// after. The flush has to precede the assignments, because submit draws with the batch fields.
// With ownCall the earlier geometry goes out first, so the caller's uniforms cannot affect it.
void Renderer::prepareBatch(size_t vertexCount, Texture2D* texture, GLProgram* program, BlendFunc blend, bool ownCall) {
    bool sameState = batchTexture_ == texture && batchProgram_ == program && batchBlend_ == blend;
    // 65000 pending vertices and 600 new ones would make 65600, beyond what 16-bit indices reach,
    // so the pending ones are drawn first.
    if (ownCall || !sameState || vertices_.size() + vertexCount > kMaxBatchVertices) flush();
    assignRetained(batchTexture_, texture);
    assignRetained(batchProgram_, program);
    batchBlend_ = blend;
}

void Renderer::drawQuads(const Quad* quads, size_t count, Texture2D* texture, GLProgram* program, BlendFunc blend,
                         const UniformSetter& setUniforms) {
    program = resolveProgram(texture, program);
    if (!program || !quads) return;
    if (!QE_ASSERT(!targets_.empty(), "Renderer: a draw outside a frame or render target; dropped")) return;
    // Quads beyond one call's index range go out in several calls.
    const size_t maxQuads = kMaxBatchVertices / 4;
    // A chunk holds at most 65536 / 4 = 16384 quads, so 40000 quads go out as 16384, 16384 and
    // 7232. With a setter each chunk is submitted at once; without one the last chunk stays
    // pending, open to later geometry.
    while (count > 0) {
        size_t chunk = std::min(count, maxQuads);
        prepareBatch(chunk * 4, texture, program, blend, static_cast<bool>(setUniforms));
        for (size_t i = 0; i < chunk; ++i) {
            // prepareBatch has left room for the whole chunk, so this is at most 65532 and the
            // cast loses nothing. The second quad of a batch has base 4 and indices 4, 5, 6, 6, 5,
            // 7.
            auto base = static_cast<uint16_t>(vertices_.size());
            const Quad& q = quads[i];
            vertices_.push_back(q.tl);
            vertices_.push_back(q.bl);
            vertices_.push_back(q.tr);
            vertices_.push_back(q.br);
            const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
            for (uint16_t o : order) indices_.push_back(static_cast<uint16_t>(base + o));
        }
        if (setUniforms) submit(GL_TRIANGLES, setUniforms);
        quads += chunk;
        count -= chunk;
    }
}

void Renderer::drawTriangles(const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount, Texture2D* texture, GLProgram* program, BlendFunc blend,
                             const UniformSetter& setUniforms) {
    program = resolveProgram(texture, program);
    if (!program || !vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    if (!QE_ASSERT(!targets_.empty(), "Renderer: a draw outside a frame or render target; dropped")) return;
    if (!QE_ASSERT(vertexCount <= kMaxBatchVertices, "Renderer: %zu vertices are more than one draw call can address",
                   vertexCount))
        return;
    // Checked before the batch is touched, so a rejected call leaves pending geometry as it was.
    // An index past the caller's vertices would, once base is added, reach vertices of other
    // geometry or none at all.
    for (size_t i = 0; i < indexCount; ++i)
        if (!QE_ASSERT(indices[i] < vertexCount, "Renderer: index %u outside the %zu vertices given", indices[i],
                       vertexCount))
            return;
    prepareBatch(vertexCount, texture, program, blend, static_cast<bool>(setUniforms));
    auto base = static_cast<uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(static_cast<uint16_t>(base + indices[i]));
    if (setUniforms) submit(GL_TRIANGLES, setUniforms);
}

void Renderer::drawLines(const V2F_C4B_T2F* vertices, size_t vertexCount, float lineWidth) {
    if (!vertices || vertexCount < 2) return;
    if (!QE_ASSERT(!targets_.empty(), "Renderer: a draw outside a frame or render target; dropped")) return;
    GLProgram* program = resolveProgram(nullptr, nullptr);
    if (!program) return;
    // Pending triangles must go first, as one index array cannot mix triangles and lines.
    flush();
    assignRetained(batchTexture_, static_cast<Texture2D*>(nullptr));
    assignRetained(batchProgram_, program);
    batchBlend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    // An odd last vertex has no partner and is left out: 7 vertices draw 3 segments. The cap is
    // even too, so it never splits a pair.
    size_t count = std::min(vertexCount - vertexCount % 2, kMaxBatchVertices);
    vertices_.assign(vertices, vertices + count);
    for (size_t i = 0; i < count; ++i) indices_.push_back(static_cast<uint16_t>(i));
    glLineWidth(lineWidth);
    submit(GL_LINES, {});
}

// Only triangles can be pending here, because drawLines submits its own indices before it returns.
void Renderer::flush() {
    if (!indices_.empty()) submit(GL_TRIANGLES, {});
}

void Renderer::submit(GLenum mode, const UniformSetter& setUniforms) {
    // Geometry that cannot be drawn is dropped, not kept, so it cannot leak into a later batch
    // with different state.
    if (indices_.empty() || !batchProgram_ || !batchProgram_->isLinked() || targets_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    ensureBuffers();
    batchProgram_->use();
    batchProgram_->updateStandardUniforms(getProjection(), projectionSerial_);
    // Runs after the standard uniforms, so a setter may replace them for this draw. The program
    // must already be in use, since glUniform calls act on the current one.
    if (setUniforms) setUniforms(batchProgram_);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_->getName() : 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(batchBlend_.src, batchBlend_.dst, alphaSourceFactor(batchBlend_.src), batchBlend_.dst);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(V2F_C4B_T2F)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);

    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORDS);
    // With a buffer bound to GL_ARRAY_BUFFER the last argument is a byte offset into it, so
    // vertexBuffer_ must be bound by now. For the colour, GL_TRUE scales bytes 0 to 255 to 0 to 1.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, x)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORDS, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, u)));

    glDrawElements(mode, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
    QE_GL_CHECK();
}

Image* Renderer::readPixels(int x, int y, int width, int height) {
    if (targets_.empty()) return nullptr;
    // Queued geometry has to reach the framebuffer first, or it would be absent from the image.
    flush();
    return readBoundFramebuffer(x, y, width, height);
}

Image* Renderer::readBoundFramebuffer(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    QE_GL_CHECK();
    // GL hands rows bottom first; images are top first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Swaps rows from the outside in and stops halfway, as going on would undo the swaps. With 5
    // rows, 0 trades with 4 and 1 with 3, while row 2 stays.
    for (int row = 0; row < height / 2; ++row)
        std::swap_ranges(pixels.begin() + row * rowBytes, pixels.begin() + (row + 1) * rowBytes,
                         pixels.begin() + (height - 1 - row) * rowBytes);
    return Image::createWithRawData(std::move(pixels), width, height);
}

}  // namespace qe

// One frame of 1,000 sprites from one texture (moving every sprite, then drawing the scene through
// the renderer) beside the same quads moved and drawn by a minimal direct GL loop: one program,
// one buffer upload, one glDrawElements. The two frames alternate within each iteration and both
// are finished (the view's present waits, the loop calls glFinish), so the rasteriser's work
// counts in wall time and in the process's CPU time; the thread's CPU time is what the engine adds.
// Counters: PairedTiming's times and ratios, draw calls per frame.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/HeadlessGLView.h"

namespace {

const int kSprites = 1000;
const float kSide = 16;

qhost::HeadlessGLView* spriteView() {
    static qhost::HeadlessGLView* view = bench::openDesignView(640, 960);
    return view;
}

qe::Texture2D* spriteTexture() {
    std::vector<uint8_t> pixels(32 * 32 * 4, 180);
    return qe::TextureCache::getInstance().addImage(qe::Image::createWithRawData(pixels, 32, 32), "bench_sprite");
}

// Where sprite i is in frame f: spread over the design area, drifting a little every frame.
qe::Vec2 placeOf(int i, int frame) {
    return qe::Vec2(std::fmod(i * 37.0f + frame, 320.0f), std::fmod(i * 11.0f + frame * 0.5f, 480.0f));
}

// The 1,000 sprites as nodes of a scene, drawn through the renderer.
class SpriteScene {
public:
    SpriteScene() : scene_(qe::Scene::create()) {
        scene_->retain();
        qe::Texture2D* texture = spriteTexture();
        for (int i = 0; i < kSprites; ++i) {
            qe::Sprite* sprite = qe::Sprite::createWithTexture(texture);
            sprite->setScale(kSide / 32);
            scene_->addChild(sprite);
            sprites_.push_back(sprite);
        }
        qe::AutoreleasePool::getInstance().drain();
    }
    ~SpriteScene() { scene_->release(); }

    void frame(qhost::HeadlessGLView* view, int frame) {
        for (int i = 0; i < kSprites; ++i) sprites_[i]->setPosition(placeOf(i, frame));
        view->beginFrame(qe::Color4F(0, 0, 0, 1));
        scene_->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        view->endFrame();
    }

private:
    qe::Scene* scene_;
    std::vector<qe::Sprite*> sprites_;
};

// The same quads written and drawn by hand: the least any engine could do.
class DirectQuads {
public:
    DirectQuads()
        : texture_(spriteTexture()),
          program_(qe::GLProgram::createWithSources(qe::shaders::positionTextureColorVert,
                                                    qe::shaders::positionTextureColorFrag)),
          vertices_(kSprites * 4) {
        program_->retain();
        mvp_ = program_->getUniformLocation(qe::GLProgram::UNIFORM_NAME_MVP_MATRIX);
        for (int i = 0; i < kSprites; ++i) {
            const uint16_t base = static_cast<uint16_t>(i * 4);
            indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                             uint16_t(base + 1), uint16_t(base + 3)});
        }
        glGenBuffers(2, buffers_);
    }
    ~DirectQuads() {
        glDeleteBuffers(2, buffers_);
        program_->release();
    }

    void frame(qhost::HeadlessGLView* view, int frame) {
        const qe::Color4B white(255, 255, 255, 255);
        for (int i = 0; i < kSprites; ++i) {
            qe::Vec2 p = placeOf(i, frame);
            float x0 = p.x - kSide / 2, y0 = p.y - kSide / 2, x1 = x0 + kSide, y1 = y0 + kSide;
            qe::V2F_C4B_T2F* v = &vertices_[i * 4];
            v[0] = {x0, y1, white, 0, 0};
            v[1] = {x0, y0, white, 0, 1};
            v[2] = {x1, y1, white, 1, 0};
            v[3] = {x1, y0, white, 1, 1};
        }
        const GLfloat projection[16] = {2.f / 320, 0, 0, 0, 0, 2.f / 480, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        view->makeCurrent();
        glViewport(0, 0, 640, 960);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        program_->use();
        glUniformMatrix4fv(mvp_, 1, GL_FALSE, projection);
        glBindTexture(GL_TEXTURE_2D, texture_->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(qe::V2F_C4B_T2F)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * 2), indices_.data(), GL_STREAM_DRAW);
        const GLsizei stride = sizeof(qe::V2F_C4B_T2F);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    qe::Texture2D* texture_;
    qe::GLProgram* program_;
    GLint mvp_ = -1;
    std::vector<qe::V2F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    GLuint buffers_[2] = {0, 0};
};

void BM_SpriteSceneBesideDirectGL(benchmark::State& state) {
    qhost::HeadlessGLView* view = spriteView();
    if (!view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    SpriteScene scene;
    DirectQuads direct;
    bench::PairedTiming timing;
    int frame = 0;
    for (auto _ : state) {
        timing.baseline([&] { direct.frame(view, frame); });
        state.SetIterationTime(timing.measured([&] { scene.frame(view, frame); }));
        ++frame;
    }
    timing.report(state);
    state.counters["draw_calls"] = qe::Renderer::getInstance().getDrawCallsLastFrame();
}
BENCHMARK(BM_SpriteSceneBesideDirectGL)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

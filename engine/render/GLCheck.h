#pragma once

// The sanitizer build (QUILLORA_GL_CHECKS) asks GL after each renderer call whether one of its GL
// calls failed, the way a debug build wraps every call: a GL error becomes an engine assertion
// naming the renderer function it followed, logged, boxed, and aborting in test runs. Elsewhere the
// check is empty, because asking GL for its error state stalls a hardware driver's pipeline.
#ifdef QUILLORA_GL_CHECKS
#define QE_GL_CHECK() ::qe::checkGLErrors(__FILE__, __func__, __LINE__)
#else
#define QE_GL_CHECK() ((void)0)
#endif

namespace qe {

// Reports every error GL holds (it keeps one per kind until asked) as one failed assertion;
// false when there was any.
bool checkGLErrors(const char* file, const char* function, int line);

}  // namespace qe

/*
 * Raises a GL error on purpose and checks who reports it: checkGLErrors() when called directly, or
 * a renderer call where QUILLORA_GL_CHECKS is defined.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/render/GLCheck.h"
#include "engine/render/Renderer.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

namespace {

class GLCheckTest : public qtest::GLTest {
protected:
    // An enum no GL knows: GL flags GL_INVALID_ENUM and keeps it until asked.
    static void provokeInvalidEnum() { glEnable(0x1234); }
};

TEST_F(GLCheckTest, PendingErrorsBecomeOneAssertionNamingTheCallAndAreThenCleared) {
    provokeInvalidEnum();
    {
        // The braces limit the expected assertion to this one call. The check after them must find
        // the error already consumed and return true.
        qtest::ExpectEngineAssertion reported("GL: GL_INVALID_ENUM in the calls before the end of TestBody", 1);
        EXPECT_FALSE(qe::checkGLErrors(__FILE__, __func__, __LINE__));
    }
    EXPECT_TRUE(qe::checkGLErrors(__FILE__, __func__, __LINE__));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLCheckTest, EveryRendererCallChecksInTheSanitizerBuildOnly) {
    provokeInvalidEnum();
#ifdef QUILLORA_GL_CHECKS
    {
        qtest::ExpectEngineAssertion reported("GL: GL_INVALID_ENUM in the calls before the end of setColorMask", 1);
        qe::Renderer::getInstance().setColorMask(true, true, true, true);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
#else
    // No check here: the error waits for whoever asks.
    qe::Renderer::getInstance().setColorMask(true, true, true, true);
    // Reading the error also clears it, so it is not left pending in the GL context for later
    // calls.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
#endif
}

}  // namespace

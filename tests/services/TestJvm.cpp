/*
 * Lets tests call static Java methods through JNI and turns what goes wrong into test failures.
 * Both call helpers get the environment from env(), look the method up, forward their variadic
 * arguments and then hand over to failOnException. The failures are non-fatal, so the test goes on
 * after them: without a JVM or method the void call just returns and the string call answers an
 * empty string.
 */
#include "tests/services/TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "engine/jni/JniHelper.h"
#include "host/JvmHost.h"

namespace testjvm {

JNIEnv* env() {
    const bool running = qhost::JvmHost::start(QUILLORA_SERVICES_TEST_JAVA_DIR, QUILLORA_LIBRARY_DIR);
    EXPECT_TRUE(running) << qhost::JvmHost::lastError();
    return running ? qe::JniHelper::getEnv() : nullptr;
}

namespace {

// Clears the exception before returning, since most JNI calls are not allowed while one is pending
// and callStaticString still converts its result afterwards.
void failOnException(JNIEnv* e, const char* method) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << method;
}

}  // namespace

// The variadic arguments must match the JNI signature in number and type; nothing here checks
// them.
void callStaticVoid(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    if (!e) return;
    qe::JniScopedMethod m(className, method, signature);
    if (!m.found()) {
        ADD_FAILURE() << "no method " << className << "." << method << signature;
        return;
    }
    va_list args;
    va_start(args, signature);
    e->CallStaticVoidMethodV(m.classID(), m.methodID(), args);
    va_end(args);
    failOnException(e, method);
}

std::string callStaticString(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    if (!e) return std::string();
    qe::JniScopedMethod m(className, method, signature);
    if (!m.found()) {
        ADD_FAILURE() << "no method " << className << "." << method << signature;
        return std::string();
    }
    va_list args;
    va_start(args, signature);
    qe::JniLocalRef<jobject> result(e, e->CallStaticObjectMethodV(m.classID(), m.methodID(), args));
    va_end(args);
    failOnException(e, method);
    return qe::JniHelper::jstringToString(e, static_cast<jstring>(result.get()));
}

}  // namespace testjvm

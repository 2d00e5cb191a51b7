#pragma once
#include <jni.h>

#include <string>

// The one JVM of this test binary, started on first use with the test doubles of the Android side
// on its class path and libquillora.so loaded into it. Every call here runs on the calling thread.
namespace testjvm {

// Starts the JVM once; fails the calling test when that is impossible.
JNIEnv* env();

// Calls a static Java method of a test double; a Java exception fails the calling test.
void callStaticVoid(const char* className, const char* method, const char* signature, ...);
std::string callStaticString(const char* className, const char* method, const char* signature, ...);

}  // namespace testjvm

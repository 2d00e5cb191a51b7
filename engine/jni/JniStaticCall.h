#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace qe {

// One call of a static Java method, the way every bridge to the Android side makes it: look the
// method up (missing means the call answers its failure value and nothing is called), add the
// arguments, call, read the result, and delete every local reference made on the way. A Java
// exception thrown by the method is cleared and counts as a failure, so it can never poison the
// next JNI call.
class JniStaticCall {
public:
    JniStaticCall(const char* className, const char* methodName, const char* signature);
    ~JniStaticCall();
    JniStaticCall(const JniStaticCall&) = delete;
    JniStaticCall& operator=(const JniStaticCall&) = delete;

    bool found() const { return env_ != nullptr; }

    // Arguments, in the order of the signature.
    JniStaticCall& text(const std::string& value);
    JniStaticCall& boolean(bool value);
    JniStaticCall& integer(int value);

    void callVoid();
    // `failure` when the method is missing or threw.
    bool callBoolean(bool failure = false);
    int callInt(int failure);
    // False when the method is missing, threw or answered null; otherwise `out` holds the text.
    bool callString(std::string& out);

private:
    bool finish();

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    std::vector<jvalue> arguments_;
    std::vector<jobject> localReferences_;
};

}  // namespace qe

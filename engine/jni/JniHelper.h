#pragma once
#include <jni.h>

#include <string>

namespace qe {

// What a static-method lookup answers. `classID` is a local reference owned by the caller:
// hand the info to JniHelper::releaseMethodInfo (or keep it in a JniScopedMethod) when done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's door to Java. Android's application layer gives the VM through JNI_OnLoad when it
// loads the library; the desktop host gives the VM it started. Without a VM every lookup answers
// "missing", so the game runs unchanged on a device (or a desktop) without the Java side.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when it is not attached yet (it is
    // detached again when the thread ends). Null when there is no VM or attaching fails.
    static JNIEnv* getEnv();

    // Looks up class `className` ("tessara/TessaraOstelActivity") and its static method. False
    // when there is no VM or either is missing; no Java exception is left pending then.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // Deletes the class reference of a successful lookup and clears the info.
    static void releaseMethodInfo(JniMethodInfo& info);

    // Java strings are UTF-16 and JNI's "UTF" functions speak a modified UTF-8 that differs from the
    // standard form for NUL and for characters beyond the basic plane (emoji in a player's name):
    // both directions therefore convert through UTF-16 themselves. Invalid UTF-8 becomes U+FFFD.
    static std::string jstringToString(JNIEnv* env, jstring text);
    // A new local reference (null when the VM is out of memory).
    static jstring newStringUTF(JNIEnv* env, const std::string& text);

    // Clears a pending Java exception; answers whether there was one.
    static bool clearPendingException(JNIEnv* env);
};

// Deletes a local reference when it goes out of scope, so every early return stays clean.
template <class T>
class JniLocalRef {
public:
    JniLocalRef(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~JniLocalRef() {
        if (env_ && object_) env_->DeleteLocalRef(object_);
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    T get() const { return object_; }

private:
    JNIEnv* env_;
    T object_;
};

// A static-method lookup whose class reference is deleted when it goes out of scope.
class JniScopedMethod {
public:
    JniScopedMethod(const char* className, const char* methodName, const char* signature) {
        found_ = JniHelper::getStaticMethodInfo(info_, className, methodName, signature);
    }
    ~JniScopedMethod() { JniHelper::releaseMethodInfo(info_); }
    JniScopedMethod(const JniScopedMethod&) = delete;
    JniScopedMethod& operator=(const JniScopedMethod&) = delete;

    bool found() const { return found_; }
    JNIEnv* env() const { return info_.env; }
    jclass classID() const { return info_.classID; }
    jmethodID methodID() const { return info_.methodID; }

private:
    JniMethodInfo info_;
    bool found_ = false;
};

}  // namespace qe

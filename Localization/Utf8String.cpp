/*
 * Both functions make one static call into the engine's Java helper class: find the method, turn
 * the text into a Java string, call, clear any pending exception, and only then use the result.
 */
#include "Localization/Utf8String.h"

#include "engine/jni/JniHelper.h"

namespace {
// The engine's Android utility class, beside the activity in the engine's Java package.
const char* const kEngineHelperClass = "org/vantrel/lib/VantrelHelper";
}  // namespace

int utf8StringLength(const std::string& text) {
    // The signature, one String in and an int out, must match the Java declaration exactly or the
    // lookup fails.
    qe::JniScopedMethod method(kEngineHelperClass, "utf8StringLength", "(Ljava/lang/String;)I");
    if (!method.found()) return 0;
    JNIEnv* env = method.env();
    qe::JniLocalRef<jstring> javaText(env, qe::JniHelper::newStringUTF(env, text));
    if (!javaText.get()) {
        // A failed conversion can leave an exception pending, and most JNI calls are not allowed
        // until it is cleared.
        qe::JniHelper::clearPendingException(env);
        return 0;
    }
    jint length = env->CallStaticIntMethod(method.classID(), method.methodID(), javaText.get());
    return qe::JniHelper::clearPendingException(env) ? 0 : length;
}

std::string utf8StringSubStringFromIndex(const std::string& text, int from, int to) {
    qe::JniScopedMethod method(kEngineHelperClass, "utf8StringSubStringFromIndex",
                               "(Ljava/lang/String;II)Ljava/lang/String;");
    if (!method.found()) return {};
    JNIEnv* env = method.env();
    qe::JniLocalRef<jstring> javaText(env, qe::JniHelper::newStringUTF(env, text));
    if (!javaText.get()) {
        qe::JniHelper::clearPendingException(env);
        return {};
    }
    qe::JniLocalRef<jstring> part(env, static_cast<jstring>(env->CallStaticObjectMethod(
                                           method.classID(), method.methodID(), javaText.get(), from, to)));
    // The exception test comes first so that it is cleared even when `part` is null.
    if (qe::JniHelper::clearPendingException(env) || !part.get()) return {};
    return qe::JniHelper::jstringToString(env, part.get());
}

/*
 * Gives native code on any thread a usable JNI environment, finds static Java methods, and
 * converts strings between Java and UTF-8. The VM pointer stored when the library loads is what
 * everything starts from; until then getEnv() answers null and lookups fail. Threads attached here
 * are detached automatically when they end. After a successful getStaticMethodInfo() the caller
 * makes its call and then hands the info to releaseMethodInfo() on the same thread, because the
 * environment and the class reference are local to it.
 */
#include "engine/jni/JniHelper.h"

#include <pthread.h>

#include <atomic>

#include "engine/jni/Utf16.h"

namespace qe {

namespace {

std::atomic<JavaVM*> javaVM{nullptr};
pthread_key_t detachKey;
pthread_once_t detachKeyOnce = PTHREAD_ONCE_INIT;

// A thread we attached must detach before it ends, or the VM waits for it forever at shutdown.
void detachThread(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }
// The system runs detachThread at thread exit only where the key's value isn't null, and passes it
// that value.
void createDetachKey() { pthread_key_create(&detachKey, detachThread); }

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    // Threads the VM already knows leave here, so their key stays unset and they are never
    // detached by this code.
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    // Several threads may attach at once; the key must be created a single time and before it is
    // first set.
    pthread_once(&detachKeyOnce, createDetachKey);
    pthread_setspecific(detachKey, vm);
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Cleared first, so a failed lookup leaves nothing from an earlier one behind.
    info = JniMethodInfo();
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass classID = env->FindClass(className);
    // The exception check has to come first: with the operands swapped, a null class would skip it
    // and leave the exception pending, and most JNI calls aren't allowed in that state.
    if (clearPendingException(env) || !classID) {
        if (classID) env->DeleteLocalRef(classID);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (clearPendingException(env) || !methodID) {
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

void JniHelper::releaseMethodInfo(JniMethodInfo& info) {
    if (info.env && info.classID) info.env->DeleteLocalRef(info.classID);
    // Emptying the info makes a second release do nothing.
    info = JniMethodInfo();
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    // Read as UTF-16 because JNI's own UTF calls use a modified form, in which an emoji takes six
    // bytes instead of four. The units aren't guaranteed a terminator, hence the separate length.
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearPendingException(env);
        return std::string();
    }
    static_assert(sizeof(jchar) == sizeof(char16_t), "Java chars are UTF-16 code units");
    std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

// Takes standard UTF-8, which JNI's NewStringUTF doesn't accept in full, and goes through UTF-16
// instead. The result is a local reference, null on failure with the exception already cleared.
jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    static const jchar kNoUnits = 0;
    jstring result = env->NewString(units.empty() ? &kNoUnits : reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (clearPendingException(env)) return nullptr;
    return result;
}

// True means an exception was pending and the preceding call failed; its details are dropped.
bool JniHelper::clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace qe

// Android's application layer loads the library with System.loadLibrary; the VM introduces itself
// here before any Java code can call into the game.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    qe::JniHelper::setJavaVM(vm);
    // Tells the VM which JNI version the library needs, the same one getEnv() asks for.
    return JNI_VERSION_1_6;
}

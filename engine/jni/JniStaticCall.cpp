/*
 * Makes one static Java call from a lookup, a list of arguments and a single checked result. A
 * null `env_` marks a failed lookup: the argument methods still run, but every call method then
 * answers its failure value. Each call method asks finish() about an exception before trusting
 * what Java returned.
 */
#include "engine/jni/JniStaticCall.h"

#include "engine/jni/JniHelper.h"

namespace qe {

JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, methodName, signature)) return;
    env_ = info.env;
    // The class reference passes to this object, so the destructor deletes it and
    // releaseMethodInfo is not called here.
    class_ = info.classID;
    method_ = info.methodID;
}

JniStaticCall::~JniStaticCall() {
    if (!env_) return;
    for (jobject reference : localReferences_) env_->DeleteLocalRef(reference);
    env_->DeleteLocalRef(class_);
}

// An argument is pushed even when the string could not be made, as null, so the later ones keep
// their places in the signature.
JniStaticCall& JniStaticCall::text(const std::string& value) {
    jvalue argument;
    argument.l = nullptr;
    if (env_) {
        argument.l = JniHelper::newStringUTF(env_, value);
        if (argument.l) localReferences_.push_back(argument.l);
    }
    arguments_.push_back(argument);
    return *this;
}

JniStaticCall& JniStaticCall::boolean(bool value) {
    jvalue argument;
    argument.z = value ? JNI_TRUE : JNI_FALSE;
    arguments_.push_back(argument);
    return *this;
}

JniStaticCall& JniStaticCall::integer(int value) {
    jvalue argument;
    argument.i = value;
    arguments_.push_back(argument);
    return *this;
}

bool JniStaticCall::finish() { return !JniHelper::clearPendingException(env_); }

void JniStaticCall::callVoid() {
    if (!env_) return;
    env_->CallStaticVoidMethodA(class_, method_, arguments_.data());
    finish();
}

bool JniStaticCall::callBoolean(bool failure) {
    if (!env_) return failure;
    const jboolean result = env_->CallStaticBooleanMethodA(class_, method_, arguments_.data());
    // A value returned while an exception was pending means nothing, so finish() is asked first.
    return finish() ? result == JNI_TRUE : failure;
}

int JniStaticCall::callInt(int failure) {
    if (!env_) return failure;
    const jint result = env_->CallStaticIntMethodA(class_, method_, arguments_.data());
    return finish() ? result : failure;
}

// `out` is written only on success; on false it keeps its old text.
bool JniStaticCall::callString(std::string& out) {
    if (!env_) return false;
    jobject result = env_->CallStaticObjectMethodA(class_, method_, arguments_.data());
    if (!finish()) {
        if (result) env_->DeleteLocalRef(result);
        return false;
    }
    if (!result) return false;
    out = JniHelper::jstringToString(env_, static_cast<jstring>(result));
    env_->DeleteLocalRef(result);
    return true;
}

}  // namespace qe

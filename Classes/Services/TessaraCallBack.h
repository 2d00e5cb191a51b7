#pragma once
#include <jni.h>

#include <functional>

// The way in for everything the Android side reports: the exported entry points
// (Java_tessara_TessaraCallBack_nativeOn..., Java_org_vantrel_lib_VantrelActivity_...) hand their
// work here. Game code runs on the main thread only and takes no locks, so a call made on the main
// thread runs at once (observers see the answer before the Java call returns), and a call from any
// other thread is queued for the main thread's next frame instead of running beside it.
namespace TessaraCallBack {

// `work` receives the text of `json` (null for a null Java string), copied before any hand-over.
void deliver(JNIEnv* env, jstring json, std::function<void(const char* json)> work);
void deliver(std::function<void()> work);

}  // namespace TessaraCallBack

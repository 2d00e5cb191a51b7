#include "host/JvmHost.h"

#include <dlfcn.h>
#include <jni.h>

#include <vector>

#include "engine/jni/JniHelper.h"

namespace qhost {

namespace {

bool started = false;
bool attempted = false;
std::string error;

bool loadGameLibrary(JNIEnv* env) {
    qe::JniScopedMethod load("org/vantrel/lib/GameLibrary", "load", "()V");
    if (!load.found()) return false;
    env->CallStaticVoidMethod(load.classID(), load.methodID());
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        return false;
    }
    return true;
}

}  // namespace

bool JvmHost::start(const std::string& classPath, const std::string& libraryDir, const std::string& servicesDir) {
    if (attempted) return started;
    attempted = true;

    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string libraryPathOption = "-Djava.library.path=" + libraryDir;
    // -Xrs keeps the VM's hands off the process's signals (the host's and the sanitizers' own).
    std::string servicesDirOption = "-Dquillora.services.dir=" + servicesDir;
    std::string reduceSignals = "-Xrs";
    std::vector<JavaVMOption> options(4);
    options[0].optionString = classPathOption.data();
    options[1].optionString = libraryPathOption.data();
    options[2].optionString = servicesDirOption.data();
    options[3].optionString = reduceSignals.data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    // Opened here rather than linked, so that runs without the services never map it.
    void* jvmLibrary = dlopen(QUILLORA_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
    auto createJavaVM = jvmLibrary ? reinterpret_cast<CreateJavaVM>(dlsym(jvmLibrary, "JNI_CreateJavaVM")) : nullptr;
    if (!createJavaVM) {
        const char* reason = dlerror();
        error = std::string("cannot open ") + QUILLORA_JVM_LIBRARY + ": " + (reason ? reason : "no JNI_CreateJavaVM");
        return false;
    }
    JavaVM* vm = nullptr;
    void* envPointer = nullptr;
    const jint result = createJavaVM(&vm, &envPointer, &args);
    if (result != JNI_OK) {
        error = "JNI_CreateJavaVM failed with " + std::to_string(result);
        return false;
    }
    qe::JniHelper::setJavaVM(vm);
    if (!loadGameLibrary(static_cast<JNIEnv*>(envPointer))) {
        // Without the library Java could not answer the game: behave as if there were no SDK.
        qe::JniHelper::setJavaVM(nullptr);
        error = "org.vantrel.lib.GameLibrary could not load libquillora.so from " + libraryDir;
        return false;
    }
    started = true;
    error.clear();
    return true;
}

bool JvmHost::isRunning() { return started; }

std::string JvmHost::gameLibraryDirectory() {
    Dl_info info{};
    // Any function of the game library tells where the loader found it.
    if (!dladdr(reinterpret_cast<void*>(&qe::JniHelper::setJavaVM), &info) || !info.dli_fname) return std::string();
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const std::string& JvmHost::lastError() { return error; }

}  // namespace qhost

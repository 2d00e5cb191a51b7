/*
 * Drives the two Java test doubles by calling their static methods through testjvm, turning C
 * strings into Java strings that live for one call. Classes, methods and signatures are looked up
 * by text at run time, so a rename on the Java side shows up only when a test runs.
 */
#include "tests/services/SdkDouble.h"

#include "engine/jni/JniHelper.h"
#include "tests/services/TestJvm.h"

namespace sdkdouble {

namespace {

constexpr const char* kActivity = "tessara/TessaraOstelActivity";
constexpr const char* kUtilities = "localnotification/Utilities";

// A Java string for the length of one call (null stays null).
class JavaText {
public:
    explicit JavaText(const char* text)
        : env_(testjvm::env()), text_(text && env_ ? qe::JniHelper::newStringUTF(env_, text) : nullptr) {}
    ~JavaText() {
        if (text_) env_->DeleteLocalRef(text_);
    }
    // A copy would delete the same local reference a second time.
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;
    operator jstring() const { return text_; }

private:
    // Has to stay declared before text_: members are initialised in declaration order, and the
    // initialiser of text_ reads env_.
    JNIEnv* env_;
    jstring text_;
};

constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

void reset() { testjvm::callStaticVoid(kActivity, "reset", "()V"); }

std::string takeCalls() { return testjvm::callStaticString(kActivity, "takeCalls", "()Ljava/lang/String;"); }

void answer(const char* method, const char* value) {
    // The JavaText temporaries live until the end of the full expression, so their references stay
    // valid during the Java call. The casts pass the jstring itself instead of the wrapper object.
    testjvm::callStaticVoid(kActivity, "answer", kTwoTexts, static_cast<jstring>(JavaText(method)),
                            static_cast<jstring>(JavaText(value)));
}

void callBackOn(const char* method, const char* nativeMethod, const char* json) {
    testjvm::callStaticVoid(kActivity, "callBackOn", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                            static_cast<jstring>(JavaText(method)), static_cast<jstring>(JavaText(nativeMethod)),
                            static_cast<jstring>(JavaText(json)));
}

void callBack(const char* nativeMethod, const char* json) {
    testjvm::callStaticVoid(kActivity, "callBack", kTwoTexts, static_cast<jstring>(JavaText(nativeMethod)),
                            static_cast<jstring>(JavaText(json)));
}

void callBackFromOtherThread(const char* nativeMethod, const char* json) {
    testjvm::callStaticVoid(kActivity, "callBackFromOtherThread", kTwoTexts,
                            static_cast<jstring>(JavaText(nativeMethod)), static_cast<jstring>(JavaText(json)));
}

std::string takeLocalNotificationCalls() {
    return testjvm::callStaticString(kUtilities, "takeCalls", "()Ljava/lang/String;");
}

void receiveLocalNotification(const char* text) {
    testjvm::callStaticVoid(kUtilities, "receive", "(Ljava/lang/String;)V", static_cast<jstring>(JavaText(text)));
}

void receiveLocalNotificationFromOtherThread(const char* text) {
    testjvm::callStaticVoid(kUtilities, "receiveFromOtherThread", "(Ljava/lang/String;)V",
                            static_cast<jstring>(JavaText(text)));
}

}  // namespace sdkdouble

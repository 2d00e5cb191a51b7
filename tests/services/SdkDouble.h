#pragma once
#include <string>

// Controls of the Java test doubles of the Android side (tests/services/java). Null texts travel
// as Java nulls.
namespace sdkdouble {

// Clears the services double's calls, answers and scripted call backs.
void reset();
// The services double's calls since the last take, one "method(arg|arg)" a line.
std::string takeCalls();
// What `method` answers from now on ("true", "7", a JSON text, or null).
void answer(const char* method, const char* value);
// Makes the double call TessaraCallBack.<nativeMethod>(json) when `method` is called.
void callBackOn(const char* method, const char* nativeMethod, const char* json);
// Java calls the game's entry point TessaraCallBack.<nativeMethod> with `json` (ignored by the
// entry points without text), on this thread or on a Java thread of its own.
void callBack(const char* nativeMethod, const char* json);
void callBackFromOtherThread(const char* nativeMethod, const char* json);

// The local-notification double.
std::string takeLocalNotificationCalls();
void receiveLocalNotification(const char* text);
void receiveLocalNotificationFromOtherThread(const char* text);

}  // namespace sdkdouble

/*
 * Each static operation here becomes one JNI call of a static Java method, with its descriptor
 * spelled out by hand and its arguments appended in descriptor order. Overloads that take engine
 * arrays or dictionaries serialise them and pass on to the text overload, which makes the call.
 * Text answers come back through callString and, where they hold JSON, go through
 * TessaraJsonReader into engine objects. The lazily built singleton holds what must outlive a
 * call: the private notification centre, the last known network status and the last requested
 * banner size. None of it is locked, so it relies on use from the main thread.
 */
#include "Classes/Services/TessaraCaller.h"

#include <cstdarg>
#include <sstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Classes/Services/TessaraDeviceID.h"
#include "Classes/Services/TessaraDownloadEntry.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraNetworkStatus.h"
#include "Classes/Services/TessaraNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/jni/JniStaticCall.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"

namespace {

// JNI wants the class name with slashes, not the dots of Java source.
constexpr const char* kActivityClass = "tessara/TessaraOstelActivity";

// Built by the first getInstance() and reset by purgeInstance(). The pointer has no
// synchronisation, so both belong on the main thread.
TessaraCaller* instance = nullptr;

qe::JniStaticCall sdk(const char* method, const char* signature) {
    return qe::JniStaticCall(kActivityClass, method, signature);
}

void callVoid(const char* method, const char* signature) { sdk(method, signature).callVoid(); }

void callVoidWithText(const char* method, const std::string& text) {
    sdk(method, "(Ljava/lang/String;)V").text(text).callVoid();
}

// False can mean that Java answered false or that the method is missing. A caller that must tell
// the two apart asks hasSdkMethod first.
bool callBooleanWithText(const char* method, const std::string& text) {
    return sdk(method, "(Ljava/lang/String;)Z").text(text).callBoolean();
}

bool callBooleanWithTexts(const char* method, const std::string& first, const std::string& second) {
    return sdk(method, "(Ljava/lang/String;Ljava/lang/String;)Z").text(first).text(second).callBoolean();
}

// A text answer as an engine string; null when the method is missing or answered null.
// (Takes the call both as the temporary made by sdk() and as the reference its argument adders answer.)
template <class Call>
qe::String* callString(Call&& call) {
    // Filled in only when the call reports an answer. An empty Java text still gives an engine
    // string, so callers for whom empty means absent must test the length themselves, as
    // getPushDeviceToken does.
    std::string answer;
    return call.callString(answer) ? qe::String::create(answer) : nullptr;
}

// The variadic forms' texts, up to the terminating null, as a JSON array.
std::string idsToJson(const char* first, va_list rest) {
    // The loop stops only at a null pointer, so the caller's list must end with one; without it
    // va_arg would read past the arguments. The texts "a", "b", nullptr give ["a","b"], and a null
    // first id gives an empty array. Calling va_end stays the job of the function that called
    // va_start.
    qe::Array* ids = qe::Array::create();
    for (const char* id = first; id; id = va_arg(rest, const char*)) ids->addObject(qe::String::create(id));
    return ArrayToJson(ids);
}

// No answer and an answer that is not an array both end as null. Otherwise the outer array is
// parsed first, and its elements are then turned into TessaraDownloadEntry objects in a second
// step.
qe::Array* downloadEntries(qe::String* answer) {
    qe::Array* texts = answer ? TessaraJsonReader::parseArray(answer->getCString()) : nullptr;
    return texts ? TessaraJsonReader::messagesFromTexts<TessaraDownloadEntry>(texts) : nullptr;
}

std::string base64(const qe::Data* data) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const uint8_t* bytes = data->getBytes();
    const size_t size = data->getSize();
    std::string out;
    // The exact final length: every started group of three bytes makes four characters, so 4 bytes
    // give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Packs up to three bytes into 24 bits, first byte highest, with zeros for those past the
        // end. The single byte 0x4D gives 0x4D0000, whose top two six-bit groups are 19 and 16, so
        // the output is "TQ==".
        const uint32_t chunk = (uint32_t(bytes[i]) << 16) | (i + 1 < size ? uint32_t(bytes[i + 1]) << 8 : 0) |
                               (i + 2 < size ? uint32_t(bytes[i + 2]) : 0);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        // A group always has its first two characters; the third needs a second byte and the
        // fourth a third byte. Padding therefore appears only in the last group: one '=' for two
        // leftover bytes, two for one.
        out += i + 1 < size ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < size ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// The decimal text of the numbers a bundle field may hold: integers plainly, reals with the
// stream's default six significant digits.
bool numberText(const qe::Ref* value, std::string& out) {
    // A fresh stream per call keeps the default formatting: the real 0.1234567 becomes "0.123457"
    // and 1234567.0 becomes "1.23457e+06". Callers that need more digits must put the number in as
    // a text.
    std::ostringstream text;
    if (auto* number = qe::as<const Number<int>>(value)) {
        text << number->getValue();
    } else if (auto* integer = qe::as<const qe::Integer>(value)) {
        text << integer->getValue();
    } else if (auto* real = qe::as<const Number<double>>(value)) {
        text << real->getValue();
    } else if (auto* single = qe::as<const Number<float>>(value)) {
        text << single->getValue();
    } else {
        // Any other type is refused with `out` untouched, which tells fbConstructAPIparam to leave
        // the entry out of the fields.
        return false;
    }
    out = text.str();
    return true;
}

// Both texts go in with explicit lengths, so a zero byte inside one does not cut it short. The
// value is written as a JSON string even when it came from a number.
void writePair(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& key, const std::string& value) {
    writer.StartObject();
    writer.Key("key");
    writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.Key("value");
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    writer.EndObject();
}

// An element does not say which of its two key members is in use, so the dictionary's key type has
// to come along. An integer key 7 becomes "7".
std::string keyText(const qe::Dictionary::Element& element, qe::Dictionary::KeyType type) {
    return type == qe::Dictionary::KeyType::Int ? std::to_string(element.intKey) : element.strKey;
}

}  // namespace

// Any static call that needs the instance may be the one that builds it, including one made after
// purgeInstance().
TessaraCaller* TessaraCaller::getInstance() {
    if (!instance) instance = new TessaraCaller();
    return instance;
}

// Clearing the pointer lets the next getInstance() build a new object instead of returning a
// deleted one. The new one starts with its own notification centre, so earlier registrations are
// not carried over, and with banner size 0. Pointers kept from before the purge are no longer
// valid.
void TessaraCaller::purgeInstance() {
    delete instance;
    instance = nullptr;
}

// The centre is retained by hand because create() alone does not give this object a lasting
// reference; the destructor releases it. A first network status is set here so that
// getNetworkStatus() has one to return before any report has arrived.
TessaraCaller::TessaraCaller() {
    notificationCenter_ = qe::NotificationCenter::create();
    notificationCenter_->retain();
    setNetworkStatus(TessaraNetworkStatus::create());
}

// Gives back the references taken in the constructor and in setNetworkStatus.
TessaraCaller::~TessaraCaller() {
    qe::releaseAndNull(networkStatus_);
    qe::releaseAndNull(notificationCenter_);
}

void TessaraCaller::addObserver(qe::Ref* target, qe::NotificationCenter::Handler handler, const std::string& name,
                                qe::Ref* object) {
    getInstance()->internal_addObserver(target, std::move(handler), name, object);
}

void TessaraCaller::removeObserver(qe::Ref* target, const std::string& name) {
    getInstance()->internal_removeObserver(target, name);
}

void TessaraCaller::removeAllObservers(qe::Ref* target) {
    getInstance()->notificationCenter_->removeAllObservers(target);
}

// The status is stored first so that an observer calling getNetworkStatus() inside its handler
// sees the new one. Only this function does that: posting through internal_postNotification
// reaches the observers but leaves the stored status as it was.
void TessaraCaller::postNotification(const std::string& name, qe::Ref* object) {
    TessaraCaller* caller = getInstance();
    if (name == TESSARA_NETWORK_DID_CHANGE_STATUS_NOTIFICATION) caller->networkDidChangeStatus(object);
    caller->internal_postNotification(name, object);
}

void TessaraCaller::internal_addObserver(qe::Ref* target, qe::NotificationCenter::Handler handler,
                                         const std::string& name, qe::Ref* object) {
    notificationCenter_->addObserver(target, std::move(handler), name, object);
}

void TessaraCaller::internal_removeObserver(qe::Ref* target, const std::string& name) {
    notificationCenter_->removeObserver(target, name);
}

void TessaraCaller::internal_postNotification(const std::string& name, qe::Ref* object) {
    notificationCenter_->postNotification(name, object);
}

// A null or an object of another type leaves the stored status alone, yet postNotification still
// hands that same object to the observers, so they must be ready for a null.
void TessaraCaller::networkDidChangeStatus(qe::Ref* object) {
    // An unreadable status (posted as null) says nothing about the network: keep the last one
    // known rather than leaving every reader of getNetworkStatus() a null.
    if (auto* status = qe::as<TessaraNetworkStatus>(object)) setNetworkStatus(status);
}

// Keeps a reference to the new status and drops the old one. There is no null check here; keeping
// null out is left to callers, as networkDidChangeStatus does.
void TessaraCaller::setNetworkStatus(TessaraNetworkStatus* status) { qe::assignRetained(networkStatus_, status); }

// --- Ads

void TessaraCaller::setBlockTakeOver(bool block) { sdk("tessara_setBlockTakeOver", "(Z)V").boolean(block).callVoid(); }

void TessaraCaller::setBlockAd(bool block) { sdk("tessara_setBlockAd", "(Z)V").boolean(block).callVoid(); }

void TessaraCaller::removeAd() { callVoid("tessara_removeAd", "()V"); }

void TessaraCaller::setBannerAlign(TESSARA_BANNER_ALIGN align) {
    sdk("tessara_setBannerAlign", "(I)V").integer(align).callVoid();
}

// The size is remembered on the instance before the SDK is told, so getBannerSize() answers the
// last requested size even when the Java method is missing. It says nothing about the banner
// actually shown.
void TessaraCaller::setBannerSize(TESSARA_BANNER_SIZE size) {
    getInstance()->bannerSize_ = size;
    sdk("tessara_setBannerSize", "(I)V").integer(size).callVoid();
}

// A literal nullptr for the parameters picks this overload rather than the text one, because a
// pointer conversion beats building a std::string, and so it travels as "{}".
void TessaraCaller::loadBannerAdWithName(const std::string& name, qe::Dictionary* params) {
    loadBannerAdWithName(name, DictionaryToJson(params));
}

void TessaraCaller::loadBannerAdWithName(const std::string& name, const std::string& paramsJson) {
    sdk("tessara_loadBannerAdWithName", "(Ljava/lang/String;Ljava/lang/String;)V")
        .text(name)
        .text(paramsJson)
        .callVoid();
}

void TessaraCaller::loadTakeoverForName(const std::string& name, const std::string& name2, qe::Dictionary* params) {
    loadTakeoverForName(name, name2, DictionaryToJson(params));
}

// All three arguments are Java strings, so neither the compiler nor the descriptor notices a swap;
// the order of the text() calls is what the Java method receives.
void TessaraCaller::loadTakeoverForName(const std::string& name, const std::string& name2,
                                        const std::string& paramsJson) {
    sdk("tessara_loadTakeoverForName", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .text(name)
        .text(name2)
        .text(paramsJson)
        .callVoid();
}

bool TessaraCaller::hasTakeover(const std::string& name) { return callBooleanWithText("tessara_hasTakeover", name); }

// --- Purchases

void TessaraCaller::queryProductPackagesByIdsArray(qe::Array* ids) { queryProductPackagesByIdsArray(ArrayToJson(ids)); }

void TessaraCaller::queryProductPackagesByIdsArray(const std::string& idsJson) {
    callVoidWithText("tessara_queryProductPackagesByIdsArray", idsJson);
}

// The ids are copied into a JSON text before va_end, so nothing refers to the argument list once
// the SDK is called. End the list with nullptr rather than a plain 0, which would be passed as an
// int.
void TessaraCaller::queryProductPackagesByIds(const char* id, ...) {
    va_list rest;
    va_start(rest, id);
    const std::string json = idsToJson(id, rest);
    va_end(rest);
    queryProductPackagesByIdsArray(json);
}

void TessaraCaller::queryProductsByIdsArray(qe::Array* ids) { queryProductsByIdsArray(ArrayToJson(ids)); }

void TessaraCaller::queryProductsByIdsArray(const std::string& idsJson) {
    callVoidWithText("tessara_queryProductsByIdsArray", idsJson);
}

// Same walk over the arguments as queryProductPackagesByIds, but it ends in a different SDK
// method, so product ids and package ids must not be mixed up.
void TessaraCaller::queryProductsByIds(const char* id, ...) {
    va_list rest;
    va_start(rest, id);
    const std::string json = idsToJson(id, rest);
    va_end(rest);
    queryProductsByIdsArray(json);
}

void TessaraCaller::purchaseWithPackageId(const std::string& packageId) {
    callVoidWithText("tessara_purchaseWithPackageId", packageId);
}

void TessaraCaller::restorePurchase() { callVoid("tessara_restorePurchase", "()V"); }

// --- App state

bool TessaraCaller::appState_saveWithOwner(const std::string& owner) {
    return callBooleanWithText("tessara_saveWithOwner", owner);
}

bool TessaraCaller::appState_backupWithOwner(const std::string& owner) {
    return callBooleanWithText("tessara_backupWithOwner", owner);
}

bool TessaraCaller::appState_restoreWithOwner(const std::string& owner) {
    return callBooleanWithText("tessara_restoreWithOwner", owner);
}

// Null covers three cases: the method is missing, it answered null, or its text was not a JSON
// array.
qe::Array* TessaraCaller::appState_getNamesWithOwner(const std::string& owner) {
    qe::String* names =
        callString(sdk("tessara_getNamesWithOwner", "(Ljava/lang/String;)Ljava/lang/String;").text(owner));
    return names ? TessaraJsonReader::parseArray(names->getCString()) : nullptr;
}

// The owner comes last here and in the other calls that take a name. As all are plain texts, a
// swapped pair would still compile.
bool TessaraCaller::appState_setWithName(const std::string& name, const std::string& value, const std::string& owner) {
    return sdk("tessara_setWithName", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z")
        .text(name)
        .text(value)
        .text(owner)
        .callBoolean();
}

// A stored empty text comes back as an empty string, not as null, so a null test separates "no
// value" from "empty value".
qe::String* TessaraCaller::appState_getWithName(const std::string& name, const std::string& owner) {
    return callString(
        sdk("tessara_getWithName", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;").text(name).text(owner));
}

bool TessaraCaller::appState_unsetWithName(const std::string& name, const std::string& owner) {
    return callBooleanWithTexts("tessara_unsetWithName", name, owner);
}

bool TessaraCaller::appState_containsName(const std::string& name, const std::string& owner) {
    return callBooleanWithTexts("tessara_containsName", name, owner);
}

void TessaraCaller::appState_restoreConflictFromServerData() {
    callVoid("tessara_restoreConflictFromServerData", "()V");
}

void TessaraCaller::appState_replaceConflictFromLocalData() { callVoid("tessara_replaceConflictFromLocalData", "()V"); }

qe::String* TessaraCaller::appState_getAnonymousOwner() {
    return callString(sdk("tessara_anonymousOwner", "()Ljava/lang/String;"));
}

// --- Downloads

bool TessaraCaller::downloadManager_downloadWithFileName(const std::string& fileName, const std::string& url,
                                                         const std::string& checksum, qe::Dictionary* cargo) {
    return downloadManager_downloadWithFileName(fileName, url, checksum, DictionaryToJson(cargo));
}

// The descriptor lists four strings, one for each text() call below; adding an argument means
// changing both, along with the Java method.
bool TessaraCaller::downloadManager_downloadWithFileName(const std::string& fileName, const std::string& url,
                                                         const std::string& checksum, const std::string& cargoJson) {
    return sdk("tessara_downloadManagerDownloadFile",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z")
        .text(fileName)
        .text(url)
        .text(checksum)
        .text(cargoJson)
        .callBoolean();
}

bool TessaraCaller::downloadManager_pauseWithFileName(const std::string& fileName) {
    return callBooleanWithText("tessara_downloadManagerPause", fileName);
}

bool TessaraCaller::downloadManager_resumeWithFileName(const std::string& fileName) {
    return callBooleanWithText("tessara_downloadManagerResume", fileName);
}

bool TessaraCaller::downloadManager_cancelWithFileName(const std::string& fileName) {
    return callBooleanWithText("tessara_downloadManagerCancel", fileName);
}

void TessaraCaller::downloadManager_pauseAll() { callVoid("tessara_downloadManagerPauseAll", "()V"); }

void TessaraCaller::downloadManager_resumeAll() { callVoid("tessara_downloadManagerResumeAll", "()V"); }

// Uses the array query with a single name, so "a.zip" is sent as ["a.zip"] and the result is still
// an array, not one entry.
qe::Array* TessaraCaller::downloadManager_query(const std::string& fileName) {
    qe::Array* names = qe::Array::create();
    names->addObject(qe::String::create(fileName));
    return downloadManager_queryArray(names);
}

qe::Array* TessaraCaller::downloadManager_queryArray(qe::Array* fileNames) {
    return downloadManager_queryArray(ArrayToJson(fileNames));
}

qe::Array* TessaraCaller::downloadManager_queryArray(const std::string& fileNamesJson) {
    return downloadEntries(
        callString(sdk("tessara_downloadManagerQuery", "(Ljava/lang/String;)Ljava/lang/String;").text(fileNamesJson)));
}

qe::Array* TessaraCaller::downloadManager_queryAll() {
    return downloadEntries(callString(sdk("tessara_downloadManagerQueryAll", "()Ljava/lang/String;")));
}

// --- Facebook

void TessaraCaller::facebookLoginWithReadPermissions() { callVoid("tessara_facebookLoginWithReadPermissions", "()V"); }

void TessaraCaller::facebookLoginWithReadPermissions(qe::Array* permissions) {
    facebookLoginWithReadPermissions(ArrayToJson(permissions));
}

// Shares its Java name with the form without arguments; only the descriptor,
// "(Ljava/lang/String;)V" against "()V", chooses between the two Java overloads.
void TessaraCaller::facebookLoginWithReadPermissions(const std::string& permissionsJson) {
    callVoidWithText("tessara_facebookLoginWithReadPermissions", permissionsJson);
}

void TessaraCaller::facebookLoginWithPublishPermissions(qe::Array* permissions) {
    facebookLoginWithPublishPermissions(ArrayToJson(permissions));
}

void TessaraCaller::facebookLoginWithPublishPermissions(const std::string& permissionsJson) {
    callVoidWithText("tessara_facebookLoginWithPublishPermissions", permissionsJson);
}

void TessaraCaller::facebookLogout() { callVoid("tessara_facebookLogout", "()V"); }

bool TessaraCaller::isFacebookLoggedIn() { return sdk("tessara_isFacebookLoggedIn", "()Z").callBoolean(); }

// The two dictionaries are encoded differently: the cargo as plain JSON, the parameters as the
// bundle built by fbConstructAPIparam. Callers of the text overload must supply the parameters
// already in bundle form.
void TessaraCaller::facebookShowDialog(const std::string& dialog, qe::Dictionary* cargo, qe::Dictionary* params) {
    facebookShowDialog(dialog, DictionaryToJson(cargo), fbConstructAPIparam(params));
}

// The null parameters become "{}" in fbConstructAPIparam.
void TessaraCaller::facebookShowDialog(const std::string& dialog, qe::Dictionary* cargo) {
    facebookShowDialog(dialog, cargo, nullptr);
}

void TessaraCaller::facebookShowDialog(const std::string& dialog, const std::string& cargoJson,
                                       const std::string& paramsBundle) {
    sdk("tessara_facebookShowDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V")
        .text(dialog)
        .text(cargoJson)
        .text(paramsBundle)
        .callVoid();
}

void TessaraCaller::facebookExecuteApi(const std::string& graphPath, qe::Array* permissions, qe::Dictionary* params,
                                       qe::Dictionary* cargo, TESSARA_FACEBOOK_HTTPMETHOD method) {
    facebookExecuteApi(graphPath, ArrayToJson(permissions), fbConstructAPIparam(params), DictionaryToJson(cargo),
                       method);
}

// The parameters come before the cargo here, the reverse of facebookShowDialog. Both are JSON
// texts, so a mix-up would compile and only show on the Java side.
void TessaraCaller::facebookExecuteApi(const std::string& graphPath, const std::string& permissionsJson,
                                       const std::string& paramsBundle, const std::string& cargoJson, int method) {
    sdk("tessara_facebookExecuteApi", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V")
        .text(graphPath)
        .text(permissionsJson)
        .text(paramsBundle)
        .text(cargoJson)
        .integer(method)
        .callVoid();
}

// The writer streams its output, so the two arrays cannot be filled side by side and the
// dictionary is walked once for each. A text "hi" under "m", the number 3 under "n" and the byte
// 0x4D under "b" give
// {"BUNDLE_FIELDS":[{"key":"m","value":"hi"},{"key":"n","value":"3"}],"BUNDLE_BINARY":[{"key":"b","value":"TQ=="}]}.
// An empty dictionary still writes both arrays, empty, unlike a null one.
std::string TessaraCaller::fbConstructAPIparam(qe::Dictionary* params) {
    if (!params) return "{}";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("BUNDLE_FIELDS");
    writer.StartArray();
    for (const qe::Dictionary::Element& element : *params) {
        std::string text;
        if (auto* value = qe::as<qe::String>(element.object)) {
            // Texts pass through as they are; anything that is neither text nor number is skipped
            // here, and the second walk picks up the binary ones. Values of any other type, such
            // as nested containers, reach neither array.
            writePair(writer, keyText(element, params->getKeyType()), value->getString());
        } else if (numberText(element.object, text)) {
            writePair(writer, keyText(element, params->getKeyType()), text);
        }
    }
    writer.EndArray();
    writer.Key("BUNDLE_BINARY");
    writer.StartArray();
    for (const qe::Dictionary::Element& element : *params) {
        if (auto* data = qe::as<qe::Data>(element.object))
            writePair(writer, keyText(element, params->getKeyType()), base64(data));
    }
    writer.EndArray();
    writer.EndObject();
    // Copies the text out with its size, because the buffer dies with this function.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// --- Events

void TessaraCaller::reportTessaraAppEvent(const std::string& name) { reportTessaraAppEvent(name, "{}"); }

void TessaraCaller::reportTessaraAppEvent(const std::string& name, qe::Dictionary* params) {
    reportTessaraAppEvent(name, DictionaryToJson(params));
}

void TessaraCaller::reportTessaraAppEvent(const std::string& name, const std::string& paramsJson) {
    sdk("tessara_reportTessaraAppEvent", "(Ljava/lang/String;Ljava/lang/String;)V")
        .text(name)
        .text(paramsJson)
        .callVoid();
}

void TessaraCaller::executeAPI(const std::string& name, qe::Dictionary* params) {
    executeAPI(name, DictionaryToJson(params));
}

void TessaraCaller::executeAPI(const std::string& name, const std::string& paramsJson) {
    sdk("tessara_executeAPI", "(Ljava/lang/String;Ljava/lang/String;)V").text(name).text(paramsJson).callVoid();
}

// --- State

bool TessaraCaller::isReady() { return sdk("tessara_isReady", "()Z").callBoolean(); }

int TessaraCaller::getAppStatus() {
    // The 1 passed to callInt is the answer when the call cannot be made.
    const int status = sdk("tessara_getAppStatus", "()I").callInt(1);
    // Values outside the range are folded to 1 as well, so 0 and 4 both give 1, and callers can
    // switch on three cases only.
    return status >= 1 && status <= 3 ? status : 1;
}

// Null when the SDK gives no text; otherwise the result is whatever TessaraDeviceID makes of the
// JSON.
TessaraDeviceID* TessaraCaller::getDeviceID() {
    qe::String* json = callString(sdk("tessara_getDeviceID", "()Ljava/lang/String;"));
    return json ? TessaraDeviceID::createWithJson(json->getCString()) : nullptr;
}

qe::Dictionary* TessaraCaller::getTessaraEnvarsCargo() {
    qe::String* json = callString(sdk("tessara_getTessaraEnvarsCargo", "()Ljava/lang/String;"));
    return json ? TessaraJsonReader::parseObject(json->getCString()) : nullptr;
}

// The length test is needed because callString turns an empty Java text into an empty string
// rather than null.
qe::String* TessaraCaller::getPushDeviceToken() {
    qe::String* token = callString(sdk("tessara_getPushDeviceToken", "()Ljava/lang/String;"));
    return token && token->length() > 0 ? token : nullptr;
}

// Only looks the method up and does not run it. The signature must be the very descriptor used for
// the real call, or an existing method is reported as absent.
bool TessaraCaller::hasSdkMethod(const char* method, const char* signature) { return sdk(method, signature).found(); }

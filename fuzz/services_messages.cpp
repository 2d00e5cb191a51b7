// Feeds arbitrary text to createWithJson of every services message class, the way the Android
// side's callbacks would: no input may crash, hang or leak. The first byte picks the class, the
// rest is the JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Services/FacebookResponseMessage.h"
#include "Classes/Services/TessaraAppStateMessage.h"
#include "Classes/Services/TessaraDeviceID.h"
#include "Classes/Services/TessaraDownloadMessage.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraNetworkStatus.h"
#include "Classes/Services/TessaraNewAppVersion.h"
#include "Classes/Services/TessaraPackagePurchaseFailMessage.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/Services/TessaraProductPackageBundle.h"
#include "Classes/Services/TessaraProductRestoreMessage.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using Build = TessaraObject* (*)(const char*);

template <class T>
TessaraObject* build(const char* json) {
    return T::createWithJson(json);
}

// A query answer: an array of message texts.
TessaraObject* buildPackageArray(const char* json) {
    qe::Array* packages =
        TessaraJsonReader::messagesFromTexts<TessaraProductPackage>(TessaraJsonReader::parseArray(json));
    for (qe::Ref* package : *packages)
        if (!qe::as<TessaraProductPackage>(package)) std::abort();
    return nullptr;
}

const Build kBuilders[] = {
    build<TessaraGenericMessage>,
    build<FacebookResponseMessage>,
    build<TessaraMessage>,
    build<TessaraTextMessage>,
    build<TessaraProductMessage>,
    build<TessaraException>,
    build<TessaraDeviceID>,
    build<TessaraNetworkStatus>,
    build<TessaraNewAppVersion>,
    build<TessaraAppStateConflict>,
    build<TessaraAppStateMessage>,
    build<TessaraDownloadEntry>,
    build<TessaraDownloadMessage>,
    build<TessaraAttachment>,
    build<TessaraProduct>,
    build<TessaraProductPackage>,
    build<TessaraProductPackageBundle>,
    build<TessaraProductPackageAppStoreInfo>,
    build<TessaraPackagePurchaseFailMessage>,
    build<TessaraProductRestoreMessage>,
    buildPackageArray,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string json(reinterpret_cast<const char*>(data + 1), size - 1);
    const Build builder = kBuilders[data[0] % (sizeof kBuilders / sizeof kBuilders[0])];
    TessaraObject* message = builder(json.c_str());
    // Whatever was built is a complete object: a package always has its bundle array.
    if (auto* package = qe::as<TessaraProductPackage>(message))
        if (!package->getProductPackageBundles()) std::abort();
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}

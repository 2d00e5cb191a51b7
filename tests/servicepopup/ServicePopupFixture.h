#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Classes/Popup/PopupManager.h"
#include "Classes/Services/TessaraCaller.h"
#include "Localization/LocalizedString.h"
#include "engine/base/MainThreadQueue.h"
#include "tests/services/SdkDouble.h"
#include "tests/services/TestJvm.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/NodeTap.h"

// A popup in a game scene (see GameScreenTest) over the real bridge and its Java double, with
// the English texts.
class ServicePopupTest : public qtest::GameScreenTest {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::env(), nullptr);
        qe::MainThreadQueue::markCurrentThreadAsMain();
        qe::MainThreadQueue::runPending();
        sdkdouble::reset();
        TessaraCaller::purgeInstance();
        GameScreenTest::SetUp();
        Preload_LocalizedString("en");
    }
    void TearDown() override {
        GameScreenTest::TearDown();
        TessaraCaller::purgeInstance();
        Preload_LocalizedString("en");
    }
    // Shows the popup and lets its show animation finish.
    void open(BasePopup* popup) {
        popup->show();
        settle();
    }
    template <class T>
    static T* front() {
        return frontAs<T>();
    }
    // The services double's calls of `method` since the last take, one "method(args)" a line.
    static std::string callsOf(const std::string& method) {
        std::string all = sdkdouble::takeCalls(), out;
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::string line = all.substr(start, end - start);
            if (line.compare(0, method.size(), method) == 0) out += (out.empty() ? "" : "\n") + line;
            start = end + 1;
        }
        return out;
    }
};

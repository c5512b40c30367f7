#pragma once

#include "ScriptedDialogs.h"
#include "TestHome.h"

#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"

#include <QTest>

namespace kyvtest {
// The scripted dialogs of the running test; every test's boxes land here.
ScriptedDialogs &dialogs();
} // namespace kyvtest

// Test entry: a fresh home, the file types, the real application object and the
// scripted dialogs, then the test object's cases.
#define KYV_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        kyvtest::TestHome home;                                                                    \
        FileTypes::Initialize();                                                                   \
        KyvDecrypt app(argc, argv);                                                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        kyvtest::dialogs();                                                                        \
        TestObject testObject;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }

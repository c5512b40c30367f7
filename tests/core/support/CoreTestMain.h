#pragma once

#include "TestHome.h"

#include <QCoreApplication>
#include <QTest>

// Test entry for the core library's tests: a fresh home and a GUI-less application,
// so these tests run with no display at all.
#define KYV_CORE_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        kyvtest::TestHome home;                                                                    \
        QCoreApplication app(argc, argv);                                                          \
        TestObject testObject;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }

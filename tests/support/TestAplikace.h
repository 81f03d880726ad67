#pragma once

// The main() of a window test: QTEST_MAIN with the program's own application object, made strict,
// so an exception that a window handler lets through to the event loop stops the run with its
// text instead of passing unnoticed.

#include "ui/common/Aplikace.h"

#include <QTest>

#define VESNOR_UI_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        TAplikace::NastavPrisne(true);                                                                       \
        TAplikace aplikace(argc, argv);                                                                      \
        aplikace.setAttribute(Qt::AA_Use96Dpi, true);                                                        \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#pragma once

#include <QByteArray>
#include <QtGlobal>

// Points the font database of this test executable at the fonts the set-up
// installs (tests/data/fonts/fonts.conf), before the application starts.
// Include it in the executable's sources that need those fonts.
namespace {
const bool g_testFontsChosen = [] {
    qputenv("FONTCONFIG_FILE", QByteArray(QUILLORA_TEST_DATA "/fonts/fonts.conf"));
    return true;
}();
} // namespace

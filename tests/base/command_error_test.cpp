/*
 * Checks that a thrown CommandError keeps its Korean text in message() and the same text as UTF-8
 * in what().
 */
#include "base/command_error.h"

#include <gtest/gtest.h>

TEST(CommandError, CarriesKoreanMessageIntact)
{
    const QString text = QString::fromUtf8("맵이 열리지 않았습니다.");
    try {
        throw CommandError(text);
    } catch (const CommandError &error) {
        EXPECT_EQ(error.message(), text);
        EXPECT_STREQ(error.what(), text.toUtf8().constData());
    }
}

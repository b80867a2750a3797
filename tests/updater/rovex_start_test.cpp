/*
 * Checks which start arguments the updater accepts, with empty ones dropped before the first three
 * are taken, and the fixed texts it shows.
 */
#include "updater/rovex_start.h"

#include <gtest/gtest.h>

namespace {

TEST(RovexArguments, NeedsThreeNonEmptyArgumentsAndIgnoresTheRest)
{
    EXPECT_FALSE(RovexArguments({}).has_value());
    EXPECT_FALSE(RovexArguments({"Gravlen", "1.37"}).has_value());
    EXPECT_FALSE(RovexArguments({"Gravlen", "1.37", ""}).has_value());
    // Four arguments, but one is left once the empty ones are dropped.
    EXPECT_FALSE(RovexArguments({"", "", "", "Gravlen"}).has_value());

    const QStringList three = {"Gravlen", "1.37", "/opt/my apps/Quorvel"};
    EXPECT_EQ(RovexArguments(three), three);
    // The empty second argument is skipped and the later ones move up, so extra becomes the fourth
    // and is ignored.
    EXPECT_EQ(RovexArguments({"Gravlen", "", "1.37", "/opt/my apps/Quorvel", "extra"}), three);
}

TEST(RovexTexts, CaptionsCarryTheRevision)
{
    EXPECT_EQ(RovexRefusalCaption(), QString::fromUtf8("Rovexa 5번째 판올림"));
    EXPECT_EQ(RovexWindowCaption(), QString::fromUtf8("The Halvern 공통 업데이터 - Rovexa (배포5)"));
    EXPECT_EQ(RovexRefusalText(), QString::fromUtf8("이것은 다른 프로그램과 독립적으로 실행할 수 없습니다.\r\r\n"
                                                    "같이 배포된 메인 프로그램에서 업데이트를 누르시면 됩니다."));
    EXPECT_EQ(RovexApplicationTitle(), "Update Wizard");
}

} // namespace

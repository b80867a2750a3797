/*
 * Compares the complete window text of map refusals with expected wording, so a changed word,
 * number or line break fails here.
 */
#include "map/map_refusal.h"
#include "shell/refusal_text.h"

#include <gtest/gtest.h>

namespace {

// Each refusal as the window words it: the system's message, then the facts in Korean.
TEST(WindowRefusalText, EachKindIsWordedWithItsFacts)
{
    using enum MapRefusalKind;
    // Designated initialisers set just the facts a kind needs. In the sections case std::nullopt
    // stands for an absent section and -8 for a stored negative length. The colour keeps red in
    // its lowest byte, so 0xC80AB4 is worded as B40AC8. The 12 bytes are 2 × 3 tiles of two bytes.
    const struct {
        MapRefusal refusal;
        QString text;
    } cases[] = {
        {{NoScenario, {.file = "maps/a.scx"}},
         "시나리오 파일이 존재하지 않습니다. 잘못된 파일입니다.\n맵 파일 \"maps/a.scx\"에 staredit\\scenario.chk가 없습니다. "
         "다른 맵 파일을 여십시오."},
        {{MissingSections, {.file = "a.scx", .sections = {{"ISOM", std::nullopt}, {"TILE", -8}}}},
         "적합한 시작점 연산 실패\n맵 \"a.scx\"의 시나리오: ISOM 섹션이 없습니다, TILE 섹션의 길이가 음수(-8)입니다. 지형을 쓸 "
         "수 있는 다른 맵을 여십시오."},
        {{SizeMismatch, {.file = "a.scx", .picture = QSize(128, 96), .map = QSize(64, 48)}},
         "그림의 크기와 맵의 크기를 일치시켜주십시오.\n그림은 128 × 96, 맵 \"a.scx\"은(는) 64 × 48입니다. 맵과 같은 크기의 "
         "그림을 불러오십시오."},
        {{UnassignedColour, {.color = 0xC80AB4, .pixel = QPoint(3, 7)}},
         "그림이 제대로 변환되지 못했습니다.\n그림의 색상 B40AC8(픽셀 3, 7)에 대입된 타일이 없습니다. 자동 채우기를 하거나 타일 "
         "값을 넣으십시오."},
        {{TileSectionTooShort, {.file = "a.scx", .map = QSize(2, 3), .bytes = 12}},
         "타일 조합이 성공적이지 못하였습니다.\n맵 \"a.scx\"의 시나리오 끝에 있는 TILE 섹션이 2 × 3 맵에 필요한 12바이트보다 "
         "짧습니다."},
        {{EmptyMap, {.file = "a.scx", .map = QSize(0, 5)}},
         "시나리오 파일 내용에 문제가 있습니다\n맵 \"a.scx\"의 크기가 0 × 5이어서 쓸 타일이 없습니다."},
        {{EmptyScenario, {.file = "a.scx"}},
         "시나리오 파일 내용에 문제가 있습니다\n맵 \"a.scx\"의 시나리오 파일이 비어 있습니다(0바이트). 손상되지 않은 맵을 "
         "여십시오."},
        {{ScenarioNotWritten, {.file = "b.scx", .scratchFile = "/tmp/s/scenario.chk", .reason = "No space left on device"}},
         "시나리오파일 조합 실패\n임시 시나리오 파일 \"/tmp/s/scenario.chk\"을(를) 쓸 수 없습니다: No space left on device. 맵 "
         "\"b.scx\"은(는) 바뀌지 않았습니다."},
    };
    for (const auto &c : cases) {
        // The refusal's own message() is just the first line; WindowText adds the facts after the
        // line break.
        EXPECT_EQ(c.refusal.message(), c.text.section('\n', 0, 0));
        EXPECT_EQ(WindowText(c.refusal), c.text);
    }
    // A plain CommandError has no facts to add, so its text comes back unchanged, without a second
    // line.
    EXPECT_EQ(WindowText(CommandError("맵이 열리지 않았습니다.")), "맵이 열리지 않았습니다.");
}

} // namespace

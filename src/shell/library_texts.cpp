// The libraries' refusals are written in English; the window shows them in its own language
// through this catalogue. An entry is an English text with its placeholders %1, %2 ... and the
// window's text for it; what a placeholder stands for is shown the same way in turn, so that a
// reason inside a refusal is shown in the window's language too. A library text that the
// window can show needs one entry here (the translations_complete test checks it).
#include "shell/library_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// One refusal of the libraries and what the window shows for it. Both pointers name string
// literals, which live as long as the program, so nothing frees them and the patterns below can
// keep them without a copy.
struct Entry {
    // Read as UTF-8, since some texts hold signs such as ×. It must agree with the library's text
    // character for character, punctuation and quotes included: the expression made from it has to
    // cover a whole line, so one differing sign leaves the refusal in English.
    const char *english;
    // Its placeholders are filled by number, so they may stand in another order than in the
    // English text or appear twice. A number that the English text does not have would be filled
    // with nothing.
    const char *shown; // in Korean (the English catalogue gives the English text back); null: as written
};

// Whole refusals and the reasons that fill their placeholders stand side by side here, because a
// captured reason such as "not found" is looked up in this same table. The place of an entry
// matters only between entries with equally much fixed text, where the earlier one is tried first.
// QT_TRANSLATE_NOOP leaves the string as it is and only marks it for the translation tools; its
// context must stay the one that ShownLine passes to translate(), or the lookup finds no
// translation.
const Entry kEntries[] = {
    {"%1 \"%2\": %3", nullptr},
    {"%1; use an undamaged copy of the map", QT_TRANSLATE_NOOP("LibraryTexts", "%1; 손상되지 않은 맵 사본을 쓰십시오")},
    {"%1 (it can be read, but not written)", QT_TRANSLATE_NOOP("LibraryTexts", "%1 (읽을 수는 있지만 쓸 수는 없습니다)")},
    {"not found", QT_TRANSLATE_NOOP("LibraryTexts", "찾을 수 없습니다")},
    {"access denied (a read-only file or a protected archive)",
     QT_TRANSLATE_NOOP("LibraryTexts", "접근이 거부되었습니다 (읽기 전용 파일이거나 보호된 아카이브)")},
    {"permission denied; check the file's and the folder's permissions",
     QT_TRANSLATE_NOOP("LibraryTexts", "권한이 없습니다; 파일과 폴더의 권한을 확인하십시오")},
    {"not enough memory", QT_TRANSLATE_NOOP("LibraryTexts", "메모리가 부족합니다")},
    {"no space left on the disk; free some space and try again",
     QT_TRANSLATE_NOOP("LibraryTexts", "디스크에 남은 공간이 없습니다; 공간을 비우고 다시 하십시오")},
    {"it is not an MPQ archive or its header is damaged",
     QT_TRANSLATE_NOOP("LibraryTexts", "MPQ 아카이브가 아니거나 헤더가 손상되었습니다")},
    {"the archive lists no more files", QT_TRANSLATE_NOOP("LibraryTexts", "아카이브에 더 이상 파일이 없습니다")},
    {"the archive ends too early (the file is cut short)",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브가 너무 일찍 끝납니다 (파일이 잘렸습니다)")},
    {"StormLib could not complete the work: the archive's tables are full or damaged",
     QT_TRANSLATE_NOOP("LibraryTexts", "StormLib이 작업을 마치지 못했습니다: 아카이브의 표가 가득 찼거나 손상되었습니다")},
    {"the archive is damaged", QT_TRANSLATE_NOOP("LibraryTexts", "아카이브가 손상되었습니다")},
    {"it is a video (AVI), not a map", QT_TRANSLATE_NOOP("LibraryTexts", "맵이 아니라 동영상(AVI)입니다")},
    {"the file's encryption key cannot be found (damaged or protected)",
     QT_TRANSLATE_NOOP("LibraryTexts", "파일의 암호 키를 찾을 수 없습니다 (손상되었거나 보호됨)")},
    {"a checksum does not match, the data is damaged",
     QT_TRANSLATE_NOOP("LibraryTexts", "체크섬이 맞지 않습니다. 데이터가 손상되었습니다")},
    {"not allowed on an internal file of the archive",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브 내부 파일에는 허용되지 않습니다")},
    {"it is a patch whose base file is missing", QT_TRANSLATE_NOOP("LibraryTexts", "기본 파일이 없는 패치입니다")},
    {"the file is marked as deleted in the archive",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브에서 삭제된 것으로 표시된 파일입니다")},
    {"a part of the file is missing", QT_TRANSLATE_NOOP("LibraryTexts", "파일의 일부가 없습니다")},
    {"the names of some of its files are unknown", QT_TRANSLATE_NOOP("LibraryTexts", "일부 파일의 이름을 알 수 없습니다")},
    {"the prefix of its patch files cannot be found", QT_TRANSLATE_NOOP("LibraryTexts", "패치 파일의 접두어를 찾을 수 없습니다")},
    {"StormLib failed with its error %1", QT_TRANSLATE_NOOP("LibraryTexts", "StormLib이 오류 %1(으)로 실패했습니다")},
    {"Cannot open the map", QT_TRANSLATE_NOOP("LibraryTexts", "맵을 열 수 없습니다")},
    {"Cannot open the archive", QT_TRANSLATE_NOOP("LibraryTexts", "아카이브를 열 수 없습니다")},
    {"it says it holds %1 bytes, more than any such file; the archive is damaged",
     QT_TRANSLATE_NOOP("LibraryTexts", "%1바이트를 담고 있다고 하지만 그런 파일로는 너무 큽니다; 아카이브가 손상되었습니다")},
    {"Cannot write into the map", QT_TRANSLATE_NOOP("LibraryTexts", "맵에 쓸 수 없습니다")},
    {"The map \"%1\" is bent by a map protector (malformed MPQ tables); Quorvel does not write into it. Use the map's "
     "unprotected original",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"은(는) 맵 보호 프로그램으로 변형되었습니다 (잘못된 MPQ 표); Quorvel은 이 맵에 "
                                       "쓰지 않습니다. 보호되지 않은 원본 맵을 쓰십시오")},
    {"Cannot write the map", QT_TRANSLATE_NOOP("LibraryTexts", "맵을 쓸 수 없습니다")},
    {"Writing changed the MPQ format version of \"%1\"",
     QT_TRANSLATE_NOOP("LibraryTexts", "쓰는 중에 \"%1\"의 MPQ 형식 버전이 바뀌었습니다")},
    {"Cannot read \"%1\" from the map", QT_TRANSLATE_NOOP("LibraryTexts", "맵에서 \"%1\"을(를) 읽을 수 없습니다")},
    {"the archive says it holds %1 bytes, more than any map's file",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브가 %1바이트를 담고 있다고 합니다. 어떤 맵의 파일보다도 큽니다")},
    {"Cannot take \"%1\" out of the map \"%2\": writing it into \"%3\" failed: %4; free some space there (or point TMPDIR at "
     "another folder) and try again",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%2\"에서 \"%1\"을(를) 꺼낼 수 없습니다: \"%3\"에 쓰지 못했습니다: %4; 그곳의 공간을 "
                                       "비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오")},
    {"Cannot take \"%1\" out of the map \"%2\": writing it into \"%3\" failed: %4%5",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%2\"에서 \"%1\"을(를) 꺼낼 수 없습니다: \"%3\"에 쓰지 못했습니다: %4%5")},
    {"%1; free some space there (or point TMPDIR at another folder) and try again",
     QT_TRANSLATE_NOOP("LibraryTexts", "%1; 그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오")},
    {"Cannot remove \"%1\" from the map", QT_TRANSLATE_NOOP("LibraryTexts", "맵에서 \"%1\"을(를) 지울 수 없습니다")},
    {"Cannot store a missing file into the map", QT_TRANSLATE_NOOP("LibraryTexts", "없는 파일을 맵에 넣을 수 없습니다")},
    {"Cannot store \"%1\" into the map", QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"을(를) 맵에 넣을 수 없습니다")},
    {"its archive header is damaged: the %1 (%2 entries of %3 bytes from offset %4) runs past the end of the file (%5 bytes)",
     QT_TRANSLATE_NOOP(
         "LibraryTexts",
         "아카이브 헤더가 손상되었습니다: %1(오프셋 %4부터 %3바이트 항목 %2개)이(가) 파일의 끝(%5바이트)을 넘어갑니다")},
    {"its archive header is damaged: it declares sectors of 512 << %1 bytes",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브 헤더가 손상되었습니다: 섹터 크기를 512 << %1바이트로 적고 있습니다")},
    {"its archive is of MPQ format %1, which StarCraft maps never use",
     QT_TRANSLATE_NOOP("LibraryTexts", "아카이브가 MPQ 형식 %1입니다. 스타크래프트 맵은 이 형식을 쓰지 않습니다")},
    {"its archive is no StarCraft map archive but of another game's variant",
     QT_TRANSLATE_NOOP("LibraryTexts", "스타크래프트 맵 아카이브가 아니라 다른 게임의 변형 아카이브입니다")},
    {"its archive begins with a user data block (MPQ\\x1B), which StarCraft maps never have",
     QT_TRANSLATE_NOOP("LibraryTexts",
                       "아카이브가 사용자 데이터 블록(MPQ\\x1B)으로 시작합니다. 스타크래프트 맵에는 없는 것입니다")},
    {"it is an MPK archive, not a StarCraft map",
     QT_TRANSLATE_NOOP("LibraryTexts", "스타크래프트 맵이 아니라 MPK 아카이브입니다")},
    {"it is a link to \"%1\", which does not exist", QT_TRANSLATE_NOOP("LibraryTexts", "없는 \"%1\"을(를) 가리키는 링크입니다")},
    {"there is no such file; check its name and folder",
     QT_TRANSLATE_NOOP("LibraryTexts", "그런 파일이 없습니다; 이름과 폴더를 확인하십시오")},
    {"it is a folder, not a map file; choose a .scm or .scx file",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 파일이 아니라 폴더입니다; .scm 또는 .scx 파일을 고르십시오")},
    {"it is not a regular file but a device, pipe or socket; choose a .scm or .scx file",
     QT_TRANSLATE_NOOP("LibraryTexts", "일반 파일이 아니라 장치, 파이프 또는 소켓입니다; .scm 또는 .scx 파일을 고르십시오")},
    {"it cannot be read: %1", QT_TRANSLATE_NOOP("LibraryTexts", "읽을 수 없습니다: %1")},
    {"the file is empty, no StarCraft map", QT_TRANSLATE_NOOP("LibraryTexts", "빈 파일입니다. 스타크래프트 맵이 아닙니다")},
    {"it holds no MPQ archive, so it is no StarCraft map (or it is damaged beyond use)",
     QT_TRANSLATE_NOOP("LibraryTexts",
                       "MPQ 아카이브가 들어 있지 않아 스타크래프트 맵이 아닙니다 (또는 쓸 수 없을 만큼 손상되었습니다)")},
    {"the scenario has no \"DIM \" section of 4 bytes, so the game finds no map size in it",
     QT_TRANSLATE_NOOP("LibraryTexts", "시나리오에 4바이트 \"DIM \" 섹션이 없어 게임이 맵 크기를 찾지 못합니다")},
    {"the map is %1 × %2 tiles; the game plays maps of 1 to %3 tiles a side",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵이 %1 × %2 타일입니다; 게임은 한 변이 1에서 %3 타일인 맵만 씁니다")},
    {"the scenario has no \"ERA \" section of 2 bytes, so the game finds no tileset in it",
     QT_TRANSLATE_NOOP("LibraryTexts", "시나리오에 2바이트 \"ERA \" 섹션이 없어 게임이 지형을 찾지 못합니다")},
    {"the scenario has no \"MTXM\" section the game reads (at most %1 bytes)",
     QT_TRANSLATE_NOOP("LibraryTexts", "시나리오에 게임이 읽는 \"MTXM\" 섹션(최대 %1바이트)이 없습니다")},
    {"Cannot write the listfile back into \"%1\": %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"에 목록 파일(listfile)을 다시 쓸 수 없습니다: %2")},
    {"Cannot save the map \"%1\": writing it to disk failed: %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"을(를) 저장할 수 없습니다: 디스크에 쓰지 못했습니다: %2")},
    {"Cannot save the map \"%1\": no temporary file can be made in \"%2\": %3; check that the folder can be written",
     QT_TRANSLATE_NOOP(
         "LibraryTexts",
         "맵 \"%1\"을(를) 저장할 수 없습니다: \"%2\"에 임시 파일을 만들 수 없습니다: %3; 그 폴더에 쓸 수 있는지 확인하십시오")},
    {"Cannot save the map \"%1\": the opened map \"%2\" cannot be read: %3",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"을(를) 저장할 수 없습니다: 열어 둔 맵 \"%2\"을(를) 읽을 수 없습니다: %3")},
    {"Cannot save the map \"%1\": copying the opened map into \"%2\" failed: %3; free some space there and save again",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"을(를) 저장할 수 없습니다: 열어 둔 맵을 \"%2\"에 복사하지 못했습니다: %3; "
                                       "그곳의 공간을 비우고 다시 저장하십시오")},
    {"Cannot save the map \"%1\": its permissions cannot be set",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"을(를) 저장할 수 없습니다: 권한을 설정할 수 없습니다")},
    {"Cannot save the map \"%1\": replacing it failed: %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"을(를) 저장할 수 없습니다: 바꾸지 못했습니다: %2")},
    {"its %1 section declares a negative length (%2)", QT_TRANSLATE_NOOP("LibraryTexts", "%1 섹션의 길이가 음수(%2)입니다")},
    {"it has no %1 section", QT_TRANSLATE_NOOP("LibraryTexts", "%1 섹션이 없습니다")},
    {"the map \"%1\" holds no staredit\\scenario.chk; open another map",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"에 staredit\\scenario.chk가 없습니다; 다른 맵을 여십시오")},
    {"The scenario of the map \"%1\" did not arrive in \"%2\" within %3 ms",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"의 시나리오가 %3 ms 안에 \"%2\"에 오지 않았습니다")},
    {"Cannot read the scenario taken out of the map \"%1\" from \"%2\": %3",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"에서 꺼낸 시나리오를 \"%2\"에서 읽을 수 없습니다: %3")},
    {"a colour of the picture has no tile in the assignment: %1 at pixel (%2, %3)",
     QT_TRANSLATE_NOOP("LibraryTexts", "그림의 색 하나에 대입된 타일이 없습니다: 픽셀 (%2, %3)의 %1")},
    {"the scenario of \"%1\" cannot take terrain: %2; open another map",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"의 시나리오에는 지형을 쓸 수 없습니다: %2; 다른 맵을 여십시오")},
    {"the picture must have exactly the map's width and height in pixels: the picture is %1 × %2, the map \"%3\" %4 × %5",
     QT_TRANSLATE_NOOP("LibraryTexts",
                       "그림의 픽셀 크기가 맵의 너비, 높이와 같아야 합니다: 그림은 %1 × %2, 맵 \"%3\"은(는) %4 × %5입니다")},
    {"the TILE section at the end of the scenario of \"%1\" is shorter than the %2 bytes a %3 × %4 map needs",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"의 시나리오 끝에 있는 TILE 섹션이 %3 × %4 맵에 필요한 %2바이트보다 짧습니다")},
    {"the map \"%1\" is %2 × %3 tiles, so there are no tiles to write",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 \"%1\"은(는) %2 × %3 타일이라 쓸 타일이 없습니다")},
    {"the scratch scenario file \"%1\" could not be written: %2; the map \"%3\" is unchanged. Free some space there (or point "
     "TMPDIR at another folder) and try again",
     QT_TRANSLATE_NOOP("LibraryTexts", "임시 시나리오 파일 \"%1\"을(를) 쓰지 못했습니다: %2; 맵 \"%3\"은(는) 그대로입니다. "
                                       "그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오")},
    {"The scenario stored into \"%1\" does not read back as written",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"에 넣은 시나리오가 쓴 대로 다시 읽히지 않습니다")},
    {"The listfile put back into \"%1\" does not read back as it was",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"에 다시 넣은 목록 파일(listfile)이 원래대로 읽히지 않습니다")},
    {"Cannot save the map as \"%1\": %2", QT_TRANSLATE_NOOP("LibraryTexts", "맵을 \"%1\"(으)로 저장할 수 없습니다: %2")},
    {"Cannot save the map \"%1\": its lock file \"%2\" cannot be made: %3; check that the folder can be written",
     QT_TRANSLATE_NOOP(
         "LibraryTexts",
         "맵 \"%1\"을(를) 저장할 수 없습니다: 잠금 파일 \"%2\"을(를) 만들 수 없습니다: %3; 그 폴더에 쓸 수 있는지 확인하십시오")},
    {"Another Quorvel is writing the map \"%1\" right now; wait until it has finished, then try again",
     QT_TRANSLATE_NOOP("LibraryTexts", "다른 Quorvel이 지금 맵 \"%1\"을(를) 쓰고 있습니다; 끝날 때까지 기다린 뒤 다시 하십시오")},
    {"Cannot save the map as \"%1\": it is a symbolic link that leads in a circle; choose another file name",
     QT_TRANSLATE_NOOP("LibraryTexts",
                       "맵을 \"%1\"(으)로 저장할 수 없습니다: 빙빙 도는 심볼릭 링크입니다; 다른 파일 이름을 고르십시오")},
    {"it is a folder; choose a file name", QT_TRANSLATE_NOOP("LibraryTexts", "폴더입니다; 파일 이름을 고르십시오")},
    {"it is a device, pipe or socket, not a map file; choose another file name",
     QT_TRANSLATE_NOOP("LibraryTexts", "맵 파일이 아니라 장치, 파이프 또는 소켓입니다; 다른 파일 이름을 고르십시오")},
    {"the folder \"%1\" does not exist", QT_TRANSLATE_NOOP("LibraryTexts", "폴더 \"%1\"이(가) 없습니다")},
    {"Cannot create a private temporary folder in \"%1\": %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"에 전용 임시 폴더를 만들 수 없습니다: %2")},
    {"Cannot lock the temporary folder \"%1\"", QT_TRANSLATE_NOOP("LibraryTexts", "임시 폴더 \"%1\"을(를) 잠글 수 없습니다")},
    {"Cannot write the note of temporary files in \"%1\": %2; free some space there (or point TMPDIR at another folder) and try "
     "again",
     QT_TRANSLATE_NOOP("LibraryTexts", "\"%1\"에 임시 파일 기록을 쓸 수 없습니다: %2; 그곳의 공간을 비우고 (또는 TMPDIR을 다른 "
                                       "폴더로 지정하고) 다시 하십시오")},
    {"Cannot load the picture \"%1\": %2", QT_TRANSLATE_NOOP("LibraryTexts", "그림 \"%1\"을(를) 불러올 수 없습니다: %2")},
    {"it is not a picture in a format Quorvel reads (PNG, BMP, JPEG, TIFF, TGA, PCX, SGI, Photoshop, PBM/PGM/PPM, RLA, Dr. Halo "
     "CUT, Photo CD, Autodesk Animator, Group 3 fax); save it as PNG",
     QT_TRANSLATE_NOOP("LibraryTexts",
                       "Quorvel이 읽는 형식(PNG, BMP, JPEG, TIFF, TGA, PCX, SGI, Photoshop, PBM/PGM/PPM, RLA, Dr. Halo CUT, "
                       "Photo CD, Autodesk Animator, Group 3 fax)의 그림이 아닙니다; PNG로 저장하십시오")},
    {"it is a drawing (%1), not a picture of pixels; a minimap picture needs one pixel per tile, and drawn edges would blend "
     "into colours of their own. Save it as PNG at the map's size in tiles",
     QT_TRANSLATE_NOOP("LibraryTexts", "픽셀 그림이 아니라 도면(%1)입니다; 미니맵 그림은 타일마다 한 픽셀이어야 하고, 그려진 "
                                       "가장자리는 섞여서 다른 색이 됩니다. 맵의 타일 크기대로 PNG로 저장하십시오")},
    {"%1 pictures are not read by the picture libraries Quorvel uses; save it as PNG",
     QT_TRANSLATE_NOOP("LibraryTexts", "Quorvel이 쓰는 그림 라이브러리는 %1 그림을 읽지 못합니다; PNG로 저장하십시오")},
    {"the file is %1 MiB, larger than any minimap picture",
     QT_TRANSLATE_NOOP("LibraryTexts", "파일이 %1 MiB로, 어떤 미니맵 그림보다도 큽니다")},
    {"the file is empty", QT_TRANSLATE_NOOP("LibraryTexts", "빈 파일입니다")},
    {"the %1 picture has no pixels", QT_TRANSLATE_NOOP("LibraryTexts", "%1 그림에 픽셀이 없습니다")},
    {"its name says %1, but it is not a %1 picture, nor one of another format Quorvel reads",
     QT_TRANSLATE_NOOP("LibraryTexts", "이름은 %1이지만 %1 그림이 아니고, Quorvel이 읽는 다른 형식의 그림도 아닙니다")},
    {"it is not an Autodesk Animator picture (no 0x9119 header)",
     QT_TRANSLATE_NOOP("LibraryTexts", "Autodesk Animator 그림이 아닙니다 (0x9119 헤더가 없음)")},
    {"the picture has no pixels", QT_TRANSLATE_NOOP("LibraryTexts", "그림에 픽셀이 없습니다")},
    {"Autodesk Animator pictures of %1 bits, compression %2, are not read; save it as PNG",
     QT_TRANSLATE_NOOP("LibraryTexts", "%1비트, 압축 %2의 Autodesk Animator 그림은 읽지 않습니다; PNG로 저장하십시오")},
    {"the picture is damaged: %1", QT_TRANSLATE_NOOP("LibraryTexts", "그림이 손상되었습니다: %1")},
    {"the file ends after %1 of %2 bytes", QT_TRANSLATE_NOOP("LibraryTexts", "파일이 %2바이트 중 %1바이트에서 끝납니다")},
    {"the Photoshop file ends early", QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop 파일이 일찍 끝납니다")},
    {"a run-length row of the Photoshop file ends early",
     QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop 파일의 런렝스 행이 일찍 끝납니다")},
    {"a run-length row of the Photoshop file does not fit",
     QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop 파일의 런렝스 행이 맞지 않습니다")},
    {"it is not a Photoshop file", QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop 파일이 아닙니다")},
    {"it is a large Photoshop document (PSB); save it as PSD or PNG",
     QT_TRANSLATE_NOOP("LibraryTexts", "큰 Photoshop 문서(PSB)입니다; PSD나 PNG로 저장하십시오")},
    {"Photoshop version %1", QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop 버전 %1")},
    {"the picture is %1 by %2 pixels, too large", QT_TRANSLATE_NOOP("LibraryTexts", "그림이 %1 × %2 픽셀로, 너무 큽니다")},
    {"Photoshop pictures of colour mode %1 in %2 bits are not read; save it as RGB",
     QT_TRANSLATE_NOOP("LibraryTexts", "색상 모드 %1, %2비트의 Photoshop 그림은 읽지 않습니다; RGB로 저장하십시오")},
    {"%1 channels for colour mode %2", QT_TRANSLATE_NOOP("LibraryTexts", "색상 모드 %2에 채널이 %1개입니다")},
    {"its colour table is cut off", QT_TRANSLATE_NOOP("LibraryTexts", "색상표가 잘렸습니다")},
    {"Photoshop's compressed (ZIP) merged pictures are not read; save it as PNG",
     QT_TRANSLATE_NOOP("LibraryTexts", "Photoshop의 압축된(ZIP) 합쳐진 그림은 읽지 않습니다; PNG로 저장하십시오")},
    {"its colours cannot be turned into red, green and blue",
     QT_TRANSLATE_NOOP("LibraryTexts", "색을 빨강, 초록, 파랑으로 바꿀 수 없습니다")},
    {"the PCX header is cut off", QT_TRANSLATE_NOOP("LibraryTexts", "PCX 헤더가 잘렸습니다")},
    {"its pixel lines end after %1 of %2 bytes",
     QT_TRANSLATE_NOOP("LibraryTexts", "픽셀 줄이 %2바이트 중 %1바이트에서 끝납니다")},
    {"the picture is damaged or cut off: %1", QT_TRANSLATE_NOOP("LibraryTexts", "그림이 손상되었거나 잘렸습니다: %1")},
    {"this version of Quorvel cannot read %1 pictures (they need GraphicsMagick, which it does not include); save the picture as "
     "PNG, BMP or Photoshop and open that",
     QT_TRANSLATE_NOOP("LibraryTexts", "이 판의 Quorvel은 %1 그림을 읽을 수 없습니다 (GraphicsMagick이 필요한데 들어 있지 "
                                       "않습니다); 그림을 PNG, BMP 또는 Photoshop으로 저장한 뒤 그것을 여십시오")},
    {"no reader for %1 pictures", QT_TRANSLATE_NOOP("LibraryTexts", "%1 그림을 읽는 기능이 없습니다")},
    {"Cannot read the file \"%1\": %2", QT_TRANSLATE_NOOP("LibraryTexts", "파일 \"%1\"을(를) 읽을 수 없습니다: %2")},
    {"Cannot write the file \"%1\": %2. Check that its folder exists and may be written to.",
     QT_TRANSLATE_NOOP("LibraryTexts", "파일 \"%1\"을(를) 쓸 수 없습니다: %2. 폴더가 있고 쓸 수 있는지 확인하십시오.")},
    {"Cannot write the file \"%1\": %2", QT_TRANSLATE_NOOP("LibraryTexts", "파일 \"%1\"을(를) 쓸 수 없습니다: %2")},
    {"not a terrain data file", QT_TRANSLATE_NOOP("LibraryTexts", "지형 데이터 파일이 아닙니다")},
    {"a terrain data file of version %1, not %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "지형 데이터 파일의 버전이 %2가 아니라 %1입니다")},
    {"%1 bytes where %2 tile groups, %3 megatiles and %4 minitiles take %5",
     QT_TRANSLATE_NOOP("LibraryTexts", "타일 그룹 %2개, 메가타일 %3개, 미니타일 %4개에는 %5바이트가 필요한데 %1바이트입니다")},
    {"Cannot open file \"%1\". %2", QT_TRANSLATE_NOOP("LibraryTexts", "파일 \"%1\"을(를) 열 수 없습니다. %2")},
    {"empty file, no tile groups", QT_TRANSLATE_NOOP("LibraryTexts", "빈 파일입니다. 타일 그룹이 없습니다")},
    {"truncated: %1 bytes is not a whole number of %2-byte tile groups",
     QT_TRANSLATE_NOOP("LibraryTexts", "잘렸습니다: %1바이트는 %2바이트 타일 그룹의 정수배가 아닙니다")},
    {"empty file, no megatiles", QT_TRANSLATE_NOOP("LibraryTexts", "빈 파일입니다. 메가타일이 없습니다")},
    {"truncated: %1 bytes is not a whole number of %2-byte megatiles",
     QT_TRANSLATE_NOOP("LibraryTexts", "잘렸습니다: %1바이트는 %2바이트 메가타일의 정수배가 아닙니다")},
    {"empty file, no minitiles", QT_TRANSLATE_NOOP("LibraryTexts", "빈 파일입니다. 미니타일이 없습니다")},
    {"truncated: %1 bytes is not a whole number of %2-byte minitiles",
     QT_TRANSLATE_NOOP("LibraryTexts", "잘렸습니다: %1바이트는 %2바이트 미니타일의 정수배가 아닙니다")},
    {"a palette must be %1 bytes, this one has %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "팔레트는 %1바이트여야 하는데 이것은 %2바이트입니다")},
    {"tile group %1 index %2 names megatile %3, but %4 has only %5",
     QT_TRANSLATE_NOOP("LibraryTexts", "타일 그룹 %1 인덱스 %2이(가) 메가타일 %3을(를) 가리키지만 %4에는 %5개뿐입니다")},
    {"megatile %1 names minitile %2, but %3 has only %4",
     QT_TRANSLATE_NOOP("LibraryTexts", "메가타일 %1이(가) 미니타일 %2을(를) 가리키지만 %3에는 %4개뿐입니다")},
    {"Assignment line %1 is not \"RRGGBB,tile\": %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "대입 파일 %1번째 줄이 \"RRGGBB,타일\" 형식이 아닙니다: %2")},
    {"\"%2\" ... (%1 bytes in all)", QT_TRANSLATE_NOOP("LibraryTexts", "\"%2\" ... (모두 %1바이트)")},
    {"an assignment file", QT_TRANSLATE_NOOP("LibraryTexts", "대입 파일")},
    {"it is a device, pipe or socket, not a file",
     QT_TRANSLATE_NOOP("LibraryTexts", "파일이 아니라 장치, 파이프 또는 소켓입니다")},
    {"the file is %1, more than the %2 %3 may have",
     QT_TRANSLATE_NOOP("LibraryTexts", "파일이 %1로, %3에 허용되는 %2보다 큽니다")},
    {"a tileset data file", QT_TRANSLATE_NOOP("LibraryTexts", "타일셋 데이터 파일")},
    {"Assignment line %1 is not \"RRGGBB,tile\": \"%2\"",
     QT_TRANSLATE_NOOP("LibraryTexts", "대입 파일 %1번째 줄이 \"RRGGBB,타일\" 형식이 아닙니다: \"%2\"")},
    {"Cannot read the assignment file \"%1\": %2",
     QT_TRANSLATE_NOOP("LibraryTexts", "대입 파일 \"%1\"을(를) 읽을 수 없습니다: %2")},
    {"No such file or directory", QT_TRANSLATE_NOOP("LibraryTexts", "그런 파일이나 디렉터리가 없습니다")},
    {"Permission denied", QT_TRANSLATE_NOOP("LibraryTexts", "권한이 없습니다")},
    {"No space left on device", QT_TRANSLATE_NOOP("LibraryTexts", "장치에 남은 공간이 없습니다")},
    {"Is a directory", QT_TRANSLATE_NOOP("LibraryTexts", "디렉터리입니다")},
    {"Read-only file system", QT_TRANSLATE_NOOP("LibraryTexts", "읽기 전용 파일 시스템입니다")},
    {"Unknown error", QT_TRANSLATE_NOOP("LibraryTexts", "알 수 없는 오류")},
    {"Unsupported image format", QT_TRANSLATE_NOOP("LibraryTexts", "지원하지 않는 그림 형식")},
    {"Unable to read image data", QT_TRANSLATE_NOOP("LibraryTexts", "그림 데이터를 읽을 수 없습니다")},
};

// An entry made ready for matching. Patterns() fills these once from kEntries, and ShownLine only
// reads them.
struct Pattern {
    // Anchored at both ends, with one capture group for each different placeholder number, except
    // those skipped because they directly follow another placeholder.
    QRegularExpression expression;
    // The text that gets filled in again when the entry has no text of its own for the window.
    QString english;
    // Kept untranslated: it is the key that translate() looks up, and also what translate() gives
    // back when no installed translator knows it.
    const char *shown;
    // Element i belongs to capture group i + 1. For "\"%2\" ... (%1 bytes in all)" this is {2, 1}:
    // the first group holds the value of %2, the second that of %1.
    std::vector<int> placeholders; // the placeholder number of each capture, in order
    // The number of characters outside the placeholders, by which the patterns are sorted. The
    // entry "%1 \"%2\": %3" has 5: a space and a quote, then a quote, a colon and a space.
    qsizetype literalLength = 0;
};

// Used both to cut up the English texts and to fill in the shown ones, so that both sides agree on
// what a placeholder is.
const QRegularExpression &Placeholder()
{
    // Exactly one digit: "%12" would be read as %1 followed by the character 2. The ten value
    // slots in ShownLine rest on this, so a wider pattern here needs more slots there.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    return placeholder;
}

// The entries as anchored expressions, those with the most fixed text first, so that a
// general entry such as "%1 \"%2\": %3" is tried last.
const std::vector<Pattern> &Patterns()
{
    // Built at the first call and kept, since every line and every captured value goes through
    // this list. It can stay as it is when the language changes because it holds no translated
    // text.
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> made;
        for (const Entry &entry : kEntries) {
            const QString english = QString::fromUtf8(entry.english);
            Pattern pattern;
            QString expression = QStringLiteral("^");
            // The position just behind the last placeholder handled; the text from here to the
            // next placeholder is fixed text.
            qsizetype at = 0;
            for (const QRegularExpressionMatch &m : Placeholder().globalMatch(english)) {
                // The test for at > 0 keeps a placeholder at the very start of a text from
                // counting as adjacent: it begins at 0, where `at` also stands, but no placeholder
                // comes before it. In "failed: %4%5" the second begins exactly where the first
                // ended, so it is adjacent.
                const bool adjacent = at > 0 && m.capturedStart() == at;
                // Escaped because the texts are full of signs that mean something in an
                // expression: the brackets in "(a read-only file or a protected archive)", full
                // stops, and the backslash in "staredit\\scenario.chk". Unescaped, the brackets
                // would also open capture groups and shift the numbering that `placeholders`
                // relies on.
                expression += QRegularExpression::escape(english.mid(at, m.capturedStart() - at));
                pattern.literalLength += m.capturedStart() - at;
                const int number = m.captured(1).toInt();
                // Looks for an earlier use of the same number. Its position in the list, plus one,
                // is the number of the capture group that holds it.
                const auto first = std::find(pattern.placeholders.begin(), pattern.placeholders.end(), number);
                if (adjacent) {
                    // "%4%5" cannot be told apart: the run is one text, shown where the first stands.
                    at = m.capturedEnd();
                    continue;
                }
                // A repeated placeholder becomes a back reference, so it must stand for the same
                // text both times. The entry "its name says %1, but it is not a %1 picture ..."
                // fits a line with PNG in both places, but not one with PNG first and BMP second.
                // No new group is opened, so the list of numbers stays in step with the groups.
                if (first != pattern.placeholders.end()) {
                    expression += QStringLiteral("\\%1").arg(int(first - pattern.placeholders.begin()) + 1);
                } else {
                    // Recorded together with the group opened on the next line; the two must be
                    // added in the same order, or values would land in the wrong placeholders.
                    pattern.placeholders.push_back(number);
                    // At least one character, so an entry does not fit a line in which a
                    // placeholder's value is empty. The group takes as little as it can: a value
                    // ends at the first place where the rest of the line still fits the rest of
                    // the entry.
                    expression += QStringLiteral("(.+?)");
                }
                at = m.capturedEnd();
            }
            // The fixed text behind the last placeholder. For an entry without placeholders `at`
            // is still 0, so the whole text is added here and only exactly that line fits. The
            // closing anchor also makes a last placeholder reach to the end of the line, although
            // its group takes as little as it can.
            expression += QRegularExpression::escape(english.mid(at)) + QLatin1Char('$');
            pattern.literalLength += english.size() - at;
            pattern.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
            pattern.english = english;
            pattern.shown = entry.shown;
            made.push_back(std::move(pattern));
        }
        // More than one entry can fit a line, and the first that fits is used. Cannot read the
        // file "a.txt": Permission denied fits both its own entry, with 25 fixed characters, and
        // the general one with 5. Taken by the general one, its beginning would be looked up as
        // "Cannot read the file", which is no entry, and would stay English. Likewise the
        // assignment line entry with quotes around %2 (41) goes before the one without (39), so
        // the quotes do not end up in the value. The stable sort keeps the table's order between
        // equals.
        std::stable_sort(made.begin(), made.end(),
                         [](const Pattern &a, const Pattern &b) { return a.literalLength > b.literalLength; });
        return made;
    }();
    return patterns;
}

// Shows one line by the first pattern that fits all of it, after showing each captured value in
// the same way. In Cannot load the picture "a.tga": the picture is damaged: the file ends after 10
// of 18 bytes, depth 0 takes the whole line, depth 1 the part from "the picture is damaged", depth
// 2 the part from "the file ends", and depth 3 the numbers, which fit no entry and come back
// unchanged. The line must hold no line break; ShownLibraryText sees to that.
QString ShownLine(const QString &line, int depth)
{
    // Depths 0 to 4 are looked up and anything deeper is returned as it came, which bounds the
    // work, as each value may be tried against the whole catalogue.
    if (depth > 4 || line.isEmpty())
        return line;
    for (const Pattern &pattern : Patterns()) {
        // Cannot open the map "a.scx": not found, for example, fits only the general entry and
        // gives three values: "Cannot open the map", "a.scx" and "not found". The first and the
        // last have entries of their own; the file name has none and stays as it is.
        const QRegularExpressionMatch match = pattern.expression.match(line);
        if (!match.hasMatch())
            continue;
        // Translated at each use: the language may change while the program runs (tests do).
        const QString text = pattern.shown ? QCoreApplication::translate("LibraryTexts", pattern.shown) : pattern.english;
        // One slot for each digit a placeholder can have, so the number itself is the index. Slots
        // that no capture fills stay empty, and the "%4%5" run depends on this: slot 4 gets the
        // text of the whole run and slot 5 adds nothing, so the run is not shown twice.
        QStringList values(10);
        for (size_t i = 0; i < pattern.placeholders.size(); ++i)
            values[pattern.placeholders[i]] = ShownLine(match.captured(int(i) + 1), depth + 1);
        // All placeholders at once: a value that holds "%2" is not filled again.
        QString shown;
        // Counts in the shown text, not in the English one: the fixed parts and the order of the
        // placeholders differ between the two.
        qsizetype at = 0;
        // Goes through the placeholders in the order of the shown text. For "a terrain data file
        // of version 3, not 2" the values are 3 for %1 and 2 for %2; the Korean text names %2
        // first, so it shows 2 before 3.
        for (const QRegularExpressionMatch &m : Placeholder().globalMatch(text)) {
            shown += text.mid(at, m.capturedStart() - at) + values[m.captured(1).toInt()];
            at = m.capturedEnd();
        }
        // The text behind the last placeholder, or all of it when the entry has none.
        return shown + text.mid(at);
    }
    // No entry fits: the text is shown as the library wrote it. This is the usual way out for file
    // names and numbers taken from a larger text.
    return line;
}

} // namespace

// Looks up each line by itself, since the expressions cover one whole line; an entry whose English
// text held a line break could not be found. Empty lines are kept by the split and returned
// unchanged by ShownLine, so the result has as many lines as the input, and an empty text stays
// empty.
QString ShownLibraryText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // By reference, so that the shown line replaces the English one in the list that is joined
    // below.
    for (QString &line : lines)
        line = ShownLine(line, 0);
    return lines.join(QLatin1Char('\n'));
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko">
<context>
    <name>LibraryTexts</name>
    <message>
        <source>%1; 손상되지 않은 맵 사본을 쓰십시오</source>
        <translation>%1; use an undamaged copy of the map</translation>
    </message>
    <message>
        <source>%1 (읽을 수는 있지만 쓸 수는 없습니다)</source>
        <translation>%1 (it can be read, but not written)</translation>
    </message>
    <message>
        <source>찾을 수 없습니다</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>접근이 거부되었습니다 (읽기 전용 파일이거나 보호된 아카이브)</source>
        <translation>access denied (a read-only file or a protected archive)</translation>
    </message>
    <message>
        <source>권한이 없습니다; 파일과 폴더의 권한을 확인하십시오</source>
        <translation>permission denied; check the file&apos;s and the folder&apos;s permissions</translation>
    </message>
    <message>
        <source>메모리가 부족합니다</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>디스크에 남은 공간이 없습니다; 공간을 비우고 다시 하십시오</source>
        <translation>no space left on the disk; free some space and try again</translation>
    </message>
    <message>
        <source>MPQ 아카이브가 아니거나 헤더가 손상되었습니다</source>
        <translation>it is not an MPQ archive or its header is damaged</translation>
    </message>
    <message>
        <source>아카이브에 더 이상 파일이 없습니다</source>
        <translation>the archive lists no more files</translation>
    </message>
    <message>
        <source>아카이브가 너무 일찍 끝납니다 (파일이 잘렸습니다)</source>
        <translation>the archive ends too early (the file is cut short)</translation>
    </message>
    <message>
        <source>StormLib이 작업을 마치지 못했습니다: 아카이브의 표가 가득 찼거나 손상되었습니다</source>
        <translation>StormLib could not complete the work: the archive&apos;s tables are full or damaged</translation>
    </message>
    <message>
        <source>아카이브가 손상되었습니다</source>
        <translation>the archive is damaged</translation>
    </message>
    <message>
        <source>맵이 아니라 동영상(AVI)입니다</source>
        <translation>it is a video (AVI), not a map</translation>
    </message>
    <message>
        <source>파일의 암호 키를 찾을 수 없습니다 (손상되었거나 보호됨)</source>
        <translation>the file&apos;s encryption key cannot be found (damaged or protected)</translation>
    </message>
    <message>
        <source>체크섬이 맞지 않습니다. 데이터가 손상되었습니다</source>
        <translation>a checksum does not match, the data is damaged</translation>
    </message>
    <message>
        <source>아카이브 내부 파일에는 허용되지 않습니다</source>
        <translation>not allowed on an internal file of the archive</translation>
    </message>
    <message>
        <source>기본 파일이 없는 패치입니다</source>
        <translation>it is a patch whose base file is missing</translation>
    </message>
    <message>
        <source>아카이브에서 삭제된 것으로 표시된 파일입니다</source>
        <translation>the file is marked as deleted in the archive</translation>
    </message>
    <message>
        <source>파일의 일부가 없습니다</source>
        <translation>a part of the file is missing</translation>
    </message>
    <message>
        <source>일부 파일의 이름을 알 수 없습니다</source>
        <translation>the names of some of its files are unknown</translation>
    </message>
    <message>
        <source>패치 파일의 접두어를 찾을 수 없습니다</source>
        <translation>the prefix of its patch files cannot be found</translation>
    </message>
    <message>
        <source>StormLib이 오류 %1(으)로 실패했습니다</source>
        <translation>StormLib failed with its error %1</translation>
    </message>
    <message>
        <source>맵을 열 수 없습니다</source>
        <translation>Cannot open the map</translation>
    </message>
    <message>
        <source>맵에 쓸 수 없습니다</source>
        <translation>Cannot write into the map</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;은(는) 맵 보호 프로그램으로 변형되었습니다 (잘못된 MPQ 표); Quorvel은 이 맵에 쓰지 않습니다. 보호되지 않은 원본 맵을 쓰십시오</source>
        <translation>The map &quot;%1&quot; is bent by a map protector (malformed MPQ tables); Quorvel does not write into it. Use the map&apos;s unprotected original</translation>
    </message>
    <message>
        <source>맵을 쓸 수 없습니다</source>
        <translation>Cannot write the map</translation>
    </message>
    <message>
        <source>쓰는 중에 &quot;%1&quot;의 MPQ 형식 버전이 바뀌었습니다</source>
        <translation>Writing changed the MPQ format version of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>맵에서 &quot;%1&quot;을(를) 읽을 수 없습니다</source>
        <translation>Cannot read &quot;%1&quot; from the map</translation>
    </message>
    <message>
        <source>아카이브가 %1바이트를 담고 있다고 합니다. 어떤 맵의 파일보다도 큽니다</source>
        <translation>the archive says it holds %1 bytes, more than any map&apos;s file</translation>
    </message>
    <message>
        <source>맵 &quot;%2&quot;에서 &quot;%1&quot;을(를) 꺼낼 수 없습니다: &quot;%3&quot;에 쓰지 못했습니다: %4; 그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오</source>
        <translation>Cannot take &quot;%1&quot; out of the map &quot;%2&quot;: writing it into &quot;%3&quot; failed: %4; free some space there (or point TMPDIR at another folder) and try again</translation>
    </message>
    <message>
        <source>맵에서 &quot;%1&quot;을(를) 지울 수 없습니다</source>
        <translation>Cannot remove &quot;%1&quot; from the map</translation>
    </message>
    <message>
        <source>없는 파일을 맵에 넣을 수 없습니다</source>
        <translation>Cannot store a missing file into the map</translation>
    </message>
    <message>
        <source>&quot;%1&quot;을(를) 맵에 넣을 수 없습니다</source>
        <translation>Cannot store &quot;%1&quot; into the map</translation>
    </message>
    <message>
        <source>아카이브 헤더가 손상되었습니다: %1(오프셋 %4부터 %3바이트 항목 %2개)이(가) 파일의 끝(%5바이트)을 넘어갑니다</source>
        <translation>its archive header is damaged: the %1 (%2 entries of %3 bytes from offset %4) runs past the end of the file (%5 bytes)</translation>
    </message>
    <message>
        <source>아카이브 헤더가 손상되었습니다: 섹터 크기를 512 &lt;&lt; %1바이트로 적고 있습니다</source>
        <translation>its archive header is damaged: it declares sectors of 512 &lt;&lt; %1 bytes</translation>
    </message>
    <message>
        <source>아카이브가 MPQ 형식 %1입니다. 스타크래프트 맵은 이 형식을 쓰지 않습니다</source>
        <translation>its archive is of MPQ format %1, which StarCraft maps never use</translation>
    </message>
    <message>
        <source>스타크래프트 맵 아카이브가 아니라 다른 게임의 변형 아카이브입니다</source>
        <translation>its archive is no StarCraft map archive but of another game&apos;s variant</translation>
    </message>
    <message>
        <source>아카이브가 사용자 데이터 블록(MPQ\x1B)으로 시작합니다. 스타크래프트 맵에는 없는 것입니다</source>
        <translation>its archive begins with a user data block (MPQ\x1B), which StarCraft maps never have</translation>
    </message>
    <message>
        <source>스타크래프트 맵이 아니라 MPK 아카이브입니다</source>
        <translation>it is an MPK archive, not a StarCraft map</translation>
    </message>
    <message>
        <source>없는 &quot;%1&quot;을(를) 가리키는 링크입니다</source>
        <translation>it is a link to &quot;%1&quot;, which does not exist</translation>
    </message>
    <message>
        <source>그런 파일이 없습니다; 이름과 폴더를 확인하십시오</source>
        <translation>there is no such file; check its name and folder</translation>
    </message>
    <message>
        <source>맵 파일이 아니라 폴더입니다; .scm 또는 .scx 파일을 고르십시오</source>
        <translation>it is a folder, not a map file; choose a .scm or .scx file</translation>
    </message>
    <message>
        <source>일반 파일이 아니라 장치, 파이프 또는 소켓입니다; .scm 또는 .scx 파일을 고르십시오</source>
        <translation>it is not a regular file but a device, pipe or socket; choose a .scm or .scx file</translation>
    </message>
    <message>
        <source>읽을 수 없습니다: %1</source>
        <translation>it cannot be read: %1</translation>
    </message>
    <message>
        <source>빈 파일입니다. 스타크래프트 맵이 아닙니다</source>
        <translation>the file is empty, no StarCraft map</translation>
    </message>
    <message>
        <source>MPQ 아카이브가 들어 있지 않아 스타크래프트 맵이 아닙니다 (또는 쓸 수 없을 만큼 손상되었습니다)</source>
        <translation>it holds no MPQ archive, so it is no StarCraft map (or it is damaged beyond use)</translation>
    </message>
    <message>
        <source>시나리오에 4바이트 &quot;DIM &quot; 섹션이 없어 게임이 맵 크기를 찾지 못합니다</source>
        <translation>the scenario has no &quot;DIM &quot; section of 4 bytes, so the game finds no map size in it</translation>
    </message>
    <message>
        <source>맵이 %1 × %2 타일입니다; 게임은 한 변이 1에서 %3 타일인 맵만 씁니다</source>
        <translation>the map is %1 × %2 tiles; the game plays maps of 1 to %3 tiles a side</translation>
    </message>
    <message>
        <source>시나리오에 2바이트 &quot;ERA &quot; 섹션이 없어 게임이 지형을 찾지 못합니다</source>
        <translation>the scenario has no &quot;ERA &quot; section of 2 bytes, so the game finds no tileset in it</translation>
    </message>
    <message>
        <source>시나리오에 게임이 읽는 &quot;MTXM&quot; 섹션(최대 %1바이트)이 없습니다</source>
        <translation>the scenario has no &quot;MTXM&quot; section the game reads (at most %1 bytes)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;에 목록 파일(listfile)을 다시 쓸 수 없습니다: %2</source>
        <translation>Cannot write the listfile back into &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 디스크에 쓰지 못했습니다: %2</source>
        <translation>Cannot save the map &quot;%1&quot;: writing it to disk failed: %2</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: &quot;%2&quot;에 임시 파일을 만들 수 없습니다: %3; 그 폴더에 쓸 수 있는지 확인하십시오</source>
        <translation>Cannot save the map &quot;%1&quot;: no temporary file can be made in &quot;%2&quot;: %3; check that the folder can be written</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 열어 둔 맵 &quot;%2&quot;을(를) 읽을 수 없습니다: %3</source>
        <translation>Cannot save the map &quot;%1&quot;: the opened map &quot;%2&quot; cannot be read: %3</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 열어 둔 맵을 &quot;%2&quot;에 복사하지 못했습니다: %3; 그곳의 공간을 비우고 다시 저장하십시오</source>
        <translation>Cannot save the map &quot;%1&quot;: copying the opened map into &quot;%2&quot; failed: %3; free some space there and save again</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 권한을 설정할 수 없습니다</source>
        <translation>Cannot save the map &quot;%1&quot;: its permissions cannot be set</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 바꾸지 못했습니다: %2</source>
        <translation>Cannot save the map &quot;%1&quot;: replacing it failed: %2</translation>
    </message>
    <message>
        <source>%1 섹션의 길이가 음수(%2)입니다</source>
        <translation>its %1 section declares a negative length (%2)</translation>
    </message>
    <message>
        <source>%1 섹션이 없습니다</source>
        <translation>it has no %1 section</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;에 staredit\scenario.chk가 없습니다; 다른 맵을 여십시오</source>
        <translation>the map &quot;%1&quot; holds no staredit\scenario.chk; open another map</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;의 시나리오가 %3 ms 안에 &quot;%2&quot;에 오지 않았습니다</source>
        <translation>The scenario of the map &quot;%1&quot; did not arrive in &quot;%2&quot; within %3 ms</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;에서 꺼낸 시나리오를 &quot;%2&quot;에서 읽을 수 없습니다: %3</source>
        <translation>Cannot read the scenario taken out of the map &quot;%1&quot; from &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>그림의 색 하나에 대입된 타일이 없습니다: 픽셀 (%2, %3)의 %1</source>
        <translation>a colour of the picture has no tile in the assignment: %1 at pixel (%2, %3)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;의 시나리오에는 지형을 쓸 수 없습니다: %2; 다른 맵을 여십시오</source>
        <translation>the scenario of &quot;%1&quot; cannot take terrain: %2; open another map</translation>
    </message>
    <message>
        <source>그림의 픽셀 크기가 맵의 너비, 높이와 같아야 합니다: 그림은 %1 × %2, 맵 &quot;%3&quot;은(는) %4 × %5입니다</source>
        <translation>the picture must have exactly the map&apos;s width and height in pixels: the picture is %1 × %2, the map &quot;%3&quot; %4 × %5</translation>
    </message>
    <message>
        <source>&quot;%1&quot;의 시나리오 끝에 있는 TILE 섹션이 %3 × %4 맵에 필요한 %2바이트보다 짧습니다</source>
        <translation>the TILE section at the end of the scenario of &quot;%1&quot; is shorter than the %2 bytes a %3 × %4 map needs</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;은(는) %2 × %3 타일이라 쓸 타일이 없습니다</source>
        <translation>the map &quot;%1&quot; is %2 × %3 tiles, so there are no tiles to write</translation>
    </message>
    <message>
        <source>임시 시나리오 파일 &quot;%1&quot;을(를) 쓰지 못했습니다: %2; 맵 &quot;%3&quot;은(는) 그대로입니다. 그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오</source>
        <translation>the scratch scenario file &quot;%1&quot; could not be written: %2; the map &quot;%3&quot; is unchanged. Free some space there (or point TMPDIR at another folder) and try again</translation>
    </message>
    <message>
        <source>&quot;%1&quot;에 넣은 시나리오가 쓴 대로 다시 읽히지 않습니다</source>
        <translation>The scenario stored into &quot;%1&quot; does not read back as written</translation>
    </message>
    <message>
        <source>&quot;%1&quot;에 다시 넣은 목록 파일(listfile)이 원래대로 읽히지 않습니다</source>
        <translation>The listfile put back into &quot;%1&quot; does not read back as it was</translation>
    </message>
    <message>
        <source>맵을 &quot;%1&quot;(으)로 저장할 수 없습니다: %2</source>
        <translation>Cannot save the map as &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;을(를) 저장할 수 없습니다: 잠금 파일 &quot;%2&quot;을(를) 만들 수 없습니다: %3; 그 폴더에 쓸 수 있는지 확인하십시오</source>
        <translation>Cannot save the map &quot;%1&quot;: its lock file &quot;%2&quot; cannot be made: %3; check that the folder can be written</translation>
    </message>
    <message>
        <source>다른 Quorvel이 지금 맵 &quot;%1&quot;을(를) 쓰고 있습니다; 끝날 때까지 기다린 뒤 다시 하십시오</source>
        <translation>Another Quorvel is writing the map &quot;%1&quot; right now; wait until it has finished, then try again</translation>
    </message>
    <message>
        <source>맵을 &quot;%1&quot;(으)로 저장할 수 없습니다: 빙빙 도는 심볼릭 링크입니다; 다른 파일 이름을 고르십시오</source>
        <translation>Cannot save the map as &quot;%1&quot;: it is a symbolic link that leads in a circle; choose another file name</translation>
    </message>
    <message>
        <source>폴더입니다; 파일 이름을 고르십시오</source>
        <translation>it is a folder; choose a file name</translation>
    </message>
    <message>
        <source>맵 파일이 아니라 장치, 파이프 또는 소켓입니다; 다른 파일 이름을 고르십시오</source>
        <translation>it is a device, pipe or socket, not a map file; choose another file name</translation>
    </message>
    <message>
        <source>폴더 &quot;%1&quot;이(가) 없습니다</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>&quot;%1&quot;에 전용 임시 폴더를 만들 수 없습니다: %2</source>
        <translation>Cannot create a private temporary folder in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>임시 폴더 &quot;%1&quot;을(를) 잠글 수 없습니다</source>
        <translation>Cannot lock the temporary folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot;에 임시 파일 기록을 쓸 수 없습니다: %2; 그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오</source>
        <translation>Cannot write the note of temporary files in &quot;%1&quot;: %2; free some space there (or point TMPDIR at another folder) and try again</translation>
    </message>
    <message>
        <source>그림 &quot;%1&quot;을(를) 불러올 수 없습니다: %2</source>
        <translation>Cannot load the picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Quorvel이 읽는 형식(PNG, BMP, JPEG, TIFF, TGA, PCX, SGI, Photoshop, PBM/PGM/PPM, RLA, Dr. Halo CUT, Photo CD, Autodesk Animator, Group 3 fax)의 그림이 아닙니다; PNG로 저장하십시오</source>
        <translation>it is not a picture in a format Quorvel reads (PNG, BMP, JPEG, TIFF, TGA, PCX, SGI, Photoshop, PBM/PGM/PPM, RLA, Dr. Halo CUT, Photo CD, Autodesk Animator, Group 3 fax); save it as PNG</translation>
    </message>
    <message>
        <source>픽셀 그림이 아니라 도면(%1)입니다; 미니맵 그림은 타일마다 한 픽셀이어야 하고, 그려진 가장자리는 섞여서 다른 색이 됩니다. 맵의 타일 크기대로 PNG로 저장하십시오</source>
        <translation>it is a drawing (%1), not a picture of pixels; a minimap picture needs one pixel per tile, and drawn edges would blend into colours of their own. Save it as PNG at the map&apos;s size in tiles</translation>
    </message>
    <message>
        <source>Quorvel이 쓰는 그림 라이브러리는 %1 그림을 읽지 못합니다; PNG로 저장하십시오</source>
        <translation>%1 pictures are not read by the picture libraries Quorvel uses; save it as PNG</translation>
    </message>
    <message>
        <source>파일이 %1 MiB로, 어떤 미니맵 그림보다도 큽니다</source>
        <translation>the file is %1 MiB, larger than any minimap picture</translation>
    </message>
    <message>
        <source>빈 파일입니다</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>%1 그림에 픽셀이 없습니다</source>
        <translation>the %1 picture has no pixels</translation>
    </message>
    <message>
        <source>이름은 %1이지만 %1 그림이 아니고, Quorvel이 읽는 다른 형식의 그림도 아닙니다</source>
        <translation>its name says %1, but it is not a %1 picture, nor one of another format Quorvel reads</translation>
    </message>
    <message>
        <source>Autodesk Animator 그림이 아닙니다 (0x9119 헤더가 없음)</source>
        <translation>it is not an Autodesk Animator picture (no 0x9119 header)</translation>
    </message>
    <message>
        <source>그림에 픽셀이 없습니다</source>
        <translation>the picture has no pixels</translation>
    </message>
    <message>
        <source>%1비트, 압축 %2의 Autodesk Animator 그림은 읽지 않습니다; PNG로 저장하십시오</source>
        <translation>Autodesk Animator pictures of %1 bits, compression %2, are not read; save it as PNG</translation>
    </message>
    <message>
        <source>그림이 손상되었습니다: %1</source>
        <translation>the picture is damaged: %1</translation>
    </message>
    <message>
        <source>파일이 %2바이트 중 %1바이트에서 끝납니다</source>
        <translation>the file ends after %1 of %2 bytes</translation>
    </message>
    <message>
        <source>Photoshop 파일이 일찍 끝납니다</source>
        <translation>the Photoshop file ends early</translation>
    </message>
    <message>
        <source>Photoshop 파일의 런렝스 행이 일찍 끝납니다</source>
        <translation>a run-length row of the Photoshop file ends early</translation>
    </message>
    <message>
        <source>Photoshop 파일의 런렝스 행이 맞지 않습니다</source>
        <translation>a run-length row of the Photoshop file does not fit</translation>
    </message>
    <message>
        <source>Photoshop 파일이 아닙니다</source>
        <translation>it is not a Photoshop file</translation>
    </message>
    <message>
        <source>큰 Photoshop 문서(PSB)입니다; PSD나 PNG로 저장하십시오</source>
        <translation>it is a large Photoshop document (PSB); save it as PSD or PNG</translation>
    </message>
    <message>
        <source>Photoshop 버전 %1</source>
        <translation>Photoshop version %1</translation>
    </message>
    <message>
        <source>그림이 %1 × %2 픽셀로, 너무 큽니다</source>
        <translation>the picture is %1 by %2 pixels, too large</translation>
    </message>
    <message>
        <source>색상 모드 %1, %2비트의 Photoshop 그림은 읽지 않습니다; RGB로 저장하십시오</source>
        <translation>Photoshop pictures of colour mode %1 in %2 bits are not read; save it as RGB</translation>
    </message>
    <message>
        <source>색상 모드 %2에 채널이 %1개입니다</source>
        <translation>%1 channels for colour mode %2</translation>
    </message>
    <message>
        <source>색상표가 잘렸습니다</source>
        <translation>its colour table is cut off</translation>
    </message>
    <message>
        <source>Photoshop의 압축된(ZIP) 합쳐진 그림은 읽지 않습니다; PNG로 저장하십시오</source>
        <translation>Photoshop&apos;s compressed (ZIP) merged pictures are not read; save it as PNG</translation>
    </message>
    <message>
        <source>색을 빨강, 초록, 파랑으로 바꿀 수 없습니다</source>
        <translation>its colours cannot be turned into red, green and blue</translation>
    </message>
    <message>
        <source>PCX 헤더가 잘렸습니다</source>
        <translation>the PCX header is cut off</translation>
    </message>
    <message>
        <source>픽셀 줄이 %2바이트 중 %1바이트에서 끝납니다</source>
        <translation>its pixel lines end after %1 of %2 bytes</translation>
    </message>
    <message>
        <source>그림이 손상되었거나 잘렸습니다: %1</source>
        <translation>the picture is damaged or cut off: %1</translation>
    </message>
    <message>
        <source>%1 그림을 읽는 기능이 없습니다</source>
        <translation>no reader for %1 pictures</translation>
    </message>
    <message>
        <source>파일 &quot;%1&quot;을(를) 읽을 수 없습니다: %2</source>
        <translation>Cannot read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>파일 &quot;%1&quot;을(를) 쓸 수 없습니다: %2. 폴더가 있고 쓸 수 있는지 확인하십시오.</source>
        <translation>Cannot write the file &quot;%1&quot;: %2. Check that its folder exists and may be written to.</translation>
    </message>
    <message>
        <source>파일 &quot;%1&quot;을(를) 쓸 수 없습니다: %2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>지형 데이터 파일이 아닙니다</source>
        <translation>not a terrain data file</translation>
    </message>
    <message>
        <source>지형 데이터 파일의 버전이 %2가 아니라 %1입니다</source>
        <translation>a terrain data file of version %1, not %2</translation>
    </message>
    <message>
        <source>타일 그룹 %2개, 메가타일 %3개, 미니타일 %4개에는 %5바이트가 필요한데 %1바이트입니다</source>
        <translation>%1 bytes where %2 tile groups, %3 megatiles and %4 minitiles take %5</translation>
    </message>
    <message>
        <source>파일 &quot;%1&quot;을(를) 열 수 없습니다. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>빈 파일입니다. 타일 그룹이 없습니다</source>
        <translation>empty file, no tile groups</translation>
    </message>
    <message>
        <source>잘렸습니다: %1바이트는 %2바이트 타일 그룹의 정수배가 아닙니다</source>
        <translation>truncated: %1 bytes is not a whole number of %2-byte tile groups</translation>
    </message>
    <message>
        <source>빈 파일입니다. 메가타일이 없습니다</source>
        <translation>empty file, no megatiles</translation>
    </message>
    <message>
        <source>잘렸습니다: %1바이트는 %2바이트 메가타일의 정수배가 아닙니다</source>
        <translation>truncated: %1 bytes is not a whole number of %2-byte megatiles</translation>
    </message>
    <message>
        <source>빈 파일입니다. 미니타일이 없습니다</source>
        <translation>empty file, no minitiles</translation>
    </message>
    <message>
        <source>잘렸습니다: %1바이트는 %2바이트 미니타일의 정수배가 아닙니다</source>
        <translation>truncated: %1 bytes is not a whole number of %2-byte minitiles</translation>
    </message>
    <message>
        <source>팔레트는 %1바이트여야 하는데 이것은 %2바이트입니다</source>
        <translation>a palette must be %1 bytes, this one has %2</translation>
    </message>
    <message>
        <source>타일 그룹 %1 인덱스 %2이(가) 메가타일 %3을(를) 가리키지만 %4에는 %5개뿐입니다</source>
        <translation>tile group %1 index %2 names megatile %3, but %4 has only %5</translation>
    </message>
    <message>
        <source>메가타일 %1이(가) 미니타일 %2을(를) 가리키지만 %3에는 %4개뿐입니다</source>
        <translation>megatile %1 names minitile %2, but %3 has only %4</translation>
    </message>
    <message>
        <source>대입 파일 %1번째 줄이 &quot;RRGGBB,타일&quot; 형식이 아닙니다: &quot;%2&quot;</source>
        <translation>Assignment line %1 is not &quot;RRGGBB,tile&quot;: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>대입 파일 &quot;%1&quot;을(를) 읽을 수 없습니다: %2</source>
        <translation>Cannot read the assignment file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>그런 파일이나 디렉터리가 없습니다</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>권한이 없습니다</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>장치에 남은 공간이 없습니다</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>디렉터리입니다</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>읽기 전용 파일 시스템입니다</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>알 수 없는 오류</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>지원하지 않는 그림 형식</source>
        <translation>Unsupported image format</translation>
    </message>
    <message>
        <source>그림 데이터를 읽을 수 없습니다</source>
        <translation>Unable to read image data</translation>
    </message>
    <message>
        <source>맵 &quot;%2&quot;에서 &quot;%1&quot;을(를) 꺼낼 수 없습니다: &quot;%3&quot;에 쓰지 못했습니다: %4%5</source>
        <translation>Cannot take &quot;%1&quot; out of the map &quot;%2&quot;: writing it into &quot;%3&quot; failed: %4%5</translation>
    </message>
    <message>
        <source>%1; 그곳의 공간을 비우고 (또는 TMPDIR을 다른 폴더로 지정하고) 다시 하십시오</source>
        <translation>%1; free some space there (or point TMPDIR at another folder) and try again</translation>
    </message>
    <message>
        <source>대입 파일 %1번째 줄이 &quot;RRGGBB,타일&quot; 형식이 아닙니다: %2</source>
        <translation>Assignment line %1 is not &quot;RRGGBB,tile&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%2&quot; ... (모두 %1바이트)</source>
        <translation>&quot;%2&quot; ... (%1 bytes in all)</translation>
    </message>
    <message>
        <source>대입 파일</source>
        <translation>an assignment file</translation>
    </message>
    <message>
        <source>파일이 아니라 장치, 파이프 또는 소켓입니다</source>
        <translation>it is a device, pipe or socket, not a file</translation>
    </message>
    <message>
        <source>파일이 %1로, %3에 허용되는 %2보다 큽니다</source>
        <translation>the file is %1, more than the %2 %3 may have</translation>
    </message>
    <message>
        <source>타일셋 데이터 파일</source>
        <translation>a tileset data file</translation>
    </message>
    <message>
        <source>이 판의 Quorvel은 %1 그림을 읽을 수 없습니다 (GraphicsMagick이 필요한데 들어 있지 않습니다); 그림을 PNG, BMP 또는 Photoshop으로 저장한 뒤 그것을 여십시오</source>
        <translation>this version of Quorvel cannot read %1 pictures (they need GraphicsMagick, which it does not include); save the picture as PNG, BMP or Photoshop and open that</translation>
    </message>
    <message>
        <source>아카이브를 열 수 없습니다</source>
        <translation>Cannot open the archive</translation>
    </message>
    <message>
        <source>%1바이트를 담고 있다고 하지만 그런 파일로는 너무 큽니다; 아카이브가 손상되었습니다</source>
        <translation>it says it holds %1 bytes, more than any such file; the archive is damaged</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>MPQ 읽기/쓰기: StormLib (Ladislav Zezula)</source>
        <translation>MPQ: StormLib (Ladislav Zezula)</translation>
    </message>
    <message>
        <source>Quorvel - Pixmure
Copyright (c) The Quorvel developers.

이 프로그램은 있는 그대로 제공되며, 명시적이든 묵시적이든 어떠한 보증도 하지 않습니다. 지도 파일은 사용하기 전에 따로 보관해 두십시오.

StormLib: Copyright (c) Ladislav Zezula, MIT License.
StarCraft is a trademark of Blizzard Entertainment. This program is not made or endorsed by Blizzard Entertainment.</source>
        <translation>Quorvel - Pixmure
Copyright (c) The Quorvel developers.

This program is provided as is, without any warranty, express or implied. Keep a copy of your map files before you use it on them.

StormLib: Copyright (c) Ladislav Zezula, MIT License.
StarCraft is a trademark of Blizzard Entertainment. This program is not made or endorsed by Blizzard Entertainment.</translation>
    </message>
    <message>
        <source>지금은 데모 데이터(data/DEMO-DATA.txt)를 쓰고 있습니다.</source>
        <translation>This copy is using demo data (data/DEMO-DATA.txt).</translation>
    </message>
    <message>
        <source>시나리오 파일이 존재하지 않습니다. 잘못된 파일입니다.</source>
        <translation>The map holds no scenario file. This is not a valid map.</translation>
    </message>
    <message>
        <source>맵이 열리지 않았습니다.</source>
        <translation>No map is open.</translation>
    </message>
    <message>
        <source>그림의 크기와 맵의 크기를 일치시켜주십시오.</source>
        <translation>Please make the picture the same size as the map.</translation>
    </message>
    <message>
        <source>그림이 제대로 변환되지 못했습니다.</source>
        <translation>The picture could not be converted properly.</translation>
    </message>
    <message>
        <source>시나리오파일 조합 실패</source>
        <translation>Could not write the scenario file</translation>
    </message>
    <message>
        <source>맵지형타입과 희망지형타입 불일치</source>
        <translation>Map tileset differs from the chosen one</translation>
    </message>
    <message>
        <source>지형설정이 맞지 않습니다. 강제적용합니다.</source>
        <translation>The map&apos;s tileset does not match. The chosen tileset is applied anyway.</translation>
    </message>
    <message>
        <source>타일 값 %1은(는) 0에서 65535 사이가 아니어서 맵에 쓸 수 없습니다.</source>
        <translation>The tile value %1 is not between 0 and 65535 and cannot be written into a map.</translation>
    </message>
    <message>
        <source>타일 데이터의 크기(%1바이트)가 맵 크기 %2 × %3과 맞지 않습니다.</source>
        <translation>The tile data (%1 bytes) does not fit the map size %2 × %3.</translation>
    </message>
    <message>
        <source>적합한 시작점 연산 실패</source>
        <translation>Could not find the map sections to start from</translation>
    </message>
    <message>
        <source>타일 조합이 성공적이지 못하였습니다.</source>
        <translation>The tiles could not be put together.</translation>
    </message>
    <message>
        <source>시나리오 파일 내용에 문제가 있습니다</source>
        <translation>There is a problem with the scenario file&apos;s content</translation>
    </message>
    <message>
        <source>타일 값 &quot;%1&quot;은(는) 정수가 아닙니다.</source>
        <translation>The tile value &quot;%1&quot; is not a whole number.</translation>
    </message>
    <message>
        <source>파일 자리에 같은 이름의 폴더가 있습니다: %1</source>
        <translation>A folder of the same name stands where the file should be: %1</translation>
    </message>
    <message>
        <source>그림 파일을 읽을 수 없습니다: %1 (%2)</source>
        <translation>Cannot read the picture file: %1 (%2)</translation>
    </message>
    <message>
        <source>에러. db파일 어디다 빼먹었니? ㅉㅉ<byte value="xd"/>
%1</source>
        <translation>Error. Where did you leave the db file? Tsk, tsk.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>%1 %2번째 줄</source>
        <translation>%1 line %2</translation>
    </message>
    <message>
        <source>타일 표의 &apos;%1&apos;은(는) 정수가 아닙니다</source>
        <translation>&apos;%1&apos; in the tile table is not a whole number</translation>
    </message>
    <message>
        <source>타일 %1,%2의 값이 32비트 정수 범위를 넘습니다</source>
        <translation>The value of tile %1,%2 lies beyond the 32-bit integer range</translation>
    </message>
    <message>
        <source>타일 표에 색상 %1의 줄이 없습니다</source>
        <translation>The tile table has no line for the colour %1</translation>
    </message>
    <message>
        <source>타일 표의 색상 &apos;%1&apos;은(는) 정수가 아닙니다</source>
        <translation>The colour &apos;%1&apos; in the tile table is not a whole number</translation>
    </message>
    <message>
        <source>타일 개수 %1은(는) 음수입니다</source>
        <translation>The tile count %1 is negative</translation>
    </message>
    <message>
        <source>타일 개수는 %1인데 타일은 %2개뿐입니다</source>
        <translation>The tile count is %1, but the line lists only %2</translation>
    </message>
    <message>
        <source>같은 폴더의 다른 Rovexa가 이미 파일을 받고 있습니다. 그 다운로드가 끝난 뒤에 다시 시도하세요</source>
        <translation>Another Rovexa is already downloading into this folder. Try again when that download has finished</translation>
    </message>
    <message>
        <source>Rovexa 폴더에 파일을 만들 수 없어 다운로드를 시작하지 않았습니다. 폴더에 쓸 수 있는지 확인하세요</source>
        <translation>Rovexa cannot create a file in its folder, so the download did not start. Check that the folder is writable</translation>
    </message>
    <message>
        <source>리소스 검색중</source>
        <translation>Finding the resource</translation>
    </message>
    <message>
        <source>연결 중</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>연결 다시 설정</source>
        <translation>Redirecting</translation>
    </message>
    <message>
        <source>데이터 다운로드 시작</source>
        <translation>Download starting</translation>
    </message>
    <message>
        <source>데이터 다운로드 중</source>
        <translation>Downloading data</translation>
    </message>
    <message>
        <source>데이터 다운로드 완료</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>요청 전송중</source>
        <translation>Sending the request</translation>
    </message>
    <message>
        <source>클래스ID 활성화</source>
        <translation>Class ID available</translation>
    </message>
    <message>
        <source>MIME타입 활성화</source>
        <translation>MIME type available</translation>
    </message>
    <message>
        <source>캐시파일 활성화</source>
        <translation>Cache file available</translation>
    </message>
    <message>
        <source>쿠키설정 격하</source>
        <translation>Cookie state downgraded</translation>
    </message>
    <message>
        <source>알 수 없음 (%1)</source>
        <translation>Unknown (%1)</translation>
    </message>
    <message>
        <source>[%1] %2 : 약 %3 KB / %4 KB</source>
        <translation>[%1] %2 : about %3 KB / %4 KB</translation>
    </message>
    <message>
        <source>%1초 동안 받은 데이터가 없어 다운로드를 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요</source>
        <translation>No data arrived for %1 seconds, so the download stopped. Check the internet connection and try again</translation>
    </message>
    <message>
        <source>서버가 %1(으)로 응답했습니다. 잠시 뒤에 다시 업데이트를 실행해 보세요</source>
        <translation>The server answered %1. Run the update again a little later</translation>
    </message>
    <message>
        <source>받은 파일을 읽을 수 없습니다: %1</source>
        <translation>Cannot read the downloaded file: %1</translation>
    </message>
    <message>
        <source>받은 파일의 SHA-256 값이 페이지의 값과 다릅니다. 파일을 교체하지 않았습니다</source>
        <translation>The downloaded file&apos;s SHA-256 differs from the one on the page. The file was not replaced</translation>
    </message>
    <message>
        <source>교체할 대상이 폴더입니다</source>
        <translation>The file to replace is a folder</translation>
    </message>
    <message>
        <source>대상 폴더에 파일을 쓸 수 없습니다: %1</source>
        <translation>Cannot write into the target folder: %1</translation>
    </message>
    <message>
        <source>파일을 교체하지 못했습니다: %1</source>
        <translation>Could not replace the file: %1</translation>
    </message>
    <message>
        <source>페이지에 적힌 SHA-256 값이 64자리 16진수가 아니어서 파일을 확인할 수 없으므로 받지 않았습니다. 업데이트 페이지의 관리자에게 알려 주세요</source>
        <translation>The SHA-256 on the page is not 64 hexadecimal digits, so the file cannot be checked and was not downloaded. Please tell whoever runs the update page</translation>
    </message>
    <message>
        <source>페이지에서 받을 파일의 항목을 찾을 수 없습니다 (항목 %1개)</source>
        <translation>The page does not name a file to download (items found: %1)</translation>
    </message>
    <message>
        <source>이것은 다른 프로그램과 독립적으로 실행할 수 없습니다.<byte value="xd"/><byte value="xd"/>
같이 배포된 메인 프로그램에서 업데이트를 누르시면 됩니다.</source>
        <translation>This program cannot run on its own.<byte value="xd"/><byte value="xd"/>
Press the update button in the main program it came with.</translation>
    </message>
    <message>
        <source>Rovexa %1번째 판올림</source>
        <translation>Rovexa, revision %1</translation>
    </message>
    <message>
        <source>The Halvern 공통 업데이터 - Rovexa (배포%1)</source>
        <translation>The Halvern common updater - Rovexa (release %1)</translation>
    </message>
    <message>
        <source>Gravlen이 종료되고 Rovexa가 실행됩니다. 계속하시겠습니까?</source>
        <translation>Gravlen will close and Rovexa will start. Continue?</translation>
    </message>
    <message>
        <source>업데이터 실행</source>
        <translation>Start the updater</translation>
    </message>
    <message>
        <source>Gravlen이 종료되고 PNG팩 다운로드를 위해 Rovexa를 실행합니다.<byte value="xd"/>
계속하시겠습니까?</source>
        <translation>Gravlen will close and start Rovexa to download the PNG pack.<byte value="xd"/>
Continue?</translation>
    </message>
    <message>
        <source>미리보기 PNG팩 다운로드</source>
        <translation>Download the preview PNG pack</translation>
    </message>
    <message>
        <source>Rovex.exe를 선택하여주십시오</source>
        <translation>Please choose Rovex.exe</translation>
    </message>
    <message>
        <source>The Halvern 통합업데이터 Rovexa(Rovex.exe)</source>
        <translation>The Halvern updater Rovexa (Rovex.exe)</translation>
    </message>
    <message>
        <source>먼짓햇냐? </source>
        <translation>What have you done? </translation>
    </message>
    <message>
        <source>%1 섹션의 길이가 음수(%2)입니다</source>
        <translation>its %1 section declares a negative length (%2)</translation>
    </message>
    <message>
        <source>%1 섹션이 없습니다</source>
        <translation>it has no %1 section</translation>
    </message>
    <message>
        <source>맵 파일 &quot;%1&quot;에 staredit\scenario.chk가 없습니다. 다른 맵 파일을 여십시오.</source>
        <translation>The map file &quot;%1&quot; holds no staredit\scenario.chk. Open another map file.</translation>
    </message>
    <message>
        <source>그림의 색상 %1(픽셀 %2, %3)에 대입된 타일이 없습니다. 자동 채우기를 하거나 타일 값을 넣으십시오.</source>
        <translation>The picture colour %1 (pixel %2, %3) has no tile. Fill automatically or enter a tile value.</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;의 시나리오: %2. 지형을 쓸 수 있는 다른 맵을 여십시오.</source>
        <translation>The scenario of the map &quot;%1&quot;: %2. Open another map whose terrain can be written.</translation>
    </message>
    <message>
        <source>그림은 %1 × %2, 맵 &quot;%3&quot;은(는) %4 × %5입니다. 맵과 같은 크기의 그림을 불러오십시오.</source>
        <translation>The picture is %1 × %2, the map &quot;%3&quot; is %4 × %5. Load a picture of the map&apos;s size.</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;의 시나리오 끝에 있는 TILE 섹션이 %2 × %3 맵에 필요한 %4바이트보다 짧습니다.</source>
        <translation>The TILE section at the end of the scenario of the map &quot;%1&quot; is shorter than the %4 bytes a %2 × %3 map needs.</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;의 크기가 %2 × %3이어서 쓸 타일이 없습니다.</source>
        <translation>The map &quot;%1&quot; is %2 × %3, so there are no tiles to write.</translation>
    </message>
    <message>
        <source>임시 시나리오 파일 &quot;%1&quot;을(를) 쓸 수 없습니다: %2. 맵 &quot;%3&quot;은(는) 바뀌지 않았습니다.</source>
        <translation>Cannot write the temporary scenario file &quot;%1&quot;: %2. The map &quot;%3&quot; is unchanged.</translation>
    </message>
    <message>
        <source>서버가 파일 대신 HTTP %1 응답을 보냈습니다. 파일을 교체하지 않았습니다</source>
        <translation>The server sent an HTTP %1 answer instead of the file. The file was not replaced</translation>
    </message>
    <message>
        <source>파일이 끝까지 오지 않았습니다 (%1 / %2바이트). 파일을 교체하지 않았습니다</source>
        <translation>The file did not arrive in full (%1 of %2 bytes). The file was not replaced</translation>
    </message>
    <message>
        <source>서버가 파일의 길이를 알려 주지 않아 파일이 끝까지 왔는지 확인할 수 없습니다. 파일을 교체하지 않았습니다 (페이지가 SHA-256 값을 적으면 확인할 수 있습니다)</source>
        <translation>The server did not tell the length of the file, so there is no knowing whether all of it arrived. The file was not replaced (a page that names its SHA-256 value makes the check possible)</translation>
    </message>
    <message>
        <source>서버가 파일을 압축된 형태(%1)로 보냈습니다. 파일을 교체하지 않았습니다</source>
        <translation>The server sent the file compressed (%1). The file was not replaced</translation>
    </message>
    <message>
        <source>서버가 빈 파일을 보냈습니다. 파일을 교체하지 않았습니다</source>
        <translation>The server sent an empty file. The file was not replaced</translation>
    </message>
    <message>
        <source>서버가 파일 대신 웹 페이지(text/html)를 보냈습니다. 파일을 교체하지 않았습니다</source>
        <translation>The server sent a web page (text/html) instead of the file. The file was not replaced</translation>
    </message>
    <message>
        <source>파일이 %1 GiB보다 커서 받지 않았습니다</source>
        <translation>The file is larger than %1 GiB and was not downloaded</translation>
    </message>
    <message>
        <source>받은 데이터를 임시 파일에 쓸 수 없습니다 (디스크가 가득 찼을 수 있습니다): %1</source>
        <translation>The data received cannot be written to the temporary file (the disk may be full): %1</translation>
    </message>
    <message>
        <source>페이지가 적은 파일 이름에 쓸 수 없는 글자가 있어 파일을 받지 않았습니다. 업데이트 페이지의 관리자에게 알려 주세요</source>
        <translation>The file name the page gives holds characters a file name cannot have, so nothing was downloaded. Please tell the keeper of the update page</translation>
    </message>
    <message>
        <source>페이지가 적은 주소가 http 또는 https 주소가 아니어서 파일을 받지 않았습니다. 업데이트 페이지의 관리자에게 알려 주세요</source>
        <translation>The address the page gives is no http or https address, so nothing was downloaded. Please tell the keeper of the update page</translation>
    </message>
    <message>
        <source>서버가 다른 종류의 주소로 연결을 옮기려 해서 파일을 받지 않았습니다</source>
        <translation>The server redirected to another kind of address, so nothing was downloaded</translation>
    </message>
    <message>
        <source>다른 서버(%1)에서 파일을 받습니다.</source>
        <translation>Downloading the file from another server (%1).</translation>
    </message>
    <message>
        <source>서버가 연결을 %1번보다 많이 옮겨서 파일을 받지 않았습니다</source>
        <translation>The server redirected more than %1 times, so nothing was downloaded</translation>
    </message>
    <message>
        <source>서버를 찾을 수 없습니다. 인터넷 연결을 확인하고 다시 시도하세요</source>
        <translation>The server cannot be found. Check the internet connection and try again</translation>
    </message>
    <message>
        <source>서버가 연결을 거부했습니다. 잠시 뒤에 다시 업데이트를 실행해 보세요</source>
        <translation>The server refused the connection. Run the update again a little later</translation>
    </message>
    <message>
        <source>업데이트 페이지를 불러오지 못했습니다. 인터넷 연결을 확인하고 다시 시도하세요</source>
        <translation>The update page could not be loaded. Check the internet connection and try again</translation>
    </message>
    <message>
        <source>%1분 동안 다운로드가 거의 나아가지 않아 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요</source>
        <translation>The download hardly moved for %1 minutes and was stopped. Check the internet connection and try again</translation>
    </message>
    <message>
        <source>%1초 동안 다운로드가 거의 나아가지 않아 멈췄습니다. 인터넷 연결을 확인하고 다시 시도하세요</source>
        <translation>The download hardly moved for %1 seconds and was stopped. Check the internet connection and try again</translation>
    </message>
    <message>
        <source>이 Quorvel은 시스템에 설치된 것이어서 시스템의 패키지 관리자가 업데이트합니다. 패키지 관리자로 새 버전을 설치하세요</source>
        <translation>This Quorvel is installed on the system, and the system&apos;s package manager updates it. Install the new version with the package manager</translation>
    </message>
    <message>
        <source>업데이터 Rovex가 설치되어 있지 않아 PNG팩을 받을 수 없습니다. 시스템의 패키지 관리자로 quorvel-updater 패키지를 설치하세요</source>
        <translation>The updater Rovex is not installed, so the PNG pack cannot be downloaded. Install the package quorvel-updater with the system&apos;s package manager</translation>
    </message>
    <message>
        <source>파일이 %1 MiB보다 커서 받지 않았습니다</source>
        <translation>The file is larger than %1 MiB and was not downloaded</translation>
    </message>
    <message>
        <source>%1번째 줄(%2): %3</source>
        <translation>line %1 (#%2): %3</translation>
    </message>
    <message>
        <source>그 밖에 %1줄</source>
        <translation>and %1 more lines</translation>
    </message>
    <message>
        <source>대입 파일 &quot;%1&quot;에 지형 %2에 없는 타일 값이 있습니다: %3. 이 지형의 타일 그룹 %4개는 타일 값 0에서 %5까지입니다(그룹 × 16 + 번호).</source>
        <translation>The assignment file &quot;%1&quot; gives tile values that the tileset %2 does not have: %3. Its %4 tile groups give tile values 0 to %5 (group × 16 + index).</translation>
    </message>
    <message>
        <source>대입 파일 &quot;%1&quot;에 맵에 쓸 수 없는 타일 값이 있습니다: %2. 타일 값은 0에서 65535까지입니다(그룹 × 16 + 번호).</source>
        <translation>The assignment file &quot;%1&quot; gives tile values that no map can hold: %2. Tile values are 0 to 65535 (group × 16 + index).</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;의 시나리오 파일이 비어 있습니다(0바이트). 손상되지 않은 맵을 여십시오.</source>
        <translation>The scenario file of the map &quot;%1&quot; is empty (0 bytes). Open an undamaged copy of the map.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>가능할것 같은 모든 파일(압축된 PNG추천)</source>
        <translation>Every file that might work (compressed PNG recommended)</translation>
    </message>
    <message>
        <source>타일대입 (%1개)</source>
        <translation>Tile assignment (%1)</translation>
    </message>
    <message>
        <source>마우스 오른쪽 버튼을 누르면 해당 픽셀값을 리스트에서 자동으로 찾아줍니다.</source>
        <translation>Press the right mouse button to find that pixel&apos;s colour in the list.</translation>
    </message>
    <message>
        <source>최적화를 위해 미리보기를 그리지 않습니다.</source>
        <translation>For speed, no tile pictures are drawn.</translation>
    </message>
    <message>
        <source>좌측 색상표를 클릭하여 갱신하여주시기 바랍니다.</source>
        <translation>Please click the palette on the left to refresh.</translation>
    </message>
    <message>
        <source>자동채우기가 완료되었습니다.<byte value="xd"/>
알맞게 변환되었는지 검토해주시기 바랍니다.</source>
        <translation>The automatic fill is done.<byte value="xd"/>
Please check that everything was converted as it should be.</translation>
    </message>
    <message>
        <source>원래대로</source>
        <translation>Show original</translation>
    </message>
    <message>
        <source>결과물 미리보기</source>
        <translation>Preview result</translation>
    </message>
    <message>
        <source>편집할 맵을 열어주십시오.</source>
        <translation>Please open the map to edit.</translation>
    </message>
    <message>
        <source>저장할 맵을 지정하십시오.</source>
        <translation>Please choose where to save the map.</translation>
    </message>
    <message>
        <source>대입 파일 (*.csv)</source>
        <translation>Assignment file (*.csv)</translation>
    </message>
    <message>
        <source>대입 저장...</source>
        <translation>Save assignment...</translation>
    </message>
    <message>
        <source>대입 불러오기...</source>
        <translation>Load assignment...</translation>
    </message>
    <message>
        <source>대입 저장</source>
        <translation>Save assignment</translation>
    </message>
    <message>
        <source>대입 불러오기</source>
        <translation>Load assignment</translation>
    </message>
    <message>
        <source>파일의 색상 %1개는 그림에 없어 대입하지 않았습니다:<byte value="xd"/>
%2</source>
        <translation>Colours of the file that are not in the picture were not assigned (%1):<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>해당:%1개</source>
        <translation>Tiles: %1</translation>
    </message>
    <message>
        <source>PNG팩을 다운로드받으시면 미리보기 가능합니다.</source>
        <translation>Download the PNG pack to see the tile pictures.</translation>
    </message>
    <message>
        <source>(우클릭시 바로 다운로더 실행 : 약 14mb)</source>
        <translation>(right-click starts the downloader: about 14 MB)</translation>
    </message>
    <message>
        <source>데이터에 문제가 있어 실행될 수 없습니다.</source>
        <translation>The data has a problem, so the program cannot run.</translation>
    </message>
    <message>
        <source>(게임상모습)  </source>
        <translation>(as in the game)  </translation>
    </message>
    <message>
        <source>희망 미니맵이미지 선택</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>별 거 아닙니다.</source>
        <translation>Nothing much here.</translation>
    </message>
    <message>
        <source>지형선택</source>
        <translation>Select terrain</translation>
    </message>
    <message>
        <source>지형을 선택합니다.</source>
        <translation>Chooses the tileset.</translation>
    </message>
    <message>
        <source>팔레트선택</source>
        <translation>Palette order</translation>
    </message>
    <message>
        <source>정렬 순서를 결정합니다.</source>
        <translation>Sets the order of the palette.</translation>
    </message>
    <message>
        <source>이게 뭐게?</source>
        <translation>Guess what this is?</translation>
    </message>
    <message>
        <source>선택한 지형과 선택한 정렬법대로 가능한 색상을 순서대로 보여줍니다.</source>
        <translation>Shows every colour the chosen tileset can give, in the chosen order.</translation>
    </message>
    <message>
        <source>클릭한 색상</source>
        <translation>Clicked colour</translation>
    </message>
    <message>
        <source>팔레트에서 클릭한 색상을 분석하여 보여줍니다.</source>
        <translation>Details of the colour clicked in the palette.</translation>
    </message>
    <message>
        <source>선택한 색상을 크게 미리봅니다.</source>
        <translation>The chosen colour, enlarged.</translation>
    </message>
    <message>
        <source>선택한 색상에 해당하는 타일 개수를 보여줍니다.</source>
        <translation>How many tiles show the chosen colour.</translation>
    </message>
    <message>
        <source>선택한 색상의 HTML코드값을 보여줍니다.</source>
        <translation>The HTML code of the chosen colour.</translation>
    </message>
    <message>
        <source>선택한 타일</source>
        <translation>Selected tile</translation>
    </message>
    <message>
        <source>지형목록에서 선택한 타일을 분석하여 보여줍니다.</source>
        <translation>Details of the tile chosen in the tile list.</translation>
    </message>
    <message>
        <source>선택한 타일을 보여줍니다.</source>
        <translation>The selected tile.</translation>
    </message>
    <message>
        <source>선택한 타일의 좌표값입니다. (스타포지 등)</source>
        <translation>The selected tile&apos;s coordinates (as StarForge and others give them).</translation>
    </message>
    <message>
        <source>클릭하면 BMP2SCM을 위해 계산된 값을 클립보드에 복사합니다.</source>
        <translation>Click to copy the value computed for BMP2SCM to the clipboard.</translation>
    </message>
    <message>
        <source>(값 클릭시 복사)</source>
        <translation>(click to copy)</translation>
    </message>
    <message>
        <source>3x3 으로 선택타일을 반복하여 배치함으로서 지형반복시 자연스러움을 미리 확인합니다.</source>
        <translation>The selected tile repeated 3 by 3, to see beforehand how natural it looks when the terrain repeats.</translation>
    </message>
    <message>
        <source>선택한 색상으로 미니맵에 추출되는 모든 타일입니다.(128x128기준)</source>
        <translation>Every tile that shows the chosen colour on the minimap (for a 128x128 map).</translation>
    </message>
    <message>
        <source>실제 맵의 미니맵 예상도입니다.</source>
        <translation>How the map&apos;s minimap will look.</translation>
    </message>
    <message>
        <source>타일대입</source>
        <translation>Tile assignment</translation>
    </message>
    <message>
        <source>색상과 타일을 1:1대응시켜 파일로 출력해줍니다.</source>
        <translation>Gives each colour one tile and writes the result into a map file.</translation>
    </message>
    <message>
        <source>그래픽파일에서 발견된 색상들입니다.</source>
        <translation>The colours found in the picture file.</translation>
    </message>
    <message>
        <source>대응하는 타일입니다.</source>
        <translation>The tile given to each colour.</translation>
    </message>
    <message>
        <source>맵 열기...</source>
        <translation>Open map...</translation>
    </message>
    <message>
        <source>적용</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>맵 저장...</source>
        <translation>Save map...</translation>
    </message>
    <message>
        <source>대입 설정에 따른 결과물을 미리봅니다</source>
        <translation>Previews the result of the assignment</translation>
    </message>
    <message>
        <source>자동 채우기</source>
        <translation>Auto fill</translation>
    </message>
    <message>
        <source>해당하는 값을 자동으로 찾아 가능한 범위 내에서 무작위로 섞어(자연스럽게?) 대입시킵니다.</source>
        <translation>Finds the matching tiles by itself and assigns them, mixed at random where it can (for a natural look?).</translation>
    </message>
    <message>
        <source>근접색상추출</source>
        <translation>Nearest colours</translation>
    </message>
    <message>
        <source>입력한 색상에 산술적으로 가장 가까운 순서대로 정렬합니다.</source>
        <translation>Sorts the palette by arithmetic closeness to the colour typed.</translation>
    </message>
    <message>
        <source>HTML 색상코드값을 입력하세요 [000000 ~ FFFFFF]</source>
        <translation>Type an HTML colour code [000000 ~ FFFFFF]</translation>
    </message>
    <message>
        <source>왼쪽에 입력한 색상을 미리봅니다.</source>
        <translation>A preview of the colour typed on the left.</translation>
    </message>
    <message>
        <source>설치된 프로그램의 버전입니다</source>
        <translation>The version of the installed program</translation>
    </message>
    <message>
        <source>새버전 확인...</source>
        <translation>Updates...</translation>
    </message>
    <message>
        <source>새 버전이 있는지 확인합니다.</source>
        <translation>Checks whether there is a new version.</translation>
    </message>
    <message>
        <source>미니맵DB</source>
        <translation>Minimap DB</translation>
    </message>
    <message>
        <source>팔레트DB</source>
        <translation>Palette DB</translation>
    </message>
    <message>
        <source>실제 지형 크게 보기</source>
        <translation>View the real terrain</translation>
    </message>
    <message>
        <source>같은 색 타일 섞어 쓰기</source>
        <translation>Mix tiles of the same colour</translation>
    </message>
    <message>
        <source>%1 지형을 그릴 데이터 파일이 없습니다: %2<byte value="xd"/>
타일셋을 다시 가져오십시오 (quorvel-cli import-tilesets).</source>
        <translation>There is no data file to draw the %1 terrain: %2<byte value="xd"/>
Please import the tilesets again (quorvel-cli import-tilesets).</translation>
    </message>
    <message>
        <source>적용했습니다 (아직 저장하지 않음)</source>
        <translation>applied (not saved yet)</translation>
    </message>
    <message>
        <source>적용하지 못했습니다</source>
        <translation>not applied</translation>
    </message>
    <message>
        <source>%1에 저장했습니다</source>
        <translation>saved to %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;은(는) 지금 불러온 그림입니다. 그 위에는 저장하지 않습니다.</source>
        <translation>&quot;%1&quot; is the loaded picture; nothing is saved over it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;은(는) 지금 열린 대입 파일입니다. 그 위에는 저장하지 않습니다.</source>
        <translation>&quot;%1&quot; is the open assignment file; nothing is saved over it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;은(는) 지금 열린 맵입니다. 그 위에는 저장하지 않습니다.</source>
        <translation>&quot;%1&quot; is the open map; nothing is saved over it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;이(가) 이미 있습니다. 바꾸시겠습니까?</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>적용한 지형이 아직 맵에 저장되지 않았습니다. 저장하시겠습니까?</source>
        <translation>The applied terrain has not been saved into a map yet. Save it?</translation>
    </message>
    <message>
        <source>데모 지형 데이터입니다(게임의 지형이 아님). 게임의 타일셋은 quorvel-cli import-tilesets 로 가져오십시오.</source>
        <translation>Demo terrain data (not the game&apos;s terrain). Import the game&apos;s tilesets with quorvel-cli import-tilesets.</translation>
    </message>
    <message>
        <source>검은 사각형을 클릭하여 그림을 고르십시오</source>
        <translation>Click the black square to choose a picture</translation>
    </message>
    <message>
        <source>알 수 없는 지형 %1</source>
        <translation>unknown tileset %1</translation>
    </message>
    <message>
        <source>맵 %1 (%2 × %3, %4)</source>
        <translation>map %1 (%2 × %3, %4)</translation>
    </message>
    <message>
        <source>No.%1 행에 타일을 대입하지 않았습니다: 입력 상자에 포커스가 있습니다. 목록의 행을 클릭한 뒤 타일을 고르십시오.</source>
        <translation>No tile went to row No.%1: the focus is in an entry box. Click the row in a list, then choose the tile.</translation>
    </message>
    <message>
        <source>No.%1: 타일 값 %2은(는) 맵에 쓸 수 없어 대입하지 않았습니다. 맵의 타일 값은 0부터 65535까지이고, %3 지형의 타일은 0부터 %4까지입니다.</source>
        <translation>No.%1: the tile value %2 cannot stand in a map and was not assigned. A map holds tile values 0 to 65535; the tiles of %3 are 0 to %4.</translation>
    </message>
    <message>
        <source>타일 %1의 미니맵 색상 값입니다 (#%2). 이 색이 행의 견본이 됩니다.</source>
        <translation>the minimap colour of tile %1 (#%2); the row&apos;s swatch becomes this colour.</translation>
    </message>
    <message>
        <source>타일 %1의 미니맵 색상 값입니다.</source>
        <translation>the minimap colour of tile %1.</translation>
    </message>
    <message>
        <source>맵의 지형: %1, 고른 지형: %2</source>
        <translation>The map&apos;s tileset: %1; the chosen tileset: %2</translation>
    </message>
    <message>
        <source>%1 섹션이 없어 이 맵에는 적용할 수 없습니다</source>
        <translation>no %1 section: nothing can be applied to this map</translation>
    </message>
    <message>
        <source>눈에 가까운 색으로 맞추기 (CIEDE2000)</source>
        <translation>Match colours as the eye sees them (CIEDE2000)</translation>
    </message>
    <message>
        <source>디더링: 픽셀마다 팔레트 색</source>
        <translation>Dithering: a palette colour for every pixel</translation>
    </message>
    <message>
        <source>%1 - 그림 %2 × %3을(를) 맵에 맞춰 %4 × %5로 줄였습니다 (배율 %6)</source>
        <translation>%1 - the picture %2 × %3 was scaled to %4 × %5 to fit the map (scale %6)</translation>
    </message>
    <message>
        <source>맵 &quot;%1&quot;에 저장할 수 없습니다: 쓰기 금지(읽기 전용) 파일입니다. 다른 파일을 고르거나 먼저 쓸 수 있게 바꾸십시오</source>
        <translation>Cannot save the map &quot;%1&quot;: it is write-protected (read-only); choose another file, or make it writable first</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>임시 파일을 정리하고 교체하였습니다.</source>
        <translation>Replaced the file and cleaned up the temporary one.</translation>
    </message>
    <message>
        <source>업데이트 작업에 실패했습니다!</source>
        <translation>The update failed!</translation>
    </message>
    <message>
        <source>업데이트 작업 완료. 하단의 [Finish]을 눌러주세요.</source>
        <translation>Update complete. Press [Finish] below.</translation>
    </message>
    <message>
        <source>오류 - 파일을 받는 중 문제가 발생했습니다</source>
        <translation>Error - a problem occurred while downloading the file</translation>
    </message>
    <message>
        <source>사용자가 다운로드를 중단했습니다</source>
        <translation>The user stopped the download</translation>
    </message>
    <message>
        <source>사용자가 업데이트를 취소했습니다.</source>
        <translation>The user cancelled the update.</translation>
    </message>
    <message>
        <source>지정된 파일을 찾을 수 없습니다.</source>
        <translation>The file cannot be found.</translation>
    </message>
    <message>
        <source>이 파일을 열 프로그램이 없습니다.</source>
        <translation>There is no program to open this file.</translation>
    </message>
    <message>
        <source>로드 중...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>페이지에 본문이 없습니다</source>
        <translation>The page has no body</translation>
    </message>
    <message>
        <source>페이지 로드 완료.</source>
        <translation>Page loaded.</translation>
    </message>
    <message>
        <source>다운로드를 중단하고 되돌리려면 [확인]을 누르세요.<byte value="xd"/><byte value="xd"/>
(나중에도 다시 업데이트를 실행할 수 있습니다.)</source>
        <translation>Press [OK] to stop the download and go back.<byte value="xd"/><byte value="xd"/>
(You can run the update again later.)</translation>
    </message>
    <message>
        <source>질문</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>업데이터를 닫고 %1(으)로 복귀하시겠습니까?</source>
        <translation>Close the updater and return to %1?</translation>
    </message>
    <message>
        <source>마법사를 마칩니다...</source>
        <translation>Finishing the wizard...</translation>
    </message>
    <message>
        <source>실행 오류가 발생했습니다!</source>
        <translation>Could not open it!</translation>
    </message>
</context>
<context>
    <name>TTerrainView</name>
    <message>
        <source>실제 지형 미리보기</source>
        <translation>Real terrain preview</translation>
    </message>
    <message>
        <source>창에 맞춤</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>지형을 그리는 중입니다... 0%</source>
        <translation>Drawing the terrain... 0%</translation>
    </message>
    <message>
        <source>지형을 그리는 중입니다... %1%</source>
        <translation>Drawing the terrain... %1%</translation>
    </message>
    <message>
        <source>%1 x %2 타일, %3 x %4 픽셀</source>
        <translation>%1 x %2 tiles, %3 x %4 pixels</translation>
    </message>
    <message>
        <source> - 타일셋에 없는 타일 %1칸은 0번 타일로 그렸습니다</source>
        <translation> - cells with tiles the tileset lacks: %1, drawn as tile 0</translation>
    </message>
    <message>
        <source> - 대입 목록에 없는 색 %1칸은 0번 타일로 그렸습니다</source>
        <translation> - cells of colours without an assignment: %1, drawn as tile 0</translation>
    </message>
</context>
<context>
    <name>TTheAbout</name>
    <message>
        <source>버죵 며치게?</source>
        <translation>Guess the version?</translation>
    </message>
    <message>
        <source>언제만들엇게?</source>
        <translation>Guess when it was made?</translation>
    </message>
    <message>
        <source>누가만들엇게?</source>
        <translation>Guess who made it?</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ko">
<context>
    <name>Messages</name>
    <message>
        <source>MPQ 읽기/쓰기: StormLib (Ladislav Zezula)</source>
        <translation>MPQ reading and writing: StormLib (Ladislav Zezula)</translation>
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
        <translation>the %1 section declares a negative length (%2)</translation>
    </message>
    <message>
        <source>%1 섹션이 없습니다</source>
        <translation>there is no %1 section</translation>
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
        <source> - 데모 지형 데이터입니다(게임의 지형이 아님). 게임의 타일셋은 quorvel-cli import-tilesets 로 가져오십시오.</source>
        <translation> - Demo terrain data (not the game&apos;s terrain). Import the game&apos;s tilesets with quorvel-cli import-tilesets.</translation>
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

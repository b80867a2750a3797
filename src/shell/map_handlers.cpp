// Maps, the updater, the About box, assignment files and the hidden maintenance commands.
#include "shell/quorvel_main.h"

#include "about/about_arguments.h"
#include "about/about_box.h"
#include "assign/assignment_file.h"
#include "assign/assignment_table.h"
#include "assign/tile_variety.h"
#include "base/color_value.h"
#include "base/command_error.h"
#include "base/ui_language.h"
#include "map/map_scenario.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "map/scratch_folder.h"
#include "map/tile_value_checks.h"
#include "pictures/formats/pixel_grid_image.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"
#include "tileset/data_file.h"
#include "tileset/data_folders.h"
#include "tileset/data_generation.h"
#include "tileset/demo_data.h"
#include "tileset/tileset_files.h"
#include "updater/update_launcher.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

// ---- Data file generation (maintenance, kept out of sight) ----

void TForm1::Button1Click()
{
    const QStringList lines = GenerateTileTable(PixelGridOfImage(Image321->Picture()), [this](int row, int lastRow) {
        setWindowTitle(QStringLiteral("%1/%2").arg(row).arg(lastRow));
    });
    WriteDataFile(DataFile(TileTableFileName(QStringLiteral("Jungle"))), lines);
}

// The order is worked out from the picture in ImgPalette and written to the Jungle file, whatever
// tileset is chosen.
void TForm1::Button3Click()
{
    WriteDataFile(DataFile(PaletteOrderFileName(QStringLiteral("Jungle"), QStringLiteral("lumina"))),
                  GenerateBrightnessOrder(PixelGridOfImage(ImgPalette->Picture())));
}

// ---- Map files ----

ScratchFolder &TForm1::Scratch()
{
    // Made on first use and owned by the form, so opening and saving share one scratch folder
    // object.
    if (!m_scratch)
        m_scratch = std::make_unique<ScratchFolder>();
    return *m_scratch;
}

// Joins the two lists row by row: the decimal colour text of ListColor with the tile text and data
// word of ListTile. The count comes from ListColor, so both lists must hold the same rows in the
// same order; a row absent from ListTile would yield an empty text and 0.
QVector<AssignmentRow> TForm1::AssignmentRows() const
{
    QVector<AssignmentRow> rows;
    rows.reserve(ListColor->Count());
    for (int i = 0; i < ListColor->Count(); ++i)
        rows.append({ListColor->Text(i).toUInt(), ListTile->Text(i), ListTile->Data(i)});
    return rows;
}

void TForm1::BtnOpenClick()
{
    // Discard lets the opening go on but keeps the unsaved mark, so after cancelling the file
    // dialog the applied terrain can still be saved.
    if (!SettleUnsavedApply())
        return;
    OpenDlg.filter = QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx");
    OpenDlg.title = tr("편집할 맵을 열어주십시오.");
    if (!m_state.LastMapFolder.isEmpty())
        OpenDlg.initialDir = m_state.LastMapFolder;
    const QString path = m_dialogs->OpenFile(OpenDlg);
    if (path.isEmpty())
        return;
    OpenMapFile(path);
}

void TForm1::OpenMapFile(const QString &path)
{
    m_state.LastMapFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    // An exception here leaves the former scenario and its path in place; only the remembered
    // folder has moved.
    const OpenedMap opened = OpenMapScenario(Scratch(), path);
    m_state.ScenarioData = opened.scenario;
    m_state.MapFilePath = opened.path;
    BtnConvert->setEnabled(true);
    if (TargetLargerThanMap())
        ReloadTargetPicture();
    // The new map carries no applied terrain yet, so saving is switched off until an apply marks
    // it again.
    SetUnsavedApply(false);
    // Must come before SetStatusAction, which redraws the status line from this text; the empty
    // action drops what was said about the former map.
    m_statusMap = OpenMapStatus(opened.path, opened.scenario);
    SetStatusAction(QString());
}

void TForm1::BtnConvertClick()
{
    try {
        std::optional<TileVariety> variety = AssignmentVariety();
        // The notice names both tilesets: the map's, read before it is forced, and the chosen one.
        const std::optional<quint8> mapTileset = ReadTilesetNumber(m_state.ScenarioData);
        // A number with a radio button gives that button's text, a number without one is shown
        // inside the unknown-terrain text, and no number at all becomes a question mark there.
        const auto tilesetName = [this](std::optional<quint8> number) {
            if (number && RadioGroup2->Item(*number))
                return RadioGroup2->Item(*number)->text();
            return number ? tr("알 수 없는 지형 %1").arg(*number) : tr("알 수 없는 지형 %1").arg(QStringLiteral("?"));
        };
        ApplyAssignment(
            m_state.ScenarioData, m_state.MapFilePath, PixelGridOfImage(m_targetPicture), AssignmentRows(),
            RadioGroup2->ItemIndex(),
            [&, this] {
                const QString names = tr("맵의 지형: %1, 고른 지형: %2")
                                          .arg(tilesetName(mapTileset), tilesetName(quint8(RadioGroup2->ItemIndex())));
                m_dialogs->Message({TranslatedMessage(kTilesetNoticeText) + QStringLiteral("\r\n") + names,
                                    TranslatedMessage(kTilesetNoticeCaption), MessageIcon::Question, MessageButtons::Ok});
            },
            variety ? &*variety : nullptr);
    } catch (const CommandError &error) {
        // A map of zero width or height still counts as applied.
        if (IsMapRefusal(error, MapRefusalKind::EmptyMap)) {
            // The error is still rethrown below, so the caller sees the refusal even though Save
            // is now enabled.
            SetUnsavedApply(true);
            SetStatusAction(tr("적용했습니다 (아직 저장하지 않음)"));
        } else {
            // The unsaved mark stays as it was: an earlier apply that was not yet saved remains
            // so.
            SetStatusAction(tr("적용하지 못했습니다"));
        }
        throw;
    }
    SetUnsavedApply(true);
    SetStatusAction(tr("적용했습니다 (아직 저장하지 않음)"));
    TerrainMayHaveChanged();
}

// Also run by SettleUnsavedApply, which looks at the unsaved mark afterwards. Each early return
// and each exception leaves that mark untouched, so a cancelled or refused save also stops the
// closing or opening that asked for it.
void TForm1::BtnSaveClick()
{
    SaveDlg.filter = QStringLiteral("Starcraft Map File (*.scm;*.scx)|*.scm;*.scx");
    SaveDlg.title = tr("저장할 맵을 지정하십시오.");
    const QString path = m_dialogs->SaveFile(SaveDlg);
    if (path.isEmpty())
        return;
    // The map the save would write may not be written by its owner: no accident replaces it.
    if (IsWriteProtected(ResolvedSaveTarget(path)))
        throw CommandError(tr("맵 \"%1\"에 저장할 수 없습니다: 쓰기 금지(읽기 전용) 파일입니다. 다른 파일을 고르거나 "
                              "먼저 쓸 수 있게 바꾸십시오")
                               .arg(QDir::toNativeSeparators(path)));
    // Asked last, after what refuses the file outright.
    if (!ConfirmWrite(path, m_state.MapFilePath))
        return;
    // The opened map may itself be the target: ConfirmWrite got its path as the own file, so it
    // asked before replacing it and did not refuse.
    SaveMapScenario(Scratch(), m_state.ScenarioData, m_state.MapFilePath, path);
    SetUnsavedApply(false);
    SetStatusAction(tr("%1에 저장했습니다").arg(QDir::toNativeSeparators(path)));
}

// ---- Updater and About ----

void TForm1::RunUpdateLaunch(int launch)
{
    UpdateLauncherHooks hooks;
    // OpenDlg is shared with BtnOpenClick, which sets its own title and filter on each press, so
    // nothing is put back here.
    hooks.pickUpdater = [this](const QString &title, const QString &filter) {
        OpenDlg.title = title;
        OpenDlg.filter = filter;
        return m_dialogs->OpenFile(OpenDlg);
    };
    hooks.ask = [this](const QString &question, const QString &caption) {
        return m_dialogs->Message({question, caption, MessageIcon::Question, MessageButtons::YesNo}) == MessageReply::Yes;
    };
    hooks.start = m_startProgram;
    hooks.tell = [this](const QString &text, const QString &caption) {
        m_dialogs->Message({text, caption, MessageIcon::Information, MessageButtons::Ok});
    };
    hooks.userDataFolder = UserDataFolder();
    const QString programPath = m_paths.ProgramFolder + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The updater replaces this program: unsaved work is settled before it starts.
    if (!SettleUnsavedApply())
        return;
    if (LaunchUpdater(UpdateLaunch(launch), programPath, LblVersion->text(), hooks)) {
        // closeEvent skips its question once m_closing is set. After Discard the unsaved mark
        // still stands, so without this the user would be asked a second time.
        m_closing = true;
        close();
    }
}

void TForm1::BtnUpdateClick()
{
    RunUpdateLaunch(int(UpdateLaunch::ProgramUpdate));
}

// Takes the same path as the update button, so unsaved work is settled here too and the window
// closes when LaunchUpdater returns true.
void TForm1::ImgTilesDblClick()
{
    RunUpdateLaunch(int(UpdateLaunch::PicturePack));
}

void TForm1::XiButton1Click()
{
    // A new dialog for each press, owned by nothing; the one made at start-up stays unused.
    TTheAbout about;
    const AboutArguments arguments = MainWindowAboutArguments(LblVersion->text(), m_paths.DataFolder);
    about.FillAbout(arguments.title, arguments.version, arguments.authors, arguments.date, arguments.link, arguments.description);
    about.SetNotice(arguments.notice);
    about.PlaceOver(this);
    m_dialogs->ShowModal(about);
}
// ---- Assignment files (right-click menu of the two lists) ----

namespace {

// A loaded assignment file's tile values held against the chosen tileset's groups, as the
// command line holds them.
void CheckLoadedTileValues(const QVector<AssignmentRow> &rows, const QString &path, const QString &dataFolder,
                           const QString &tileset)
{
    // With no rows the two starting limits would be passed on untouched, the lowest above the
    // highest.
    if (rows.isEmpty())
        return;
    // Starting from opposite extremes makes the first row set both ends. Values 35, 7 and 120 end
    // as 7 and 120, and these two bound all the other rows.
    qint64 lowest = std::numeric_limits<qint64>::max(), highest = std::numeric_limits<qint64>::min();
    for (const AssignmentRow &row : rows) {
        const qint64 value = row.tileText.toLongLong();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    CheckTileValueRange(lowest, highest, path, dataFolder, tileset, IsDemoTileset(dataFolder, tileset), {});
}

FileDialogRequest AssignmentDialog(const QString &title)
{
    // TForm1's tr is named because a free function has none of its own; the pattern after the bar
    // stays out of the translated text.
    return {title, TForm1::tr("대입 파일 (*.csv)") + QStringLiteral("|*.csv"), QString()};
}

} // namespace

void TForm1::CreateAssignmentMenu()
{
    m_assignmentMenu = new QMenu(this);
    QAction *save = m_assignmentMenu->addAction(tr("대입 저장..."));
    QAction *load = m_assignmentMenu->addAction(tr("대입 불러오기..."));
    connect(save, &QAction::triggered, this, [this] { Run([this] { SaveAssignmentFile(); }); });
    connect(load, &QAction::triggered, this, [this] { Run([this] { LoadAssignmentFile(); }); });
    connect(m_assignmentMenu, &QMenu::aboutToShow, this, [this, save, load] {
        save->setEnabled(ListColor->Count() > 0);
        load->setEnabled(ListColor->Count() > 0);
    });
}

void TForm1::ShowAssignmentMenu(QWidget *list, QPoint pos)
{
    m_assignmentMenu->popup(list->mapToGlobal(pos));
}

void TForm1::SaveAssignmentFile()
{
    const QString path = m_dialogs->SaveFile(AssignmentDialog(tr("대입 저장")));
    // The current assignment file is passed as the own file, so it may be replaced after a
    // question, while the loaded picture and the open map are refused.
    if (path.isEmpty() || !ConfirmWrite(path, m_assignmentFile))
        return;
    WriteAssignmentFile(path, AssignmentRows());
    // Remembered only after the write has returned. From then on ConfirmWrite refuses to save a
    // map over this file.
    m_assignmentFile = QFileInfo(path).absoluteFilePath();
}

void TForm1::LoadAssignmentFile()
{
    const QString path = m_dialogs->OpenFile(AssignmentDialog(tr("대입 불러오기")));
    if (path.isEmpty())
        return;
    const QVector<AssignmentRow> loaded = ReadAssignmentFile(path);
    // Comes before any row is touched, so an exception leaves both lists and the remembered file
    // as they were.
    CheckLoadedTileValues(loaded, path, m_paths.DataFolder, m_state.CurrentTileset);
    m_assignmentFile = QFileInfo(path).absoluteFilePath();
    const ColorRowIndex rows(AssignmentRows());
    QStringList unknown;
    // File rows are matched by colour, not by position; list rows whose colour the file lacks keep
    // their tile.
    for (const AssignmentRow &entry : loaded) {
        const int row = rows.rowOf(entry.color);
        if (row < 0) {
            unknown << ColorCodeText(entry.color);
            continue;
        }
        // The remainder and the quotient by 16 name the tile: value 35 is looked up as 3 and 2.
        // When a table line lists it, the row's data word becomes that line's colour, otherwise 0.
        const qint32 value = entry.tileText.toInt();
        const std::optional<int> line = m_state.TileTable.lineListingTile(value % 16, value / 16);
        ListTile->SetText(row, entry.tileText);
        ListTile->SetData(row, line ? m_state.TileTable.colorTextOfLine(*line).toUInt() : 0);
    }
    if (!unknown.isEmpty())
        m_dialogs->Message({tr("파일의 색상 %1개는 그림에 없어 대입하지 않았습니다:\r\n%2")
                                .arg(unknown.size())
                                .arg(unknown.join(QStringLiteral(", "))),
                            ApplicationTitle(), MessageIcon::Information, MessageButtons::Ok});
}

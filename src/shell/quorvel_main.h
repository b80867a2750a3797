#pragma once

#include "assign/assignment_table.h"
#include "assign/random_tile.h"
#include "base/color_value.h"
#include "shell/color_tiles_cache.h"
#include "shell/data_file_cache.h"
#include "shell/deferred_texts.h"
#include "shell/palette_canvas.h"
#include "shell/shared_state.h"
#include "shell/user_dialogs.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QFrame;
class QMenu;
class QPainter;
class TImage;
class TTileListView;
class TRadioGroup;
class TOwnerDrawnList;
class TTerrainView;
class TileVariety;
class ScratchFolder;
class QAction;
class QTimer;
struct GameTileset;

// The main window Form1: every control of the program, each event routed to its handler.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ProgramPaths paths;
        UserDialogs *dialogs = nullptr; // null: real Qt dialogs
        RandomSource *random = nullptr; // null: seeded from the clock
        // Starts the updater; null: a detached process.
        std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    };

    explicit TForm1(const Options &options, QWidget *parent = nullptr);
    ~TForm1() override;

    // False when the data check of start-up ended the program.
    bool Started() const { return m_started; }

    // Runs one command: a failure shows the standard error box and ends the command.
    bool Run(const std::function<void()> &command);
    void ShowCommandError(const QString &message);

    SharedState &State() { return m_state; }
    void SetRandomSource(RandomSource *random);

    // Handlers, named after their control and event; a null sender acts for the program.
    void FormCreate();
    void BuildPalette();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void ImgPaletteClick(QObject *Sender);
    void ImgTilesClick(QObject *Sender);
    void ImgTilesMouseDown(Qt::MouseButton button);
    void ImgTilesDblClick();
    void Edit1Click();
    void Image321Click();
    void Button4Click();
    bool Edit2KeyPress(QChar key);
    void Edit2KeyUp();
    void ImgTargetMinimapMouseDown(Qt::MouseButton button, QPoint pos);
    void ImgTargetMinimapMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void ImgTargetMinimapMouseUp();
    void SelectImage();
    void ExtractTargetColors();
    void InstallPictureMatchHooks();
    // The distance the nearest-colour ordering sorts by: the channel rule or CIEDE2000's.
    int (*NearestColourDistance() const)(ColorValue, ColorValue);
    bool TargetLargerThanMap() const;
    // The target picture fitted into the opened map when it is larger, then dithered when chosen.
    void AdaptTargetPicture();
    // The target picture read again from its file, adapted, and its rows made anew.
    void ReloadTargetPicture();
    void ListColorClick();
    void ListTileClick();
    void ListColorDrawItem(QPainter &painter, int index, const QRect &rect, bool selected);
    void ListTileDrawItem(QPainter &painter, int index, const QRect &rect, bool selected);
    void EdtTileValueKeyDown(int key);
    bool EdtTileValueKeyPress(QChar key);
    void EdtTileValueKeyUp(int key);
    void BtnAutoFillClick();
    void AutoFillAssignments();
    void BtnPreviewClick();
    void BtnOpenClick();
    void BtnConvertClick();
    void BtnSaveClick();
    void BtnUpdateClick();
    void XiButton1Click();
    void Button1Click();
    void Button3Click();

    // Shared routines of the tile views and the assignment table.
    void EnsureTileSheet(int group);
    void LoadPictureFile(const QString &path, TImage *destination);
    void ShowTile(int group, int index, bool withPictures);
    void AssignSelectedRow(const QString &tileText, quint32 swatch);
    int FindColorRow(quint32 color) const;
    void AssignFromTileView();
    // The colour that the swatch Image5 shows: the palette colour clicked last.
    ColorValue ClickedPaletteColor() const;

    // Loads a target picture without the dialog (the screenshot option and tests use it).
    void LoadTargetPicture(const QString &path);
    // Opens a map without the dialog (the command line's FILE uses it).
    void OpenMapFile(const QString &path);
    void SaveAssignmentFile();
    void LoadAssignmentFile();
    // The terrain of the assignment on the chosen tileset, in a window of its own.
    void ShowTerrainView();
    // Draws the terrain of the assignment into the view (made when there is none).
    void DrawTerrainView();
    // The assignment, the tileset or the map changed: an open terrain view draws again.
    void TerrainMayHaveChanged();
    TTerrainView *TerrainView() const { return m_terrainView; }
    QMenu *PreviewMenu() const { return m_previewMenu; }
    QAction *VarietyAction() const { return m_varietyAction; }
    // The colour match and dithering entries, and what they choose.
    QAction *PerceptualAction() const { return m_perceptualAction; }
    QAction *DitherAction() const { return m_ditherAction; }
    QMenu *FillMenu() const { return m_fillMenu; }
    bool PerceptualMatch() const;
    bool Dithering() const;

    bool Closing() const { return m_closing; }
    // The open map holds an apply that no save has written yet.
    bool UnsavedApply() const { return m_unsavedApply; }
    // The window's first placement: (662, 0) where the whole window fits on that screen,
    // otherwise moved into the screen's available area.
    void PlaceOnScreen();
    // The status line's text: what is open, what happened last, and the data notice.
    QString StatusText() const;
    const QImage &TargetPicture() const { return m_targetPicture; }
    // The rows of the two lists, as the map writer reads them.
    QVector<AssignmentRow> AssignmentRows() const;

    // Controls, named as the window's designer named them.
    TRadioGroup *RadioGroup2 = nullptr;
    TRadioGroup *RadioGroup1 = nullptr;
    QPushButton *Button2 = nullptr;
    TImage *ImgPalette = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    TImage *Image5 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    TImage *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label6 = nullptr;
    TImage *Image3 = nullptr;
    QScrollArea *ScrollBox2 = nullptr;
    TTileListView *ImgTiles = nullptr;
    TImage *ImgTargetMinimap = nullptr;
    TImage *ImgPreviewMinimap = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    TOwnerDrawnList *ListColor = nullptr;
    TOwnerDrawnList *ListTile = nullptr;
    QLineEdit *EdtTileValue = nullptr;
    QPushButton *BtnOpen = nullptr;
    QPushButton *BtnConvert = nullptr;
    QPushButton *BtnSave = nullptr;
    QPushButton *BtnPreview = nullptr;
    QPushButton *BtnAutoFill = nullptr;
    QPushButton *BtnSearchHTML = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit2 = nullptr;
    TImage *ImgTargetColor = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *LblVersion = nullptr;
    QPushButton *BtnUpdate = nullptr;
    TImage *Image1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QMenu *AssignmentMenu() const { return m_assignmentMenu; }
    TImage *Image321 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
    // Below the controls: the status line.
    QLabel *LblStatus = nullptr;
    // Beside the palette: its scroll bar when it is taller than its area.
    QScrollBar *PaletteScroll = nullptr;

    // The one open dialog and the one save dialog of the window keep their settings.
    FileDialogRequest OpenDlg;
    FileDialogRequest SaveDlg;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void DrawStartCaption(TImage *image, const QString &english, const QString &korean);
    void DrawSheetMissingLines();
    // The pointer in screen coordinates; while the fill runs, where it was when the window
    // last painted (asking the display server for it costs a round trip).
    QPoint PointerPosition() const;
    QString DataFile(const QString &name) const;
    void RunUpdateLaunch(int launch);
    ScratchFolder &Scratch();
    void CreateAssignmentMenu();
    void ShowAssignmentMenu(QWidget *list, QPoint pos);
    // The demo notice in the title, for the chosen tileset.
    void ShowDemoNotice();
    void InstallTerrainViewHooks();
    // Before a write over path: refuses the program's other inputs, asks before replacing an
    // existing file. own: the input that this write may replace (the open map for a save).
    bool ConfirmWrite(const QString &path, const QString &own);
    // Asks what to do with an unsaved apply; false when the user cancels or the save did not
    // go through.
    bool SettleUnsavedApply();
    void SetUnsavedApply(bool unsaved);
    void SetStatusAction(const QString &text);
    // The open map, as the status line names it: name, size, tileset, and what the apply lacks.
    static QString OpenMapStatus(const QString &path, const QByteArray &scenario);
    // Why the last click did nothing; it stands in the status line until a click does something.
    void SetStatusHint(const QString &text);
    void ShowStatus();
    void CreatePaletteScroll();
    // After the palette's size changed: its scroll bar and what of it shows.
    void FitPaletteArea();
    void ShowPaletteArea();
    bool PaletteEvent(QEvent *event);
    // Variety as the assignment list's menu has it: nothing while it is off.
    std::optional<TileVariety> AssignmentVariety() const;

    ProgramPaths m_paths;
    SharedState m_state;
    std::unique_ptr<UserDialogs> m_ownDialogs;
    UserDialogs *m_dialogs = nullptr;
    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random = nullptr;
    bool m_started = false;
    bool m_closing = false;
    bool m_previewShown = false;
    QImage m_targetPicture;
    QImage m_sheet;
    DataFileCache m_cache;
    DeferredTexts m_deferredTexts;
    ColorTilesCache m_colorTiles;
    PaletteCanvas m_palette;
    QMenu *m_assignmentMenu = nullptr;
    int m_tilesInView = 0; // tiles the tile list lays out: those a click can choose
    std::optional<QPoint> m_pointerDuringFill;
    QMenu *m_previewMenu = nullptr;
    QAction *m_varietyAction = nullptr;
    QAction *m_perceptualAction = nullptr;
    QAction *m_ditherAction = nullptr;
    QMenu *m_fillMenu = nullptr;
    quint64 m_varietySeed = 0;
    TTerrainView *m_terrainView = nullptr; // a window of its own, owned by this one
    QTimer *m_terrainRedraw = nullptr;
    std::shared_ptr<const GameTileset> m_terrainTileset; // the tileset the view draws with
    QString m_terrainTilesetStamp;                       // its file: path, size and time
    std::unique_ptr<ScratchFolder> m_scratch;
    std::function<bool(const QString &, const QStringList &)> m_startProgram;
    QStringList m_demoTilesets; // read once at start-up
    bool m_unsavedApply = false;
    bool m_placed = false;    // placed once its frame is known
    QString m_assignmentFile; // the assignment file loaded or saved last
    QString m_statusMap;      // the open map: name, size, tileset
    QString m_statusAction;   // what the last command did
    QString m_statusHint;     // why the last click did nothing
};

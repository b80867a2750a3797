/*
 * Builds the main window, connects its controls to their handlers and carries out the start-up.
 * The constructor settles the dialogs and the random source, creates the controls, adds the menus
 * and hooks that hang on them, connects the events and only then runs FormCreate. Button and
 * picture clicks, and the keys typed into the watched fields, run their handlers inside Run, which
 * turns an exception into an error box. FormCreate checks the data before it draws anything, and
 * Started() tells whether it got past that check.
 */
#include "shell/quorvel_main.h"

#include "assign/random_tile.h"
#include "base/command_error.h"
#include "base/ui_language.h"
#include "map/archive_registration.h"
#include "map/scratch_folder.h"
#include "shell/application_setup.h"
#include "shell/image_view.h"
#include "shell/library_texts.h"
#include "shell/owner_drawn_list.h"
#include "shell/radio_group.h"
#include "shell/refusal_text.h"
#include "shell/tile_list_view.h"
#include "shell/window_drawing.h"
#include "tileset/data_folders.h"
#include "tileset/demo_data.h"
#include "tileset/tileset_files.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

ProgramPaths ProgramPaths::ForProgram(const QString &programFolder, const QString &dataFolderOverride)
{
    ProgramPaths paths;
    // With the system's separator: a backslash on Windows.
    paths.ProgramFolder = QDir::toNativeSeparators(QDir(programFolder).absolutePath()) + QDir::separator();
    // Either way a full folder path results to which DataFile simply appends a name, hence the
    // slash added to the override. The override wins over the search for a data folder.
    paths.DataFolder = dataFolderOverride.isEmpty() ? ChooseDataFolder(DataUse::Read, DataFolderFactsFor(programFolder))
                                                    : QDir(dataFolderOverride).absolutePath() + QLatin1Char('/');
    return paths;
}

TForm1::TForm1(const Options &options, QWidget *parent)
    : QWidget(parent), m_paths(options.paths), m_startProgram(options.startProgram)
{
    // Dialogs handed in stay the caller's and have to outlive the window's use of them; the
    // window's own are held by m_ownDialogs. The rest of the code uses m_dialogs and need not know
    // which it is.
    if (options.dialogs) {
        m_dialogs = options.dialogs;
    } else {
        m_ownDialogs = std::make_unique<QtUserDialogs>(this);
        m_dialogs = m_ownDialogs.get();
    }
    SetRandomSource(options.random);
    CreateControls();
    // Needs ImgPalette from CreateControls, as it sets this window as that view's event filter.
    // PaletteEvent in turn relies on the scroll bar made here.
    CreatePaletteScroll();
    // The view asks for the picture when it needs it, so the canvas can put off its drawing until
    // then. The return type is spelled out because a deduced one would give a copy instead of the
    // canvas's own picture.
    ImgPalette->SetSource([this]() -> const QImage & { return m_palette.Picture(); });
    CreateAssignmentMenu();
    InstallTerrainViewHooks();
    InstallPictureMatchHooks();
    ConnectEvents();
    // Inside Run, so that a failure of the start-up shows the error box instead of leaving the
    // constructor.
    Run([this] { FormCreate(); });
}

// Defined here and not in the header, where ScratchFolder is only declared: the unique_ptr needs
// the whole type to delete it.
TForm1::~TForm1() = default;

void TForm1::SetRandomSource(RandomSource *random)
{
    // A source handed in is only borrowed. Null goes back to the window's own source, which is
    // made at the first need and then kept, so its sequence goes on instead of starting anew.
    if (random) {
        m_random = random;
    } else {
        if (!m_ownRandom)
            m_ownRandom = MakeClockSeededRandom();
        m_random = m_ownRandom.get();
    }
}

bool TForm1::Run(const std::function<void()> &command)
{
    // Calls may be nested: an inner Run shows its own failure and returns false, and the outer
    // command goes on. Exceptions of other types than the two below pass through.
    try {
        command();
        // Reached only when the command did not throw, so false means that an error box was shown.
        return true;
    } catch (const CommandError &error) {
        ShowCommandError(WindowText(error));
    } catch (const std::exception &error) {
        ShowCommandError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TForm1::ShowCommandError(const QString &message)
{
    m_dialogs->Message(
        {ErrorBoxText(ShownLibraryText(TranslatedMessage(message))), ApplicationTitle(), MessageIcon::Error, MessageButtons::Ok});
}

QString TForm1::DataFile(const QString &name) const
{
    return m_paths.DataFolder + name;
}

void TForm1::ConnectEvents()
{
    // Setting the index inside Run means that a failure in the change handlers below, when the
    // click sets them off, ends in the error box.
    for (TRadioGroup *group : {RadioGroup1, RadioGroup2})
        connect(group, &TRadioGroup::ItemClicked, this, [this, group](int index) { Run([=] { group->SetItemIndex(index); }); });
    RadioGroup1->SetOnChange([this] { RadioGroup1Click(); });
    RadioGroup2->SetOnChange([this] { RadioGroup2Click(); });
    // The view is passed as the sender to mark a click by the user; the handlers take null as a
    // call by the program.
    connect(ImgPalette, &TImage::Clicked, this, [this] { Run([this] { ImgPaletteClick(ImgPalette); }); });
    connect(ImgTiles, &TPictureView::Clicked, this, [this] { Run([this] { ImgTilesClick(ImgTiles); }); });
    connect(ImgTiles, &TPictureView::MouseDown, this,
            [this](Qt::MouseButton button) { Run([this, button] { ImgTilesMouseDown(button); }); });
    connect(Image321, &TImage::Clicked, this, [this] { Run([this] { Image321Click(); }); });
    connect(BtnSearchHTML, &QPushButton::clicked, this, [this] { Run([this] { Button4Click(); }); });
    connect(ImgTargetMinimap, &TImage::MouseDown, this,
            [this](Qt::MouseButton button, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
                Run([=, this] { ImgTargetMinimapMouseDown(button, pos); });
            });
    connect(ImgTargetMinimap, &TImage::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos) {
                Run([=, this] { ImgTargetMinimapMouseMove(buttons, modifiers, pos); });
            });
    connect(ImgTargetMinimap, &TImage::MouseUp, this, [this] { Run([this] { ImgTargetMinimapMouseUp(); }); });
    connect(ListColor, &TOwnerDrawnList::UserClicked, this, [this] { Run([this] { ListColorClick(); }); });
    connect(ListTile, &TOwnerDrawnList::UserClicked, this, [this] { Run([this] { ListTileClick(); }); });
    ListColor->SetDrawItem([this](QPainter &painter, int index, const QRect &rect, bool selected) {
        ListColorDrawItem(painter, index, rect, selected);
    });
    ListTile->SetDrawItem([this](QPainter &painter, int index, const QRect &rect, bool selected) {
        ListTileDrawItem(painter, index, rect, selected);
    });
    // Row i of one list stands beside row i of the other.
    connect(ListColor->verticalScrollBar(), &QScrollBar::valueChanged, ListTile->verticalScrollBar(), &QScrollBar::setValue);
    // Linking both ways does not loop, because a scroll bar signals only a value that really
    // changed.
    connect(ListTile->verticalScrollBar(), &QScrollBar::valueChanged, ListColor->verticalScrollBar(), &QScrollBar::setValue);
    for (TOwnerDrawnList *list : {ListColor, ListTile}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](QPoint pos) { ShowAssignmentMenu(list, pos); });
    }
    connect(BtnAutoFill, &QPushButton::clicked, this, [this] { Run([this] { BtnAutoFillClick(); }); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { Run([this] { BtnPreviewClick(); }); });
    connect(BtnOpen, &QPushButton::clicked, this, [this] { Run([this] { BtnOpenClick(); }); });
    connect(BtnConvert, &QPushButton::clicked, this, [this] { Run([this] { BtnConvertClick(); }); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { Run([this] { BtnSaveClick(); }); });
    connect(BtnUpdate, &QPushButton::clicked, this, [this] { Run([this] { BtnUpdateClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Run([this] { XiButton1Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Run([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    EdtTileValue->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // A resize is handled and still passed on; a wheel turn that the scroll bar received stops
    // here.
    if (watched == ImgPalette)
        return PaletteEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        Run([this] { Edit1Click(); });
        // The field still gets the release itself, after its text was selected and copied.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys without text, such as the arrows, give a null character and skip the KeyPress
        // handlers.
        const QChar typed = key->text().isEmpty() ? QChar() : key->text().front();
        if (watched == Edit2) {
            // Stays false when the handler fails, so the field then receives the key as usual.
            bool consumed = false;
            if (!typed.isNull())
                Run([&] { consumed = Edit2KeyPress(typed); });
            return consumed;
        }
        if (watched == EdtTileValue) {
            // The key code goes first and for every key, the typed character after it. Each has
            // its own Run, so a failure in the first does not keep the second from running.
            Run([&] { EdtTileValueKeyDown(key->key()); });
            bool consumed = false;
            if (!typed.isNull())
                Run([&] { consumed = EdtTileValueKeyPress(typed); });
            return consumed;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key sends repeated releases; the swatch is painted again only at the real one.
        if (watched == Edit2 && !key->isAutoRepeat())
            Run([this] { Edit2KeyUp(); });
        if (watched == EdtTileValue)
            Run([&] { EdtTileValueKeyUp(key->key()); });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    // This table stands for the whole data folder: without it the start-up ends here, m_started
    // stays false and no palette is drawn.
    if (!QFileInfo::exists(DataFile(TileTableFileName(QStringLiteral("Jungle"))))) {
        m_dialogs->Message({tr("데이터에 문제가 있어 실행될 수 없습니다."), QString(), MessageIcon::Warning, MessageButtons::Ok});
        return;
    }
    m_started = true;
    RegisterArchiveControl();
    m_state.TileTable = m_cache.Table(DataFile(TileTableFileName(QStringLiteral("Jungle"))));
    DrawStartCaption(Image3, QStringLiteral(" 3x3 Preview"), tr("(게임상모습)  "));
    DrawStartCaption(ImgTargetMinimap, QStringLiteral(" Minimap Image"), tr("희망 미니맵이미지 선택"));
    BuildPalette();
    // Closes the third item to the user's choice.
    RadioGroup1->SetItemEnabled(2, false);
    m_state.LastImageFolder.clear();
    m_state.LastMapFolder.clear();
    m_demoTilesets = DemoTilesets(m_paths.DataFolder);
    ShowDemoNotice();
}

void TForm1::ShowDemoNotice()
{
    ShowStatus();
}

void TForm1::DrawStartCaption(TImage *image, const QString &english, const QString &korean)
{
    // Painted at the view's present size, so the controls must have their geometry before this is
    // called.
    QImage picture(image->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setFont(font());
    const int h = QFontMetrics(painter.font()).height();
    // A QRect made of two points includes both. In a picture 98 wide the grey band runs from
    // column 1 to 96, leaving one black column at each side, and it is as high as a line of the
    // window's font.
    painter.fillRect(QRect(QPoint(1, 1), QPoint(picture.width() - 2, h - 1)), QColor(128, 128, 128));
    QFont verdana = painter.font();
    verdana.setFamily(QStringLiteral("verdana"));
    painter.setFont(verdana);
    // Written on the band's own grey, so that the background of the text does not show against it.
    WriteText(painter, 2, 1, english, Qt::white, QColor(128, 128, 128));
    // Measured again, since the painter now has another font; the second caption starts below a
    // line of that one.
    const int h2 = QFontMetrics(painter.font()).height();
    WriteText(painter, 0, h2, korean, Qt::white, Qt::black);
    // The painter has to let go of the picture before the view receives it.
    painter.end();
    image->SetPicture(picture);
}

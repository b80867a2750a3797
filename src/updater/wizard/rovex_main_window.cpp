#include "updater/wizard/rovex_main_window.h"

#include "base/command_error.h"
#include "updater/download_texts.h"
#include "updater/leftover_journal.h"
#include "updater/page_items.h"
#include "updater/rovex_start.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#ifdef QUORVEL_TEXT_PAGE_VIEW
#include "updater/wizard/text_page_view.h"
#else
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#endif

namespace {

// The header picture: a small download arrow over a disc.
QPixmap HeaderPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen no outline is added to the shapes; the shaft spans x 13 to 19 and the head's
    // tip lies at x 16, which centres the arrow in the disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb5));
    painter.drawEllipse(1, 1, 30, 30);
    painter.setBrush(Qt::white);
    painter.drawRect(13, 6, 6, 11);
    const QPoint head[] = {QPoint(8, 16), QPoint(24, 16), QPoint(16, 25)};
    painter.drawPolygon(head, 3);
    return picture;
}

// Sizes are in pixels, not points, so that text keeps its proportion to the fixed pixel geometry
// at any screen DPI.
QFont TahomaFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

#ifndef QUORVEL_TEXT_PAGE_VIEW
// A page's script may not open boxes of its own: their caption would show the page's address,
// and a page could keep the user in them.
bool RovexPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}

void RovexPage::javaScriptAlert(const QUrl &, const QString &)
{
}

bool RovexPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}
#endif

bool OpenTargetFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // isFile keeps out folders, which often carry the execute permission too. The program is
    // started detached, so it lives on after the updater ends.
    if (info.isFile() && info.isExecutable()) {
        QProcess process;
        process.setProgram(path);
        if (process.startDetached())
            return true;
        if (error)
            *error = process.errorString();
        return false;
    }
    // Checked before the desktop is asked, so that a missing file is not reported as one without
    // an application.
    if (!info.exists()) {
        if (error)
            *error = TMain::tr("지정된 파일을 찾을 수 없습니다.");
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        return true;
    if (error)
        *error = TMain::tr("이 파일을 열 프로그램이 없습니다.");
    return false;
}

std::optional<QStringList> CheckRovexStart(const QStringList &arguments, WizardDialogs &dialogs)
{
    std::optional<QStringList> checked = RovexArguments(arguments);
    if (!checked)
        dialogs.Ask({RovexRefusalText(), RovexRefusalCaption(), WizardIcon::Information, WizardButtons::Ok});
    return checked;
}

TMain::TMain(const QStringList &arguments, RovexOptions options, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_arguments(arguments), m_options(std::move(options))
{
    while (m_arguments.size() < 3)
        m_arguments << QString();
    if (m_options.programFolder.isEmpty())
        m_options.programFolder = QCoreApplication::applicationDirPath();
    if (m_options.pageAddress.isEmpty())
        m_options.pageAddress = UpdatePageAddress();
    CreateControls();
    FormCreate();
    // What a killed run left behind goes now, unless another Rovex works in the folder.
    SweepLeftovers(WorkFolder());
}

QString TMain::WorkFolder() const
{
    const QFileInfo own(m_options.programFolder);
    if (own.isDir() && own.isWritable())
        return m_options.programFolder;
    return QFileInfo(TargetFile).absolutePath();
}

TMain::~TMain()
{
    // The page must go before its profile, the view before its page.
    delete Browser;
    Browser = nullptr;
#ifndef QUORVEL_TEXT_PAGE_VIEW
    delete m_page;
    delete m_profile;
#endif
}

void TMain::CreateControls()
{
    setFixedSize(429, 296);
    setFont(TahomaFont(11));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 429, 45);
    Panel1->setAutoFillBackground(true);
    QPalette header = Panel1->palette();
    header.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(header);

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(16, 8, 32, 32);
    Image1->setPixmap(HeaderPicture());

    LblName = new QLabel(QStringLiteral("Program Title"), Panel1);
    LblName->setGeometry(56, 4, 361, 25);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(21);
    LblName->setFont(verdana);
    LblName->setAttribute(Qt::WA_TranslucentBackground);
    // The arguments are shown as they are, never as markup.
    LblName->setTextFormat(Qt::PlainText);

    LblVer = new QLabel(QStringLiteral("Program Version"), Panel1);
    LblVer->setTextFormat(Qt::PlainText);
    LblVer->setGeometry(56, 29, 337, 16);
    LblVer->setWordWrap(true);
    LblVer->setAttribute(Qt::WA_TranslucentBackground);

#ifdef QUORVEL_TEXT_PAGE_VIEW
    Browser = new TextPageView(this);
    Browser->setGeometry(0, 45, 429, 296 - 45 - 41 - 29);
    connect(Browser, &TextPageView::loadFinished, this, &TMain::BrowserDocumentComplete);
#else
    // An off-the-record profile: nothing of the page is kept on disk between runs.
    m_profile = new QWebEngineProfile();
    m_page = new RovexPage(m_profile);
    Browser = new QWebEngineView(this);
    Browser->setPage(m_page);
    Browser->setGeometry(0, 45, 429, 296 - 45 - 41 - 29);
    connect(m_page, &QWebEnginePage::loadFinished, this, &TMain::BrowserDocumentComplete);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &TMain::BrowserWindowClosing);
#endif

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(0, 296 - 41 - 29, 429, 29);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(TahomaFont(11, true));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(tr("로드 중..."));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 296 - 41, 429, 41);

    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setGeometry(9, 12, 248, 17);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    BtnCancel = new QPushButton(QStringLiteral("Cancel"), Panel2);
    BtnCancel->setGeometry(429 - 8 - 75, 8, 75, 25);
    BtnDownload = new QPushButton(QStringLiteral("Loading..."), Panel2);
    BtnDownload->setGeometry(429 - 8 - 75 - 6 - 75, 8, 75, 25);
    BtnDownload->setEnabled(false);
    connect(BtnDownload, &QPushButton::clicked, this, &TMain::BtnDownloadClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TMain::BtnCancelClick);
    // BtnCancel is the window's cancel button: Esc presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, BtnCancel, &QPushButton::click);
}

void TMain::FormCreate()
{
    setWindowTitle(RovexWindowCaption());
    LblName->setText(m_arguments[0]);
    LblVer->setText(m_arguments[1]);
    // Absolute before anything is fetched, so that the file replaced is the file opened at the end.
    TargetFile = m_arguments[2].isEmpty() ? QString() : QFileInfo(m_arguments[2]).absoluteFilePath();
}

void TMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Windows without a window manager (offscreen, tests) may never become active.
    QTimer::singleShot(0, this, &TMain::FormActivate);
}

void TMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMain::FormActivate()
{
    if (m_pageRequested)
        return;
    m_pageRequested = true;
    const QUrl page(PageRequestText(m_options.pageAddress, m_arguments[0], m_arguments[1]), QUrl::StrictMode);
#ifdef QUORVEL_TEXT_PAGE_VIEW
    Browser->load(page);
#else
    m_page->load(page);
#endif
}

void TMain::BrowserDocumentComplete(bool ok)
{
    if (m_showingLoadFailure) {
        m_showingLoadFailure = false;
        return;
    }
    if (!ok) {
        // The browser's own error page would show the whole address: an empty page instead.
#ifdef QUORVEL_TEXT_PAGE_VIEW
        Browser->setHtml(QString());
#else
        m_showingLoadFailure = true; // setHtml loads again, and that load ends here too
        m_page->setHtml(QString());
#endif
        ReportPageFailure(PageLoadFailureText());
        emit pageEvaluated();
        return;
    }
#ifdef QUORVEL_TEXT_PAGE_VIEW
    const QString text = Browser->bodyText();
    EvaluatePageText(text.isNull() ? QVariant() : QVariant(text));
#else
    QPointer<TMain> self(this);
    m_page->runJavaScript(QStringLiteral("document.body ? document.body.innerText : null"), [self](const QVariant &bodyText) {
        if (self)
            self->EvaluatePageText(bodyText);
    });
#endif
}

void TMain::ReportPageFailure(const QString &message)
{
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    Ask(text, RovexApplicationTitle(), WizardIcon::Error, WizardButtons::Ok);
}

void TMain::EvaluatePageText(const QVariant &bodyText)
{
    try {
        const PageOffer offer = EvaluatePageBody(
            bodyText.isValid() && !bodyText.isNull() ? std::optional<QString>(bodyText.toString()) : std::nullopt);
        if (offer.namesSource) {
            DownloadSource = offer.source;
            DownloadChecksum = offer.sha256;
            DownloadChecksumMalformed = offer.sha256Malformed;
        }
        // A page loaded again while a job runs must not offer a second one.
        if (offer.offersDownload && !m_jobRunning)
            BtnDownload->setEnabled(true);
        BtnDownload->setText(QStringLiteral("Download"));
        InsertLog(tr("페이지 로드 완료."));
#ifndef QUORVEL_TEXT_PAGE_VIEW
        m_page->runJavaScript(QStringLiteral("if (document.body) document.body.style.borderStyle = 'none';"));
#endif
    } catch (const CommandError &error) {
        ReportPageFailure(error.message());
    }
    emit pageEvaluated();
}

void TMain::BrowserWindowClosing()
{
    // A page's script may close the wizard once, as the user would, but never during a
    // download (no stop question from a page) and never again after the question was answered.
    if (m_jobRunning || m_pageClosedOnce)
        return;
    m_pageClosedOnce = true;
    close();
}

void TMain::BtnCancelClick()
{
    close();
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQueryResult()) {
        event->ignore();
        return;
    }
    event->accept();
    // Hiding the window calls WindowGone again through hideEvent; m_windowGone makes that second
    // call do nothing.
    WindowGone();
}

// Spontaneous hides come from the window system, for example on minimising, and must not end the
// wizard.
void TMain::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Qt hides the window without asking again when a second close arrives (the close box
    // pressed while a question is open): that, too, ends the wizard.
    if (!event->spontaneous())
        WindowGone();
}

// The program ends with its window: a question still open has lost its window, and a running
// job stops at once (removing its temporary file); the program ends when it has returned.
void TMain::WindowGone()
{
    if (m_windowGone)
        return;
    // Set before the boxes are ended, because FormCloseQueryResult tests it when its Ask returns.
    m_windowGone = true;
    if (m_options.dialogs)
        m_options.dialogs->CloseOpenMessages();
    if (m_jobRunning) {
        // A confirmed stop has already cleared DownloadActive, so this becomes true only when the
        // window went without that confirmation.
        m_stoppedUnasked = DownloadActive;
        DownloadActive = false;
    } else {
        emit wizardClosed();
    }
}

bool TMain::FormCloseQueryResult()
{
    if (DownloadActive) {
        const WizardReply reply = Ask(tr("다운로드를 중단하고 되돌리려면 [확인]을 누르세요.\r\r\n"
                                         "(나중에도 다시 업데이트를 실행할 수 있습니다.)"),
                                      tr("질문"), WizardIcon::Question, WizardButtons::OkCancel);
        // The box runs its own event loop, in which the window can go; WindowGone has then done
        // the closing and this call must not go on.
        if (reply != WizardReply::Ok || m_windowGone)
            return false;
        // Cleared before the window closes, so that WindowGone sees a stop the user agreed to.
        DownloadActive = false;
        BtnCancel->setEnabled(false);
        BtnCancel->setText(QStringLiteral("Stopping..."));
        return true;
    }
    const WizardReply reply = Ask(tr("업데이터를 닫고 %1(으)로 복귀하시겠습니까?").arg(m_arguments[0]),
                                  tr("마법사를 마칩니다..."), WizardIcon::Question, WizardButtons::YesNoCancel);
    // Cancel keeps the window, No closes it, and Yes opens the target first; a failed opening is
    // reported but does not hold up the closing.
    if (reply == WizardReply::Cancel || m_windowGone)
        return false;
    if (reply == WizardReply::Yes) {
        QString error;
        const auto open = m_options.openTarget ? m_options.openTarget : OpenTargetFile;
        if (!open(TargetFile, &error))
            Ask(error, tr("실행 오류가 발생했습니다!"), WizardIcon::None, WizardButtons::Ok);
    }
    return true;
}

QStringList TMain::LogLines() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The newest line goes on top: after the page has loaded, its message stands above the initial
// loading text. An empty log is set directly, which avoids a trailing line break.
void TMain::InsertLog(const QString &line)
{
    if (Memo1->document()->isEmpty()) {
        Memo1->setPlainText(line);
    } else {
        QTextCursor cursor(Memo1->document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(line + QLatin1Char('\n'));
    }
    // Scrolls the box, only 29 pixels high, back to the newest line.
    Memo1->moveCursor(QTextCursor::Start);
    emit logLineInserted(line);
}

WizardReply TMain::Ask(const QString &text, const QString &caption, WizardIcon icon, WizardButtons buttons)
{
    // Without dialogs a notice counts as read and a question as cancelled, so close() then leaves
    // the window open.
    if (!m_options.dialogs)
        return buttons == WizardButtons::Ok ? WizardReply::Ok : WizardReply::Cancel;
    return m_options.dialogs->Ask({text, caption, icon, buttons});
}

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#ifndef QUORVEL_TEXT_PAGE_VIEW
#include <QWebEnginePage>
#endif
#include <QWidget>
#include <functional>
#include <optional>

#include "updater/download_answer.h"
#include "updater/progress_watch.h"
#include "updater/wizard/wizard_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWebEngineProfile;
class QWebEnginePage;
class QWebEngineView;
class QUrl;

#ifndef QUORVEL_TEXT_PAGE_VIEW
// The wizard's page: script boxes (alert, confirm, prompt, the leave-page question) are refused.
class RovexPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue, QString *result) override;
};
#endif

class TextPageView;
#ifdef QUORVEL_TEXT_PAGE_VIEW
using RovexPageView = TextPageView; // built without Qt WebEngine (text_page_view.h)
#else
using RovexPageView = QWebEngineView;
#endif

// Opens a file the way the desktop does: a program is started, another file goes to its
// default application. False with the reason in error when that fails.
bool OpenTargetFile(const QString &path, QString *error);

// The start rule: the three arguments, or nothing after the refusal box was shown.
std::optional<QStringList> CheckRovexStart(const QStringList &arguments, WizardDialogs &dialogs);

// A download that receives nothing for this long fails as stalled.
constexpr int DefaultStallTimeoutMs = 30000;

struct RovexOptions {
    QString pageAddress;   // the instruction page, without query
    QString programFolder; // where the temporary download file lies
    WizardDialogs *dialogs = nullptr;
    int stallTimeoutMs = DefaultStallTimeoutMs;
    qint64 progressStepMs = DefaultProgressStepMs;                       // see ProgressWatch
    qint64 maxDownloadBytes = MaxDownloadBytes;                          // the largest file taken
    std::function<QTime()> clock;                                        // empty: the current time
    std::function<bool(const QString &path, QString *error)> openTarget; // empty: OpenTargetFile
};

// The updater's wizard window.
class TMain : public QWidget {
    Q_OBJECT
public:
    // arguments: title, version, target file (already checked by RovexArguments).
    TMain(const QStringList &arguments, RovexOptions options, QWidget *parent = nullptr);
    ~TMain() override;

    QStringList LogLines() const;
    bool FormCloseQueryResult();
    void BtnDownloadClick();
    bool JobRunning() const { return m_jobRunning; }

    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *LblName = nullptr;
    QLabel *LblVer = nullptr;
    RovexPageView *Browser = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Panel2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtnDownload = nullptr;
    QPushButton *BtnCancel = nullptr;

    QString TargetFile;
    QString DownloadSource;
    std::optional<QByteArray> DownloadChecksum;
    bool DownloadChecksumMalformed = false;
    bool DownloadActive = false;

signals:
    void pageEvaluated();
    void logLineInserted(const QString &line);
    void wizardClosed(); // the window is gone and no job is running any more

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateControls();
    void FormCreate();
    void FormActivate();
    void BrowserDocumentComplete(bool ok);
    void EvaluatePageText(const QVariant &bodyText);
    void ReportPageFailure(const QString &message);
    void BrowserWindowClosing();
    void BtnCancelClick();
    void WindowGone();
    bool ReportProgress(quint32 received, quint32 total, int state, const QString &suffix = {});
    void DownloadToFile(const QUrl &url, const QString &path, bool digestNamed);
    void ReportJobFailure(const QString &kind, const QString &text);
    void InsertLog(const QString &line);
    WizardReply Ask(const QString &text, const QString &caption, WizardIcon icon, WizardButtons buttons);
    QString TemporaryFilePath() const;
    // Where the temporary file lies: the Rovex folder, or the target's folder when Rovex's own
    // cannot be written (an installed copy).
    QString WorkFolder() const;

    QStringList m_arguments;
    RovexOptions m_options;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
    bool m_pageRequested = false;
    bool m_jobRunning = false;
    bool m_windowGone = false;
    bool m_showingLoadFailure = false; // the empty page that stands in for a failed load
    bool m_pageClosedOnce = false;
    bool m_stoppedUnasked = false; // the window went while the job ran on: it ends without a box
};

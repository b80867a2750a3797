// What protects the user's work: questions before a file is replaced, before an unsaved apply
// is dropped, and the status line that says what is open and what happened.
#include "shell/quorvel_main.h"

#include "base/command_error.h"
#include "map/save_target.h"
#include "map/scenario_sections.h"
#include "shell/application_setup.h"
#include "shell/window_placement.h"
#include "tileset/tileset_files.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

bool TForm1::ConfirmWrite(const QString &path, const QString &own)
{
    const QString shown = QDir::toNativeSeparators(path);
    const struct {
        QString input;
        QString refusal;
    } inputs[] = {
        {m_state.TargetImagePath, tr("\"%1\"은(는) 지금 불러온 그림입니다. 그 위에는 저장하지 않습니다.")},
        {m_assignmentFile, tr("\"%1\"은(는) 지금 열린 대입 파일입니다. 그 위에는 저장하지 않습니다.")},
        {m_state.MapFilePath, tr("\"%1\"은(는) 지금 열린 맵입니다. 그 위에는 저장하지 않습니다.")},
    };
    // The same file also behind a link or a second name.
    for (const auto &input : inputs) {
        if (!IsSameFile(input.input, own) && IsSameFile(path, input.input))
            throw CommandError(input.refusal.arg(shown));
    }
    // A folder, a device or a pipe is refused by the write itself.
    if (!QFileInfo(path).isFile())
        return true;
    return m_dialogs->Message({tr("\"%1\"이(가) 이미 있습니다. 바꾸시겠습니까?").arg(shown), ApplicationTitle(),
                               MessageIcon::Question, MessageButtons::YesNo})
           == MessageReply::Yes;
}

bool TForm1::SettleUnsavedApply()
{
    if (!m_unsavedApply)
        return true;
    const MessageReply reply = m_dialogs->Message({tr("적용한 지형이 아직 맵에 저장되지 않았습니다. 저장하시겠습니까?"),
                                                   ApplicationTitle(), MessageIcon::Warning, MessageButtons::SaveDiscardCancel});
    if (reply == MessageReply::Discard)
        return true;
    if (reply != MessageReply::Save)
        return false;
    Run([this] { BtnSaveClick(); });
    return !m_unsavedApply;
}

void TForm1::SetUnsavedApply(bool unsaved)
{
    m_unsavedApply = unsaved;
    BtnSave->setEnabled(unsaved);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!m_closing && !SettleUnsavedApply()) {
        event->ignore();
        return;
    }
    m_closing = true;
    QWidget::closeEvent(event);
}

// ---- Placement ----

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // The frame is known once the window is shown; a window manager may add it a moment later.
    PlaceOnScreen();
    QTimer::singleShot(0, this, [this] { PlaceOnScreen(); });
}

void TForm1::PlaceOnScreen()
{
    const QPoint preferred(662, 0);
    QScreen *screen = QGuiApplication::screenAt(preferred);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the window manager has framed the window, the frame is the client area.
    const QRect frame = frameGeometry();
    const QPoint margin = pos() - frame.topLeft();
    const QPoint place = WindowPlacement(screen->availableGeometry(), frame.size(), preferred);
    move(place + margin);
}

// ---- Status line ----

namespace {

QString DemoDataNotice()
{
    return QCoreApplication::translate(
        "TForm1", "데모 지형 데이터입니다(게임의 지형이 아님). 게임의 타일셋은 quorvel-cli import-tilesets 로 가져오십시오.");
}

} // namespace

QString TForm1::StatusText() const
{
    QStringList lines;
    if (m_targetPicture.isNull()) {
        lines << tr("검은 사각형을 클릭하여 그림을 고르십시오");
    } else {
        QStringList parts;
        if (!m_statusMap.isEmpty())
            parts << m_statusMap;
        const QString &last = m_statusHint.isEmpty() ? m_statusAction : m_statusHint;
        if (!last.isEmpty())
            parts << last;
        lines << parts.join(QStringLiteral(" — "));
    }
    if (m_demoTilesets.contains(m_state.CurrentTileset))
        lines << DemoDataNotice();
    return lines.join(QLatin1Char('\n'));
}

void TForm1::SetStatusAction(const QString &text)
{
    m_statusAction = text;
    m_statusHint.clear();
    ShowStatus();
}

void TForm1::SetStatusHint(const QString &text)
{
    if (text == m_statusHint)
        return;
    m_statusHint = text;
    ShowStatus();
}

void TForm1::ShowStatus()
{
    if (!LblStatus)
        return;
    const QString text = StatusText();
    // The first line in one line of the status line (all of it in the hint); the notice below
    // it may take two.
    QStringList lines = text.split(QLatin1Char('\n'));
    const int room = LblStatus->contentsRect().width() - 2 * LblStatus->margin() - 4;
    lines[0] = LblStatus->fontMetrics().elidedText(lines[0], Qt::ElideMiddle, room);
    LblStatus->setText(lines.join(QLatin1Char('\n')));
    LblStatus->setToolTip(text);
}

QString TForm1::OpenMapStatus(const QString &path, const QByteArray &scenario)
{
    const MapSize size = ReadMapSize(scenario);
    const std::optional<quint8> era = ReadTilesetNumber(scenario);
    const QString tileset =
        era && *era < TilesetNames().size() ? TilesetNames()[*era] : tr("알 수 없는 지형 %1").arg(era ? int(*era) : -1);
    QString text = tr("맵 %1 (%2 × %3, %4)").arg(QFileInfo(path).fileName()).arg(size.width).arg(size.height).arg(tileset);
    QStringList missing;
    for (const MissingSection &section : MissingRequiredSections(scenario))
        missing << QString::fromLatin1(section.name).trimmed();
    if (!missing.isEmpty())
        text += QStringLiteral(" — ") + tr("%1 섹션이 없어 이 맵에는 적용할 수 없습니다").arg(missing.join(QLatin1Char('/')));
    return text;
}

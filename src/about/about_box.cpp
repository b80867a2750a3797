/*
 * Builds and runs a fixed-size modal dialog whose widgets are placed by hand, without layouts. The
 * constructor creates the controls with sample texts and the licence; FillAbout then puts in the
 * real values and shrinks the window when there is no description. ShowAbout fills and then runs
 * the dialog, while SetNotice and PlaceOver are separate calls that take effect on screen only if
 * made before it blocks. The link button uses the address kept by the last fill and opens it
 * through the replaceable openLink.
 */
#include "about/about_box.h"

#include "about/about_arguments.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr int DialogWidth = 286;
constexpr int DialogHeight = 283;
constexpr int DescriptionHeight = 41;

// A read-only text box that shows whole lines only, as a text box of the system does: a
// line it has no room for is left to its scroll bar instead of being cut.
class WholeLinesMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The margin of the previous pass is dropped first, so that the measuring below starts
        // from the full height and the margin cannot pile up over resizes.
        setViewportMargins(0, 0, 0, 0);
        QPlainTextEdit::resizeEvent(event);
        const int margin = int(document()->documentMargin());
        const int line = fontMetrics().lineSpacing();
        // Laying the box out again may move the viewport by a pixel: take it until it fits.
        int bottom = 0;
        // The height that is no whole line becomes bottom margin. With a viewport 79 high, a
        // document margin of 4 and lines of 14, 79 - 8 = 71 leaves a rest of 1, so bottom becomes
        // 1. The limit of three keeps a layout that never settles from looping, and a line height
        // of 0 would divide by zero.
        for (int attempt = 0; attempt < 3 && line > 0; ++attempt) {
            const int rest = (viewport()->height() - 2 * margin) % line;
            // A box with room for one line or less is left alone, since cutting it further could
            // hide its only line.
            if (rest <= 0 || viewport()->height() - 2 * margin <= line)
                break;
            bottom += rest;
            setViewportMargins(0, 0, 0, bottom);
        }
    }
};

QPlainTextEdit *NewMemo(QWidget *parent, const QRect &geometry)
{
    auto *memo = new WholeLinesMemo(parent);
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = memo->palette();
    // The text area takes the window's colour, so the box looks like part of the dialog and not
    // like an input field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    memo->setPalette(palette);
    return memo;
}

QLabel *NewCaption(QWidget *parent, const QString &text, int y)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(8, y, 60, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

QPixmap AboutStoredPicture()
{
    // A 3 × 3 block of terrain-like tiles: what the program makes of a picture.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Squares of 15 pixels on a 16 pixel grid leave transparent seams. The colour index x + y is
    // the same along a diagonal: x = 2, y = 1 gives 3 % 3 = 0, the first colour.
    const QColor colours[] = {QColor(0x3a, 0x7d, 0x2c), QColor(0x8b, 0x6b, 0x3d), QColor(0x2c, 0x5a, 0x9e)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            painter.fillRect(x * 16, y * 16, 15, 15, colours[(x + y) % 3]);
    }
    return picture;
}

// The customised hints ask for a title bar without a close button. Escape still rejects the
// dialog, as in any QDialog.
TTheAbout::TTheAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("About"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(DialogWidth, DialogHeight);

    Image1 = new QLabel(this);
    Image1->setGeometry(8, 8, 48, 48);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(AboutStoredPicture());

    LblTitle = new QLabel(QStringLiteral("The Sample Program"), this);
    QFont titleFont(QStringLiteral("돋움"));
    titleFont.setPixelSize(29);
    LblTitle->setFont(titleFont);
    LblTitle->setGeometry(72, 16, DialogWidth - 72 - 4, 36);

    LblVersionCaption = NewCaption(this, QStringLiteral("Version :"), 62);
    LblDateCaption = NewCaption(this, QStringLiteral("Date :"), 81);
    LblAuthorCaption = NewCaption(this, QStringLiteral("By :"), 100);
    LblVersion = new QLabel(tr("버죵 며치게?"), this);
    LblVersion->setGeometry(72, 62, DialogWidth - 72 - 4, 16);
    LblDate = new QLabel(tr("언제만들엇게?"), this);
    LblDate->setGeometry(72, 81, DialogWidth - 72 - 4, 16);
    LblAuthor = new QLabel(tr("누가만들엇게?"), this);
    LblAuthor->setGeometry(72, 100, DialogWidth - 72 - 4, 16);

    MemoDescription = NewMemo(this, QRect(8, 119, 273, DescriptionHeight));
    MemoCopyright = NewMemo(this, QRect(8, 166, 273, 81));
    MemoCopyright->setPlainText(AboutLicenceNotice());

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setDefault(true);
    BtnLink = new QPushButton(QStringLiteral("Visit WebSite..."), this);
    QFont underlined = BtnLink->font();
    underlined.setUnderline(true);
    BtnLink->setFont(underlined);
    // This gives the two buttons their geometry for the first time, so it has to come after all
    // three controls exist.
    PlaceBottomControls();

    connect(BtnOk, &QPushButton::clicked, this, [this] {
        BtnOkClick();
        accept();
    });
    connect(BtnLink, &QPushButton::clicked, this, &TTheAbout::BtnLinkClick);
    // Set as a plain function object, so a caller may replace it after construction.
    openLink = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void TTheAbout::PlaceBottomControls()
{
    // These three keep their distance to the bottom edge.
    const int shift = height() - DialogHeight;
    MemoCopyright->move(8, 166 + shift);
    BtnOk->setGeometry(176, 253 + shift, 105, 25);
    BtnLink->setGeometry(8, 253 + shift, 105, 25);
}

void TTheAbout::FillAbout(const QString &title, const QString &version, const QString &authors, const QString &date,
                          const QString &link, const QString &description, const QPixmap &picture)
{
    LblTitle->setText(title);
    LblDate->setText(date);
    LblAuthor->setText(authors);
    LblVersion->setText(version);
    if (description.isEmpty()) {
        setFixedSize(DialogWidth, DialogHeight - DescriptionHeight);
        MemoDescription->hide();
    } else {
        setFixedSize(DialogWidth, DialogHeight);
        MemoDescription->show();
        MemoDescription->setPlainText(description);
    }
    // It reads height(), so it must follow the setFixedSize calls above.
    PlaceBottomControls();
    if (!picture.isNull())
        Image1->setPixmap(picture);
    m_link = link;
    BtnLink->setToolTip(link);
}

void TTheAbout::SetNotice(const QString &notice)
{
    // The whole text is rebuilt from the licence each time, so repeated calls replace the notice
    // and do not stack it.
    MemoCopyright->setPlainText(notice.isEmpty() ? AboutLicenceNotice() : notice + QStringLiteral("\n\n") + AboutLicenceNotice());
}

void TTheAbout::PlaceOver(QWidget *window)
{
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(window->frameGeometry().center());
    move(placed.topLeft());
    // Asking for the id forces the native window into being; before that windowHandle() may be
    // null and the call below would dereference it.
    winId();
    if (window->windowHandle())
        windowHandle()->setTransientParent(window->windowHandle());
}

int TTheAbout::ShowAbout(const QString &title, const QString &version, const QString &authors, const QString &date,
                         const QString &link, const QString &description, const QPixmap &picture)
{
    FillAbout(title, version, authors, date, link, description, picture);
    // Any end other than acceptance, such as Escape, gives 2.
    return exec() == QDialog::Accepted ? 1 : 2;
}

void TTheAbout::BtnLinkClick()
{
    // Only a web address goes to the browser; a setting cannot make it open a file or program.
    const QUrl url(m_link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // An emptied std::function would throw when called. Its result is ignored, so a failed opening
    // stays silent.
    if (openLink)
        openLink(url);
}

#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The modal About dialog, filled from ShowAbout's arguments.
class TTheAbout : public QDialog {
    Q_OBJECT
public:
    explicit TTheAbout(QWidget *parent = nullptr);

    // A null picture keeps the stored one. Returns the modal result (OK is 1).
    int ShowAbout(const QString &title, const QString &version, const QString &authors, const QString &date, const QString &link,
                  const QString &description, const QPixmap &picture = QPixmap());
    // ShowAbout without showing: fills the dialog only.
    void FillAbout(const QString &title, const QString &version, const QString &authors, const QString &date, const QString &link,
                   const QString &description, const QPixmap &picture = QPixmap());

    // A notice shown above the licence; empty for none.
    void SetNotice(const QString &notice);
    // Places the dialog in the middle of a window, above it, without that window owning it.
    void PlaceOver(QWidget *window);

    void BtnLinkClick();
    void BtnOkClick() {}

    QString AboutLink() const { return m_link; }
    // Opens the link in the user's browser; replaceable for tests.
    std::function<bool(const QUrl &)> openLink;

    QLabel *Image1 = nullptr;
    QLabel *LblTitle = nullptr;
    QLabel *LblVersionCaption = nullptr;
    QLabel *LblDateCaption = nullptr;
    QLabel *LblAuthorCaption = nullptr;
    QLabel *LblVersion = nullptr;
    QLabel *LblDate = nullptr;
    QLabel *LblAuthor = nullptr;
    QPlainTextEdit *MemoDescription = nullptr;
    QPlainTextEdit *MemoCopyright = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnLink = nullptr;

private:
    void PlaceBottomControls();
    QString m_link;
};

// The stored picture of the dialog.
QPixmap AboutStoredPicture();

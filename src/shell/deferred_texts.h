#pragma once

#include <QString>
#include <vector>

class QLabel;
class QObject;
class QLineEdit;

// Texts for line edits and labels that reach the widgets only when flushed while deferring:
// laying out one line of text costs more than the rest of an automatic fill row, and the
// user sees the texts only when the window paints.
class DeferredTexts {
public:
    // Turning it off writes what is pending.
    void SetDeferring(bool on);
    void Set(QLineEdit *edit, const QString &text);
    void Set(QLabel *label, const QString &text);
    // The text the edit holds, or would hold once flushed.
    QString Text(const QLineEdit *edit) const;
    void Flush();

private:
    struct Pending {
        QLineEdit *edit = nullptr;
        QLabel *label = nullptr;
        QString text;
    };
    Pending *Find(const QObject *widget);

    bool m_deferring = false;
    std::vector<Pending> m_pending;
};

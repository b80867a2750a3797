/*
 * Holds back texts for line edits and labels and writes them in one go, keeping one pending entry
 * per widget so that just the last of several texts is laid out. An entry names its widget in one
 * of two pointers and leaves the other null, which tells the flush whose setText to call. The
 * pointers are plain, so a widget must outlive its pending text.
 */
#include "shell/deferred_texts.h"

#include <QLabel>
#include <QLineEdit>

void DeferredTexts::SetDeferring(bool on)
{
    m_deferring = on;
    if (!on)
        Flush();
}

DeferredTexts::Pending *DeferredTexts::Find(const QObject *widget)
{
    for (Pending &pending : m_pending) {
        if (pending.edit == widget || pending.label == widget)
            return &pending;
    }
    return nullptr;
}

void DeferredTexts::Set(QLineEdit *edit, const QString &text)
{
    if (!m_deferring) {
        edit->setText(text);
        return;
    }
    // As setText keeps it: cut to the edit's longest text.
    const QString kept = text.left(edit->maxLength());
    if (Pending *pending = Find(edit))
        pending->text = kept;
    else
        m_pending.push_back({edit, nullptr, kept});
}

void DeferredTexts::Set(QLabel *label, const QString &text)
{
    if (!m_deferring) {
        label->setText(text);
        return;
    }
    if (Pending *pending = Find(label))
        pending->text = text;
    else
        m_pending.push_back({nullptr, label, text});
}

QString DeferredTexts::Text(const QLineEdit *edit) const
{
    for (const Pending &pending : m_pending) {
        if (pending.edit == edit)
            return pending.text;
    }
    return edit->text();
}

void DeferredTexts::Flush()
{
    // The list is emptied first, so a Set called from a textChanged handler cannot touch the list
    // being walked.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (const Pending &entry : pending) {
        if (entry.edit)
            entry.edit->setText(entry.text);
        else
            entry.label->setText(entry.text);
    }
}

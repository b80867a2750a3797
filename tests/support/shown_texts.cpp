/*
 * Collects the texts of a widget tree as "where: text" lines and picks out those with Hangul.
 * ShownTextsOf passes the window and then each widget below it to AddWidget, which asks the widget
 * for the texts its class can hold and labels them with PathOf. The resulting list can go straight
 * to KoreanTextsAmong, whose lines then name the control to look at.
 */
#include "shown_texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>

namespace {

QString NameOf(const QObject &object)
{
    // The class name stands alone when the object has no name, as in "QPushButton" against "TForm1
    // Form1".
    const QString name = object.objectName();
    return QString::fromLatin1(object.metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

void Add(QStringList &texts, const QString &where, const QString &text)
{
    // Empty texts are dropped here, so callers need not test for them.
    if (!text.isEmpty())
        texts << where + QStringLiteral(": ") + text;
}

// The control and the controls it lies in, up to its window: "TForm1 Form1 > QGroupBox > QPushButton".
QString PathOf(const QWidget &widget)
{
    QString path = NameOf(widget);
    // Stops at the nearest window even if that has a parent, so the path of a control in a dialog
    // begins at the dialog, not at the window owning it.
    for (const QWidget *parent = widget.isWindow() ? nullptr : widget.parentWidget(); parent;
         parent = parent->isWindow() ? nullptr : parent->parentWidget())
        path = NameOf(*parent) + QStringLiteral(" > ") + path;
    return path;
}

void AddWidget(QStringList &texts, const QWidget &widget)
{
    const QString where = PathOf(widget);
    // A child widget may carry a window title too, but it is not displayed, so only windows report
    // one.
    if (widget.isWindow())
        Add(texts, where + QStringLiteral(" title"), widget.windowTitle());
    Add(texts, where + QStringLiteral(" hint"), widget.toolTip());
    Add(texts, where + QStringLiteral(" status tip"), widget.statusTip());
    Add(texts, where + QStringLiteral(" what's this"), widget.whatsThis());
    // qobject_cast also accepts subclasses, so widgets derived from these classes are covered
    // without a case of their own.
    if (auto *label = qobject_cast<const QLabel *>(&widget))
        Add(texts, where, label->text());
    if (auto *button = qobject_cast<const QAbstractButton *>(&widget))
        Add(texts, where, button->text());
    if (auto *group = qobject_cast<const QGroupBox *>(&widget))
        Add(texts, where, group->title());
    if (auto *edit = qobject_cast<const QLineEdit *>(&widget)) {
        Add(texts, where, edit->text());
        Add(texts, where + QStringLiteral(" placeholder"), edit->placeholderText());
    }
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(&widget))
        Add(texts, where, memo->toPlainText());
    if (auto *memo = qobject_cast<const QTextEdit *>(&widget))
        Add(texts, where, memo->toPlainText());
    if (auto *bar = qobject_cast<const QProgressBar *>(&widget))
        Add(texts, where, bar->format());
    if (auto *menu = qobject_cast<const QMenu *>(&widget))
        Add(texts, where + QStringLiteral(" title"), menu->title());
    if (auto *combo = qobject_cast<const QComboBox *>(&widget)) {
        for (int i = 0; i < combo->count(); ++i)
            Add(texts, where + QStringLiteral(" item %1").arg(i), combo->itemText(i));
    }
    // A view may have no model yet. Only top-level rows are walked, so children in a tree model
    // are not listed.
    if (auto *view = qobject_cast<const QAbstractItemView *>(&widget); view && view->model()) {
        const QAbstractItemModel &model = *view->model();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                // The columns of a row share one label; only their order tells them apart.
                Add(texts, where + QStringLiteral(" row %1").arg(row), index.data(Qt::DisplayRole).toString());
                Add(texts, where + QStringLiteral(" row %1 hint").arg(row), index.data(Qt::ToolTipRole).toString());
            }
    }
    for (const QAction *action : widget.actions()) {
        const QString at = where + QStringLiteral(" action");
        Add(texts, at, action->text());
        // An action without a tool tip of its own returns one made from its text: "&Open" gives
        // "Open". Both forms are skipped, so that a caption is not listed again as a hint.
        if (action->toolTip() != action->text() && action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            Add(texts, at + QStringLiteral(" hint"), action->toolTip());
        Add(texts, at + QStringLiteral(" status tip"), action->statusTip());
    }
}

} // namespace

QStringList ShownTextsOf(const QWidget &window)
{
    QStringList texts;
    AddWidget(texts, window);
    // The search goes through all levels and does not ask about visibility, so hidden controls and
    // dialogs owned by the window are included.
    for (const QWidget *child : window.findChildren<QWidget *>())
        AddWidget(texts, *child);
    return texts;
}

bool HasHangul(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Hangul Jamo, compatibility Jamo and the composed syllables. All three ranges lie below
        // the surrogates, so looking at single UTF-16 units is enough.
        if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x3131 && u <= 0x318E) || (u >= 0xAC00 && u <= 0xD7A3))
            return true;
    }
    return false;
}

QString KoreanTextsAmong(const QStringList &texts)
{
    QStringList korean;
    for (const QString &text : texts) {
        if (HasHangul(text))
            korean << text;
    }
    return korean.join(QLatin1Char('\n'));
}
